// The test levels of tests/levels: each one loads with whole maps, each starting board offers
// a move and holds no line of three, together they cover every objective and every special
// piece, and the README names them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/matching.h"
#include "game/movesearch.h"
#include "game/setup.h"
#include "platform/platform.h"
#include "texts_fixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = fs::path(BRV_SOURCE_DIR) / "tests" / "levels";
constexpr int kUnread = -777;  // what a map entry holds when the map did not reach it

class TestLevels : public GameFolderTest {
protected:
    // The levels are found where the tests put them: Data/TestLevels of the game folder.
    void SetUp() override {
        GameFolderTest::SetUp();
        game_ = fixture::TempDir("levels");
        fs::create_directories(game_ / "Data");
        fs::create_directory_symlink(kLevels, game_ / "Data" / "TestLevels");
        ASSERT_TRUE(platform::SetWorkingFolder(game_.string()));
    }
    void TearDown() override {
        platform::SetWorkingFolder(BRV_GAME_DIR);
        fs::remove_all(game_);
    }
    static std::vector<std::string> Names(const char* extension) {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(kLevels))
            if (e.path().extension() == extension) names.push_back(e.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Loads a level the way level set-up does, with maps that start out unread.
    static void Load(const std::string& name) {
        std::fill(std::begin(Level), std::end(Level), kUnread);
        std::fill(std::begin(Bck_Level), std::end(Bck_Level), kUnread);
        const std::string path = (kLevels / (name + ".bgm")).string();
        LoadGameMode(path.c_str());
    }
    static bool Whole(const int (&map)[kBoardCells]) {
        return std::find(std::begin(map), std::end(map), kUnread) == std::end(map);
    }

    fs::path game_;
};

TEST_F(TestLevels, LoadWithWholeMapsAndCoverEveryObjectiveAndPiece) {
    std::string readme;
    ASSERT_TRUE(platform::ReadFile((kLevels / "README.md").string(), readme));
    std::set<int> objectives, codes;
    const std::vector<std::string> levels = Names(".bgm");
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        const size_t log_before = Engine().Log().size();
        Load(name);
        EXPECT_EQ(Engine().Log().find(name, log_before), std::string::npos) << Engine().Log().substr(log_before);
        EXPECT_NE(readme.find("`" + name + ".bgm`"), std::string::npos) << "README lacks a line for it";
        objectives.insert(GM_Objective);
        if (GM_HasPredefined) {
            EXPECT_TRUE(Whole(Level)) << GM_MapName;
            codes.insert(std::begin(Level), std::end(Level));
        } else {
            EXPECT_EQ(GM_Objective, objPuzzle) << "a random board is no quick test";
        }
        if (GM_HasBck) {
            EXPECT_TRUE(Whole(Bck_Level)) << GM_BckName;
        }
    }
    // The puzzle map for a test game's Data/Puzzles.
    std::fill(std::begin(Level), std::end(Level), kUnread);
    LoadPreDefined((kLevels / "puzzle_one_swap").string().c_str());
    EXPECT_TRUE(Whole(Level));

    for (int objective = objNone; objective <= objSeventhToBottom; ++objective)
        EXPECT_EQ(objectives.count(objective), 1u) << "no level of objective " << objective;
    for (int code : {elSeventh, elBomb, elRock, elCore, elKey, elLock, elStopWatch, elFuse, elTNT_Red, elTNT_Green,
                     elTNT_Blue, elTNT_Yellow})
        EXPECT_EQ(codes.count(code), 1u) << "no level with element " << code;
}

TEST_F(TestLevels, StartingBoardsOfferAMoveAndHoldNoLine) {
    // A map without a move sends the player back to the menu; lines on a starting board are
    // recoloured before the first selection, which would spoil the move a level is made for.
    for (const std::string& name : Names(".bgm")) {
        Load(name);
        if (!GM_HasPredefined) continue;
        AssignMapFromPredefined();
        CheckForMoves();
        EXPECT_TRUE(StillHasMoves) << name;
        int before[kBoardColumns][kBoardRows];
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) before[x][y] = Elements[x][y].Element;
        HasSelected = false;
        CheckElementBoom();
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y)
                EXPECT_EQ(Elements[x][y].Element, before[x][y]) << name << ": a line through (" << x << "," << y << ")";
    }
}

}  // namespace
