// The puzzle solver: the fewest swaps that empty a board, and how many swap sequences of that
// length do it.
//
// Iterative deepening over the swaps the game accepts (settle.h), with a transposition table
// keyed by the board and the number of swaps left, which holds the number of sequences of
// exactly that length that empty the board from there. Boards that can no longer be emptied
// are cut off (see IsHopeless). An empty board takes no further swap (a swap needs two
// pieces), so every counted sequence empties the board at its last swap and not before.
// Two sequences are distinct when they differ in some swap (cells taken as unordered pairs).
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle_board.h"

namespace puzzle {

struct SolveOptions {
    int max_swaps = 10;            // deepest search
    uint64_t node_cap = 20000000;  // positions expanded before the search gives up
};

struct SolveResult {
    bool solved = false;        // a sequence of at most max_swaps empties the board
    bool capped = false;        // the search gave up at node_cap before an answer
    int min_swaps = 0;          // fewest swaps (when solved); else the depth fully searched
    uint64_t solutions = 0;     // sequences of min_swaps swaps that empty the board (saturates)
    std::vector<Swap> solution; // the first of them in move order
    uint64_t positions = 0;     // positions expanded (transposition-table misses)
    double seconds = 0;
};

SolveResult Solve(const PuzzleBoard& b, const SolveOptions& options = {});

// Some piece can never be removed any more: a kind with one or two pieces left and nothing
// else that could remove it (a line of three bombs, fuses or cores, or of the explosive of its
// colour); a rock with no bombs, fuses or cores to destroy it; a lock with no keys or fuses.
bool IsHopeless(const PuzzleBoard& b);

}  // namespace puzzle
