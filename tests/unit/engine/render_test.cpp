// What the renderer puts on the screen: additive against alpha blending, untextured quads,
// draw order, and the frame saved by a headless run.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/engine_internal.h"
#include "engine/fit.h"
#include "engine/hgesprite.h"
#include "fixture.h"

namespace {

struct RenderTest : ::testing::Test {
    fixture::Engine eng{64, 64};
    HGE* hge = nullptr;
    void SetUp() override {
        ASSERT_TRUE(eng.Start());
        hge = eng.hge;
    }
    // Draws into a target and returns its pixel at (x, y).
    template <class F> DWORD Draw(F&& f, int x, int y) {
        HTARGET t = hge->Target_Create(64, 64, false);
        EXPECT_TRUE(hge->Gfx_BeginScene(t));
        f();
        hge->Gfx_EndScene();
        HTEXTURE tex = hge->Target_GetTexture(t);
        DWORD* px = hge->Texture_Lock(tex, true);
        DWORD v = px ? px[y * 64 + x] : 0xDEADBEEF;
        hge->Texture_Unlock(tex);
        hge->Target_Free(t);
        return v;
    }
};

TEST_F(RenderTest, AdditiveAddsColourTimesAlphaWhileAlphaBlends) {
    hgeSprite quad(0, 0, 0, 64, 64);  // texture 0: an untextured quad
    auto base = [&] {
        hge->Gfx_Clear(0xFF000000);
        quad.SetBlendMode(BLEND_DEFAULT);
        quad.SetColor(0xFF404040);
        quad.RenderStretch(0, 0, 64, 64);
    };
    DWORD alpha = Draw([&] {
        base();
        quad.SetBlendMode(BLEND_DEFAULT);
        quad.SetColor(0x80FF0000);
        quad.RenderStretch(0, 0, 64, 64);
    }, 10, 10);
    DWORD additive = Draw([&] {
        base();
        quad.SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
        quad.SetColor(0x80FF0000);
        quad.RenderStretch(0, 0, 64, 64);
    }, 10, 10);
    DWORD zwrite = Draw([&] {
        base();
        quad.SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
        quad.SetColor(0x80FF0000);
        quad.RenderStretch(0, 0, 64, 64);
    }, 10, 10);
    // alpha: 0x40 + (0xFF - 0x40) * 0.5 ~ 0x9F red, 0x40 * 0.5 = 0x20 green and blue
    EXPECT_NEAR(int(GETR(alpha)), 0x9F, 3);
    EXPECT_NEAR(int(GETG(alpha)), 0x20, 3);
    // additive: 0x40 + 0xFF * 0.5 ~ 0xBF red, green and blue untouched
    EXPECT_NEAR(int(GETR(additive)), 0xBF, 3);
    EXPECT_NEAR(int(GETG(additive)), 0x40, 3);
    EXPECT_NEAR(int(GETB(additive)), 0x40, 3);
    EXPECT_EQ(zwrite, alpha) << "blend 6 draws like blend 2";
}

TEST_F(RenderTest, TexturedQuadsDrawInCallOrderWithVertexColour) {
    std::string png = fixture::Png(8, 8, 0xFFFFFFFF);
    HTEXTURE white = hge->Texture_Load(png.data(), DWORD(png.size()), false);
    ASSERT_NE(white, 0u);
    hgeSprite spr(white, 0, 0, 8, 8);
    DWORD px = Draw([&] {
        hge->Gfx_Clear(0xFF000000);
        spr.SetColor(0xFF00FF00);
        spr.RenderStretch(0, 0, 32, 32);
        spr.SetColor(0xFF0000FF);  // drawn later, on top
        spr.RenderStretch(8, 8, 24, 24);
    }, 16, 16);
    EXPECT_EQ(px & 0x00FFFFFF, 0x000000FFu);
    DWORD edge = Draw([&] {
        hge->Gfx_Clear(0xFF000000);
        spr.SetColor(0xFF00FF00);
        spr.RenderStretch(0, 0, 32, 32);
    }, 40, 40);
    EXPECT_EQ(edge & 0x00FFFFFF, 0u) << "nothing outside the quad";
}

TEST_F(RenderTest, AHeadlessFrameIsSavedAsItWasDrawn) {
    hgeSprite quad(0, 0, 0, 1, 1);
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF000000);
    quad.SetColor(0xFFFF8000);
    quad.RenderStretch(0, 0, 32, 64);
    hge->Gfx_EndScene();
    auto path = fixture::TempDir("shot") / "frame.png";
    ASSERT_TRUE(engine::SaveFrame(path.string()));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 64);
    EXPECT_EQ(s->h, 64);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    DWORD* px = (DWORD*)argb->pixels;
    EXPECT_EQ(px[10 * 64 + 10], 0xFFFF8000u);
    EXPECT_EQ(px[10 * 64 + 50], 0xFF000000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    std::filesystem::remove_all(path.parent_path());
}

