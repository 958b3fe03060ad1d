// The software rasterizer: which pixels a triangle covers, which texel each pixel shows, the
// blend arithmetic, clipping, and what garbage vertices do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/blit.h"
#include "engine/raster.h"

namespace {

using engine::raster::Blend;
using engine::raster::Clip;
using engine::raster::DrawTriangles;
using engine::raster::Texture;
using engine::raster::Vertex;

constexpr uint32_t kGuard = 0xDEADBEEFu;

// A target inside a larger buffer: a guard band around it, and rows longer than the width, so
// a write outside the target or a row stepped by the width instead of the pitch shows.
struct Canvas {
    static constexpr int kBand = 4;
    int w, h, pitch;
    std::vector<uint32_t> buf;

    Canvas(int w, int h, uint32_t fill = 0)
        : w(w), h(h), pitch(w + 2 * kBand), buf(size_t(pitch) * (h + 2 * kBand), kGuard) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) At(x, y) = fill;
    }
    uint32_t& At(int x, int y) { return buf[size_t(y + kBand) * pitch + x + kBand]; }
    engine::raster::Target Target() { return {&At(0, 0), w, h, pitch}; }
    bool GuardIntact() {
        for (int y = -kBand; y < h + kBand; ++y)
            for (int x = -kBand; x < w + kBand; ++x)
                if ((x < 0 || y < 0 || x >= w || y >= h) && At(x, y) != kGuard) return false;
        return true;
    }
    void Draw(const std::vector<Vertex>& v, const std::vector<int>& idx, Blend blend,
              const Texture& tex = {nullptr, 0, 0, 0}, Clip clip = {0, 0, 0, 0}) {
        DrawTriangles(Target(), clip, tex, v.data(), int(v.size()), idx.data(), int(idx.size()), blend);
    }
};

Vertex V(float x, float y, uint32_t argb = 0xFFFFFFFFu, float u = 0, float v = 0) {
    return {x, y, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24), u, v};
}

// Adding this onto black counts, in the blue channel, how many triangles drew a pixel.
constexpr uint32_t kOne = 0xFF000001u;

// The rectangle x0, y0 - x1, y1 in one colour, the whole texture across it, corners in order
// around it from the top left.
std::vector<Vertex> Rect(float x0, float y0, float x1, float y1, uint32_t argb) {
    return {V(x0, y0, argb, 0, 0), V(x1, y0, argb, 1, 0), V(x1, y1, argb, 1, 1), V(x0, y1, argb, 0, 1)};
}

// The two triangles of the quad 0 1 2 3 (in order around it), split along 0-2 or 1-3, with
// the given winding.
std::vector<int> QuadIndices(bool other_diagonal = false, bool reversed = false) {
    int a = 0, b = 1, c = 2, d = 3;
    if (other_diagonal) {
        int t = a;
        a = b, b = c, c = d, d = t;
    }
    if (reversed) return {a, c, b, a, d, c};
    return {a, b, c, a, c, d};
}

// [SECTION] Coverage

struct RectCase {
    const char* what;
    float x0, y0, x1, y1;
    int px0, py0, px1, py1;  // the pixels whose centres are inside, px1 and py1 exclusive
};

TEST(RasterCoverage, HalvesOfAQuadDrawEachPixelOnce) {
    const RectCase cases[] = {
        {"integer corners", 2, 3, 20, 15, 2, 3, 20, 15},
        {"fractional corners", 2.3f, 3.7f, 19.6f, 15.2f, 2, 4, 20, 15},
        {"corners on pixel centres: top and left edges count", 2.5f, 3.5f, 19.5f, 14.5f, 2, 3, 19, 14},
        {"one row", 4, 6.5f, 12, 7.5f, 4, 6, 12, 7},
        {"narrower than a pixel between centres", 4.6f, 2, 5.4f, 9, 0, 0, 0, 0},
    };
    for (const RectCase& c : cases)
        for (int split = 0; split < 4; ++split) {
            Canvas canvas(24, 20);
            canvas.Draw(Rect(c.x0, c.y0, c.x1, c.y1, kOne), QuadIndices(split & 1, split & 2), Blend::Add);
            int wrong = 0;
            for (int y = 0; y < canvas.h; ++y)
                for (int x = 0; x < canvas.w; ++x) {
                    uint32_t want = x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1 ? 1 : 0;
                    wrong += (canvas.At(x, y) & 0xFF) != want;
                }
            EXPECT_EQ(wrong, 0) << c.what << ", split " << split;
            EXPECT_TRUE(canvas.GuardIntact()) << c.what;
        }
}

