// The software triangle rasterizer. Coverage is exact: vertices snap to 1/256 pixel and every
// edge test is 64-bit integer arithmetic, so neighbours sharing an edge agree on each pixel.
// A triangle is walked row by row in two parts, above and below its middle corner; each row's
// span comes from two edges whose bounds step by a carried remainder, never a division, and
// only covered pixels are visited. Texture coordinates and colours step in 16.16 fixed point
// from planes set up once per triangle; pixels are shaded four at a time, or eight with AVX2
// where a span inside the texture is blended in one colour.
#include "engine/raster.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/blit.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define BRV_WIDE_SPANS 1
#endif

namespace engine::raster {
namespace {

// [SECTION] Types

constexpr int64_t kSub = 256;       // subpixel steps per pixel
constexpr int64_t kHalf = kSub / 2; // a pixel centre, in subpixels from its corner
constexpr double kFixed = 65536.0;  // 16.16 fixed point of the span interpolants
// Interpolants are clamped to this before they become integers: far enough out to be clamped
// texels anyway, and small enough that a span of 2^21 steps cannot overflow.
constexpr double kFixedLimit = double(int64_t(1) << 38);
constexpr int64_t kNoRow = INT64_MIN;

enum class Tint { White, Uniform, Smooth };   // the vertex colours: opaque white, one, varying
enum class Sample { None, Inside, Clamped };  // white texture; span inside the texture; clamp each

struct Source {
    const uint32_t* texels;
    ptrdiff_t pitch;
    int64_t umax, vmax;      // the last texel column and row
    int64_t ulimit, vlimit;  // width and height in 16.16: a span below them needs no clamping
    bool wide;               // spans inside it may be shaded eight pixels at a time
};

// An edge as a line: pixel (x, y) is on its inside when a*x + b*y + c >= 0, the tie rule for
// centres exactly on it already folded into c.
struct Line {
    int64_t a, b, c;
};

// One edge walked down the rows: its bound on the current row is q = floor(n / d), kept with
// the remainder r so that the next row costs no division. A left edge bounds x >= q, a right
// edge x <= q.
struct Walk {
    int64_t q, r, d;
    int64_t qstep, rstep;  // n grows by qstep * d + rstep a row

    void Step() {
        r += rstep;
        int64_t carry = r >= d;  // no branch: edges carry at no pattern a predictor could learn
        q += qstep + carry;
        r -= d & -carry;
    }
};

// An interpolant in 16.16 fixed point: its value at the centre of the first row's first
// allowed column, and its change per column and per row.
struct Ramp {
    int64_t at, dx, dy;
};

// A triangle split at its middle corner's height: above it the spans run between the long
// edge (top to bottom) and the upper short edge, below it between the long edge and the lower
// one. A row whose centres lie exactly at that height takes all three edges.
struct Triangle {
    Line top_bot, top_mid, mid_bot;
    bool long_left;      // the long edge bounds the spans on the left
    int64_t y0, y1;      // rows to walk, inside the clip
    int64_t upper_last;  // the last row above the middle corner
    int64_t mid_row;     // the row at the middle corner's height, kNoRow when none is
    int64_t xmin, xmax;  // columns allowed, inside the clip
    int64_t draw_x0, draw_x1, draw_y0, draw_y1;  // of those, the ones drawn (all, but for a part)
    Ramp u, v, c[4];     // texel coordinates; colour a, r, g, b
    uint32_t color;      // the vertices' colour when they share one
};

// The texel coordinates at a span's current pixel and their step, 16.16.
struct Span {
    int64_t u, v, du, dv;
};

// [SECTION] Helpers

int64_t Floor(double x) {
    int64_t i = int64_t(x);
    return i - (double(i) > x);
}

// floor(n / d) and the remainder in 0..d-1, for d > 0 and |n| < 2^61. A 64-bit divide costs
// more than the rest of a small triangle's setup, so the quotient comes from doubles, off by
// a step or two at most, and the remainder puts it right.
void FloorDiv(int64_t n, int64_t d, int64_t* q, int64_t* r) {
    int64_t g = d == 1 ? n : Floor(double(n) / double(d));
    int64_t m = n - g * d;
    for (; m < 0; m += d) --g;
    for (; m >= d; m -= d) ++g;
    *q = g;
    *r = m;
}

// A NaN lands on the low limit, never in an integer conversion.
int64_t ToFixed(double x) {
    x *= kFixed;
    return int64_t(x > -kFixedLimit ? (x < kFixedLimit ? x : kFixedLimit) : -kFixedLimit);
}

bool Sane(float x) { return std::fabs(x) <= kMaxCoord; }

uint32_t Pack(const Vertex& v) { return uint32_t(v.a) << 24 | uint32_t(v.r) << 16 | uint32_t(v.g) << 8 | v.b; }

// Whether a 16.16 coordinate stays in 0..limit-1 over n steps; the walk is linear, so its ends
// decide.
bool Within(int64_t at, int64_t step, int n, int64_t limit) {
    int64_t end = at + step * (n - 1);
    return uint64_t(at) < uint64_t(limit) && uint64_t(end) < uint64_t(limit);  // negatives wrap high
}

// [SECTION] Pixel arithmetic
// Four pixels at a time in 16-bit lanes (GCC/Clang vectors: SSE2 here, NEON on ARM). A pixel
// 0xAARRGGBB seen as two 16-bit lanes is GGBB, AARR, so masking and shifting splits four
// pixels into their blue-red and green-alpha channels without any shuffle.

using U16x8 = uint16_t __attribute__((vector_size(16)));
using I16x8 = int16_t __attribute__((vector_size(16)));
using I32x4 = int32_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));

