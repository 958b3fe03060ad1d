// The story under brv-replay: the walk through the test sceneries in both story modes, where
// hot spots lie on each screen size, what scenery files inherit, when a voice line starts and
// is over and what follows it, the mouse rules of hot spots and Next, the corridor's done
// rooms, the end with the credits, sceneries with bad data, the pictures of the screen, and a
// voice line heard under the music on SDL's disk driver.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>

#include "level_data.h"
#include "replay_harness.h"
#include "test_sounds.h"

namespace fs = std::filesystem;
using harness::Json;

namespace {

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// An unreadable file gives an empty string, not an error.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// [SECTION] Fixtures

constexpr int kRate = 44100;  // the mixer's rate: the sounds are written at it, so nothing is resampled
// Music and voice together reach at most 0.5 of full scale, so their mix doesn't clip and the
// tones can be measured apart.
constexpr double kToneAmplitude = 0.25;
constexpr double kMusicHz = 330, kVoiceHz = 523;

// One hot spot as a scenery file writes it.
struct Spot {
    // The centre of the spot, in the layout of the 1280 pixel wide screen; the game places it for
    // other sizes. "none" stands for no link.
    int x = 0, y = 0;
    std::string scn = "none", lvl = "none";
};

// A scenery file; every key is written unless it is named in omit.
struct Scene {
    int background = 1;
    std::string music = "none";
    // One size shared by all six spots, in the same 1280 layout.
    int w = 100, h = 80;
    std::array<Spot, 6> spots;
    std::string voice = "none", subtitle = "none", character = "none";
    std::string after_scn = "none", after_lvl = "none";
    std::string hint0 = "none", hint1 = "none";
    int features = 0;
    // Full key names such as "HotSpot_3_Lvl". Leaving a key out isn't the same as writing "none":
    // a missing key keeps the value of an earlier file, "none" replaces it.
    std::set<std::string> omit;

