// The test levels played by the real game (brv-replay, timed mode, 1024 x 768): the moves the
// README names win each level, the time-out level is lost, and the arcade moves on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../scenario/replay_harness.h"

namespace fs = std::filesystem;

namespace {

// The build's game folder with the test levels in it as Data/TestLevels.
fs::path GameWithTestLevels() {
    static const fs::path dir = [] {
        const fs::path game = BRV_GAME_DIR, dir = harness::TempDir("levels-game");
        for (const fs::directory_entry& e : fs::directory_iterator(game))
            if (e.path().filename() != "Data") fs::create_directory_symlink(e.path(), dir / e.path().filename());
        fs::create_directories(dir / "Data");
        for (const fs::directory_entry& e : fs::directory_iterator(game / "Data"))
            if (e.path().filename() != "TestLevels")
                fs::create_directory_symlink(e.path(), dir / "Data" / e.path().filename());
        fs::create_directory_symlink(fs::path(BRV_SOURCE_DIR) / "tests" / "levels", dir / "Data" / "TestLevels");
        return dir;
    }();
    return dir;
}

struct Swap {
    int x1, y1, x2, y2;
};

// Presses on both cells of each swap, giving the board a second and a half to settle after
// each and five seconds after the last, and dumps every tenth of a second meanwhile, so that the
// fade-out of a won level (two thirds of a second) is seen even when cascades win it early. A
// click at a cell's slot plus one pixel points at the cell.
std::string Script(const std::string& level, const std::vector<Swap>& swaps) {
    auto at = [](int x, int y) {
        return std::to_string((x + 1) * 67 + 113 + 1) + " " + std::to_string((y + 1) * 67 + 40 + 1);
    };
    std::string s = "set IsTimedMode true\nwait 1.5\ncall StartGameMode \\Data\\TestLevels\\" + level +
                    ".bgm\ncall HideTutWnd\nwait 2.5\n";
    for (const Swap& m : swaps) {
        s += "click " + at(m.x1, m.y1) + "\nclick " + at(m.x2, m.y2) + "\n";
        for (int i = 0; i < 15; ++i) s += "wait 0.1\ndump\n";
    }
    for (int i = 0; i < 50; ++i) s += "wait 0.1\ndump\n";
    return s;
}

TEST(TestLevelsPlayed, TheirMovesWinAndTheTimeOutLoses) {
    enum Outcome { Won, Lost, NextArcadeLevel };
    struct Case {
        const char* level;
        std::vector<Swap> swaps;
        Outcome outcome;
    };
    const Case cases[] = {
        {"rocks_bomb_line", {{5, 5, 6, 5}}, Won},
        {"sevenths_clear_line", {{4, 3, 4, 4}}, Won},
        {"cores_line_diamonds", {{8, 4, 7, 4}}, Won},
        {"clear_board_last_line", {{4, 8, 5, 8}}, Won},
        {"tnt_four_colours", {{1, 8, 2, 8}, {3, 8, 4, 8}, {5, 8, 6, 8}, {7, 8, 8, 8}}, Won},
        {"locks_key_line", {{4, 5, 5, 5}}, Won},
        {"fuse_row_locks", {{3, 3, 3, 4}}, Won},
        {"match_target_three", {{5, 3, 5, 4}, {9, 7, 9, 6}, {2, 3, 1, 3}}, Won},
        {"collect_sevenths_one", {{4, 5, 4, 6}}, Won},
        {"background_under_line", {{8, 6, 8, 7}}, Won},
        {"seventh_to_bottom", {{5, 7, 5, 8}}, Won},
        {"time_out_rocks", {}, Lost},
        {"arcade_two_lines", {{5, 3, 5, 4}, {9, 7, 9, 6}}, NextArcadeLevel},
    };
    harness::Options options;
    options.data = GameWithTestLevels();
    options.desktop = "1280x1024";  // 1024 x 768
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        harness::Run run = harness::Replay(Script(c.level, c.swaps), options);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_FALSE(run.dumps.empty());
        bool won = false, lost = false;
        for (const harness::Json& d : run.dumps) {
            won = won || d["SetFadeOut"].b;
            lost = lost || d["Defeat"].b;
        }
        EXPECT_EQ(won, c.outcome == Won) << run.log;
        EXPECT_EQ(lost, c.outcome == Lost) << run.log;
        if (c.outcome == NextArcadeLevel) {
            EXPECT_GE(run.dumps.back()["MultiLevelMap_CurrentLevel"].n, 2);
        }
    }
}

}  // namespace
