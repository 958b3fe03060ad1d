// The match check on small boards: every special kind at the edges and corners, runs, L and T
// shapes, the recolouring of a starting board, counting and sounds, and the revert of a swap
// that made no line.
#include "game/matching.h"

#include <cctype>

#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"
#include "game_fixture.h"

namespace {

using gt::Picture;

class MatchTest : public gt::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        HasSelected = true;
    }
};

// [SECTION] Lines and their effects, once the player has selected

struct LineCase {
    const char* name;
    std::string board;
    std::string marks;
    std::string after;  // the board afterwards; empty: unchanged
    int lines;
};

const std::string kEmptyMarks = Picture({"...........", "...........", "...........", "...........", "...........",
                                         "...........", "...........", "...........", "..........."});

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const LineCase kLineCases[] = {
    {"vertical three",
     Picture({"...........",
              "...........",
              "...........",
              "....1......",
              "....1......",
              "....1......",
              "...........",
              "...........",
              "..........."}),
     Picture({"...........",
              "...........",
              "...........",
              "....x......",
              "....x......",
              "....x......",
              "...........",
              "...........",
              "..........."}),
     "", 1},
    {"horizontal three in the top-left corner",
     Picture({"222........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........."}),
     Picture({"xxx........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........."}),
     "", 1},
    {"a run of four down the right edge is two lines",
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........3",
              "..........3",
              "..........3",
              "..........3"}),
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........x",
              "..........x",
              "..........x",
              "..........x"}),
     "", 2},
    {"a run of five along the bottom is three lines",
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...44444..."}),
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...xxxxx..."}),
     "", 3},
    {"an L in the bottom-left corner is one line each way",
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "5..........",
              "5..........",
              "555........"}),
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "x..........",
              "x..........",
              "xxx........"}),
     "", 2},
    {"a T hanging from the top is one line each way",
     Picture({"...666.....",
              "....6......",
              "....6......",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........."}),
     Picture({"...xxx.....",
              "....x......",
              "....x......",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........."}),
     "", 2},
    {"rocks and locks form no lines",
     Picture({"RRR........",
              "...........",
              "LLL........",
              "...........",
              ".....R.....",
              ".....R.....",
              ".....R.....",
              "...........",
              "..........."}),
     kEmptyMarks, "", 0},
    {"bombs at the left edge blow up two columns of five, sparing cores and locks",
     Picture({"...........",
              "5..........",
              "LR.........",
              "BC.........",
              "B13........",
              "B..........",
              "2K.........",
              "4..........",
              "..........."}),
     Picture({"...........",
              "...........",
              ".x.........",
              "x..........",
              "xx.........",
              "xx.........",
              "xx.........",
              "...........",
              "..........."}),
     "", 1},
    {"bombs in the top-right corner blow up four columns of two",
     Picture({"......21BBB",
              ".......L..R",
              ".........3.",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........."}),
     Picture({".......xxxx",
              "........xxx",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........."}),
     "", 1},
    {"bombs at the bottom edge blow up three columns of four",
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              ".....2.....",
              "....C......",
              ".....B.....",
              "...3.B.....",
              ".....B1...."}),
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              ".....xx....",
              "....xxx....",
              "....xxx....",
              "....xxx...."}),
     "", 1},
    {"fuses in a row sweep the whole row, locks, cores and rocks too",
     Picture({"...........",
              "...........",
              "...........",
              ".....2.....",
              "L.C.FFF.1.R",
              "...........",
              "...........",
              "...........",
              "..........."}),
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "xxxxxxxxxxx",
              "...........",
              "...........",
              "...........",
              "..........."}),
     "", 1},
    {"fuses down the right edge sweep the whole column",
     Picture({"..........F",
              "..........F",
              "..........F",
              "...........",
              ".........1.",
              "..........L",
              "..........C",
              "...........",
              "..........R"}),
     Picture({"..........x",
              "..........x",
              "..........x",
              "..........x",
              "..........x",
              "..........x",
              "..........x",
              "..........x",
              "..........x"}),
     "", 1},
    {"cores at the left edge turn their side cells into diamonds and end the check",
     Picture({"........5..",
              "........5..",
              "12......5..",
              "CR.........",
              "C.4........",
              "CB.........",
              "L..........",
              "3..........",
              "..........."}),
     Picture({"...........",
              "...........",
              "...........",
              "x..........",
              "x..........",
              "x..........",
              "...........",
              "...........",
              "..........."}),
     Picture({"........5..",
              "........5..",
              "62......5..",
              "66.........",
              "6.4........",
              "66.........",
              "L..........",
              "3..........",
              "..........."}),
     1},
    {"cores in the bottom-right corner change only cells on the board",
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              ".........4.",
              "........L3.",
              "......21CCC"}),
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "........xxx"}),
     Picture({"...........",
              "...........",
              "...........",
              "...........",
              "...........",
              "...........",
              ".........4.",
              "........L6.",
              "......26666"}),
     1},
    {"keys open the locks beside their line and at its ends, no others",
     Picture({".LK........",
              "L.K........",
              ".RKL.......",
              "..LL.......",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........."}),
     Picture({".xx........",
              "..x........",
              "..xx.......",
              "..x........",
              "...........",
              "...........",
              "...........",
              "...........",
              "..........."}),
     "", 1},
};

class LineTable : public MatchTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTable, MarksCountsAndSounds) {
    const LineCase& c = GetParam();
    gt::SetBoard(c.board);
    CheckElementBoom();
    EXPECT_EQ(gt::MarkPicture(), c.marks);
    EXPECT_EQ(gt::BoardPicture(), c.after.empty() ? c.board : c.after);
    EXPECT_EQ(MatchesMade, c.lines);
    EXPECT_EQ(MatchesMadeSinceUserInteraction, c.lines);
    ASSERT_EQ(gt::calls.sounds.size(), size_t(c.lines)) << "one explosion sound per line";
    for (int s : gt::calls.sounds) EXPECT_TRUE(s >= 0 && s <= 2) << s;
}

