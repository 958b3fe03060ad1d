// The play field's mouse input: hover, selection and swaps, the undo snapshots and the three
// buttons below the board.
#include "game/input.h"

#include <cmath>

#include "app/frame.h"
#include "app/startup.h"
#include "engine/hgecolor.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/progress.h"
#include "game/setup.h"
#include "ui/button.h"
#include "ui/decision.h"

// [SECTION] State

bool LastStateL = false;
bool LastStateR = false;

namespace {

constexpr float kSparkleIntervalS = 0.01f;
constexpr double kSparkleTurnDegPerS = 180.0;  // half a turn per second

// The cursor's tint over each kind of piece; kinds not listed leave it as it is.
struct Tint {
    int code;
    float r, g, b;
};
constexpr Tint kTints[] = {
    {elCube, 0.22f, 0.73f, 1.0f},      {elOrb, 0, 1, 0},
    {elTriangle, 0.95f, 0.4f, 0.07f},  {elOcta, 0.95f, 0.17f, 0.1f},
    {elTrapezoid, 1.0f, 0.91f, 0.25f}, {elDiamond, 0.68f, 0.49f, 1.0f},
    {elSeventh, 0.64f, 0.86f, 0.93f},  {elBomb, 0.34f, 0.34f, 0.34f},
    {elRock, 0.31f, 0.27f, 0.27f},     {elCore, 0.78f, 0.73f, 1.0f},
    {elKey, 0.36f, 0.21f, 0.04f},      {elLock, 0.36f, 0.21f, 0.04f},
};

bool IsNarrow() { return hge->System_GetState(HGE_SCREENWIDTH) <= 800; }

bool AnyButtonDown() { return hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON); }


bool IsNeighbour(int x1, int y1, int x2, int y2) {
    return (x1 == x2 && std::abs(y1 - y2) == 1) || (y1 == y2 && std::abs(x1 - x2) == 1);
}

void PushSnapshot() {
    States snapshot;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            E_Tile cell = Elements[x][y];
            cell.MarkedForDestruction = false;
            cell.PointedAt = false;
            snapshot.StateElements[x][y] = cell;
        }
    vMove.push_back(snapshot);
}

}  // namespace

bool HasResetAndUndo(int objective) {
    switch (objective) {
    case objNone:
    case objArcade:
    case objMatchTarget:
    case objCollectSeventh:
    case objClearBackground:
    case objSeventhToBottom: return false;
    default: return true;
    }
}

// [SECTION] Progress

void ProgressSelectionSparkle(float DeltaT, float CurrentTime) {
    // Only while a piece is selected: SelX and SelY keep the last selected cell after a swap,
    // a press outside the board or a new level, and sparks circling there would pass for a hint.
    if (!(Selected && SelX >= 0 && SelY >= 0 && StillHasMoves && !Defeat && !SetFadeOut)) return;
    igm += DeltaT;
    if (igm <= kSparkleIntervalS) return;
    const double theta = kSparkleTurnDegPerS * DegToRad(CurrentTime);
    const bool narrow = IsNarrow();
    const int cx = TileSize / 2 + OriginX + SelX * TileSpacing + (narrow ? 19 : 20);
    const int cy = TileSize / 2 + OriginY + SelY * TileSpacing + (narrow ? 18 : 19);
    const double r = narrow ? 27 : 35;
    const float dx = float(r * std::sin(theta)), dy = float(r * std::cos(theta));
    if (SelParticles) SelParticles->FireAt(cx + dx, cy + dy);
    if (Sel2Particles) Sel2Particles->FireAt(cx - dx, cy - dy);
    igm = 0;
}

void UpdateBoardHover() {
    float px, py;
    GetPointer(px, py);
    CurColor = 0xFFFFFFFF;
    const int h = TileSpacing / 2 + 2;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            E_Tile& cell = Elements[x][y];
            cell.PointedAt = false;
            const float sx = float(SlotX(x)), sy = float(SlotY(y));
            if (!(sx - h - 9 < px && px < sx + h - 9 && sy - h - 1 < py && py < sy + h - 3)) continue;
            for (const Tint& t : kTints)
                if (t.code == cell.Element) CurColor = hgeColorRGB(t.r, t.g, t.b, 1).GetHWColor();
            cell.PointedAt = true;
        }
}

