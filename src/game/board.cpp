// The board's state and the swap of two cells.
#include "game/board.h"

#include <cassert>
#include <utility>

// [SECTION] State

E_Tile Elements[kBoardColumns][kBoardRows];
int Bck_TileElements[kBoardColumns][kBoardRows];
std::vector<States> vMove;

int TileSpacing = 67;
int TileSize = 64;
int FallingSpeed = 460;
int OriginX = 0;
int OriginY = 0;

// As floats, this count and its target divide to a fraction in the target bar: 3 of 12 gives 0.25,
// where integers would give 0.
float MatchesMade = 0;
float TargetMatches = 0;
int SeventhMatches = 0;
int MatchesMadeSinceUserInteraction = 0;
float RemainingTime = 0;
bool Timed = false;
bool MultiLevelMap = false;
// Starts at 1 because the time bar adds (level - 1) * GM_TimeMultiplier, which must be 0 on the
// first level.
int MultiLevelMap_CurrentLevel = 1;
int PuzzleCurrentLvl = 0;
bool Defeat = false;
bool SetFadeOut = false;
float ElementAlphas = 0;
bool CheckIfValid = false;
bool HasSelected = false;
bool Selected = false;
int SelX = -1, SelY = -1;
int LastX1 = 0, LastY1 = 0, LastX2 = 0, LastY2 = 0;
bool Moved = false;
bool MovedLastFrame = false;
bool StillHasMoves = false;
int HintX = -1, HintY = -1;
int AmountOfLocks = 0, AmountOfRocks = 0, AmountOfSeventh = 0, AmountOfCores = 0;
bool SeventhAtBottom = false;
bool HaveClearedBck = false;
float AlarmColoring = 0;
float AlarmDelay = 0;
const char* CentralTxt = "";
float CentralTxtAlpha = 0;
bool DecisionActive = false;
const char* CurrentMode = "";
float igs = 0;
float igm = 0;
float igs_FiveSecDelay = 0;

hgeSprite* TrophyDisplay = nullptr;
bool DisplayingTrophy = false;
float TrophyPosX = 0;
bool DisplayOver = false;
float TrophyDisplayDelay = 0;

// [SECTION] Operations

void SwapElements(int X1, int Y1, int X2, int Y2) {
    // With NDEBUG the check vanishes, so callers must test the cells themselves before the array
    // is indexed.
    assert(IsOnBoard(X1, Y1) && IsOnBoard(X2, Y2) && "SwapElements takes two cells of the board");
    E_Tile& a = Elements[X1][Y1];
    E_Tile& b = Elements[X2][Y2];
    std::swap(a.Element, b.Element);
    // The position travels with the code: a piece at x 52 swapped into column 1 (slot 119) keeps
    // 52 and has 67 pixels left to glide.
    std::swap(a.PosX, b.PosX);
    std::swap(a.PosY, b.PosY);
}

// With spacing 67 and origin 0, column 0 rests at 67 - 15 = 52 and column 10 at 737 - 15 = 722.
int SlotX(int x) { return (x + 1) * TileSpacing + OriginX - 15; }
int SlotY(int y) { return (y + 1) * TileSpacing + OriginY - 15; }
