#include "engine/blit.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace engine::blit {

namespace {

// x / 255, rounded down, for every x below 65536.
inline unsigned Div255(unsigned x) { return (x * 0x8081u) >> 23; }

void CopyRow(uint32_t* dst, const uint32_t* src, int n) {
    int x = 0;
#ifdef __SSE2__
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= n; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                         _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), rgb));
#endif
    for (; x < n; ++x) dst[x] = src[x] & 0x00FFFFFFu;
}

inline uint32_t AlphaPixel(uint32_t s, uint32_t d) {
    const unsigned a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        const unsigned f = shift == 24 ? 255 : a;
        out |= std::min(255u, ((sc * f) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

void AlphaRow(uint32_t* dst, const uint32_t* src, int n) {
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi32(255);
    const __m128i low8 = _mm_set1_epi16(0x00FF);
    const __m128i alpha_lane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    auto blend = [&](__m128i s, __m128i d) {  // two pixels in eight 16-bit lanes
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i fs = _mm_or_si128(a, alpha_lane), fd = _mm_xor_si128(a, low8);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, fs), 8), _mm_srli_epi16(_mm_mullo_epi16(d, fd), 8));
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i none = _mm_cmpeq_epi32(a, zero), all = _mm_cmpeq_epi32(a, ff);
        const int none_bits = _mm_movemask_epi8(none), all_bits = _mm_movemask_epi8(all);
        __m128i* dp = reinterpret_cast<__m128i*>(dst + x);
        if (none_bits == 0xFFFF) continue;
        if (all_bits == 0xFFFF) {
            _mm_storeu_si128(dp, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(dp);
        const __m128i mixed = _mm_packus_epi16(blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                               blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        const __m128i keep = _mm_or_si128(none, all);
        _mm_storeu_si128(dp, _mm_or_si128(_mm_andnot_si128(keep, mixed),
                                          _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(all, s))));
    }
#endif
    for (; x < n; ++x) dst[x] = AlphaPixel(src[x], dst[x]);
}

inline uint32_t TintedPixel(uint32_t s, uint32_t d, Mode mode, Tint t) {
    unsigned r = Div255(((s >> 16) & 255) * t.r), g = Div255(((s >> 8) & 255) * t.g), b = Div255((s & 255) * t.b);
    const unsigned a = Div255((s >> 24) * t.a);
    if (mode != Mode::Copy && a < 255) r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
    if (mode == Mode::Alpha) {
        r += Div255((255 - a) * ((d >> 16) & 255));
        g += Div255((255 - a) * ((d >> 8) & 255));
        b += Div255((255 - a) * (d & 255));
    } else if (mode == Mode::Add) {
        r = std::min(255u, r + ((d >> 16) & 255));
        g = std::min(255u, g + ((d >> 8) & 255));
        b = std::min(255u, b + (d & 255));
    }
    return (r << 16) | (g << 8) | b;
}

void TintedRow(uint32_t* dst, const uint32_t* src, int n, Mode mode, Tint t) {
    int x = 0;
#ifdef __SSE2__
    // A tint of 255 and an alpha of 255 leave a channel as it is, so every step runs on every
    // pixel; the alpha lane is multiplied by 255 where only the colour is to change.
    const __m128i tint = _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    const __m128i magic = _mm_set1_epi16(short(0x8081)), zero = _mm_setzero_si128();
    const __m128i low8 = _mm_set1_epi16(0x00FF), alpha_lane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7); };
    auto pixels = [&](__m128i s, __m128i d) {  // two pixels in eight 16-bit lanes
        s = div255(_mm_mullo_epi16(s, tint));
        if (mode == Mode::Copy) return s;
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        s = div255(_mm_mullo_epi16(s, _mm_or_si128(a, alpha_lane)));
        if (mode == Mode::Add) return s;
        return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_xor_si128(a, low8))));
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i* dp = reinterpret_cast<__m128i*>(dst + x);
        const __m128i d = _mm_loadu_si128(dp);
        // Source pixels without colour add nothing, whatever their alpha: clear ones, which
        // most of a layer of light is, and black ones, as in the streaks' dark edges.
        if (mode == Mode::Add && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, rgb), zero)) == 0xFFFF) {
            _mm_storeu_si128(dp, _mm_and_si128(d, rgb));
            continue;
        }
        __m128i out = _mm_packus_epi16(pixels(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                       pixels(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        if (mode == Mode::Add) out = _mm_adds_epu8(out, d);
        _mm_storeu_si128(dp, _mm_and_si128(out, rgb));
    }
#endif
    for (; x < n; ++x) dst[x] = TintedPixel(src[x], dst[x], mode, t);
}

// [SECTION] Eight pixels at a time
// The same rows with AVX2 where the processor has it, lane for lane the arithmetic above: the
// 256-bit unpacks and packs work on each 128-bit half alone, so the pixels come back in their
// order. What is left of a row past the last eight goes to the rows above.

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define BRV_WIDE_ROWS 1
#define WIDE __attribute__((target("avx2")))

// Two pairs of pixels in sixteen 16-bit lanes, blended as AlphaRow blends them.
WIDE inline __m256i AlphaWide(__m256i s, __m256i d) {
    const __m256i low8 = _mm256_set1_epi16(0x00FF);
    const __m256i alpha_lane = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i fs = _mm256_or_si256(a, alpha_lane), fd = _mm256_xor_si256(a, low8);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, fs), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, fd), 8));
}