// Deterministic jitter for the mesh nodes.
struct Lcg {
    uint32_t s;
    float Next() {  // -1..1
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1 << 23) - 1;
    }
};

struct MeshCase {
    const char* what;
    float jitter;   // the largest node displacement, pixels
    float quantum;  // displacements rounded to this (0: not rounded)
    float angle;    // the whole mesh turned about its centre, radians
};

// Cells of a mesh whose inner nodes move, split along alternating diagonals with alternating
// windings: every pixel inside the outline is drawn exactly once.
TEST(RasterCoverage, MeshCellsTileWithoutGapsOrOverlaps) {
    const MeshCase cases[] = {
        {"at rest", 0, 0, 0},
        {"displaced", 1.5f, 0, 0},
        {"nodes on pixel centres and corners", 1.5f, 0.5f, 0},
        {"turned and displaced", 1.5f, 0, 0.4f},
        {"turned, displaced in half pixels", 1.5f, 0.5f, 0.7f},
    };
    constexpr int kNodes = 9, kCell = 10, kOrigin = 10, kSize = (kNodes - 1) * kCell;
    const float centre = kOrigin + kSize / 2.0f;
    for (const MeshCase& c : cases) {
        Lcg rng{12345};
        std::vector<Vertex> v;
        for (int j = 0; j < kNodes; ++j)
            for (int i = 0; i < kNodes; ++i) {
                float dx = rng.Next() * c.jitter, dy = rng.Next() * c.jitter;
                if (c.quantum > 0) {
                    dx = std::round(dx / c.quantum) * c.quantum;
                    dy = std::round(dy / c.quantum) * c.quantum;
                }
                if (i == 0 || j == 0 || i == kNodes - 1 || j == kNodes - 1) dx = dy = 0;
                float x = kOrigin + i * kCell + dx - centre, y = kOrigin + j * kCell + dy - centre;
                float cs = std::cos(c.angle), sn = std::sin(c.angle);
                v.push_back(V(centre + x * cs - y * sn, centre + x * sn + y * cs, kOne));
            }
        std::vector<int> idx;
        for (int j = 0; j + 1 < kNodes; ++j)
            for (int i = 0; i + 1 < kNodes; ++i) {
                int n = j * kNodes + i;
                int corners[4] = {n, n + 1, n + kNodes + 1, n + kNodes};
                for (int k : QuadIndices((i + j) & 1, j & 1)) idx.push_back(corners[k]);
            }
        Canvas canvas(110, 110);
        canvas.Draw(v, idx, Blend::Add);

        // Where a centre lies against the turned outline, in pixels: > 0 inside.
        float cs = std::cos(c.angle), sn = std::sin(c.angle);
        int twice = 0, missed = 0, outside = 0;
        for (int y = 0; y < canvas.h; ++y)
            for (int x = 0; x < canvas.w; ++x) {
                float rx = x + 0.5f - centre, ry = y + 0.5f - centre;
                float lx = rx * cs + ry * sn, ly = -rx * sn + ry * cs;  // back into the mesh's frame
                float inside = kSize / 2.0f - std::max(std::fabs(lx), std::fabs(ly));
                uint32_t n = canvas.At(x, y) & 0xFF;
                twice += n > 1;
                missed += inside > 1e-3f && n != 1;
                outside += inside < -1e-3f && n != 0;
            }
        EXPECT_EQ(twice, 0) << c.what;
        EXPECT_EQ(missed, 0) << c.what;
        EXPECT_EQ(outside, 0) << c.what;
    }
}

// [SECTION] Sampling

struct SampleCase {
    const char* what;
    float x0, y0, x1, y1;  // the quad on the target
    // Texture coordinates at its top-left, top-right and bottom-left corners; the fourth
    // completes the parallelogram, so the mapping is the same plane for both halves.
    float tl[2], tr[2], bl[2];
};

