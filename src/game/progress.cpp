// The per-frame update of the level in play.
#include "game/progress.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "audio/audio.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/input.h"
#include "game/matching.h"
#include "game/movesearch.h"
#include "game/objectives.h"
#include "game/setup.h"
#include "ui/decision.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

// [SECTION] State

namespace {

constexpr float kFadeInPerS = 1.5f;  // ElementAlphas rises to 1 in two thirds of a second
constexpr float kCentralTxtFadePerS = 0.3f;
constexpr float kDropInHeightPx = 60.0f;  // a new piece starts this far above row 0
constexpr float kAlarmBelowS = 12.0f;     // the alarm sounds in the last 12 seconds ...
constexpr float kAlarmIntervalS = 1.25f;  // ... every 1.25 seconds
constexpr float kAlarmColourFadePerS = 0.75f;
constexpr int kAlarmSound = 4;
constexpr float kTrophySlidePxPerS = 200.0f;
constexpr float kTrophyStayS = 8.0f;
constexpr float kTrophyShownPx = 128.0f;  // the pop-up's part on screen when it is fully in

// The map the no-more-moves rule last copied back, kept while the board has not stood still
// with a move on it since: the same map without moves again means it has none of its own.
bool s_MapRecopied = false;
int s_RecopiedMap[kBoardCells];

bool IsNarrow() { return hge->System_GetState(HGE_SCREENWIDTH) <= 800; }

}  // namespace

// [SECTION] Helpers

double DegToRad(double angle) { return M_PI * angle / 180.0; }

float DistanceBetween(float X1, float Y1, float X2, float Y2) {
    return std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2));
}

bool IsAtRest(int x, int y) {
    const E_Tile& cell = Elements[x][y];
    return DistanceBetween(cell.PosX, cell.PosY, float(SlotX(x)), float(SlotY(y))) <= 1.0f;
}

const char* GameText(const char* Key) { return GameStrings ? GameStrings->GetString(Key) : Key; }

void DisplayCentralTxt(const char* Text) {
    CentralTxt = Text;
    CentralTxtAlpha = 1;
}

void ReturnToMainMenu() {
    currentState = gsMenu;
    Mus = "\\Audio\\MainMenu.ogg";
    SetCurrentMusic(Mus.c_str(), true);
    if (Backdrop_Type != 1) SetBackdrop(1);
}

// [SECTION] Steps of the level update