struct Quad {
    U16x8 br, ga;  // per pixel: blue, red; green, alpha
};

inline Quad Split(U32x4 p) { return {(U16x8)p & 0xFF, (U16x8)p >> 8}; }
inline U32x4 Join(const Quad& q) { return (U32x4)(q.br | q.ga << 8); }

// x / 255 in every lane, exact for 0..65025.
inline U16x8 Div255(U16x8 x) {
    x += 1;
    return (x + (x >> 8)) >> 8;
}

inline U16x8 Min255(U16x8 x) {
    I16x8 s = (I16x8)x;  // lanes are at most 510
    return (U16x8)(s < 255 ? s : 255);
}

inline Quad Modulate(const Quad& t, const Quad& c) { return {Div255(t.br * c.br), Div255(t.ga * c.ga)}; }

// Vertex colours along a span, four pixels at a time: each channel's 16.16 value at the next
// four pixels (a, r, g, b), and its step over four pixels.
struct Shades {
    I32x4 at[4], step[4];

    Quad Next() {
        auto pair = [](I32x4 lo, I32x4 hi) { return (U16x8)((U32x4)(lo >> 16) | (U32x4)(hi >> 16) << 16); };
        Quad q = {pair(at[3], at[1]), pair(at[2], at[0])};
        for (int k = 0; k < 4; ++k) at[k] += step[k];
        return q;
    }
};

// The source pixels s (texel times colour, not premultiplied) onto d. Premultiplying is left
// to every lane alike: by 255 it changes nothing, as the formulas want for opaque sources.
template <Blend B>
inline U32x4 Mix(Quad s, U32x4 d) {
    if constexpr (B == Blend::Copy) {
        return Join(s);
    } else {
        U32x4 a = (U32x4)s.ga >> 16;  // per pixel, alpha in the low lane
        Quad t = Split(d);
        s.br = Div255(s.br * (U16x8)(a | a << 16));
        if constexpr (B == Blend::Alpha) {
            s.ga = Div255(s.ga * (U16x8)(a | 0x00FF0000u));  // alpha itself is kept
            U16x8 keep = 255 - (U16x8)(a | a << 16);
            return Join({s.br + Div255(t.br * keep), s.ga + Div255(t.ga * keep)});
        } else {
            s.ga = Div255(s.ga * (U16x8)a);  // alpha becomes 0: the target's is kept
            return Join({Min255(s.br + t.br), Min255(s.ga + t.ga)});
        }
    }
}