// Reads a saved frame back as ARGB pixels.
static std::vector<DWORD> ShotPixels(int w, int h) {
    auto path = fixture::TempDir("shot") / "frame.png";
    std::vector<DWORD> out;
    if (!engine::SaveFrame(path.string())) return out;
    SDL_Surface* s = IMG_Load(path.c_str());
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb && argb->w == w && argb->h == h)
        for (int y = 0; y < h; ++y) out.insert(out.end(), (DWORD*)((uint8_t*)argb->pixels + y * argb->pitch), (DWORD*)((uint8_t*)argb->pixels + y * argb->pitch) + w);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    std::filesystem::remove_all(path.parent_path());
    return out;
}

// Turned quads are drawn onto the screen by our rasterizer and into targets by SDL: the two
// pictures must agree but for pixels along the edges, in every blend, and in call order with
// the rectangles SDL still blits between them.
TEST_F(RenderTest, TurnedQuadsOnTheScreenLookAsSdlDrawsThemAndKeepTheirOrder) {
    std::string png = fixture::Png(16, 16, 0xC0FF8040);
    HTEXTURE tex = hge->Texture_Load(png.data(), DWORD(png.size()), false);
    ASSERT_NE(tex, 0u);
    hgeSprite spr(tex, 0, 0, 16, 16);
    spr.SetHotSpot(8, 8);
    hgeSprite cover(0, 0, 0, 1, 1);
    for (int blend : {BLEND_DEFAULT, BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE, BLEND_COPY}) {
        auto scene = [&] {
            hge->Gfx_Clear(0xFF204060);
            spr.SetBlendMode(blend);
            spr.SetColor(0xE0FFFFFF);
            spr.RenderEx(32, 32, 0.5f, 2.5f);  // turned: not a rectangle
            cover.SetColor(0xFF00FF00);
            cover.RenderStretch(28, 28, 36, 36);  // a rectangle after it, on top
        };
        HTARGET t = hge->Target_Create(64, 64, false);
        ASSERT_TRUE(hge->Gfx_BeginScene(t));
        scene();
        hge->Gfx_EndScene();
        DWORD* px = hge->Texture_Lock(hge->Target_GetTexture(t), true);
        ASSERT_NE(px, nullptr);
        std::vector<DWORD> by_sdl(px, px + 64 * 64);
        hge->Texture_Unlock(hge->Target_GetTexture(t));
        hge->Target_Free(t);
        ASSERT_TRUE(hge->Gfx_BeginScene());
        scene();
        hge->Gfx_EndScene();
        std::vector<DWORD> ours = ShotPixels(64, 64);
        ASSERT_EQ(ours.size(), by_sdl.size());
        int differ = 0, drawn = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            const DWORD a = ours[i], b = by_sdl[i];
            drawn += (b & 0xFFFFFF) != 0x204060;
            const int d = std::max({std::abs(int(GETR(a)) - int(GETR(b))), std::abs(int(GETG(a)) - int(GETG(b))),
                                    std::abs(int(GETB(a)) - int(GETB(b)))});
            differ += d > 2;
        }
        EXPECT_GT(drawn, 600) << "blend " << blend;
        EXPECT_LT(differ, drawn / 10) << "blend " << blend << ": only edge pixels may differ";
        EXPECT_EQ(ours[32 * 64 + 32] & 0xFFFFFF, 0x00FF00u) << "the rectangle drawn later stays on top";
    }
}

