// Game-mode files and board maps: every key and its conversion, the maps' order, codes and
// lengths, the hot spot, the tutorial variants, backdrop and music, and bad data of every kind.
#include "game/gamemode.h"

#include <climits>
#include <map>
#include <optional>

#include "assets/backdrops.h"
#include "audio/audio.h"
#include "game/setup.h"
#include "game_fixture.h"
#include "platform/platform.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace {

// The keys of a complete, valid file, in the order the game reads them.
const std::pair<const char*, const char*> kValidKeys[] = {
    {"GM_HasBomb", "1"},          {"GM_HasRock", "0"},         {"GM_FallInRock", "1"},
    {"GM_HasSeventh", "1"},       {"GM_HasKeysAndLock", "0"},  {"GM_HasStopWatch", "1"},
    {"GM_HasFuse", "1"},          {"GM_HasColorTNT", "0"},     {"GM_RemainingTime", "92.5"},
    {"GM_TimeMultiplier", "2.5e1"}, {"GM_TargetAmount", "1.5"}, {"GM_TargetAmountMultiplier", "-3"},
    {"GM_HasHint", "1"},          {"GM_Backdrop", "4"},        {"GM_HasPredefined", "0"},
    {"GM_HasBck", "0"},           {"GM_Objective", "7"},       {"GM_Music", "\\Audio\\Level_02.ogg"},
    {"GM_MapName", "\\Data\\Maps\\A"}, {"GM_BckName", "\\Data\\Maps\\B"},
    {"GM_NxtSceneryName", "CorridorReturn"}, {"GM_NxtLevelName", "\\Data\\GameModes\\Next.bgm"},
    {"GM_TutorialIndex", "Tut_05"}, {"SetHotSpot", "0"},
};

// A game-mode file: the valid keys with some values replaced, or left out (nullopt).
using Changes = std::map<std::string, std::optional<std::string>>;
std::string ModeText(const Changes& changes = {}) {
    std::string text = "; a level\n[BRIMVELDER GAME MODE]\n";
    for (auto [key, value] : kValidKeys) {
        auto it = changes.find(key);
        if (it == changes.end())
            text += std::string(key) + " = " + value + "\n";
        else if (it->second)
            text += std::string(key) + " = " + *it->second + "\n";
    }
    return text;
}

class GameModeTest : public gt::PlayFieldTest {
protected:
    // Writes the file below the working folder and loads it.
    void Load(const std::string& text, const char* game_path = "\\Data\\GameModes\\Test.bgm") {
        gt::WriteFile(game_ / "Data/GameModes/Test.bgm", text);
        LoadGameMode(platform::GamePath(game_path).c_str());
    }
    void WriteMap(const char* file, const std::string& values) { gt::WriteFile(game_ / file, values); }
    std::string MapPath(const char* game_path) { return platform::GamePath(game_path); }
};

// [SECTION] Keys

TEST_F(GameModeTest, ReadsEveryKeyWithItsConversion) {
    Load(ModeText());
    EXPECT_TRUE(GM_HasBomb);
    EXPECT_FALSE(GM_HasRock);
    EXPECT_TRUE(GM_FallInRock);
    EXPECT_TRUE(GM_HasSeventh);
    EXPECT_FALSE(GM_HasKeysAndLock);
    EXPECT_TRUE(GM_HasStopWatch);
    EXPECT_TRUE(GM_HasFuse);
    EXPECT_FALSE(GM_HasColorTNT);
    EXPECT_EQ(GM_RemainingTime, 92.5f);
    EXPECT_EQ(GM_TimeMultiplier, 25.0f);
    EXPECT_EQ(GM_TargetAmount, 1) << "\"1.5\" reads as 1";
    EXPECT_EQ(GM_TargetAmountMultiplier, -3);
    EXPECT_TRUE(GM_HasHint);
    EXPECT_EQ(GM_Backdrop, 4);
    EXPECT_FALSE(GM_HasPredefined);
    EXPECT_FALSE(GM_HasBck);
    EXPECT_EQ(GM_Objective, objMatchTarget);
    EXPECT_EQ(GM_Music, "\\Audio\\Level_02.ogg");
    EXPECT_EQ(GM_MapName, "\\Data\\Maps\\A");
    EXPECT_EQ(GM_BckName, "\\Data\\Maps\\B");
    EXPECT_EQ(GM_NxtSceneryName, "CorridorReturn");
    EXPECT_EQ(GM_NxtLevelName, "\\Data\\GameModes\\Next.bgm");
    EXPECT_EQ(GM_TutorialIndex, "Tut_05");
    EXPECT_EQ(NewLog().find("Game mode"), std::string::npos) << NewLog();
}

