// The logos, the main menu and its windows under brv-replay on the shipped game folder: the
// splash timing and its skip, which mouse releases count, the pages and their captions, the
// options and what they store, the credits and language windows fading the menu, the modes
// started from the menu and the way back to the mode page, and languages that are missing or
// broken.
#include <gtest/gtest.h>

#include <cstdio>

#include <fstream>

#include "replay_harness.h"

namespace fs = std::filesystem;
using harness::Json;

namespace {

const char* kWindowed = "[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n";

// The logos skipped: past the load and the backdrop's fade-in, a key, and the menu is up.
const char* kToMenu = "wait 2.5\nkey space\n";

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

struct Screen {
    int w, h;
    const char* desktop;
};
const Screen k1024 = {1024, 768, "1280x1024"};
const Screen k1280 = {1280, 720, "1920x1080"};
const Screen k800 = {800, 600, "800x600"};

// The mouse position over the middle of menu button i (4 the top one): the pointer is the mouse
// minus (10, 3).
std::string ButtonMouse(int i, const Screen& s = k1024) {
    const float x = float(s.w - 220 + 100 + 10);
    const float y = float(s.h - 96 - 62 * i + (s.w <= 800 ? 32 : 0)) + 27.5f + 3;
    return std::to_string(int(x)) + " " + std::to_string(y);
}
std::string Click(int i, const Screen& s = k1024, const char* button = "left") {
    return "click " + ButtonMouse(i, s) + " " + button + "\n";
}

harness::Options Windowed(const Screen& s = k1024, const std::string& config = kWindowed) {
    harness::Options o;
    o.desktop = s.desktop;
    o.home = harness::TempDir("menu-home");
    fs::create_directories(o.home / "Documents" / "Brv_Saves");
    std::ofstream(o.home / "Documents" / "Brv_Saves" / "Config.ini") << config;
    // A player exists: on a first start the profile window would open over the menu by itself.
    std::ofstream(o.home / "Documents" / "Brv_Saves" / "ProfileList.ini")
        << "[BRIMVELDER PROFILES]\r\nCurrentPr = 0\r\nPr_0 = Tester\r\nHasPr_0 = 1\r\n";
    return o;
}

harness::Run Play(const std::string& script, const harness::Options& o = Windowed()) {
    harness::Run run = harness::Replay(script, o);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

std::vector<std::string> Captions(const Json& d) {
    std::vector<std::string> out;
    for (const Json& c : d["Captions"].items) out.push_back(c.s);
    return out;
}
using Column = std::vector<std::string>;  // bottom to top
const Column kMainPage = {"Exit", "Credits", "Trophies", "Options", "New Game"};
const Column kModePage = {"Back", "Puzzles", "Arcade", "Relaxed Story", "Story"};

// [SECTION] The logos

TEST(Splash, ThreeLogosInTurnOnceTheLakeHasFadedInThenTheMenu) {
    // The load runs at 1 s and the lake fades in for a second; each logo takes 3.2 s.
    auto run = Play("wait 1.9\ndump\nwait 1.6\ndump\nwait 3.2\ndump\nwait 3.2\ndump\nwait 2\ndump\n");
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_FALSE(run.dumps[0]["FinishedFadeIn"].b);
    EXPECT_EQ(run.dumps[0]["Logo_Alpha"].n, 0) << "the logos wait for the lake";
    EXPECT_EQ(run.dumps[0]["currentState"].n, 0);
    for (int logo = 0; logo < 3; ++logo) {
        const Json& d = run.dumps[1 + logo];
        EXPECT_EQ(d["LogoID"].n, logo);
        EXPECT_EQ(d["currentState"].n, 0);
        EXPECT_GT(d["Logo_Alpha"].n, 1.0) << "the middle of a logo's time is fully visible";
        EXPECT_LE(d["Logo_Alpha"].n, 1.6);
    }
    const Json& menu = run.dumps[4];
    EXPECT_EQ(menu["LogoID"].n, 3);
    EXPECT_EQ(menu["currentState"].n, 1);
    EXPECT_EQ(Captions(menu), kMainPage);
    EXPECT_GT(menu["Alphas"].n, 0);
    EXPECT_LT(menu["Alphas"].n, 1) << "the menu fades in";
}

TEST(Splash, AKeySkipsToTheMenuWhichRunsInThatSameFrame) {
    auto run = Play("wait 2.5\ndump\nkey space\ndump\nwait 0.7\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["LogoID"].n, 0);
    const Json& skipped = run.dumps[1];
    EXPECT_EQ(skipped["LogoID"].n, 3);
    EXPECT_EQ(skipped["currentState"].n, 1);
    EXPECT_NEAR(skipped["Alphas"].n, 1.5 / 60, 1e-4) << "the menu's first frame is the key's frame";
    EXPECT_EQ(run.dumps[2]["Alphas"].n, 1) << "two thirds of a second to fade in";
}

// Under one seed a replay is the same run: the fireflies over the lake too, which the game
// places at random.
TEST(Splash, TwoReplaysUnderOneSeedShowTheSameMenu) {
    std::vector<uint32_t> shots[2];
    int w = 0, h = 0;
    for (auto& px : shots) {
        auto run = Play(std::string(kToMenu) + "wait 3\nshot lake\n");
        ASSERT_TRUE(harness::ReadPng(run.shots / "lake.png", w, h, px));
    }
    ASSERT_EQ(shots[0].size(), size_t(w) * size_t(h));
    size_t differ = 0;
    for (size_t i = 0; i < shots[0].size(); ++i) differ += shots[0][i] != shots[1][i];
    EXPECT_EQ(differ, 0u);
}

// [SECTION] Clicks

TEST(MenuClicks, OnlyAReleaseOverAButtonActsWithEitherMouseButton) {
    const std::string over = ButtonMouse(4), away = "300 300";
    const struct {
        const char* what;
        std::string input;
        double page;  // MState afterwards
    } kCases[] = {
        {"pressed over, released elsewhere", "move " + over + "\npress left\nframes 1\nmove " + away +
                                                 "\nframes 1\nrelease left\nframes 2\n", 0},
        {"pressed elsewhere, released over", "move " + away + "\npress left\nframes 1\nmove " + over +
                                                 "\nframes 1\nrelease left\nframes 2\n", 1},
        {"the right button", Click(4, k1024, "right"), 1},
        {"held over, not yet released", "move " + over + "\npress left\nframes 3\n", 0},
        // the border is outside: the pointer on the button's left edge
        {"on the edge", "click " + std::to_string(1024 - 220 + 10) + " " + std::to_string(768 - 96 - 62 * 4 + 27.5 + 3) +
                            "\n", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto run = Play(std::string(kToMenu) + c.input + "dump\n");
        ASSERT_EQ(run.dumps.size(), 1u);
        EXPECT_EQ(run.dumps[0]["MState"].n, c.page);
        EXPECT_EQ(Captions(run.dumps[0]), c.page == 1 ? kModePage : kMainPage);
    }
}

TEST(MenuClicks, BackOnTheModePageReturnsWithoutQuittingAndExitQuits) {
    auto run = Play(std::string(kToMenu) + Click(4) + "dump\n" + Click(0) + "dump\nframes 2\ndump\n" + Click(0) +
                    "dump\n");
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(Captions(run.dumps[0]), kModePage);
    const Json& back = run.dumps[1];
    EXPECT_EQ(back["MState"].n, 0);
    EXPECT_EQ(Captions(back), kMainPage);
    EXPECT_FALSE(back["DoExit"].b) << "the release over Back did not also act as Exit";
    EXPECT_FALSE(run.dumps[2]["DoExit"].b);
    EXPECT_TRUE(run.dumps[3]["DoExit"].b);
    EXPECT_TRUE(Has(run.log, "Total runtime: "));
}

TEST(MenuClicks, TheColumnSitsLowerOn800AndStaysAtTheRightEdge) {
    for (const Screen& s : {k800, k1024, k1280}) {
        SCOPED_TRACE(s.w);
        // A click where the top button sits on this screen opens the modes; on 800 x 600 the
        // place of the wider screens' top button is 32 pixels too high for the pointer's tip
        // 30 pixels above the button's middle.
        const std::string high = std::to_string(s.w - 110) + " " + std::to_string(s.h - 96 - 62 * 4 + 3 + 2);
        auto run = Play(std::string(kToMenu) + "click " + high + "\ndump\n" + Click(4, s) + "dump\n", Windowed(s));
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(run.dumps[0]["HGE_SCREENWIDTH"].n, s.w);
        EXPECT_EQ(run.dumps[0]["MState"].n, s.w <= 800 ? 0 : 1);
        EXPECT_EQ(run.dumps[1]["MState"].n, 1);
    }
}

// [SECTION] Options

TEST(MenuOptions, FullScreenTwiceWritesOneThenZeroAndTheCaptionFollows) {
    const std::string to_options = std::string(kToMenu) + Click(3) + "dump\n";
    auto run = Play(to_options + Click(4) + "dump\n" + Click(4) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    const Json& options = run.dumps[0];
    EXPECT_EQ(options["MState"].n, 2);
    EXPECT_EQ(Captions(options), (Column{"Back", "Language", "Sound: On", "Music: On", "Full Screen"}));
    EXPECT_TRUE(options["HGE_WINDOWED"].b);
    const Json& full = run.dumps[1];
    EXPECT_FALSE(full["HGE_WINDOWED"].b);
    EXPECT_FALSE(full["FullScreen"].b) << "FullScreen holds the windowed flag";
    EXPECT_EQ(Captions(full)[4], "Windowed");
    EXPECT_TRUE(run.dumps[2]["HGE_WINDOWED"].b);
    EXPECT_EQ(Captions(run.dumps[2])[4], "Full Screen");
    EXPECT_EQ(run.config, "[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n") << "1, then 0 again";

    // One toggle alone leaves the 1 in the file.
    auto once = Play(to_options + Click(4));
    EXPECT_TRUE(Has(once.config, "FullScreen=1\n")) << once.config;
}

TEST(MenuOptions, MusicAndSoundSwitchesActInTheFrameOfTheClickAndAreStored) {
    auto run = Play(std::string(kToMenu) + "wait 1\ndump\n" + Click(3) +
                    // the release frame of the click is the frame the music stops in
                    "move " + ButtonMouse(3) + "\npress left\nframes 1\nrelease left\nframes 1\ndump\n" + Click(2) +
                    "dump\n" + Click(3) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_TRUE(run.dumps[0]["MusicPlaying"].b);
    EXPECT_TRUE(run.dumps[0]["EnvPlaying"].b);
    const Json& music_off = run.dumps[1];
    EXPECT_FALSE(music_off["MusicOn"].b);
    EXPECT_FALSE(music_off["MusicPlaying"].b);
    EXPECT_EQ(Captions(music_off)[3], "Music: Off");
    const Json& sound_off = run.dumps[2];
    EXPECT_FALSE(sound_off["SoundOn"].b);
    EXPECT_FALSE(sound_off["EnvPlaying"].b) << "the lake's ambience follows the sound switch";
    EXPECT_EQ(Captions(sound_off)[2], "Sound: Off");
    EXPECT_TRUE(run.dumps[3]["MusicOn"].b);
    EXPECT_TRUE(run.dumps[3]["MusicPlaying"].b);
    EXPECT_EQ(run.config, "[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=0\nLang=0\n");
}

// [SECTION] Windows

TEST(MenuWindows, CreditsFadeTheMenuButKeepBackSolidAndBackBringsItAllBack) {
    auto run = Play(std::string(kToMenu) + "wait 1\n" + Click(1) + "dump\nwait 1\ndump\n" + Click(0) +
                    "dump\nwait 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 4u);
    const Json& opened = run.dumps[0];
    EXPECT_EQ(opened["MState"].n, 4);
    EXPECT_TRUE(opened["IsCreditsActive"].b);
    EXPECT_EQ(Captions(opened), (Column{"Back", " ", " ", " ", " "})) << "only Back is left";
    const Json& shown = run.dumps[1];
    EXPECT_EQ(shown["Alphas"].n, 0);
    EXPECT_EQ(shown["WndY"].n, 768 / 2 - 256) << "resting in the middle";
    EXPECT_EQ(shown["WndX"].n, 1024 / 2 - 256);
    const Json& closed = run.dumps[2];
    EXPECT_EQ(closed["MState"].n, 0);
    EXPECT_FALSE(closed["IsCreditsActive"].b);
    EXPECT_TRUE(closed["WasCrActive"].b) << "sliding out";
    EXPECT_EQ(Captions(closed), kMainPage);
    EXPECT_EQ(run.dumps[3]["Alphas"].n, 1);
    EXPECT_FALSE(run.dumps[3]["WasCrActive"].b);
    EXPECT_EQ(run.dumps[3]["WndY"].n, 768);
}

TEST(MenuWindows, OnTheLanguagePageTheButtonsFadeAndDoNotReactButTheBannerDoes) {
    auto run = Play(std::string(kToMenu) + "wait 1\n" + Click(3) + Click(1) + "dump\nwait 1\n" + Click(0) + Click(4) +
                    "dump\nclick 522 741\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["MState"].n, 6);
    EXPECT_TRUE(run.dumps[0]["IsLngWndActive"].b);
    const Json& later = run.dumps[1];
    EXPECT_EQ(later["MState"].n, 6) << "Back and the top button did nothing";
    EXPECT_FALSE(later["DoExit"].b);
    EXPECT_EQ(later["Alphas"].n, 0);
    EXPECT_EQ(later["WndLngWndY"].n, 768 / 2 - 256);
    const Json& banner = run.dumps[2];
    EXPECT_EQ(banner["MState"].n, 5) << "the player banner opens the profile window";
    EXPECT_EQ(banner["PrevState"].n, 6) << "and the language page is where it returns to";
}

TEST(MenuWindows, On800TheWindowsStandLeftOfTheColumnAndTheRowsStayCentred) {
    // The language window rests at x 48 (400 - 256 - 96), its rows' sensitive strip is still
    // x 240 to 560 on the screen: a press at pointer x 200 is inside the window, not the strip.
    const std::string row1 = " " + std::to_string(300 - 256 + 150 + 18 + 3) + "\n";
    auto run = Play(std::string(kToMenu) + Click(3, k800) + Click(1, k800) + "wait 1\ndump\nmove 210" + row1 +
                        "press left\nframes 1\nrelease left\nframes 1\ndump\nmove 410" + row1 +
                        "press left\nframes 1\nrelease left\nframes 1\ndump\n" + "wait 1\n" + Click(0, k800) +
                        Click(1, k800) + "wait 1\ndump\n",
                    Windowed(k800));
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[0]["WndLngWndX"].n, 48);
    EXPECT_EQ(run.dumps[0]["WndLngWndY"].n, 44);
    EXPECT_EQ(run.dumps[1]["MState"].n, 6) << "outside the strip";
    EXPECT_EQ(run.dumps[2]["CurrentLngName"].s, "Deutsch");
    EXPECT_EQ(run.dumps[3]["MState"].n, 4);
    EXPECT_EQ(run.dumps[3]["WndX"].n, 48) << "the credits likewise";
    EXPECT_EQ(run.dumps[3]["WndY"].n, 44);
}

TEST(MenuWindows, PickingGermanStoresItReloadsEveryTextAndReturnsToTheOptions) {
    // Row 1 lies 150 to 186 below the resting window's top (128 at 1024 x 768): pointer y 296.
    auto run = Play(std::string(kToMenu) + Click(3) + Click(1) + "wait 1\nmove 522 299\nframes 1\ndump\npress left\nframes 1\ndump\n" +
                    "release left\nframes 1\ndump\nwait 0.7\ndump\n" + Click(0) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_EQ(run.dumps[0]["MState"].n, 6) << "pointing is not picking";
    const Json& picked = run.dumps[1];
    EXPECT_EQ(picked["CurrentLngName"].s, "Deutsch") << "picked on the press";
    EXPECT_EQ(picked["MState"].n, 2);
    EXPECT_FALSE(picked["IsLngWndActive"].b);
    EXPECT_EQ(picked["WndLngTitle"].s, "Sprache");
    EXPECT_EQ(Captions(run.dumps[2]), (Column{"Zurück", "Sprache", "Geräusche: an", "Musik: an", "Vollbild"}));
    EXPECT_EQ(run.dumps[3]["Alphas"].n, 1) << "the options fade back in";
    EXPECT_EQ(Captions(run.dumps[4]), (Column{"Beenden", "Mitwirkende", "Trophäen", "Einstellungen", "Neues Spiel"}));
    EXPECT_TRUE(Has(run.config, "Lang=1\n")) << run.config;
}

// [SECTION] Modes

TEST(MenuModes, EachModeStartsWithItsFlagsAndTheMenuComesBackOnTheModePage) {
    const struct {
        int button;
        const char* path;  // StoryCurrentPuzzlePath, or null for the shipped value
        double state;      // currentState after the click
        bool story, timed;
        const char* mode;  // CurrentMode, when a level starts
    } kCases[] = {
        {2, nullptr, 2, false, true, "\\Data\\GameModes\\Mode_Arcade.bgm"},
        {1, nullptr, 2, false, false, "\\Data\\GameModes\\Mode_Puzzle.bgm"},
        // a saved story position resumes that level, timed or relaxed
        {4, "\\Data\\GameModes\\Mode_Arcade.bgm", 2, true, true, "\\Data\\GameModes\\Mode_Arcade.bgm"},
        {3, "\\Data\\GameModes\\Mode_Arcade.bgm", 2, true, false, "\\Data\\GameModes\\Mode_Arcade.bgm"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button);
        std::string script = std::string(kToMenu) + "set IsTimedMode " + (c.timed ? "false" : "true") + "\n";
        // the script's quotes take a backslash as an escape
        if (c.path) script += "set StoryCurrentPuzzlePath \"\\\\Data\\\\GameModes\\\\Mode_Arcade.bgm\"\n";
        auto run = Play(script + Click(4) + Click(c.button) + "dump\n");
        ASSERT_EQ(run.dumps.size(), 1u);
        const Json& d = run.dumps[0];
        EXPECT_EQ(d["currentState"].n, c.state);
        EXPECT_EQ(d["IsStory"].b, c.story);
        EXPECT_EQ(d["IsTimedMode"].b, c.timed);
        EXPECT_EQ(d["CurrentMode"].s, c.mode);
        EXPECT_EQ(d["MState"].n, 1) << "the page stays";
        EXPECT_FALSE(d["LastKeyStateL"].b);
    }
}

TEST(MenuModes, TheFirstStoryStartOpensTheFirstScene) {
    for (const char* button : {"4", "3"}) {
        SCOPED_TRACE(button);
        auto run = Play(std::string(kToMenu) + "set StoryCurrentPuzzlePath \"none\"\n" + Click(4) +
                        Click(std::stoi(button)) + "dump\n");
        ASSERT_EQ(run.dumps.size(), 1u);
        EXPECT_TRUE(run.dumps[0]["IsStory"].b);
        EXPECT_EQ(run.dumps[0]["IsTimedMode"].b, std::string(button) == "4");
        // Without the story's files in the game folder the scene cannot be read and nothing
        // follows it, so the scenery screen sends the player straight back to the menu.
        if (fs::exists(fs::path(BRV_GAME_DIR) / "Data/Scenery/00.scn")) {
            EXPECT_EQ(run.dumps[0]["currentState"].n, 3);
        } else {
            EXPECT_TRUE(Has(run.log, "Cannot read the scenery \"\\Data\\Scenery\\00.scn\"")) << run.log;
        }
    }
}

TEST(MenuModes, QuittingALevelComesBackToTheModePage) {
    // The arcade's backdrop fades in for a second; its tutorial page is closed, then its menu
    // button, the question, yes.
    auto run = Play(std::string(kToMenu) + "wait 1\n" + Click(4) + Click(2) + "wait 1.2\nclick 522 586\nwait 0.5\n" +
                    "click 806 723.5\nwait 0.6\n" +
                    "click 422 440.5\nframes 2\ndump\nwait 1.5\ndump\n" + Click(0) + "dump\n" + Click(0) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[0]["currentState"].n, 1);
    EXPECT_EQ(run.dumps[0]["MState"].n, 1);
    EXPECT_EQ(run.dumps[0]["Alphas"].n, 1) << "shown as it was left";
    EXPECT_EQ(Captions(run.dumps[1]), kModePage);
    EXPECT_EQ(run.dumps[2]["MState"].n, 0);
    EXPECT_TRUE(run.dumps[3]["DoExit"].b);
}

// [SECTION] Languages that are missing or broken

// A game folder that borrows the build's art, levels and audio and has its own language files.
fs::path GameWithLanguages(const std::string& tag, const std::string& list, bool german_folder = true) {
    const fs::path game = harness::TempDir(tag);
    const fs::path built = BRV_GAME_DIR;
    for (const char* part : {"Images", "Data", "Audio"}) fs::create_directory_symlink(built / part, game / part);
    fs::create_directories(game / "Lng");
    fs::copy(built / "Lng" / "English", game / "Lng" / "English", fs::copy_options::recursive);
    if (german_folder) fs::copy(built / "Lng" / "Deutsch", game / "Lng" / "Deutsch", fs::copy_options::recursive);
    if (!list.empty()) std::ofstream(game / "Lng" / "Languages.ini") << list;
    return game;
}

TEST(MenuLanguages, ABrokenListOrSettingStillStartsInALanguageThatExists) {
    const std::string good = "[LANGUAGES]\nLng_Default = English\nLng_1 = Deutsch\n";
    const struct {
        const char* what;
        std::string list;
        bool german_folder;
        int lang;
        const char* language;  // the language the menu is in
        const char* logged;
    } kCases[] = {
        {"no list", "", true, 1, "Deutsch", "can't be read"},
        {"a garbled list", "[LANGUAGES]\n\x01\x02[[[\n==\nLng_1 = ../Images\n", true, 1, "Deutsch", "no language folder"},
        {"the setting out of range", good, true, 7, "English", "Language 7 is not in the list"},
        {"a missing folder", good, false, 1, "English", "Language folder 'Lng\\Deutsch' is missing"},
        {"a list naming a folder that isn't there", "[LANGUAGES]\nLng_Default = Klingon\nLng_1 = Deutsch\n", true, 0,
         "Deutsch", "'Lng\\Klingon' is missing"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        harness::Options o =
            Windowed(k1024, "[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=" + std::to_string(c.lang) + "\n");
        o.data = GameWithLanguages("lng", c.list, c.german_folder);
        auto run = Play(std::string(kToMenu) + "dump\n", o);
        ASSERT_EQ(run.dumps.size(), 1u);
        const Json& d = run.dumps[0];
        EXPECT_EQ(d["CurrentLngName"].s, c.language);
        EXPECT_NE(Captions(d)[4], "New_Game") << "a text, not its key";
        EXPECT_NE(Captions(d)[4], "");
        EXPECT_TRUE(Has(run.log, c.logged)) << run.log;
    }
}

// [SECTION] Drawing in parts

// The software renderer draws a frame again only where it changed from the frame before; each
// such frame is drawn whole as well here, and the two must not differ anywhere. Through the
// menu with the mouse over its buttons, a window, a level played with clicks and a drag, its
// question, and a scene of the story, in both layouts.
TEST(MenuDrawing, FramesDrawnInPartsAreTheWholeFrames) {
    const std::string level = "wait 1.2\nclick 522 586\nwait 0.5\nclick 180 110\nwait 0.3\nclick 247 110\nwait 1\n"
                              "drag 180 310 180 377\nwait 1.5\nclick 806 723.5\nwait 0.6\nclick 422 440.5\nwait 1\n";
    for (const Screen* s : {&k1024, &k800}) {
        SCOPED_TRACE(s->w);
        std::string script = std::string(kToMenu) + "wait 1\nmove 300 300\nframes 5\n";
        for (int i = 4; i >= 0; --i) script += "move " + ButtonMouse(i, *s) + "\nwait 0.3\n";
        script += Click(3, *s) + "wait 1\n" + Click(0, *s) + "wait 0.5\n";
        if (s == &k1024) script += Click(4) + Click(2) + level + Click(0) + "wait 0.5\n";
        script += "call LoadScenery \\Data\\Scenery\\Corridor.scn\nwait 2\nmove 200 400\nwait 0.5\nmove 600 400\nwait 1\n";
        harness::Options o = Windowed(*s);
        o.extra_args = {"--draw-all", "--check-parts"};
        auto run = Play(script, o);
        long in_parts = -1, whole = -1, differing = -1;
        const size_t at = run.err.find("frames drawn in parts:");
        ASSERT_NE(at, std::string::npos) << run.err;
        ASSERT_EQ(sscanf(run.err.c_str() + at, "frames drawn in parts: %ld, whole: %ld, differing: %ld", &in_parts, &whole,
                         &differing),
                  3);
        EXPECT_EQ(differing, 0) << run.log;
        EXPECT_GT(in_parts, 100) << "most frames of a level and a scene change in a few places only";
        EXPECT_GT(whole, 0);
    }
}

}  // namespace
