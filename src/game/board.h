// The match-three board: 11 columns by 9 rows of cells, each holding at most one piece and the
// place where that piece is drawn now; the background-tile layer under the pieces; the undo
// stack of whole-board snapshots; the board's geometry on screen; and the per-level counters
// and flags that the play modules (set-up, match check, move search, level update, objectives,
// drawing, input) share. There is one board, and all of it is module-level state.
//
// Indexing: Elements[x][y], x the column 0..10 from left to right, y the row 0..8 from top to
// bottom. "Above" is a smaller y; pieces fall towards y = 8.
//
// Element codes (Elements[x][y].Element):
//   0 empty        1 Cube (blue)      2 Orb (green)       3 Triangle (orange)
//   4 Octa (red)   5 Trapezoid (yellow)                   6 Diamond (purple)
//   7 Seventh      8 Bomb             9 Rock              10 Core
//   11 Key         12 Lock            13 StopWatch        17 Fuse
//   18 TNT_Red     19 TNT_Green       20 TNT_Blue         21 TNT_Yellow
// 1 to 6 are the plain kinds. 14, 15 and 16 have no kind and are never drawn at random. A
// board map may put any integer into a cell (see gamemode.h); codes without a kind draw nothing
// and match like plain pieces, so readers that index a table by code check the range first.
#pragma once

#include <vector>

#include "engine/hgesprite.h"

constexpr int kBoardColumns = 11;
constexpr int kBoardRows = 9;
constexpr int kBoardCells = kBoardColumns * kBoardRows;  // 99, one map value per cell

enum ElementCode : int {
    elEmpty = 0,
    elCube = 1,
    elOrb = 2,
    elTriangle = 3,
    elOcta = 4,
    elTrapezoid = 5,
    elDiamond = 6,
    elSeventh = 7,
    elBomb = 8,
    elRock = 9,
    elCore = 10,
    elKey = 11,
    elLock = 12,
    elStopWatch = 13,
    elFuse = 17,
    elTNT_Red = 18,
    elTNT_Green = 19,
    elTNT_Blue = 20,
    elTNT_Yellow = 21,
};

// One cell.
struct E_Tile {
    float PosX = 0;                     // screen x at which the cell's piece is drawn now
    float PosY = 0;                     // screen y
    int Element = elEmpty;              // element code of the piece; 0 = empty
    bool MarkedForDestruction = false;  // the level update removes the piece in its next pass
    bool PointedAt = false;             // the pointer is over the cell this frame
    float ParticleDelay = 0;            // seconds until the piece's next idle sparkle
};

// An undo snapshot: a copy of the whole board.
struct States {
    E_Tile StateElements[kBoardColumns][kBoardRows];
};

// [SECTION] Operations

// Exchanges the element codes of two cells and also their drawn positions, so each piece is
// still drawn where it was and then glides to its new slot (the level update moves it). Marks,
// pointer state and sparkle delays stay with the cells. The cells need not be neighbours; both
// must lie on the board.
void SwapElements(int X1, int Y1, int X2, int Y2);

// The slot of a cell, the resting place of its piece in screen pixels:
// (x + 1) * TileSpacing + OriginX - 15 and (y + 1) * TileSpacing + OriginY - 15.
int SlotX(int x);
int SlotY(int y);

// 0 <= x <= 10 and 0 <= y <= 8.
inline bool IsOnBoard(int x, int y) { return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows; }

// [SECTION] The board

extern E_Tile Elements[kBoardColumns][kBoardRows];
extern int Bck_TileElements[kBoardColumns][kBoardRows];  // background tiles: 0 none, > 0 a tile a line on it removes
extern std::vector<States> vMove;  // the undo stack, newest last; one snapshot per swap of the player, unbounded

// [SECTION] Geometry (screen pixels; set for the screen size by InitInGame)

extern int TileSpacing;   // distance between neighbouring slots: 67, or 54 on narrow screens (width <= 800)
extern int TileSize;      // drawn size of a tile: 64, or 51 on narrow screens
extern int FallingSpeed;  // gliding speed in pixels per second: 520, or 460 on narrow screens
extern int OriginX;       // top-left reference of the board
extern int OriginY;

// [SECTION] Per-level counters and flags (level start means StartGameMode)

extern float MatchesMade;                     // lines matched in this level, one per line centre
extern float TargetMatches;                   // target of the match counter (GM_TargetAmount at level start)
extern int SeventhMatches;                    // lines of sevenths matched in this level
extern int MatchesMadeSinceUserInteraction;   // lines since the player's last swap: the cascade length
extern float RemainingTime;                   // seconds left
extern bool Timed;                            // the level has a time limit (GM_RemainingTime > 0)
extern bool MultiLevelMap;                    // the level is the multi-level arcade
extern int MultiLevelMap_CurrentLevel;        // arcade level reached, 1 at level start
extern int PuzzleCurrentLvl;                  // puzzle in play, 0..49 (the profile keeps it)
extern bool Defeat;                           // the level is lost
extern bool SetFadeOut;                       // the level is won; the pieces fade out, then the next screen follows
extern float ElementAlphas;                   // opacity of pieces, tiles, frame and buttons, 0..1
extern bool CheckIfValid;                     // a swap of the player waits for the match check
extern bool HasSelected;                      // the player selected a piece in this level; until then lines are recoloured
extern bool Selected;                         // a piece is selected ...
extern int SelX, SelY;                        // ... in this cell (-1 before the first selection)
extern int LastX1, LastY1, LastX2, LastY2;    // the two cells of the player's last swap
extern bool Moved;                            // a piece moved or a cell was empty this frame
extern bool MovedLastFrame;                   // carries Moved into the next frame
extern bool StillHasMoves;                    // some swap would make a line
extern int HintX, HintY;                      // the piece to move for the first such swap; -1, -1 when none
extern int AmountOfLocks, AmountOfRocks, AmountOfSeventh, AmountOfCores;  // pieces of 12, 9, 7, 10 this frame
extern bool SeventhAtBottom;                  // a seventh lies in row 8 this frame
extern bool HaveClearedBck;                   // no background tile is left this frame
extern float AlarmColoring;                   // red tint of the time bar, 0..1
extern float AlarmDelay;                      // seconds until the low-time alarm may sound again
extern const char* CentralTxt;                // message in the middle of the board (a string-table text)
extern float CentralTxtAlpha;                 // its opacity
extern bool DecisionActive;                   // a question of the level is open in the decision window
extern const char* CurrentMode;               // game-mode path the level was started with (for a restart)
extern float igs;                             // seconds since the hint sparkle was last moved
extern float igm;                             // seconds since the selection sparkles were last moved
extern float igs_FiveSecDelay;                // idle seconds since the last swap, counted up to the first value >= 5

// [SECTION] Trophy pop-up, slid in and out by the level update; reset at level start

extern hgeSprite* TrophyDisplay;   // the trophy's picture
extern bool DisplayingTrophy;      // a trophy was won and its pop-up runs
extern float TrophyPosX;           // screen x of the pop-up's left edge
extern bool DisplayOver;           // the pop-up has slid in and waits
extern float TrophyDisplayDelay;   // seconds of waiting left
