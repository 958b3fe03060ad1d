// Backdrops drawn from the engine's screen layers look exactly like backdrops drawn straight
// from their sprites: the nature backdrop in the three layouts and over several frames, the
// fade-in, a change of backdrop and back, every other backdrop, and the layers redrawn after
// the driver lost them. Rendered with the real art of the data build, headless.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "assets/backdrops.h"
#include "assets/catalogue.h"
#include "engine/control.h"
#include "engine/hgesprite.h"
#include "platform/platform.h"
#include "story/scenery.h"

// The backdrops' switch between cached and straight drawing (defined in backdrops.cpp).
extern bool BackdropCache;

namespace fs = std::filesystem;

namespace {

const float kFrameS = 1.0f / 60.0f;

struct Picture {
    int w = 0, h = 0;
    std::vector<DWORD> px;
};

// How far two pictures are apart: the pixels that differ at all, the largest difference of a
// colour channel, and where the first difference is.
struct Difference {
    long pixels = 0;
    int largest = 0;
    int x = -1, y = -1;
};

Difference Compare(const Picture& a, const Picture& b) {
    Difference d;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const DWORD p = a.px[size_t(y) * size_t(a.w) + size_t(x)], q = b.px[size_t(y) * size_t(b.w) + size_t(x)];
            int m = 0;
            for (int shift = 0; shift < 24; shift += 8)
                m = std::max(m, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
            if (!m) continue;
            if (!d.pixels++) d.x = x, d.y = y;
            d.largest = std::max(d.largest, m);
        }
    return d;
}

// A headless engine of the given size over the game folder of the data build, its assets
// loaded and the backdrops initialised.
struct BackdropCacheTest : ::testing::Test {
    std::string cwd = platform::GetWorkingFolder();
    fs::path shot = fs::temp_directory_path() / ("brv-cache-" + std::to_string(getpid()) + ".png");

    void Start(int w, int h) {
        const fs::path game = BRV_GAME_DIR;
        if (!fs::exists(game / "Images" / "Packs.ini")) GTEST_SKIP() << "no data build in " << game;
        platform::SetWorkingFolder(game.string());
        engine::SetHeadless({});
        hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_SCREENWIDTH, w);
        hge->System_SetState(HGE_SCREENHEIGHT, h);
        ASSERT_TRUE(hge->System_Initiate());
        LoadGameAssets();
        ASSERT_TRUE(SNatureBckNoWater_1 && SNatureStreaks1 && SNatureBck) << "the nature art did not load";
        InitBackdrops();
        for (bool& done : HotSpotProgress) done = false;
    }
    void TearDown() override {
        BackdropCache = true;
        // The insects and the water keep sprites of this engine; the next test makes its own.
        delete BugParticles;
        BugParticles = nullptr;
        delete dis;
        dis = nullptr;
        FreeGameAssets();
        if (hge) {
            hge->System_Shutdown();
            hge->Release();
            hge = nullptr;
        }
        fs::remove(shot);
        platform::SetWorkingFolder(cwd);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) UpdateBackdrop(kFrameS);
    }
    // The frame DrawBackdrop makes now, from the caches or straight from the sprites, its
    // rectangles through our blitter or SDL's.
    Picture Draw(bool cached, bool own_blits = true) {
        BackdropCache = cached;
        engine::UseOwnBlits(own_blits);
        hge->Gfx_BeginScene();
        DrawBackdrop();
        hge->Gfx_EndScene();
        BackdropCache = true;
        Picture p;
        EXPECT_TRUE(engine::SaveFrame(shot.string()));
        engine::UseOwnBlits(true);
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (s) {
            p.w = s->w, p.h = s->h;
            for (int y = 0; y < s->h; ++y) {
                const DWORD* row = (const DWORD*)((const uint8_t*)s->pixels + size_t(y) * size_t(s->pitch));
                p.px.insert(p.px.end(), row, row + s->w);
            }
        }
        SDL_FreeSurface(s);
        SDL_FreeSurface(loaded);
        return p;
    }
    // The cached frame against the straight one, and both against the straight one with SDL's
    // blitter: the same, pixel for pixel.
    void ExpectSamePicture(const std::string& what) {
        const Picture by_sdl = Draw(false, false), straight = Draw(false), cached = Draw(true);
        ASSERT_FALSE(by_sdl.px.empty()) << what;
        for (const Picture* p : {&straight, &cached}) {
            ASSERT_EQ(p->px.size(), by_sdl.px.size()) << what;
            const Difference d = Compare(by_sdl, *p);
            EXPECT_EQ(d.pixels, 0) << what << (p == &cached ? ", cached" : ", straight") << ": " << d.pixels
                                   << " pixels differ, by up to " << d.largest << ", the first at (" << d.x << ", "
                                   << d.y << ")";
        }
    }
    // The layers the backdrop keeps content in; the engine numbers targets from 1, and this
    // engine has no others.
    static std::vector<HTARGET> FilledLayers() {
        std::vector<HTARGET> out;
        for (HTARGET t = 1; t <= 16; ++t)
            if (hge->Target_HasContent(t)) out.push_back(t);
        return out;
    }
};

TEST_F(BackdropCacheTest, TheNatureBackdropLooksTheSameInEveryLayoutAndFrame) {
    struct Case {
        int w, h;
    } sizes[] = {{1280, 720}, {1024, 768}, {800, 600}};
    for (const Case& c : sizes) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Start(c.w, c.h);
        if (IsSkipped()) return;
        SetBackdrop(1);
        Frames(30);
        ExpectSamePicture("half way through the fade-in");
        Frames(31);
        ASSERT_TRUE(FinishedFadeIn);
        EXPECT_GE(FilledLayers().size(), 5u) << "the halves and the four streaks are cached once the picture is in";
        ExpectSamePicture("the frame the fade-in ends");
        // The streaks at other points of their pulses, the water further on.
        for (int n : {97, 611}) {
            if (c.w != 1280 && n == 97) continue;
            Frames(n);
            ExpectSamePicture("after " + std::to_string(n) + " more frames");
        }
        TearDown();
    }
}