WIDE void AlphaRowWide(uint32_t* dst, const uint32_t* src, int n) {
    int x = 0;
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi32(255);
    for (; x + 8 <= n; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i none = _mm256_cmpeq_epi32(a, zero), all = _mm256_cmpeq_epi32(a, ff);
        __m256i* dp = reinterpret_cast<__m256i*>(dst + x);
        if (_mm256_movemask_epi8(none) == -1) continue;
        if (_mm256_movemask_epi8(all) == -1) {
            _mm256_storeu_si256(dp, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(dp);
        const __m256i mixed =
            _mm256_packus_epi16(AlphaWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                AlphaWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
        const __m256i keep = _mm256_or_si256(none, all);
        if (_mm256_testz_si256(keep, keep)) {  // every pixel partly covered: a shade, a soft edge
            _mm256_storeu_si256(dp, mixed);
            continue;
        }
        _mm256_storeu_si256(dp, _mm256_or_si256(_mm256_andnot_si256(keep, mixed),
                                                _mm256_or_si256(_mm256_and_si256(none, d), _mm256_and_si256(all, s))));
    }
    AlphaRow(dst + x, src + x, n - x);
}

WIDE void CopyRowWide(uint32_t* dst, const uint32_t* src, int n) {
    int x = 0;
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    for (; x + 8 <= n; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x),
                            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)), rgb));
    CopyRow(dst + x, src + x, n - x);
}

WIDE inline __m256i Div255Wide(__m256i v) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(short(0x8081))), 7);
}

// Two pairs of pixels in sixteen 16-bit lanes, as TintedRow's pixels() makes them.
WIDE inline __m256i TintedWide(__m256i s, __m256i d, Mode mode, __m256i tint) {
    const __m256i low8 = _mm256_set1_epi16(0x00FF);
    const __m256i alpha_lane = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    s = Div255Wide(_mm256_mullo_epi16(s, tint));
    if (mode == Mode::Copy) return s;
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    s = Div255Wide(_mm256_mullo_epi16(s, _mm256_or_si256(a, alpha_lane)));
    if (mode == Mode::Add) return s;
    return _mm256_add_epi16(s, Div255Wide(_mm256_mullo_epi16(d, _mm256_xor_si256(a, low8))));
}

// Light added in white: an opaque pixel keeps its colour through the tint and takes the tint's
// alpha, so each of its channels is multiplied once, by that alpha. Other pixels go as in
// TintedRowWide. The layers of light drawn in their colour beforehand are added this way.
WIDE void AddWhiteRowWide(uint32_t* dst, const uint32_t* src, int n, Tint t) {
    int x = 0;
    const __m256i tint =
        _mm256_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    const __m256i alpha = _mm256_set1_epi16(t.a);
    const __m256i zero = _mm256_setzero_si256(), rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    for (; x + 8 <= n; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        __m256i* dp = reinterpret_cast<__m256i*>(dst + x);
        const __m256i d = _mm256_loadu_si256(dp);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, rgb), zero)) == -1) {
            _mm256_storeu_si256(dp, _mm256_and_si256(d, rgb));
            continue;
        }
        __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), opaque)) == -1) {
            lo = Div255Wide(_mm256_mullo_epi16(lo, alpha));
            hi = Div255Wide(_mm256_mullo_epi16(hi, alpha));
        } else {
            lo = TintedWide(lo, zero, Mode::Add, tint);
            hi = TintedWide(hi, zero, Mode::Add, tint);
        }
        _mm256_storeu_si256(dp, _mm256_and_si256(_mm256_adds_epu8(_mm256_packus_epi16(lo, hi), d), rgb));
    }
    TintedRow(dst + x, src + x, n - x, Mode::Add, t);
}

