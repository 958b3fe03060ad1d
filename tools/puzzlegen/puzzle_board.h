// Puzzle boards: the element codes of the 99 cells, read from and written to board maps.
//
// A PuzzleBoard holds element codes (not map codes) in map order: index k is cell
// (k / 9, k % 9), so the cells run down column 0, then column 1, and so on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/board.h"

namespace puzzle {

using PuzzleBoard = std::array<uint8_t, kBoardCells>;

inline int CellIndex(int x, int y) { return x * kBoardRows + y; }

// A swap of two orthogonally neighbouring cells, as the player makes it.
struct Swap {
    int x1, y1, x2, y2;
    bool operator==(const Swap&) const = default;
};

// A map that cannot be used; the message names the file and the value.
struct MapError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The element code a map code stands for, or -1 when the value is no map code of a piece the
// board knows (0..13, 14 and 17 for a fuse, 18..21).
int ElementFromMapCode(int map_code);
// The map code written for an element code (the inverse of the table above; a fuse is 14).
int MapCodeFromElement(int element);

// Reads a board map strictly: exactly 99 integers, each a known map code. Throws MapError
// naming the file, the value and its cell otherwise.
PuzzleBoard ReadMap(const std::string& path);
// Parses map text; `name` is used in the messages.
PuzzleBoard ParseMap(const std::string& text, const std::string& name);
// The map text: one line per column, nine values each, map codes.
std::string MapText(const PuzzleBoard& b);
void WriteMap(const std::string& path, const PuzzleBoard& b);

// The board drawn as 9 rows of 11 characters (top row first): '.' empty, 1..7, B bomb, R rock,
// C core, K key, L lock, S stop watch, F fuse, r g b y the explosives, '?' anything else.
std::string Picture(const PuzzleBoard& b);
// The inverse of Picture (rows separated by line ends or '/'); throws MapError on a bad glyph.
PuzzleBoard FromPicture(const std::string& picture);

bool IsEmpty(const PuzzleBoard& b);
int PieceCount(const PuzzleBoard& b);
// No piece has an empty cell below it (the board is at rest under falling).
bool IsSettled(const PuzzleBoard& b);

struct BoardHash {
    size_t operator()(const PuzzleBoard& b) const;
};

}  // namespace puzzle