TEST(RasterSampling, EachPixelShowsTheTexelUnderItsCentre) {
    // 8 x 8 texels, each naming its place, in rows longer than the texture.
    constexpr int kTex = 8, kPitch = 11;
    std::vector<uint32_t> texels(kPitch * kTex, kGuard);  // exactly sized: an over-read is caught by ASan
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) texels[y * kPitch + x] = 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8;
    const Texture tex{texels.data(), kTex, kTex, kPitch};

    const SampleCase cases[] = {
        {"one to one", 3, 2, 11, 10, {0, 0}, {1, 0}, {0, 1}},
        {"magnified twice", 3, 2, 19, 18, {0, 0}, {1, 0}, {0, 1}},
        {"mirrored", 3, 2, 11, 10, {1, 1}, {0, 1}, {1, 0}},
        {"turned a quarter", 3, 2, 11, 10, {0, 1}, {0, 0}, {1, 1}},
        {"a part of the texture", 3, 2, 7, 6, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.25f, 1}},
        {"coordinates past both ends clamp", 3, 2, 19, 18, {-0.5f, -0.5f}, {1.5f, -0.5f}, {-0.5f, 1.5f}},
        {"u = 1 everywhere shows the last column", 3, 2, 11, 10, {1, 0}, {1, 0}, {1, 1}},
        // Rows of pixels climbing a texture row every five pixels or so, as a mesh's do.
        {"sheared gently", 3, 2, 19, 18, {0, 0}, {1, 0.3f}, {0, 0.6f}},
        {"sheared gently the other way", 3, 2, 19, 18, {0, 0.3f}, {1, 0}, {0, 0.9f}},
    };
    // Blended eight pixels at a time where the processor can, and four.
    const bool can_wide = engine::blit::UseWideRows(true);
    for (bool wide : {false, true}) {
        if (wide && !can_wide) continue;
        engine::blit::UseWideRows(wide);
        for (const SampleCase& c : cases)
            for (Blend blend : {Blend::Copy, Blend::Alpha}) {  // opaque texels: both show them as they are
                Canvas canvas(24, 24);
                const float br[2] = {c.tr[0] + c.bl[0] - c.tl[0], c.tr[1] + c.bl[1] - c.tl[1]};
                const uint32_t w = 0xFFFFFFFFu;
                std::vector<Vertex> v = {V(c.x0, c.y0, w, c.tl[0], c.tl[1]), V(c.x1, c.y0, w, c.tr[0], c.tr[1]),
                                         V(c.x1, c.y1, w, br[0], br[1]), V(c.x0, c.y1, w, c.bl[0], c.bl[1])};
                canvas.Draw(v, QuadIndices(), blend, tex);
                int wrong = 0;
                for (int y = int(c.y0); y < int(c.y1); ++y)
                    for (int x = int(c.x0); x < int(c.x1); ++x) {
                        double fx = (x + 0.5 - c.x0) / (c.x1 - c.x0), fy = (y + 0.5 - c.y0) / (c.y1 - c.y0);
                        double u = c.tl[0] + (c.tr[0] - c.tl[0]) * fx + (c.bl[0] - c.tl[0]) * fy;
                        double w = c.tl[1] + (c.tr[1] - c.tl[1]) * fx + (c.bl[1] - c.tl[1]) * fy;
                        int tx = std::clamp(int(std::floor(u * kTex)), 0, kTex - 1);
                        int ty = std::clamp(int(std::floor(w * kTex)), 0, kTex - 1);
                        wrong += canvas.At(x, y) != texels[ty * kPitch + tx];
                    }
                EXPECT_EQ(wrong, 0) << c.what << (blend == Blend::Alpha ? ", blended" : "")
                                    << (wide ? ", eight at a time" : "");
            }
    }
    engine::blit::UseWideRows(true);
}

// [SECTION] Blending

// The blend as our contract writes it, channel by channel.
uint32_t Reference(uint32_t t, uint32_t c, uint32_t d, Blend blend) {
    auto ch = [](uint32_t p, int k) { return (p >> (8 * k)) & 0xFF; };  // k: 0 b, 1 g, 2 r, 3 a
    uint32_t s[4], out[4];
    for (int k = 0; k < 4; ++k) s[k] = ch(t, k) * ch(c, k) / 255;
    if (blend != Blend::Copy && s[3] < 255)
        for (int k = 0; k < 3; ++k) s[k] = s[k] * s[3] / 255;
    for (int k = 0; k < 4; ++k) {
        uint32_t dk = ch(d, k);
        if (blend == Blend::Copy) out[k] = s[k];
        else if (blend == Blend::Alpha) out[k] = s[k] + (255 - s[3]) * dk / 255;
        else out[k] = k == 3 ? dk : std::min(255u, s[k] + dk);
    }
    return out[3] << 24 | out[2] << 16 | out[1] << 8 | out[0];
}

