// The fifty puzzle maps and the puzzle game mode as committed: well formed, at rest, no line
// at the start, read by the game as by the tools, each recorded solution empties its board and
// no shorter one exists, the curve of the chain holds, and every layout is different.
#include <SimpleIni.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/gamemode.h"
#include "generator.h"
#include "platform/platform.h"
#include "settle.h"
#include "solver.h"

namespace {

using namespace puzzle;

// The maps are read from the source tree, through the compile-time BRV_SOURCE_DIR, so the tests
// see the committed files whatever folder they are run from.
const std::filesystem::path kData = std::filesystem::path(BRV_SOURCE_DIR) / "content" / "Data";

std::string MapPath(int n) { return (kData / "Puzzles" / (std::to_string(n) + ".brv")).string(); }

// A file that cannot be opened gives an empty string and no error. The callers' own checks then
// fail: the count of values, for one, comes out as 0.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Parsed at the first call and kept for the rest of the run. The tests index this list by puzzle
// number.
const std::vector<SolutionRecord>& Records() {
    static const std::vector<SolutionRecord> records =
        ParseSolutions(ReadText(kData / "Puzzles" / "solutions.txt"), "solutions.txt");
    return records;
}

class PuzzleMap : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { EnsureEngine(); }
};

TEST_P(PuzzleMap, IsWellFormedAtRestAndWithoutALine) {
    const int n = GetParam();
    const std::string text = ReadText(MapPath(n));
    std::istringstream in(text);
    // Counting the words of the raw text checks the file's size without leaning on the map reader
    // that the next steps use.
    int values = 0;
    for (std::string tok; in >> tok;) ++values;
    EXPECT_EQ(values, kBoardCells);
    PuzzleBoard b = ReadMap(MapPath(n));  // throws on a value that is no map code
    EXPECT_FALSE(IsEmpty(b));
    EXPECT_TRUE(IsSettled(b)) << Picture(b);
    EXPECT_FALSE(HasLine(b)) << Picture(b);

    // The game reads the same board.
    LoadPreDefined((kData / "Puzzles" / std::to_string(n)).string().c_str());
    // LoadPreDefined takes the path without ".brv" and leaves its result in the global Level. Both
    // readers must agree on the order of cells too, since they are compared index by index.
    for (int k = 0; k < kBoardCells; ++k) EXPECT_EQ(Level[k], b[size_t(k)]) << "cell " << k;
}

TEST_P(PuzzleMap, RecordedSolutionIsShortestAndCounted) {
    const int n = GetParam();
    // The size is asserted before the unchecked index below. The number is asserted after it,
    // because a record's place in the list must equal its puzzle number, starting from 0.
    ASSERT_EQ(Records().size(), size_t(kPuzzleCount));
    const SolutionRecord& rec = Records()[size_t(n)];
    ASSERT_EQ(rec.number, n);
    const PuzzleBoard b = ReadMap(MapPath(n));

    ASSERT_EQ(int(rec.swaps.size()), rec.min_swaps);
    auto end = PlaySequence(b, rec.swaps);
    ASSERT_TRUE(end) << "a swap of the recorded solution is refused";
    EXPECT_TRUE(IsEmpty(*end)) << Picture(*end);

    SolveOptions o;
    // The search goes no deeper than the recorded count. A shorter solution would show as a
    // smaller min_swaps, and a record that claims too few swaps would leave the board unsolved.
    o.max_swaps = rec.min_swaps;
    o.node_cap = 2000000;
    SolveResult r = Solve(b, o);
    // A search that hit its node cap proves neither the minimum nor the number of solutions, so
    // this comes before both comparisons.
    ASSERT_FALSE(r.capped);
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(r.min_swaps, rec.min_swaps);
    EXPECT_EQ(r.solutions, rec.solutions);
    EXPECT_EQ(SpecialsUsed(b), rec.specials);

    const Stage& st = StageOf(n);
    EXPECT_GE(rec.min_swaps, st.min_swaps);
    EXPECT_LE(rec.min_swaps, st.max_swaps);
    EXPECT_LE(rec.solutions, st.max_solutions);
}

INSTANTIATE_TEST_SUITE_P(Chain, PuzzleMap, ::testing::Range(0, kPuzzleCount));

TEST(PuzzleChain, StagesUseTheirPiecesAndLayoutsDiffer) {
    EnsureEngine();
    std::set<PuzzleBoard> layouts;
    for (int n = 0; n < kPuzzleCount; ++n) {
        const PuzzleBoard b = ReadMap(MapPath(n));
        // The set compares whole boards, so insert reports false only when every cell matches an
        // earlier puzzle's.
        EXPECT_TRUE(layouts.insert(b).second) << "puzzle " << n << " repeats a layout";
        const std::string specials = SpecialsUsed(b);
        auto has = [&](const char* kind) { return specials.find(kind) != std::string::npos; };
        // Puzzles 0 to 9 hold no special piece, 10 to 24 need bombs and rocks, 25 to 39 keys and
        // locks. From 40 on, this test asks only for a new layout.
        if (n <= 9) {
            EXPECT_EQ(specials, "none") << n;
        } else if (n <= 24) {
            EXPECT_TRUE(has("bomb") && has("rock")) << n;
        } else if (n <= 39) {
            EXPECT_TRUE(has("key") && has("lock")) << n;
        }
    }
    // Within the chain the swaps never fall.
    for (int n = 1; n < kPuzzleCount; ++n) EXPECT_GE(Records()[size_t(n)].min_swaps, Records()[size_t(n - 1)].min_swaps) << n;
}

TEST(PuzzleChain, GameModeFileStartsThePuzzleChain) {
    CSimpleIniA ini(false, false, false);
    ASSERT_EQ(ini.LoadFile((kData / "GameModes" / "Mode_Puzzle.bgm").c_str()), SI_OK);
    const char* s = "BRIMVELDER GAME MODE";
    // The default of -99 makes a missing key fail the comparisons with 0 instead of passing as a
    // zero.
    auto num = [&](const char* key) { return ini.GetLongValue(s, key, -99); };
    for (const char* key : {"GM_HasBomb", "GM_HasRock", "GM_FallInRock", "GM_HasSeventh", "GM_HasKeysAndLock",
                            "GM_HasStopWatch", "GM_HasFuse", "GM_HasColorTNT", "GM_TargetAmount",
                            "GM_TargetAmountMultiplier", "GM_HasPredefined", "GM_HasBck", "SetHotSpot"})
        EXPECT_EQ(num(key), 0) << key;
    // The two times are compared as text, so "0.0" would fail just as a missing key does.
    EXPECT_EQ(std::string(ini.GetValue(s, "GM_RemainingTime", "")), "0");
    EXPECT_EQ(std::string(ini.GetValue(s, "GM_TimeMultiplier", "")), "0");
    EXPECT_EQ(num("GM_Objective"), objPuzzle);
    EXPECT_EQ(num("GM_HasHint"), 1);
    EXPECT_GE(num("GM_Backdrop"), 2);
    EXPECT_LE(num("GM_Backdrop"), 11);
    EXPECT_STREQ(ini.GetValue(s, "GM_Music", ""), "\\Audio\\Level_Mysterious.ogg");
}

}  // namespace