// [SECTION] Draw

template <Sample S>
inline uint32_t Fetch(const Source& src, Span& s) {
    uint32_t texel = 0xFFFFFFFFu;
    if constexpr (S == Sample::Inside) {
        texel = src.texels[(s.v >> 16) * src.pitch + (s.u >> 16)];
    } else if constexpr (S == Sample::Clamped) {
        int64_t tx = std::clamp<int64_t>(s.u >> 16, 0, src.umax);
        int64_t ty = std::clamp<int64_t>(s.v >> 16, 0, src.vmax);
        texel = src.texels[ty * src.pitch + tx];
    }
    s.u += s.du;
    s.v += s.dv;
    return texel;
}

// Four texels in flight.
struct Four {
    uint32_t t0, t1, t2, t3;
};

// The next m = 1..4 texels of the span; lanes past m repeat the last real one, so that the
// shortcuts in Shade judge real pixels only.
template <Sample S>
inline Four Gather(const Source& src, Span& s, int m) {
    Four f;
    f.t0 = Fetch<S>(src, s);
    f.t1 = m > 1 ? Fetch<S>(src, s) : f.t0;
    f.t2 = m > 2 ? Fetch<S>(src, s) : f.t1;
    f.t3 = m > 3 ? Fetch<S>(src, s) : f.t2;
    return f;
}

// What four pixels at out become from texels f and colours c (tint: the colour of all four
// unless they vary); lanes past m repeat the last real pixel's target. False when they stay
// as they are.
template <Blend B, Tint T, Sample S>
inline bool Shade(const uint32_t* out, int m, const Four& f, const Quad& c, uint32_t tint, U32x4* result) {
    U32x4 t = {f.t0, f.t1, f.t2, f.t3};
    // Sprites are mostly clear or solid: a clear group leaves the target as it is, and a solid
    // one covers it. Varying colours are left to the arithmetic.
    bool solid = B == Blend::Copy;
    if constexpr (B != Blend::Copy) {
        uint32_t all = T == Tint::Smooth ? 0 : tint;
        if (T != Tint::Smooth && tint < 0x01000000u) return false;
        if constexpr (S != Sample::None) {
            if ((f.t0 | f.t1 | f.t2 | f.t3) < 0x01000000u) return false;
            all &= f.t0 & f.t1 & f.t2 & f.t3;
        }
        solid = B == Blend::Alpha && all >= 0xFF000000u;
        if (T == Tint::White && solid) {
            *result = t;
            return true;
        }
    }
    Quad src = S == Sample::None ? c : T == Tint::White ? Split(t) : Modulate(Split(t), c);
    if (solid) {
        *result = Join(src);
        return true;
    }
    U32x4 d;
    if (m == 4)
        std::memcpy(&d, out, sizeof d);
    else
        d = U32x4{out[0], out[m > 1], out[m > 2 ? 2 : m - 1], out[m - 1]};
    *result = Mix<B>(src, d);
    return true;
}

#ifdef BRV_WIDE_SPANS
#define WIDE __attribute__((target("avx2")))

// The arithmetic above for eight pixels, lane for lane: each 16-bit lane of br and ga holds the
// same channel of the same pixel as in Quad.

// x / 255 in every lane, exact for 0..65025 as Div255 is, by a multiply: x * 0x8081 >> 23.
WIDE inline __m256i Div255Wide(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}