namespace {

void Spawn(hgeParticleManager* manager, hgeParticleSystem* preset, float x, float y) {
    if (manager && preset) manager->SpawnPS(&preset->info, x, y);
}

// An explosion where a piece is removed.
void Explode(const E_Tile& cell) {
    const float shift = IsNarrow() ? 5.0f : 0.0f;
    Spawn(P_Manager, XPloParticles, cell.PosX + shift, cell.PosY + shift);
}

// A spark on the burning end of a piece's fuse, (dx, dy) from the middle of its 64-pixel picture.
// The wide board draws the picture around (PosX, PosY); the narrow one shrinks it to TileSize
// from its top-left corner at (PosX - 20, PosY - 20), and the spark follows the fuse there.
void FuseSpark(const E_Tile& cell, float dx, float dy, bool narrow) {
    float x = cell.PosX + dx, y = cell.PosY + dy;
    if (narrow) {
        const float scale = float(TileSize) / 64.0f;
        x = cell.PosX - 20 + (32 + dx) * scale;
        y = cell.PosY - 20 + (32 + dy) * scale;
    }
    Spawn(BombSparks, SparkParticles, x, y);
}

// The idle sparkle of bombs, cores, fuses and coloured explosives; sets the delay to the next.
void IdleSparkle(int x, int y) {
    E_Tile& cell = Elements[x][y];
    const bool narrow = IsNarrow();
    const int code = cell.Element;
    if (code == elBomb) {
        FuseSpark(cell, -3, -27, narrow);
        cell.ParticleDelay = 0.35f;
    } else if (code == elCore) {
        const float shift = narrow ? 7.0f : 0.0f;
        Spawn(CoreManager, CoreParticles, cell.PosX + shift, cell.PosY + shift);
        const double angle = DegToRad(hge->Random_Float(0, 360));
        const int cx = TileSize / 2 + OriginX + x * TileSpacing + (narrow ? 19 : 20);
        const int cy = TileSize / 2 + OriginY + y * TileSpacing + (narrow ? 18 : 19);
        const double r = narrow ? 22 : 28;
        Spawn(CoreManager, CoreSteadyParticles, float(cx + r * std::sin(angle)), float(cy + r * std::cos(angle)));
        cell.ParticleDelay = 0.08f;
    } else if (code == elFuse) {
        const float shift = narrow ? 7.0f : 0.0f;
        Spawn(FuseManager, FuseParticles, cell.PosX + shift, cell.PosY + shift);
        cell.ParticleDelay = 0.08f;
    } else if (code >= elTNT_Red && code <= elTNT_Yellow) {
        FuseSpark(cell, -32, 24, narrow);
        cell.ParticleDelay = 0.35f;
    }
}

bool Refills() { return GM_Objective != objClearBoard && GM_Objective != objPuzzle; }

void MarkMoving() { Moved = MovedLastFrame = true; }

// New pieces for the empty cells of the top row; they glide down from 60 pixels above it.
void DropIn() {
    if (Defeat || SetFadeOut || !Refills()) return;
    for (int x = 0; x < kBoardColumns; ++x) {
        E_Tile& top = Elements[x][0];
        if (top.Element != elEmpty) continue;
        top.Element = DropInElement();
        top.PosX = float(SlotX(x));
        top.PosY = float(SlotY(0)) - kDropInHeightPx;
    }
}

// A lost level: the pieces burst, and once "GameOver_Time" has faded the question follows.
void ProgressDefeat() {
    if (!Defeat) return;
    for (auto& column : Elements)
        for (E_Tile& cell : column) {
            if (cell.Element == elEmpty) continue;
            cell.Element = elEmpty;
            Explode(cell);
        }
    if (CentralTxtAlpha <= 0 && !DecisionActive) {
        ActivateDecision(GameText("Defeat_Question"), GameText("D_Yes"), GameText("D_No"));
        DecisionActive = true;
    }
}

// Counts what the objectives need, removes the marked pieces and runs the idle sparkles.
// Returns HaveWon: no cell holds a piece (always true after a defeat or during a fade-out,
// when the board is not looked at).
bool CountAndRemove(float DeltaT) {
    AmountOfLocks = AmountOfRocks = AmountOfSeventh = AmountOfCores = 0;
    bool HaveWon = true;
    if (Defeat || SetFadeOut) return HaveWon;
    HaveClearedBck = true;
    SeventhAtBottom = false;
    const bool refills = Refills();
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            E_Tile& cell = Elements[x][y];
            const int c = cell.Element;
            if (Bck_TileElements[x][y] > 0) HaveClearedBck = false;
            if (y == kBoardRows - 1 && c == elSeventh) SeventhAtBottom = true;
            if (c == elSeventh) ++AmountOfSeventh;
            if (c == elRock) ++AmountOfRocks;
            if (c == elCore) ++AmountOfCores;
            if (c == elLock) ++AmountOfLocks;
            if (c != elEmpty) HaveWon = false;
            if (c == elEmpty && refills) MarkMoving();  // an empty cell waits for a refill
            if (cell.MarkedForDestruction) {
                // still counted above in this frame
                cell.Element = elEmpty;
                cell.MarkedForDestruction = false;
                Explode(cell);
            }
            if (cell.ParticleDelay > 0) cell.ParticleDelay -= DeltaT;
            if (cell.ParticleDelay <= 0) IdleSparkle(x, y);
        }
    return HaveWon;
}

// Moves v towards target by step without passing it; true when it moved.
bool Approach(float& v, float target, float step) {
    if (v == target) return false;
    v = v < target ? std::min(v + step, target) : std::max(v - step, target);
    return true;
}

// Resting pieces above a gap drop into it, one cell at a time; pieces away from their slot
// glide towards it. Rows are visited from the bottom, so a whole column above a gap starts
// falling in the same frame.
void FallAndGlide(float DeltaT) {
    if (Defeat || SetFadeOut) return;
    const float step = float(FallingSpeed) * DeltaT;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = kBoardRows - 1; y >= 0; --y) {
            if (y >= 1 && Elements[x][y].Element == elEmpty && Elements[x][y - 1].Element != elEmpty &&
                IsAtRest(x, y - 1)) {
                SwapElements(x, y, x, y - 1);
                MarkMoving();
            }
            E_Tile& cell = Elements[x][y];
            if (cell.Element == elEmpty || IsAtRest(x, y)) continue;
            if (Approach(cell.PosX, float(SlotX(x)), step)) MarkMoving();
            if (Approach(cell.PosY, float(SlotY(y)), step)) MarkMoving();
        }
}

// A settled board on which no swap makes a line: a random board is emptied and refills, a
// map is copied back with full time; a level that empties its board keeps it (Reset, Undo).
void ApplyNoMoreMovesRule() {
    if (Moved) return;
    if (StillHasMoves) s_MapRecopied = false;
    if (StillHasMoves || SetFadeOut || Defeat || GM_Objective == objPuzzle) return;
    if (!GM_HasPredefined) {
        ClearBoard();
        DisplayCentralTxt(GameText("NoMoreMoves"));
        return;
    }
    if (GM_Objective == objClearBoard) return;
    if (s_MapRecopied && std::equal(Level, Level + kBoardCells, s_RecopiedMap)) {
        // Copying the map back again would loop for ever, the board never playable.
        hge->System_Log("The map of \"%s\" leaves the board without moves; back to the main menu", CurrentMode);
        s_MapRecopied = false;
        ReturnToMainMenu();
        return;
    }
    ElementAlphas = 0;
    RemainingTime = GM_RemainingTime;
    AssignMapFromPredefined();
    DisplayCentralTxt(GameText("NoMoreMoves"));
    s_MapRecopied = true;
    std::copy(Level, Level + kBoardCells, s_RecopiedMap);
}