// Stretched rectangles are drawn from stretched copies kept between frames: every pixel as SDL
// draws them itself, past the screen's edge and inside it, in each blend, tint and clip, and in
// order with what is drawn before and after them, also in the frames that reuse the copies.
TEST_F(RenderTest, StretchedCopiesLookAsSdlDrawsThem) {
    HTEXTURE tex = hge->Texture_Create(16, 12);
    DWORD* px = hge->Texture_Lock(tex, false);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) px[y * 16 + x] = ARGB(40 + x * 13, 255 - x * 15, y * 20, (x * y) & 255);
    hge->Texture_Unlock(tex);
    hgeSprite spr(tex, 1, 1, 14, 10);
    hgeSprite cover(0, 0, 0, 1, 1);
    auto scene = [&](int blend, DWORD color, bool clip) {
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF204060);
        if (clip) hge->Gfx_SetClipping(4, 6, 40, 50);
        spr.SetBlendMode(blend);
        spr.SetColor(color);
        spr.RenderStretch(-9.5f, 20.25f, 40, 90);    // past the left and bottom edges
        spr.RenderStretch(30, -13, 75.75f, 30);       // past the top and right edges
        spr.RenderStretch(12.5f, 10, 30, 31.75f);     // inside, and inside the clip
        spr.RenderStretch(2, 40, 20, 62);             // inside, across the clip's edge
        cover.SetColor(0x80FFFFFF);
        cover.RenderStretch(0, 0, 8, 8);              // drawn after them, over them
        hge->Gfx_SetClipping(0, 0, 0, 0);
        hge->Gfx_EndScene();
    };
    for (int blend : {BLEND_DEFAULT, BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE, BLEND_COPY})
        for (DWORD color : {0xFFFFFFFFu, 0x80FF8040u})
            for (bool clip : {false, true}) {
                SCOPED_TRACE("blend " + std::to_string(blend) + " colour " + std::to_string(color) + " clip " +
                             std::to_string(clip));
                engine::KeepStretchedCopies(false);
                scene(blend, color, clip);
                const std::vector<DWORD> sdl = ShotPixels(64, 64);
                engine::KeepStretchedCopies(true);
                for (int frame = 0; frame < 3; ++frame) {  // seen, made, then reused
                    scene(blend, color, clip);
                    const std::vector<DWORD> ours = ShotPixels(64, 64);
                    ASSERT_EQ(ours.size(), sdl.size());
                    int differ = 0;
                    for (size_t i = 0; i < ours.size(); ++i) differ += ours[i] != sdl[i];
                    EXPECT_EQ(differ, 0) << "frame " << frame;
                }
            }
    hge->Texture_Free(tex);
}

// Unscaled rectangles go onto the picture through our blitter: every pixel as SDL's blitter puts
// them down, at whole and fractional places, past each edge of the screen, inside and across a
// clip, in each blend and tint, from a loaded texture, a written one and a layer.
TEST_F(RenderTest, UnscaledRectanglesLookAsSdlDrawsThem) {
    std::string png = fixture::Png(16, 12, 0xA0FF8040);
    HTEXTURE loaded = hge->Texture_Load(png.data(), DWORD(png.size()), false);
    HTEXTURE written = hge->Texture_Create(16, 12);
    DWORD* px = hge->Texture_Lock(written, false);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) px[y * 16 + x] = ARGB((x * 37 + y * 11) & 255, 255 - x * 15, y * 20, (x * y) & 255);
    hge->Texture_Unlock(written);
    const HTARGET layer = hge->Layer_Create();
    ASSERT_TRUE(loaded && written && layer);
    hgeSprite from_written(written, 0, 0, 16, 12);
    from_written.SetBlendMode(BLEND_COPY);
    ASSERT_TRUE(hge->Gfx_BeginScene(layer));
    from_written.RenderStretch(0, 0, 64, 64);
    hge->Gfx_EndScene();
    auto scene = [&](HTEXTURE tex, int blend, DWORD color, bool clip) {
        hgeSprite spr(tex, 2, 1, 12, 10);
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF204060);
        if (clip) hge->Gfx_SetClipping(4, 6, 40, 50);
        spr.SetBlendMode(blend);
        spr.SetColor(color);
        for (float x : {-5.0f, 7.0f, 20.5f, 57.25f})
            for (float y : {-3.0f, 14.75f, 30.0f, 58.0f}) spr.Render(x, y);
        // A layer put back in rectangles that overlap and pass the screen's edges.
        const float put[3][4] = {{30, 2, 50, 20}, {44, 12, 80, 30}, {-6, 40, 20, 70}};
        for (const auto& r : put) hge->Gfx_RenderLayer(layer, r[0], r[1], r[2], r[3], blend, color);
        hge->Gfx_SetClipping(0, 0, 0, 0);
        hge->Gfx_EndScene();
    };
    for (HTEXTURE tex : {loaded, written})
        for (int blend : {BLEND_DEFAULT, BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE, BLEND_COPY})
            for (DWORD color : {0xFFFFFFFFu, 0x80FF8040u, 0xFFD6A338u})
                for (bool clip : {false, true}) {
                    SCOPED_TRACE("texture " + std::to_string(tex) + " blend " + std::to_string(blend) + " colour " +
                                 std::to_string(color) + " clip " + std::to_string(clip));
                    engine::UseOwnBlits(false);
                    scene(tex, blend, color, clip);
                    const std::vector<DWORD> sdl = ShotPixels(64, 64);
                    engine::UseOwnBlits(true);
                    scene(tex, blend, color, clip);
                    const std::vector<DWORD> ours = ShotPixels(64, 64);
                    ASSERT_EQ(ours.size(), sdl.size());
                    int differ = 0, drawn = 0;
                    for (size_t i = 0; i < ours.size(); ++i) {
                        differ += ours[i] != sdl[i];
                        drawn += (sdl[i] & 0xFFFFFF) != 0x204060;
                    }
                    EXPECT_EQ(differ, 0);
                    EXPECT_GT(drawn, 300);
                }
    hge->Target_Free(layer);
    hge->Texture_Free(written);
    hge->Texture_Free(loaded);
}

