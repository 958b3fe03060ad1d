// Our own software rasterizer for textured, coloured triangles into 32-bit pixel memory. It
// blends with the integer formulas SDL2's software renderer uses for textured triangles, so a
// picture drawn here looks like the same picture drawn through SDL, only several times faster
// for meshes and sprite quads.
//
// Pixels are 0xAARRGGBB in a uint32_t (SDL_PIXELFORMAT_ARGB8888, or RGB888 with the top byte
// ignored).
//
// Coverage   a pixel is drawn when its centre (x + 0.5, y + 0.5) is inside the triangle. A
//            centre exactly on an edge belongs to the triangle to the edge's right, or below a
//            flat edge, so triangles sharing an edge draw each pixel once with no gap. Vertices
//            snap to 1/256 pixel first. Either winding; triangles of zero area, with a NaN or
//            with a coordinate (x, y, u or v) beyond +-kMaxCoord draw nothing.
// Attributes u, v and the colour interpolate linearly in screen space, taken at the pixel
//            centre; colour channels round to the nearest level.
// Sampling   the nearest texel, floor(u * width), floor(v * height), clamped to the texture.
// Blending   texel t and colour c, channels 0..255, "/" an integer division:
//              s = t * c / 255 per channel
//              Copy    d = s
//              Alpha   s.rgb = s.rgb * s.a / 255;  d = s + (255 - s.a) * d / 255   (rgb and a)
//              Add     s.rgb = s.rgb * s.a / 255;  d.rgb = min(255, s.rgb + d.rgb), d.a kept
#pragma once

#include <cstdint>

namespace engine::raster {

struct Target {
    uint32_t* pixels;
    int width, height;
    int pitch_px;  // pixels from one row to the next; rows need no alignment
};

struct Texture {
    const uint32_t* pixels;  // nullptr: a white texture, the vertex colours alone
    int width, height;
    int pitch_px;
};

enum class Blend { Copy, Alpha, Add };

struct Vertex {
    float x, y;           // in target pixels
    uint8_t r, g, b, a;
    float u, v;           // 0..1 across the texture
};

struct Clip {
    int x, y, w, h;  // w <= 0: the whole target
};

// Coordinates beyond this (x, y in pixels; u, v in texture widths) mark a triangle as garbage.
// Anything within it draws correctly: a corner a million pixels off the target is fine.
constexpr float kMaxCoord = 1 << 20;

// Draws the triangles idx[0..2], idx[3..5], ... of v into dst, inside clip and the target.
// A trailing part of fewer than three indices is ignored; an index outside 0..vertex_count-1
// is a programmer's error (its triangle is skipped in release builds). Fastest with white
// vertices (255, 255, 255, 255 on all three), then with one colour on all three.
//
// only, when given, draws just the pixels inside it, each exactly as the same call without it
// draws that pixel (texels and colours are still taken from the triangle inside clip): a part
// of a picture can be drawn again on its own.
void DrawTriangles(const Target& dst, const Clip& clip, const Texture& tex,
                   const Vertex* v, int vertex_count, const int* idx, int index_count, Blend blend,
                   const Clip* only = nullptr);

}  // namespace engine::raster