struct PixelCase {
    uint32_t texel, color, dst;
    Blend blend;
    uint32_t want;
};

TEST(RasterBlend, PixelsFollowTheIntegerFormulas) {
    // A few worked by hand, so the reference itself is pinned down.
    const PixelCase worked[] = {
        {0xFF7F7F7Fu, 0xFF7F7F7Fu, 0xFF123456u, Blend::Copy, 0xFF3F3F3Fu},   // 127 * 127 / 255 = 63
        {0xFFFFFFFFu, 0x80808080u, 0xFF123456u, Blend::Copy, 0x80808080u},   // no premultiplying
        {0x80FF0000u, 0xFFFFFFFFu, 0xFF0000FFu, Blend::Alpha, 0xFF80007Fu},  // half red over blue
        {0xFF00FF00u, 0xFFFFFFFFu, 0x400000FFu, Blend::Alpha, 0xFF00FF00u},  // opaque replaces
        {0x00FFFFFFu, 0xFFFFFFFFu, 0x40123456u, Blend::Alpha, 0x40123456u},  // transparent keeps
        {0x80FF0000u, 0xFFFFFFFFu, 0xFF0000FFu, Blend::Add, 0xFF8000FFu},    // premultiplied, then added
        {0xFFC0C0C0u, 0xFFFFFFFFu, 0x00808080u, Blend::Add, 0x00FFFFFFu},    // saturates, alpha kept
    };
    for (const PixelCase& c : worked) {
        EXPECT_EQ(Reference(c.texel, c.color, c.dst, c.blend), c.want);
        Canvas canvas(1, 1, c.dst);
        const Texture tex{&c.texel, 1, 1, 1};
        canvas.Draw(Rect(0, 0, 1, 1, c.color), QuadIndices(), c.blend, tex);
        EXPECT_EQ(canvas.At(0, 0), c.want) << std::hex << c.texel << " " << c.color << " " << c.dst;
    }

    // Then every blend over random texels and destinations, rich in 0, 1, 254 and 255 channels,
    // for white, one colour, and through a white texture.
    constexpr int kN = 32;
    const uint8_t edges[] = {0, 1, 127, 128, 254, 255};
    Lcg rng{777};
    auto channel = [&] {
        uint32_t r = uint32_t((rng.Next() + 1) * 1000);
        return r % 2 ? uint32_t(edges[r / 2 % 6]) : r / 2 % 256;
    };
    auto pixel = [&] { return channel() << 24 | channel() << 16 | channel() << 8 | channel(); };
    std::vector<uint32_t> texels(kN * kN), dst(kN * kN);
    for (uint32_t& t : texels) t = pixel();
    for (uint32_t& d : dst) d = pixel();
    const uint32_t colors[] = {0xFFFFFFFFu, 0xFF808080u, 0x80FFFFFFu, 0x7F40C0FFu, 0x00FFFFFFu, 0x01FF0102u};
    // Eight pixels at a time where the processor can, and four.
    const bool can_wide = engine::blit::UseWideRows(true);
    for (bool wide : {false, true}) {
        if (wide && !can_wide) continue;
        engine::blit::UseWideRows(wide);
        for (Blend blend : {Blend::Copy, Blend::Alpha, Blend::Add})
            for (uint32_t color : colors)
                for (bool textured : {true, false}) {
                    Canvas canvas(kN, kN);
                    for (int i = 0; i < kN * kN; ++i) canvas.At(i % kN, i / kN) = dst[i];
                    const Texture tex = textured ? Texture{texels.data(), kN, kN, kN} : Texture{nullptr, 0, 0, 0};
                    canvas.Draw(Rect(0, 0, kN, kN, color), QuadIndices(), blend, tex);
                    int wrong = 0;
                    for (int i = 0; i < kN * kN; ++i) {
                        uint32_t texel = textured ? texels[i] : 0xFFFFFFFFu;
                        wrong += canvas.At(i % kN, i / kN) != Reference(texel, color, dst[i], blend);
                    }
                    EXPECT_EQ(wrong, 0) << "blend " << int(blend) << " colour " << std::hex << color
                                        << " textured " << textured << (wide ? ", eight at a time" : "");
                }
    }
    engine::blit::UseWideRows(true);
}

