// Every drawing function of artgen, one per asset, and the shared piece painter that the
// elements sheet and the tutorial pictures both use.
#pragma once

#include "paint.h"

namespace art {

// A drawing function paints one whole file onto a canvas of the file's size. rng is seeded by
// the asset's own seed; arg picks a variant (a half of a backdrop, a door, a screen size).
using DrawFn = void (*)(Canvas& c, Rng& rng, int arg);

// [SECTION] Pieces (pieces.cpp)

enum class Piece {
  Cube, Orb, Triangle, Octa, Trapezoid, Diamond,  // the six plain kinds, codes 1 to 6
  Seventh, Bomb, Rock, Core, Key, Lock, StopWatch, Fuse,
  TntRed, TntGreen, TntBlue, TntYellow,
  Tile, BckTile,
};
// Paints a piece centred on (cx, cy) in cr's user space, at its 64 x 64 cell size times scale.
void DrawPiece(cairo_t* cr, Piece p, double cx, double cy, double scale = 1.0);
// The hue a plain kind is known by (cursor tint, explosive colour).
Rgb PieceColour(Piece p);

void DrawElementsSheet(Canvas& c, Rng& rng, int arg);

// [SECTION] Interface (gui.cpp)

void DrawCursorSheet(Canvas& c, Rng& rng, int arg);
void DrawButtonSheet(Canvas& c, Rng& rng, int arg);
void DrawFadeStrip(Canvas& c, Rng& rng, int arg);
void DrawBarsSheet(Canvas& c, Rng& rng, int arg);
void DrawLine(Canvas& c, Rng& rng, int arg);
void DrawFrame(Canvas& c, Rng& rng, int arg);        // arg 1: filled (trophy window)
void DrawDecisionWnd(Canvas& c, Rng& rng, int arg);
void DrawGenericWnd(Canvas& c, Rng& rng, int arg);
void DrawStoryGui(Canvas& c, Rng& rng, int arg);
void DrawProfileBanner(Canvas& c, Rng& rng, int arg);
// Shared by windows: a dark carved panel with a gold rim over (x, y, w, h) in user space.
void PaintPanel(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double radius, double rim,
                uint32_t seed);
void PaintGoldRim(cairo_t* cr, double x, double y, double w, double h, double radius, double width);
void PaintStopWatch(cairo_t* cr, double cx, double cy, double r);

// [SECTION] Logos and loading picture (logos.cpp)

void DrawLoadingScreen(Canvas& c, Rng& rng, int arg);
void DrawPublisherLogo(Canvas& c, Rng& rng, int arg);
void DrawDeveloperLogo(Canvas& c, Rng& rng, int arg);
void DrawGameLogo(Canvas& c, Rng& rng, int arg);
// The title lettering with its emblem, fitted into (x, y, w, h) of user space.
void PaintTitle(cairo_t* cr, double x, double y, double w, double h);

// [SECTION] Characters (people.cpp)

void DrawIlsaneSheet(Canvas& c, Rng& rng, int arg);
void DrawRavoSheet(Canvas& c, Rng& rng, int arg);
void DrawRavoFull(Canvas& c, Rng& rng, int arg);

// [SECTION] Trophies (trophies.cpp)

void DrawTrophySheet(Canvas& c, Rng& rng, int arg);  // arg 0: trophies_0, 1: trophies_1

// [SECTION] Backdrops (backdrops_*.cpp)

void DrawNatureHalf(Canvas& c, Rng& rng, int arg);   // arg: half 0 / 1
void DrawWater(Canvas& c, Rng& rng, int arg);        // arg 0: wide, 1: narrow
void DrawNatureStreak(Canvas& c, Rng& rng, int arg); // arg: streak 0..3
void DrawStudyHalf(Canvas& c, Rng& rng, int arg);
void DrawStudyStreak(Canvas& c, Rng& rng, int arg);
void DrawStudyScreen(Canvas& c, Rng& rng, int arg);  // arg 0: 256, 1: 128
void DrawCorridorHalf(Canvas& c, Rng& rng, int arg);
void DrawCorridorStreak(Canvas& c, Rng& rng, int arg);  // arg: 0 left, 1 right
void DrawCorridorDoor(Canvas& c, Rng& rng, int arg);    // arg: door 0..5
void DrawCorridorLock(Canvas& c, Rng& rng, int arg);
void DrawRoomHalf(Canvas& c, Rng& rng, int arg);     // arg: room * 2 + half
void DrawMainDoorHalf(Canvas& c, Rng& rng, int arg);
void DrawFinalHalf(Canvas& c, Rng& rng, int arg);
void DrawFinalStreak(Canvas& c, Rng& rng, int arg);  // arg: 0, 1

// [SECTION] Particles and tutorials

void DrawParticleSheet(Canvas& c, Rng& rng, int arg);
void DrawTutorial(Canvas& c, Rng& rng, int arg);     // arg: picture 0..12

// [SECTION] The desktop's icon (icons.cpp)

void DrawIcon(Canvas& c, Rng& rng, int arg);         // arg: the size it is painted for, in pixels

}  // namespace art
