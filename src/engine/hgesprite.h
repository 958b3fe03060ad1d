// A sprite: a rectangle cut from a texture, with a hot spot, four corner colours, a blend
// mode and flips. Render functions place it on the screen in game pixels; texture 0 draws an
// untextured quad in the sprite's colours.
#pragma once

#include "engine/hge.h"

class hgeSprite {
public:
    // x, y, w, h: the rectangle in texture pixels.
    hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
    hgeSprite(const hgeSprite& spr) = default;
    hgeSprite& operator=(const hgeSprite& spr) = default;
    ~hgeSprite() = default;

    // The hot spot lands on (x, y).
    void Render(float x, float y);
    // Rotated by rot radians (clockwise on the screen) about the hot spot and scaled;
    // vscale 0 means vscale = hscale.
    void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    // Stretched over the rectangle (x1, y1)-(x2, y2); the hot spot plays no part.
    void RenderStretch(float x1, float y1, float x2, float y2);
    // Corners given one by one, clockwise from the top-left one.
    void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

    void SetTexture(HTEXTURE tex);
    void SetTextureRect(float x, float y, float w, float h, bool adjSize = true);
    // i = -1 sets all four corners; 0..3 one corner, clockwise from the top left.
    void SetColor(DWORD col, int i = -1);
    void SetZ(float z, int i = -1);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetHotSpot(float x, float y) { hotX = x; hotY = y; }
    void SetFlip(bool bX, bool bY, bool bHotSpot = false);

    HTEXTURE GetTexture() const { return quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const { *x = tx; *y = ty; *w = width; *h = height; }
    DWORD GetColor(int i = 0) const { return quad.v[i & 3].col; }
    int GetBlendMode() const { return quad.blend; }
    void GetHotSpot(float* x, float* y) const { *x = hotX; *y = hotY; }
    void GetFlip(bool* bX, bool* bY) const { *bX = bXFlip; *bY = bYFlip; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

protected:
    void UpdateTexCoords();

    hgeQuad quad;
    float tx, ty, width, height;
    float tex_width, tex_height;
    float hotX, hotY;
    bool bXFlip, bYFlip, bHSFlip;
};