// A layer's scene of a clear and copied rectangles (a backdrop's halves and streaks, the menu's
// pictures) is written straight into its pixels: each as SDL draws it into the layer, from a
// whole texture and a part of one, stretched and not, past the layer's edges and inside, in
// white and tinted, a later one over an earlier one, and a second clear over all before it.
TEST_F(RenderTest, ALayerOfCopiedRectanglesLooksAsSdlDrawsIt) {
    HTEXTURE tex = hge->Texture_Create(16, 12);
    DWORD* px = hge->Texture_Lock(tex, false);
    ASSERT_NE(px, nullptr);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) px[y * 16 + x] = ARGB((x * 37 + y * 11) & 255, 255 - x * 15, y * 20, (x * y) & 255);
    hge->Texture_Unlock(tex);
    const HTARGET layer = hge->Layer_Create();
    ASSERT_TRUE(layer);
    hgeSprite whole(tex, 0, 0, 16, 12), part(tex, 2, 1, 12, 10);
    for (hgeSprite* s : {&whole, &part}) s->SetBlendMode(BLEND_COPY);
    auto scene = [&](DWORD color, bool clear_twice) {
        ASSERT_TRUE(hge->Gfx_BeginScene(layer));
        hge->Gfx_Clear(0x10203040);
        for (hgeSprite* s : {&whole, &part}) {
            s->SetColor(color);
            s->RenderStretch(-40, -30, -10, -5);       // wholly beside the layer
            s->RenderStretch(-9.5f, 20.25f, 40, 90);  // past the left and bottom edges, stretched
            s->RenderStretch(30, -13, 75.75f, 30);     // past the top and right edges
            s->RenderStretch(12.5f, 10, 30, 31.75f);   // inside
            s->RenderStretch(50, 40, 90, 75);           // from inside past the right and bottom edges
            s->Render(40, 44);                          // at its own size
        }
        if (clear_twice) {
            hge->Gfx_Clear(0xFF000000);
            part.RenderStretch(0, 0, 64, 64);
        }
        hge->Gfx_EndScene();
    };
    auto pixels = [&] {
        const HTEXTURE t = hge->Target_GetTexture(layer);
        const DWORD* p = hge->Texture_Lock(t, true);
        std::vector<DWORD> out = p ? std::vector<DWORD>(p, p + 64 * 64) : std::vector<DWORD>{};
        hge->Texture_Unlock(t);
        return out;
    };
    for (DWORD color : {0xFFFFFFFFu, 0xFFB2B2B2u, 0x80FF8040u})
        for (bool clear_twice : {false, true}) {
            SCOPED_TRACE("colour " + std::to_string(color) + (clear_twice ? ", cleared twice" : ""));
            engine::UseOwnBlits(false);  // SDL draws the scene into the layer's texture
            scene(color, clear_twice);
            const std::vector<DWORD> sdl = pixels();
            engine::UseOwnBlits(true);
            scene(color, clear_twice);
            const std::vector<DWORD> ours = pixels();
            ASSERT_EQ(sdl.size(), size_t(64 * 64));
            ASSERT_EQ(ours.size(), sdl.size());
            int differ = 0, drawn = 0;
            for (size_t i = 0; i < ours.size(); ++i) {
                differ += ours[i] != sdl[i];
                drawn += sdl[i] != 0x10203040u;
            }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(drawn, 1000);
            EXPECT_EQ(engine::LayerPixelBytes().in_sdl, 0u) << "SDL's texture of the layer is let go";
        }
    hge->Target_Free(layer);
    hge->Texture_Free(tex);
}