WIDE void TintedRowWide(uint32_t* dst, const uint32_t* src, int n, Mode mode, Tint t) {
    if (mode == Mode::Add && (t.r & t.g & t.b) == 255) return AddWhiteRowWide(dst, src, n, t);
    int x = 0;
    const __m256i tint =
        _mm256_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    const __m256i zero = _mm256_setzero_si256(), rgb = _mm256_set1_epi32(0x00FFFFFF);
    for (; x + 8 <= n; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        __m256i* dp = reinterpret_cast<__m256i*>(dst + x);
        const __m256i d = _mm256_loadu_si256(dp);
        if (mode == Mode::Add && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, rgb), zero)) == -1) {
            _mm256_storeu_si256(dp, _mm256_and_si256(d, rgb));
            continue;
        }
        const __m256i lo = TintedWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mode, tint);
        const __m256i hi = TintedWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mode, tint);
        __m256i out = _mm256_packus_epi16(lo, hi);
        if (mode == Mode::Add) out = _mm256_adds_epu8(out, d);
        _mm256_storeu_si256(dp, _mm256_and_si256(out, rgb));
    }
    TintedRow(dst + x, src + x, n - x, mode, t);
}

#undef WIDE

// [SECTION] Sixteen pixels at a time
// The alpha and tinted rows again with AVX-512 where the processor has it (its byte and word
// instructions), lane for lane the arithmetic above. Which pixels keep their place, which are
// taken whole and which are blended is told by masks, not by branches. Copies stay eight at a
// time: they wait on memory, not on arithmetic. What is left past the last sixteen goes to the
// eight-pixel rows.

#define WIDER __attribute__((target("avx512f,avx512bw,avx2")))

WIDER inline __m512i Div255Wider(__m512i v) {
    return _mm512_srli_epi16(_mm512_mulhi_epu16(v, _mm512_set1_epi16(short(0x8081))), 7);
}

// Four pairs of pixels in 32 16-bit lanes, blended as AlphaRow blends them.
WIDER inline __m512i AlphaWider(__m512i s, __m512i d) {
    const __m512i low8 = _mm512_set1_epi16(0x00FF), alpha_lane = _mm512_set1_epi64(0x00FF000000000000LL);
    const __m512i a = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m512i fs = _mm512_or_si512(a, alpha_lane), fd = _mm512_xor_si512(a, low8);
    return _mm512_add_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(s, fs), 8),
                            _mm512_srli_epi16(_mm512_mullo_epi16(d, fd), 8));
}

WIDER void AlphaRowWider(uint32_t* dst, const uint32_t* src, int n) {
    int x = 0;
    const __m512i zero = _mm512_setzero_si512(), top = _mm512_set1_epi32(int(0xFF000000u));
    for (; x + 16 <= n; x += 16) {
        const __m512i s = _mm512_loadu_si512(src + x);
        const __mmask16 seen = _mm512_test_epi32_mask(s, top);  // clear pixels keep the picture's
        if (seen == 0) continue;
        const __mmask16 whole = _mm512_cmpeq_epi32_mask(_mm512_and_si512(s, top), top);
        if (whole == 0xFFFF) {
            _mm512_storeu_si512(dst + x, s);
            continue;
        }
        const __m512i d = _mm512_loadu_si512(dst + x);
        const __m512i mixed =
            _mm512_packus_epi16(AlphaWider(_mm512_unpacklo_epi8(s, zero), _mm512_unpacklo_epi8(d, zero)),
                                AlphaWider(_mm512_unpackhi_epi8(s, zero), _mm512_unpackhi_epi8(d, zero)));
        _mm512_mask_storeu_epi32(dst + x, seen, _mm512_mask_mov_epi32(mixed, whole, s));
    }
    AlphaRowWide(dst + x, src + x, n - x);
}