void HandleGameInput() {
    for (Btn& b : GameBtns) UpdatePointedAt(b);
    if (AnyButtonDown()) Game_HandleMouseClickEvents();
    if (Moved) Selected = false;  // any movement on the board ends a selection

    Btn& menu = GameBtns[kBtnMenu];
    if (IsClicked(menu, LastStateL, LastStateR) && !Defeat) {
        ActivateDecision(GameText("Quit_Question"), GameText("D_Yes"), GameText("D_No"));
        menu.PointedAt = false;
        DecisionActive = true;
    }
    if (!HasResetAndUndo(GM_Objective) || Defeat) return;
    Btn& reset = GameBtns[kBtnReset];
    if (IsClicked(reset, LastStateL, LastStateR) && ResetLevelBoard()) reset.PointedAt = false;
    Btn& undo = GameBtns[kBtnUndo];
    if (IsClicked(undo, LastStateL, LastStateR) && UndoLastSwap()) undo.PointedAt = false;
}

void RememberMouseButtons() {
    LastStateL = hge->Input_GetKeyState(HGEK_LBUTTON);
    LastStateR = hge->Input_GetKeyState(HGEK_RBUTTON);
}

// [SECTION] Board presses

void Game_HandleMouseClickEvents() {
    if (Defeat) return;
    bool CanDo = true;
    if (!Moved) {
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                const E_Tile& cell = Elements[x][y];
                if (cell.Element <= elEmpty || !cell.PointedAt) continue;
                if (!Selected) {
                    SelX = x;
                    SelY = y;
                    Selected = true;
                    HasSelected = true;
                    CanDo = false;
                    break;  // on with the next column
                }
                if ((x == SelX && y == SelY) || !IsNeighbour(x, y, SelX, SelY)) continue;
                PushSnapshot();
                SwapElements(x, y, SelX, SelY);
                igs_FiveSecDelay = 0;  // the hint waits five seconds again
                LastX1 = x;
                LastY1 = y;
                LastX2 = SelX;
                LastY2 = SelY;
                CheckIfValid = true;
                Moved = MovedLastFrame = true;
                Selected = false;
                CanDo = false;
                MatchesMadeSinceUserInteraction = 0;
                break;
            }
    }
    // A press on neither the selected piece's neighbour nor a fresh piece: the selection moves
    // to the piece under the pointer, if there is one.
    if (!Moved && Selected && CanDo) {
        Selected = false;
        Game_HandleMouseClickEvents();
    }
}

bool ResetLevelBoard() {
    if (GM_HasPredefined || GM_Objective == objPuzzle) {
        AssignMapFromPredefined();
    } else if (GM_Objective != objClearBoard) {
        // No map of its own to copy back (the stored one belongs to another level): a fresh
        // random board drops in instead.
        ClearBoard();
    } else {
        return false;  // emptying the board would win it
    }
    RemainingTime = GM_RemainingTime;
    CheckIfValid = false;  // a swap under way is not judged on the new board
    return true;
}

bool UndoLastSwap() {
    if (vMove.empty()) return false;
    const States& snapshot = vMove.back();
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            const E_Tile& saved = snapshot.StateElements[x][y];
            E_Tile& cell = Elements[x][y];
            cell.Element = saved.Element;
            cell.PosX = saved.PosX;
            cell.PosY = saved.PosY;
            cell.ParticleDelay = saved.ParticleDelay;
            cell.MarkedForDestruction = false;
            cell.PointedAt = false;
        }
    vMove.pop_back();
    MatchesMadeSinceUserInteraction = 0;
    CheckIfValid = false;  // the swap being undone is not judged any more
    return true;
}
