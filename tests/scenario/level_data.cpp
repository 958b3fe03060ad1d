// Levels, boards and screen positions of the level scenarios.
#include "level_data.h"

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace levels {

namespace {

// Converts board pictures into the forms a replayed level takes, and a dumped board back into a
// picture. Picture joins rows, ElementMap and ElementsJson translate the cells through one glyph
// table, and PictureOf uses the same table in reverse. Pictures run row by row while maps, JSON
// and dumps run column by column, so x and y change places between them. Game writes the resulting
// text into a fixture folder, and the mouse functions give the coordinates a script clicks.
constexpr int kColumns = 11, kRows = 9;

struct Glyph {
    char c;
    int code;
    int map_code;  // the map code that loads as this element
};
constexpr Glyph kGlyphs[] = {
    {'.', 0, 0},   {'1', 1, 2},   {'2', 2, 1},   {'3', 3, 5},   {'4', 4, 4},   {'5', 5, 6},   {'6', 6, 3},
    {'7', 7, 7},   {'B', 8, 8},   {'R', 9, 10},  {'C', 10, 9},  {'K', 11, 11}, {'L', 12, 12}, {'S', 13, 13},
    {'F', 17, 17}, {'r', 18, 18}, {'g', 19, 19}, {'b', 20, 20}, {'y', 21, 21},
};

// Throws on a character without an element, so a slip in a board stops the test; the '#' of a
// background picture is such a character.
const Glyph& GlyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g;
    throw std::runtime_error(std::string("no element for '") + c + "'");
}

// Returns '?' where GlyphOf would throw, so a dump holding, say, code 14 still gives a picture,
// though one that equals no picture built from the table.
char CharOf(int code) {
    for (const Glyph& g : kGlyphs)
        if (g.code == code) return g.c;
    return '?';
}

char At(const std::string& picture, int x, int y) {
    // A row takes 12 characters with its newline, so a picture has 108 and cell (2, 8) is at 8 *
    // 12 + 2 = 98. Only the total length is checked.
    if (picture.size() != size_t(kRows * (kColumns + 1))) throw std::runtime_error("a picture is 9 rows of 11");
    return picture[size_t(y * (kColumns + 1) + x)];
}

// Values in the maps' column order, one column a line.
template <class Value>
std::string MapText(const std::string& picture, Value value) {
    std::string out;
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) out += std::to_string(value(At(picture, x, y))) + (y + 1 < kRows ? " " : "\n");
    }
    return out;
}

std::string Flag(bool b) { return b ? "1" : "0"; }

}  // namespace

const char* const kLoaded = "wait 2.2\n";

const std::vector<std::string> kNoMoves = {
    "12345612345", "34561234561", "56123456123", "12345612345", "34561234561",
    "56123456123", "12345612345", "34561234561", "56123456123",
};
// In the bottom row 44243 becomes 44423 when columns 2 and 3 trade places, which lines up three
// 4s.
const std::vector<std::string> kOneMove = {
    "12345612345", "34561234561", "56123456123", "12345612345", "34561234561",
    "56123456123", "12345612345", "34561234561", "44243456123",
};
// The top row has 3323 in columns 6 to 9, away from the bottom swap in columns 2 and 3; trading
// columns 8 and 9 there lines up three 3s.
const std::vector<std::string> kRockAndMoves = {
    "1121123323R", "34561234561", "56123456123", "12345612345", "34561234561",
    "56123456123", "12345612345", "34561234561", "44243456123",
};

std::string Mode::Text() const {
    std::string t = "[BRIMVELDER GAME MODE]\n";
    auto key = [&t](const char* k, const std::string& v) { t += std::string(k) + "=" + v + "\n"; };
    key("GM_HasBomb", Flag(bomb));
    key("GM_HasRock", Flag(rock));
    key("GM_FallInRock", Flag(fall_in_rock));
    key("GM_HasSeventh", Flag(seventh));
    key("GM_HasKeysAndLock", Flag(keys_and_locks));
    key("GM_HasStopWatch", Flag(stop_watch));
    key("GM_HasFuse", Flag(fuse));
    key("GM_HasColorTNT", Flag(color_tnt));
    // A float prints with six decimals, so 60 is written as 60.000000.
    key("GM_RemainingTime", std::to_string(time));
    key("GM_TimeMultiplier", std::to_string(time_multiplier));
    key("GM_TargetAmount", std::to_string(target));
    key("GM_TargetAmountMultiplier", std::to_string(target_multiplier));
    key("GM_HasHint", Flag(hint));
    key("GM_Backdrop", std::to_string(backdrop));
    // Derived from the path, so the flag and the name below can't disagree.
    key("GM_HasPredefined", Flag(map != "none"));
    key("GM_HasBck", Flag(background != "none"));
    key("GM_Objective", std::to_string(objective));
    key("GM_Music", music);
    key("GM_MapName", map);
    key("GM_BckName", background);
    key("GM_NxtSceneryName", next_scenery);
    key("GM_NxtLevelName", next_level);
    key("GM_TutorialIndex", tutorial);
    key("SetHotSpot", std::to_string(hot_spot));
    return t;
}

std::string Picture(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& row : rows) (s += row) += '\n';
    return s;
}

std::string ElementMap(const std::string& picture) {
    return MapText(picture, [](char c) { return GlyphOf(c).map_code; });
}

std::string BackgroundMap(const std::string& picture) {
    return MapText(picture, [](char c) { return c == '#' ? 1 : 0; });
}

// Column 0 of kOneMove gives [1,3,5,1,3,5,1,3,4], in element codes; ElementMap writes the same
// column as 2 5 6 2 5 6 2 5 4.
std::string ElementsJson(const std::string& picture) {
    std::string out = "[";
    for (int x = 0; x < kColumns; ++x) {
        out += x ? ",[" : "[";
        for (int y = 0; y < kRows; ++y) out += (y ? "," : "") + std::to_string(GlyphOf(At(picture, x, y)).code);
        out += "]";
    }
    return out + "]";
}

std::string PictureOf(const harness::Json& elements) {
    std::string s;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) s += CharOf(int(elements[size_t(x)][size_t(y)].n));
        s += '\n';
    }
    return s;
}

fs::path Game(const std::string& tag, const std::map<std::string, std::string>& files) {
    fs::path dir = harness::FixtureGame(tag, 0, 0);
    const fs::path built = fs::path(BRV_GAME_DIR) / "Images";
    if (fs::exists(built / "Particles.pak")) {
        // The link can't be made while a folder of that name is still there.
        fs::remove_all(dir / "Images");
        fs::create_directory_symlink(built, dir / "Images");
    }
    for (const auto& [path, text] : files) {
        fs::create_directories((dir / path).parent_path());
        std::ofstream(dir / path, std::ios::binary) << text;
    }
    return dir;
}

// At 1024 x 768 the board's slots are at (67 x + 180, 67 y + 107); a cell's hover box is centred
// 9 px left and 2 px above its slot, and the mouse is 10 px right and 3 px below the pointer.
std::string CellMouse(int x, int y) { return std::to_string(67 * x + 181) + " " + std::to_string(67 * y + 108); }

std::string GameButtonMouse(int index) {
    const int left[3] = {696, 491, 286};
    return std::to_string(left[index] + 100 + 10) + " 723.5";
}

std::string AnswerMouse(int index) { return std::to_string(index ? 632 : 412) + " 440.5"; }

std::string CloseMouse() { return "522 586"; }

}  // namespace levels