// Four pairs of pixels in 32 16-bit lanes, as TintedWide makes them.
WIDER inline __m512i TintedWider(__m512i s, __m512i d, Mode mode, __m512i tint) {
    const __m512i low8 = _mm512_set1_epi16(0x00FF), alpha_lane = _mm512_set1_epi64(0x00FF000000000000LL);
    s = Div255Wider(_mm512_mullo_epi16(s, tint));
    if (mode == Mode::Copy) return s;
    const __m512i a = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(s, 0xFF), 0xFF);
    s = Div255Wider(_mm512_mullo_epi16(s, _mm512_or_si512(a, alpha_lane)));
    if (mode == Mode::Add) return s;
    return _mm512_add_epi16(s, Div255Wider(_mm512_mullo_epi16(d, _mm512_xor_si512(a, low8))));
}

WIDER void TintedRowWider(uint32_t* dst, const uint32_t* src, int n, Mode mode, Tint t) {
    int x = 0;
    const uint64_t lanes = uint64_t(t.a) << 48 | uint64_t(t.r) << 32 | uint64_t(t.g) << 16 | t.b;
    const __m512i tint = _mm512_set1_epi64(int64_t(lanes)), alpha = _mm512_set1_epi16(t.a);
    const __m512i zero = _mm512_setzero_si512(), rgb = _mm512_set1_epi32(0x00FFFFFF);
    const __m512i top = _mm512_set1_epi32(int(0xFF000000u));
    // Light added in white: opaque pixels are multiplied once, by the alpha (see AddWhiteRowWide).
    const bool white_add = mode == Mode::Add && (t.r & t.g & t.b) == 255;
    for (; x + 16 <= n; x += 16) {
        const __m512i s = _mm512_loadu_si512(src + x), d = _mm512_loadu_si512(dst + x);
        if (mode == Mode::Add && _mm512_test_epi32_mask(s, rgb) == 0) {  // nothing to add
            _mm512_storeu_si512(dst + x, _mm512_and_si512(d, rgb));
            continue;
        }
        __m512i lo = _mm512_unpacklo_epi8(s, zero), hi = _mm512_unpackhi_epi8(s, zero);
        if (white_add && _mm512_cmpeq_epi32_mask(_mm512_and_si512(s, top), top) == 0xFFFF) {
            lo = Div255Wider(_mm512_mullo_epi16(lo, alpha));
            hi = Div255Wider(_mm512_mullo_epi16(hi, alpha));
        } else {
            lo = TintedWider(lo, _mm512_unpacklo_epi8(d, zero), mode, tint);
            hi = TintedWider(hi, _mm512_unpackhi_epi8(d, zero), mode, tint);
        }
        __m512i out = _mm512_packus_epi16(lo, hi);
        if (mode == Mode::Add) out = _mm512_adds_epu8(out, d);
        _mm512_storeu_si512(dst + x, _mm512_and_si512(out, rgb));
    }
    TintedRowWide(dst + x, src + x, n - x, mode, t);
}

#undef WIDER
#endif

// The most pixels at a time this processor can blend.
int MostRowWidth() {
#ifdef BRV_WIDE_ROWS
    __builtin_cpu_init();  // this may run before the library's own constructors
    // The compiler's check covers the operating system's saving of the wide registers too.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return 16;
    if (__builtin_cpu_supports("avx2")) return 8;
#endif
    return 4;
}

int row_width = MostRowWidth();

}  // namespace

int UseRowWidth(int pixels) {
    const int most = MostRowWidth();
    row_width = pixels >= 16 ? most : pixels >= 8 ? std::min(most, 8) : 4;
    return row_width;
}

int RowWidth() { return row_width; }

bool UseWideRows(bool wide) { return UseRowWidth(wide ? 16 : 4) >= 8; }

bool WideRows() { return row_width >= 8; }