template <Blend B>
WIDE inline __m256i MixWide(__m256i s, __m256i d, __m256i tint_br, __m256i tint_ga, bool tinted) {
    const __m256i low8 = _mm256_set1_epi16(0xFF);
    __m256i sbr = _mm256_and_si256(s, low8), sga = _mm256_srli_epi16(s, 8);
    if (tinted) {
        sbr = Div255Wide(_mm256_mullo_epi16(sbr, tint_br));
        sga = Div255Wide(_mm256_mullo_epi16(sga, tint_ga));
    }
    const __m256i a = _mm256_srli_epi32(sga, 16);  // per pixel, alpha in the low lane
    const __m256i aa = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i dbr = _mm256_and_si256(d, low8), dga = _mm256_srli_epi16(d, 8);
    sbr = Div255Wide(_mm256_mullo_epi16(sbr, aa));
    if constexpr (B == Blend::Alpha) {
        sga = Div255Wide(_mm256_mullo_epi16(sga, _mm256_or_si256(a, _mm256_set1_epi32(0x00FF0000))));
        const __m256i keep = _mm256_sub_epi16(low8, aa);
        sbr = _mm256_add_epi16(sbr, Div255Wide(_mm256_mullo_epi16(dbr, keep)));
        sga = _mm256_add_epi16(sga, Div255Wide(_mm256_mullo_epi16(dga, keep)));
    } else {
        sga = Div255Wide(_mm256_mullo_epi16(sga, a));  // alpha becomes 0: the target's is kept
        sbr = _mm256_min_epi16(_mm256_add_epi16(sbr, dbr), low8);
        sga = _mm256_min_epi16(_mm256_add_epi16(sga, dga), low8);
    }
    return _mm256_or_si256(sbr, _mm256_slli_epi16(sga, 8));
}

// The span's whole groups of eight pixels, inside the texture, blended in one colour (tint;
// untinted, the texels as they are). The texels come by AVX2's gather from lanes holding
// u + i * du and v + i * dv in 32 bits, exact because every one of them lies inside the texture
// (a wide source keeps each texel's index below 2^31). Returns the pixels drawn.
template <Blend B>
WIDE int BlendSpanWide(uint32_t* out, int n, const Source& src, const Span& s, uint32_t tint, bool tinted) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i du = _mm256_set1_epi32(int32_t(s.du)), dv = _mm256_set1_epi32(int32_t(s.dv));
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(int32_t(s.u)), _mm256_mullo_epi32(du, lane));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int32_t(s.v)), _mm256_mullo_epi32(dv, lane));
    const __m256i du8 = _mm256_slli_epi32(du, 3), dv8 = _mm256_slli_epi32(dv, 3);
    const __m256i pitch = _mm256_set1_epi32(int32_t(src.pitch)), alpha = _mm256_set1_epi32(int32_t(0xFF000000u));
    const __m256i t = _mm256_set1_epi32(int32_t(tint)), low8 = _mm256_set1_epi16(0xFF);
    const __m256i tint_br = _mm256_and_si256(t, low8), tint_ga = _mm256_srli_epi16(t, 8);
    const int* texels = reinterpret_cast<const int*>(src.texels);
    const int groups = n & ~7;
    for (int i = 0; i < groups; i += 8) {
        const __m256i at =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(v, 16), pitch), _mm256_srli_epi32(u, 16));
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
        const __m256i texel = _mm256_i32gather_epi32(texels, at, 4);
        if (_mm256_testz_si256(texel, alpha)) continue;  // all clear: the target stays as it is
        __m256i* p = reinterpret_cast<__m256i*>(out + i);
        _mm256_storeu_si256(p, MixWide<B>(texel, _mm256_loadu_si256(p), tint_br, tint_ga, tinted));
    }
    return groups;
}

#undef WIDE
#endif

