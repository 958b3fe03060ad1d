// The catalogue: the 800-pixel variants chosen by the screen width, and a missing picture
// leaving its texture 0 while every other asset loads and every sprite exists.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "assets/catalogue.h"
#include "engine/control.h"
#include "engine/hgeparticle.h"
#include "pack_writer.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Goes through a temporary file because the picture is saved to a path and its bytes are then read
// back for the pack writer. The colour never varies, so only width and height tell two pictures
// apart. The process id in the file name keeps test processes running side by side from
// overwriting each other's file.
std::string Png(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699);
    fs::path p = fs::temp_directory_path() / ("brv-cat-" + std::to_string(getpid()) + ".png");
    IMG_SavePNG(s, p.c_str());
    SDL_FreeSurface(s);
    std::string bytes;
    platform::ReadFile(p.string(), bytes);
    fs::remove(p);
    return bytes;
}

// A game folder whose Backdrops pack holds both variants of the water and the screen, told
// apart by their sizes, and whose Elements pack holds the piece sheet; nothing else.
struct CatalogueTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("brv-catalogue-" + std::to_string(getpid()));
    // Taken when the fixture is constructed, before SetUp moves to the temporary folder, so that
    // TearDown can go back.
    std::string cwd = platform::GetWorkingFolder();

    void SetUp() override {
        fs::create_directories(dir / "Images");
        std::string error;
        // The widths 8 and 4 for the water and 6 and 3 for the screen all differ, so a texture's
        // width alone names the file it came from.
        ASSERT_TRUE(packer::WritePack((dir / "Images" / "Backdrops.pak").string(), "BackPw",
                                      {{"Backdrops/Nature/Water.png", "", Png(8, 8)},
                                       {"Backdrops/Nature/Water_800.png", "", Png(4, 4)},
                                       {"Backdrops/Starting_Room/Screen.png", "", Png(6, 6)},
                                       {"Backdrops/Starting_Room/Screen800.png", "", Png(3, 3)}},
                                      error))
            << error;
        ASSERT_TRUE(packer::WritePack((dir / "Images" / "Elements.pak").string(), "ElemPw",
                                      {{"elements.png", "", Png(456, 196)}}, error))
            << error;
        // The names and passwords here must match those given to WritePack above.
        std::ofstream(dir / "Images" / "Packs.ini") << "[PACKS]\nBackdrops.pak=BackPw\nElements.pak=ElemPw\n";
        platform::SetWorkingFolder(dir.string());
    }
    // The assets are freed while the engine is still up, since textures belong to it. The engine
    // pointer is checked because SetUp can fail before a test has created one. The working folder
    // is restored before the temporary one is deleted.
    void TearDown() override {
        FreeGameAssets();
        if (hge) {
            hge->System_Shutdown();
            hge->Release();
            hge = nullptr;
        }
        platform::SetWorkingFolder(cwd);
        fs::remove_all(dir);
    }
    // The screen size is set before System_Initiate, and the assets are loaded after it, so the
    // catalogue sees the width under test. The height stays at 600, which leaves the width as the
    // one thing that varies between tests.
    void Load(int width) {
        engine::SetHeadless({});
        hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_SCREENWIDTH, width);
        hge->System_SetState(HGE_SCREENHEIGHT, 600);
        ASSERT_TRUE(hge->System_Initiate());
        LoadGameAssets();
    }
};

TEST_F(CatalogueTest, AScreen800WideTakesTheNarrowVariants) {
    Load(800);
    EXPECT_EQ(hge->Texture_GetWidth(NatureBck), 4);
    EXPECT_EQ(hge->Texture_GetWidth(SR_Screen), 3);
    // The sprite is 128 wide although the fixture's picture is only 3, so its size comes from the
    // catalogue and not from the file. It has to change together with the texture.
    ASSERT_NE(SSR_Screen, nullptr);
    EXPECT_EQ(SSR_Screen->GetWidth(), 128);
}

// One pixel past the limit: together with the test at 800 this pins the boundary exactly.
TEST_F(CatalogueTest, AScreen801WideTakesTheWideVariants) {
    Load(801);
    EXPECT_EQ(hge->Texture_GetWidth(NatureBck), 8);
    EXPECT_EQ(hge->Texture_GetWidth(SR_Screen), 6);
    EXPECT_EQ(SSR_Screen->GetWidth(), 256);
}