// Corner colours taken from one linear function of the position, so both halves of the quad
// share its plane; each pixel shows it at its centre, rounded to the nearest level. The slopes
// keep every centre's value off a half level, so rounding and truncating differ.
TEST(RasterBlend, VertexColoursInterpolateLinearly) {
    auto argb = [](double x, double y) {
        return std::array<double, 4>{255 - 1.5 * y, 2.4 * x, 3.6 * y, 200 - 1.2 * x - 0.8 * y};  // a r g b
    };
    auto pack = [&](double x, double y) {  // whole levels at the corners
        std::array<double, 4> c = argb(x, y);
        uint32_t p = 0;
        for (double ch : c) p = p << 8 | uint32_t(std::lround(ch));
        return p;
    };
    const uint32_t white = 0xFFFFFFFFu;
    for (bool textured : {false, true}) {
        Canvas canvas(60, 60);
        const Texture tex = textured ? Texture{&white, 1, 1, 1} : Texture{nullptr, 0, 0, 0};
        canvas.Draw({V(0, 0, pack(0, 0)), V(60, 0, pack(60, 0)), V(60, 60, pack(60, 60)), V(0, 60, pack(0, 60))},
                    QuadIndices(), Blend::Copy, tex);
        int off = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                std::array<double, 4> want = argb(x + 0.5, y + 0.5);
                uint32_t p = canvas.At(x, y);
                for (int k = 0; k < 4; ++k) off += std::fabs(double((p >> (24 - 8 * k)) & 0xFF) - want[k]) > 0.51;
            }
        EXPECT_EQ(off, 0) << (textured ? "through a white texel" : "untextured");
    }
}

// [SECTION] Clipping and garbage

struct ClipCase {
    const char* what;
    Clip clip;
    int x0, y0, x1, y1;  // the pixels drawn, x1 and y1 exclusive
};

TEST(RasterClip, DrawsOnlyInsideTheClipAndTheTarget) {
    const ClipCase cases[] = {
        {"no clip: the target", {0, 0, 0, 0}, 0, 0, 40, 30},
        {"negative width: the target", {5, 5, -3, 4}, 0, 0, 40, 30},
        {"inside", {5, 6, 10, 8}, 5, 6, 15, 14},
        {"over the top left corner", {-5, -5, 12, 10}, 0, 0, 7, 5},
        {"over the bottom right corner", {35, 25, 20, 20}, 35, 25, 40, 30},
        {"beside the target", {50, 5, 5, 5}, 0, 0, 0, 0},
        {"no height", {5, 5, 10, 0}, 0, 0, 0, 0},
    };
    for (const ClipCase& c : cases) {
        Canvas canvas(40, 30);
        // A quad well past every side of the target.
        canvas.Draw(Rect(-50, -40, 90, 70, kOne), QuadIndices(), Blend::Copy, {nullptr, 0, 0, 0}, c.clip);
        int wrong = 0;
        for (int y = 0; y < canvas.h; ++y)
            for (int x = 0; x < canvas.w; ++x)
                wrong += canvas.At(x, y) != (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1 ? kOne : 0u);
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_TRUE(canvas.GuardIntact()) << c.what;
    }
}

// A picture drawn again in parts comes out as drawn whole: random triangles in every blend and
// vertex colouring, a clip, slivers and steep colours among them, onto a target that is not
// clear, redrawn part by part over the same target in rectangles that cut through them.
TEST(RasterClip, APartAloneIsDrawnAsTheWholeDrawsIt) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-20.0f, 84.0f), uv(-0.2f, 1.2f);
    constexpr int kTex = 16;
    std::vector<uint32_t> texels(kTex * kTex);
    for (uint32_t& t : texels) t = rng();
    const Texture tex{texels.data(), kTex, kTex, kTex};
    const Clip clip{3, 2, 55, 41};
    const Clip parts[] = {{0, 0, 16, 16}, {16, 0, 48, 16}, {0, 16, 64, 3}, {0, 19, 31, 29}, {31, 19, 33, 29}};
    for (Blend blend : {Blend::Copy, Blend::Alpha, Blend::Add})
        for (int colouring = 0; colouring < 3; ++colouring) {
            std::vector<Vertex> v;
            std::vector<int> idx;
            for (int i = 0; i < 60; ++i) {
                for (int k = 0; k < 3; ++k) {
                    const uint32_t argb = colouring == 0 ? 0xFFFFFFFFu : colouring == 1 ? 0xC08040FFu : uint32_t(rng());
                    v.push_back(V(pos(rng), pos(rng), argb, uv(rng), uv(rng)));
                }
                if (i % 10 == 0) v.back().y = v[v.size() - 2].y + 0.3f;  // a sliver now and then
                for (int k = 3; k > 0; --k) idx.push_back(int(v.size()) - k);
            }
            SCOPED_TRACE("blend " + std::to_string(int(blend)) + " colouring " + std::to_string(colouring));
            for (const Texture& t : {tex, Texture{nullptr, 0, 0, 0}}) {
                Canvas whole(64, 48, 0x80402010u), in_parts(64, 48, 0x80402010u);
                whole.Draw(v, idx, blend, t, clip);
                for (const Clip& part : parts)
                    DrawTriangles(in_parts.Target(), clip, t, v.data(), int(v.size()), idx.data(), int(idx.size()),
                                  blend, &part);
                int differ = 0;
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 64; ++x) differ += whole.At(x, y) != in_parts.At(x, y);
                EXPECT_EQ(differ, 0) << (t.pixels ? "textured" : "untextured");
                EXPECT_TRUE(in_parts.GuardIntact());
            }
        }
}