template <Blend B, Tint T, Sample S>
[[gnu::always_inline]] inline void DrawSpan(uint32_t* out, int n, const Source& src, uint32_t tint, Span s,
                                            Shades& shades) {
    if constexpr (B == Blend::Copy && T == Tint::White) {  // the texels as they are
        if constexpr (S == Sample::Inside) {
            // Most spans of a mesh drawn near 1:1 stay on one row of the texture.
            if ((s.v >> 16) == ((s.v + s.dv * (n - 1)) >> 16)) {
                const uint32_t* row = src.texels + (s.v >> 16) * src.pitch;
                for (int i = 0; i < n; ++i, s.u += s.du) out[i] = row[s.u >> 16];
                return;
            }
        }
        for (int i = 0; i < n; ++i) out[i] = Fetch<S>(src, s);
        return;
    }
#ifdef BRV_WIDE_SPANS
    if constexpr (B != Blend::Copy && T != Tint::Smooth && S == Sample::Inside) {
        if (src.wide && n >= 8) {
            if (tint < 0x01000000u) return;  // a clear colour leaves the target as it is
            const int done = BlendSpanWide<B>(out, n, src, s, tint, T == Tint::Uniform);
            out += done;
            n -= done;
            s.u += s.du * done;
            s.v += s.dv * done;
        }
    }
#endif
    // Groups of four; the last one may be short.
    const Quad tint4 = Split(U32x4{tint, tint, tint, tint});
    for (int i = 0; i < n; i += 4) {
        int m = std::min(n - i, 4);
        Quad c = T == Tint::Smooth ? shades.Next() : tint4;
        U32x4 r;
        if (!Shade<B, T, S>(out + i, m, Gather<S>(src, s, m), c, tint, &r)) continue;
        if (m == 4) {
            std::memcpy(out + i, &r, sizeof r);
        } else {
            out[i] = r[0];
            if (m > 1) out[i + 1] = r[1];
            if (m > 2) out[i + 2] = r[2];
        }
    }
}

// The walk of a line from row y on, as a left or a right edge.
Walk Start(const Line& l, int64_t y, bool left) {
    Walk w;
    w.d = l.a > 0 ? l.a : -l.a;
    int64_t n = l.b * y + l.c, step = l.b;
    if (left) {  // x >= ceil(-n / d), which is floor((d - 1 - n) / d)
        n = w.d - 1 - n;
        step = -step;
    }
    FloorDiv(n, w.d, &w.q, &w.r);
    FloorDiv(step, w.d, &w.qstep, &w.rstep);
    return w;
}

// The interpolants at the first allowed column of the current row.
struct RowStart {
    int64_t u, v, c[4];
};

template <Blend B, Tint T, bool Textured>
[[gnu::always_inline]] inline void DrawRow(const Triangle& t, const RowStart& at, const Target& dst, const Source& src,
                                           int64_t y, int64_t left, int64_t right) {
    if (left > right) return;
    // The span's pixels from first to last are drawn; its values are those of the whole span.
    const int64_t first = std::max(left, t.draw_x0), last = std::min(right, t.draw_x1);
    if (first > last) return;
    int n = int(last - first + 1);
    int64_t col = first - t.xmin;
    uint32_t* out = dst.pixels + y * dst.pitch_px + first;
    Span s{};
    Shades shades;
    if constexpr (T == Tint::Smooth) {
        // Inside a triangle a colour stays within 0..255 but for rounding, and for garbage
        // slivers; the span's ends are held in range, and the walk between them with them.
        constexpr int64_t kTop = (int64_t(255) << 16) | 0xFFFF;
        const int whole = int(right - left + 1);
        for (int k = 0; k < 4; ++k) {
            int64_t step = whole > 1 ? t.c[k].dx : 0, from = at.c[k] + t.c[k].dx * (left - t.xmin);
            int64_t to = from + step * (whole - 1);
            if (std::min(from, to) < 0 || std::max(from, to) > kTop) {
                from = std::clamp<int64_t>(from, 0, kTop);
                to = std::clamp<int64_t>(to, 0, kTop);
                step = whole > 1 ? int64_t(double(to - from) / (whole - 1)) : 0;  // toward zero: stays inside
            }
            int32_t f = int32_t(from + step * (first - left)), d = int32_t(step);
            shades.at[k] = I32x4{f, f + d, f + 2 * d, f + 3 * d};
            shades.step[k] = I32x4{4 * d, 4 * d, 4 * d, 4 * d};
        }
    }
    if constexpr (Textured) {
        s.u = at.u + t.u.dx * col;
        s.v = at.v + t.v.dx * col;
        s.du = t.u.dx;
        s.dv = t.v.dx;
        if (Within(s.u, s.du, n, src.ulimit) && Within(s.v, s.dv, n, src.vlimit))
            DrawSpan<B, T, Sample::Inside>(out, n, src, t.color, s, shades);
        else
            DrawSpan<B, T, Sample::Clamped>(out, n, src, t.color, s, shades);
    } else {
        DrawSpan<B, T, Sample::None>(out, n, src, t.color, s, shades);
    }
}