TEST_F(GameModeTest, NamesMatchWithoutRegardToCaseAndOtherSectionsAreIgnored) {
    std::string text = ModeText();
    text.replace(text.find("[BRIMVELDER GAME MODE]"), 22, "[Brimvelder Game Mode]");
    text.replace(text.find("GM_HasBomb"), 10, "gm_hasbomb");
    Load(text + "[Other]\nGM_HasRock = 1\n");
    EXPECT_TRUE(GM_HasBomb);
    EXPECT_FALSE(GM_HasRock);
}

TEST_F(GameModeTest, AbsentTextKeysReadNone) {
    Load(ModeText({{"GM_MapName", std::nullopt},
                   {"GM_BckName", std::nullopt},
                   {"GM_NxtSceneryName", std::nullopt},
                   {"GM_NxtLevelName", std::nullopt},
                   {"GM_TutorialIndex", std::nullopt}}));
    for (const std::string* text : {&GM_MapName, &GM_BckName, &GM_NxtSceneryName, &GM_NxtLevelName, &GM_TutorialIndex})
        EXPECT_EQ(*text, "none");
    EXPECT_FALSE(IsTutorialActive);
    EXPECT_EQ(NewLog().find("Game mode"), std::string::npos) << "they may be absent";
}

TEST_F(GameModeTest, NumbersAndFlagsConvertAsStatedAndBadOnesAreLogged) {
    const struct {
        const char* key;
        const char* value;
        float expected;  // the setting, as a number (flags 0 or 1)
        bool logged;
    } kCases[] = {
        {"GM_TargetAmount", "-7", -7, false},       {"GM_TargetAmount", "+3", 3, false},
        {"GM_TargetAmount", "12abc", 12, false},    {"GM_TargetAmount", "abc", 0, true},
        {"GM_TargetAmount", "", 0, true},           {"GM_TargetAmount", "99999999999", float(INT_MAX), false},
        {"GM_TargetAmount", "-9999999999999999999999999", float(INT_MIN), false},
        {"GM_Objective", "11", 11, false},          {"GM_RemainingTime", "12.75", 12.75f, false},
        {"GM_RemainingTime", ".5", 0.5f, false},    {"GM_RemainingTime", "1e2", 100, false},
        {"GM_RemainingTime", "7.5s", 7.5f, false},  {"GM_RemainingTime", "-3", -3, false},
        {"GM_RemainingTime", "nan", 0, true},       {"GM_RemainingTime", "inf", 0, true},
        {"GM_RemainingTime", "0x10", 0, false},     {"GM_RemainingTime", "1e999", 0, false},
        {"GM_HasBomb", "0", 0, false},              {"GM_HasBomb", "1", 1, false},
        {"GM_HasBomb", "2", 1, true},               {"GM_HasBomb", "-1", 1, true},
        {"GM_HasBomb", "yes", 0, true},             {"GM_HasBomb", "1.5", 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.value + "\"");
        const size_t log_before = NewLog().size();
        Load(ModeText({{c.key, c.value}}));
        const std::string key = c.key;
        const float value = key == "GM_TargetAmount" ? float(GM_TargetAmount)
                            : key == "GM_Objective"  ? float(GM_Objective)
                            : key == "GM_HasBomb"    ? float(GM_HasBomb)
                                                     : GM_RemainingTime;
        EXPECT_EQ(value, c.expected);
        const std::string log = NewLog().substr(log_before);
        EXPECT_EQ(log.find(c.key) != std::string::npos, c.logged) << log;
    }
}

TEST_F(GameModeTest, AMissingKeyWithoutDefaultIsEmptyAndLogged) {
    GM_HasHint = true;  // left over from the previous level
    GM_Music = "\\Audio\\Old.ogg";
    GM_RemainingTime = 60;
    Load(ModeText({{"GM_HasHint", std::nullopt}, {"GM_Music", std::nullopt}, {"GM_RemainingTime", std::nullopt}}));
    EXPECT_FALSE(GM_HasHint);
    EXPECT_EQ(GM_Music, "");
    EXPECT_EQ(GM_RemainingTime, 0);
    const std::string log = NewLog();
    for (const char* key : {"GM_HasHint", "GM_Music", "GM_RemainingTime"})
        EXPECT_NE(log.find(std::string(key) + " is missing"), std::string::npos) << log;
    EXPECT_NE(log.find("Test.bgm"), std::string::npos) << "the line names the file";
}

