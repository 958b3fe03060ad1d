// The match check: lines, their special effects, counting and the revert of a refused swap.
#include "game/matching.h"

#include "app/startup.h"
#include "audio/audio.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"
#include "players/trophies.h"

// [SECTION] Helpers

namespace {

constexpr int kRefusedMoveSound = 3;
constexpr float kStopWatchBonusS = 10.0f;

// The line through a centre: vertical (cells above and below) or horizontal (left and right).
struct Line {
    int x, y;
    bool vertical;
};

void Mark(int x, int y) {
    if (IsOnBoard(x, y)) Elements[x][y].MarkedForDestruction = true;
}

// The plain kind that replaces a line's centre before the first selection.
int NextPlainKind(int e) { return e + 1 < 7 ? e + 1 : 1; }

// Calls f(x, y) for each of the line's side cells that lies on the board: its own column (or
// row) from two before to two after the centre, and the three cells on each side of it.
template <typename F>
void ForEachSideCell(const Line& l, F f) {
    auto visit = [&](int x, int y) {
        if (IsOnBoard(x, y)) f(x, y);
    };
    for (int d = -2; d <= 2; ++d) l.vertical ? visit(l.x, l.y + d) : visit(l.x + d, l.y);
    for (int d = -1; d <= 1; ++d) {
        if (l.vertical) {
            visit(l.x - 1, l.y + d);
            visit(l.x + 1, l.y + d);
        } else {
            visit(l.x + d, l.y - 1);
            visit(l.x + d, l.y + 1);
        }
    }
}

void BlowUpBombArea(const Line& l) {
    const int half_w = l.vertical ? 1 : 2;
    const int half_h = l.vertical ? 2 : 1;
    for (int x = l.x - half_w; x <= l.x + half_w; ++x)
        for (int y = l.y - half_h; y <= l.y + half_h; ++y) {
            if (!IsOnBoard(x, y)) continue;
            const int c = Elements[x][y].Element;
            if (c != elCore && c != elLock) Mark(x, y);
        }
}

void BurnFuse(const Line& l) {
    const E_Tile& centre = Elements[l.x][l.y];
    hgeParticleSystem* burst = l.vertical ? FuseVertXPloParticles : FuseHorzXPloParticles;
    if (FuseManager && burst) FuseManager->SpawnPS(&burst->info, centre.PosX, centre.PosY);
    if (l.vertical)
        for (int y = 0; y < kBoardRows; ++y) Mark(l.x, y);
    else
        for (int x = 0; x < kBoardColumns; ++x) Mark(x, l.y);
}

void MarkEvery(int code) {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            if (Elements[x][y].Element == code) Mark(x, y);
}

void ApplyEffect(const Line& l, int e) {
    switch (e) {
    case elSeventh: SeventhMatches += 1; break;
    case elBomb: BlowUpBombArea(l); break;
    case elCore:
        ForEachSideCell(l, [](int x, int y) {
            int& c = Elements[x][y].Element;
            if (c != elEmpty && c != elLock) c = elDiamond;
        });
        break;
    case elKey:
        ForEachSideCell(l, [](int x, int y) {
            if (Elements[x][y].Element == elLock) Mark(x, y);
        });
        break;
    case elStopWatch:
        RemainingTime += kStopWatchBonusS;
        if (RemainingTime > GM_RemainingTime) RemainingTime = GM_RemainingTime;
        break;
    case elFuse: BurnFuse(l); break;
    case elTNT_Red: MarkEvery(elOcta); break;
    case elTNT_Green: MarkEvery(elOrb); break;
    case elTNT_Blue: MarkEvery(elCube); break;
    case elTNT_Yellow: MarkEvery(elTrapezoid); break;
    default: break;  // plain kinds and codes without a kind: the line itself only
    }
}

// Handles one line of code e; true when the check must end (a line of cores).
bool HandleLine(const Line& l, int e) {
    if (!HasSelected) {
        // The starting board is cleaned of its lines instead of scoring them.
        Elements[l.x][l.y].Element = NextPlainKind(e);
        return false;
    }
    const int dx = l.vertical ? 0 : 1, dy = l.vertical ? 1 : 0;
    for (int d = -1; d <= 1; ++d) {
        Mark(l.x + d * dx, l.y + d * dy);
        Bck_TileElements[l.x + d * dx][l.y + d * dy] = 0;
    }
    ApplyEffect(l, e);

    const int sound = hge->Random_Int(0, 2);
    if (e == elCore) {
        // The side cells turned into diamonds; the next check finds their lines on a fresh scan.
        CheckIfValid = false;
        MatchesMade += 1;
        MatchesMadeSinceUserInteraction += 1;
        PlayGameSound(sound);
        return true;
    }
    MatchesMade += 1;
    MatchesMadeSinceUserInteraction += 1;
    CheckTrophyConditions();
    PlayGameSound(sound);
    CheckIfValid = false;
    return false;
}

bool FormsLines(int e) { return e > 0 && e != elRock && e != elLock; }

}  // namespace

// [SECTION] Match check

void CheckElementBoom() {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            const int e = Elements[x][y].Element;
            if (!FormsLines(e)) continue;
            if (y >= 1 && y <= kBoardRows - 2 && Elements[x][y - 1].Element == e && Elements[x][y + 1].Element == e)
                if (HandleLine({x, y, true}, e)) return;
            const int h = Elements[x][y].Element;  // the vertical line may have recoloured the centre
            if (x >= 1 && x <= kBoardColumns - 2 && Elements[x - 1][y].Element == h && Elements[x + 1][y].Element == h)
                if (HandleLine({x, y, false}, h)) return;
        }

    if (CheckIfValid) {
        // The player's swap made no line anywhere: refuse it.
        CheckIfValid = false;
        PlayGameSound(kRefusedMoveSound);
        if (!vMove.empty()) vMove.pop_back();
        SwapElements(LastX1, LastY1, LastX2, LastY2);
    }
}