// A layer read back is held once, in the readback: it still goes onto the screen through our
// blitter and through SDL's alike, it is read through a lock, and drawing into it again adds to
// what it held.
TEST_F(RenderTest, ALayerReadBackIsHeldOnceAndKeepsItsPixels) {
    const DWORD kLeft = 0xFF20C040, kRight = 0x80FF8000;
    HTEXTURE white = hge->Texture_Create(1, 1);
    DWORD* px = hge->Texture_Lock(white, false);
    ASSERT_NE(px, nullptr);
    px[0] = 0xFFFFFFFF;
    hge->Texture_Unlock(white);
    const HTARGET layer = hge->Layer_Create();
    ASSERT_TRUE(layer);
    const HTEXTURE layer_tex = hge->Target_GetTexture(layer);
    hgeSprite fill(white, 0, 0, 1, 1);
    fill.SetBlendMode(BLEND_COPY);
    auto draw_into = [&](float x1, float x2, DWORD color, bool clear) {
        ASSERT_TRUE(hge->Gfx_BeginScene(layer));
        if (clear) hge->Gfx_Clear(0);
        fill.SetColor(color);
        fill.RenderStretch(x1, 8, x2, 56);
        hge->Gfx_EndScene();
    };
    auto held_once = [&] {
        const engine::LayerBytes b = engine::LayerPixelBytes();
        EXPECT_EQ(b.in_sdl, 0u);
        EXPECT_EQ(b.read_back, size_t(64 * 64 * 4));
        EXPECT_LE(b.spare, size_t(64 * 64 * 4));  // kept a while for the next layer drawn into
    };
    auto locked = [&](int x, int y) {
        const DWORD* p = hge->Texture_Lock(layer_tex, true);
        const DWORD v = p ? p[y * 64 + x] : 0xDEADBEEF;
        hge->Texture_Unlock(layer_tex);
        return v;
    };
    draw_into(0, 32, kLeft, true);
    held_once();
    EXPECT_TRUE(hge->Target_HasContent(layer));
    EXPECT_EQ(locked(10, 30), kLeft);
    EXPECT_EQ(locked(50, 30), 0u);

    // Drawn into again without a clear: the left part is still there, and one copy again.
    draw_into(32, 64, kRight, false);
    held_once();
    EXPECT_EQ(locked(10, 30), kLeft);
    EXPECT_EQ(locked(50, 30), kRight);
    EXPECT_EQ(locked(50, 2), 0u);

    auto shot = [&](bool own) {
        engine::UseOwnBlits(own);
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF102030);
        hge->Gfx_RenderLayer(layer, 0, 0, 64, 64, BLEND_DEFAULT, 0xFFFFFFFF);
        hge->Gfx_EndScene();
        std::vector<DWORD> pixels = ShotPixels(64, 64);  // the frame is drawn for the shot
        engine::UseOwnBlits(true);
        return pixels;
    };
    const std::vector<DWORD> ours = shot(true);
    held_once();  // our blitter drew it from the readback
    const std::vector<DWORD> sdl = shot(false);  // SDL's blitter needs its own copy again
    EXPECT_GT(engine::LayerPixelBytes().in_sdl, 0u);
    ASSERT_EQ(ours.size(), size_t(64 * 64));
    EXPECT_EQ(ours, sdl);
    EXPECT_EQ(ours[30 * 64 + 10], kLeft);
    EXPECT_NE(ours[30 * 64 + 50], 0xFF102030u);  // half the orange over the ground
    EXPECT_EQ(ours[2 * 64 + 50], 0xFF102030u);
    hge->Target_Free(layer);
    EXPECT_EQ(engine::LayerPixelBytes().read_back, 0u);
    hge->Texture_Free(white);
}

