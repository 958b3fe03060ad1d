// The generator of the fifty puzzles of the puzzle chain.
//
// Candidates are drawn at random from a fixed seed: a multiset of pieces for the puzzle's
// place in the chain, laid out at rest (stacked from the bottom row) in a band of columns in
// the middle of the board. A candidate is kept when it has no line of three at the start, the
// solver empties it within the swaps of its place, and its layout is new. The curve:
//   puzzles  0..9   plain pieces, one or two swaps
//   puzzles 10..24  rocks and bombs appear, three or four swaps
//   puzzles 25..39  fuses, keys and locks, four to six swaps
//   puzzles 40..49  the hardest: six swaps or more, few shortest solutions
// Within a stage the puzzles are ordered by swaps, then from more to fewer solutions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "puzzle_board.h"
#include "solver.h"

namespace puzzle {

struct Stage {
    int first, last;        // puzzle numbers
    int min_swaps, max_swaps;
    uint64_t max_solutions; // most shortest solutions a kept candidate may have
};
const std::vector<Stage>& Stages();
const Stage& StageOf(int puzzle);

struct Puzzle {
    PuzzleBoard board{};
    SolveResult result;
    uint32_t seed = 0;      // the candidate's seed
};

// Special kinds on a board, as a short text ("rock bomb", "none").
std::string SpecialsUsed(const PuzzleBoard& b);

// A candidate for a stage drawn from seed (deterministic).
PuzzleBoard Candidate(int stage, uint32_t seed);

// All fifty puzzles, in chain order. `log` receives progress lines (may be empty).
std::vector<Puzzle> GeneratePuzzles(uint32_t seed, const std::function<void(const std::string&)>& log);

// One solutions line: "N min_swaps solutions specials | x1,y1-x2,y2 ...".
std::string SolutionLine(int number, const Puzzle& p);
std::string SwapText(const Swap& s);

}  // namespace puzzle

namespace puzzle {

// One line of solutions.txt read back.
struct SolutionRecord {
    int number = -1;
    int min_swaps = 0;
    uint64_t solutions = 0;
    std::string specials;
    std::vector<Swap> swaps;
};
// Reads solutions.txt ('#' starts a comment); throws MapError naming the file and line.
std::vector<SolutionRecord> ParseSolutions(const std::string& text, const std::string& name);

}  // namespace puzzle