INSTANTIATE_TEST_SUITE_P(Boards, LineTable, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(MatchTest, EachExplosiveMarksEveryPieceOfItsColourWhereverItLies) {
    const std::string scatter = Picture({"1.2.4.5....",
                                         "..........4",
                                         "5....1.....",
                                         "...2.......",
                                         "4.........1",
                                         ".5..2......",
                                         "...........",
                                         "..4......5.",
                                         "###........"});
    const struct {
        char explosive, victim;
    } kColours[] = {{'r', '4'}, {'g', '2'}, {'b', '1'}, {'y', '5'}};
    for (const auto& colour : kColours) {
        SCOPED_TRACE(colour.explosive);
        std::string board = scatter, marks = scatter;
        for (size_t i = 0; i < board.size(); ++i) {
            if (board[i] == '#') board[i] = colour.explosive;
            if (marks[i] != '\n') marks[i] = (scatter[i] == '#' || scatter[i] == colour.victim) ? 'x' : '.';
        }
        gt::SetBoard(board);
        CheckElementBoom();
        EXPECT_EQ(gt::MarkPicture(), marks);
    }
}

TEST_F(MatchTest, StopWatchesAddTenSecondsUpToTheStartingTime) {
    const struct {
        float left, start, expected;
    } kTimes[] = {{55, 60, 60}, {40, 60, 50}, {59.5f, 60, 60}, {0, 30, 10}};
    for (const auto& t : kTimes) {
        SCOPED_TRACE(t.left);
        gt::SetBoard(Picture({"...........", "...........", "...........", "...........", "SSS........",
                              "...........", "...........", "...........", "..........."}));
        GM_RemainingTime = t.start;
        RemainingTime = t.left;
        CheckElementBoom();
        EXPECT_EQ(RemainingTime, t.expected);
        EXPECT_EQ(gt::MarkPicture().substr(4 * 12, 3), "xxx");
    }
}

TEST_F(MatchTest, SeventhsCountOncePerLine) {
    gt::SetBoard(Picture({"...........", "...........", "...........", "...........", "...........",
                          "...........", "...........", "...........", "7777......."}));
    CheckElementBoom();
    EXPECT_EQ(SeventhMatches, 2);
    EXPECT_EQ(MatchesMade, 2);
}

TEST_F(MatchTest, FusesBurstThroughTheFuseManagerWithTheTemplateOfTheirDirection) {
    gt::SetBoard(Picture({"...........", "...........", "...........", "...........", "....FFF....",
                          "..........F", "..........F", "..........F", "..........."}));
    CheckElementBoom();
    ASSERT_EQ(gt::calls.spawns.size(), 2u);
    const gt::SpawnCall& vertical = gt::calls.spawns[1];  // column 10 comes after column 5
    const gt::SpawnCall& horizontal = gt::calls.spawns[0];
    EXPECT_EQ(horizontal.manager, FuseManager);
    EXPECT_EQ(horizontal.info, &FuseHorzXPloParticles->info);
    EXPECT_EQ(horizontal.x, Elements[5][4].PosX);
    EXPECT_EQ(horizontal.y, Elements[5][4].PosY);
    EXPECT_EQ(vertical.manager, FuseManager);
    EXPECT_EQ(vertical.info, &FuseVertXPloParticles->info);
    EXPECT_EQ(vertical.x, Elements[10][6].PosX);
    EXPECT_EQ(vertical.y, Elements[10][6].PosY);
}

TEST_F(MatchTest, OnlyTheLinesClearTheBackgroundUnderThem) {
    for (auto& column : Bck_TileElements)
        for (int& v : column) v = 1;
    gt::SetBoard(Picture({"...........", "...........", "...........", "....B......", "...1B1.....",
                          "....B......", "...........", "...........", "..........."}));
    CheckElementBoom();  // the bomb area is marked, but only the line's cells lose their tiles
    EXPECT_EQ(gt::BckPicture(), Picture({"###########", "###########", "###########", "####.######", "####.######",
                                         "####.######", "###########", "###########", "###########"}));
    EXPECT_TRUE(Elements[3][4].MarkedForDestruction);
}

TEST_F(MatchTest, ExplosionSoundsAreTheEnginesDrawsOnePerLineInScanOrder) {
    engine_->Random_Seed(77);
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(engine_->Random_Int(0, 2));
    engine_->Random_Seed(77);
    gt::SetBoard(Picture({"...........", "...........", "..1........", "..1........", "..1........",
                          "...........", "...........", "...........", "....22222.."}));
    CheckElementBoom();
    EXPECT_EQ(gt::calls.sounds, expected);
}

// [SECTION] Before the first selection

struct RecolourCase {
    const char* name;
    std::string board, after;
};

void PrintTo(const RecolourCase& c, std::ostream* os) { *os << c.name; }

const RecolourCase kRecolourCases[] = {
    {"three cubes in a column: the middle one becomes an orb",
     Picture({"...........", "...........", "...........", "....1......", "....1......", "....1......",
              "...........", "...........", "..........."}),
     Picture({"...........", "...........", "...........", "....1......", "....2......", "....1......",
              "...........", "...........", "..........."})},
    {"a row of diamonds: the middle one becomes a cube",
     Picture({"...666.....", "...........", "...........", "...........", "...........", "...........",
              "...........", "...........", "..........."}),
     Picture({"...616.....", "...........", "...........", "...........", "...........", "...........",
              "...........", "...........", "..........."})},
    {"a line of bombs: the middle one becomes a cube",
     Picture({"...........", "...........", "...........", "...........", "...........", "...........",
              "...........", "...........", "........BBB"}),
     Picture({"...........", "...........", "...........", "...........", "...........", "...........",
              "...........", "...........", "........B1B"})},
    {"a column of four: the first centre changes, which breaks the second line",
     Picture({"...........", "...........", "..1........", "..1........", "..1........", "..1........",
              "...........", "...........", "..........."}),
     Picture({"...........", "...........", "..1........", "..2........", "..1........", "..1........",
              "...........", "...........", "..........."})},
    {"a cross: the horizontal test sees the centre the vertical one recoloured",
     Picture({"...........", "...........", "...........", ".....3.....", "....434....", ".....3.....",
              "...........", "...........", "..........."}),
     Picture({"...........", "...........", "...........", ".....3.....", "....454....", ".....3.....",
              "...........", "...........", "..........."})},
};

class RecolourTable : public gt::PlayFieldTest, public ::testing::WithParamInterface<RecolourCase> {};

TEST_P(RecolourTable, LinesAreRecolouredNotScored) {
    const RecolourCase& c = GetParam();
    gt::SetBoard(c.board);
    engine_->Random_Seed(5);
    const int next_draw = engine_->Random_Int(0, 1000000);
    engine_->Random_Seed(5);
    CheckElementBoom();
    EXPECT_EQ(gt::BoardPicture(), c.after);
    EXPECT_EQ(gt::MarkPicture(), kEmptyMarks);
    EXPECT_EQ(MatchesMade, 0);
    EXPECT_TRUE(gt::calls.sounds.empty());
    EXPECT_EQ(engine_->Random_Int(0, 1000000), next_draw) << "recolouring draws nothing";
}

INSTANTIATE_TEST_SUITE_P(StartingBoards, RecolourTable, ::testing::ValuesIn(kRecolourCases),
                         [](const ::testing::TestParamInfo<RecolourCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// [SECTION] Accepting and refusing the player's swap

// The board after the player swapped (3, 4) and (4, 4), as the input handling leaves it: a
// snapshot of the board before the swap on the undo stack, above an older one.
class SwapTest : public MatchTest {
protected:
    void Swap(const std::string& before) {
        gt::SetBoard(before);
        vMove.push_back(States{});  // an older move
        States snapshot;
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) snapshot.StateElements[x][y] = Elements[x][y];
        vMove.push_back(snapshot);
        LastX1 = 3, LastY1 = 4, LastX2 = 4, LastY2 = 4;
        SwapElements(LastX1, LastY1, LastX2, LastY2);
        CheckIfValid = true;
    }
};

TEST_F(SwapTest, ASwapThatMakesNoLineIsSwappedBackAndItsSnapshotDropped) {
    const std::string before = Picture({"...........", "...........", "...........", "....2......", "...12......",
                                        "...........", "...........", "...........", "..........."});
    Swap(before);
    CheckElementBoom();
    EXPECT_EQ(gt::BoardPicture(), before);
    EXPECT_EQ(Elements[3][4].PosX, SlotX(3)) << "the pieces are back at their own places";
    EXPECT_EQ(Elements[4][4].PosX, SlotX(4));
    EXPECT_EQ(gt::calls.sounds, std::vector<int>{3});
    EXPECT_EQ(vMove.size(), 1u) << "the undo stack is as before the swap";
    EXPECT_FALSE(CheckIfValid);
    EXPECT_EQ(MatchesMade, 0);
}

TEST_F(SwapTest, ASwapThatMakesALineIsKept) {
    Swap(Picture({"...........", "...........", "...........", "....2......", "...21......", "....2......",
                  "...........", "...........", "..........."}));
    CheckElementBoom();
    EXPECT_EQ(gt::MarkPicture().substr(3 * 12, 3 * 12),
              Picture({"....x......", "....x......", "....x......"}));
    EXPECT_EQ(vMove.size(), 2u);
    EXPECT_FALSE(CheckIfValid);
    EXPECT_EQ(gt::calls.sounds.size(), 1u);
}

TEST_F(SwapTest, ARefusedSwapWithAnEmptyUndoStackStillGoesBack) {
    const std::string before = Picture({"...........", "...........", "...........", "...........", "...12......",
                                        "...........", "...........", "...........", "..........."});
    Swap(before);
    vMove.clear();
    CheckElementBoom();
    EXPECT_EQ(gt::BoardPicture(), before);
    EXPECT_TRUE(vMove.empty());
}

TEST_F(SwapTest, ALineOfCoresAcceptsTheSwap) {
    Swap(Picture({"...........", "...........", "...........", "....C......", "...C1......", "....C......",
                  "...........", "...........", "..........."}));
    CheckElementBoom();
    EXPECT_FALSE(CheckIfValid);
    EXPECT_EQ(vMove.size(), 2u);
    EXPECT_EQ(MatchesMade, 1);
}

TEST_F(MatchTest, WithoutAPendingSwapABoardWithoutLinesIsLeftAlone) {
    const std::string board = Picture({"...........", "...........", "...........", "...........", "...12......",
                                       "...........", "...........", "...........", "..........."});
    gt::SetBoard(board);
    LastX1 = 3, LastY1 = 4, LastX2 = 4, LastY2 = 4;
    CheckElementBoom();
    EXPECT_EQ(gt::BoardPicture(), board);
    EXPECT_TRUE(gt::calls.sounds.empty());
}

}  // namespace
