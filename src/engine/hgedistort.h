// A distortion mesh: a texture rectangle drawn as a grid of cols x rows nodes whose positions
// and colours can be moved one by one (rippling water, waving flags).
#pragma once

#include <vector>

#include "engine/hge.h"

#define HGEDISP_NODE 0     // displacement from the node's own place in the grid
#define HGEDISP_TOPLEFT 1  // displacement from the mesh's top-left corner
#define HGEDISP_CENTER 2   // displacement from the mesh's centre

class hgeDistortionMesh {
public:
    // cols x rows nodes, at least 2 x 2 (fewer is a programmer's error; it is raised to 2).
    hgeDistortionMesh(int cols, int rows);
    hgeDistortionMesh(const hgeDistortionMesh& dm) = default;
    hgeDistortionMesh& operator=(const hgeDistortionMesh& dm) = default;

    // Draws the mesh with its top-left corner at (x, y): one quad per cell through
    // Gfx_RenderQuad, row by row from the top left.
    void Render(float x, float y);
    // Puts every node back at its place in the grid, with colour col.
    void Clear(DWORD col = 0xFFFFFFFF, float z = 0.5f);

    // Texture 0 draws the cells untextured in the nodes' colours.
    void SetTexture(HTEXTURE tex);
    // The part of the texture the mesh shows, in texture pixels; the mesh has its size on the
    // screen. Every node goes back to its place in the new grid; colours are kept.
    void SetTextureRect(float x, float y, float w, float h);
    void SetBlendMode(int blend) { blend_ = blend; }
    void SetZ(int col, int row, float z);
    void SetColor(int col, int row, DWORD color);
    // Places node (col, row) at (dx, dy) from the reference given by ref (HGEDISP_*). Nodes
    // outside the grid are ignored (their getters give 0).
    void SetDisplacement(int col, int row, float dx, float dy, int ref);

    HTEXTURE GetTexture() const { return tex_; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const { *x = tx_; *y = ty_; *w = width_; *h = height_; }
    int GetBlendMode() const { return blend_; }
    DWORD GetColor(int col, int row) const;
    void GetDisplacement(int col, int row, float* dx, float* dy, int ref) const;
    int GetRows() const { return rows_; }
    int GetCols() const { return cols_; }

private:
    void UpdateGrid(bool move_nodes);
    void Reference(int col, int row, int ref, float* rx, float* ry) const;
    bool Valid(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    int cols_, rows_;
    float cellw_ = 0, cellh_ = 0;
    float tx_ = 0, ty_ = 0, width_ = 0, height_ = 0;
    HTEXTURE tex_ = 0;
    int blend_ = BLEND_DEFAULT;
    std::vector<hgeVertex> disp_;  // node positions relative to the top-left corner, colours, UVs
};
