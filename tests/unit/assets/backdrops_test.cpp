// Backdrops: the fade-in and its restart, the ambience that follows the id, the streak pulse,
// the corridor's door columns, and the relaxed-story trophy of the final room.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "app/startup.h"
#include "assets/backdrops.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "engine/control.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"

namespace fs = std::filesystem;

namespace {

// A headless engine of the given size as the game's `hge`, and six door overlays of six
// colours on black.
struct BackdropTest : ::testing::Test {
    HTEXTURE door_tex[6] = {};
    const DWORD door_colour[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};

    void Start(int w, int h) {
        engine::SetHeadless({});
        hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_SCREENWIDTH, w);
        hge->System_SetState(HGE_SCREENHEIGHT, h);
        ASSERT_TRUE(hge->System_Initiate());
        for (int k = 0; k < 6; ++k) {
            door_tex[k] = hge->Texture_Create(8, 8);
            DWORD* px = hge->Texture_Lock(door_tex[k], false);
            for (int i = 0; i < 64; ++i) px[i] = door_colour[k];
            hge->Texture_Unlock(door_tex[k]);
            Doors[k] = new hgeSprite(door_tex[k], 0, 0, 8, 8);
        }
        for (bool& done : HotSpotProgress) done = false;
        InitBackdrops();
    }
    void TearDown() override {
        for (hgeSprite*& d : Doors) {
            delete d;
            d = nullptr;
        }
        if (hge) {
            hge->System_Shutdown();
            hge->Release();
            hge = nullptr;
        }
    }
    // The colour at (x, y) after drawing the backdrop with the mouse at (mx, my).
    DWORD PixelWithMouse(float mx, float my, int x, int y) {
        engine::InjectMouseMove(mx, my);
        hge->System_SetState(HGE_FRAMEFUNC, [] { return true; });  // one frame to take the input
        hge->System_Start();
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF000000);
        DrawBackdrop();
        hge->Gfx_EndScene();
        fs::path shot = fs::temp_directory_path() / ("brv-backdrop-" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(engine::SaveFrame(shot.string()));
        SDL_Surface* s = IMG_Load(shot.c_str());
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        DWORD v = ((DWORD*)c->pixels)[y * (c->pitch / 4) + x];
        SDL_FreeSurface(c);
        SDL_FreeSurface(s);
        fs::remove(shot);
        return v | 0xFF000000;
    }
    // The door lit with the pointer at x (over the doors' height), or -1.
    int LitDoor(float pointer_x, int probe_x, int probe_y) {
        DWORD v = PixelWithMouse(pointer_x + 10, 403, probe_x, probe_y);
        for (int k = 0; k < 6; ++k)
            if (v == door_colour[k]) return k;
        EXPECT_EQ(v, 0xFF000000u) << "an unexpected colour";
        return -1;
    }
};

TEST_F(BackdropTest, TheFadeRestartsOnEveryChangeAndTheAmbienceFollowsTheId) {
    Start(1024, 768);
    SetBackdrop(1);
    EXPECT_TRUE(EnvSndOn);
    EXPECT_EQ(EnvPath, "\\Audio\\Sounds\\Nature_Loop.ogg");
    UpdateBackdrop(0.6f);
    EXPECT_FALSE(FinishedFadeIn);
    UpdateBackdrop(0.6f);
    EXPECT_TRUE(FinishedFadeIn);
    EXPECT_EQ(Backdrop_Alpha, 1.0f);

    SpecialFeatureEnabled = 2;
    SetBackdrop(1);  // the same id again
    EXPECT_FALSE(FinishedFadeIn);
    EXPECT_EQ(Backdrop_Alpha, 0.0f);
    EXPECT_EQ(SpecialFeatureEnabled, 0);
    EXPECT_TRUE(EnvSndOn);

    SetBackdrop(0);
    EXPECT_TRUE(EnvSndOn) << "no backdrop leaves the ambience as it was";
    SetBackdrop(5);
    EXPECT_FALSE(EnvSndOn) << "a room stops the nature sound";
    EnvPath = "elsewhere";
    SetBackdrop(5);
    EXPECT_EQ(EnvPath, "elsewhere") << "the same id does not touch the ambience";
    SetBackdrop(1);
    EXPECT_TRUE(EnvSndOn);
}

TEST_F(BackdropTest, StreaksFadeInWithThePictureThenPulseFallingFirst) {
    Start(1024, 768);
    SetBackdrop(2);
    for (int i = 0; i < 10; ++i) UpdateBackdrop(0.1f);
    ASSERT_TRUE(FinishedFadeIn);
    // In the frame the picture is in, each streak turns at 1 and starts falling at once.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(SwapStreakAnim[i]) << i;
        EXPECT_NEAR(StreakAlphas[i], 1.0f - 0.1f * StreakAlphasVariant[i], 1e-4) << i;
    }
    UpdateBackdrop(1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(StreakAlphas[i], 1.0f - 1.1f * StreakAlphasVariant[i], 1e-4) << i;
    SetBackdrop(4);  // rooms 0 to 5 do not pulse
    for (int i = 0; i < 10; ++i) UpdateBackdrop(0.1f);
    UpdateBackdrop(1.0f);
    for (float a : StreakAlphas) EXPECT_NEAR(a, 1.0f, 1e-5);
}

TEST_F(BackdropTest, CorridorDoorsLightByColumnAndTheGapLightsNothing) {
    Start(1280, 720);
    SetBackdrop(3);
    SpecialFeatureEnabled = 1;
    struct Case {
        float px;
        int door;
    } cases[] = {
        {127, -1}, {129, 0}, {255, 0}, {257, 1}, {383, 1}, {385, 2}, {511, 2},
        {513, -1}, {640, -1}, {735, -1},  // the 224-pixel gap from w/2 - 128 to w/2 + 96
        {737, 3}, {863, 3}, {865, 4}, {991, 4}, {993, 5}, {1119, 5}, {1121, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(LitDoor(c.px, 640, 360), c.door) << "pointer x " << c.px;

    HotSpotProgress[4] = true;  // a room that is done never lights up
    EXPECT_EQ(LitDoor(900, 640, 360), -1);
    SpecialFeatureEnabled = 0;
    EXPECT_EQ(LitDoor(200, 640, 360), -1) << "without the feature no door lights";
}

TEST_F(BackdropTest, TheNarrowCorridorHasItsOwnColumns) {
    Start(800, 600);
    SetBackdrop(3);
    SpecialFeatureEnabled = 1;
    // w/2 = 400: door 0 from -32 to 96, door 3 from 446 to 574.
    EXPECT_EQ(LitDoor(50, 400, 300), 0);
    EXPECT_EQ(LitDoor(500, 400, 300), 3);
    EXPECT_EQ(LitDoor(420, 400, 300), -1);
}

TEST_F(BackdropTest, TheFinalRoomAwardsTheRelaxedTrophyOnlyWhenUntimed) {
    Start(1024, 768);
    SetBackdrop(11);
    SpecialFeatureEnabled = 1;
    UnlockedRelaxed = false;
    IsTimedMode = true;
    PixelWithMouse(0, 0, 0, 0);
    EXPECT_FALSE(UnlockedRelaxed);
    IsTimedMode = false;
    PixelWithMouse(0, 0, 0, 0);
    EXPECT_TRUE(UnlockedRelaxed);
    UnlockedRelaxed = false;
    SpecialFeatureEnabled = 0;
    PixelWithMouse(0, 0, 0, 0);
    EXPECT_FALSE(UnlockedRelaxed) << "only while Ravo is shown";
}

}  // namespace
