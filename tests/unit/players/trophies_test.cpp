// The trophy rules at their thresholds, the pop-up hand-over, the save after every check, and
// the trophy window's place and hover texts.
#include <string>
#include <vector>

#include "app/startup.h"
#include "assets/catalogue.h"
#include "engine/hgefont.h"
#include "game/board.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "players_fixture.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"

// The sounds the rules play, counted (the link wraps PlayGameSound).
static std::vector<int> g_Sounds;
// The linker's wrap option sends calls of PlayGameSound(int) to this name, which is __wrap_
// followed by the mangled symbol. extern "C" keeps the compiler from mangling it again, and a
// change of the function's parameters changes the symbol and so this name.
extern "C" void __wrap__Z13PlayGameSoundi(int id) { g_Sounds.push_back(id); }

namespace players_test {
namespace {

// Adds recognisable trophy pictures and an empty sound record to the players' fixture.
struct Trophies : PlayersTest {
    // Stand-ins for the trophy pictures: the rules only hand the pointer on.
    char fakes[15] = {};
    std::vector<hgeSprite**> sprites = {&T_Combo_3,  &T_Combo_5,  &T_Combo_10, &T_Arcade_0, &T_Arcade_1,
                                        &T_Arcade_2, &T_Puzzle_0, &T_Puzzle_1, &T_Puzzle_2, &T_Story_0,
                                        &T_Story_1,  &T_Story_2,  &T_Story_3,  &T_Story_4};
    void SetUp() override {
        PlayersTest::SetUp();
        // Each picture gets a different address, so comparing TrophyDisplay with a picture tells
        // which trophy is shown. No sprite lies behind the address, so these tests must never draw
        // one.
        for (size_t i = 0; i < sprites.size(); ++i) *sprites[i] = reinterpret_cast<hgeSprite*>(&fakes[i]);
        g_Sounds.clear();
    }
    void TearDown() override {
        // Cleared before the base class calls FreeTrophies, which must not get hold of addresses
        // that are no sprites.
        for (hgeSprite** s : sprites) *s = nullptr;
        PlayersTest::TearDown();
    }
    // Counts the won trophies of all groups, the Relaxed one and the sixth story flag included; a
    // bool adds 0 or 1.
    int Won() const {
        int n = UnlockedRelaxed;
        for (const bool* g : {UnlockedCombo, UnlockedArcade, UnlockedPuzzle})
            for (int i = 0; i < 3; ++i) n += g[i];
        for (bool f : UnlockedStory) n += f;
        return n;
    }
};

TEST_F(Trophies, ACascadeWinsTheComboTrophiesAtTheFifthTenthAndTwentiethLine) {
    for (int line = 1; line <= 25; ++line) {
        MatchesMadeSinceUserInteraction = line;
        CheckTrophyConditions();
        EXPECT_EQ(UnlockedCombo[0], line >= 5) << line;
        EXPECT_EQ(UnlockedCombo[1], line >= 10) << line;
        EXPECT_EQ(UnlockedCombo[2], line >= 20) << line;
        if (line == 5) {
            EXPECT_EQ(TrophyDisplay, T_Combo_3);
        } else if (line == 10) {
            EXPECT_EQ(TrophyDisplay, T_Combo_5);
        } else if (line == 20) {
            EXPECT_EQ(TrophyDisplay, T_Combo_10);
        }
    }
    // The rules still hold on the lines after each threshold, so without a look at the flag the
    // sound would play again on every one of them.
    EXPECT_EQ(g_Sounds, (std::vector<int>{5, 5, 5})) << "one power-up sound per trophy, none again";
    EXPECT_TRUE(DisplayingTrophy);
}

TEST_F(Trophies, ArcadeLevelTwelveWinsAllThreeAtOnceAndShowsTheLast) {
    MultiLevelMap_CurrentLevel = 3;
    CheckTrophyConditions();
    EXPECT_FALSE(UnlockedArcade[0]);
    EXPECT_FALSE(DisplayingTrophy);
    // Jumping from level 3 to 12 fulfils all three rules within one check. Each win sets
    // TrophyDisplay anew, so only the last picture remains, though three sounds play.
    MultiLevelMap_CurrentLevel = 12;
    CheckTrophyConditions();
    EXPECT_TRUE(UnlockedArcade[0] && UnlockedArcade[1] && UnlockedArcade[2]);
    EXPECT_EQ(g_Sounds.size(), 3u);
    EXPECT_EQ(TrophyDisplay, T_Arcade_2);
    EXPECT_TRUE(DisplayingTrophy);
}

// One puzzle level and the three flags expected after a single check at that level.
struct Threshold {
    const char* what;
    int level;           // PuzzleCurrentLvl
    bool p0, p1, p2;
};

TEST_F(Trophies, PuzzleTrophiesAtNineTwentyFourAndTheLastPuzzle) {
    // The levels come in pairs on both sides of each threshold: 8 and 9, 23 and 24, 48 and 49.
    const Threshold cases[] = {{"8", 8, false, false, false},  {"9", 9, true, false, false},
                               {"23", 23, true, false, false}, {"24", 24, true, true, false},
                               {"48", 48, true, true, false},  {"49", 49, true, true, true}};
    for (const Threshold& c : cases) {
        // Won trophies stay won, so without the reset a case would inherit the flags of the one
        // before.
        for (bool& f : UnlockedPuzzle) f = false;
        PuzzleCurrentLvl = c.level;
        CheckTrophyConditions();
        EXPECT_EQ(UnlockedPuzzle[0], c.p0) << c.what;
        EXPECT_EQ(UnlockedPuzzle[1], c.p1) << c.what;
        EXPECT_EQ(UnlockedPuzzle[2], c.p2) << c.what;
    }
}

TEST_F(Trophies, StoryTrophiesOnlyInTheStory) {
    StoryCurrentPuzzlePath = "\\Data\\GameModes\\Final_13.bgm";
    // The final path and all six rooms would win story trophies, so only IsStory can be what holds
    // them back.
    for (bool& h : HotSpotProgress) h = true;
    IsStory = false;
    CheckTrophyConditions();
    EXPECT_EQ(Won(), 0) << "outside the story none, whatever the path says";

    IsStory = true;
    // The rooms are cleared again, so that from here on only the path decides.
    for (bool& h : HotSpotProgress) h = false;
    StoryCurrentPuzzlePath = "\\Data\\GameModes\\Puzzle1.bgm";
    CheckTrophyConditions();
    EXPECT_EQ(Won(), 0);
    StoryCurrentPuzzlePath = "\\Data\\GameModes\\Puzzle2.bgm";
    CheckTrophyConditions();
    EXPECT_TRUE(UnlockedStory[0]);
    StoryCurrentPuzzlePath = "\\Data\\GameModes\\Room_3_1.bgm";
    CheckTrophyConditions();
    EXPECT_TRUE(UnlockedStory[1]);
    EXPECT_EQ(TrophyDisplay, T_Story_1);
}

// The rule for the third trophy is an exact count, not a minimum: four rooms done at once do not
// win it. The flags are cleared in each round, otherwise the win at three would still show at
// four.
TEST_F(Trophies, StoryTrophyTwoNeedsExactlyThreeRooms) {
    IsStory = true;
    for (int done = 0; done <= 6; ++done) {
        for (bool& f : UnlockedStory) f = false;
        // The first rooms are marked done: for done = 3 that is rooms 0, 1 and 2.
        for (int k = 0; k < 6; ++k) HotSpotProgress[k] = k < done;
        CheckTrophyConditions();
        EXPECT_EQ(UnlockedStory[2], done == 3) << done << " rooms";
        EXPECT_EQ(UnlockedStory[3], done == 6) << done << " rooms";
    }
    StoryCurrentPuzzlePath = "\\Data\\GameModes\\Final_13.bgm";
    CheckTrophyConditions();
    EXPECT_TRUE(UnlockedStory[4]);
    EXPECT_FALSE(UnlockedStory[5]) << "the sixth flag is never won";
}

TEST_F(Trophies, EveryCheckSavesTheProfile) {
    // A save needs a current player with a file; the other trophy tests have none, so their checks
    // write nothing.
    WriteList({"Anna"}, 0);
    LoadProfileList();
    PuzzleCurrentLvl = 3;
    CheckTrophyConditions();  // wins nothing, saves all the same
    EXPECT_EQ(IniMap(ReadSave("Anna.ini"))["PCL"], "3");
    MatchesMadeSinceUserInteraction = 5;
    // No rule in the check wins this trophy, but the save that follows stores every flag in
    // memory.
    UnlockedRelaxed = true;  // won by the backdrop, stored at the next save
    CheckTrophyConditions();
    auto m = IniMap(ReadSave("Anna.ini"));
    EXPECT_EQ(m["T_C0"], "1");
    EXPECT_EQ(m["T_R"], "1");
}

TEST_F(Trophies, InitClearsTheWonFlagsButNotRelaxedAndTheWindowRestsCentred) {
    UnlockedCombo[1] = UnlockedStory[5] = UnlockedArcade[0] = true;
    InitTrophies();
    EXPECT_EQ(Won(), 0);
    EXPECT_EQ(WndTY, 768);
    DisplayTrophies();
    // Half the screen less 350 across and 280 down: 512 - 350 = 162 and 384 - 280 = 104.
    EXPECT_EQ(WndTX, 162);
    EXPECT_EQ(WndTTargetY, 104);
    Frames(2);
    EXPECT_FLOAT_EQ(WndTY, 768 - 27);
    // 768 - 104 = 664 pixels at 13.5 a frame take about 50 frames, so 100 are enough in both
    // directions.
    Frames(100);
    EXPECT_EQ(WndTY, 104);
    HideTrophies();
    Frames(100);
    EXPECT_EQ(WndTY, 768);
    EXPECT_FALSE(WasTrActive);
}

struct NarrowScreen : Trophies {
    // The size has to be set in the constructor, because SetUp passes it to the engine before a
    // test body runs.
    NarrowScreen() {
        screen_w = 800;
        screen_h = 600;
    }
};

TEST_F(NarrowScreen, TheTrophyWindowRestsTwentyTwoPixelsHigher) {
    InitTrophies();
    DisplayTrophies();
    EXPECT_EQ(WndTX, 50);
    // This comes to -2, so the window's top edge rests just above the screen; a lower limit of 0
    // would break the expected place.
    EXPECT_EQ(WndTTargetY, 300 - 280 - 22);
}

// One pointer place with the trophies won, and the label keys and hint key expected there.
struct Hover {
    const char* what;
    float x, y;  // relative to the window
    std::vector<bool> combo, arcade;
    bool relaxed, story1;
    std::vector<std::string> labels;
    const char* hint;  // null: the blank line
};

TEST_F(Trophies, TheWindowNamesTheTrophyUnderThePointerWithAHint) {
    // Labels name the best trophy won or the group's title, and the hint describes the next one to
    // win. With Combo 1 won but not Combo 0, title and trophy both appear.
    const Hover cases[] = {
        {"nothing under it", 250, 480, {0, 0, 0}, {0, 0, 0}, false, false, {}, nullptr},
        {"Relaxed not won", 100, 100, {0, 0, 0}, {0, 0, 0}, false, false, {"T_Relaxed"}, "Relaxed_Descript"},
        {"Relaxed won", 100, 100, {0, 0, 0}, {0, 0, 0}, true, false, {"Relaxed"}, nullptr},
        {"Arcade none", 350, 100, {0, 0, 0}, {0, 0, 0}, false, false, {"T_Arcade"}, "Arcade_0_Descript"},
        {"Arcade 0 won", 350, 100, {0, 0, 0}, {1, 0, 0}, false, false, {"Arcade_0"}, "Arcade_1_Descript"},
        {"Arcade 0, 1 won", 350, 100, {0, 0, 0}, {1, 1, 0}, false, false, {"Arcade_1"}, "Arcade_2_Descript"},
        {"every Combo", 100, 300, {1, 1, 1}, {0, 0, 0}, false, false, {"Combo_2"}, nullptr},
        {"Combo 1 alone: two tests hold", 100, 300, {0, 1, 0}, {0, 0, 0}, false, false,
         {"T_Combo", "Combo_1"}, "Combo_2_Descript"},
        {"Puzzle group", 300, 390, {0, 0, 0}, {0, 0, 0}, false, false, {"T_Puzzle"}, "Puzzle_0_Descript"},
        {"story 2 keys skip 2", 590, 230, {0, 0, 0}, {0, 0, 0}, false, false, {"Story_3"}, "Story_3_Descript"},
        {"story 1 won", 590, 160, {0, 0, 0}, {0, 0, 0}, false, true, {"Story_1"}, nullptr},
    };
    for (const Hover& c : cases) {
        for (int i = 0; i < 3; ++i) {
            UnlockedCombo[i] = c.combo[i];
            UnlockedArcade[i] = c.arcade[i];
        }
        UnlockedRelaxed = c.relaxed;
        UnlockedStory[1] = c.story1;
        std::vector<TrophyLabel> labels;
        // Neither a real key nor null, so a call that leaves the hint unwritten fails in every
        // case.
        const char* hint = "unset";
        TrophyTextsAt(c.x, c.y, labels, hint);
        std::vector<std::string> keys;
        for (const TrophyLabel& l : labels) keys.push_back(l.key);
        EXPECT_EQ(keys, c.labels) << c.what;
        // A string cannot be built from a null pointer, so null is turned into a word on both
        // sides before comparing.
        EXPECT_EQ(hint ? std::string(hint) : "(blank)", c.hint ? std::string(c.hint) : "(blank)") << c.what;
    }
    std::vector<TrophyLabel> labels;
    const char* hint = nullptr;
    // Near the window's right side the label is aligned to the right, so its x of 656 marks where
    // the text ends, not where it starts.
    TrophyTextsAt(590, 400, labels, hint);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].align, HGETEXT_RIGHT);
    EXPECT_EQ(labels[0].x, 656);
}

}  // namespace
}  // namespace players_test
