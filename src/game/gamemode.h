// Game-mode files and board maps.
//
// Every level is described by a game-mode file (".bgm"): which special pieces it has, its time
// and target, its objective, backdrop and music, its board maps, what follows it, the tutorial
// page it opens and the story hot spot it marks done. Loading one fills the GM_* settings,
// which stay read-only while the level runs.
//
// Game-mode file: INI text read with SimpleIni in single-byte mode; section and key names
// match without regard to case; one section "BRIMVELDER GAME MODE":
//   GM_HasBomb GM_HasRock GM_FallInRock GM_HasSeventh GM_HasKeysAndLock GM_HasStopWatch
//   GM_HasFuse GM_HasColorTNT          flags, 0 or 1
//   GM_RemainingTime GM_TimeMultiplier decimal numbers (seconds)
//   GM_TargetAmount GM_TargetAmountMultiplier   integers
//   GM_HasHint                         flag
//   GM_Backdrop                        integer, a backdrop id
//   GM_HasPredefined GM_HasBck         flags
//   GM_Objective                       integer 0..11 (GameObjective)
//   GM_Music                           path of the music, "\Audio\..."
//   GM_MapName GM_BckName              map paths without ".brv"; "none" when absent
//   GM_NxtSceneryName                  scenery path, "CorridorReturn" or "none"; "none" when absent
//   GM_NxtLevelName                    game-mode path or "none"; "none" when absent
//   GM_TutorialIndex                   tutorial key or "none"; "none" when absent
//   SetHotSpot                         integer 0..6: 1..6 marks story hot spot n - 1 done
// Integers are read as an optional sign and the leading decimal digits, the rest ignored
// ("1.5" reads as 1) and clamped to the int range; decimal numbers as sign, digits, fraction
// and exponent ("inf", "nan" and hexadecimal are not numbers; one beyond the float range reads
// as 0). Bad data, never a failure:
//   - a file that cannot be read: one log line naming it; every setting takes its empty value
//     (flags false, numbers 0, GM_Music empty, the other texts "none") and nothing else
//     happens (no hot spot, maps, tutorial, backdrop or music);
//   - a key without a default that is absent: its empty value, and one log line;
//   - a value that does not start with a number ("abc", empty): 0, and one log line;
//   - a flag other than 0 or 1: any value but 0 is on, and one log line;
//   - "SetHotSpot" outside 0..6: ignored, and one log line;
//   - a map or level path with a ".." component (leaving the game folder): refused with one
//     log line; the map counts as missing, the level file as unreadable.
//
// Board map (".brv"): decimal integers separated by any white space, one per cell in column
// order: value k is cell (k / 9, k % 9), so the values run down column 0, then column 1 ...
// Reading stops at the end of the file, at the first token that is not an integer (an integer
// followed by other text counts, "12abc" reads 12 and then stops), at a number beyond the int
// range, or after 99 values; entries not read keep their earlier contents. Element maps are
// translated by the map code table (1->2, 2->1, 3->6, 5->3, 6->5, 9->10, 10->9, 14->17; every
// other value, negative ones included, is kept as it is); background maps are kept as read.
#pragma once

#include <string>

#include "game/board.h"

enum GameObjective : int {
    objNone = 0,             // never won; no time-out judged
    objArcade = 1,           // reach the target, then a new board with more time and a higher target
    objClearRocks = 2,
    objClearSeventh = 3,     // no new sevenths drop in
    objClearCores = 4,
    objClearBoard = 5,
    objOpenAllLocks = 6,
    objMatchTarget = 7,
    objCollectSeventh = 8,
    objPuzzle = 9,           // empty the board; then the next of the 50 puzzle maps
    objClearBackground = 10,
    objSeventhToBottom = 11,
};

constexpr int kPuzzleCount = 50;

// [SECTION] Loading

// Reads the game-mode file FileName (a full path), sets every GM_* setting, marks the hot spot
// of "SetHotSpot", loads the background map and then the element map, opens the tutorial page
// (keys with a timed and a relaxed text get "a" or "b" after IsTimedMode), switches the
// backdrop when it differs from the current one and restarts the level's music. Called by
// StartGameMode only.
void LoadGameMode(const char* FileName);
// Reads the element map FileName + ".brv" (a full path; the file name is also matched without
// regard to case) into Level, translating map codes.
void LoadPreDefined(const char* FileName);
// Reads the background map FileName + ".brv" into Bck_Level and copies all 99 entries into
// Bck_TileElements, also when nothing could be read.
void LoadBck(const char* FileName);
// 0 is false; any other value is true (the files use 0 and 1).
bool atob(int Num);
// An optional sign and the leading decimal digits, as the game's files write numbers; 0 when
// there are none (is_number then false), clamped to the int range.
int TextToInt(const char* s, bool* is_number = nullptr);

// The full path of a game path below the working folder ("\Data\Puzzles\3"); false, with one
// log line, for a path that would leave the game folder.
bool GameDataPath(const std::string& GamePathName, std::string& FullPath);
// The full path, without ".brv", of puzzle map Number: "\Data\Puzzles\<Number>".
std::string PuzzleMapPath(int Number);

// [SECTION] Settings of the level in play (see the file format above)

extern bool GM_HasBomb;          // bombs may drop in
extern bool GM_HasRock;          // rocks may appear in a random starting board
extern bool GM_FallInRock;       // rocks may drop in (half of those drawn are redrawn)
extern bool GM_HasSeventh;       // sevenths in random fills and drop-ins
extern bool GM_HasKeysAndLock;   // keys and locks in a random starting board; keys drop in too
extern bool GM_HasStopWatch;     // stop watches in random fills and drop-ins
extern bool GM_HasFuse;          // fuses in random fills and drop-ins
extern bool GM_HasColorTNT;      // coloured explosives (half of those drawn are redrawn)
extern float GM_RemainingTime;   // starting seconds; above 0 the level is timed; the stop watches' ceiling
extern float GM_TimeMultiplier;  // arcade: extra seconds per level reached
extern int GM_TargetAmount;      // target of objectives 1, 7 and 8; shown when above 0
extern int GM_TargetAmountMultiplier;  // arcade: extra target per level reached
extern bool GM_HasHint;          // the hint sparkle appears after five idle seconds
extern bool GM_HasBck;           // the level has a background layer (GM_BckName)
extern int GM_Backdrop;          // backdrop id
extern bool GM_HasPredefined;    // the starting board is the map GM_MapName
extern int GM_Objective;         // a GameObjective
extern std::string GM_Music;           // music path
extern std::string GM_MapName;         // element map path, or "none"
extern std::string GM_BckName;         // background map path, or "none"
extern std::string GM_NxtSceneryName;  // scenery after a won level, "CorridorReturn" or "none"
extern std::string GM_NxtLevelName;    // game-mode file after a won level, or "none"
extern std::string GM_TutorialIndex;   // text key of the tutorial page shown at level start, or "none"

// [SECTION] Maps

extern int Level[kBoardCells];      // the element map last read, as element codes; the level's reset point
extern int Bck_Level[kBoardCells];  // the background map last read
