// Our blitter against SDL's own: SDL_BlitSurface of an ARGB8888 picture onto an XRGB8888 one,
// in each blend and tint, over pixels that reach every branch (alpha 0, 1, 254, 255, the rest,
// clear and black runs), rows of odd widths and a rectangle inside larger pictures.
#include "engine/blit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using engine::blit::Mode;
using engine::blit::Tint;

TEST(Blit, EveryPixelAsSdlBlitsItInEachBlendAndTint) {
    const int sw = 45, sh = 23, dw = 53, dh = 31;
    std::mt19937 rng(7);
    std::vector<uint32_t> src(size_t(sw) * sh), dst(size_t(dw) * dh);
    const uint8_t alphas[] = {0, 1, 127, 128, 254, 255};
    for (size_t i = 0; i < src.size(); ++i) {
        uint32_t p = rng();
        if (i % 3) p = (p & 0x00FFFFFF) | (uint32_t(alphas[rng() % 6]) << 24);  // the branches, often
        if (i / sw == 4 && i % sw < 32) p = 0;  // a run of clear pixels, which adds nothing
        if (i / sw == 6 && i % sw < 32) p &= 0xFF000000u;  // and of black ones, in any alpha
        if (i / sw == 8 || i / sw == 9) p |= 0xFF000000u;  // opaque rows, as a layer of light is
        src[i] = p;
    }
    for (uint32_t& p : dst) p = rng();  // the picture's top byte too: SDL's alpha path blends it

    const struct {
        Mode mode;
        SDL_BlendMode sdl;
    } modes[] = {{Mode::Copy, SDL_BLENDMODE_NONE}, {Mode::Alpha, SDL_BLENDMODE_BLEND}, {Mode::Add, SDL_BLENDMODE_ADD}};
    const Tint tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 0},
                          {214, 163, 56, 255},  {200, 100, 50, 77},   {0, 0, 0, 255}};
    // Rectangles of the source inside it, onto places inside the target: one mostly drawn
    // several pixels at a time, one too narrow for that.
    const SDL_Rect froms[] = {{3, 2, 37, 19}, {41, 0, 3, 23}};
    const int at_x = 9, at_y = 5;
    // Sixteen and eight pixels at a time where the processor can, and four.
    const int most = engine::blit::UseRowWidth(16);
    for (int at_once : {4, 8, 16}) {
        if (at_once > most) continue;
        ASSERT_EQ(engine::blit::UseRowWidth(at_once), at_once);
        for (const SDL_Rect& from : froms)
            for (const auto& m : modes)
                for (const Tint& t : tints) {
                    SCOPED_TRACE(std::to_string(at_once) + " at once, width " + std::to_string(from.w) +
                                 " mode " + std::to_string(int(m.mode)) + " tint " + std::to_string(t.r) + "," +
                                 std::to_string(t.g) + "," + std::to_string(t.b) + "," + std::to_string(t.a));
                    std::vector<uint32_t> by_sdl = dst, ours = dst;
                    SDL_Surface* s =
                        SDL_CreateRGBSurfaceWithFormatFrom(src.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_ARGB8888);
                    SDL_Surface* d =
                        SDL_CreateRGBSurfaceWithFormatFrom(by_sdl.data(), dw, dh, 32, dw * 4, SDL_PIXELFORMAT_RGB888);
                    ASSERT_TRUE(s && d);
                    SDL_SetSurfaceBlendMode(s, m.sdl);
                    SDL_SetSurfaceColorMod(s, t.r, t.g, t.b);
                    SDL_SetSurfaceAlphaMod(s, t.a);
                    SDL_Rect to{at_x, at_y, from.w, from.h};
                    ASSERT_EQ(SDL_BlitSurface(s, &from, d, &to), 0);
                    SDL_FreeSurface(s);
                    SDL_FreeSurface(d);
                    engine::blit::Rect(ours.data() + at_y * dw + at_x, dw, src.data() + from.y * sw + from.x, sw,
                                       from.w, from.h, m.mode, t);
                    int differ = 0, first = -1;
                    for (size_t i = 0; i < ours.size(); ++i)
                        if (ours[i] != by_sdl[i]) {
                            if (first < 0) first = int(i);
                            ++differ;
                        }
                    EXPECT_EQ(differ, 0) << "first at " << (first % dw) << "," << (first / dw) << ": ours " << std::hex
                                         << (first >= 0 ? ours[size_t(first)] : 0) << ", SDL's "
                                         << (first >= 0 ? by_sdl[size_t(first)] : 0);
                }
    }
    engine::blit::UseRowWidth(16);
}