// The texture a layer lets go of serves the next layer drawn into, which gets its own pixels
// back into it, and goes after some 180 screen scenes without one.
TEST_F(RenderTest, TheSpareLayerTextureIsReusedThenLetGo) {
    const HTARGET a = hge->Layer_Create(), b = hge->Layer_Create();
    ASSERT_TRUE(a && b);
    auto fill = [&](HTARGET layer, DWORD color) {
        ASSERT_TRUE(hge->Gfx_BeginScene(layer));
        hge->Gfx_Clear(color);
        hge->Gfx_EndScene();
    };
    const size_t screen = 64 * 64 * 4;
    fill(a, 0xFF112233);
    fill(b, 0xFF445566);
    EXPECT_EQ(engine::LayerPixelBytes().spare, screen) << "one spare, not two";
    // Into the spare, which holds b's pixels: a's own come back into it first.
    ASSERT_TRUE(hge->Gfx_BeginScene(a));
    hgeSprite quad(0, 0, 0, 1, 1);
    quad.SetColor(0xFF778899);
    quad.RenderStretch(32, 0, 64, 64);
    hge->Gfx_EndScene();
    EXPECT_EQ(engine::LayerPixelBytes().spare, screen);
    EXPECT_EQ(engine::LayerPixelBytes().in_sdl, 0u);
    auto at = [&](HTARGET layer, int x) {
        const DWORD* px = hge->Texture_Lock(hge->Target_GetTexture(layer), true);
        const DWORD v = px ? px[10 * 64 + x] : 0xDEADBEEF;
        hge->Texture_Unlock(hge->Target_GetTexture(layer));
        return v;
    };
    EXPECT_EQ(at(a, 10), 0xFF112233u);
    EXPECT_EQ(at(a, 50), 0xFF778899u);
    EXPECT_EQ(at(b, 10), 0xFF445566u);
    for (int i = 0; i < 180; ++i) {
        hge->Gfx_BeginScene();
        hge->Gfx_EndScene();
    }
    EXPECT_EQ(engine::LayerPixelBytes().spare, screen);
    hge->Gfx_BeginScene();
    hge->Gfx_EndScene();
    EXPECT_EQ(engine::LayerPixelBytes().spare, 0u);
    hge->Target_Free(a);
    hge->Target_Free(b);
}

// A layer made while a spare texture waits takes it, cleared of the pixels it held, rather
// than a screen's worth of fresh memory.
TEST_F(RenderTest, ANewLayerTakesTheSpareTextureCleared) {
    const HTARGET a = hge->Layer_Create();
    ASSERT_TRUE(a);
    ASSERT_TRUE(hge->Gfx_BeginScene(a));
    hge->Gfx_Clear(0xFF445566);
    hge->Gfx_EndScene();
    const size_t screen = 64 * 64 * 4;
    ASSERT_EQ(engine::LayerPixelBytes().spare, screen);

    const HTARGET b = hge->Layer_Create();
    ASSERT_TRUE(b);
    EXPECT_EQ(engine::LayerPixelBytes().spare, 0u);
    EXPECT_EQ(engine::LayerPixelBytes().in_sdl, screen);
    ASSERT_TRUE(hge->Gfx_BeginScene(b));  // drawn into without a clear
    hgeSprite quad(0, 0, 0, 1, 1);
    quad.SetColor(0xFF778899);
    quad.RenderStretch(0, 0, 8, 8);
    hge->Gfx_EndScene();
    const DWORD* px = hge->Texture_Lock(hge->Target_GetTexture(b), true);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[2 * 64 + 2], 0xFF778899u);
    EXPECT_EQ(px[10 * 64 + 50], 0u) << "the spare's old pixels";
    hge->Texture_Unlock(hge->Target_GetTexture(b));
    px = hge->Texture_Lock(hge->Target_GetTexture(a), true);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[10 * 64 + 50], 0xFF445566u);
    hge->Texture_Unlock(hge->Target_GetTexture(a));
    hge->Target_Free(a);
    hge->Target_Free(b);
}

