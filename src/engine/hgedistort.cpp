// The distortion mesh: a grid of nodes over a texture rectangle, drawn as one quad per cell.
#include "engine/hgedistort.h"

#include <algorithm>
#include <cassert>

#include "engine/engine_internal.h"

// [SECTION] Init

hgeDistortionMesh::hgeDistortionMesh(int cols, int rows) {
    assert(cols >= 2 && rows >= 2 && "a mesh needs at least 2 x 2 nodes to have one cell");
    // The lower limit still holds where assert is compiled out; UpdateGrid divides by cols_ - 1
    // and rows_ - 1, which must not be zero.
    cols_ = std::clamp(cols, 2, 1024);
    rows_ = std::clamp(rows, 2, 1024);
    disp_.resize(size_t(cols_) * rows_);
    for (hgeVertex& v : disp_) {
        v.x = v.y = 0;
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
        v.tx = v.ty = 0;
    }
    Clear(0xFFFFFFFF, 0.5f);
}

void hgeDistortionMesh::SetTexture(HTEXTURE tex) {
    tex_ = tex;
    // Texture coordinates depend on the texture's size, so they are recomputed here, while
    // displaced nodes stay where they are.
    UpdateGrid(false);
}

void hgeDistortionMesh::SetTextureRect(float x, float y, float w, float h) {
    tx_ = x;
    ty_ = y;
    width_ = w;
    height_ = h;
    // Passing true drops every displacement, since the cell size changes; node colours and z are
    // kept.
    UpdateGrid(true);
}

void hgeDistortionMesh::Clear(DWORD col, float z) {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            hgeVertex& v = disp_[size_t(r) * cols_ + c];
            // Puts the node back on the regular grid, undoing its displacement; texture
            // coordinates are left alone.
            v.x = float(c) * cellw_;
            v.y = float(r) * cellh_;
            v.col = col;
            v.z = z;
        }
}

// Texture coordinates follow the rectangle and the texture's size; with move_nodes the nodes
// go back to their places in the grid of the new size.
void hgeDistortionMesh::UpdateGrid(bool move_nodes) {
    // Nodes sit on both edges, so there is one cell fewer than nodes: 5 columns over a width of
    // 128 give cells 32 wide.
    cellw_ = width_ / float(cols_ - 1);
    cellh_ = height_ / float(rows_ - 1);
    float tw = 1.0f, th = 1.0f;
    // With no engine or no texture the divisors stay 1 and the coordinates remain in pixels, until
    // a later update finds a texture size.
    if (HGE* e = engine::Instance(); e && tex_) {
        tw = float(std::max(e->Texture_GetWidth(tex_), 1));
        th = float(std::max(e->Texture_GetHeight(tex_), 1));
    }
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            hgeVertex& v = disp_[size_t(r) * cols_ + c];
            // Turns a pixel position into a fraction of the texture: tx_ = 64, column 2, cells 32
            // wide and a 256 wide texture give 128 / 256 = 0.5.
            v.tx = (tx_ + float(c) * cellw_) / tw;
            v.ty = (ty_ + float(r) * cellh_) / th;
            if (move_nodes) {
                v.x = float(c) * cellw_;
                v.y = float(r) * cellh_;
            }
        }
}

// [SECTION] Nodes

void hgeDistortionMesh::SetZ(int col, int row, float z) {
    if (Valid(col, row)) disp_[size_t(row) * cols_ + col].z = z;
}

void hgeDistortionMesh::SetColor(int col, int row, DWORD color) {
    if (Valid(col, row)) disp_[size_t(row) * cols_ + col].col = color;
}

DWORD hgeDistortionMesh::GetColor(int col, int row) const {
    // A node outside the grid reads as 0, which can't be told apart from a node coloured
    // transparent black.
    return Valid(col, row) ? disp_[size_t(row) * cols_ + col].col : 0;
}

void hgeDistortionMesh::Reference(int col, int row, int ref, float* rx, float* ry) const {
    switch (ref) {
    case HGEDISP_TOPLEFT:
        *rx = *ry = 0.0f;
        break;
    case HGEDISP_CENTER:
        *rx = width_ * 0.5f;
        *ry = height_ * 0.5f;
        break;
    // Any other ref value also lands here and measures from the node's resting place in the grid.
    default:  // HGEDISP_NODE
        *rx = float(col) * cellw_;
        *ry = float(row) * cellh_;
        break;
    }
}

void hgeDistortionMesh::SetDisplacement(int col, int row, float dx, float dy, int ref) {
    if (!Valid(col, row)) return;
    float rx, ry;
    Reference(col, row, ref, &rx, &ry);
    hgeVertex& v = disp_[size_t(row) * cols_ + col];
    // Replaces the position instead of adding to it, so repeated calls with the same arguments
    // don't accumulate.
    v.x = rx + dx;
    v.y = ry + dy;
}

void hgeDistortionMesh::GetDisplacement(int col, int row, float* dx, float* dy, int ref) const {
    // Both outputs are written even for a node outside the grid, so the caller never reads unset
    // values.
    if (!Valid(col, row)) {
        *dx = *dy = 0.0f;
        return;
    }
    float rx, ry;
    Reference(col, row, ref, &rx, &ry);
    const hgeVertex& v = disp_[size_t(row) * cols_ + col];
    *dx = v.x - rx;
    *dy = v.y - ry;
}

// [SECTION] Draw

void hgeDistortionMesh::Render(float x, float y) {
    HGE* e = engine::Instance();
    if (!e) return;
    hgeQuad q;
    q.tex = tex_;
    q.blend = blend_;
    auto put = [&](int i, int c, int r) {
        // Copies the node before shifting it, so drawing at (x, y) leaves the mesh itself
        // unchanged.
        q.v[i] = disp_[size_t(r) * cols_ + c];
        q.v[i].x += x;
        q.v[i].y += y;
    };
    // Stops one node short of the last row and column, as each cell also uses its right and lower
    // neighbours: 3 x 3 nodes draw 4 quads.
    for (int r = 0; r + 1 < rows_; ++r)
        for (int c = 0; c + 1 < cols_; ++c) {
            // Corners go clockwise from the top-left, the order hgeQuad expects.
            put(0, c, r);
            put(1, c + 1, r);
            put(2, c + 1, r + 1);
            put(3, c, r + 1);
            e->Gfx_RenderQuad(&q);
        }
}
