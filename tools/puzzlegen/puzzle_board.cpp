// Board maps read strictly, written in map codes, and drawn as pictures.
#include "puzzle_board.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace puzzle {

namespace {

// One character of a picture and the element code, not the map code, that it stands for.
struct Glyph {
    char c;
    int code;
};
// Picture searches this table by code and FromPicture by character, so both must stay unique for
// the two to be inverses.
constexpr Glyph kGlyphs[] = {{'.', 0},  {'1', 1},  {'2', 2},  {'3', 3},  {'4', 4},  {'5', 5},  {'6', 6},
                             {'7', 7},  {'B', 8},  {'R', 9},  {'C', 10}, {'K', 11}, {'L', 12}, {'S', 13},
                             {'F', 17}, {'r', 18}, {'g', 19}, {'b', 20}, {'y', 21}};

// k counts down the columns: k = 11 is column 1, row 2.
std::string CellName(int k) {
    return "column " + std::to_string(k / kBoardRows) + ", row " + std::to_string(k % kBoardRows);
}

}  // namespace

int ElementFromMapCode(int m) {
    switch (m) {
    case 1: return elOrb;
    case 2: return elCube;
    case 3: return elDiamond;
    case 5: return elTriangle;
    case 6: return elTrapezoid;
    case 9: return elCore;
    case 10: return elRock;
    case 14: return elFuse;
    // These codes are the same in maps and on the board.
    case 0: case 4: case 7: case 8: case 11: case 12: case 13: case 17:
    case 18: case 19: case 20: case 21: return m;
    default: return -1;
    }
}

// Codes without a case pass through unchanged, so a new element whose map code differs needs a
// case here and in ElementFromMapCode.
int MapCodeFromElement(int e) {
    switch (e) {
    case elOrb: return 1;
    case elCube: return 2;
    case elDiamond: return 3;
    case elTriangle: return 5;
    case elTrapezoid: return 6;
    case elCore: return 9;
    case elRock: return 10;
    case elFuse: return 14;
    default: return e;
    }
}

PuzzleBoard ParseMap(const std::string& text, const std::string& name) {
    PuzzleBoard b{};
    std::istringstream in(text);
    std::string token;
    int k = 0;
    while (in >> token) {
        // Tested before storing, so a hundredth value is reported instead of being written past
        // the array.
        if (k == kBoardCells)
            throw MapError(name + ": more than " + std::to_string(kBoardCells) + " values (value " +
                           std::to_string(k + 1) + " is \"" + token + "\")");
        // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a
        // good value.
        errno = 0;
        char* end = nullptr;
        long v = std::strtol(token.c_str(), &end, 10);
        if (*end != '\0' || end == token.c_str() || errno == ERANGE)
            throw MapError(name + ": value " + std::to_string(k + 1) + " (" + CellName(k) + ") \"" + token +
                           "\" is not an integer");
        // The range is tested on the long before narrowing. Where long has 64 bits, 4294967297
        // would otherwise become 1 and pass as a piece.
        int e = (v >= 0 && v <= 100) ? ElementFromMapCode(int(v)) : -1;
        if (e < 0)
            throw MapError(name + ": value " + std::to_string(k + 1) + " (" + CellName(k) + ") is " + token +
                           ", not a map code of a piece");
        b[size_t(k++)] = uint8_t(e);
    }
    if (k != kBoardCells)
        throw MapError(name + ": " + std::to_string(k) + " values, a map holds " + std::to_string(kBoardCells));
    return b;
}

PuzzleBoard ReadMap(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw MapError(path + ": cannot be read");
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseMap(ss.str(), path);
}

// Each line is a column, so the text looks like the board turned on its side; Picture gives the
// upright view.
std::string MapText(const PuzzleBoard& b) {
    std::string s;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            if (y) s += ' ';
            s += std::to_string(MapCodeFromElement(b[size_t(CellIndex(x, y))]));
        }
        s += '\n';
    }
    return s;
}

void WriteMap(const std::string& path, const PuzzleBoard& b) {
    std::ofstream f(path, std::ios::binary);
    f << MapText(b);
    // One test covers both a file that did not open and a failed write, since either leaves the
    // stream in a failed state.
    if (!f) throw MapError(path + ": cannot be written");
}

std::string Picture(const PuzzleBoard& b) {
    std::string s;
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0; x < kBoardColumns; ++x) {
            // Stays when no glyph has the code. FromPicture refuses this character, so such a
            // picture cannot be read back.
            char c = '?';
            for (const Glyph& g : kGlyphs)
                if (g.code == b[size_t(CellIndex(x, y))]) c = g.c;
            s += c;
        }
        s += '\n';
    }
    return s;
}

PuzzleBoard FromPicture(const std::string& picture) {
    PuzzleBoard b{};
    int x = 0, y = 0;
    for (char c : picture) {
        if (c == '\n' || c == '/') {
            if (x != kBoardColumns) throw MapError("picture: row " + std::to_string(y) + " is not 11 cells");
            x = 0;
            ++y;
            continue;
        }
        int code = -1;
        for (const Glyph& g : kGlyphs)
            if (g.c == c) code = g.code;
        // The bounds are tested together with the glyph, before the cell is written, so a row or
        // picture that runs too long throws here.
        if (code < 0 || x >= kBoardColumns || y >= kBoardRows)
            throw MapError(std::string("picture: bad cell '") + c + "'");
        b[size_t(CellIndex(x++, y))] = uint8_t(code);
    }
    if (x != 0 ? y != kBoardRows - 1 : y != kBoardRows) throw MapError("picture: not 9 rows");
    return b;
}

bool IsEmpty(const PuzzleBoard& b) {
    for (uint8_t c : b)
        if (c) return false;
    return true;
}

int PieceCount(const PuzzleBoard& b) {
    int n = 0;
    for (uint8_t c : b) n += c != 0;
    return n;
}

// Comparing direct neighbours is enough: above any gap, the lowest piece has an empty cell right
// under it. The bottom row rests on the floor and needs no test.
bool IsSettled(const PuzzleBoard& b) {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y + 1 < kBoardRows; ++y)
            if (b[size_t(CellIndex(x, y))] && !b[size_t(CellIndex(x, y + 1))]) return false;
    return true;
}

size_t BoardHash::operator()(const PuzzleBoard& b) const {
    uint64_t h = 1469598103934665603ULL;
    // Multiplying after each cell makes the position count, so the same pieces in other cells
    // normally hash differently.
    for (uint8_t c : b) h = (h ^ c) * 1099511628211ULL;
    // Folds high bits into the low ones, which hash tables often use to choose a bucket.
    return size_t(h ^ (h >> 29));
}

}  // namespace puzzle