TEST_F(BackdropCacheTest, EveryOtherBackdropLooksTheSameAndSoDoesNatureAfterAChange) {
    Start(1280, 720);
    if (IsSkipped()) return;
    SetBackdrop(1);
    Frames(70);
    ExpectSamePicture("nature");
    for (int id : {2, 3, 4, 10, 11}) {
        SetBackdrop(id);
        SpecialFeatureEnabled = 1;
        Frames(75);
        ExpectSamePicture("backdrop " + std::to_string(id));
    }
    SetBackdrop(1);
    Frames(20);
    ExpectSamePicture("nature fading in again");
    Frames(60);
    ExpectSamePicture("nature again");
    SetBackdrop(1);  // the same id: the fade starts over
    Frames(10);
    ExpectSamePicture("nature fading in once more");
}

TEST_F(BackdropCacheTest, LayersAreReadAndDrawnAgainWhenTheirContentIsLost) {
    Start(1280, 720);
    if (IsSkipped()) return;
    SetBackdrop(1);
    Frames(70);
    const std::vector<HTARGET> layers = FilledLayers();
    ASSERT_GE(layers.size(), 5u);
    const Picture good = Draw(true);

    // Scribbled over, the layers show in the picture: it is drawn from them.
    for (HTARGET t : layers) {
        ASSERT_TRUE(hge->Gfx_BeginScene(t));
        hge->Gfx_Clear(0xFFFF00FF);
        hge->Gfx_EndScene();
    }
    EXPECT_GT(Compare(good, Draw(true)).pixels, 100000) << "the cached frame does not come from the layers";

    // The driver reports its targets lost: they read clear, and the backdrop draws them again.
    SDL_Event e{};
    e.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&e);
    for (HTARGET t : layers) EXPECT_FALSE(hge->Target_HasContent(t)) << "layer " << t;
    Frames(1);
    for (HTARGET t : layers) EXPECT_TRUE(hge->Target_HasContent(t)) << "layer " << t;
    ExpectSamePicture("after the reset");
    SDL_FlushEvent(SDL_RENDER_TARGETS_RESET);
}

// What the caches rely on: a layer keeps what BLEND_COPY puts into it, alpha included, and
// puts any rectangle of it back on the same place of the screen.
TEST_F(BackdropCacheTest, ALayerKeepsItsPixelsAndPutsThemBackWhereTheyWere) {
    Start(64, 48);
    if (IsSkipped()) return;
    const HTARGET layer = hge->Layer_Create();
    ASSERT_NE(layer, 0u);
    EXPECT_FALSE(hge->Target_HasContent(layer)) << "nothing drawn yet";
    const DWORD kColor = 0x80FF4020;
    const HTEXTURE tex = hge->Texture_Create(4, 4);
    DWORD* px = hge->Texture_Lock(tex, false);
    ASSERT_TRUE(px);
    std::fill(px, px + 16, kColor);
    hge->Texture_Unlock(tex);
    hgeSprite sprite(tex, 0, 0, 4, 4);
    sprite.SetBlendMode(BLEND_COPY);
    ASSERT_TRUE(hge->Gfx_BeginScene(layer));
    sprite.RenderStretch(8, 8, 40, 40);
    hge->Gfx_EndScene();
    EXPECT_TRUE(hge->Target_HasContent(layer));

    const HTEXTURE layer_tex = hge->Target_GetTexture(layer);
    ASSERT_EQ(hge->Texture_GetWidth(layer_tex), 64);
    const DWORD* held = hge->Texture_Lock(layer_tex, true);
    ASSERT_TRUE(held);
    EXPECT_EQ(held[20 * 64 + 20], kColor) << "the copy keeps the source's alpha";
    EXPECT_EQ(held[2 * 64 + 50], 0u) << "a new layer is clear";
    hge->Texture_Unlock(layer_tex);

    // On a grey screen: copied on the left, blended on the right, nothing outside the square.
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF808080);
    hge->Gfx_RenderLayer(layer, 0, 0, 24, 48, BLEND_COPY);
    hge->Gfx_RenderLayer(layer, 24, 0, 64, 48, BLEND_DEFAULT);
    hge->Gfx_EndScene();
    ASSERT_TRUE(engine::SaveFrame(shot.string()));
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int y) {
        return ((const DWORD*)((const uint8_t*)s->pixels + size_t(y) * size_t(s->pitch)))[x] & 0x00FFFFFF;
    };
    EXPECT_EQ(at(12, 20), kColor & 0x00FFFFFF) << "copied";
    EXPECT_EQ(at(4, 20), 0u) << "copied: the clear part of the layer";
    const DWORD blended = at(30, 20);
    EXPECT_NEAR(int(GETR(blended)), (0xFF * 0x80 + 0x80 * 0x7F) / 255, 2);
    EXPECT_NEAR(int(GETG(blended)), (0x40 * 0x80 + 0x80 * 0x7F) / 255, 2);
    EXPECT_NEAR(int(GETB(blended)), (0x20 * 0x80 + 0x80 * 0x7F) / 255, 2);
    EXPECT_EQ(at(50, 20), 0x808080u) << "blended: the clear part leaves the screen as it was";
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
    hge->Texture_Free(tex);
}

}  // namespace