// The alarm of the last 12 seconds, while the clock runs.
void ProgressAlarm(float DeltaT) {
    if (AlarmDelay > 0) {
        AlarmDelay -= DeltaT;
        AlarmColoring -= kAlarmColourFadePerS * DeltaT;
    }
    if (Timed && IsTimedMode && RemainingTime > 0 && RemainingTime < kAlarmBelowS && AlarmDelay <= 0) {
        AlarmDelay = kAlarmIntervalS;
        PlayGameSound(kAlarmSound);
        AlarmColoring = 1;
    }
}

// The answer to the level's question: the quit question of the menu button, or after a defeat
// the question whether to try again.
void HandleDecisionAnswers() {
    if (!DecisionActive) return;
    if (!Defeat) {
        if (Chosen_Yes) {
            DecisionActive = false;
            ReturnToMainMenu();
            DeactivateDecision();
        } else if (Chosen_No) {
            DecisionActive = false;
            DeactivateDecision();
        }
        return;
    }
    if (Chosen_Yes) {
        DecisionActive = false;
        DeactivateDecision();
        StartGameMode(CurrentMode);  // the same game-mode file again
    } else if (Chosen_No) {
        DecisionActive = false;
        ReturnToMainMenu();
        DeactivateDecision();
    }
}

// The pop-up of a trophy just won: in from the right edge, eight seconds, out again.
void ProgressTrophyPopUp(float DeltaT) {
    if (!DisplayingTrophy) return;
    const float W = float(hge->System_GetState(HGE_SCREENWIDTH));
    if (!DisplayOver) {
        if (TrophyPosX > W - kTrophyShownPx) TrophyPosX -= kTrophySlidePxPerS * DeltaT;
        if (TrophyPosX <= W - kTrophyShownPx) {
            TrophyPosX = W - kTrophyShownPx;
            TrophyDisplayDelay = kTrophyStayS;
            DisplayOver = true;
        }
    }
    if (DisplayOver && TrophyDisplayDelay > 0) TrophyDisplayDelay -= DeltaT;
    if (DisplayOver && TrophyDisplayDelay <= 0 && TrophyPosX < W) {
        TrophyPosX += kTrophySlidePxPerS * DeltaT;
        if (TrophyPosX >= W) {
            TrophyPosX = W;
            DisplayOver = false;
            DisplayingTrophy = false;
        }
    }
}

void UpdateParticles(float DeltaT) {
    for (hgeParticleSystem* s : {HintParticles, SelParticles, Sel2Particles, CoreSteadyParticles})
        if (s) s->Update(DeltaT);
    for (hgeParticleManager* m : {P_Manager, BombSparks, CoreManager, FuseManager})
        if (m) m->Update(DeltaT);
}

}  // namespace

// [SECTION] Level update

void ProgressGame(float DeltaT, float CurrentTime) {
    // A question of the level or the tutorial page freezes the board.
    if (!DecisionActive && !IsTutorialActive) {
        // A board that moved in the last frame counts as moving: it must stay still for a whole
        // frame before it is judged.
        Moved = false;
        if (MovedLastFrame) {
            Moved = true;
            MovedLastFrame = false;
        }
        if (!SetFadeOut) {
            ElementAlphas = std::min(1.0f, ElementAlphas + kFadeInPerS * DeltaT);
            if (RemainingTime > 0 && IsTimedMode) RemainingTime -= DeltaT;
            CheckForMoves();
        }
        ProgressHint(DeltaT, CurrentTime);
        ProgressSelectionSparkle(DeltaT, CurrentTime);
        DropIn();
        ProgressDefeat();
        const bool HaveWon = CountAndRemove(DeltaT);
        FallAndGlide(DeltaT);
        if (!Moved && !SetFadeOut) CheckElementBoom();
        ApplyNoMoreMovesRule();
        if (currentState != gsInGame) return;  // the map had no moves: back in the menu
        UpdateBoardHover();
        if (!Moved) CheckObjectives(HaveWon);
        if (currentState != gsInGame) return;  // the puzzle chain could not go on
        ProgressAlarm(DeltaT);
        if (CentralTxtAlpha > 0) CentralTxtAlpha = std::max(0.0f, CentralTxtAlpha - kCentralTxtFadePerS * DeltaT);
        if (IsOnBoard(SelX, SelY) && Elements[SelX][SelY].Element == elEmpty) Selected = false;
        HandleGameInput();
    }
    // Runs also while a window is open; a level that hands over skips the rest of the frame.
    if (ProgressFadeOutAndChaining(DeltaT)) return;
    HandleDecisionAnswers();
    ProgressTrophyPopUp(DeltaT);
    UpdateParticles(DeltaT);
    RememberMouseButtons();
}