TEST_F(GameModeTest, AFileThatCannotBeReadEmptiesTheSettingsWithOneLogLine) {
  // a missing file, and a folder in the place of the file
  std::filesystem::create_directories(game_ / "Data/GameModes/Folder.bgm");
  for (const char* game_path : {"\\Data\\GameModes\\Missing.bgm", "\\Data\\GameModes\\Folder.bgm"}) {
    SCOPED_TRACE(game_path);
    Load(ModeText());
    Backdrop_Alpha = 1;
    gt::calls.Clear();
    NewLog();
    const std::string missing = MapPath(game_path);
    LoadGameMode(missing.c_str());
    EXPECT_FALSE(GM_HasBomb || GM_FallInRock || GM_HasSeventh || GM_HasStopWatch || GM_HasFuse || GM_HasHint);
    EXPECT_EQ(GM_RemainingTime, 0);
    EXPECT_EQ(GM_Objective, objNone);
    EXPECT_EQ(GM_Backdrop, 0);
    EXPECT_EQ(GM_Music, "");
    EXPECT_EQ(GM_NxtLevelName, "none");
    EXPECT_EQ(GM_TutorialIndex, "none");
    EXPECT_EQ(Backdrop_Alpha, 1) << "the backdrop stays";
    EXPECT_TRUE(gt::calls.music.empty()) << "the music stays";
    EXPECT_NE(NewLog().find("Cannot read the game mode \"" + missing + "\""), std::string::npos) << NewLog();
  }
}

// [SECTION] Hot spot, tutorial, backdrop, music

TEST_F(GameModeTest, SetHotSpotMarksOneRoomDoneAndIgnoresOtherValues) {
    const struct {
        std::optional<std::string> value;
        int room;  // -1: none
        bool logged;
    } kCases[] = {{"0", -1, false}, {"1", 0, false}, {"3", 2, false}, {"6", 5, false},
                  {"7", -1, true},  {"-1", -1, true}, {"x", -1, true}, {std::nullopt, -1, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value.value_or("(absent)"));
        for (bool& done : HotSpotProgress) done = false;
        const size_t log_before = NewLog().size();
        Load(ModeText({{"SetHotSpot", c.value}}));
        for (int room = 0; room < 6; ++room) EXPECT_EQ(HotSpotProgress[room], room == c.room) << room;
        EXPECT_EQ(NewLog().substr(log_before).find("SetHotSpot") != std::string::npos, c.logged);
    }
}

TEST_F(GameModeTest, TutorialPagesWithATimedAndARelaxedTextGetTheirLetter) {
    const struct {
        const char* key;
        bool timed;
        const char* text;
    } kCases[] = {{"Tut_02", true, "Tut_02a"}, {"Tut_02", false, "Tut_02b"}, {"Tut_20", false, "Tut_20b"},
                  {"Tut_14", true, "Tut_14a"}, {"Tut_05", true, "Tut_05"},   {"Tut_05", false, "Tut_05"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + (c.timed ? " timed" : " relaxed"));
        IsTimedMode = c.timed;
        IsTutorialActive = false;
        Load(ModeText({{"GM_TutorialIndex", c.key}}));
        EXPECT_TRUE(IsTutorialActive);
        EXPECT_EQ(GM_TutorialIndex, c.text);
        EXPECT_EQ(TutTxt, c.text);  // without a string table the window shows the key itself
        EXPECT_EQ(TutPicID, c.key);
    }
}

TEST_F(GameModeTest, TheBackdropChangesOnlyWhenItDiffersAndTheMusicAlwaysRestarts) {
    Load(ModeText({{"GM_Backdrop", "4"}}));
    EXPECT_EQ(Backdrop_Type, 4);
    Backdrop_Alpha = 1;  // faded in
    Load(ModeText({{"GM_Backdrop", "4"}}));
    EXPECT_EQ(Backdrop_Alpha, 1) << "the same backdrop is not set again";
    ASSERT_EQ(gt::calls.music.size(), 2u);
    for (const gt::MusicCall& m : gt::calls.music) {
        EXPECT_EQ(m.path, "\\Audio\\Level_02.ogg");
        EXPECT_FALSE(m.reset_volume) << "no new fade-in";
    }
    EXPECT_EQ(Mus, "\\Audio\\Level_02.ogg") << "the track the audio upkeep restarts";
}

// [SECTION] Maps

TEST_F(GameModeTest, MapValuesRunDownColumnZeroFirst) {
    std::string values;
    for (int k = 0; k < kBoardCells; ++k) values += std::to_string(1000 + k) + (k % 9 == 8 ? "\n" : " ");
    WriteMap("Data/Maps/Order.brv", values);
    LoadPreDefined(MapPath("\\Data\\Maps\\Order").c_str());
    AssignMapFromPredefined();
    EXPECT_EQ(Elements[0][0].Element, 1000);
    EXPECT_EQ(Elements[0][1].Element, 1001) << "the second value is column 0, row 1";
    EXPECT_EQ(Elements[1][0].Element, 1009);
    EXPECT_EQ(Elements[10][8].Element, 1098);
}

