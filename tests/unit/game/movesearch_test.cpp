// The move search against the sixteen patterns at the edges and against a brute-force oracle
// on random boards; the hint sparkle's timing and place.
#include "game/movesearch.h"

#include <random>

#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"
#include "game_fixture.h"

namespace {

using gt::Picture;

// [SECTION] An oracle written from the rules: the player may swap any piece with an orthogonal
// neighbour; the swap is a move when the moved piece then lies in a line of three equal pieces
// of a kind that forms lines. The first piece in column-major order with a move is the hint.

using Codes = int[kBoardColumns][kBoardRows];

bool FormsLines(int e) { return e > 0 && e != elRock && e != elLock; }

bool InLine(const Codes& b, int x, int y) {
    const int e = b[x][y];
    if (!FormsLines(e)) return false;
    auto same = [&](int cx, int cy) { return IsOnBoard(cx, cy) && b[cx][cy] == e; };
    for (int start = -2; start <= 0; ++start) {
        bool column = true, row = true;
        for (int k = start; k < start + 3; ++k) {
            column = column && same(x, y + k);
            row = row && same(x + k, y);
        }
        if (column || row) return true;
    }
    return false;
}

struct Hint {
    int x = -1, y = -1;
    bool operator==(const Hint&) const = default;
};

Hint OracleHint(const Codes& board) {
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            if (board[x][y] <= 0) continue;
            for (const auto& s : steps) {
                const int nx = x + s[0], ny = y + s[1];
                if (!IsOnBoard(nx, ny)) continue;
                Codes b;
                std::copy(&board[0][0], &board[0][0] + kBoardCells, &b[0][0]);
                std::swap(b[x][y], b[nx][ny]);
                if (InLine(b, nx, ny)) return {x, y};
            }
        }
    return {};
}

Hint OracleHintOfTheBoard() {
    Codes b;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) b[x][y] = Elements[x][y].Element;
    return OracleHint(b);
}

Hint SearchedHint() {
    CheckForMoves();
    EXPECT_EQ(StillHasMoves, HintX >= 0) << "StillHasMoves goes with the hint";
    return {HintX, HintY};
}

// [SECTION] The sixteen patterns, each pushed into the top-left and the bottom-right corner.
// 'P' is the piece to move, 'o' the two pieces of its kind it would line up with.

struct PatternCase {
    const char* name;
    std::vector<const char*> rows;
};

const PatternCase kPatterns[] = {
    {"left, centre of a column", {"o.", ".P", "o."}},
    {"left, top of a column", {".P", "o.", "o."}},
    {"left, bottom of a column", {"o.", "o.", ".P"}},
    {"right, centre of a column", {".o", "P.", ".o"}},
    {"right, top of a column", {"P.", ".o", ".o"}},
    {"right, bottom of a column", {".o", ".o", "P."}},
    {"up, centre of a row", {"o.o", ".P."}},
    {"up, left end of a row", {".oo", "P.."}},
    {"up, right end of a row", {"oo.", "..P"}},
    {"down, centre of a row", {".P.", "o.o"}},
    {"down, left end of a row", {"P..", ".oo"}},
    {"down, right end of a row", {"..P", "oo."}},
    {"straight down", {"P", ".", "o", "o"}},
    {"straight up", {"o", "o", ".", "P"}},
    {"straight right", {"P.oo"}},
    {"straight left", {"oo.P"}},
};

// Puts the pattern with its top-left corner at (left, top): 'P' and 'o' as piece, '.' empty.
Hint PlacePattern(const PatternCase& p, int left, int top, int piece, int others) {
    for (auto& column : Elements)
        for (E_Tile& cell : column) cell = E_Tile{};
    Hint at;
    for (int dy = 0; dy < int(p.rows.size()); ++dy)
        for (int dx = 0; p.rows[dy][dx]; ++dx) {
            const char c = p.rows[dy][dx];
            if (c == 'P') at = {left + dx, top + dy};
            if (c != '.') Elements[left + dx][top + dy].Element = c == 'P' ? piece : others;
        }
    return at;
}