enum Reach { kNothing, kSome, kAll };  // what a triangle should draw of the target

struct GarbageCase {
    const char* what;
    Vertex a, b, c;
    Reach reach;
};

TEST(RasterClip, GarbageVerticesDrawNothingOrCleanTexels) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const uint32_t w = 0xFFFFFFFFu;
    const GarbageCase cases[] = {
        {"one point", V(5, 5, w), V(5, 5, w), V(5, 5, w), kNothing},
        {"on a line", V(1, 1, w), V(10, 10, w), V(20, 20, w), kNothing},
        {"thinner than a subpixel", V(1, 1, w), V(30, 1.001f, w), V(30, 1, w), kNothing},
        {"NaN position", V(nan, 1, w), V(30, 1, w), V(1, 30, w), kNothing},
        {"infinite position", V(1, 1, w), V(inf, 1, w), V(1, 30, w), kNothing},
        {"NaN texture coordinate", V(-1, -1, w, nan, 0), V(80, -1, w, 1, 0), V(-1, 80, w, 0, 1), kNothing},
        {"a corner a million pixels out", V(-1e6f, -1e6f, w), V(1e6f, -1e6f, w, 1, 0), V(0, 1e6f, w, 0.5f, 1), kAll},
        {"a corner ten million pixels out", V(-1, -1, w), V(1e7f, -1, w), V(-1, 80, w), kNothing},
        {"texture coordinates a million out", V(-1, -1, w, -1e6f, 1e6f), V(80, -1, w, 1e6f, 0), V(-1, 80, w, 0, -1e6f),
         kAll},
        {"a sliver with a steep texture", V(0, 0.2f, w, 0, 0), V(30, 0.8f, w, 1e6f, -1e6f), V(0, 0.9f, w, -1e6f, 1e6f),
         kSome},
        // Green is 0 in every texel, so colours differing in green alone leave the texels as they are.
        {"a sliver with steep colours", V(0, 0.45f, w, 0, 0), V(30, 0.5f, w, 1, 0), V(0, 0.56f, 0xFFFF00FFu, 0, 1), kSome},
    };
    constexpr int kTex = 4;
    std::vector<uint32_t> texels(kTex * kTex);
    for (int i = 0; i < kTex * kTex; ++i) texels[i] = 0xFF100000u + uint32_t(i);
    const Texture tex{texels.data(), kTex, kTex, kTex};
    for (const GarbageCase& c : cases) {
        Canvas canvas(32, 24, 0x12345678u);
        canvas.Draw({c.a, c.b, c.c}, {0, 1, 2}, Blend::Copy, tex);
        int untouched = 0, texel = 0, garbage = 0;
        for (int y = 0; y < canvas.h; ++y)
            for (int x = 0; x < canvas.w; ++x) {
                uint32_t p = canvas.At(x, y);
                if (p == 0x12345678u) ++untouched;
                else if (p >= 0xFF100000u && p < 0xFF100000u + kTex * kTex) ++texel;
                else ++garbage;
            }
        EXPECT_EQ(garbage, 0) << c.what;
        switch (c.reach) {
        case kNothing: EXPECT_EQ(texel, 0) << c.what; break;
        case kSome: EXPECT_GT(texel, 0) << c.what; break;
        case kAll: EXPECT_EQ(untouched, 0) << c.what; break;
        }
        EXPECT_TRUE(canvas.GuardIntact()) << c.what;
    }
}

}  // namespace