TEST_F(GameModeTest, MapCodesTranslateIntoElementCodes) {
    WriteMap("Data/Maps/Codes.brv", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 0 -4 99");
    LoadPreDefined(MapPath("\\Data\\Maps\\Codes").c_str());
    const int expected[] = {2, 1, 6, 4, 3, 5, 7, 8, 10, 9, 11, 12, 13, 17, 15, 16, 17, 18, 19, 20, 21, 0, -4, 99};
    for (int k = 0; k < int(std::size(expected)); ++k) EXPECT_EQ(Level[k], expected[k]) << "value " << k;
}

TEST_F(GameModeTest, ReadingStopsAfter99ValuesOrAtTheFirstThatIsNoNumber) {
    auto fours = [](int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += "4\t";
        return s;
    };
    const struct {
        const char* name;
        std::string text;
        int read;  // entries that become 4; the rest keep 7
    } kCases[] = {
        {"98 values", fours(98), 98},
        {"120 values", fours(99) + "8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8", 99},
        {"a word after ten values", fours(10) + "four " + fours(50), 10},
        {"a number with letters after it", fours(5) + "4abc " + fours(50), 6},
        {"a number beyond int", fours(3) + "99999999999 " + fours(50), 3},
        {"empty", "", 0},
        {"line ends and spaces", "4\r\n4\n\n   4 \v4\f4", 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (int& v : Level) v = 7;
        WriteMap("Data/Maps/Length.brv", c.text);
        LoadPreDefined(MapPath("\\Data\\Maps\\Length").c_str());
        for (int k = 0; k < kBoardCells; ++k) ASSERT_EQ(Level[k], k < c.read ? 4 : 7) << "entry " << k;
    }
    for (int& v : Level) v = 7;
    LoadPreDefined(MapPath("\\Data\\Maps\\Missing").c_str());
    for (int v : Level) ASSERT_EQ(v, 7) << "a missing map changes nothing";
}

TEST_F(GameModeTest, BackgroundMapsKeepTheirValuesAndAreCopiedEvenWhenMissing) {
    WriteMap("Data/Maps/Floor.brv", "1 0 2 10");
    LoadBck(MapPath("\\Data\\Maps\\Floor").c_str());
    EXPECT_EQ(Bck_TileElements[0][0], 1);
    EXPECT_EQ(Bck_TileElements[0][1], 0);
    EXPECT_EQ(Bck_TileElements[0][2], 2);
    EXPECT_EQ(Bck_TileElements[0][3], 10);

    for (auto& column : Bck_TileElements)
        for (int& v : column) v = 0;
    Bck_Level[kBoardCells - 1] = 5;
    LoadBck(MapPath("\\Data\\Maps\\Missing").c_str());
    EXPECT_EQ(Bck_TileElements[0][0], 1);
    EXPECT_EQ(Bck_TileElements[10][8], 5);
}

TEST_F(GameModeTest, AModeLoadsItsMapsWhateverTheCaseOfTheirNames) {
    WriteMap("Data/Maps/level_a.brv", "9 9 9");
    WriteMap("Data/Maps/floor_a.brv", "3 0 3");
    Load(ModeText({{"GM_HasPredefined", "1"}, {"GM_HasBck", "1"},
                   {"GM_MapName", "\\Data\\Maps\\Level_A"}, {"GM_BckName", "\\DATA\\maps\\FLOOR_A"}}));
    EXPECT_EQ(Level[0], elCore);
    EXPECT_EQ(Level[2], elCore);
    EXPECT_EQ(Bck_TileElements[0][0], 3);
    EXPECT_EQ(Bck_TileElements[0][2], 3);
}

TEST_F(GameModeTest, MapNamesLeavingTheGameFolderAreRefused) {
    // The game runs in a folder of its own inside the test's folder, with a map beside it.
    gt::WriteFile(game_ / "outside.brv", "4 4 4");
    std::filesystem::create_directories(game_ / "inner");
    ASSERT_TRUE(platform::SetWorkingFolder((game_ / "inner").string()));
    game_ /= "inner";
    for (int& v : Level) v = 7;
    Load(ModeText({{"GM_HasPredefined", "1"}, {"GM_MapName", "\\..\\outside"},
                   {"GM_HasBck", "1"}, {"GM_BckName", "\\Data\\..\\..\\outside"}}));
    EXPECT_EQ(Level[0], 7);
    EXPECT_EQ(Bck_TileElements[0][0], Bck_Level[0]);
    EXPECT_NE(NewLog().find("Refused the path \"\\..\\outside\""), std::string::npos) << NewLog();
    game_ = game_.parent_path();  // removed with the test's folder
}

}  // namespace