template <Blend B, Tint T, bool Textured>
void DrawTriangle(const Triangle& t, const Target& dst, const Source& src) {
    Walk lng = Start(t.top_bot, t.y0, t.long_left);
    RowStart at = {t.u.at, t.v.at, {t.c[0].at, t.c[1].at, t.c[2].at, t.c[3].at}};
    auto next_row = [&] {
        if constexpr (Textured) {
            at.u += t.u.dy;
            at.v += t.v.dy;
        }
        if constexpr (T == Tint::Smooth)
            for (int k = 0; k < 4; ++k) at.c[k] += t.c[k].dy;
    };
    int64_t y = t.y0;
    // Rows up to last between the long edge and a short one.
    auto part = [&](const Line& shorter, int64_t last) {
        if (y > last) return;
        Walk sh = Start(shorter, y, !t.long_left);
        Walk l = t.long_left ? lng : sh, r = t.long_left ? sh : lng;  // copies, kept in registers
        for (; y <= last; ++y) {
            if (y >= t.draw_y0 && y <= t.draw_y1)
                DrawRow<B, T, Textured>(t, at, dst, src, y, std::max(t.xmin, l.q), std::min(t.xmax, r.q));
            l.Step();
            r.Step();
            next_row();
        }
        lng = t.long_left ? l : r;
    };
    part(t.top_mid, std::min(t.upper_last, t.y1));
    if (y == t.mid_row && y <= t.y1) {
        int64_t left = t.xmin, right = t.xmax;
        for (const Line* l : {&t.top_bot, &t.top_mid, &t.mid_bot}) {
            if (l->a == 0) {
                if (l->b * y + l->c < 0) left = right + 1;
                continue;
            }
            Walk w = Start(*l, y, l->a > 0);
            if (l->a > 0) left = std::max(left, w.q);
            else right = std::min(right, w.q);
        }
        if (y >= t.draw_y0 && y <= t.draw_y1) DrawRow<B, T, Textured>(t, at, dst, src, y, left, right);
        lng.Step();
        next_row();
        ++y;
    }
    part(t.mid_bot, t.y1);
}

using DrawFn = void (*)(const Triangle&, const Target&, const Source&);

template <Blend B, Tint T>
DrawFn PickTexture(bool textured) {
    return textured ? DrawTriangle<B, T, true> : DrawTriangle<B, T, false>;
}

template <Blend B>
DrawFn PickTint(Tint tint, bool textured) {
    switch (tint) {
    case Tint::White: return PickTexture<B, Tint::White>(textured);
    case Tint::Uniform: return PickTexture<B, Tint::Uniform>(textured);
    default: return PickTexture<B, Tint::Smooth>(textured);
    }
}

DrawFn Pick(Blend blend, Tint tint, bool textured) {
    switch (blend) {
    case Blend::Copy: return PickTint<Blend::Copy>(tint, textured);
    case Blend::Alpha: return PickTint<Blend::Alpha>(tint, textured);
    default: return PickTint<Blend::Add>(tint, textured);
    }
}

// [SECTION] Triangle setup

// The edge from a to b of a triangle whose inside is where the edge function is positive.
// A centre exactly on the edge counts when the inside lies to its right, or below a flat edge.
Line EdgeLine(int64_t xa, int64_t ya, int64_t xb, int64_t yb) {
    int64_t a = -(yb - ya) * kSub, b = (xb - xa) * kSub;
    int64_t c = (xb - xa) * (kHalf - ya) - (yb - ya) * (kHalf - xa);
    bool top_left = a > 0 || (a == 0 && b > 0);
    return {a, b, c - (top_left ? 0 : 1)};
}