TEST(FramePresent, ThePictureFitsTheWindowWithItsAspectKeptAndPositionsMapBothWays) {
    struct Case {
        int pw, ph, ww, wh;
        SDL_Rect want;
    };
    const Case cases[] = {
        {1024, 768, 1024, 768, {0, 0, 1024, 768}},     // a window of its own size
        {1024, 768, 1280, 1024, {0, 32, 1280, 960}},   // bars above and below
        {800, 600, 1920, 1080, {240, 0, 1440, 1080}},  // bars beside it
        {1280, 720, 1280, 1024, {0, 152, 1280, 720}},  // not scaled, only centred
    };
    for (const Case& c : cases) {
        const SDL_Rect got = engine::FitPicture(c.pw, c.ph, c.ww, c.wh);
        EXPECT_TRUE(got.x == c.want.x && got.y == c.want.y && got.w == c.want.w && got.h == c.want.h)
            << c.pw << "x" << c.ph << " in " << c.ww << "x" << c.wh << ": " << got.x << "," << got.y << " "
            << got.w << "x" << got.h;
        float x = 0, y = 0;
        engine::PictureToWindow(got, c.pw, c.ph, &x, &y);
        EXPECT_FLOAT_EQ(x, float(got.x));
        EXPECT_FLOAT_EQ(y, float(got.y));
        x = float(c.pw) * 0.25f, y = float(c.ph) * 0.75f;
        engine::PictureToWindow(got, c.pw, c.ph, &x, &y);
        engine::WindowToPicture(got, c.pw, c.ph, &x, &y);
        EXPECT_NEAR(x, float(c.pw) * 0.25f, 1e-3);
        EXPECT_NEAR(y, float(c.ph) * 0.75f, 1e-3);
    }
}

// A headless engine drawing every frame (or as o says) at 64 x 48 in a window, and that window
// (the engine's, the only one there is); null when it does not start.
HGE* StartWindowed(SDL_Window** window, engine::HeadlessOptions o = {}) {
    if (!o.draw_every) o.draw_all = true;
    engine::SetHeadless(o);
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_SCREENWIDTH, 64);
    hge->System_SetState(HGE_SCREENHEIGHT, 48);
    hge->System_SetState(HGE_WINDOWED, true);
    if (!hge->System_Initiate()) return hge;
    for (Uint32 id = 1; id < 64 && !*window; ++id) *window = SDL_GetWindowFromID(id);
    return hge;
}

// Where the window is the picture's size, the picture is drawn in the window's own memory; SDL
// makes that memory anew when the window changes size, and every frame still shows whole and
// right: at its size, scaled into a larger window, back at its size, and changed in parts.
TEST(FramePresent, TheWindowShowsEachFrameWholeAsItsSizeChanges) {
    engine::DrawChangesOnly(true);
    SDL_Window* window = nullptr;
    HGE* hge = StartWindowed(&window);
    ASSERT_TRUE(hge && window);
    hgeSprite quad(0, 0, 0, 1, 1);
    auto frame = [&](DWORD ground, float corner) {
        hge->Gfx_BeginScene();
        quad.SetColor(ground);
        quad.RenderStretch(0, 0, 64, 48);
        quad.SetColor(0xFFFFFFFF);
        quad.RenderStretch(corner, 0, corner + 8, 8);
        hge->Gfx_EndScene();
    };
    // The window's pixel at (x, y) of the picture, scaled by s below a bar of height bar.
    auto shown = [&](int x, int y, int s = 1, int bar = 0) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_ARGB8888, 0);
        const DWORD p = argb ? ((DWORD*)argb->pixels)[(y * s + bar) * (argb->pitch / 4) + x * s] & 0x00FFFFFF : 1;
        SDL_FreeSurface(argb);
        return p;
    };
    frame(0xFF20C040, 0);
    EXPECT_EQ(shown(4, 4), 0xFFFFFFu);
    EXPECT_EQ(shown(40, 30), 0x20C040u);
    SDL_SetWindowSize(window, 128, 128);
    frame(0xFF4060A0, 0);
    EXPECT_EQ(shown(4, 4, 2, 16), 0xFFFFFFu);
    EXPECT_EQ(shown(40, 30, 2, 16), 0x4060A0u);
    SDL_SetWindowSize(window, 64, 48);
    frame(0xFF4060A0, 0);
    EXPECT_EQ(shown(4, 4), 0xFFFFFFu);
    EXPECT_EQ(shown(40, 30), 0x4060A0u);
    frame(0xFF4060A0, 20);  // the corner moved: drawn again in parts
    EXPECT_EQ(shown(4, 4), 0x4060A0u);
    EXPECT_EQ(shown(24, 4), 0xFFFFFFu);
    EXPECT_EQ(shown(40, 30), 0x4060A0u);
    hge->System_Shutdown();
    hge->Release();
}