void Rect(uint32_t* dst, int dst_pitch_px, const uint32_t* src, int src_pitch_px, int w, int h, Mode mode,
          Tint tint) {
    if (w <= 0 || h <= 0) return;
    const bool untinted = (tint.r & tint.g & tint.b) == 255 && tint.a == 255;
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + std::ptrdiff_t(y) * dst_pitch_px;
        const uint32_t* s = src + std::ptrdiff_t(y) * src_pitch_px;
#ifdef BRV_WIDE_ROWS
        if (row_width == 16 && mode != Mode::Copy) {
            if (untinted && mode == Mode::Alpha) AlphaRowWider(d, s, w);
            else TintedRowWider(d, s, w, mode, tint);
            continue;
        }
        if (row_width >= 8) {
            if (untinted && mode == Mode::Copy) CopyRowWide(d, s, w);
            else if (untinted && mode == Mode::Alpha) AlphaRowWide(d, s, w);
            else TintedRowWide(d, s, w, mode, tint);
            continue;
        }
#endif
        if (untinted && mode == Mode::Copy) CopyRow(d, s, w);
        else if (untinted && mode == Mode::Alpha) AlphaRow(d, s, w);
        else TintedRow(d, s, w, mode, tint);
    }
}

// [SECTION] Linear stretching

namespace {

constexpr int kPrecision = 7;  // bits of a weight
constexpr int kFracOne = 1 << kPrecision;

// Where each output pixel of an axis samples: the first of its two source pixels and the
// weight of the second, in SDL's 16.16 fixed point, the pixels past either end held at it.
void Samples(int src_n, int dst_n, std::vector<int>& index, std::vector<int>& frac) {
    const int step = int((uint32_t(src_n) << 16) / uint32_t(dst_n));
    // The first pixel's centre in the source, rounded as SDL rounds it, less half a pixel.
    int fp = int((int64_t(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    index.resize(size_t(dst_n));
    frac.resize(size_t(dst_n));
    for (int i = 0; i < dst_n; ++i, fp += step) {
        if (fp < 0) {
            index[size_t(i)] = 0, frac[size_t(i)] = -1;  // before the first pixel
        } else if (int(uint32_t(fp) >> 16) > src_n - 2) {
            index[size_t(i)] = src_n - 2, frac[size_t(i)] = -2;  // past the last
        } else {
            index[size_t(i)] = int(uint32_t(fp) >> 16);
            frac[size_t(i)] = int(uint32_t(fp >> (16 - kPrecision)) & (kFracOne - 1));
        }
    }
}

}  // namespace

bool StretchLinear(const uint32_t* src, int sw, int sh, int src_pitch_px, uint32_t* dst, int dw, int dh,
                   int dst_pitch_px, int first_row, int end_row, int first_col, int end_col) {
    const int kMax = 16384;  // the 16.16 sums stay within an int
    if (sw < 2 || sh < 2 || dw <= 0 || dh <= 0 || sw > kMax || sh > kMax || dw > kMax || dh > kMax) return false;
    // Where the columns and rows sample, kept while the sizes stay (they do for a whole run).
    struct Plan {
        int sw = 0, sh = 0, dw = 0, dh = 0;
        std::vector<int> col_index, col_frac, row_index, row_frac;
        std::vector<int> col_at;        // where a column's two blended source pixels start in rows
        std::vector<uint32_t> col_wts;  // its weights, (128 - f) | f << 16
    };
    thread_local Plan plan;
    thread_local std::vector<uint16_t> rows;  // the two source rows blended, four channels a pixel
    if (plan.sw != sw || plan.sh != sh || plan.dw != dw || plan.dh != dh) {
        plan.sw = sw, plan.sh = sh, plan.dw = dw, plan.dh = dh;
        Samples(sw, dw, plan.col_index, plan.col_frac);
        Samples(sh, dh, plan.row_index, plan.row_frac);
        // A column before the first source pixel samples it alone (weight 0 on the next), one
        // past the last samples the last alone (full weight on it).
        plan.col_at.resize(size_t(dw));
        plan.col_wts.resize(size_t(dw));
        for (size_t j = 0; j < size_t(dw); ++j) {
            const int f = plan.col_frac[j] == -1 ? 0 : plan.col_frac[j] == -2 ? kFracOne : plan.col_frac[j];
            plan.col_at[j] = plan.col_index[j] * 4;
            plan.col_wts[j] = uint32_t(kFracOne - f) | (uint32_t(f) << 16);
        }
    }
    rows.resize(size_t(sw) * 4 + 8);
    const int* at = plan.col_at.data();
    const uint32_t* wts = plan.col_wts.data();
    if (end_row < 0 || end_row > dh) end_row = dh;
    if (end_col < 0 || end_col > dw) end_col = dw;
    first_col = std::max(first_col, 0);
    if (first_col >= end_col) return true;
    // The source columns those output columns blend.
    const int from_x = plan.col_index[size_t(first_col)], to_x = std::min(sw, plan.col_index[size_t(end_col - 1)] + 2);
    for (int y = std::max(first_row, 0); y < end_row; ++y) {
        // Only the rows of the padding keep their one source row for both.
        int h0 = plan.row_frac[size_t(y)], r0 = plan.row_index[size_t(y)], r1 = r0 + 1;
        if (h0 < 0) {
            r0 = r1 = h0 == -1 ? 0 : sh - 1;
            h0 = 0;
        }
        const int h1 = kFracOne - h0;
        const uint32_t* a = src + std::ptrdiff_t(r0) * src_pitch_px;
        const uint32_t* b = src + std::ptrdiff_t(r1) * src_pitch_px;
        uint16_t* k = rows.data();
        int x = from_x;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128(), vh0 = _mm_set1_epi16(short(h0)), vh1 = _mm_set1_epi16(short(h1));
        for (; x + 4 <= to_x; x += 4) {
            const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
            const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
            const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), vh1),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), vh0));
            const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), vh1),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), vh0));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(k + x * 4), lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(k + x * 4 + 8), hi);
        }
