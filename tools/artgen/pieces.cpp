// The board pieces: six cut glass gems that differ in hue and silhouette, the special pieces
// as objects, the two tiles, and the sheet that holds them all.
//
// Every piece is painted in a 64 x 64 cell with its centre at (0, 0), lit from the top left.
#include "assets.h"

#include <array>

namespace art {

// [SECTION] Helpers

namespace {

using Pt = std::pair<double, double>;
constexpr double kLightX = -0.6, kLightY = -0.8;  // unit vector towards the light

// More colourful: pushes a colour away from its grey.
Rgb Vivid(Rgb c, double k) {
  double g = (c.r + c.g + c.b) / 3;
  return {Clamp01(g + (c.r - g) * k), Clamp01(g + (c.g - g) * k), Clamp01(g + (c.b - g) * k)};
}

// A facet's colour for a lighting value l in -1..1: light facets brighten without washing out,
// dark ones sink to a deep, saturated shade.
Rgb Lit(Rgb base, double l) {
  l = std::clamp(l, -1.0, 1.0);
  return l >= 0 ? Mix(base, Lighten(Vivid(base, 1.15), 0.5), l) : Mix(base, Darken(Vivid(base, 1.3), 0.72), -l);
}

Pt Centroid(const std::vector<Pt>& p) {
  double x = 0, y = 0;
  for (auto& q : p) x += q.first, y += q.second;
  return {x / p.size(), y / p.size()};
}

// Blurred silhouette below a piece.
template <class PathFn>
void DropShadow(cairo_t* cr, PathFn path, double dx = 1.6, double dy = 2.6, double blur = 2.6, double alpha = 0.55) {
  Layer l(cr);
  cairo_translate(l.cr, dx, dy);
  path(l.cr);
  cairo_set_source_rgba(l.cr, 0, 0, 0, 1);
  cairo_fill(l.cr);
  double sx = 1, sy = 0;
  cairo_user_to_device_distance(cr, &sx, &sy);
  l.Blur(blur * std::hypot(sx, sy));
  l.PaintOnto(cr, alpha);
}

// A soft white highlight: an ellipse fading out from its middle.
void Specular(cairo_t* cr, double x, double y, double rx, double ry, double angle, double a) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  RadialSource(cr, 0, 0, 0, 1, {{0, {1, 1, 1}, a}, {0.45, {1, 1, 1}, a * 0.55}, {1, {1, 1, 1}, 0}});
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A four-pointed twinkle.
void Sparkle(cairo_t* cr, double x, double y, double r, double a) {
  Glow(cr, x, y, r * 1.3, {1, 1, 1}, a * 0.6, CAIRO_OPERATOR_OVER);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, a);
  Star(cr, x, y, r, r * 0.16, 4, 0);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PathPts(cairo_t* cr, const std::vector<Pt>& p) { Polygon(cr, p); }

// Fills a facet with a gradient across it, lighter towards the light.
void FillFacet(cairo_t* cr, const std::vector<Pt>& f, Rgb c, double spread = 0.18) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (auto& p : f) x0 = std::min(x0, p.first), y0 = std::min(y0, p.second), x1 = std::max(x1, p.first), y1 = std::max(y1, p.second);
  PathPts(cr, f);
  LinearSource(cr, x0, y0, x1, y1, {{0, Lighten(c, spread)}, {1, Darken(c, spread)}});
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.0);
  cairo_new_path(cr);
}

void StrokeEdges(cairo_t* cr, const std::vector<std::vector<Pt>>& facets, Rgb c, double a, double w) {
  cairo_save(cr);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, c, a);
  for (auto& f : facets) {
    PathPts(cr, f);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Outline(cairo_t* cr, const std::vector<Pt>& p, Rgb c, double w = 1.6) {
  cairo_save(cr);
  PathPts(cr, p);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, w);
  SetRgb(cr, c, 0.95);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Light that has passed through the gem and leaves on the far side (lower right).
void InnerFire(cairo_t* cr, const std::vector<Pt>& clip, double x, double y, double r, Rgb base, double a) {
  cairo_save(cr);
  PathPts(cr, clip);
  cairo_clip(cr);
  Glow(cr, x, y, r, Lighten(base, 0.35), a, CAIRO_OPERATOR_OVER);
  cairo_restore(cr);
}

// A step-cut gem: an outer polygon, a smaller table inside it and one bevel facet per edge.
// bias shifts the lighting of the whole face (used by the faces of the cube).
void StepCut(cairo_t* cr, const std::vector<Pt>& outer, double inset, Rgb base, double bias = 0.0,
             Pt table_shift = {-0.8, -1.2}) {
  Pt c = Centroid(outer);
  std::vector<Pt> inner;
  for (auto& p : outer)
    inner.push_back({c.first + (p.first - c.first) * inset + table_shift.first,
                     c.second + (p.second - c.second) * inset + table_shift.second});
  std::vector<std::vector<Pt>> facets;
  const size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    double ex = outer[j].first - outer[i].first, ey = outer[j].second - outer[i].second;
    double len = std::hypot(ex, ey);
    double nx = ey / len, ny = -ex / len;  // outward for clockwise polygons in screen space
    double l = bias + 0.85 * (nx * kLightX + ny * kLightY);
    std::vector<Pt> f = {outer[i], outer[j], inner[j], inner[i]};
    FillFacet(cr, f, Lit(base, l), 0.12);
    facets.push_back(f);
  }
  FillFacet(cr, inner, Lit(base, bias + 0.25), 0.28);
  facets.push_back(inner);
  StrokeEdges(cr, facets, Lighten(base, 0.75), 0.32, 0.7);
}

}  // namespace

// [SECTION] Plain kinds