// Drawing every third frame, as a long run under the sanitizers does: the window shows each
// third frame, and between them the last one drawn.
TEST(FramePresent, EveryThirdFrameIsDrawnWhenAsked) {
    engine::HeadlessOptions o;
    o.draw_every = 3;
    SDL_Window* window = nullptr;
    HGE* hge = StartWindowed(&window, o);
    ASSERT_TRUE(hge && window);
    hgeSprite quad(0, 0, 0, 1, 1);
    std::vector<int> drawn;
    DWORD last = 0;
    for (int i = 1; i <= 7; ++i) {
        const DWORD ground = 0xFF000000u | DWORD(i * 0x102030);
        hge->Gfx_BeginScene();
        quad.SetColor(ground);
        quad.RenderStretch(0, 0, 64, 48);
        hge->Gfx_EndScene();
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_TRUE(argb);
        const DWORD shown = ((DWORD*)argb->pixels)[10 * (argb->pitch / 4) + 10] & 0x00FFFFFF;
        SDL_FreeSurface(argb);
        if (shown == (ground & 0x00FFFFFF)) {
            drawn.push_back(i);
            last = shown;
        } else if (!drawn.empty()) {
            EXPECT_EQ(shown, last) << "frame " << i;
        }
    }
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1] - drawn[0], 3);
    hge->System_Shutdown();
    hge->Release();
}

TEST(FramePresent, AFrameIsShownScaledIntoALargerWindowBetweenBlackBars) {
    SDL_Window* window = nullptr;
    HGE* hge = StartWindowed(&window);
    ASSERT_TRUE(hge && window);
    SDL_SetWindowSize(window, 128, 128);  // as a player stretching it would
    hgeSprite quad(0, 0, 0, 1, 1);
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF000000);
    quad.SetColor(0xFF20C040);
    quad.RenderStretch(0, 0, 64, 48);
    quad.SetColor(0xFFFFFFFF);
    quad.RenderStretch(0, 0, 8, 8);  // the top-left corner, to see where it went
    hge->Gfx_EndScene();
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 128);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int y) { return ((DWORD*)argb->pixels)[y * (argb->pitch / 4) + x] & 0x00FFFFFF; };
    EXPECT_EQ(at(64, 8), 0u) << "the bar above";
    EXPECT_EQ(at(64, 120), 0u) << "the bar below";
    EXPECT_EQ(at(4, 20), 0xFFFFFFu) << "the corner, twice as large, below the bar";
    EXPECT_EQ(at(12, 28), 0xFFFFFFu);
    EXPECT_EQ(at(40, 44), 0x20C040u);
    EXPECT_EQ(at(64, 64), 0x20C040u);
    SDL_FreeSurface(argb);
    hge->System_Shutdown();
    hge->Release();
}

// The process's address space in kB, from the system's own account.
long MappedKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

// Layers' pixels of 2 MB and more are mapped on their own from a large page's boundary: every
// byte is there to write, the mapping goes when they are freed, and the slack mapped to find
// the boundary is given back (a thousand screens' worth, allocated and freed, leaves the
// address space as it was).
TEST(LargePages, PicturesAreWholeAlignedAndGivenBack) {
    constexpr size_t kLarge = size_t(2) << 20;
    for (size_t bytes : {size_t(4000), kLarge, size_t(1024) * 768 * 4, 3 * kLarge + 5}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(engine::AllocateLarge(bytes));
        ASSERT_NE(p, nullptr);
        memset(p, 0xAB, bytes);
        EXPECT_EQ(p[bytes - 1], 0xAB);
#if !defined(__SANITIZE_ADDRESS__)
        const size_t len = (bytes + 4095) / 4096 * 4096;
        std::vector<unsigned char> pages(len / 4096);
        if (bytes >= kLarge) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % kLarge, 0u);
            EXPECT_EQ(mincore(p, len, pages.data()), 0);
        }
        engine::FreeLarge(p, bytes);
        if (bytes >= kLarge) {
            EXPECT_NE(mincore(p, len, pages.data()), 0) << "still mapped once freed";
            EXPECT_EQ(errno, ENOMEM);
        }
#else
        engine::FreeLarge(p, bytes);
#endif
    }
#if !defined(__SANITIZE_ADDRESS__)  // which holds on to freed memory for a while
    const long before = MappedKb();
    for (int i = 0; i < 1000; ++i) engine::FreeLarge(engine::AllocateLarge(1024 * 768 * 4), 1024 * 768 * 4);
    EXPECT_LT(MappedKb() - before, 64 * 1024);
#endif

    // As a layer holds them.
    std::vector<DWORD, engine::LargePages<DWORD>> layer(1024 * 768, 7);
    layer.resize(1280 * 1024, 9);
    EXPECT_EQ(layer.front(), 7u);
    EXPECT_EQ(layer[1024 * 768], 9u);
    EXPECT_EQ(layer.back(), 9u);
}

}  // namespace
