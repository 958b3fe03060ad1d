// Start-up, the settings file, the screen size, the loading screen, the frame loop's end and
// its exception guard, as the real game does them under brv-replay.
#include <gtest/gtest.h>

#include <fstream>

#include "replay_harness.h"

namespace fs = std::filesystem;
using harness::Replay;

namespace {

// Compared byte for byte with the file the game wrote, so key order and line ends count too.
const char* kDefaults = "[BRIMVELDER_CONFIG]\nFullScreen=1\nMusicOn=1\nSoundOn=1\nLang=0\n";

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character on, so overlapping hits count: "aa" is found twice in
    // "aaa".
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(Startup, FirstStartCreatesTheSaveFolderAndDefaultSettings) {
    // Picture colour 0 gives a folder without packs: enough for tests of settings and the log,
    // which don't look at pixels.
    fs::path data = harness::FixtureGame("first", 0, 0);
    harness::Options o;
    o.data = data;
    auto run = Replay("frames 2\ndump\n", o);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_directory(run.home / "Documents" / "Brv_Saves"));
    EXPECT_EQ(run.config, kDefaults) << "the four defaults, in order";
    ASSERT_EQ(run.dumps.size(), 1u);
    const auto& d = run.dumps[0];
    // The dumped FullScreen means the reverse of the key in the file: FullScreen=1 dumps as false,
    // and FullScreen=0 in the next test as true, in step with HGE_WINDOWED.
    EXPECT_FALSE(d["FullScreen"].b) << "full screen on first start";
    EXPECT_FALSE(d["HGE_WINDOWED"].b);
    EXPECT_TRUE(d["MusicOn"].b);
    EXPECT_TRUE(d["SoundOn"].b);
    EXPECT_EQ(d["currentState"].n, 4) << "still loading";
    EXPECT_EQ(d["CurrentLngName"].s, "English");
}

TEST(Startup, StoredSettingsAreReadAndMissingKeysReadAsZero) {
    fs::path data = harness::FixtureGame("stored", 0, 0);
    // The home is made here, not by Replay, because Config.ini must be in it before the game
    // starts.
    fs::path home = harness::TempDir("home");
    fs::create_directories(home / "Documents" / "Brv_Saves");
    std::ofstream(home / "Documents" / "Brv_Saves" / "Config.ini") << "[BRIMVELDER_CONFIG]\nFullScreen=0\nSoundOn=1\n";
    harness::Options o;
    o.data = data;
    o.home = home;
    auto run = Replay("dump\n", o);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& d = run.dumps.at(0);
    EXPECT_TRUE(d["FullScreen"].b) << "\"FullScreen\" 0 runs in a window";
    EXPECT_TRUE(d["HGE_WINDOWED"].b);
    EXPECT_FALSE(d["MusicOn"].b) << "a missing key reads as 0";
    EXPECT_TRUE(d["SoundOn"].b);
    EXPECT_EQ(run.config, "[BRIMVELDER_CONFIG]\nFullScreen=0\nSoundOn=1\n") << "an existing file is not rewritten";
}

TEST(Startup, WithoutADocumentsFolderEverySettingReadsZero) {
    fs::path data = harness::FixtureGame("nodocs", 0, 0);
    fs::path home = harness::TempDir("home");
    // A plain file can't hold subfolders, so the save folder can't be created, not even by root,
    // whom permission bits wouldn't stop.
    std::ofstream(home / "Documents") << "a file where the folder should be";
    harness::Options o;
    o.data = data;
    o.home = home;
    // 70 frames of 1/60 s are about 1.17 s, past the second for which the loading screen stays, so
    // the dump shows the state after the load.
    auto run = Replay("frames 70\ndump\n", o);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& d = run.dumps.at(0);
    EXPECT_TRUE(d["FullScreen"].b) << "in a window";
    EXPECT_FALSE(d["MusicOn"].b);
    EXPECT_FALSE(d["SoundOn"].b);
    EXPECT_EQ(d["CurrentLngName"].s, "English");
    EXPECT_EQ(d["currentState"].n, 0) << "the game goes on";
    EXPECT_NE(run.err.find("Brv.log: No documents folder: settings, players and the log are not kept this time"),
              std::string::npos)
        << "the log goes to the standard error and says why:\n" << run.err;
    EXPECT_NE(run.err.find("Brv.log: Loading complete."), std::string::npos);
}