// The linear stretch against SDL_SoftStretchLinear: larger, smaller, by odd factors, one way
// larger and the other smaller, with the edges held, onto a rectangle inside a picture.
TEST(Blit, StretchLinearIsSdlsToTheBit) {
    std::mt19937 rng(11);
    const struct {
        int sw, sh, dw, dh;
    } cases[] = {{1024, 768, 1280, 960}, {800, 600, 1365, 1024}, {7, 5, 13, 11},        {64, 48, 40, 30},
                 {33, 17, 20, 61},       {2, 2, 9, 3},           {1024, 768, 1024, 767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" +
                     std::to_string(c.dh));
        std::vector<uint32_t> src(size_t(c.sw) * size_t(c.sh));
        for (uint32_t& p : src) p = rng();
        const int pw = c.dw + 5, ph = c.dh + 3;  // the rectangle at (3, 2) of a larger picture
        std::vector<uint32_t> by_sdl(size_t(pw) * size_t(ph), 0x12345678u), ours = by_sdl;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(src.data(), c.sw, c.sh, 32, c.sw * 4, SDL_PIXELFORMAT_RGB888);
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(by_sdl.data(), pw, ph, 32, pw * 4, SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(s && d);
        SDL_Rect to{3, 2, c.dw, c.dh};
        ASSERT_EQ(SDL_SoftStretchLinear(s, nullptr, d, &to), 0);
        SDL_FreeSurface(s);
        SDL_FreeSurface(d);
        ASSERT_TRUE(
            engine::blit::StretchLinear(src.data(), c.sw, c.sh, c.sw, ours.data() + 2 * pw + 3, c.dw, c.dh, pw));
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < ours.size(); ++i)
            if (ours[i] != by_sdl[i] && !differ++) first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % size_t(pw) << "," << first / size_t(pw);
    }
    uint32_t one = 0, out[4] = {};
    EXPECT_FALSE(engine::blit::StretchLinear(&one, 1, 1, 1, out, 2, 2, 2)) << "too small to sample between pixels";
}

// A stretch of a rectangle alone writes its pixels as the whole stretch does and nothing else,
// and the rectangle StretchedRows names for a rectangle of the source (rows and columns alike)
// is all the output it reaches: changing its pixels changes nothing outside.
TEST(Blit, StretchedPartsAreTheWholeStretchsAndAllThatASourceRectangleReaches) {
    std::mt19937 rng(13);
    const struct {
        int sw, sh, dw, dh;
    } sizes[] = {{1024, 768, 1280, 960}, {800, 600, 1920, 1080}, {1024, 768, 1024, 767}, {64, 48, 40, 30}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" +
                     std::to_string(c.dh));
        std::vector<uint32_t> src(size_t(c.sw) * size_t(c.sh));
        for (uint32_t& p : src) p = rng();
        std::vector<uint32_t> whole(size_t(c.dw) * size_t(c.dh), 0x12345678u), part = whole;
        ASSERT_TRUE(engine::blit::StretchLinear(src.data(), c.sw, c.sh, c.sw, whole.data(), c.dw, c.dh, c.dw));
        // Rectangles of the source at its corners and inside it, 5 pixels a side.
        for (const auto& at : {std::pair{0, 0}, std::pair{c.sw / 3, c.sh / 3}, std::pair{c.sw - 5, c.sh - 5}}) {
            const int x1 = at.first, x2 = std::min(at.first + 5, c.sw), y1 = at.second, y2 = std::min(at.second + 5, c.sh);
            int top = 0, bottom = 0, left = 0, right = 0;
            engine::blit::StretchedRows(c.sh, c.dh, y1, y2, &top, &bottom);
            engine::blit::StretchedRows(c.sw, c.dw, x1, x2, &left, &right);
            ASSERT_LT(top, bottom);
            ASSERT_LT(left, right);
            auto inside = [&](int x, int y) { return x >= left && x < right && y >= top && y < bottom; };
            std::fill(part.begin(), part.end(), 0x12345678u);
            ASSERT_TRUE(engine::blit::StretchLinear(src.data(), c.sw, c.sh, c.sw, part.data(), c.dw, c.dh, c.dw, top,
                                                    bottom, left, right));
            int wrong = 0;
            for (int y = 0; y < c.dh; ++y)
                for (int x = 0; x < c.dw; ++x) {
                    const size_t i = size_t(y) * size_t(c.dw) + size_t(x);
                    wrong += part[i] != (inside(x, y) ? whole[i] : 0x12345678u);
                }
            EXPECT_EQ(wrong, 0) << "rows " << top << " to " << bottom << ", columns " << left << " to " << right;
            std::vector<uint32_t> changed = src, again(whole.size());
            for (int y = y1; y < y2; ++y)
                for (int x = x1; x < x2; ++x) changed[size_t(y) * size_t(c.sw) + size_t(x)] ^= 0x00FFFFFFu;
            ASSERT_TRUE(engine::blit::StretchLinear(changed.data(), c.sw, c.sh, c.sw, again.data(), c.dw, c.dh, c.dw));
            int reached = 0, reached_outside = 0;
            for (int y = 0; y < c.dh; ++y)
                for (int x = 0; x < c.dw; ++x)
                    if (again[size_t(y) * size_t(c.dw) + size_t(x)] != whole[size_t(y) * size_t(c.dw) + size_t(x)]) {
                        ++reached;
                        reached_outside += !inside(x, y);
                    }
            EXPECT_GT(reached, 0);
            EXPECT_EQ(reached_outside, 0) << "for the source's " << x1 << "," << y1 << " to " << x2 << "," << y2;
        }
    }
}

}  // namespace
