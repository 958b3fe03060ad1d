// The puzzle chain played through the real game: puzzle 0 is started from the puzzle game
// mode, and one shortest solution of every puzzle is clicked on the board in turn. After each
// the board must be empty and the chain must have moved on to the next map (and, after the
// last, to the closing page and back to the start).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "generator.h"
#include "puzzle_board.h"
#include "replay_harness.h"

namespace {

namespace fs = std::filesystem;
using namespace puzzle;

const fs::path kPuzzles = fs::path(BRV_SOURCE_DIR) / "content" / "Data" / "Puzzles";

std::string ReadText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The point to click on a cell: the pointer is drawn 10 and 3 pixels up-left of the mouse and
// the cell's box is centred 9 pixels left of and 2 pixels above its slot.
std::string ClickOn(int x, int y, int spacing, int origin_x, int origin_y) {
    const int sx = (x + 1) * spacing + origin_x - 15, sy = (y + 1) * spacing + origin_y - 15;
    return "click " + std::to_string(sx + 1) + " " + std::to_string(sy + 1) + "\n";
}

// The board of a dump, as element codes in map order.
PuzzleBoard DumpedBoard(const harness::Json& d) {
    PuzzleBoard b{};
    const harness::Json& columns = d["Elements"];
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) b[size_t(CellIndex(x, y))] = uint8_t(columns[size_t(x)][size_t(y)].n);
    return b;
}

TEST(PuzzleChain, EveryShortestSolutionEmptiesItsBoardInTheGame) {
    if (!fs::exists(fs::path(BRV_GAME_DIR) / "Images" / "Packs.ini"))
        GTEST_SKIP() << "needs the game folder of the data build (BRV_DATA on)";
    const std::vector<SolutionRecord> records = ParseSolutions(ReadText(kPuzzles / "solutions.txt"), "solutions.txt");
    ASSERT_EQ(records.size(), 50u);

    const std::string start = "frames 240\nset PuzzleCurrentLvl 0\ncall StartGameMode \\Data\\GameModes\\Mode_Puzzle.bgm\n"
                              "wait 1\ncall HideTutWnd\nwait 1\ndump\n";
    harness::Run probe = harness::Replay(start);
    ASSERT_EQ(probe.status, 0) << probe.err;
    const harness::Json& d0 = probe.dumps.at(0);
    const int spacing = int(d0["TileSpacing"].n), ox = int(d0["OriginX"].n), oy = int(d0["OriginY"].n);
    ASSERT_EQ(d0["GM_Objective"].n, 9);
    ASSERT_EQ(DumpedBoard(d0), ReadMap((kPuzzles / "0.brv").string())) << "puzzle 0 is on the board";

    std::string script = start;
    for (const SolutionRecord& r : records) {
        for (const Swap& s : r.swaps)
            script += ClickOn(s.x1, s.y1, spacing, ox, oy) + ClickOn(s.x2, s.y2, spacing, ox, oy) + "wait 2.5\n";
        script += "wait 1\ndump\n";
        if (r.number == 49) script += "call HideTutWnd\nwait 1\ndump\n";
    }
    harness::Run run = harness::Replay(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 52u);
    for (int n = 0; n < 50; ++n) {
        const harness::Json& d = run.dumps[size_t(n + 1)];
        if (n < 49) {
            EXPECT_EQ(d["PuzzleCurrentLvl"].n, n + 1) << "puzzle " << n << " solved, the chain moves on";
            EXPECT_EQ(Picture(DumpedBoard(d)), Picture(ReadMap((kPuzzles / (std::to_string(n + 1) + ".brv")).string())))
                << "after puzzle " << n;
        } else {
            EXPECT_EQ(d["PuzzleCurrentLvl"].n, -1) << "the closing page of the chain";
            EXPECT_TRUE(IsEmpty(DumpedBoard(d)));
        }
    }
    const harness::Json& again = run.dumps[51];
    EXPECT_EQ(again["PuzzleCurrentLvl"].n, 0) << "after the closing page the chain starts again";
    EXPECT_EQ(DumpedBoard(again), ReadMap((kPuzzles / "0.brv").string()));
}

}  // namespace