Rgb PieceColour(Piece p) {
  switch (p) {
    case Piece::Cube: return Hex(0x2A72F2);
    case Piece::Orb: return Hex(0x2CC24E);
    case Piece::Triangle: return Hex(0xFF7A0A);
    case Piece::Octa: return Hex(0xE0262E);
    case Piece::Trapezoid: return Hex(0xFFCC12);
    case Piece::Diamond: return Hex(0x9B3FE6);
    case Piece::TntRed: return PieceColour(Piece::Octa);
    case Piece::TntGreen: return PieceColour(Piece::Orb);
    case Piece::TntBlue: return PieceColour(Piece::Cube);
    case Piece::TntYellow: return PieceColour(Piece::Trapezoid);
    default: return {0.9, 0.9, 0.9};
  }
}

static void PaintCube(cairo_t* cr) {
  const Rgb base = PieceColour(Piece::Cube);
  const double R = 27.5, k = 0.866 * R;
  Pt T{0, -R}, UR{k, -R / 2}, LR{k, R / 2}, B{0, R}, LL{-k, R / 2}, UL{-k, -R / 2}, C{0, 0};
  std::vector<Pt> hex = {T, UR, LR, B, LL, UL};
  DropShadow(cr, [&](cairo_t* c) { PathPts(c, hex); });
  StepCut(cr, {T, UR, C, UL}, 0.58, base, 0.55, {0, 0});
  StepCut(cr, {UL, C, B, LL}, 0.58, base, -0.05, {0, 0});
  StepCut(cr, {C, UR, LR, B}, 0.58, base, -0.55, {0, 0});
  InnerFire(cr, {C, UR, LR, B}, 12, 12, 14, base, 0.35);
  Outline(cr, hex, Darken(base, 0.6));
  Specular(cr, -7, -15, 9, 4, -0.45, 0.85);
  Sparkle(cr, -13, -10, 6, 0.9);
}

static void PaintOrb(cairo_t* cr) {
  const Rgb base = PieceColour(Piece::Orb);
  const double R = 25.5;
  DropShadow(cr, [&](cairo_t* c) { cairo_arc(c, 0, 0, R, 0, 2 * kPi); });
  cairo_arc(cr, 0, 0, R, 0, 2 * kPi);
  RadialSource2(cr, -8, -10, 1, 0, 0, R,
                {{0, Lighten(base, 0.65)}, {0.3, Lighten(base, 0.15)}, {0.75, Darken(base, 0.3)}, {1, Darken(base, 0.62)}});
  cairo_fill(cr);
  // the light that passes through the glass gathers at the far side
  cairo_save(cr);
  cairo_arc(cr, 0, 0, R, 0, 2 * kPi);
  cairo_clip(cr);
  Glow(cr, 7, 11, 17, Lighten(base, 0.45), 0.65, CAIRO_OPERATOR_OVER);
  // a swirl inside the marble
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3.2);
  SetRgb(cr, Lighten(base, 0.7), 0.28);
  cairo_move_to(cr, -16, 8);
  cairo_curve_to(cr, -8, -6, 6, 14, 16, -4);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.6);
  SetRgb(cr, Darken(base, 0.5), 0.25);
  cairo_move_to(cr, -14, 12);
  cairo_curve_to(cr, -6, 0, 6, 18, 15, 2);
  cairo_stroke(cr);
  // rim light
  cairo_set_line_width(cr, 2.4);
  cairo_arc(cr, 0, 0, R - 1.6, 0.1 * kPi, 0.85 * kPi);
  SetRgb(cr, Lighten(base, 0.6), 0.45);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_arc(cr, 0, 0, R, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.6);
  SetRgb(cr, Darken(base, 0.62), 0.95);
  cairo_stroke(cr);
  Specular(cr, -9, -11, 10, 6, -0.6, 0.95);
  Specular(cr, -10, -12, 3.5, 2.2, -0.6, 1.0);
  Sparkle(cr, 9, -15, 4, 0.7);
}

static void PaintTriangle(cairo_t* cr) {
  const Rgb base = PieceColour(Piece::Triangle);
  std::vector<Pt> t = {{0, -28}, {28.5, 21}, {-28.5, 21}};
  DropShadow(cr, [&](cairo_t* c) { PathPts(c, t); });
  StepCut(cr, t, 0.46, base, 0.0, {-0.5, 1.0});
  InnerFire(cr, t, 12, 14, 13, base, 0.35);
  Outline(cr, t, Darken(base, 0.6));
  Specular(cr, -7, -8, 7, 3.2, -1.05, 0.85);
  Sparkle(cr, -3, -14, 5.5, 0.9);
}

static void PaintOcta(cairo_t* cr) {
  const Rgb base = PieceColour(Piece::Octa);
  Pt T{0, -29.5}, R{22, 0}, B{0, 29.5}, L{-22, 0}, F{-3.5, -2.5};
  std::vector<Pt> sil = {T, R, B, L};
  DropShadow(cr, [&](cairo_t* c) { PathPts(c, sil); });
  std::vector<Pt> tl = {T, F, L}, tr = {T, R, F}, bl = {L, F, B}, br = {F, R, B};
  FillFacet(cr, tl, Lit(base, 0.75), 0.2);
  FillFacet(cr, tr, Lit(base, 0.15), 0.2);
  FillFacet(cr, bl, Lit(base, -0.15), 0.2);
  FillFacet(cr, br, Lit(base, -0.6), 0.2);
  // the girdle reflections make the faces read as glass
  InnerFire(cr, br, 8, 12, 12, base, 0.5);
  InnerFire(cr, tl, -8, -8, 9, Lighten(base, 0.3), 0.35);
  StrokeEdges(cr, {tl, tr, bl, br}, Lighten(base, 0.75), 0.38, 0.8);
  Outline(cr, sil, Darken(base, 0.62));
  Specular(cr, -7, -10, 7, 3, -1.0, 0.85);
  Sparkle(cr, -4, -4, 6, 0.85);
}