// A save folder whose log can't be written (a folder stands in its place) and no audio device:
// the game plays, tells the standard error what it could not do, and the settings it had are
// kept as they were.
TEST(Startup, ALogThatCantBeWrittenGoesToTheStandardErrorWithWhatFailed) {
    fs::path data = harness::FixtureGame("full", 0, 0);
    fs::path home = harness::TempDir("home");
    fs::path saves = home / "Documents" / "Brv_Saves";
    fs::create_directories(saves);
    fs::create_directories(saves / "Brv.log");
    harness::Options o;
    o.data = data;
    o.home = home;
    o.env = "SDL_AUDIODRIVER=no-such-driver";
    std::ofstream(saves / "Config.ini") << "[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n";
    auto run = Replay("frames 70\ndump\n", o);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.dumps.at(0)["currentState"].n, 0) << "the game goes on";
    EXPECT_NE(run.err.find("Brv.log: Can't write the log file '"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Brv.log: No audio device: music and sounds are off for this run"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Brv.log: Loading complete."), std::string::npos) << run.err;
    // The dump says off while the file checked below still says MusicOn=1: the missing device
    // changes the run's setting, not the stored one.
    EXPECT_FALSE(run.dumps.at(0)["MusicOn"].b) << "no device: no music for this run";
    EXPECT_EQ(run.config, "[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n")
        << "the settings file keeps the player's choice";
}

TEST(Startup, ScreenSizeFollowsTheDesktopAndTheModesOnOffer) {
    struct Case {
        const char* desktop;
        const char* modes;
        int w, h;
        // Says which line the log must hold. It depends on whether 1280x720 is among the modes,
        // not on the size chosen: a 1280x1024 desktop with that mode logs widescreen support and
        // still gets 1024x768.
        bool wide_line;
    } cases[] = {
        {"1920x1080", "1920x1080,1280x720,1024x768", 1280, 720, true},
        {"1920x1080", "1920x1080,1024x768", 1024, 768, false},
        {"1280x1024", "1280x1024,1024x768", 1024, 768, false},
        {"1280x1024", "1280x1024,1280x720", 1024, 768, true},  // narrow desktop, the mode exists
        {"800x600", "800x600", 800, 600, false},
        {"800x600", "1280x720,800x600", 800, 600, true},
        {"1400x1000", "1280x720", 1024, 768, true},  // aspect 1.40 counts as narrow
        {"1410x1000", "1280x720", 1280, 720, true},  // 1.41 counts as wide
        {"801x600", "1280x720", 1024, 768, true},
    };
    fs::path data = harness::FixtureGame("size", 0, 0);
    // The size follows the desktop's aspect first: 1920 / 1080 = 1.78 is wide and gets 1280x720 if
    // that mode is on offer, else 1024x768, while 1400 / 1000 counts as narrow. An 800x600 desktop
    // keeps its size, but 801x600 already gets 1024x768.
    for (const Case& c : cases) {
        harness::Options o;
        o.data = data;
        o.desktop = c.desktop;
        o.modes = c.modes;
        auto run = Replay("dump\n", o);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto& d = run.dumps.at(0);
        std::string what = std::string(c.desktop) + " with " + c.modes;
        EXPECT_EQ(d["HGE_SCREENWIDTH"].n, c.w) << what;
        EXPECT_EQ(d["HGE_SCREENHEIGHT"].n, c.h) << what;
        // The indexes below are tied to the first lines of the log: a new line near its start
        // shifts them.
        auto lines = harness::Lines(run.log);
        ASSERT_GE(lines.size(), 4u) << run.log;
        EXPECT_EQ(lines[1], c.wide_line ? "Brimvelder detected support for widescreen mode."
                                        : "Resolution 1280x720 unsupported. Fall back to 1024x768.")
            << what;
        EXPECT_EQ(lines[2], " ");
        EXPECT_EQ(lines[3], "Loading Asset Package: 'PreLoad.pak'");
    }
}

