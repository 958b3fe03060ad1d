// The scene kit shared by the backdrops: a room in one-point perspective with textured walls,
// floor and ceiling, lights that shade every surface alike, and reusable furniture.
// All coordinates are scene coordinates (see layout.h).
#pragma once

#include "assets.h"
#include "layout.h"

#include <functional>

namespace art {

// Maps the scene onto half 0 (left) or 1 (right) of a backdrop canvas, or onto a whole
// overlay texture that covers the picture.
void BeginHalf(Canvas& c, int half);
void BeginWholePicture(Canvas& c);
// Last touches of every backdrop: corner vignette and grain.
void FinishBackdrop(Canvas& c, uint32_t seed, double vignette = 0.45, double grain = 0.035);

struct Light {
  double x, y;  // scene position
  double r;     // reach in scene pixels
  Rgb c;        // colour times strength
};

struct Lights {
  Rgb ambient{0.35, 0.32, 0.3};
  std::vector<Light> l;
  Rgb At(double x, double y) const;
  // albedo lit by these lights, clamped
  Px Shade(Rgb albedo, double x, double y, double a = 1.0) const;
};

// A box room seen from its open side: the back wall rectangle and the vanishing point.
struct Room {
  double bx0, by0, bx1, by1;  // back wall
  double vx, vy;              // vanishing point (inside the back wall)
  double depth = 900;         // world distance of the back wall, for texture scale
};

// Surface painters receive surface coordinates and return an albedo:
// back wall (x, y) as in the scene; floor and ceiling (lateral, distance); side walls (height, distance).
using SurfaceFn = std::function<Rgb(double a, double b)>;

void FillBackWall(cairo_t* cr, const Room& r, const Lights& L, const SurfaceFn& fn);
void FillFloor(cairo_t* cr, const Room& r, const Lights& L, const SurfaceFn& fn);
void FillCeiling(cairo_t* cr, const Room& r, const Lights& L, const SurfaceFn& fn);
void FillSideWall(cairo_t* cr, const Room& r, bool left, const Lights& L, const SurfaceFn& fn);
// Projects a point on the left or right wall (height above floor level measured at the back
// wall's scale, distance from the back wall towards the viewer, 0 = back) to the scene.
void WallPoint(const Room& r, bool left, double height, double toward, double& x, double& y);
void FloorPoint(const Room& r, double lateral, double toward, double& x, double& y);

// [SECTION] Materials

Rgb Plaster(double x, double y, uint32_t seed, Rgb base);
Rgb StoneBlocks(double x, double y, uint32_t seed, double bw, double bh, Rgb base, Rgb mortar);
Rgb Planks(double u, double w, uint32_t seed, Rgb base, double plank_w = 60);
Rgb Checker(double u, double w, double size, Rgb a, Rgb b, uint32_t seed);
Rgb WoodPanels(double x, double y, uint32_t seed, Rgb base, double panel_w, double panel_h, double x0, double y0);

// [SECTION] Furniture and light

// A bookshelf face with rows of books, in the rectangle, lit by L.
void PaintBookshelf(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int rows, const Lights& L);
// An arched window opening showing sky(x, y) through mullions.
void PaintWindow(cairo_t* cr, double x, double y, double w, double h, const std::function<Px(double, double)>& sky,
                 Rgb frame, int cols, int rows);
// A soft volumetric beam from a quad, drawn over the picture (not additive to black).
void PaintBeam(cairo_t* cr, const std::vector<std::pair<double, double>>& quad, Rgb c, double a);
// Additive-looking bloom painted into the picture around a light.
void PaintBloom(cairo_t* cr, double x, double y, double r, Rgb c, double a);
// Dust motes floating in a region.
void PaintMotes(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n, Rgb c, double a);
// A candle with its flame (base at x, y).
void PaintCandle(cairo_t* cr, double x, double y, double h, double w, bool lit);
// A cast shadow blob on the floor.
void PaintFloorShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double a);
// A mass of leaves: ragged noisy outline inside the ellipse, dark within, lit towards
// (lx, ly). freq sets the size of the leaf clumps.
void PaintFoliage(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed, Rgb dark, Rgb lit,
                  double lx = 0.7, double ly = -0.7, double freq = 0.035);
// Night sky with stars and a moon glow, as a colour function.
Px NightSky(double x, double y, uint32_t seed, double y_top, double y_bottom, double moon_x, double moon_y);

}  // namespace art