static void PaintTrapezoid(cairo_t* cr) {
  const Rgb base = PieceColour(Piece::Trapezoid);
  std::vector<Pt> t = {{-15, -20}, {15, -20}, {28.5, 20}, {-28.5, 20}};
  DropShadow(cr, [&](cairo_t* c) { PathPts(c, t); });
  StepCut(cr, t, 0.52, Darken(base, 0.06), 0.0, {-0.6, -0.6});
  InnerFire(cr, t, 14, 12, 12, base, 0.3);
  Outline(cr, t, Darken(base, 0.62));
  Specular(cr, -6, -12, 8, 2.6, -0.15, 0.9);
  Sparkle(cr, -11, -13, 5.5, 0.9);
}

static void PaintDiamond(cairo_t* cr) {
  const Rgb base = PieceColour(Piece::Diamond);
  Pt A{-14, -21}, X{0, -21}, Bt{14, -21}, G0{-28, -8}, G1{-9.5, -8}, G2{9.5, -8}, G3{28, -8}, P{0, 28};
  std::vector<Pt> sil = {A, Bt, G3, P, G0};
  DropShadow(cr, [&](cairo_t* c) { PathPts(c, sil); });
  std::vector<std::vector<Pt>> f = {{A, G1, G0}, {A, X, G1}, {X, G2, G1}, {X, Bt, G2}, {Bt, G3, G2},
                                    {G0, G1, P}, {G1, G2, P}, {G2, G3, P}};
  const double light[8] = {0.55, 0.85, 0.35, 0.2, -0.25, 0.05, -0.3, -0.7};
  for (int i = 0; i < 8; ++i) FillFacet(cr, f[i], Lit(base, light[i]), 0.16);
  InnerFire(cr, f[7], 10, 6, 12, base, 0.5);
  InnerFire(cr, f[6], 2, 10, 10, base, 0.3);
  StrokeEdges(cr, f, Lighten(base, 0.8), 0.38, 0.75);
  Outline(cr, sil, Darken(base, 0.62));
  Specular(cr, -8, -15, 6, 2.4, -0.1, 0.9);
  Sparkle(cr, -16, -10, 6, 0.9);
}

// [SECTION] Special pieces

static void PaintSeventh(cairo_t* cr) {
  const double ro = 29, ri = 14.5;
  const int n = 7;
  std::vector<Pt> pts;
  for (int i = 0; i < 2 * n; ++i) {
    double a = -kPi / 2 + i * kPi / n, r = (i % 2) ? ri : ro;
    pts.push_back({r * std::cos(a), 1.5 + r * std::sin(a)});
  }
  DropShadow(cr, [&](cairo_t* c) { PathPts(c, pts); });
  // An opal star: each ray has two facets, their hue drifting around the star.
  std::vector<std::vector<Pt>> facets;
  Pt c{-1, 0.5};
  for (int i = 0; i < 2 * n; ++i) {
    const Pt& p0 = pts[i];
    const Pt& p1 = pts[(i + 1) % (2 * n)];
    std::vector<Pt> f = {c, p0, p1};
    double mx = (p0.first + p1.first) / 2, my = (p0.second + p1.second) / 2;
    double len = std::hypot(mx, my);
    double l = (i % 2 ? -0.25 : 0.35) + 0.5 * (mx / len * kLightX + my / len * kLightY);
    double hue = i / double(2 * n);
    Rgb tint = {0.75 + 0.25 * std::cos(2 * kPi * hue), 0.75 + 0.25 * std::cos(2 * kPi * (hue - 0.33)),
                0.8 + 0.2 * std::cos(2 * kPi * (hue - 0.66))};
    FillFacet(cr, f, Lit(Mix({0.86, 0.88, 0.95}, tint, 0.55), l), 0.15);
    facets.push_back(f);
  }
  StrokeEdges(cr, facets, {1, 1, 1}, 0.4, 0.7);
  Outline(cr, pts, Hex(0x3A3660), 1.5);
  Glow(cr, -1, 0.5, 11, {1, 1, 0.95}, 0.75, CAIRO_OPERATOR_OVER);
  // the number seven, pressed into the heart of the star
  cairo_save(cr);
  TextPath(cr, Face::SerifBold, 17, -0.5, 7, "7", 0.5);
  SetRgb(cr, Hex(0x5A3C8C), 0.95);
  cairo_fill(cr);
  cairo_restore(cr);
  Specular(cr, -8, -12, 5, 2.2, -0.8, 0.8);
  Sparkle(cr, -10, -17, 5, 0.9);
}

static void PaintBomb(cairo_t* cr) {
  // The fuse stands up from the top and burns at (-3, -27) from the middle, where the play field
  // lets its sparks fly.
  const double R = 21, cx = -1.5, cy = 6;
  DropShadow(cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, R, 0, 2 * kPi); });
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  RadialSource2(cr, cx - 8, cy - 8, 1, cx, cy, R,
                {{0, Hex(0xB4BCCE)}, {0.3, Hex(0x5E6578)}, {0.75, Hex(0x323746)}, {1, Hex(0x222632)}});
  cairo_fill(cr);
  // a cold rim light all round, strongest from the board below, so that the dark shell keeps its
  // outline on the dark tiles
  cairo_save(cr);
  cairo_arc(cr, cx, cy, R - 1.6, 0, 2 * kPi);
  cairo_set_line_width(cr, 2.4);
  cairo_set_source_rgba(cr, 0.62, 0.7, 0.9, 0.4);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, R - 1.6, 0.1 * kPi, 0.9 * kPi);
  cairo_set_line_width(cr, 2.6);
  cairo_set_source_rgba(cr, 0.7, 0.8, 1.0, 0.45);
  cairo_stroke(cr);
  cairo_restore(cr);
  // fuse cord out of the collar, a small bend, its end burning
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, -2, -16);
  cairo_curve_to(cr, -1, -21, 2.5, -22, 1, -24.5);
  cairo_curve_to(cr, 0, -26, -2, -26, -3, -27);
  cairo_set_line_width(cr, 3.4);
  SetRgb(cr, Hex(0x3B2A1A));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  SetRgb(cr, Hex(0xB89A6A));
  cairo_stroke(cr);
  cairo_restore(cr);
  // the brass collar on top of the shell
  cairo_save(cr);
  cairo_translate(cr, -2, cy - R + 1);
  RoundRect(cr, -6, -5, 12, 7, 2);
  LinearSource(cr, -6, 0, 6, 0, {{0, Hex(0x7A5518)}, {0.35, Hex(0xF2D27A)}, {0.7, Hex(0xB8872E)}, {1, Hex(0x5E3E10)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, Hex(0x3A260A));
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.4);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
  cairo_stroke(cr);
  Specular(cr, cx - 8, cy - 9, 8, 4.5, -0.7, 0.75);
  Specular(cr, cx - 9, cy - 10, 2.5, 1.6, -0.7, 0.9);
  // spark
  Glow(cr, -3, -27, 7, {1.0, 0.7, 0.2}, 0.9, CAIRO_OPERATOR_OVER);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 0.95, 0.7, 1);
  Star(cr, -3, -27, 5, 1.5, 6, 0.2);
  cairo_fill(cr);
  cairo_restore(cr);
}

