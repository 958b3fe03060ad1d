// The settle step against the game's match check: a table of small boards, each with a swap
// and the board the puzzle level comes to rest on; the solver on boards whose answer is known;
// and the refusal of malformed maps.
#include <gtest/gtest.h>

#include "game/matching.h"
#include "generator.h"
#include "settle.h"
#include "solver.h"

namespace {

using namespace puzzle;

// Nine rows of eleven cells, '/' between rows; the top rows are padded with empty cells.
std::string Rows(std::initializer_list<const char*> bottom_rows) {
    // Takes at most kBoardRows rows, as the subtraction is unsigned. Two rows given are preceded
    // by seven empty ones and so land at y = 7 and y = 8, the bottom of the board.
    std::vector<std::string> rows(kBoardRows - bottom_rows.size(), std::string(kBoardColumns, '.'));
    for (const char* r : bottom_rows) rows.push_back(r);
    std::string s;
    for (const std::string& r : rows) s += r + "\n";
    return s;
}

struct SettleCase {
    const char* name;
    std::string before;
    // Two cells as x1, y1, x2, y2, counted from 0 with y growing downwards: {3, 8, 4, 8} is
    // columns 3 and 4 of the bottom row.
    Swap swap;
    std::string after;  // empty: the game refuses the swap
};

// GoogleTest finds this overload by argument type and prints the case's name in place of a dump of
// its bytes.
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

// In the second case the bottom row 1211 starts at column 2. Swapping columns 2 and 3 gives 2111,
// the three 1s burst, and the 3 above column 3 drops beside the 2, leaving "..23". In the cascade,
// 1121 becomes 1112; once the 1s are gone, the two 2s above fall to columns 3 and 4, meet the 2 in
// column 5 and burst as well.
const SettleCase kCases[] = {
    {"a swap that makes no line is refused",
     Rows({"...12......", "...21......"}), {3, 8, 4, 8}, ""},
    {"a line bursts and the piece above falls into the gap",
     Rows({"...3.......", "..1211....."}), {2, 8, 3, 8},
     Rows({"..23......."})},
    {"a run of four goes at once",
     Rows({"....1......", "..1121....."}), {4, 7, 4, 8},
     Rows({"....2......"})},
    {"an L shape bursts both of its lines",
     Rows({"....2......", "....2......", "..221......", "..352......"}), {4, 7, 4, 8},
     Rows({"..351......"})},
    {"a cascade: the pieces that fall make the next line",
     Rows({"...22......", "..1121....."}), {4, 8, 5, 8},
     Rows({"..........."})},
    {"a line of bombs blows up the 5 x 3 area with its rocks, sparing locks and cores",
     Rows({"..LRRC.....", ".RBB1B3...."}), {4, 8, 5, 8},
     Rows({"..L..C3...."})},
    {"a vertical line of fuses burns its whole column, locks and rocks too",
     Rows({"..F........", "..F........", "..1........", "..F........", "..L........", "..R......3."}), {2, 5, 2, 6},
     Rows({".........3."})},
    {"keys open the locks beside their line, not one two cells off",
     Rows({"L.L........", "1KLKK......"}), {1, 8, 2, 8},
     Rows({"L..........", "1.........."})},
    {"cores turn their neighbours into diamonds, which then burst",
     Rows({"..253......", ".1CC4C....."}), {4, 8, 5, 8},
     Rows({"..........."})},
    {"an explosive of a colour burns every piece of that colour",
     Rows({"..1.......1", "bb2b1..5..1"}), {2, 8, 3, 8},
     Rows({"...2...5..."})},
};

class SettleTest : public ::testing::TestWithParam<SettleCase> {
protected:
    void SetUp() override { EnsureEngine(); }
};

TEST_P(SettleTest, SettlesLikeThePuzzleLevel) {
    const SettleCase& c = GetParam();
    const PuzzleBoard before = FromPicture(c.before);
    // A line already on the board would burst along with the swap's own, and the result would no
    // longer show what the swap alone does.
    ASSERT_FALSE(HasLine(before)) << Picture(before);
    auto after = PlaySwap(before, c.swap);
    // An empty string cannot be mistaken for an emptied board, because Rows writes that one out as
    // a full picture of dots.
    if (c.after.empty()) {
        // The message is evaluated only when the check fails, which is when there is a board to
        // dereference.
        EXPECT_FALSE(after) << Picture(*after);
        return;
    }
    ASSERT_TRUE(after);
    EXPECT_EQ(Picture(*after), Picture(FromPicture(c.after)));
    // The same swap found among the accepted moves leads to the same board; the other moves
    // the list holds are accepted by the game one at a time too.
    bool found = false;
    for (const Move& m : AcceptedMoves(before)) {
        auto played = PlaySwap(before, m.swap);
        ASSERT_TRUE(played) << SwapText(m.swap);
        EXPECT_EQ(Picture(*played), Picture(m.after)) << SwapText(m.swap);
        // The list may name the two cells in either order, so {4, 8, 5, 8} also matches {5, 8, 4,
        // 8}.
        found = found || m.swap == c.swap || m.swap == Swap{c.swap.x2, c.swap.y2, c.swap.x1, c.swap.y1};
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettleTest, ::testing::ValuesIn(kCases));

TEST(SettleRules, MovesNeedTwoNeighbouringPieces) {
    EnsureEngine();
    const PuzzleBoard b = FromPicture(Rows({"..1.1......", "..212......"}));
    // The swap would lift the 1 into the gap between two others and complete a line in row 7, so
    // only the rule about empty cells can refuse it.
    EXPECT_FALSE(PlaySwap(b, {3, 7, 3, 8})) << "an empty cell cannot be swapped";
    EXPECT_FALSE(PlaySwap(b, {2, 8, 4, 8})) << "not neighbours";
    EXPECT_FALSE(PlaySwap(b, {2, 8, 2, 9})) << "off the board";
}

TEST(SettleRules, LinesAtTheStartAreFoundAsTheGameRecoloursThem) {
    EnsureEngine();
    EXPECT_TRUE(HasLine(FromPicture(Rows({"..111......"}))));
    EXPECT_TRUE(HasLine(FromPicture(Rows({"..B........", "..B........", "..B........"}))));
    EXPECT_FALSE(HasLine(FromPicture(Rows({"..RRR......"})))) << "rocks never form lines";
    EXPECT_FALSE(HasLine(FromPicture(Rows({"..LLL......"})))) << "nor locks";
    EXPECT_FALSE(HasLine(FromPicture(Rows({"..1.11....."}))));
}

// [SECTION] The solver

struct SolveCase {
    const char* name;
    std::string board;
    // When this is false, the two counts below are not compared.
    bool solvable;
    int min_swaps;
    uint64_t solutions;
};
void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

// In the first case, swapping columns 2 and 3 of the bottom row turns 1211 into 2111: the 1s form
// a row, the 2 completes the column above it, and the board is empty. In the second, two such
// groups do not touch, so one swap each in either order makes two solutions of two swaps. In the
// third, the 2 is left over whatever is done.
const SolveCase kSolveCases[] = {
    // The cube line and the orb column burst in the same check.
    {"one swap, one way", Rows({"..2........", "..2........", "..1211....."}), true, 1, 1},
    // Two such groups apart: either may go first.
    {"two groups, either first", Rows({"2.....3....", "2.....3....", "1211..4344."}), true, 2, 2},
    {"a piece that nothing can remove", Rows({"..1121....."}), false, 0, 0},
    {"a rock and no bombs, fuses or cores", Rows({"..R1.......", "..1211....."}), false, 0, 0},
};

class SolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, FindsTheFewestSwapsAndCountsThem) {
    EnsureEngine();
    const SolveCase& c = GetParam();
    const PuzzleBoard b = FromPicture(c.board);
    SolveOptions o;
    // The limit lies above every expected minimum, so the solver has to find the fewest swaps
    // itself and is not handed the answer as its depth.
    o.max_swaps = 5;
    SolveResult r = Solve(b, o);
    ASSERT_FALSE(r.capped);
    EXPECT_EQ(r.solved, c.solvable);
    if (!c.solvable) return;
    EXPECT_EQ(r.min_swaps, c.min_swaps);
    EXPECT_EQ(r.solutions, c.solutions);
    // The solver's own swaps are replayed from the start, so its answer is checked by the board
    // they leave and not only by its counts.
    auto end = PlaySequence(b, r.solution);
    ASSERT_TRUE(end);
    EXPECT_TRUE(IsEmpty(*end)) << Picture(*end);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolveTest, ::testing::ValuesIn(kSolveCases));

TEST(Solver, StopsAtItsNodeCap) {
    EnsureEngine();
    SolveOptions o;
    // This board takes two swaps, so one node cannot be enough. The result must say it was capped,
    // or giving up early would look like a proof that no solution exists.
    o.node_cap = 1;
    o.max_swaps = 5;
    SolveResult r = Solve(FromPicture(Rows({"2.....3....", "2.....3....", "1211..4344."})), o);
    EXPECT_TRUE(r.capped);
    EXPECT_FALSE(r.solved);
}

// [SECTION] Malformed maps

struct BadMap {
    std::string text;
    const char* message;  // part of the message, after the file name
};

TEST(MapInput, MalformedMapsAreRefusedNamingTheFileAndTheValue) {
    // Writes n zeros and then the value under test, which is therefore value n + 1: values(97,
    // "1") holds 98 values.
    auto values = [](int n, const char* last) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "0 ";
        return s + last;
    };
    // Positions in the messages run down the columns, nine cells each. Value 41 has index 40, and
    // 40 = 4 * 9 + 4 gives column 4, row 4; value 10 has index 9, the top of column 1.
    const BadMap cases[] = {
        {"", "0 values, a map holds 99"},
        {values(97, "1"), "98 values, a map holds 99"},
        {values(99, "1"), "more than 99 values (value 100 is \"1\")"},
        {values(40, "abc"), "value 41 (column 4, row 4) \"abc\" is not an integer"},
        {values(9, "15"), "value 10 (column 1, row 0) is 15, not a map code of a piece"},
        {values(0, "-1"), "value 1 (column 0, row 0) is -1, not a map code"},
        {values(3, "2.5"), "value 4 (column 0, row 3) \"2.5\" is not an integer"},
    };
    for (const BadMap& c : cases) {
        std::string text = c.text;
        try {
            // The path serves only as the label in the message; the text is parsed from memory.
            ParseMap(text, "Data/Puzzles/7.brv");
            ADD_FAILURE() << "accepted: " << text.substr(0, 40);
        } catch (const MapError& e) {
            // Only the beginning of the message is pinned, from the file name on, so its wording
            // may continue after the expected part.
            EXPECT_NE(std::string(e.what()).find(std::string("Data/Puzzles/7.brv: ") + c.message), std::string::npos)
                << e.what();
        }
    }
    // A file that cannot be read must raise the same error as a malformed one, and not pass for an
    // empty board.
    EXPECT_THROW(ReadMap("/nonexistent/puzzle.brv"), MapError);
}

TEST(MapInput, MapCodesRoundTrip) {
    for (int e : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21})
        EXPECT_EQ(ElementFromMapCode(MapCodeFromElement(e)), e) << e;
    // The loop above would still pass if both conversions were wrong in matching ways, so one map
    // code is tied to a named element.
    EXPECT_EQ(ElementFromMapCode(17), elFuse);
    // The board mixes plain pieces, special pieces and empty cells, so writing it as map text and
    // parsing it back tests the codes and the order of cells together.
    PuzzleBoard b = FromPicture(Rows({"..12345R...", ".CKLSFrgby6"}));
    EXPECT_EQ(ParseMap(MapText(b), "round trip"), b);
}

}  // namespace
