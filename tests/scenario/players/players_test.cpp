// The players under brv-replay on the shipped game folder: the profile window opening by itself
// on the first start, a name typed and greeted, players switched with their progress, the
// delete question, the trophy rules firing in a level with the pop-up, and the files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "level_data.h"
#include "replay_harness.h"

namespace fs = std::filesystem;
using harness::Json;

namespace {

// Scripts of clicks, keys and waits are replayed against the game, and the outcome is checked in
// state dumps, the run log and the ini files left on disk. A test prepares a home folder with
// Windowed, adds existing players with WriteList when it needs them, and passes the script to
// Play. The folder must be filled before Play, because the replay starts the game on it. Dumps
// come back in script order, so the index used in a check is the position of its dump command in
// the script. The same home path is read again after the run to see what was saved.
const char* kWindowed = "[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n";
// The logos skipped, the menu up and its windows slid in.
const char* kToMenu = "wait 2.5\nkey space\nwait 1\n";

// At 1024 x 768 the profile window rests at (256, 128). Mouse positions are the pointer plus
// (10, 3), the tip of the cursor.
std::string Mouse(float px, float py) { return std::to_string(int(px + 10)) + " " + std::to_string(int(py + 3)); }
// The values are positions in a grid of two columns, and ClickButton computes with them: even is
// left, odd is right, below 2 is the upper row. Renumbering them moves the clicks.
enum { New = 0, Delete = 1, Select = 2, Cancel = 3 };
// Adds the window's corner, the button's offset and a point inside the button. Delete (1) gives
// 256 + 264 + 100 = 620 and 128 + 352 + 27 = 507, which Mouse turns into "click 630 510".
std::string ClickButton(int i) {
    return "click " + Mouse(256 + (i % 2 ? 264 : 48) + 100, 128 + (i < 2 ? 352 : 410) + 27) + "\n";
}
// Rows count from 0 and lie 40 pixels apart. Row 1 gives y = 128 + 110 + 40 + 18 = 296, so the
// command is "click 522 299".
std::string PressRow(int i) { return "click " + Mouse(512, 128 + 110 + 40 * i + 18) + "\n"; }
// The wait is part of the step, so that the row and button clicks that follow meet a window at
// rest.
std::string ClickBanner() { return "click " + Mouse(512, 740) + "\nwait 1\n"; }
// These are final mouse positions with the cursor offset already in them, so they must not go
// through Mouse.
const char* kAnswerYes = "click 412 440\n";

fs::path Saves(const fs::path& home) { return home / "Documents" / "Brv_Saves"; }

// Binary mode keeps the \r\n endings that the checks search for. A file that cannot be opened
// gives an empty string, so a Has check on it fails.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The folder must already exist, since a stream does not create it. The temporary stream closes at
// the end of the statement, so the file is complete before a replay starts.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

harness::Options Windowed(const std::string& config = kWindowed) {
    harness::Options o;
    o.home = harness::TempDir("players-home");
    fs::create_directories(Saves(o.home));
    Write(Saves(o.home) / "Config.ini", config);
    return o;
}

// A bad exit status is recorded with the error output, but the run is still returned. Callers that
// index the dumps therefore assert their number first.
harness::Run Play(const std::string& script, const harness::Options& o) {
    harness::Run run = harness::Replay(script, o);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

// Writes all five slots. {"Anna", "Bert"} gives Pr_0 and Pr_1 their names with HasPr = 1, and
// slots 2 to 4 the name "none" with HasPr = 0. The flag, not the name, marks a slot as used, which
// lets a test have a player really called none.
void WriteList(const fs::path& home, const std::vector<std::string>& names, int current) {
    std::string text = "[BRIMVELDER PROFILES]\r\nCurrentPr = " + std::to_string(current) + "\r\n";
    for (int i = 0; i < 5; ++i)
        text += "Pr_" + std::to_string(i) + " = " + (i < int(names.size()) ? names[i] : "none") + "\r\n";
    for (int i = 0; i < 5; ++i) text += "HasPr_" + std::to_string(i) + " = " + (i < int(names.size()) ? "1" : "0") + "\r\n";
    Write(Saves(home) / "ProfileList.ini", text);
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The players are reached through the main menu; a build still without it has nothing to show.
bool HasMainMenu() {
    // The static is initialised once, so however many tests ask, the probing replay runs a single
    // time per process.
    static const bool has = [] {
        harness::Run run = harness::Replay("dump\n");
        return run.dumps.size() == 1 && run.dumps[0].Has("CurrentUserName");
    }();
    return has;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave the helper and the test would go on.
#define NEEDS_MAIN_MENU() \
    if (!HasMainMenu()) GTEST_SKIP() << "the main menu is not in this build"

TEST(FirstStart, TheWindowOpensByItselfAndTheTypedNameIsGreeted) {
    NEEDS_MAIN_MENU();
    harness::Options o = Windowed();
    // Select is clicked before New on purpose: with no player it must leave the window open, and
    // the second dump shows that only New had an effect.
    auto run = Play(std::string(kToMenu) + "dump\n" + ClickButton(Select) + ClickButton(New) +
                        "text Anna\ndump\nkey enter\ndump\n" + ClickButton(Cancel) + "wait 1\ndump\n",
                    o);
    ASSERT_EQ(run.dumps.size(), 4u);
    const Json& opened = run.dumps[0];
    EXPECT_EQ(opened["MState"].n, 5) << "msProfile";
    EXPECT_TRUE(opened["IsProfileActive"].b);
    EXPECT_TRUE(opened["NoProfileAtAll"].b);
    EXPECT_EQ(opened["CurrentUserName"].s, " ");
    const Json& typing = run.dumps[1];
    EXPECT_TRUE(typing["Typing"].b) << "only New reacted";
    EXPECT_EQ(typing["m_Text"].s, "Anna");
    EXPECT_EQ(typing["m_Pos"].n, 4);
    EXPECT_TRUE(typing["IsProfileActive"].b) << "Select did nothing without a player";
    const Json& named = run.dumps[2];
    EXPECT_EQ(named["Profiles"][0]["ProfileName"].s, "Anna");
    EXPECT_TRUE(named["Profiles"][0]["HasProfile"].b);
    EXPECT_EQ(named["CurrentUserName"].s, "Anna");
    EXPECT_FALSE(named["NoProfileAtAll"].b);
    EXPECT_TRUE(named["IsProfileActive"].b) << "the window stays open";
    const Json& menu = run.dumps[3];
    EXPECT_EQ(menu["MState"].n, 0) << "back on the main page";
    EXPECT_FALSE(menu["IsProfileActive"].b);
    EXPECT_TRUE(Has(Read(Saves(o.home) / "ProfileList.ini"), "Pr_0 = Anna\r\n"));
    EXPECT_TRUE(fs::exists(Saves(o.home) / "Anna.ini"));
    EXPECT_TRUE(Has(run.log, "Successfully created new profile."));
}

// Left puts the caret before ß and backspace then removes the i, so "Jörg Weiß" becomes "Jörg
// Weß". Both the caret steps and the file name have to treat an umlaut as one letter.
TEST(FirstStart, AGermanNameWithUmlautsKeepsItsLettersAndItsFile) {
    NEEDS_MAIN_MENU();
    harness::Options o = Windowed();
    auto run = Play(std::string(kToMenu) + ClickButton(New) + "text Jörg Weiß\nkey left\nkey backspace\nkey enter\ndump\n", o);
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["CurrentUserName"].s, "Jörg Weß");
    EXPECT_TRUE(fs::exists(Saves(o.home) / "Jörg Weß.ini"));
}

TEST(FirstStart, ANameStopsAtTwoHundredPixels) {
    NEEDS_MAIN_MENU();
    auto run = Play(std::string(kToMenu) + ClickButton(New) + "text " + std::string(63, 'W') + "\ndump\n", Windowed());
    ASSERT_EQ(run.dumps.size(), 1u);
    const int chars = int(run.dumps[0]["m_Pos"].n);
    EXPECT_GT(chars, 4);
    EXPECT_LT(chars, 63) << "the width stops the name first";
    // The text must be exactly as many W's as the caret position says, so the letters that did not
    // fit left no trace.
    EXPECT_EQ(run.dumps[0]["m_Text"].s, std::string(size_t(chars), 'W'));
}

// The two files differ in every value checked, so anything left over from the other player shows
// up.
TEST(Players, SwitchingRestoresEachPlayersStoryPositionPuzzleAndTrophies) {
    NEEDS_MAIN_MENU();
    harness::Options o = Windowed();
    WriteList(o.home, {"Anna", "Bert"}, 0);
    Write(Saves(o.home) / "Anna.ini",
          "[PROFILE]\r\nPCL = 12\r\nTP = \\Data\\GameModes\\Room_2.bgm\r\nT_C0 = 1\r\nT_A1 = 1\r\nSH_2 = 1\r\n");
    Write(Saves(o.home) / "Bert.ini",
          "[PROFILE]\r\nPCL = 31\r\nTP = \\Data\\GameModes\\Final_13.bgm\r\nT_P2 = 1\r\nT_R = 1\r\nSH_0 = 1\r\nSH_5 = 1\r\n");
    auto run = Play(std::string(kToMenu) + "dump\n" + ClickBanner() + PressRow(1) + ClickButton(Select) + "wait 1\ndump\n" +
                        ClickBanner() + PressRow(0) + ClickButton(Select) + "wait 1\ndump\n",
                    o);
    ASSERT_EQ(run.dumps.size(), 3u);
    // Dumps 0 and 2 are Anna before and after the visit to Bert, and must agree.
    for (int k : {0, 2}) {
        const Json& anna = run.dumps[k];
        EXPECT_EQ(anna["CurrentUserName"].s, "Anna");
        EXPECT_EQ(anna["PuzzleCurrentLvl"].n, 12);
        EXPECT_EQ(anna["StoryCurrentPuzzlePath"].s, "\\Data\\GameModes\\Room_2.bgm");
        EXPECT_TRUE(anna["UnlockedCombo"][0].b);
        EXPECT_TRUE(anna["UnlockedArcade"][1].b);
        EXPECT_FALSE(anna["UnlockedRelaxed"].b);
        EXPECT_TRUE(anna["HotSpotProgress"][2].b);
        EXPECT_FALSE(anna["HotSpotProgress"][0].b);
    }
    const Json& bert = run.dumps[1];
    EXPECT_EQ(bert["CurrentUserName"].s, "Bert");
    EXPECT_EQ(bert["CurrentProfileID"].n, 1);
    EXPECT_EQ(bert["MState"].n, 0);
    EXPECT_EQ(bert["PuzzleCurrentLvl"].n, 31);
    EXPECT_EQ(bert["StoryCurrentPuzzlePath"].s, "\\Data\\GameModes\\Final_13.bgm");
    EXPECT_TRUE(bert["UnlockedPuzzle"][2].b);
    EXPECT_TRUE(bert["UnlockedRelaxed"].b);
    EXPECT_FALSE(bert["UnlockedCombo"][0].b);
    EXPECT_TRUE(bert["HotSpotProgress"][5].b);
    EXPECT_FALSE(bert["HotSpotProgress"][2].b);
    EXPECT_TRUE(Has(Read(Saves(o.home) / "ProfileList.ini"), "CurrentPr = 0\r\n"));
}

TEST(Players, DeletingAPlayerAsksFirstAndRemovesItsFile) {
    NEEDS_MAIN_MENU();
    harness::Options o = Windowed();
    // Cleo in slot 2 is current and Bert in slot 1 is deleted. The later players move up, so the
    // current index has to go from 2 to 1 to stay with Cleo.
    WriteList(o.home, {"Anna", "Bert", "Cleo"}, 2);
    auto run = Play(std::string(kToMenu) + ClickBanner() + PressRow(1) + ClickButton(Delete) + "wait 1\ndump\n" +
                        ClickButton(Select) + "dump\n" + kAnswerYes + "wait 1\ndump\n",
                    o);
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_TRUE(run.dumps[0]["AskedDeletion"].b);
    EXPECT_TRUE(run.dumps[0]["IsActive"].b) << "the decision window asks";
    EXPECT_TRUE(run.dumps[1]["IsProfileActive"].b) << "Select behind the question does nothing";
    const Json& after = run.dumps[2];
    EXPECT_FALSE(after["AskedDeletion"].b);
    EXPECT_EQ(after["Profiles"][1]["ProfileName"].s, "Cleo");
    EXPECT_FALSE(after["Profiles"][2]["HasProfile"].b);
    EXPECT_EQ(after["CurrentProfileID"].n, 1) << "Cleo stays current in her new slot";
    EXPECT_EQ(after["CurrentUserName"].s, "Cleo");
    EXPECT_FALSE(fs::exists(Saves(o.home) / "Bert.ini"));
    EXPECT_TRUE(fs::exists(Saves(o.home) / "Cleo.ini"));
}

// "NONE" against "none" shows that names are compared without regard to case. The refusal keeps
// the typing open and slot 1 empty.
TEST(Players, ANameAlreadyTakenIsRefusedAndAPlayerNamedNoneIsAPlayer) {
    NEEDS_MAIN_MENU();
    harness::Options o = Windowed();
    WriteList(o.home, {"none"}, 0);
    Write(Saves(o.home) / "none.ini", "[PROFILE]\r\nPCL = 6\r\n");
    auto run = Play(std::string(kToMenu) + "dump\n" + ClickBanner() + ClickButton(New) + "text NONE\nkey enter\ndump\n", o);
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_FALSE(run.dumps[0]["NoProfileAtAll"].b);
    EXPECT_EQ(run.dumps[0]["CurrentUserName"].s, "none");
    EXPECT_EQ(run.dumps[0]["PuzzleCurrentLvl"].n, 6);
    EXPECT_TRUE(run.dumps[1]["Typing"].b);
    EXPECT_TRUE(run.dumps[1]["NameTaken"].b);
    EXPECT_FALSE(run.dumps[1]["Profiles"][1]["HasProfile"].b);
    // "[PROFILE]" and its \r\n take 11 characters, so offset 11 means PCL is still the first key
    // with its old value.
    EXPECT_EQ(Read(Saves(o.home) / "none.ini").find("PCL = 6"), 11u) << "the first player's file is untouched";
}

// A level started with a player: the rules fire at their thresholds, the pop-up slides in, and
// the trophies are in the player's file.
TEST(Trophies, TheRulesFireAtTheirThresholdInALevelAndThePopUpShows) {
    NEEDS_MAIN_MENU();
    harness::Options o = Windowed();
    o.data = levels::Game("trophies", {{"Data/GameModes/Free.bgm", levels::Mode{}.Text()}});
    WriteList(o.home, {"Anna"}, 0);
    // The count is set to 4 after the drag, so the line made by the swap is what brings it to 5.
    std::string script = std::string(kToMenu) + "call StartGameMode \\Data\\GameModes\\Free.bgm\nwait 1\n" +
                         "set Elements " + levels::ElementsJson(levels::Picture(levels::kOneMove)) + "\nframes 2\n" +
                         "set MultiLevelMap_CurrentLevel 4\n" + "drag " + levels::CellMouse(2, 8) + " " +
                         levels::CellMouse(3, 8) + "\n" +
                         // four lines counted already: the swap's own is the fifth
                         "set MatchesMadeSinceUserInteraction 4\n";
    // A dump after every single frame lets the loop below catch the frame in which a threshold is
    // crossed.
    for (int i = 0; i < 60; ++i) script += "frames 1\ndump\n";
    script += "wait 0.3\ndump\n";
    auto run = Play(script, o);
    ASSERT_EQ(run.dumps.size(), 61u);
    const Json& before = run.dumps[0];
    ASSERT_EQ(before["MatchesMadeSinceUserInteraction"].n, 4) << "the swap's line is not judged yet";
    EXPECT_FALSE(before["UnlockedCombo"][0].b) << "not before the fifth line";
    EXPECT_FALSE(before["UnlockedArcade"][0].b) << "not before a match";
    EXPECT_FALSE(before["DisplayingTrophy"].b);
    // The highest count so far is compared, not the current one, because a trophy stays unlocked
    // when the count falls. After 5 and then 0, the first combo trophy is still expected. The
    // equality also fails if a trophy comes too early.
    double most = 0;
    bool popped = false;
    for (const Json& d : run.dumps) {
        const double m = d["MatchesMadeSinceUserInteraction"].n;
        most = std::max(most, m);
        EXPECT_EQ(d["UnlockedCombo"][0].b, most >= 5) << "line " << m;
        EXPECT_EQ(d["UnlockedCombo"][1].b, most >= 10) << "line " << m;
        EXPECT_EQ(d["UnlockedCombo"][2].b, most >= 20) << "line " << m;
        // The count starts at 4, so reaching 5 is also the sign that the first match has happened.
        EXPECT_EQ(d["UnlockedArcade"][0].b, most >= 5) << "the first match finds arcade level 4";
        EXPECT_FALSE(d["UnlockedArcade"][1].b);
        popped = popped || d["DisplayingTrophy"].b;
    }
    // Without this the loop would pass on a run where no match happened and every trophy stayed
    // locked.
    ASSERT_GE(most, 5);
    EXPECT_TRUE(popped);
    EXPECT_LT(run.dumps.back()["TrophyPosX"].n, 1024) << "the pop-up has slid in from the right edge";
    const std::string file = Read(Saves(o.home) / "Anna.ini");
    EXPECT_TRUE(Has(file, "T_C0 = 1\r\n")) << file;
    EXPECT_TRUE(Has(file, "T_A0 = 1\r\n"));
    // A locked trophy is written out as 0, not left out of the file.
    EXPECT_TRUE(Has(file, "T_A1 = 0\r\n"));
}

TEST(Trophies, StartingALevelSavesThePuzzleNumber) {
    NEEDS_MAIN_MENU();
    harness::Options o = Windowed();
    o.data = levels::Game("puzzle-number", {{"Data/GameModes/Free.bgm", levels::Mode{}.Text()}});
    WriteList(o.home, {"Anna"}, 0);
    // The number is changed in memory only and the test writes no Anna.ini, so PCL = 17 on disk
    // must come from starting the level.
    auto run = Play(std::string(kToMenu) + "set PuzzleCurrentLvl 17\ncall StartGameMode \\Data\\GameModes\\Free.bgm\nframes 2\n", o);
    EXPECT_TRUE(Has(Read(Saves(o.home) / "Anna.ini"), "PCL = 17\r\n"));
}

}  // namespace