TEST(Startup, TheLoadingPictureStaysASecondThenTheLoadRunsOnceInOrder) {
    fs::path data = harness::FixtureGame("loading", 0xFF2040A0, 0xFFE0C040);
    harness::Options o;
    o.data = data;
    o.desktop = "1920x1080";
    o.modes = "1280x720";
    // At the four dumps 30, 59, 61 and 181 frames have run. With 1/60 s a frame the loading second
    // ends between the second and the third dump, at 59 / 60 = 0.983 s and 61 / 60 = 1.017 s.
    auto run = Replay("frames 30\nmove 5 5\nshot half\ndump\nframes 29\ndump\nframes 2\ndump\nframes 120\ndump\n", o);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[0]["currentState"].n, 4);
    EXPECT_NEAR(run.dumps[0]["LoadWait"].n, 0.5, 1e-4);
    EXPECT_EQ(run.dumps[1]["currentState"].n, 4) << "59 frames are less than a second";
    EXPECT_EQ(run.dumps[2]["currentState"].n, 0) << "the splash state after the load";
    EXPECT_EQ(run.dumps[3]["LoadWait"].n, 0);

    // The loading picture is stretched over the 800 x 600 area in the middle of the screen,
    // with nothing else: no cursor although the mouse is over the window.
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(harness::ReadPng(run.shots / "half.png", w, h, px));
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // Alpha is masked off so that colours compare as RGB. The picture's area starts at ((1280 -
    // 800) / 2, (720 - 600) / 2) = (240, 60) and ends before (1040, 660). Its 16 pixel frame is
    // stretched to 25 by 18.75, so (245, 65) lies in the frame.
    auto at = [&](int x, int y) { return px[size_t(y) * w + x] & 0x00FFFFFF; };
    EXPECT_EQ(at(640, 360), 0x2040A0u);
    EXPECT_EQ(at(245, 65), 0xE0C040u) << "the frame of the picture starts at (240, 60)";
    EXPECT_EQ(at(235, 360), 0u) << "black left of the picture";
    EXPECT_EQ(at(1045, 360), 0u) << "black right of the picture";
    EXPECT_EQ(at(640, 58), 0u) << "black above";
    EXPECT_EQ(at(10, 8), 0u) << "no cursor on the loading screen";

    const char* order[] = {
        "Loading Asset Package: 'PreLoad.pak'", "Loading Asset Package: 'Logos.pak'",
        "Loading Asset Package: 'Interface.pak'", "Loading Asset Package: 'Fonts.pak'",
        "Loading Asset Package: 'Tutorials.pak'", "Loading Asset Package: 'Trophies.pak'",
        "Loading Asset Package: 'Particles.pak'", "Loading Asset Package: 'Elements.pak'",
        "Loading Asset Package: 'Backdrops.pak'", "Loading Asset Package: 'Characters.pak'",
        "Initializing game windows...", "Initializing audio...", "Loading backdrops...",
        "Preparing main menu...", "Initialize in-game settings...", "Loading complete.",
    };
    size_t pos = 0;
    for (const char* line : order) {
        // The search begins at the previous line's match, so a line that comes too early in the
        // log isn't found. Count then makes sure that it was logged just once.
        size_t at_line = run.log.find(std::string(line) + "\n", pos);
        ASSERT_NE(at_line, std::string::npos) << "'" << line << "' missing or out of order in:\n" << run.log;
        EXPECT_EQ(Count(run.log, std::string(line) + "\n"), 1u) << line;
        pos = at_line;
    }
    auto lines = harness::Lines(run.log);
    EXPECT_EQ(lines.back(), "Total runtime: 3.017 seconds.") << "181 frames of 1/60 s";
}

TEST(Startup, TheRuntimeLineShowsFourSignificantDigits) {
    // The time is dt times frames: 83.25 has four digits and stays whole, 1234.4 has five and
    // loses the last one.
    struct Case {
        const char* dt;
        int frames;
        const char* text;
    } cases[] = {
        {"0.25", 333, "83.25"},   // 333 frames of 0.25 s
        {"0.1", 12344, "1234"},   // 1234.4 s
    };
    fs::path data = harness::FixtureGame("runtime", 0, 0);
    for (const Case& c : cases) {
        harness::Options o;
        o.data = data;
        o.extra_args = {"--dt", c.dt};
        auto run = Replay("frames " + std::to_string(c.frames) + "\n", o);
        ASSERT_EQ(run.status, 0) << run.err;
        // The script's end sets DoExit; that frame adds no time.
        EXPECT_EQ(harness::Lines(run.log).back(), std::string("Total runtime: ") + c.text + " seconds.");
    }
}

TEST(Startup, AFrameWithDoExitSetAddsNoTimeAndEndsTheLoop) {
    fs::path data = harness::FixtureGame("exit", 0, 0);
    harness::Options o;
    o.data = data;
    // Six frames of 1/60 s make 0.1 s. Were the frame with DoExit counted, the line would say
    // 0.1167.
    auto run = Replay("frames 6\nset DoExit true\nframes 10\ndump\n", o);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.dumps.empty()) << "the loop ended before the dump";
    EXPECT_EQ(harness::Lines(run.log).back(), "Total runtime: 0.1 seconds.");
}

TEST(Startup, AnExceptionInAFrameIsLoggedShownAndEndsTheRunNormally) {
    fs::path data = harness::FixtureGame("exception", 0, 0);
    harness::Options o;
    o.data = data;
    // Three frames and the throwing one are 4 / 60 = 0.06667 s; the 100 frames and the dump aren't
    // reached. The exit status stays 0, so the exception shows in the log and on stderr, not in
    // the status.
    auto run = Replay("frames 3\ncall ThrowInFrame \"the board broke\"\nframes 100\ndump\n", o);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.dumps.empty());
    auto lines = harness::Lines(run.log);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Exception: the board broke");
    EXPECT_EQ(lines.back(), "Total runtime: 0.06667 seconds.") << "the throwing frame counts";
    EXPECT_NE(run.err.find("Error: Exception: the board broke"), std::string::npos) << run.err;
}

TEST(Replay, BadScriptsStopWithTheLineNumber) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"frames 1\njump 3\n", "line 2"},
        {"# fine\nframes x\n", "line 2"},
        {"click 10\n", "line 1"},
        {"frames 1\n\nset NoSuchGlobal 3\n", "line 3"},
        {"call NoSuchFunction\n", "line 1"},
        {"shot ../escape\n", "line 1"},
    };
    for (const Case& c : cases) {
        auto run = Replay(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.script << " -> " << run.err;
        // Replay makes a fresh home for each of these runs, so no log of an earlier run can be
        // found here.
        EXPECT_TRUE(run.log.empty()) << "the game never started";
    }
}

}  // namespace
