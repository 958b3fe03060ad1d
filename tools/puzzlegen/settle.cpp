// Driving the game's match check the way a puzzle level does (see settle.h).
#include "settle.h"

#include "app/startup.h"
#include "engine/hge.h"
#include "game/matching.h"

namespace puzzle {

namespace {

bool AnyMarked() {
    for (auto& column : Elements)
        for (E_Tile& t : column)
            if (t.MarkedForDestruction) return true;
    return false;
}

// The removal and falling passes of the level update, repeated until the board is at rest.
void RemoveMarkedAndFall() {
    for (auto& column : Elements)
        for (E_Tile& t : column)
            if (t.MarkedForDestruction) {
                t.Element = elEmpty;
                t.MarkedForDestruction = false;
            }
    for (bool moved = true; moved;) {
        moved = false;
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = kBoardRows - 1; y >= 1; --y)
                if (Elements[x][y].Element == elEmpty && Elements[x][y - 1].Element != elEmpty) {
                    SwapElements(x, y, x, y - 1);
                    moved = true;
                }
    }
}

bool AreNeighbours(const Swap& s) {
    int dx = s.x1 - s.x2, dy = s.y1 - s.y2;
    return dx * dx + dy * dy == 1;
}

// Step 1 and 2 on the game's board; true when the check accepted the swap.
bool SwapOnGameBoard(const Swap& s) {
    HasSelected = true;
    Selected = false;
    MatchesMade = 0;
    LastX1 = s.x1;
    LastY1 = s.y1;
    LastX2 = s.x2;
    LastY2 = s.y2;
    CheckIfValid = true;
    SwapElements(s.x1, s.y1, s.x2, s.y2);
    CheckElementBoom();
    return MatchesMade > 0;
}

}  // namespace

void EnsureEngine() {
    if (!hge) hge = hgeCreate(HGE_VERSION);
}

void PutOnBoard(const PuzzleBoard& b) {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            E_Tile& t = Elements[x][y];
            t.Element = b[size_t(CellIndex(x, y))];
            t.MarkedForDestruction = false;
            t.PosX = float(SlotX(x));
            t.PosY = float(SlotY(y));
        }
}

PuzzleBoard TakeFromBoard() {
    PuzzleBoard b{};
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) b[size_t(CellIndex(x, y))] = uint8_t(Elements[x][y].Element);
    return b;
}

void SettleGameBoard() {
    CheckIfValid = false;
    while (AnyMarked()) {
        RemoveMarkedAndFall();
        CheckElementBoom();
    }
}

std::optional<PuzzleBoard> PlaySwap(const PuzzleBoard& b, const Swap& s) {
    if (!IsOnBoard(s.x1, s.y1) || !IsOnBoard(s.x2, s.y2) || !AreNeighbours(s)) return std::nullopt;
    if (!b[size_t(CellIndex(s.x1, s.y1))] || !b[size_t(CellIndex(s.x2, s.y2))]) return std::nullopt;
    EnsureEngine();
    PutOnBoard(b);
    vMove.clear();
    if (!SwapOnGameBoard(s)) return std::nullopt;
    SettleGameBoard();
    return TakeFromBoard();
}

std::vector<Move> AcceptedMoves(const PuzzleBoard& b) {
    EnsureEngine();
    std::vector<Move> moves;
    PutOnBoard(b);
    vMove.clear();
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            const int c = b[size_t(CellIndex(x, y))];
            if (!c) continue;
            const Swap candidates[2] = {{x, y, x + 1, y}, {x, y, x, y + 1}};
            for (const Swap& s : candidates) {
                if (!IsOnBoard(s.x2, s.y2)) continue;
                const int d = b[size_t(CellIndex(s.x2, s.y2))];
                if (!d || d == c) continue;  // needs two pieces; equal ones change nothing
                // A refused swap is swapped back by the check and leaves the board as it was.
                if (!SwapOnGameBoard(s)) continue;
                SettleGameBoard();
                moves.push_back({s, TakeFromBoard()});
                PutOnBoard(b);
            }
        }
    return moves;
}

bool HasLine(const PuzzleBoard& b) {
    EnsureEngine();
    PutOnBoard(b);
    HasSelected = false;
    CheckIfValid = false;
    CheckElementBoom();  // recolours the centre of every line it finds
    const bool changed = TakeFromBoard() != b;
    return changed;
}

std::optional<PuzzleBoard> PlaySequence(PuzzleBoard b, const std::vector<Swap>& swaps) {
    for (const Swap& s : swaps) {
        auto next = PlaySwap(b, s);
        if (!next) return std::nullopt;
        b = *next;
    }
    return b;
}

}  // namespace puzzle
