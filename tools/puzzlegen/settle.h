// A puzzle level played by the game's own rules, one swap at a time.
//
// The match check itself is the game's (CheckElementBoom on the game's board); this module
// only drives it the way a level of the puzzle objective does, without frames and gliding:
//
//   1. The player swaps two orthogonally neighbouring pieces (SwapElements, with CheckIfValid,
//      LastX1..LastY2 and HasSelected set as the input handling sets them).
//   2. The match check runs on the board at rest. A swap that made no line is swapped back by
//      the check itself and changes nothing.
//   3. Settling, repeated until the check finds nothing: every marked piece is removed; pieces
//      fall into the empty cell below them, one cell per step, rows visited from the bottom,
//      until nothing moves (nothing drops in from the top in a puzzle); then the match check
//      runs again on the board at rest (special effects, cores turning their neighbours into
//      diamonds, cascades).
//
// The functions use and overwrite the game's board and level counters; they are not meant to
// run while a level is in play.
#pragma once

#include <optional>
#include <vector>

#include "puzzle_board.h"

namespace puzzle {

// Makes sure the engine the match check draws its random sounds from exists.
void EnsureEngine();

// Copies b onto the game's board: codes, pieces at their slots, no marks.
void PutOnBoard(const PuzzleBoard& b);
PuzzleBoard TakeFromBoard();

// Step 3 on the game's board: removes the marked pieces, lets the rest fall and runs the match
// check again, until a check marks nothing.
void SettleGameBoard();

// The board after the player swaps s on b and the level settles; nothing when the game
// refuses the swap (it made no line, or the cells are not two neighbouring pieces).
// b must be at rest: no line and no piece above an empty cell.
std::optional<PuzzleBoard> PlaySwap(const PuzzleBoard& b, const Swap& s);

struct Move {
    Swap swap;
    PuzzleBoard after;
};
// Every swap the game accepts on b, with the settled board it leads to, in the order
// (x, y) column-major, the right neighbour before the one below.
std::vector<Move> AcceptedMoves(const PuzzleBoard& b);

// The board has a line of three: the game would recolour it before the player's first
// selection. Decided by running the game's match check in that state.
bool HasLine(const PuzzleBoard& b);

// Plays a sequence; the board after it, or nothing if some swap is refused.
std::optional<PuzzleBoard> PlaySequence(PuzzleBoard b, const std::vector<Swap>& swaps);

}  // namespace puzzle