using MoveTest = gt::PlayFieldTest;

TEST_F(MoveTest, EachPatternIsAMoveInBothCornersAndTheHintNamesThePiece) {
    for (const PatternCase& p : kPatterns) {
        const int w = int(std::string(p.rows[0]).size()), h = int(p.rows.size());
        for (auto [left, top] : {std::pair{0, 0}, std::pair{kBoardColumns - w, kBoardRows - h}}) {
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(left) + "," + std::to_string(top));
            const Hint piece = PlacePattern(p, left, top, elTriangle, elTriangle);
            EXPECT_EQ(SearchedHint(), piece);
            EXPECT_EQ(OracleHintOfTheBoard(), piece);
        }
    }
}

TEST_F(MoveTest, SpecialKindsMoveLikePlainOnesButRocksAndLocksNever) {
    const struct {
        int code;
        bool moves;
    } kKinds[] = {{elBomb, true}, {elCore, true}, {elTNT_Yellow, true}, {elRock, false}, {elLock, false}};
    for (const PatternCase& p : kPatterns)
        for (const auto& k : kKinds) {
            SCOPED_TRACE(std::string(p.name) + ", code " + std::to_string(k.code));
            const Hint piece = PlacePattern(p, 3, 3, k.code, k.code);
            EXPECT_EQ(SearchedHint(), k.moves ? piece : Hint{});
        }
}

TEST_F(MoveTest, APieceDoesNotJoinPiecesOfAnotherKind) {
    for (const PatternCase& p : kPatterns) {
        SCOPED_TRACE(p.name);
        PlacePattern(p, 3, 3, elCube, elOrb);
        EXPECT_EQ(SearchedHint(), Hint{});
    }
}

TEST_F(MoveTest, TheOnlyMoveJoinsTwoPiecesAtTheLeftEdge) {
    gt::SetBoard(Picture({"...........", "...........", "...........", "...........", "44.4.......",
                          "...........", "...........", "...........", "..........."}));
    EXPECT_EQ(SearchedHint(), (Hint{3, 4}));
}

TEST_F(MoveTest, TheHintIsTheLeftmostColumnsTopmostMove) {
    gt::SetBoard(Picture({"...4.4.....",
                          "...........",
                          "...1.11....",
                          "...........",
                          "...........",
                          "...........",
                          "......5....",
                          "...2.22..5.",
                          "......5...."}));
    EXPECT_EQ(SearchedHint(), (Hint{3, 2}));
    EXPECT_EQ(OracleHintOfTheBoard(), (Hint{3, 2}));
}

TEST_F(MoveTest, AFullBoardWithoutMovesHasNoHint) {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) Elements[x][y].Element = (x + 2 * y) % 6 + 1;
    ASSERT_EQ(OracleHintOfTheBoard(), Hint{});
    HintX = HintY = 5;
    StillHasMoves = true;
    EXPECT_EQ(SearchedHint(), Hint{});
    EXPECT_EQ(HintX, -1);
    EXPECT_EQ(HintY, -1);
    EXPECT_FALSE(StillHasMoves);
}

