// Levels for the scenario tests and the bot: game-mode files and board maps written into a
// fixture game folder, boards as pictures, and the board of a dump read back as a picture.
//
// Board pictures are 9 rows of 11 characters, row 0 (the top) first:
//   .  empty      1..7 the plain kinds and the seventh (codes 1..7)
//   B  bomb (8)   R rock (9)    C core (10)   K key (11)   L lock (12)   S stop watch (13)
//   F  fuse (17)  r g b y  the red, green, blue and yellow explosives (18..21)
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "replay_harness.h"

namespace levels {

// A game-mode file; every key is written.
struct Mode {
    int objective = 0;
    float time = 0, time_multiplier = 0;
    int target = 0, target_multiplier = 0;
    bool bomb = false, rock = false, fall_in_rock = false, seventh = false, keys_and_locks = false;
    bool stop_watch = false, fuse = false, color_tnt = false, hint = false;
    int backdrop = 1;
    std::string music = "\\Audio\\Level_Gentle.ogg";
    std::string map = "none", background = "none";  // game paths without ".brv"
    std::string next_scenery = "none", next_level = "none", tutorial = "none";
    int hot_spot = 0;

    std::string Text() const;
};

// A picture from its rows.
std::string Picture(const std::vector<std::string>& rows);
// An element map file (".brv") that loads as the picture: each element written as the map
// code that translates into it.
std::string ElementMap(const std::string& picture);
// A background map: '#' a tile, anything else none.
std::string BackgroundMap(const std::string& picture);
// The picture as the replay runner's `set Elements` value.
std::string ElementsJson(const std::string& picture);
// The picture of a dump's Elements.
std::string PictureOf(const harness::Json& elements);

// Boards: no swap makes a line; the same with a single move (swap (2, 8) and (3, 8)); and with
// that move and a rock, and more moves in the top row that the swap leaves in place.
extern const std::vector<std::string> kNoMoves;
extern const std::vector<std::string> kOneMove;
extern const std::vector<std::string> kRockAndMoves;

// A game folder with the files given (paths below it, "Data/GameModes/A.bgm" -> text) and the
// build's art and particle presets when the build made them; no string tables, so every text
// shows its key.
std::filesystem::path Game(const std::string& tag, const std::map<std::string, std::string>& files);

// At 1024 x 768 (the default desktop of the runner): the mouse position that points at the
// middle of a cell, of a play-field button (0 menu, 1 Reset, 2 Undo), of the decision window's
// yes (0) and no (1), and of the tutorial's Close button.
std::string CellMouse(int x, int y);
std::string GameButtonMouse(int index);
std::string AnswerMouse(int index);
std::string CloseMouse();

// The start of every level script: the load, the menu's backdrop faded in.
extern const char* const kLoaded;

}  // namespace levels