static void PaintRock(cairo_t* cr) {
  // A boulder: a fixed lumpy outline, stone texture, cracks and a tuft of moss.
  static const double radii[12] = {26, 24, 27, 25.5, 23, 26.5, 25, 27.5, 24.5, 26, 23.5, 27};
  std::vector<Pt> pts;
  for (int i = 0; i < 12; ++i) {
    double a = i * 2 * kPi / 12 + 0.2;
    pts.push_back({radii[i] * std::cos(a), 2 + radii[i] * 0.9 * std::sin(a)});
  }
  auto path = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    for (size_t i = 0; i < pts.size(); ++i) {
      const Pt& p = pts[i];
      const Pt& q = pts[(i + 1) % pts.size()];
      double mx = (p.first + q.first) / 2, my = (p.second + q.second) / 2;
      if (i == 0) cairo_move_to(c, mx, my);
      const Pt& n = pts[(i + 2) % pts.size()];
      double nx = (q.first + n.first) / 2, ny = (q.second + n.second) / 2;
      cairo_curve_to(c, q.first, q.second, q.first, q.second, nx, ny);
    }
    cairo_close_path(c);
  };
  DropShadow(cr, path);
  path(cr);
  FillProcedural(cr, [](double x, double y) {
    double n = Fbm(x * 0.16 + 3, y * 0.16 + 9, 77, 4);
    double fine = ValueNoise(x * 0.7, y * 0.7, 91);
    double light = 0.5 - 0.012 * (x * 0.6 + y * 0.8);
    double r2 = (x * x + (y - 2) * (y - 2)) / 700.0;
    double v = (0.28 + 0.42 * n + 0.08 * fine) * (0.55 + 0.75 * light) * (1.05 - 0.35 * r2);
    Rgb c = Mix(Hex(0x4A4640), Hex(0xB3AA98), Clamp01(v));
    return Px{c.r, c.g, c.b, 1};
  });
  // facets of the stone: a few flat planes catching the light
  cairo_save(cr);
  path(cr);
  cairo_clip(cr);
  Polygon(cr, {{-22, -6}, {-6, -20}, {6, -10}, {-10, 2}});
  cairo_set_source_rgba(cr, 1, 0.97, 0.9, 0.13);
  cairo_fill(cr);
  Polygon(cr, {{6, -10}, {22, -14}, {24, 4}, {10, 6}});
  cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
  cairo_fill(cr);
  Polygon(cr, {{-10, 2}, {10, 6}, {14, 24}, {-14, 22}});
  cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
  cairo_fill(cr);
  // cracks
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.3);
  cairo_set_source_rgba(cr, 0.12, 0.1, 0.08, 0.85);
  cairo_move_to(cr, -4, -20);
  cairo_line_to(cr, 0, -10);
  cairo_line_to(cr, -3, -2);
  cairo_line_to(cr, 4, 8);
  cairo_move_to(cr, 0, -10);
  cairo_line_to(cr, 9, -8);
  cairo_move_to(cr, -18, 10);
  cairo_line_to(cr, -10, 14);
  cairo_line_to(cr, -9, 20);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.3);
  cairo_move_to(cr, -3, -20);
  cairo_line_to(cr, 1, -10);
  cairo_line_to(cr, -2, -2);
  cairo_stroke(cr);
  // moss on top
  for (int i = 0; i < 9; ++i) {
    double a = -2.3 + i * 0.13;
    double x = 23 * std::cos(a), y = 2 + 21 * std::sin(a);
    Ellipse(cr, x, y + 1.5, 4.2, 2.6);
  }
  LinearSource(cr, 0, -22, 0, -12, {{0, Hex(0x9BC45A)}, {1, Hex(0x3F6A2A)}});
  cairo_fill(cr);
  cairo_restore(cr);
  path(cr);
  cairo_set_line_width(cr, 1.5);
  SetRgb(cr, Hex(0x1E1B17), 0.95);
  cairo_stroke(cr);
}