// Random boards without lines, as the board at rest always is: small palettes of plain and
// special kinds, with rocks, locks and empty cells among them.
TEST_F(MoveTest, AgreesWithTheOracleOnRandomBoards) {
    std::mt19937 rng(20240611);
    const int kSpecials[] = {elSeventh, elBomb, elCore, elKey, elStopWatch, elFuse, elTNT_Red, elTNT_Blue};
    int boards_with_moves = 0;
    const int kBoards = 5000;
    for (int n = 0; n < kBoards; ++n) {
        std::vector<int> palette;
        const int kinds = 2 + int(rng() % 5);
        for (int k = 1; k <= kinds; ++k) palette.push_back(k);
        for (int k = int(rng() % 4); k > 0; --k) palette.push_back(kSpecials[rng() % 8]);
        const int blockers = int(rng() % 16);  // weight of empty cells, rocks and locks
        for (int k = 0; k < blockers; ++k) palette.push_back(int(rng() % 3) == 0 ? elEmpty : (rng() % 2 ? elRock : elLock));
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                int& c = Elements[x][y].Element;
                for (int tries = 0;; ++tries) {
                    c = tries < 20 ? palette[rng() % palette.size()] : elRock;
                    const bool column = y >= 2 && Elements[x][y - 1].Element == c && Elements[x][y - 2].Element == c;
                    const bool row = x >= 2 && Elements[x - 1][y].Element == c && Elements[x - 2][y].Element == c;
                    if (!FormsLines(c) || !(column || row)) break;
                }
            }
        const Hint expected = OracleHintOfTheBoard();
        boards_with_moves += expected.x >= 0;
        ASSERT_EQ(SearchedHint(), expected) << "board " << n << ":\n" << gt::BoardPicture();
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(boards_with_moves, kBoards / 10);
    EXPECT_LT(boards_with_moves, kBoards - kBoards / 10);
}

// [SECTION] The hint sparkle

class HintTest : public gt::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        GM_HasHint = true;
        HintX = 2, HintY = 3;
        StillHasMoves = true;
    }
    // Runs frames of dt until the sparkle fires; the number of the frame that fired, 0 if none.
    int FramesUntilFire(int frames, float dt = 0.25f) {
        for (int i = 1; i <= frames; ++i) {
            size_t before = HintFires();
            ProgressHint(dt, float(i) * dt);
            if (HintFires() > before) return i;
        }
        return 0;
    }
    static size_t HintFires() {
        size_t n = 0;
        for (const gt::FireCall& f : gt::calls.fires) n += f.system == HintParticles;
        return n;
    }
};

TEST_F(HintTest, StartsFiveSecondsAfterTheLastSwapThenFollowsEveryFrame) {
    EXPECT_EQ(FramesUntilFire(40), 20);  // 20 frames of 0.25 s
    EXPECT_EQ(FramesUntilFire(1), 1);
    EXPECT_EQ(igs_FiveSecDelay, 5.0f) << "the idle time stops at the first value of at least 5";
}

TEST_F(HintTest, ASwapJustBeforeTheHintWaitsFiveSecondsMore) {
    EXPECT_EQ(FramesUntilFire(19, 0.25f), 0);  // 4.75 s
    igs_FiveSecDelay = 0;                       // what the player's swap does
    EXPECT_EQ(FramesUntilFire(40, 0.25f), 20);
}

TEST_F(HintTest, StaysHiddenWithoutHintsAtADefeatOrWithoutAMove) {
    const struct {
        const char* name;
        bool* flag;
        bool value;
    } kCases[] = {{"no hints in this level", &GM_HasHint, false},
                  {"the level is lost", &Defeat, true},
                  {"no move left", &StillHasMoves, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GM_HasHint = true, Defeat = false, StillHasMoves = true;
        igs_FiveSecDelay = 0;
        *c.flag = c.value;
        EXPECT_EQ(FramesUntilFire(40), 0);
    }
}

TEST_F(HintTest, TurnsAt170DegreesPerSecondRoundTheHintCell) {
    const struct {
        int w, h;
        float time, x, y;
    } kCases[] = {
        {1024, 768, 0.0f, 314, 307 + 35},          // centre (314, 307), radius 35
        {1024, 768, 90.0f / 170, 314 + 35, 307},  // a quarter turn later
        {800, 600, 0.0f, 234, 240 + 27},          // narrow: centre (234, 240), radius 27
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.w);
        SetScreen(c.w, c.h);
        igs_FiveSecDelay = 5;
        igs = 0;
        gt::calls.fires.clear();
        ProgressHint(0.02f, c.time);
        ASSERT_EQ(gt::calls.fires.size(), 1u);
        EXPECT_EQ(gt::calls.fires[0].system, HintParticles);
        EXPECT_NEAR(gt::calls.fires[0].x, c.x, 1e-3);
        EXPECT_NEAR(gt::calls.fires[0].y, c.y, 1e-3);
    }
}

}  // namespace