    std::string Text() const {
        std::string t = "[SCENERY]\n";
        auto key = [&](const std::string& k, const std::string& v) {
            if (!omit.count(k)) t += k + " = " + v + "\n";
        };
        key("Background", std::to_string(background));
        key("Music", music);
        key("HotSpot_W", std::to_string(w));
        key("HotSpot_H", std::to_string(h));
        for (int n = 0; n < 6; ++n) {
            const std::string k = "HotSpot_" + std::to_string(n);
            key(k + "_X", std::to_string(spots[n].x));
            key(k + "_Y", std::to_string(spots[n].y));
            key(k + "_Scn", spots[n].scn);
            key(k + "_Lvl", spots[n].lvl);
        }
        key("PlaySnd", voice);
        key("Subtitle", subtitle);
        key("Character", character);
        key("AfterSound_Scn", after_scn);
        key("AfterSound_Lvl", after_lvl);
        key("HintTxt_Line0", hint0);
        key("HintTxt_Line1", hint1);
        key("BckFeatures", std::to_string(features));
        return t;
    }
};

// The path as game files write it, from the game folder and with backslashes; the fixtures store
// the same file as Data/Scenery/name.scn.
std::string Scn(const std::string& name) { return "\\Data\\Scenery\\" + name + ".scn"; }
std::string Lvl(const std::string& name) { return "\\Data\\GameModes\\" + name + ".bgm"; }

// A level that is won at once (an empty board to be emptied), followed by next_scenery.
levels::Mode WonAtOnce(const std::string& next_scenery, int backdrop = 1) {
    levels::Mode m;
    m.objective = 5;
    // The map is named without its extension; StoryGame supplies it as Data/Maps/Empty.brv.
    m.map = "\\Data\\Maps\\Empty";
    m.backdrop = backdrop;
    m.next_scenery = next_scenery;
    return m;
}

// A level that goes on until the script is done.
levels::Mode Endless() {
    levels::Mode m;
    m.objective = 7;
    m.target = 500;
    return m;
}

// A game folder with the test story (tests/scenery as Data/Scenery, its texts as the English
// story table), its sounds, an empty map and the files given.
fs::path StoryGame(const std::string& tag, std::map<std::string, std::string> files = {}) {
    using test_sounds::ToneWav;
    const fs::path source = fs::path(BRV_SOURCE_DIR) / "tests/scenery";
    for (const auto& e : fs::directory_iterator(source)) {
        const std::string name = e.path().filename().string();
        if (name == "README.md") continue;
        const std::string target = name == "Lng_Story.lng" ? "Lng/English/Lng_Story.lng" : "Data/Scenery/" + name;
        // emplace doesn't replace a key that is already there, so a file passed in by the test
        // wins over the one of the same name in tests/scenery. The map and the sounds below follow
        // the same rule.
        files.emplace(target, Slurp(e.path()));
    }
    files.emplace("Data/Maps/Empty.brv", levels::ElementMap(levels::Picture(std::vector<std::string>(9, "..........."))));
    files.emplace("Audio/Story.wav", ToneWav(2.0, kMusicHz, kRate, kToneAmplitude));
    files.emplace("Audio/Level.wav", ToneWav(2.0, 392, kRate, kToneAmplitude));
    // The lines play in real time while the runner's frames don't: long enough to still be
    // heard a second of game time later on a slow, sanitized, busy machine.
    for (const char* voice : {"Start", "Study", "Corridor", "Return", "End"})
        files.emplace(std::string("Audio/Voice/") + voice + ".wav", ToneWav(2.5, kVoiceHz, kRate, kToneAmplitude));
    files.emplace("Audio/Voice/Broken.wav", ToneWav(1.0).substr(0, 30));  // the header cut off
    return levels::Game(tag, files);
}

// [SECTION] Running

struct Screen {
    const char* name;
    int w, h;
    std::string desktop;
};
// The desktop makes the game choose the screen size: with the default modes of Options, 1920x1080
// leads to 1280x720 and 1280x1024 to 1024x768. The w and h here are the size expected, not a
// request.
const Screen kWide{"1280x720", 1280, 720, "1920x1080"};
const Screen kNormal{"1024x768", 1024, 768, "1280x1024"};
const Screen kNarrow{"800x600", 800, 600, "800x600"};

harness::Run Play(const fs::path& game, const std::string& script, const Screen& screen = kNormal,
                  const std::string& env = "") {
    harness::Options o;
    o.data = game;
    o.desktop = screen.desktop;
    o.env = env;
    // The prefix makes no dump, so dump 0 is the first one the test asks for.
    harness::Run run = harness::Replay(std::string(levels::kLoaded) + script, o);
    // EXPECT, because ASSERT can't be used in a function that returns a value. After a failed run
    // the test goes on, which is why callers check the number of dumps before they index them.
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

std::string Load(const std::string& scenery) { return "call LoadScenery " + scenery + "\n"; }

// The mouse position that points at (x, y): the pointer is the mouse minus (10, 3).
std::string Mouse(double x, double y) {
    char buf[64];
    // The point (512, 400) becomes "522 403". %g drops trailing zeros but keeps fractions such as
    // 582.5.
    snprintf(buf, sizeof buf, "%g %g", x + 10, y + 3);
    return buf;
}

// The middle of the Next button once the subtitle window is up.
std::string NextMouse(const Screen& s = kNormal) {
    // The button fills the lower right corner. At 1024 x 768 it is 180 by 50 with its middle at
    // (934, 743); up to a width of 800 it is 150 by 41, with its middle at (725, 579.5) on 800 x
    // 600.
    const bool narrow = s.w <= 800;
    const double w = narrow ? 150 : 180, h = narrow ? 41 : 50;
    return Mouse(s.w - w / 2, s.h - h / 2);
}

// The middle of a hot spot written at (x, y) for the 1280 layout, on a screen of 1024 x 768.
std::string SpotMouse(int x, int y) { return Mouse(x - 128, y); }

std::string Click(const std::string& mouse) { return "click " + mouse + "\n"; }
// A press alone: the frame of the press runs, the button stays down.
std::string Press(const std::string& mouse) { return "move " + mouse + "\npress left\nframes 1\n"; }

bool IsCreditsOpen(const harness::Run& run, const Json& d) {
    // Until the main menu is part of the game, its credits page is a stand-in that logs.
    if (d.Has("MState")) return d["MState"].n == 4;
    return Has(run.log, "MenuDisplayCredits is not in this build yet");
}

// [SECTION] The walk

// Every path of the test story: Next to a scenery, a line that ends into a level, a won level
// back to its scenery, a hot spot to a scenery and to levels, the corridor's done rooms, Next
// to the end and the credits.
TEST(StoryWalk, TheTestStoryFromItsFirstSceneToTheCreditsInBothModes) {
    const fs::path game = StoryGame("walk");
    // The x values are those of the scenery files. SpotMouse takes off 128, half of 1280 - 1024,
    // so door 0 is at 64, as the dump of the doors confirms below.
    const std::string door0 = SpotMouse(192, 420), door1 = SpotMouse(320, 420), door2 = SpotMouse(448, 420);
    // Both modes use the same game folder, but Replay makes a fresh home for each run, so no saved
    // progress carries over.
    for (bool timed : {true, false}) {
        SCOPED_TRACE(timed ? "timed" : "relaxed");
        // The numbers on the right are indexes into d; a dump added in between shifts the later
        // ones. A click on Next is followed by an extra frame, since Next acts after the release
        // and hot spots on the press. The ends of the lines are awaited with WaitForVoice, as
        // voices play in real time.
        const std::string script =
            "set IsStory true\nset IsTimedMode " + std::string(timed ? "true" : "false") + "\n" + Load(Scn("00")) +
            "wait 1\ndump\n" +                                                    // 0 the start
            Click(NextMouse()) + "frames 1\ndump\nwait 1.1\ndump\n" +            // 1, 2 the study
            "call WaitForVoice 5\nframes 1\ndump\n" +                            // 3 its level
            "wait 1.5\ndump\nwait 1.1\ndump\n" +                                 // 4, 5 the corridor
            Click(door0) + "dump\nwait 1.1\n" +                                  // 6 the library
            Press(SpotMouse(640, 500)) + "dump\nrelease left\n" +                // 7 its level
            "wait 1.5\ndump\nwait 1.1\n" +                                       // 8 back in the corridor
            Click(door0) + "dump\n" +                                            // 9 a done room
            Press(door1) + "dump\nrelease left\nwait 1.5\nwait 1.1\n" +         // 10 room 1's level
            Click(door2) + "wait 1.5\nwait 1.1\ndump\n" +                        // 11 three rooms done
            Click(NextMouse()) + "frames 1\ndump\nwait 1.1\ndump\n" +            // 12, 13 the end
            "call WaitForVoice 5\nframes 1\ndump\n";                             // 14 the menu
        auto run = Play(game, script);
        ASSERT_EQ(run.dumps.size(), 15u) << run.err;
        const auto& d = run.dumps;

        EXPECT_EQ(d[0]["currentState"].n, 3);
        EXPECT_EQ(d[0]["Character"].s, "Ravo_Neutral");
        EXPECT_TRUE(Has(d[0]["Subtitle"].s, "found your way to Brimvelder")) << "the text, not its key";
        EXPECT_EQ(d[0]["HintLine_0"].s, "Click Next when you have heard Ravo out.");
        EXPECT_EQ(d[0]["HintLine_1"].s, "none");
        // The raised window's top is 256 pixels above the screen's lower edge; hidden, it is 128
        // below it, as dump 3 checks.
        EXPECT_EQ(d[0]["SubtitleWndY"].n, 768 - 256) << "the window is up";
        EXPECT_TRUE(d[0]["PlayedSnd"].b);
        EXPECT_TRUE(d[0]["VoicePlaying"].b);
        EXPECT_EQ(d[0]["LoadMus"].s, "\\Audio\\Story.wav");

        EXPECT_EQ(d[1]["Backdrop_Type"].n, 2) << "Next led to the study";
        EXPECT_EQ(d[1]["Subtitle"].s, "none");
        EXPECT_FALSE(d[1]["ClickedNxt"].b);
        EXPECT_EQ(d[2]["currentState"].n, 3) << "the line is still being spoken";
        EXPECT_TRUE(d[2]["VoicePlaying"].b);
        EXPECT_EQ(d[2]["SpecialFeatureEnabled"].n, 1);

        EXPECT_EQ(d[3]["currentState"].n, 2) << "the line is over: its level";
        EXPECT_EQ(d[3]["CurrentMode"].s, "\\Data\\Scenery\\Study.bgm");
        EXPECT_EQ(d[3]["StoryCurrentPuzzlePath"].s, "\\Data\\Scenery\\Study.bgm");
        EXPECT_EQ(d[3]["SubtitleWndY"].n, 768 + 128) << "the window went away with the level";
        EXPECT_EQ(d[3]["HintAlpha"].n, 0);

        EXPECT_EQ(d[4]["currentState"].n, 3) << "the won level leads back to the story";
        EXPECT_EQ(d[4]["Backdrop_Type"].n, 3);
        EXPECT_EQ(d[4]["HintLine_1"].s, "Rooms you have finished stay locked.");
        // The same level is played in both modes: the 30 on its clock must drop in the timed story
        // and stay untouched in the relaxed one.
        if (timed) {
            EXPECT_LT(d[4]["RemainingTime"].n, 30) << "the clock ran in the timed story";
        } else {
            EXPECT_EQ(d[4]["RemainingTime"].n, 30) << "and stood in the relaxed one";
        }
        const Json& doors = d[5]["HotSpots"];
        ASSERT_EQ(doors.items.size(), 6u);
        EXPECT_EQ(doors[0]["X"].n, 64);
        EXPECT_EQ(doors[5]["X"].n, 928);
        EXPECT_EQ(doors[0]["LinkedScenery"].s, "\\Data\\Scenery\\Room_0.scn");
        EXPECT_EQ(doors[1]["LinkedLevel"].s, "\\Data\\Scenery\\Room_1.bgm");

        EXPECT_EQ(d[6]["Backdrop_Type"].n, 4) << "door 0 led to the library's scenery";
        EXPECT_EQ(d[6]["Character"].s, "Ilsane_Smiling");
        EXPECT_EQ(d[7]["currentState"].n, 2) << "the table started the room's level";
        EXPECT_EQ(d[7]["CurrentMode"].s, "\\Data\\Scenery\\Room_0.bgm");
        // The flag is already set while the level has just begun, so a room counts as done from
        // the start of its level, not from the win.
        EXPECT_TRUE(d[7]["HotSpotProgress"][0].b);
        // What the corridor says depends on the number of finished rooms: this text goes with one,
        // "Three rooms glow" in dump 11 with three.
        EXPECT_EQ(d[8]["Subtitle"].s, "One room shines again. The house stirs.") << "one room done";
        EXPECT_EQ(d[8]["Backdrop_Type"].n, 3);
        EXPECT_EQ(d[9]["currentState"].n, 3) << "a done room's door does not open";
        EXPECT_EQ(d[9]["Subtitle"].s, d[8]["Subtitle"].s);
        EXPECT_EQ(d[10]["currentState"].n, 2);
        EXPECT_EQ(d[10]["CurrentMode"].s, "\\Data\\Scenery\\Room_1.bgm");
        // This holds in both passes of the loop: whether this level has a clock is up to the
        // level, even in the timed story.
        EXPECT_FALSE(d[10]["Timed"].b);

        EXPECT_TRUE(Has(d[11]["Subtitle"].s, "Three rooms glow"));
        EXPECT_EQ(d[11]["HotSpotProgress"].items.size(), 6u);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(d[11]["HotSpotProgress"][k].b, k < 3) << k;
        EXPECT_EQ(d[11]["StoryCurrentPuzzlePath"].s, "\\Data\\Scenery\\Room_2.bgm");

        EXPECT_EQ(d[12]["Backdrop_Type"].n, 11) << "Next led to the end";
        // "Credits" is no path but a word: once the line is over, it leads to the main menu with
        // the credits open.
        EXPECT_EQ(d[12]["AfterSound_Scn"].s, "Credits");
        EXPECT_EQ(d[13]["currentState"].n, 3);
        EXPECT_TRUE(d[13]["VoicePlaying"].b);
        const Json& menu = d[14];
        EXPECT_EQ(menu["currentState"].n, 1) << "the end of the story";
        EXPECT_EQ(menu["Mus"].s, "\\Audio\\MainMenu.ogg");
        EXPECT_EQ(menu["Backdrop_Type"].n, 1);
        EXPECT_TRUE(IsCreditsOpen(run, menu));
        EXPECT_FALSE(menu["VoicePlaying"].b);
        EXPECT_EQ(menu["IsTimedMode"].b, timed);
    }
}

// [SECTION] Scenery files

TEST(StoryFiles, HotSpotsArePlacedForWideAndNarrowScreensAndActStrictlyInside) {
    Scene s;
    s.spots[0] = {640, 400, "none", Lvl("Endless")};
    s.w = 100;
    s.h = 80;
    const fs::path game = StoryGame("placed", {{"Data/Scenery/A.scn", s.Text()}, {"Data/GameModes/Endless.bgm", Endless().Text()}});
    const struct {
        Screen screen;
        double x, y, w, h;
    } kCases[] = {
        {kWide, 640, 400, 100, 80},
        {kNormal, 512, 400, 100, 80},  // covers x 462 to 562, y 360 to 440
        {kNarrow, 400, 312.5, 78.125, 62.5},  // the picture's centre stays the screen's
    };
    // At 1024 x 768 the spot moves left by 128 and keeps its size. At 800 x 600 it is also scaled
    // by 800 / 1024 = 0.78125: y becomes 400 * 0.78125 = 312.5 and the width 100 * 0.78125 =
    // 78.125.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.screen.name);
        // For 800 x 600 left is 400 - 39.0625 = 360.9375: 360 is outside and 361 inside. On the
        // other sizes the edge is a whole number, such as 462 at 1024, and the click falls right
        // on it, which must still count as outside.
        const double left = c.x - c.w / 2, top = c.y - c.h / 2;
        // On the left edge nothing happens; just inside, the level starts.
        auto run = Play(game, Load(Scn("A")) + "frames 2\ndump\n" + Click(Mouse(std::floor(left), c.y)) + "dump\n" +
                                  Click(Mouse(c.x, std::floor(top))) + "dump\n" + Click(Mouse(std::floor(left) + 1, c.y)) +
                                  "dump\n",
                        c.screen);
        // The two clicks that must do nothing come first in the script, since the last one leaves
        // the scenery.
        ASSERT_EQ(run.dumps.size(), 4u);
        const Json& spot = run.dumps[0]["HotSpots"][0];
        EXPECT_EQ(run.dumps[0]["HGE_SCREENWIDTH"].n, c.screen.w);
        EXPECT_NEAR(spot["X"].n, c.x, 1e-3);
        EXPECT_NEAR(spot["Y"].n, c.y, 1e-3);
        EXPECT_NEAR(spot["W"].n, c.w, 1e-3);
        EXPECT_NEAR(spot["H"].n, c.h, 1e-3);
        EXPECT_EQ(run.dumps[1]["currentState"].n, 3) << "the left edge is outside";
        EXPECT_EQ(run.dumps[2]["currentState"].n, 3) << "the top edge is outside";
        EXPECT_EQ(run.dumps[3]["currentState"].n, 2) << "one pixel inside";
    }
}

TEST(StoryFiles, AKeyAFileLeavesOutKeepsTheValueOfTheLastFileThatHadItAndAnUnreadableFileKeepsAll) {
    Scene a;
    a.background = 4;
    a.spots[3] = {300, 300, "none", Lvl("Three")};
    a.spots[4] = {500, 300, Scn("Far"), "none"};
    a.subtitle = "Scn_Library";
    a.character = "Ilsane_Angry";
    Scene b;
    b.background = 4;
    // "none" is written here and must replace A's link, while the keys in omit on the next line
    // are absent and must leave A's values alone.
    b.spots[4] = {500, 300, "none", "none"};
    b.omit = {"HotSpot_3_Lvl", "Subtitle", "Character"};
    const fs::path game = StoryGame("inherit", {{"Data/Scenery/A.scn", a.Text()}, {"Data/Scenery/B.scn", b.Text()}});
    // A and B are loaded without a frame between them. Gone doesn't exist, so the second dump must
    // show the same inherited values as the first, which lets one loop check both.
    auto run = Play(game, Load(Scn("A")) + Load(Scn("B")) + "frames 1\ndump\n" + Load(Scn("Gone")) + "frames 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    for (const Json& d : run.dumps) {
        EXPECT_EQ(d["currentState"].n, 3);
        EXPECT_EQ(d["HotSpots"][3]["LinkedLevel"].s, Lvl("Three")) << "from A";
        EXPECT_EQ(d["HotSpots"][4]["LinkedScenery"].s, "none") << "B's own";
        EXPECT_TRUE(Has(d["Subtitle"].s, "reading table")) << "from A";
        EXPECT_EQ(d["Character"].s, "Ilsane_Angry");
    }
    EXPECT_TRUE(Has(run.log, "Cannot read the scenery \"\\Data\\Scenery\\Gone.scn\"")) << run.log;
    EXPECT_FALSE(Has(run.log, "is missing")) << "every required key was there in some file";
}

// [SECTION] The voice line and what follows it

TEST(StoryScreen, WhenTheLineIsOverAndWhatFollowsIt) {
    Scene next;
    // With neither hot spot nor follow-up, Next.scn would be a dead end and give way to the menu.
    next.spots[0] = {640, 300, "none", Lvl("Endless")};  // somewhere to stay
    const std::string voice = "\\Audio\\Voice\\Start.wav";
    Scene subtitled;
    subtitled.voice = voice;
    subtitled.subtitle = "Scn_Start";
    subtitled.after_scn = Scn("Next");
    // From here on a scene is a copy of an earlier one with a field or two changed, so a change to
    // subtitled reaches spoken, silent, broken and to_level as well, unless they set that field
    // themselves.
    Scene spoken = subtitled;
    spoken.subtitle = "none";
    Scene silent = spoken;
    silent.voice = "none";
    Scene broken = spoken;
    broken.voice = "\\Audio\\Voice\\Broken.wav";
    Scene to_level = spoken;
    to_level.after_scn = "none";
    to_level.after_lvl = Lvl("Endless");
    const fs::path game = StoryGame(
        "over", {{"Data/Scenery/Next.scn", next.Text()},         {"Data/Scenery/Subtitled.scn", subtitled.Text()},
                 {"Data/Scenery/Spoken.scn", spoken.Text()},     {"Data/Scenery/Silent.scn", silent.Text()},
                 {"Data/Scenery/Broken.scn", broken.Text()},     {"Data/Scenery/ToLevel.scn", to_level.Text()},
                 {"Data/GameModes/Endless.bgm", Endless().Text()}});
    // The voice plays in real time, so the script waits for it, not for a number of frames. The
    // two frames after it give the game time to see the end and load what follows.
    const std::string over = "call WaitForVoice 5\nframes 2\n";
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> followed;  // "Next" or "level" after each dump but the first
    } kCases[] = {
        {"a subtitle waits for Next after its line",
         Load(Scn("Subtitled")) + "wait 1\ndump\n" + over + "dump\n" + Click(NextMouse()) + "frames 1\ndump\n",
         {"", "Next"}},
        {"without subtitle the end of the voice moves on", Load(Scn("Spoken")) + "frames 2\ndump\n" + over + "dump\n",
         {"Next"}},
        {"without subtitle and voice, the first frame", Load(Scn("Silent")) + "dump\nframes 1\ndump\n", {"Next"}},
        {"sound switched off", "set SoundOn false\n" + Load(Scn("Spoken")) + "dump\nframes 1\ndump\n", {"Next"}},
        {"a voice that cannot be decoded", Load(Scn("Broken")) + "dump\nframes 1\ndump\n", {"Next"}},
        {"a focus loss ends the line", Load(Scn("Spoken")) + "frames 2\ndump\nfocus lost\nframes 2\nfocus gained\nframes 2\ndump\n",
         {"Next"}},
        {"a level after the line", Load(Scn("ToLevel")) + "frames 2\ndump\n" + over + "dump\n", {"level"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto run = Play(game, c.script);
        ASSERT_EQ(run.dumps.size(), c.followed.size() + 1);
        const Json& first = run.dumps[0];
        EXPECT_EQ(first["currentState"].n, 3);
        // The link of spot 0 tells the sceneries apart: the first ones leave it at "none",
        // Next.scn has the endless level there.
        EXPECT_EQ(first["HotSpots"][0]["LinkedLevel"].s, "none") << "still on the first scenery";
        for (size_t i = 0; i < c.followed.size(); ++i) {
            const Json& d = run.dumps[i + 1];
            if (c.followed[i] == "Next") {
                EXPECT_EQ(d["currentState"].n, 3);
                EXPECT_EQ(d["HotSpots"][0]["LinkedLevel"].s, Lvl("Endless")) << "on Next.scn";
            } else if (c.followed[i] == "level") {
                EXPECT_EQ(d["currentState"].n, 2);
                EXPECT_EQ(d["CurrentMode"].s, Lvl("Endless"));
            } else {
                EXPECT_EQ(d["currentState"].n, 3);
                // Loading Next.scn would have replaced this value by "none", so it proves that the
                // subtitled scenery is still up.
                EXPECT_EQ(d["AfterSound_Scn"].s, Scn("Next")) << "still waiting for Next";
                EXPECT_FALSE(d["VoicePlaying"].b);
            }
        }
    }
    auto run = Play(game, "set SoundOn false\n" + Load(Scn("Spoken")) + "frames 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_FALSE(run.dumps[0]["VoicePlaying"].b) << "no voice without sound";
    // The scenery is loaded twice, so Broken.wav is asked for twice in one run; the log must not
    // repeat the complaint.
    run = Play(game, Load(Scn("Broken")) + "frames 2\n" + Load(Scn("Broken")) + "frames 2\n");
    EXPECT_EQ(Count(run.log, "Broken.wav"), 1u) << "one log line for the voice\n" << run.log;
}

TEST(StoryScreen, TheVoiceStartsWhenTheSubtitleWindowArrives) {
    Scene first;
    first.voice = "\\Audio\\Voice\\Start.wav";
    first.subtitle = "Scn_Start";
    first.spots[0] = {300, 300, Scn("Second"), "none"};
    first.spots[1] = {700, 300, "none", Lvl("Won")};
    // Second has the same spots and voice as First, so its text is what tells the two apart in the
    // dumps.
    Scene second = first;
    second.subtitle = "Scn_Corridor";
    Scene unsubtitled = first;
    unsubtitled.subtitle = "none";
    const fs::path game =
        StoryGame("arrives", {{"Data/Scenery/First.scn", first.Text()},
                              {"Data/Scenery/Second.scn", second.Text()},
                              {"Data/Scenery/Unsubtitled.scn", unsubtitled.Text()},
                              {"Data/GameModes/Won.bgm", WonAtOnce(Scn("First")).Text()}});
    {
        // Without a subtitle there is nothing to wait for.
        auto run = Play(game, Load(Scn("Unsubtitled")) + "dump\nframes 1\ndump\n");
        // Without a subtitle the animation counts as finished right at the load, but the voice
        // still needs a frame to start: dump 0 is taken before that frame, dump 1 after it.
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_TRUE(run.dumps[0]["FinishedSubtitleAnim"].b);
        EXPECT_FALSE(run.dumps[0]["PlayedSnd"].b);
        EXPECT_TRUE(run.dumps[1]["PlayedSnd"].b) << "the first frame";
        EXPECT_TRUE(run.dumps[1]["VoicePlaying"].b);
    }
    auto run = Play(game, Load(Scn("First")) + "frames 1\ndump\nwait 0.55\ndump\nwait 0.1\ndump\n" +
                              // the window is up: the next scenery speaks at once
                              Click(SpotMouse(300, 300)) + "dump\n" +
                              // a level hides the window; the scenery after it waits for it again
                              Click(SpotMouse(700, 300)) + "frames 8\ndump\nwait 0.7\ndump\n");
    // The window rises 384 pixels, from 768 + 128 to 768 - 256, at 650 a second, which takes 0.591
    // s. Dump 1 comes after 1 / 60 + 0.55 = 0.567 s, still on the way, and dump 2 after 0.667 s. A
    // change of the speed or the heights needs new waits in the script.
    ASSERT_EQ(run.dumps.size(), 6u);
    EXPECT_FALSE(run.dumps[0]["PlayedSnd"].b);
    EXPECT_GT(run.dumps[0]["SubtitleWndY"].n, 768 - 256);
    EXPECT_FALSE(run.dumps[1]["PlayedSnd"].b) << "still rising";
    EXPECT_TRUE(run.dumps[2]["PlayedSnd"].b) << "arrived after 384 / 650 s";
    EXPECT_TRUE(run.dumps[2]["FinishedSubtitleAnim"].b);
    EXPECT_EQ(run.dumps[2]["SubtitleWndY"].n, 768 - 256);
    EXPECT_TRUE(Has(run.dumps[3]["Subtitle"].s, "Six doors"));
    EXPECT_TRUE(run.dumps[3]["PlayedSnd"].b) << "the window was still up";
    // Here First was left by way of a level that is won at once and leads back to it. The eight
    // frames are enough for that round trip but not for the window to rise again.
    const Json& after_level = run.dumps[4];
    EXPECT_EQ(after_level["currentState"].n, 3);
    EXPECT_TRUE(Has(after_level["Subtitle"].s, "found your way")) << "back on First";
    EXPECT_FALSE(after_level["PlayedSnd"].b) << "the window rises again first";
    EXPECT_GT(after_level["SubtitleWndY"].n, 768 - 256);
    EXPECT_TRUE(run.dumps[5]["PlayedSnd"].b);
}

// [SECTION] Mouse

TEST(StoryScreen, HotSpotsActOnThePressNextOnTheRelease) {
    Scene s;
    s.subtitle = "Scn_Start";
    s.after_scn = Scn("Next");
    s.spots[0] = {640, 300, "none", Lvl("Endless")};
    Scene next;
    next.spots[0] = {640, 300, "none", Lvl("Endless")};
    const fs::path game = StoryGame("mouse", {{"Data/Scenery/A.scn", s.Text()},
                                              {"Data/Scenery/Next.scn", next.Text()},
                                              {"Data/GameModes/Endless.bgm", Endless().Text()}});
    // A press on a hot spot acts at once, so this point must lie clear of spot 0, which covers x
    // 462 to 562 at 1024 x 768.
    const std::string away = Mouse(100, 100);
    auto run = Play(game, Load(Scn("A")) + "wait 1\n" +
                              // pressed on Next, released elsewhere
                              Press(NextMouse()) + "move " + away + "\nframes 1\nrelease left\nframes 2\ndump\n" +
                              // pressed elsewhere, released on Next
                              Press(away) + "move " + NextMouse() + "\nframes 1\nrelease left\nframes 1\ndump\n" +
                              "frames 1\ndump\n" +
                              // a hot spot acts while the button is still down
                              Press(SpotMouse(640, 300)) + "dump\nrelease left\nframes 1\n");
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_FALSE(run.dumps[0]["ClickedNxt"].b) << "a release elsewhere is no click";
    EXPECT_EQ(run.dumps[0]["AfterSound_Scn"].s, Scn("Next"));
    // The click is noted in the frame of the release and acted on in the next, so this dump shows
    // the flag and the following one the new scenery, with the flag cleared.
    EXPECT_TRUE(run.dumps[1]["ClickedNxt"].b) << "a release over Next is";
    EXPECT_EQ(run.dumps[2]["AfterSound_Scn"].s, "none") << "on Next.scn";
    EXPECT_FALSE(run.dumps[2]["ClickedNxt"].b);
    EXPECT_EQ(run.dumps[3]["currentState"].n, 2) << "the level started on the press";
}

TEST(StoryScreen, DoneRoomsShutOnlyTheCorridorAndAnInertHotSpotBlocksThoseAboveIt) {
    Scene s;
    // A spot 200 wide reaches 100 to each side: spot 1 covers x 600 to 800 and spot 2 covers 700
    // to 900. A click at 750 lies in both, and the inert one with the lower number takes it; at
    // 850 spot 2 alone is hit.
    s.w = 200;
    s.h = 200;
    s.spots[0] = {300, 300, "none", Lvl("Endless")};
    s.spots[1] = {700, 300, "none", "none"};  // inert, over the left half of spot 2
    s.spots[2] = {800, 300, "none", Lvl("Endless")};
    const fs::path game = StoryGame("rooms", {{"Data/GameModes/Endless.bgm", Endless().Text()}});
    const struct {
        const char* name;
        int background;
        int x;
        bool room_0_done;
        int state;
    } kCases[] = {
        {"a done room on the corridor", 3, 300, true, 3},
        {"an open room on the corridor", 3, 300, false, 2},
        {"a done flag elsewhere", 4, 300, true, 2},
        {"where the inert spot lies over spot 2", 4, 750, false, 3},
        {"spot 2 beside the inert one", 4, 850, false, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene = s;
        scene.background = c.background;
        // A.scn is written anew for each case into the same game folder, which works because each
        // case starts its own run. The stream closes with the statement, before that run.
        std::ofstream(game / "Data/Scenery/A.scn") << scene.Text();
        const std::string done = c.room_0_done ? "true" : "false";
        auto run = Play(game, "set HotSpotProgress [" + done + ",false,false,false,false,false]\n" + Load(Scn("A")) +
                                  "wait 1.1\n" + Click(SpotMouse(c.x, 300)) + "dump\n");
        ASSERT_EQ(run.dumps.size(), 1u);
        // Once the level has started, the backdrop is the level's, here 1, and not the scenery's.
        EXPECT_EQ(run.dumps[0]["Backdrop_Type"].n, c.state == 2 ? 1 : c.background);
        EXPECT_EQ(run.dumps[0]["currentState"].n, c.state);
    }
}

// [SECTION] The end and bad data

TEST(StoryBadData, AScenerySendsThePlayerBackToTheMenuOnlyWhenNothingCanFollowIt) {
    Scene nowhere;
    // The voice holds the scenery open for a while, so that a first dump can show that it didn't
    // leave before the line was over.
    nowhere.voice = "\\Audio\\Voice\\Start.wav";
    nowhere.spots[0] = {640, 300, "none", "none"};
    Scene nowhere_subtitled = nowhere;
    nowhere_subtitled.subtitle = "Scn_Start";
    Scene to_gone;
    // Gone.scn doesn't exist, and a file that can't be read keeps all values, after_scn too. The
    // scenery would thus follow itself without end if the game didn't give up and go to the menu.
    to_gone.after_scn = Scn("Gone");
    Scene hot_spot_only;
    // Spot 2 leads to the missing file, spot 3 to a level. The scenery has no voice and no
    // follow-up, and must stay on screen because a hot spot still leads on.
    hot_spot_only.spots[2] = {640, 300, Scn("Gone"), "none"};
    hot_spot_only.spots[3] = {900, 300, "none", Lvl("Endless")};
    const fs::path game = StoryGame("nowhere", {{"Data/Scenery/Nowhere.scn", nowhere.Text()},
                                                {"Data/Scenery/Subtitled.scn", nowhere_subtitled.Text()},
                                                {"Data/Scenery/ToGone.scn", to_gone.Text()},
                                                {"Data/Scenery/HotSpot.scn", hot_spot_only.Text()},
                                                {"Data/GameModes/Endless.bgm", Endless().Text()}});
    const struct {
        const char* name;
        std::string script;
        int state;
        std::string log;
    } kCases[] = {
        {"no hot spot, no follow-up: once the line is over", Load(Scn("Nowhere")) + "frames 2\ndump\ncall WaitForVoice 5\nframes 1\n",
         1, "The scenery \"\\Data\\Scenery\\Nowhere.scn\" leads nowhere"},
        {"with a subtitle: once Next is clicked",
         Load(Scn("Subtitled")) + "wait 1\ncall WaitForVoice 5\nframes 2\ndump\n" + Click(NextMouse()) + "frames 1\n", 1,
         "The scenery \"\\Data\\Scenery\\Subtitled.scn\" leads nowhere"},
        {"the first scenery of the run is missing", Load(Scn("00_missing")) + "frames 2\n", 1,
         "Cannot read the scenery \"\\Data\\Scenery\\00_missing.scn\""},
        {"a follow-up that is missing: no loop", Load(Scn("ToGone")) + "frames 5\n", 1,
         "The scenery \"\\Data\\Scenery\\Gone.scn\" leads nowhere"},
        {"a hot spot that leads on keeps the scenery", Load(Scn("HotSpot")) + "frames 3\n", 3, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto run = Play(game, c.script + "dump\n");
        ASSERT_FALSE(run.dumps.empty());
        // Two dumps mean that the script took one of its own before the end of the line; the other
        // cases have the final one alone.
        if (run.dumps.size() == 2) {
            EXPECT_EQ(run.dumps[0]["currentState"].n, 3) << "not before the line is over";
        }
        const Json& d = run.dumps.back();
        EXPECT_EQ(d["currentState"].n, c.state);
        if (c.state == 1) {
            EXPECT_EQ(d["Mus"].s, "\\Audio\\MainMenu.ogg");
            EXPECT_FALSE(d["VoicePlaying"].b);
        }
        if (!c.log.empty()) {
            EXPECT_TRUE(Has(run.log, c.log)) << run.log;
        }
        // In particular, the follow-up case must not try the missing file again in each of its
        // five frames.
        EXPECT_LE(Count(run.log, "Cannot read the scenery"), 1u) << run.log;
    }
}

TEST(StoryBadData, PathsThatLeaveTheGameFolderAreRefused) {
    Scene s;
    s.music = "\\..\\..\\music.wav";
    s.voice = "\\Audio\\..\\..\\voice.wav";
    s.spots[0] = {640, 300, "\\..\\x.scn", "none"};
    s.spots[1] = {900, 300, "none", "\\Data/../../x.bgm"};
    // The one good link. Without it the scenery would have nothing to follow once the rest is
    // refused, and the menu would come up instead.
    s.spots[2] = {200, 300, "none", Lvl("Endless")};
    s.after_scn = "\\Data\\Scenery\\..\\..\\..\\etc.scn";
    const fs::path game = StoryGame("refused", {{"Data/Scenery/A.scn", s.Text()}, {"Data/GameModes/Endless.bgm", Endless().Text()}});
    auto run = Play(game, Load(Scn("A")) + "frames 2\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    const Json& d = run.dumps[0];
    EXPECT_EQ(d["currentState"].n, 3);
    EXPECT_EQ(d["LoadMus"].s, "none");
    EXPECT_EQ(d["VoiceFile"].s, "none");
    EXPECT_EQ(d["HotSpots"][0]["LinkedScenery"].s, "none");
    EXPECT_EQ(d["HotSpots"][1]["LinkedLevel"].s, "none");
    EXPECT_EQ(d["HotSpots"][2]["LinkedLevel"].s, Lvl("Endless"));
    EXPECT_EQ(d["AfterSound_Scn"].s, "none");
    // The music, the voice, the scenery of spot 0, the level of spot 1 and the follow-up give one
    // log line each.
    EXPECT_EQ(Count(run.log, "Refused the path"), 5u) << run.log;

    // The scenery asked for, too: nothing is read, and with nothing to follow, the menu.
    run = Play(game, Load("\\..\\Data\\Scenery\\A.scn") + "frames 2\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_TRUE(Has(run.log, "Refused the path \"\\..\\Data\\Scenery\\A.scn\"")) << run.log;
    EXPECT_EQ(run.dumps[0]["currentState"].n, 1);
}

// [SECTION] Pictures

TEST(StoryPictures, ThePortraitShowsThroughTheWindowAndTheHintBoxHoldsItsLines) {
    Scene s;
    s.background = 4;  // a room without streaks, so nothing moves between the pictures
    // All three sceneries share this subtitle, so the window stays up between them with the same
    // text, and a difference inside it comes from the portrait.
    s.subtitle = "Scn_Start";
    s.character = "Ravo_Neutral";
    s.hint0 = "Hint_Doors";
    s.hint1 = "Hint_Doors_2";
    s.spots[0] = {640, 300, "none", Lvl("Endless")};
    Scene bare = s;
    bare.character = "none";
    bare.hint0 = "none";
    bare.hint1 = "none";
    Scene one_hint = s;
    one_hint.hint1 = "none";
    const fs::path game = StoryGame("pictures", {{"Data/Scenery/A.scn", s.Text()},
                                                 {"Data/Scenery/Bare.scn", bare.Text()},
                                                 {"Data/Scenery/One.scn", one_hint.Text()},
                                                 {"Data/GameModes/Endless.bgm", Endless().Text()}});
    for (const Screen& screen : {kWide, kNormal, kNarrow}) {
        SCOPED_TRACE(screen.name);
        auto run = Play(game,
                        "set HotSpotProgress [true,true,true,false,false,false]\n" + Load(Scn("A")) +
                            "wait 2\nmove 5 5\nframes 1\nshot full\ndump\n" + Load(Scn("One")) + "wait 1.1\nmove 5 5\nframes 1\nshot one\n" +
                            Load(Scn("Bare")) + "wait 1.1\nmove 5 5\nwait 1\nshot bare\ndump\n",
                        screen);
        // The mouse is parked at (5, 5) before each shot, so the pointer adds no differences of
        // its own.
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(run.dumps[0]["HintAlpha"].n, 1);
        EXPECT_EQ(run.dumps[1]["HintAlpha"].n, 0) << "faded out without a hint";
        std::vector<uint32_t> full, one, bare_px;
        int w = 0, h = 0;
        ASSERT_TRUE(harness::ReadPng(run.shots / "full.png", w, h, full));
        ASSERT_EQ(w, screen.w);
        ASSERT_EQ(h, screen.h);
        ASSERT_TRUE(harness::ReadPng(run.shots / "one.png", w, h, one));
        ASSERT_TRUE(harness::ReadPng(run.shots / "bare.png", w, h, bare_px));
        // How many pixels of a rectangle differ between two pictures.
        auto differ = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1, int y1) {
            int n = 0;
            // x1 and y1 are exclusive, and the rectangles aren't clipped, so they must lie inside
            // the picture. Rows are w pixels long; one w serves all three shots, as they come from
            // one run on one screen size.
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) n += a[size_t(y * w + x)] != b[size_t(y * w + x)];
            return n;
        };
        const int top = screen.h - 256;
        // The rectangle starts 16 pixels inside the window and is 224 by 224 = 50176 pixels, so
        // about two fifths of it must change.
        EXPECT_GT(differ(full, bare_px, 16, top + 16, 240, top + 240), 20000) << "the portrait";
        EXPECT_GT(differ(full, bare_px, screen.w / 2 - 200, 10, screen.w / 2 + 200, 40), 200) << "the first hint line";
        EXPECT_GT(differ(full, one, screen.w / 2 - 200, 42, screen.w / 2 + 200, 70), 200) << "the second hint line";
        // Without a second line the first must not move by even a pixel.
        EXPECT_EQ(differ(full, one, screen.w / 2 - 200, 10, screen.w / 2 + 200, 40), 0) << "the first line stays";
    }
}

// [SECTION] Sound

// A Hann-windowed projection onto a sine: the amplitude (0..1 of full scale) of hz in the
// samples, for a window holding many periods.
double ToneAmplitude(const std::vector<float>& samples, size_t from, size_t count, double hz) {
    // For a sine of amplitude A at hz, the root of re * re + im * im comes to about A * weight /
    // 2, hence the factor 2 and the division at the end. Using both cosine and sine makes the
    // result independent of the tone's phase.
    double re = 0, im = 0, weight = 0;
    // count must be at least 2, because of count - 1 below, and from + count must not pass the end
    // of samples.
    for (size_t i = 0; i < count; ++i) {
        // The weights fall to 0 at both ends of the window. For 0.1 s this keeps a tone's main
        // share within about 20 Hz, and the tones of the sound test lie more than 100 Hz apart.
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(count - 1));
        const double phase = 2 * std::numbers::pi * hz * double(from + i) / kRate;
        re += w * samples[from + i] * std::cos(phase);
        im += w * samples[from + i] * std::sin(phase);
        weight += w;
    }
    return 2 * std::sqrt(re * re + im * im) / weight;
}

TEST(StorySound, AVoiceLineIsHeardUnderTheMusicAtSixTenthsAndTheMusicCanBeSilencedOrContinued) {
    // Three sceneries, each with its own voice: the music starts and is lowered under the
    // first line, is silenced by "none" under the second and comes back by "continue".
    const double kSecondHz = 659, kThirdHz = 784;
    Scene first;
    first.music = "\\Audio\\Story.wav";
    first.voice = "\\Audio\\Voice\\First.wav";
    first.spots[0] = {640, 300, "none", Lvl("Endless")};
    Scene second = first;
    second.music = "none";
    second.voice = "\\Audio\\Voice\\Second.wav";
    Scene third = first;
    third.music = "continue";
    third.voice = "\\Audio\\Voice\\Third.wav";
    using test_sounds::ToneWav;
    const fs::path game = StoryGame(
        "disk", {{"Data/Scenery/First.scn", first.Text()},
                 {"Data/Scenery/Second.scn", second.Text()},
                 {"Data/Scenery/Third.scn", third.Text()},
                 {"Data/GameModes/Endless.bgm", Endless().Text()},
                 {"Audio/Voice/First.wav", ToneWav(1.0, kVoiceHz, kRate, kToneAmplitude)},
                 {"Audio/Voice/Second.wav", ToneWav(1.0, kSecondHz, kRate, kToneAmplitude)},
                 {"Audio/Voice/Third.wav", ToneWav(1.0, kThirdHz, kRate, kToneAmplitude)}});
    // SDL's disk driver writes the sound it would have played to this file, which
    // SDL_DISKAUDIOFILE names.
    const fs::path out = harness::TempDir("disk-out") / "out.raw";
    // The dump must catch the voice still speaking; then the script waits for its end, so one
    // scenery's voice is over before the next is loaded.
    const std::string line = "frames 2\ndump\ncall WaitForVoice 5\n";
    auto run = Play(game, Load(Scn("First")) + line + Load(Scn("Second")) + line + Load(Scn("Third")) + line + "dump\n",
                    kNormal, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + out.string() + "'");
    ASSERT_EQ(run.dumps.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(run.dumps[i]["VoicePlaying"].b) << i;
        EXPECT_TRUE(run.dumps[i]["MusicPlaying"].b) << i << ": the music runs on, also when silenced";
    }
    EXPECT_FALSE(run.dumps[3]["VoicePlaying"].b);

    // The mixer writes 16-bit stereo at its rate; the left channel is enough.
    const std::string raw = Slurp(out);
    // A pair of stereo samples is 4 bytes, so two seconds are 44100 * 4 * 2 = 352800 bytes.
    ASSERT_GT(raw.size(), size_t(kRate) * 4 * 2) << "at least two seconds of output";
    std::vector<float> left(raw.size() / 4);
    for (size_t i = 0; i < left.size(); ++i) {
        int16_t s;
        memcpy(&s, raw.data() + i * 4, 2);
        left[i] = float(s) / 32768.0f;
    }
    // In windows of 0.1 s: where each voice sounds, how loud the music is under it.
    const size_t window = kRate / 10;
    struct Phase {
        double voice_hz, music_gain;
        int windows = 0;
        double music = 0;
    };
    // Each voice has a pitch of its own, so the output itself shows which scenery was speaking and
    // no time stamps are needed. The second number is the gain expected for the music under it;
    // 0.0 is the scenery with music "none".
    Phase phases[] = {{kVoiceHz, 0.6}, {kSecondHz, 0.0}, {kThirdHz, 0.6}};
    for (size_t from = 0; from + window <= left.size(); from += window) {
        for (Phase& p : phases) {
            // A window counts for a voice when its tone reaches 0.8 * 0.25 = 0.2, which leaves out
            // silence and windows the voice barely touches.
            if (ToneAmplitude(left, from, window, p.voice_hz) < 0.8 * kToneAmplitude) continue;
            ++p.windows;
            p.music += ToneAmplitude(left, from, window, kMusicHz);
        }
    }
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.voice_hz);
        // A voice of 1 s fills about nine windows of 0.1 s, so five leave some room. The check
        // also guards the division by windows below.
        ASSERT_GE(p.windows, 5) << "the voice line was heard at full volume";
        // With a gain of 0.6 the mean is 0.6 * 0.25 = 0.15, and dividing by the tone's amplitude
        // gives 0.6 back.
        EXPECT_NEAR(p.music / p.windows / kToneAmplitude, p.music_gain, 0.07) << "the music under it";
    }
}

}  // namespace