// Fills t for the triangle p0 p1 p2 inside the clip (x0, y0)-(x1, y1), exclusive at the far
// end. False when it draws nothing.
bool SetUp(Triangle& t, const Vertex* p0, const Vertex* p1, const Vertex* p2, const int clip[4],
           const Texture& tex, bool smooth) {
    const Vertex* p[3] = {p0, p1, p2};
    for (const Vertex* q : p)
        if (!Sane(q->x) || !Sane(q->y) || !Sane(q->u) || !Sane(q->v)) return false;

    int64_t x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = Floor(double(p[i]->x) * kSub + 0.5);
        y[i] = Floor(double(p[i]->y) * kSub + 0.5);
    }
    int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0) return false;
    if (area < 0) {  // one winding for the edges: the inside is positive
        std::swap(p[1], p[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        area = -area;
    }

    // Rows and columns whose centres can be inside, cut to the clip (>> floors).
    int64_t row0 = std::max<int64_t>((std::min({y[0], y[1], y[2]}) - kHalf + kSub - 1) >> 8, clip[1]);
    int64_t row1 = std::min<int64_t>((std::max({y[0], y[1], y[2]}) - kHalf) >> 8, clip[3] - 1);
    t.xmin = std::max<int64_t>((std::min({x[0], x[1], x[2]}) - kHalf + kSub - 1) >> 8, clip[0]);
    t.xmax = std::min<int64_t>((std::max({x[0], x[1], x[2]}) - kHalf) >> 8, clip[2] - 1);
    if (row0 > row1 || t.xmin > t.xmax) return false;
    t.y0 = row0;
    t.y1 = row1;

    // The corners by height, and the edge (i, i + 1) joining each pair.
    int top = 0, mid = 1, bot = 2;
    if (y[mid] < y[top]) std::swap(mid, top);
    if (y[bot] < y[mid]) std::swap(bot, mid);
    if (y[mid] < y[top]) std::swap(mid, top);
    auto edge = [&](int i, int j) {
        if ((i + 1) % 3 != j) std::swap(i, j);
        return EdgeLine(x[i], y[i], x[j], y[j]);
    };
    t.top_bot = edge(top, bot);
    t.top_mid = edge(top, mid);
    t.mid_bot = edge(mid, bot);
    t.long_left = t.top_bot.a > 0;
    int64_t at_mid = y[mid] - kHalf;  // the middle corner's height against row centres
    t.upper_last = ((at_mid + kSub - 1) >> 8) - 1;
    t.mid_row = (at_mid & (kSub - 1)) == 0 ? at_mid >> 8 : kNoRow;

    // The planes through the snapped corners, so colours and texels agree with the coverage,
    // sampled at the centre of pixel (xmin, y0).
    double x1 = double(x[1] - x[0]) / kSub, y1 = double(y[1] - y[0]) / kSub;
    double x2 = double(x[2] - x[0]) / kSub, y2 = double(y[2] - y[0]) / kSub;
    double fx = double(t.xmin) + 0.5 - double(x[0]) / kSub, fy = double(t.y0) + 0.5 - double(y[0]) / kSub;
    double inv = double(kSub * kSub) / double(area);
    auto ramp = [&](double a0, double a1, double a2) {
        double dx = ((a1 - a0) * y2 - (a2 - a0) * y1) * inv, dy = ((a2 - a0) * x1 - (a1 - a0) * x2) * inv;
        return Ramp{ToFixed(a0 + dx * fx + dy * fy), ToFixed(dx), ToFixed(dy)};
    };
    if (tex.pixels) {
        double w = tex.width, h = tex.height;
        t.u = ramp(p[0]->u * w, p[1]->u * w, p[2]->u * w);
        t.v = ramp(p[0]->v * h, p[1]->v * h, p[2]->v * h);
    }
    t.color = Pack(*p[0]);
    if (smooth) {
        const uint8_t Vertex::*channel[4] = {&Vertex::a, &Vertex::r, &Vertex::g, &Vertex::b};
        for (int k = 0; k < 4; ++k) {
            t.c[k] = ramp(p[0]->*channel[k], p[1]->*channel[k], p[2]->*channel[k]);
            t.c[k].at += 0x8000;  // the channel rounds to nearest
        }
    }
    return true;
}

Tint TintOf(const Vertex& a, const Vertex& b, const Vertex& c) {
    uint32_t ca = Pack(a);
    if (ca != Pack(b) || ca != Pack(c)) return Tint::Smooth;
    return ca == 0xFFFFFFFFu ? Tint::White : Tint::Uniform;
}

}  // namespace