#endif
        for (; x < to_x; ++x)
            for (int c = 0; c < 4; ++c)
                k[x * 4 + c] = uint16_t(((a[x] >> (8 * c)) & 255) * unsigned(h1) + ((b[x] >> (8 * c)) & 255) * unsigned(h0));

        uint32_t* out = dst + std::ptrdiff_t(y) * dst_pitch_px;
        int j = first_col;
#ifdef __SSE2__
        // Each channel's two blended pixels side by side, weighed (128 - f, f) and summed in one
        // step; four output pixels packed together.
        auto one = [&](int col) {
            const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + at[col]));
            const __m128i pairs = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
            return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(int(wts[col]))), 2 * kPrecision);
        };
        for (; j + 4 <= end_col; j += 4) {
            const __m128i p01 = _mm_packs_epi32(one(j), one(j + 1)), p23 = _mm_packs_epi32(one(j + 2), one(j + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(p01, p23));
        }
        for (; j < end_col; ++j) {
            const __m128i v = one(j), px = _mm_packs_epi32(v, v);
            out[j] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(px, px)));
        }
#else
        for (; j < end_col; ++j) {
            const uint16_t* p = k + at[j];
            const unsigned f = wts[j] >> 16, f2 = wts[j] & 0xFFFF;
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                v |= std::min(255u, (unsigned(p[c]) * f2 + unsigned(p[4 + c]) * f) >> (2 * kPrecision)) << (8 * c);
            out[j] = v;
        }
#endif
    }
    return true;
}

void TintRow(uint32_t* dst, const uint32_t* src, int n, Tint t) {
    int x = 0;
#ifdef __SSE2__
    const __m128i tint = _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    const __m128i magic = _mm_set1_epi16(short(0x8081)), zero = _mm_setzero_si128();
    auto times = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(v, tint), magic), 7); };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                         _mm_packus_epi16(times(_mm_unpacklo_epi8(s, zero)), times(_mm_unpackhi_epi8(s, zero))));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t p = src[x];
        dst[x] = Div255((p >> 24) * t.a) << 24 | Div255((p >> 16 & 255) * t.r) << 16 |
                 Div255((p >> 8 & 255) * t.g) << 8 | Div255((p & 255) * t.b);
    }
}

void StretchedRows(int sh, int dh, int y1, int y2, int* first, int* end) {
    // Output row y samples about source row (y + 0.5) * sh / dh - 0.5 and the one below it.
    *first = std::clamp(int((int64_t(y1) - 2) * dh / std::max(sh, 1)) - 2, 0, dh);
    *end = std::clamp(int((int64_t(y2) + 2) * dh / std::max(sh, 1)) + 3, 0, dh);
}

}  // namespace engine::blit
