// The game's icon for the desktop (menus, launchers, the window), painted anew for every size
// of the hicolor theme: the title's emblem, a green gem in a gold ring with rays, on a dark
// tile of night blue with a gold rim. Small sizes drop the fine work and grow the gem, so the
// icon still reads at 16 pixels.
#include "assets.h"

namespace art {

namespace {

const Rgb kGoldHi = Hex(0xFFF2B8), kGold = Hex(0xDCAA44), kGoldMid = Hex(0xAE7824), kGoldLo = Hex(0x5A380A);
const Rgb kInk = Hex(0x160C04);
const Rgb kGem = Hex(0x2EC46A);

// How much detail a size carries: 0 the smallest (16 to 24), 1 medium (32, 48), 2 full.
int DetailOf(int size) { return size <= 24 ? 0 : size <= 48 ? 1 : 2; }

void TilePath(cairo_t* cr, double x, double y, double w, double r) { RoundRect(cr, x, y, w, w, r); }

// The tile: night blue darkening to its edges, a faint green light behind the gem, and at the
// larger sizes a scatter of stars and a lake line low in the picture.
void PaintTile(cairo_t* cr, Rng& rng, double s, double m, double r, int detail) {
  const double w = s - 2 * m, c = s / 2;
  if (detail >= 1) {
    Layer l(cr);
    TilePath(l.cr, m, m + s * 0.02, w, r);
    cairo_set_source_rgba(l.cr, 0, 0, 0, 0.55);
    cairo_fill(l.cr);
    l.Blur(s * 0.02);
    l.PaintOnto(cr);
  }
  TilePath(cr, m, m, w, r);
  FillProcedural(cr, [&](double x, double y) {
    double dx = (x - c) / (w / 2), dy = (y - c) / (w / 2);
    double d = std::sqrt(dx * dx + dy * dy);
    Rgb col = Mix(Hex(0x1E2250), Hex(0x0C1A2A), Clamp01(y / s));
    col = Mix(col, Hex(0x1C5A48), Smooth(0.75, 0.0, d) * 0.55);  // green light behind the gem
    col = Darken(col, Smooth(0.7, 1.45, d) * 0.55);
    if (detail >= 2) {
      double n = Fbm(x / s * 6, y / s * 6, 0x1C0E, 3);
      col = Scale(col, 0.92 + 0.16 * n);
    }
    return Px{col.r, col.g, col.b, 1};
  });
  if (detail >= 2) {
    cairo_save(cr);
    TilePath(cr, m, m, w, r);
    cairo_clip(cr);
    // the lake: a darker band with a thin moonlit line
    cairo_rectangle(cr, m, s * 0.80, w, s * 0.2);
    LinearSource(cr, 0, s * 0.80, 0, s, {{0, Hex(0x06101A), 0.0}, {0.15, Hex(0x06101A), 0.55}, {1, Hex(0x040A10), 0.8}});
    cairo_fill(cr);
    cairo_rectangle(cr, s * 0.22, s * 0.815, s * 0.56, std::max(1.0, s * 0.006));
    LinearSource(cr, s * 0.22, 0, s * 0.78, 0,
                 {{0, Hex(0xBFE6FF), 0.0}, {0.5, Hex(0xBFE6FF), 0.45}, {1, Hex(0xBFE6FF), 0.0}});
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
      double x = rng.Range(m, s - m), y = rng.Range(m, s * 0.78);
      double dx = x - c, dy = y - c;
      if (dx * dx + dy * dy < (s * 0.42) * (s * 0.42)) continue;  // none over the emblem
      double rr = rng.Range(0.5, 1.3) * s / 256;
      Glow(cr, x, y, rr * 3.2, Hex(0xF4F0FF), rng.Range(0.35, 0.9), CAIRO_OPERATOR_OVER);
    }
    cairo_restore(cr);
  }
  // bevel inside the rim: light above, dark below
  if (detail >= 1) {
    double in = s * 0.05;
    TilePath(cr, m + in, m + in, w - 2 * in, std::max(0.0, r - in));
    cairo_set_line_width(cr, std::max(1.0, s * 0.012));
    LinearSource(cr, 0, m, 0, s - m, {{0, {1, 0.9, 0.7}, 0.22}, {0.5, {0, 0, 0}, 0.0}, {1, {0, 0, 0}, 0.5}});
    cairo_stroke(cr);
  }
}

// The gold rim of the tile, light from the top left.
void PaintRim(cairo_t* cr, double s, double m, double r, double width, int detail) {
  const double w = s - 2 * m, h = width / 2;
  TilePath(cr, m + h, m + h, w - width, std::max(0.0, r - h));
  cairo_set_line_width(cr, width);
  LinearSource(cr, m, m, m + w * 0.4, s - m, {{0, kGoldHi}, {0.3, kGold}, {0.6, kGoldMid}, {0.85, kGold}, {1, kGoldLo}});
  cairo_stroke(cr);
  if (detail >= 1) {
    // a groove in the moulding and the dark line where it meets the tile
    TilePath(cr, m + h, m + h, w - width, std::max(0.0, r - h));
    cairo_set_line_width(cr, std::max(0.6, width * 0.16));
    SetRgb(cr, kGoldLo, 0.6);
    cairo_stroke(cr);
    TilePath(cr, m + width, m + width, w - 2 * width, std::max(0.0, r - width));
    cairo_set_line_width(cr, std::max(0.8, width * 0.25));
    SetRgb(cr, kInk, 0.8);
    cairo_stroke(cr);
  }
}

// Gold rays around the ring: n of them, alternately long and short.
void PaintRays(cairo_t* cr, double c, double r0, double r_long, double r_short, int n, double half_width) {
  for (int i = 0; i < n; ++i) {
    double a = i * 2 * kPi / n - kPi / 2;
    double r1 = i % 2 ? r_short : r_long;
    Polygon(cr, {{c + r0 * std::cos(a - half_width), c + r0 * std::sin(a - half_width)},
                 {c + r1 * std::cos(a), c + r1 * std::sin(a)},
                 {c + r0 * std::cos(a + half_width), c + r0 * std::sin(a + half_width)}});
  }
  LinearSource(cr, c - r_long, c - r_long, c + r_long, c + r_long, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_fill(cr);
}

// The dark bed of the gem inside a gold ring.
void PaintRing(cairo_t* cr, double c, double r, double width) {
  cairo_arc(cr, c, c, r + width * 0.5, 0, 2 * kPi);
  SetRgb(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  RadialSource(cr, c, c, 0, r, {{0, Hex(0x103828)}, {1, Hex(0x06100C)}});
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  cairo_set_line_width(cr, width);
  LinearSource(cr, c - r, c - r, c + r, c + r, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_stroke(cr);
}

// The emblem's gem: a tall hexagon cut into six facets, lit from the top left.
void PaintGem(cairo_t* cr, double cx, double cy, double r, double outline, int detail) {
  const double k = 0.64;
  std::vector<std::pair<double, double>> outer = {{cx, cy - r},           {cx + r * k, cy - r * 0.36},
                                                  {cx + r * k, cy + r * 0.36}, {cx, cy + r},
                                                  {cx - r * k, cy + r * 0.36}, {cx - r * k, cy - r * 0.36}};
  if (detail >= 1) Glow(cr, cx, cy, r * 1.9, Lighten(kGem, 0.35), 0.4, CAIRO_OPERATOR_OVER);
  Polygon(cr, outer);
  LinearSource(cr, cx - r, cy - r, cx + r, cy + r, {{0, Lighten(kGem, 0.6)}, {0.45, kGem}, {1, Darken(kGem, 0.55)}});
  cairo_fill(cr);
  // facets around a table in the middle (the table only where there is room for it)
  const double t = detail >= 1 ? 0.42 : 0.0;
  std::vector<std::pair<double, double>> inner;
  for (auto& p : outer) inner.push_back({cx + (p.first - cx) * t, cy + (p.second - cy) * t});
  for (size_t i = 0; i < outer.size(); ++i) {
    size_t j = (i + 1) % outer.size();
    Polygon(cr, {outer[i], outer[j], inner[j], inner[i]});
    double shade = (i == 5 || i == 0) ? 0.38 : (i == 4) ? 0.12 : (i == 2 || i == 3) ? -0.42 : -0.12;
    if (shade > 0)
      cairo_set_source_rgba(cr, 1, 1, 1, shade);
    else
      cairo_set_source_rgba(cr, 0, 0, 0, -shade);
    cairo_fill(cr);
  }
  if (detail >= 1) {
    Polygon(cr, inner);
    LinearSource(cr, cx - r * t, cy - r * t, cx + r * t, cy + r * t,
                 {{0, Lighten(kGem, 0.75)}, {1, Lighten(kGem, 0.15)}});
    cairo_fill(cr);
  }
  Polygon(cr, outer);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
  // the sparkle of light on the upper left facet
  double sr = detail >= 1 ? r * 0.32 : r * 0.3;
  Star(cr, cx - r * 0.26, cy - r * 0.48, sr, sr * 0.16, 4, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
}

}  // namespace

void DrawIcon(Canvas& c, Rng& rng, int size) {
  cairo_t* cr = c.cr;
  const double s = size;
  const int detail = DetailOf(size);
  cairo_scale(cr, c.w / s, c.h / s);
  const double centre = s / 2;
  if (detail == 0) {
    // 16 to 24 pixels: the tile fills the square, a one-pixel rim, the gem large in a thin ring
    const double m = 0, r = s * 0.22;
    PaintTile(cr, rng, s, m, r, detail);
    PaintRim(cr, s, m, r, 1.0, detail);
    cairo_arc(cr, centre, centre, s * 0.36, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.0);
    SetRgb(cr, kGold, 0.9);
    cairo_stroke(cr);
    PaintGem(cr, centre, centre, s * 0.33, std::max(0.8, s / 24), detail);
    return;
  }
  const double m = s * (detail == 1 ? 0.03 : 0.045), r = s * 0.2;
  PaintTile(cr, rng, s, m, r, detail);
  PaintRim(cr, s, m, r, std::max(2.0, s * 0.04), detail);
  const int rays = detail == 1 ? 8 : 16;
  PaintRays(cr, centre, s * 0.22, s * 0.40, s * (detail == 1 ? 0.40 : 0.33), rays, detail == 1 ? 0.16 : 0.085);
  PaintRing(cr, centre, s * (detail == 1 ? 0.25 : 0.24), std::max(1.5, s * 0.03));
  PaintGem(cr, centre, centre, s * (detail == 1 ? 0.205 : 0.19), std::max(1.0, s * 0.012), detail);
}

}  // namespace art