static void PaintCore(cairo_t* cr) {
  const double R = 15;
  DropShadow(cr, [&](cairo_t* c) { cairo_arc(c, 0, 1, 24, 0, 2 * kPi); }, 1.5, 2.5, 3, 0.45);
  auto ring = [&](double angle, bool front) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1.0, 0.36);
    cairo_new_path(cr);
    if (front)
      cairo_arc(cr, 0, 0, 25, 0, kPi);
    else
      cairo_arc(cr, 0, 0, 25, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4.6);
    SetRgb(cr, Hex(0x4A300C), front ? 1.0 : 0.8);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.6);
    LinearSource(cr, -20, -20, 20, 20, {{0, Hex(0xFFF0B0)}, {0.5, Hex(0xD9A63A)}, {1, Hex(0x8A5E18)}});
    if (!front) SetRgb(cr, Hex(0x8A6420));
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  ring(-0.55, false);
  ring(0.55, false);
  // the glowing heart: white at the middle, violet at the rim
  Glow(cr, 0, 0, 27, Hex(0xC98BFF), 0.55, CAIRO_OPERATOR_OVER);
  cairo_arc(cr, 0, 0, R, 0, 2 * kPi);
  RadialSource2(cr, -3, -4, 0.5, 0, 0, R,
                {{0, {1, 1, 1}}, {0.3, Hex(0xF4E4FF)}, {0.7, Hex(0xB062F0)}, {1, Hex(0x5A1E96)}});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  Star(cr, 0, 0, 12, 2.2, 4, 0);
  cairo_fill(cr);
  cairo_restore(cr);
  ring(-0.55, true);
  ring(0.55, true);
  // the poles of the cage
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, 0, s * 22.5, 3.2, 0, 2 * kPi);
    RadialSource2(cr, -1, s * 22.5 - 1, 0.3, 0, s * 22.5, 3.2, {{0, Hex(0xFFF2C0)}, {1, Hex(0x8A5E18)}});
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 2.2);
  LinearSource(cr, 0, -22, 0, 22, {{0, Hex(0xF2D27A)}, {1, Hex(0x7A5518)}});
  cairo_move_to(cr, 0, -19.5);
  cairo_line_to(cr, 0, -R);
  cairo_move_to(cr, 0, R);
  cairo_line_to(cr, 0, 19.5);
  cairo_stroke(cr);
  Specular(cr, -5, -6, 4.5, 2.5, -0.7, 0.8);
}

// A path of the key's outline: ring bow, shaft and bit, along +x, bow at the origin.
static void KeyPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 10.5, 0, 2 * kPi);
  cairo_close_path(cr);
  RoundRect(cr, 8, -3.2, 34, 6.4, 2.5);
  // the bit with two teeth
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 28, 2);
  cairo_line_to(cr, 28, 12);
  cairo_line_to(cr, 32, 12);
  cairo_line_to(cr, 32, 8);
  cairo_line_to(cr, 35, 8);
  cairo_line_to(cr, 35, 12);
  cairo_line_to(cr, 41, 12);
  cairo_line_to(cr, 41, 2);
  cairo_close_path(cr);
}

static void PaintKey(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, -13, -12);
  cairo_rotate(cr, 0.72);
  DropShadow(cr, KeyPath, 1.6, 2.2, 2.4, 0.6);
  KeyPath(cr);
  LinearSource(cr, 0, -11, 0, 12, {{0, Hex(0xFFF1B8)}, {0.35, Hex(0xF0C652)}, {0.7, Hex(0xB7862A)}, {1, Hex(0x7A5214)}});
  cairo_fill(cr);
  KeyPath(cr);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, Hex(0x4A300A));
  cairo_stroke(cr);
  // the bow is pierced in a quatrefoil
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 2 + kPi / 4;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 3.2 * std::cos(a), 3.2 * std::sin(a), 2.7, 0, 2 * kPi);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetRgb(cr, Hex(0x3A2406));
  cairo_fill(cr);
  // a jewel in the collar
  cairo_arc(cr, 12, 0, 3.4, 0, 2 * kPi);
  RadialSource2(cr, 11, -1, 0.3, 12, 0, 3.4, {{0, Hex(0xC8F5FF)}, {0.6, Hex(0x2E9CCB)}, {1, Hex(0x124060)}});
  cairo_fill(cr);
  // highlight along the shaft
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.8);
  cairo_move_to(cr, 17, -1.8);
  cairo_line_to(cr, 39, -1.8);
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, 8.6, 3.6, 5.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  Sparkle(cr, -18, -17, 5, 0.9);
}

static void PaintLock(cairo_t* cr) {
  auto body = [](cairo_t* c) { RoundRect(c, -19, -5, 38, 30, 6); };
  DropShadow(cr, [&](cairo_t* c) {
    body(c);
    cairo_new_sub_path(c);
    cairo_arc(c, 0, -7, 14, kPi, 2 * kPi);
  });
  // shackle
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_new_path(cr);
  cairo_arc(cr, 0, -8, 12.5, kPi, 2 * kPi);
  cairo_line_to(cr, 12.5, -2);
  cairo_move_to(cr, -12.5, -2);
  cairo_line_to(cr, -12.5, -8);
  cairo_set_line_width(cr, 7.5);
  SetRgb(cr, Hex(0x2A2C32));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  LinearSource(cr, -14, -20, 14, 0, {{0, Hex(0xE8ECF4)}, {0.45, Hex(0x9AA2B2)}, {1, Hex(0x4E5462)}});
  cairo_stroke(cr);
  cairo_restore(cr);
  // body
  body(cr);
  LinearSource(cr, 0, -5, 0, 25, {{0, Hex(0xF0CB6A)}, {0.18, Hex(0xC4932E)}, {0.6, Hex(0x8C5E18)}, {1, Hex(0x4E3208)}});
  cairo_fill(cr);
  RoundRect(cr, -15.5, -1.5, 31, 23, 4);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 0.25, 0.15, 0.03, 0.6);
  cairo_stroke(cr);
  RoundRect(cr, -15, -1, 31, 23, 4);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 1, 0.92, 0.6, 0.35);
  cairo_stroke(cr);
  // rivets
  const double rv[4][2] = {{-12.5, 1.5}, {12.5, 1.5}, {-12.5, 18.5}, {12.5, 18.5}};
  for (auto& r : rv) {
    cairo_arc(cr, r[0], r[1], 1.8, 0, 2 * kPi);
    RadialSource2(cr, r[0] - 0.6, r[1] - 0.6, 0.2, r[0], r[1], 1.8, {{0, Hex(0xFFF0C0)}, {1, Hex(0x5A3A0A)}});
    cairo_fill(cr);
  }
  // keyhole
  cairo_arc(cr, 0, 7, 4, 0, 2 * kPi);
  Polygon(cr, {{-2.4, 9}, {2.4, 9}, {3.4, 17}, {-3.4, 17}});
  SetRgb(cr, Hex(0x120A02));
  cairo_fill(cr);
  cairo_arc(cr, 0, 7, 4, 0.2 * kPi, 0.8 * kPi);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.5);
  cairo_stroke(cr);
  body(cr);
  cairo_set_line_width(cr, 1.4);
  SetRgb(cr, Hex(0x2E1C04));
  cairo_stroke(cr);
  Specular(cr, -10, -1, 7, 2, 0, 0.7);
}

