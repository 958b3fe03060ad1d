// The painter's toolbox shared by every asset of artgen: our own random generator, colours,
// canvases, gradients, blurred layers, procedural fills, lettering and the image writers.
// Everything here is deterministic: the same calls give the same pixels on every run.
#pragma once

#include <cairo/cairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

constexpr double kPi = 3.14159265358979323846;

// [SECTION] Random numbers

// splitmix64: small, fast and the same on every platform. Every asset owns one, seeded by itself.
struct Rng {
  uint64_t state;
  explicit Rng(uint64_t seed) : state(seed) {}
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uni() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Uni(); }
  int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }  // [lo, hi]
  bool Chance(double p) { return Uni() < p; }
};

// A position hash in [0, 1), for noise that must not depend on drawing order.
double Hash01(int32_t x, int32_t y, uint32_t seed);

// Smooth value noise in about [0, 1]; Fbm sums octaves of it.
double ValueNoise(double x, double y, uint32_t seed);
double Fbm(double x, double y, uint32_t seed, int octaves = 4, double gain = 0.5);

// [SECTION] Colours

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double k);             // brightness times k, clamped
Rgb Lighten(Rgb c, double t);           // towards white by t
Rgb Darken(Rgb c, double t);            // towards black by t
Rgb Hex(uint32_t rgb);                  // 0xRRGGBB
inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double Smooth(double e0, double e1, double x) {
  double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

void SetRgb(cairo_t* cr, Rgb c, double a = 1.0);

struct Stop {
  double at;
  Rgb c;
  double a = 1.0;
};
// Gradients set as the source of cr; the pattern is owned by cr afterwards.
void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> s);
void RadialSource(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> s);
void RadialSource2(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1,
                   std::initializer_list<Stop> s);

// [SECTION] Canvases and layers

// An ARGB32 image with its cairo context, cleared to transparent.
struct Canvas {
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  int w, h;
  cairo_surface_t* surf;
  cairo_t* cr;
  uint32_t* Row(int y);
};

// A transparent surface of the same device size as cr's target, with cr's transform; what is
// drawn on it can be blurred and laid onto the target (soft shadows, glows, bloom).
struct Layer {
  explicit Layer(cairo_t* like);
  ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  void Blur(double radius_px);
  void PaintOnto(cairo_t* dst, double alpha = 1.0, cairo_operator_t op = CAIRO_OPERATOR_OVER);
  int w, h;
  cairo_surface_t* surf;
  cairo_t* cr;
};

// Three box passes approximating a gaussian of the given radius (device pixels).
void BlurSurface(cairo_surface_t* s, double radius_px);

// Per-pixel access to a finished canvas (premultiplied ARGB32).
struct Px {
  double r, g, b, a;  // straight (not premultiplied), 0..1
};
Px GetPx(const Canvas& c, int x, int y);
void PutPx(Canvas& c, int x, int y, Px p);

// Film grain over the whole canvas, +-amount in brightness; alpha is kept.
void Grain(Canvas& c, uint32_t seed, double amount);

// Fills the current path of cr with a colour computed per device pixel from user coordinates.
// The path is consumed. fn(ux, uy) returns straight colour and alpha.
template <class F>
void FillProcedural(cairo_t* cr, F&& fn);

// Multiplies every pixel inside the current path by a factor computed from user coordinates
// (1 keeps it); used for grain, wear and lighting falloff on already painted areas.
template <class F>
void ShadeProcedural(cairo_t* cr, F&& fn);

// [SECTION] Shapes

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot = -kPi / 2);
void Polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
// A soft round light: radial falloff from colour at the centre to nothing at r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a, cairo_operator_t op = CAIRO_OPERATOR_ADD);

// [SECTION] Lettering

enum class Face { SerifBold, SerifRegular, SerifItalic, SansBold };
// Appends the outline of text to cr's path; align 0 left, 0.5 centre, 1 right of x.
// y is the baseline. Returns the advance width.
double TextPath(cairo_t* cr, Face f, double size, double x, double y, const std::string& text,
                double align = 0.5, double tracking = 0.0);
double TextWidth(cairo_t* cr, Face f, double size, const std::string& text, double tracking = 0.0);

// [SECTION] Output

// Writes the canvas; PNG keeps alpha (colours are bled into fully transparent pixels so
// filtered stretching shows no dark fringes), JPEG flattens onto black. Returns false and
// fills err on failure.
bool SavePng(const Canvas& c, const std::string& path, std::string& err);
bool SaveJpeg(const Canvas& c, const std::string& path, int quality, std::string& err);

}  // namespace art

#include "paint_inl.h"