TEST_F(CatalogueTest, MissingPicturesLeaveTextureZeroAndEverythingElseLoads) {
    Load(1024);
    EXPECT_NE(ElementTex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(ElementTex), 456);
    EXPECT_EQ(CursorTex, 0u) << "no interface pack";
    EXPECT_EQ(Room_3_1, 0u);
    // Every sprite exists, on its texture or on none.
    for (hgeSprite* s : {CurSpr, CurDiamond, StopWatch, Btn_Idle, SprFrame, Bar_Time, T_Story_4, SRoom_3_1, Orb,
                         TNT_Blue, P_Fuse, Tut_12, Ravo_Full, SprSelectionSquare, Doors[5]})
        EXPECT_NE(s, nullptr);
    // The piece sheet did load, so its sprites must refer to it and not to texture 0.
    EXPECT_EQ(Orb->GetTexture(), ElementTex);
    float hx, hy;
    Orb->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 32);
    // In HGE's blend flags 0 means multiplied colour, additive alpha and no depth write.
    EXPECT_EQ(P_Explo->GetBlendMode(), 0) << "particle images that glow are additive";
    ASSERT_NE(fnt_Sm, nullptr) << "a font whose file is missing still exists";
    EXPECT_FALSE(fnt_Sm->IsLoaded());
    EXPECT_EQ(fnt_Sm->GetStringWidth("anything"), 0);
    // There is no value to check here: the call only has to return with no font data behind it.
    fnt_Sm->Render(10, 10, HGETEXT_LEFT, "draws nothing");
}

// The engine is created but never initiated, and no asset is loaded. The second call checks that
// freeing can be repeated, and TearDown then makes a third.
TEST_F(CatalogueTest, FreeingWhatWasNeverLoadedIsHarmless) {
    engine::SetHeadless({});
    hge = hgeCreate(HGE_VERSION);
    FreeGameAssets();
    FreeGameAssets();
    SUCCEED();
}

}  // namespace

namespace {

// The game folder the build made: every picture, font and preset the catalogue names is in its
// packs, readable with the installation's passwords.
TEST(GameFolder, EveryAssetOfTheCatalogueLoadsFromThePacks) {
    const fs::path game = BRV_GAME_DIR;
    // The skip comes before any global or the working folder is changed, so nothing has to be
    // undone.
    if (!fs::exists(game / "Images" / "Packs.ini")) GTEST_SKIP() << "no data build in " << game;
    const std::string cwd = platform::GetWorkingFolder();
    platform::SetWorkingFolder(game.string());
    engine::SetHeadless({});
    hge = hgeCreate(HGE_VERSION);
    // The log is the test's main evidence: a missing picture does not stop the loading, so
    // failures are looked for in the text afterwards. It is set before the engine starts, to catch
    // messages from the first load on.
    const fs::path log = fs::temp_directory_path() / ("brv-catalogue-log-" + std::to_string(getpid()));
    hge->System_SetState(HGE_LOGFILE, log.c_str());
    hge->System_SetState(HGE_SCREENWIDTH, 1280);
    hge->System_SetState(HGE_SCREENHEIGHT, 720);
    ASSERT_TRUE(hge->System_Initiate());
    LoadPreLoadingData();
    LoadGameAssets();
    std::string text;
    platform::ReadFile(log.string(), text);
    EXPECT_EQ(text.find("Can't"), std::string::npos) << text;
    EXPECT_EQ(text.find("refused"), std::string::npos) << text;
    EXPECT_EQ(text.find("damaged"), std::string::npos) << text;
    struct Size {
        HTEXTURE tex;
        int w, h;
    } sizes[] = {{Tex_LoadScrn, 512, 512}, {GameLogo, 512, 512}, {TexIlsane, 512, 512}, {TexRavoFull, 512, 1024},
                 {Frame, 1024, 1024}, {GenericWnd, 512, 512}, {StoryGUI, 1024, 256}, {NatureBck, 512, 512},
                 {NatureBckNoWater_1, 1024, 1024}, {Room_5_2, 1024, 1024}, {SR_Screen, 256, 256},
                 {Door[3], 512, 512}, {TexT_12, 256, 256}};
    // A clean log is not enough, so a sample of textures is measured as well. Sizes such as 512 by
    // 1024 and 1024 by 256 would also show width and height exchanged.
    for (const Size& s : sizes) {
        EXPECT_EQ(hge->Texture_GetWidth(s.tex), s.w);
        EXPECT_EQ(hge->Texture_GetHeight(s.tex), s.h);
    }
    for (hgeFont* f : {fnt_Tny, fnt_Sm, fnt_Med, fnt_Big}) EXPECT_TRUE(f && f->IsLoaded());
    // Presets are read by name into a scratch structure, a new one for each, so a failed load
    // cannot pass on the values of the one before.
    for (const char* preset : {"Nature_Bugs", "Sel_Particle", "Explo", "Bomb_Spark", "Core", "FuseHorzXPlode",
                               "FuseVertXPlode"}) {
        hgeParticleSystemInfo info;
        EXPECT_TRUE(hgeLoadParticlePreset(("Particles\\" + std::string(preset) + ".psi").c_str(), info)) << preset;
    }
    FreeGameAssets();
    // The loading screen is released separately from the other assets, the sprite before the
    // texture it draws from, and while the engine still exists.
    delete S_LoadScrn;
    S_LoadScrn = nullptr;
    hge->Texture_Free(Tex_LoadScrn);
    Tex_LoadScrn = 0;
    hge->System_Shutdown();
    hge->Release();
    hge = nullptr;
    platform::SetWorkingFolder(cwd);
    fs::remove(log);
}

}  // namespace