static void PaintFuse(cairo_t* cr) {
  // A bronze medallion with the four-way arrow of a line blast, its fuse burning.
  const double R = 22;
  DropShadow(cr, [&](cairo_t* c) { cairo_arc(c, 0, 2, R, 0, 2 * kPi); });
  cairo_arc(cr, 0, 2, R, 0, 2 * kPi);
  RadialSource2(cr, -7, -5, 1, 0, 2, R, {{0, Hex(0xF3C48A)}, {0.45, Hex(0xB0662A)}, {0.85, Hex(0x6A3410)}, {1, Hex(0x3A1A06)}});
  cairo_fill(cr);
  cairo_arc(cr, 0, 2, R - 4, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.4);
  cairo_set_source_rgba(cr, 0.25, 0.1, 0.02, 0.7);
  cairo_stroke(cr);
  cairo_arc(cr, 0, 2, R - 3.2, 0, 2 * kPi);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.35);
  cairo_stroke(cr);
  // glowing cross of arrows
  auto arrows = [](cairo_t* c) {
    for (int i = 0; i < 4; ++i) {
      cairo_save(c);
      cairo_translate(c, 0, 2);
      cairo_rotate(c, i * kPi / 2);
      Polygon(c, {{-3, -2}, {-3, -9}, {-7, -9}, {0, -17}, {7, -9}, {3, -9}, {3, -2}});
      cairo_restore(c);
    }
    cairo_new_sub_path(c);
    cairo_arc(c, 0, 2, 4.5, 0, 2 * kPi);
  };
  Glow(cr, 0, 2, 18, Hex(0xFFB040), 0.6, CAIRO_OPERATOR_OVER);
  arrows(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RadialSource(cr, 0, 2, 0, 17, {{0, Hex(0xFFFBE0)}, {0.5, Hex(0xFFD35A)}, {1, Hex(0xF07A10)}});
  cairo_fill(cr);
  arrows(cr);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, Hex(0x6A2A04), 0.9);
  cairo_stroke(cr);
  cairo_arc(cr, 0, 2, R, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.5);
  SetRgb(cr, Hex(0x2A1204));
  cairo_stroke(cr);
  // fuse cord from the rim, burning at its end
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 14, -14);
  cairo_curve_to(cr, 18, -20, 24, -19, 23, -27);
  cairo_set_line_width(cr, 3.2);
  SetRgb(cr, Hex(0x3B2A1A));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetRgb(cr, Hex(0xC8A670));
  cairo_stroke(cr);
  cairo_restore(cr);
  Glow(cr, 23, -27, 8, {1.0, 0.7, 0.2}, 0.9, CAIRO_OPERATOR_OVER);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 0.95, 0.7, 1);
  Star(cr, 23, -27, 5.5, 1.4, 6, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  Specular(cr, -9, -8, 7, 3.5, -0.7, 0.55);
}

// The silhouette of a plain kind, small, for badges.
static void KindIcon(cairo_t* cr, Piece kind, double s) {
  switch (kind) {
    case Piece::Cube: {
      double k = 0.866 * s;
      Polygon(cr, {{0, -s}, {k, -s / 2}, {k, s / 2}, {0, s}, {-k, s / 2}, {-k, -s / 2}});
      break;
    }
    case Piece::Orb: cairo_arc(cr, 0, 0, s * 0.9, 0, 2 * kPi); break;
    case Piece::Octa: Polygon(cr, {{0, -s * 1.05}, {s * 0.75, 0}, {0, s * 1.05}, {-s * 0.75, 0}}); break;
    case Piece::Trapezoid: Polygon(cr, {{-s * 0.55, -s * 0.7}, {s * 0.55, -s * 0.7}, {s, s * 0.7}, {-s, s * 0.7}}); break;
    default: break;
  }
}

