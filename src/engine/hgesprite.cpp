// Sprite geometry: corners from the texture rectangle, hot spot, rotation, scale and flips.
#include "engine/hgesprite.h"

#include <cmath>
#include <utility>

#include "engine/engine_internal.h"

// The quad lives as long as the sprite: texture coordinates, colours, depth and blend set here or
// by the setters stay in it, and the render calls rewrite only the corner positions before
// submitting it.
hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
    : tx(x), ty(y), width(w), height(h), hotX(0), hotY(0), bXFlip(false), bYFlip(false), bHSFlip(false) {
    HGE* e = engine::Instance();
    tex_width = tex && e ? float(e->Texture_GetWidth(tex)) : 1.0f;
    tex_height = tex && e ? float(e->Texture_GetHeight(tex)) : 1.0f;
    // UpdateTexCoords divides by these sizes, so a size of zero or less becomes 1.
    if (tex_width <= 0) tex_width = 1.0f;
    if (tex_height <= 0) tex_height = 1.0f;
    quad.tex = tex;
    quad.blend = BLEND_DEFAULT;
    for (hgeVertex& v : quad.v) {
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
        v.x = v.y = 0;
    }
    UpdateTexCoords();
}

// Turns the pixel rectangle into fractions of the texture: x 32 and width 64 in a 256 pixel wide
// texture give u 0.125 to 0.375, and bXFlip swaps the two. Must run again after a change to the
// rectangle, the texture size or the flips, since rendering uses the stored result.
void hgeSprite::UpdateTexCoords() {
    float u1 = tx / tex_width, v1 = ty / tex_height;
    float u2 = (tx + width) / tex_width, v2 = (ty + height) / tex_height;
    if (bXFlip) std::swap(u1, u2);
    if (bYFlip) std::swap(v1, v2);
    quad.v[0].tx = u1; quad.v[0].ty = v1;
    quad.v[1].tx = u2; quad.v[1].ty = v1;
    quad.v[2].tx = u2; quad.v[2].ty = v2;
    quad.v[3].tx = u1; quad.v[3].ty = v2;
}

// Without an engine instance the draw is silently dropped.
static void Submit(const hgeQuad& quad) {
    if (engine::Engine* e = engine::Instance()) e->Gfx_RenderQuad(&quad);
}

void hgeSprite::Render(float x, float y) {
    float x1 = x - hotX, y1 = y - hotY;
    float x2 = x1 + width, y2 = y1 + height;
    quad.v[0].x = x1; quad.v[0].y = y1;
    quad.v[1].x = x2; quad.v[1].y = y1;
    quad.v[2].x = x2; quad.v[2].y = y2;
    quad.v[3].x = x1; quad.v[3].y = y2;
    Submit(quad);
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
    if (vscale == 0) vscale = hscale;
    // A mirrored picture can take its hot spot along: with width 32 and hotX 8, the flipped pivot
    // is 24.
    float hx = bHSFlip && bXFlip ? width - hotX : hotX;
    float hy = bHSFlip && bYFlip ? height - hotY : hotY;
    // The edges are measured from the hot spot before rotating, so scaling and turning leave that
    // point on (x, y).
    float l = -hx * hscale, t = -hy * vscale;
    float r = (width - hx) * hscale, b = (height - hy) * vscale;
    if (rot != 0.0f) {
        // Screen y grows downwards, so this matrix turns clockwise: a quarter turn takes a corner
        // right of the hot spot to below it.
        float c = std::cos(rot), s = std::sin(rot);
        quad.v[0].x = l * c - t * s + x; quad.v[0].y = l * s + t * c + y;
        quad.v[1].x = r * c - t * s + x; quad.v[1].y = r * s + t * c + y;
        quad.v[2].x = r * c - b * s + x; quad.v[2].y = r * s + b * c + y;
        quad.v[3].x = l * c - b * s + x; quad.v[3].y = l * s + b * c + y;
    } else {
        quad.v[0].x = l + x; quad.v[0].y = t + y;
        quad.v[1].x = r + x; quad.v[1].y = t + y;
        quad.v[2].x = r + x; quad.v[2].y = b + y;
        quad.v[3].x = l + x; quad.v[3].y = b + y;
    }
    Submit(quad);
}

void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
    quad.v[0].x = x1; quad.v[0].y = y1;
    quad.v[1].x = x2; quad.v[1].y = y1;
    quad.v[2].x = x2; quad.v[2].y = y2;
    quad.v[3].x = x1; quad.v[3].y = y2;
    Submit(quad);
}

void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    quad.v[0].x = x0; quad.v[0].y = y0;
    quad.v[1].x = x1; quad.v[1].y = y1;
    quad.v[2].x = x2; quad.v[2].y = y2;
    quad.v[3].x = x3; quad.v[3].y = y3;
    Submit(quad);
}

void hgeSprite::SetTexture(HTEXTURE tex) {
    HGE* e = engine::Instance();
    float w = tex && e ? float(e->Texture_GetWidth(tex)) : 1.0f;
    float h = tex && e ? float(e->Texture_GetHeight(tex)) : 1.0f;
    quad.tex = tex;
    // The rectangle stays in pixels, so a texture of another size needs new fractions for the same
    // rectangle.
    tex_width = w > 0 ? w : 1.0f;
    tex_height = h > 0 ? h : 1.0f;
    UpdateTexCoords();
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjSize) {
    tx = x;
    ty = y;
    if (adjSize) {
        width = w;
        height = h;
        UpdateTexCoords();
        return;
    }
    // The sprite keeps its size on the screen and shows the new rectangle in it.
    float keep_w = width, keep_h = height;
    // UpdateTexCoords reads the size from the members, so they hold the new rectangle's size just
    // for that call.
    width = w;
    height = h;
    UpdateTexCoords();
    width = keep_w;
    height = keep_h;
}

void hgeSprite::SetColor(DWORD col, int i) {
    // A negative index means all four corners; one above 3 is ignored.
    if (i < 0) {
        for (hgeVertex& v : quad.v) v.col = col;
    } else if (i < 4) {
        quad.v[i].col = col;
    }
}

void hgeSprite::SetZ(float z, int i) {
    if (i < 0) {
        for (hgeVertex& v : quad.v) v.z = z;
    } else if (i < 4) {
        quad.v[i].z = z;
    }
}

void hgeSprite::SetFlip(bool bX, bool bY, bool bHotSpot) {
    bXFlip = bX;
    bYFlip = bY;
    bHSFlip = bHotSpot;
    // Flips exist only in the texture coordinates; the corner positions keep their order.
    UpdateTexCoords();
}