void DrawTriangles(const Target& dst, const Clip& clip, const Texture& tex,
                   const Vertex* v, int vertex_count, const int* idx, int index_count, Blend blend,
                   const Clip* only) {
    if (!dst.pixels || dst.width <= 0 || dst.height <= 0 || !v || !idx) return;
    if (tex.pixels && (tex.width <= 0 || tex.height <= 0)) return;

    int64_t box[4] = {0, 0, dst.width, dst.height};
    if (clip.w > 0) {
        box[0] = std::max<int64_t>(box[0], clip.x);
        box[1] = std::max<int64_t>(box[1], clip.y);
        box[2] = std::min<int64_t>(box[2], int64_t(clip.x) + clip.w);
        box[3] = std::min<int64_t>(box[3], int64_t(clip.y) + std::max(clip.h, 0));
    }
    if (box[0] >= box[2] || box[1] >= box[3]) return;
    const int cut[4] = {int(box[0]), int(box[1]), int(box[2]), int(box[3])};
    int64_t part[4] = {box[0], box[1], box[2], box[3]};  // what is drawn of it
    if (only) {
        if (only->w <= 0 || only->h <= 0) return;
        part[0] = std::max<int64_t>(part[0], only->x);
        part[1] = std::max<int64_t>(part[1], only->y);
        part[2] = std::min<int64_t>(part[2], int64_t(only->x) + only->w);
        part[3] = std::min<int64_t>(part[3], int64_t(only->y) + only->h);
        if (part[0] >= part[2] || part[1] >= part[3]) return;
    }

    Source src{};
    if (tex.pixels) {
        src.texels = tex.pixels;
        src.pitch = tex.pitch_px;
        src.umax = tex.width - 1;
        src.vmax = tex.height - 1;
        src.ulimit = int64_t(tex.width) << 16;
        src.vlimit = int64_t(tex.height) << 16;
        src.wide = blit::WideRows() && src.ulimit < (int64_t(1) << 31) && src.vlimit < (int64_t(1) << 31) &&
                   int64_t(tex.height) * tex.pitch_px < (int64_t(1) << 31);
    }

    Triangle t{};
    for (int i = 0; i + 2 < index_count; i += 3) {
        int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        bool valid = a >= 0 && b >= 0 && c >= 0 && a < vertex_count && b < vertex_count && c < vertex_count;
        assert(valid && "DrawTriangles: an index beyond the vertices; pass the vertex count the indices use");
        if (!valid) continue;
        if (only) {  // a triangle wholly beside the part is passed over before any setup
            const float x1 = std::min({v[a].x, v[b].x, v[c].x}), x2 = std::max({v[a].x, v[b].x, v[c].x});
            const float y1 = std::min({v[a].y, v[b].y, v[c].y}), y2 = std::max({v[a].y, v[b].y, v[c].y});
            if (x2 < float(part[0]) || y2 < float(part[1]) || x1 > float(part[2]) || y1 > float(part[3])) continue;
        }
        Tint tint = TintOf(v[a], v[b], v[c]);
        if (!SetUp(t, &v[a], &v[b], &v[c], cut, tex, tint == Tint::Smooth)) continue;
        t.draw_x0 = std::max(t.xmin, part[0]);
        t.draw_x1 = std::min(t.xmax, part[2] - 1);
        t.draw_y0 = std::max(t.y0, part[1]);
        t.draw_y1 = std::min(t.y1, part[3] - 1);
        if (t.draw_x0 > t.draw_x1 || t.draw_y0 > t.draw_y1) continue;
        Pick(blend, tint, tex.pixels != nullptr)(t, dst, src);
    }
}

}  // namespace engine::raster