static void PaintTnt(cairo_t* cr, Piece p) {
  // Three sticks lying on their side, their fuse ends to the left; one cord leaves the lowest
  // stick and burns at the picture's lower left corner, (-32, 24) from the middle, where the
  // play field lets its sparks fly.
  const Rgb c = PieceColour(p);
  Piece kind = p == Piece::TntRed ? Piece::Octa : p == Piece::TntGreen ? Piece::Orb
             : p == Piece::TntBlue ? Piece::Cube : Piece::Trapezoid;
  struct Stick { double x, y, angle; };
  const Stick sticks[3] = {{5, -13, -0.05}, {3, 11, 0.05}, {4, -1, 0}};
  auto stickPath = [](cairo_t* cc, const Stick& s) {
    cairo_save(cc);
    cairo_translate(cc, s.x, s.y);
    cairo_rotate(cc, s.angle);
    RoundRect(cc, -20, -7, 40, 14, 3.5);
    cairo_restore(cc);
  };
  DropShadow(cr, [&](cairo_t* cc) {
    for (auto& s : sticks) stickPath(cc, s);
  });
  // the burning cord, from the lowest stick's end down to the corner
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, sticks[1].x - 19, sticks[1].y + 1);
  cairo_curve_to(cr, -22, 14, -21, 21, -25, 22.5);
  cairo_curve_to(cr, -27, 23.3, -29, 23.6, -30.5, 24);
  cairo_set_line_width(cr, 2.6);
  SetRgb(cr, Hex(0x2E2418));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetRgb(cr, Hex(0xC8B088));
  cairo_stroke(cr);
  cairo_restore(cr);
  for (const Stick& s : sticks) {
    cairo_save(cr);
    cairo_translate(cr, s.x, s.y);
    cairo_rotate(cr, s.angle);
    // a short unlit cord at the end of the two upper sticks
    if (&s != &sticks[1]) {
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, -19, 0);
      cairo_curve_to(cr, -22, -1, -23, 1, -25, 0);
      cairo_set_line_width(cr, 2.2);
      SetRgb(cr, Hex(0x2E2418));
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1);
      SetRgb(cr, Hex(0xC8B088));
      cairo_stroke(cr);
    }
    RoundRect(cr, -20, -7, 40, 14, 3.5);
    LinearSource(cr, 0, -7, 0, 7,
                 {{0, Darken(c, 0.55)}, {0.3, Lighten(c, 0.25)}, {0.45, Lighten(c, 0.45)}, {0.75, c}, {1, Darken(c, 0.6)}});
    cairo_fill(cr);
    // the end cap with the fuse hole
    Ellipse(cr, -19, 0, 2, 6.5);
    SetRgb(cr, Lighten(c, 0.5));
    cairo_fill(cr);
    Ellipse(cr, -19, 0, 0.8, 2.2);
    SetRgb(cr, Hex(0x2E2418));
    cairo_fill(cr);
    RoundRect(cr, -20, -7, 40, 14, 3.5);
    cairo_set_line_width(cr, 1.1);
    SetRgb(cr, Darken(c, 0.7));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // the band that ties them, with a badge showing the kind it destroys
  RoundRect(cr, 7, -21, 7, 40, 2);
  LinearSource(cr, 7, 0, 14, 0, {{0, Hex(0x6A5030)}, {0.5, Hex(0x3A2A16)}, {1, Hex(0x1E140A)}});
  cairo_fill(cr);
  cairo_arc(cr, 10.5, -1, 9, 0, 2 * kPi);
  RadialSource2(cr, 8.5, -3, 0.5, 10.5, -1, 9, {{0, Hex(0xFFFFFF)}, {0.7, Hex(0xE8E2D2)}, {1, Hex(0xA89A7A)}});
  cairo_fill(cr);
  cairo_arc(cr, 10.5, -1, 9, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.4);
  SetRgb(cr, Hex(0x8A6420));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 10.5, -1);
  KindIcon(cr, kind, 5.2);
  SetRgb(cr, c);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.9);
  SetRgb(cr, Darken(c, 0.6));
  cairo_stroke(cr);
  cairo_restore(cr);
  // the spark at the cord's end
  Glow(cr, -30, 24, 6.5, {1, 0.75, 0.25}, 0.9, CAIRO_OPERATOR_OVER);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 0.96, 0.75, 1);
  Star(cr, -30, 24, 4.5, 1.3, 6, 0.1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintStopWatch(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r / 22.0, r / 22.0);
  auto sil = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, 0, 3, 22, 0, 2 * kPi);
    RoundRect(c, -5, -26, 10, 8, 2);
  };
  DropShadow(cr, sil);
  // crown and side buttons
  RoundRect(cr, -4.5, -27, 9, 9, 2);
  LinearSource(cr, -5, 0, 5, 0, {{0, Hex(0x7A5518)}, {0.4, Hex(0xFCE7A2)}, {1, Hex(0x8A6420)}});
  cairo_fill(cr);
  RoundRect(cr, -7, -29.5, 14, 4.5, 2);
  LinearSource(cr, -7, 0, 7, 0, {{0, Hex(0x7A5518)}, {0.4, Hex(0xFCE7A2)}, {1, Hex(0x8A6420)}});
  cairo_fill(cr);
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    cairo_rotate(cr, s * 0.72);
    RoundRect(cr, -3, -27, 6, 6, 1.5);
    SetRgb(cr, Hex(0xB8872E));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // gold case
  cairo_arc(cr, 0, 3, 22, 0, 2 * kPi);
  RadialSource2(cr, -8, -6, 1, 0, 3, 22, {{0, Hex(0xFFF4C8)}, {0.4, Hex(0xE7B850)}, {0.85, Hex(0x9A6A1E)}, {1, Hex(0x5A3A0A)}});
  cairo_fill(cr);
  // face
  cairo_arc(cr, 0, 3, 17, 0, 2 * kPi);
  RadialSource2(cr, -4, -2, 1, 0, 3, 17, {{0, Hex(0xFFFFFF)}, {0.75, Hex(0xF2EBDA)}, {1, Hex(0xC9BB98)}});
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    double r0 = (i % 3 == 0) ? 11.5 : 13.5;
    cairo_move_to(cr, r0 * std::sin(a), 3 - r0 * std::cos(a));
    cairo_line_to(cr, 15 * std::sin(a), 3 - 15 * std::cos(a));
  }
  cairo_set_line_width(cr, 1.3);
  SetRgb(cr, Hex(0x3A2A1A));
  cairo_stroke(cr);
  // a red wedge of time added
  cairo_move_to(cr, 0, 3);
  cairo_arc(cr, 0, 3, 10, -kPi / 2, -kPi / 2 + 1.1);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.85, 0.15, 0.12, 0.45);
  cairo_fill(cr);
  // hands
  cairo_set_line_width(cr, 2.2);
  SetRgb(cr, Hex(0x1E1A16));
  cairo_move_to(cr, 0, 3);
  cairo_line_to(cr, 0, -9);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.4);
  SetRgb(cr, Hex(0xC0201A));
  cairo_move_to(cr, 0, 3);
  cairo_line_to(cr, 9.2, 3 - 5.5);
  cairo_stroke(cr);
  cairo_arc(cr, 0, 3, 2, 0, 2 * kPi);
  SetRgb(cr, Hex(0x1E1A16));
  cairo_fill(cr);
  // glass glare
  cairo_save(cr);
  cairo_arc(cr, 0, 3, 17, 0, 2 * kPi);
  cairo_clip(cr);
  cairo_arc(cr, -10, -8, 17, 0, 2 * kPi);
  cairo_arc_negative(cr, -6, -4, 17, 2 * kPi, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.0);
  cairo_new_path(cr);
  Specular(cr, -7, -6, 8, 3.5, -0.7, 0.65);
  cairo_restore(cr);
  cairo_arc(cr, 0, 3, 22, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.5);
  SetRgb(cr, Hex(0x3A2406));
  cairo_stroke(cr);
  cairo_arc(cr, 0, 3, 17, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.2);
  SetRgb(cr, Hex(0x6A4A14));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// [SECTION] Tiles

