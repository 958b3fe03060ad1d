// The move search and the hint sparkle.
#include "game/movesearch.h"

#include <cmath>

#include "app/startup.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"

// [SECTION] Helpers

namespace {

// Each pattern: the two cells, relative to the moved piece, that must hold its code.
struct Pattern {
    int dx1, dy1, dx2, dy2;
};

constexpr Pattern kPatterns[16] = {
    // one cell left: centre, top and bottom of a column line in column x - 1
    {-1, -1, -1, 1}, {-1, 1, -1, 2}, {-1, -1, -1, -2},
    // one cell right
    {1, -1, 1, 1}, {1, 1, 1, 2}, {1, -1, 1, -2},
    // one cell up: centre, left end and right end of a row line in row y - 1
    {-1, -1, 1, -1}, {1, -1, 2, -1}, {-1, -1, -2, -1},
    // one cell down
    {-1, 1, 1, 1}, {1, 1, 2, 1}, {-1, 1, -2, 1},
    // straight down, up, right, left, joining the two beyond the neighbour
    {0, 2, 0, 3}, {0, -2, 0, -3}, {2, 0, 3, 0}, {-2, 0, -3, 0},
};

constexpr float kHintDelayS = 5.0f;
constexpr float kHintFireIntervalS = 0.01f;
constexpr double kHintTurnDegPerS = 170.0;

// A cell beyond an edge holds nothing, so a pattern reaching past the board never holds.
bool Holds(int x, int y, int e) { return IsOnBoard(x, y) && Elements[x][y].Element == e; }

bool CanMove(int x, int y) {
    const int e = Elements[x][y].Element;
    if (e == elEmpty || e == elRock || e == elLock) return false;
    for (const Pattern& p : kPatterns)
        if (Holds(x + p.dx1, y + p.dy1, e) && Holds(x + p.dx2, y + p.dy2, e)) return true;
    return false;
}

}  // namespace

// [SECTION] Move search

void CheckForMoves() {
    StillHasMoves = false;
    HintX = HintY = -1;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            if (CanMove(x, y)) {
                HintX = x;
                HintY = y;
                StillHasMoves = true;
                return;  // the first movable piece in column-major order is the hint
            }
}

// [SECTION] Hint

void ProgressHint(float DeltaT, float CurrentTime) {
    if (igs_FiveSecDelay < kHintDelayS) igs_FiveSecDelay += DeltaT;
    if (!(HintX >= 0 && HintY >= 0 && StillHasMoves && igs_FiveSecDelay >= kHintDelayS && GM_HasHint && !Defeat))
        return;
    igs += DeltaT;
    if (igs <= kHintFireIntervalS) return;

    const double theta = kHintTurnDegPerS * (M_PI * CurrentTime / 180.0);
    const bool narrow = hge->System_GetState(HGE_SCREENWIDTH) <= 800;
    const int cx = TileSize / 2 + OriginX + HintX * TileSpacing + (narrow ? 19 : 20);
    const int cy = TileSize / 2 + OriginY + HintY * TileSpacing + (narrow ? 18 : 19);
    const double r = narrow ? 27 : 35;
    if (HintParticles) HintParticles->FireAt(float(cx + r * std::sin(theta)), float(cy + r * std::cos(theta)));
    igs = 0;
}
