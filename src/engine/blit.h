// Rectangles of ARGB8888 pixels put onto an XRGB8888 picture unscaled, with the integer formulas
// of SDL2's software blitter, so they come out exactly as SDL_BlitSurface puts them down, only
// several times faster. Three of SDL's paths are covered, picked as SDL picks them:
//
//   copy, untinted     d = s with its top byte 0
//   alpha, untinted    a = s.a; 0 keeps d, 255 takes s whole; otherwise per channel, the top
//                      byte included (with 255 for s.a's factor there):
//                        d = (s * a >> 8) + (d * (255 - a) >> 8)
//   everything else    "/" an integer division, m the tint:
//                        s.rgb = s.rgb * m.rgb / 255;  s.a = s.a * m.a / 255
//                        alpha, add: s.rgb = s.rgb * s.a / 255 when s.a < 255
//                        copy  d = s;  alpha  d = s + (255 - s.a) * d / 255;  add  d = min(255, s + d)
//                      with the top byte 0.
#pragma once

#include <cstdint>

namespace engine::blit {

enum class Mode { Copy, Alpha, Add };

struct Tint {
    uint8_t r, g, b, a;
};

// How many pixels the rows are blended at a time: 4, 8 (AVX2) or 16 (AVX-512), by default the
// most the processor can. Every width gives the same pixels. Asking for more than the processor
// can gives the most it can; returns the width used now.
int UseRowWidth(int pixels);
int RowWidth();

// The same for the rows blended eight or more pixels at a time (the most the processor can)
// against four. Returns whether they are used now.
bool UseWideRows(bool wide);
bool WideRows();  // what is used now; the rasterizer's spans follow it

// Puts the w x h pixels at src onto those at dst; pitches in pixels.
void Rect(uint32_t* dst, int dst_pitch_px, const uint32_t* src, int src_pitch_px, int w, int h, Mode mode,
          Tint tint);

// Each channel of the n pixels at src, alpha too, times the tint's, / 255, into dst: what
// SDL's blitter puts down for a copy tinted by colour and alpha onto a picture with alpha.
void TintRow(uint32_t* dst, const uint32_t* src, int n, Tint t);

// The whole src picture (sw x sh) stretched over the whole dst rectangle (dw x dh) with linear
// filtering, exactly as SDL_SoftStretchLinear does it on processors with SSE2 (7-bit weights,
// both directions summed before one shift, the edges held). Each output row blends its two
// source rows once, not once for every output pixel. Pictures below 2 x 2 or above 16384 a
// side are refused (false). Only the output rows from first_row up to end_row and the columns
// from first_col up to end_col (-1: to the last) are written, each pixel as the whole stretch
// writes it.
bool StretchLinear(const uint32_t* src, int sw, int sh, int src_pitch_px, uint32_t* dst, int dw, int dh,
                   int dst_pitch_px, int first_row = 0, int end_row = -1, int first_col = 0, int end_col = -1);

// The output rows of a stretch from sh rows to dh that read any of the source rows from y1 up
// to y2, as a range from *first up to *end; a row or two more at either end, never fewer. The
// same holds for columns.
void StretchedRows(int sh, int dh, int y1, int y2, int* first, int* end);

}  // namespace engine::blit