static void PaintTile(cairo_t* cr) {
  // The cell of the board: smoky glass, a little lighter at the top, bevelled; dense enough
  // that a busy room behind the board does not fight with the pieces.
  RoundRect(cr, -31.5, -31.5, 63, 63, 7);
  LinearSource(cr, 0, -31, 0, 31, {{0, Hex(0x2C3558), 0.86}, {1, Hex(0x121628), 0.92}});
  cairo_fill(cr);
  RoundRect(cr, -29, -29, 58, 58, 5.5);
  RadialSource(cr, -6, -10, 2, 44, {{0, Hex(0x4A5A8E), 0.28}, {1, Hex(0x101426), 0.0}});
  cairo_fill(cr);
  RoundRect(cr, -30.8, -30.8, 61.6, 61.6, 6.5);
  cairo_set_line_width(cr, 1.2);
  LinearSource(cr, -31, -31, 31, 31, {{0, {0.75, 0.8, 1.0}, 0.5}, {0.5, {0.6, 0.65, 0.9}, 0.12}, {1, {0, 0, 0}, 0.5}});
  cairo_stroke(cr);
}

static void PaintBckTile(cairo_t* cr) {
  // The background layer that lines clear away: a dark bronze plate in a bright gold frame. The
  // plate is as dark as the plain tile, so every piece stands out on both by its lightness (the
  // yellow and gold ones too, whatever the player's colour vision); the frame, the warm plate and
  // its engraving tell the two tiles apart.
  RoundRect(cr, -32, -32, 64, 64, 4);
  LinearSource(cr, -32, -32, 32, 32, {{0, Hex(0x3A2812), 0.95}, {0.5, Hex(0x24170A), 0.95}, {1, Hex(0x140C05), 0.95}});
  cairo_fill(cr);
  // engraved quatrefoil, a faint gold line
  cairo_save(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 10 * std::cos(a), 10 * std::sin(a), 10, 0, 2 * kPi);
  }
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 0.85, 0.65, 0.28, 0.22);
  cairo_stroke(cr);
  cairo_restore(cr);
  // gold frame with a bevel, and studs in its corners
  RoundRect(cr, -30, -30, 60, 60, 3);
  cairo_set_line_width(cr, 3.6);
  LinearSource(cr, -32, -32, 32, 32, {{0, Hex(0xF6DC8A)}, {0.45, Hex(0xD0A044)}, {1, Hex(0x8A6420)}});
  cairo_stroke(cr);
  RoundRect(cr, -27.6, -27.6, 55.2, 55.2, 2);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.08, 0.04, 0.0, 0.8);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    double x = (i % 2 ? 1 : -1) * 30, y = (i / 2 ? 1 : -1) * 30;
    cairo_arc(cr, x, y, 2.4, 0, 2 * kPi);
    RadialSource2(cr, x - 0.8, y - 0.8, 0.2, x, y, 2.4, {{0, Hex(0xFFF6D0)}, {1, Hex(0x6A4612)}});
    cairo_fill(cr);
  }
}

// [SECTION] Piece painter and sheet

void DrawPiece(cairo_t* cr, Piece p, double cx, double cy, double scale) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  switch (p) {
    case Piece::Cube: PaintCube(cr); break;
    case Piece::Orb: PaintOrb(cr); break;
    case Piece::Triangle: PaintTriangle(cr); break;
    case Piece::Octa: PaintOcta(cr); break;
    case Piece::Trapezoid: PaintTrapezoid(cr); break;
    case Piece::Diamond: PaintDiamond(cr); break;
    case Piece::Seventh: PaintSeventh(cr); break;
    case Piece::Bomb: PaintBomb(cr); break;
    case Piece::Rock: PaintRock(cr); break;
    case Piece::Core: PaintCore(cr); break;
    case Piece::Key: PaintKey(cr); break;
    case Piece::Lock: PaintLock(cr); break;
    case Piece::StopWatch: PaintStopWatch(cr, 0, 0, 22); break;
    case Piece::Fuse: PaintFuse(cr); break;
    case Piece::TntRed:
    case Piece::TntGreen:
    case Piece::TntBlue:
    case Piece::TntYellow: PaintTnt(cr, p); break;
    case Piece::Tile: PaintTile(cr); break;
    case Piece::BckTile: PaintBckTile(cr); break;
  }
  cairo_restore(cr);
}

// Column and row of every sprite of elements.png (a 1-pixel border and 1-pixel gaps).
struct SheetCell {
  Piece piece;
  int col, row;
};
static const SheetCell kElementCells[] = {
    {Piece::Orb, 0, 0},       {Piece::Bomb, 1, 0},      {Piece::Core, 2, 0},     {Piece::Rock, 3, 0},
    {Piece::Trapezoid, 4, 0}, {Piece::TntRed, 5, 0},    {Piece::TntYellow, 6, 0}, {Piece::Cube, 0, 1},
    {Piece::Diamond, 1, 1},   {Piece::Key, 2, 1},       {Piece::Tile, 3, 1},     {Piece::BckTile, 4, 1},
    {Piece::TntGreen, 5, 1},  {Piece::Lock, 0, 2},      {Piece::Octa, 1, 2},     {Piece::Seventh, 2, 2},
    {Piece::Triangle, 3, 2},  {Piece::Fuse, 4, 2},      {Piece::TntBlue, 5, 2},
};

void DrawElementsSheet(Canvas& c, Rng&, int) {
  for (const SheetCell& cell : kElementCells) {
    const double x = 1 + 65 * cell.col, y = 1 + 65 * cell.row;
    cairo_save(c.cr);
    cairo_rectangle(c.cr, x, y, 64, 64);
    cairo_clip(c.cr);
    DrawPiece(c.cr, cell.piece, x + 32, y + 32);
    cairo_restore(c.cr);
  }
}

}  // namespace art
