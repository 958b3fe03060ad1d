// The interface: cursor, buttons, bars, rules, the board frame and the windows, all dark
// wood with gold trim so the gold and light-yellow captions read on them.
#include "assets.h"
#include "layout.h"

namespace art {

// [SECTION] Shared panels

namespace {

const Rgb kGoldHi = Hex(0xFFF0B0), kGold = Hex(0xD9A640), kGoldMid = Hex(0xB07A26), kGoldLo = Hex(0x5E3A0C);
const Rgb kWoodDark = Hex(0x1A0E08), kWood = Hex(0x3A2214), kWoodLight = Hex(0x5A3620);

// Dark walnut: fine grain running along x, slow wavy figure, darker towards the edges.
Px WoodAt(double x, double y, uint32_t seed, double darkness) {
  double warp = Fbm(x * 0.004, y * 0.02, seed, 3) * 14.0;
  double grain = 0.5 + 0.5 * std::sin((y + warp * 6) * 0.55 + Fbm(x * 0.01, y * 0.08, seed + 7, 2) * 6);
  double figure = Fbm(x * 0.006, y * 0.05, seed + 3, 4);
  double v = 0.35 + 0.35 * figure + 0.18 * grain * grain;
  Rgb c = Mix(kWoodDark, Mix(kWood, kWoodLight, Clamp01(v - 0.45) * 2), Clamp01(v * 1.2));
  c = Darken(c, darkness);
  return {c.r, c.g, c.b, 1};
}

}  // namespace

void PaintGoldRim(cairo_t* cr, double x, double y, double w, double h, double r, double width) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // dark bed under the moulding
  RoundRect(cr, x, y, w, h, r);
  cairo_set_line_width(cr, width + 2.5);
  SetRgb(cr, Hex(0x140A04), 0.9);
  cairo_stroke(cr);
  // the moulding: light from the top left
  RoundRect(cr, x, y, w, h, r);
  cairo_set_line_width(cr, width);
  LinearSource(cr, x, y, x + w * 0.35, y + h,
               {{0, kGoldHi}, {0.25, kGold}, {0.55, kGoldMid}, {0.8, kGold}, {1, kGoldLo}});
  cairo_stroke(cr);
  // a bright lip along the moulding and a dark groove in it
  RoundRect(cr, x - width * 0.22, y - width * 0.22, w + width * 0.44, h + width * 0.44, r + width * 0.22);
  cairo_set_line_width(cr, std::max(0.8, width * 0.12));
  SetRgb(cr, kGoldHi, 0.55);
  cairo_stroke(cr);
  RoundRect(cr, x + width * 0.2, y + width * 0.2, w - width * 0.4, h - width * 0.4, std::max(0.0, r - width * 0.2));
  cairo_set_line_width(cr, std::max(0.8, width * 0.14));
  SetRgb(cr, kGoldLo, 0.7);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A gold rosette for the corners of frames.
static void Rosette(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    Ellipse(cr, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.42, r * 0.42);
  }
  RadialSource2(cr, cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
  RadialSource2(cr, cx - r * 0.15, cy - r * 0.15, 0, cx, cy, r * 0.45,
                {{0, Hex(0xB8F0D8)}, {0.5, Hex(0x2E9A6A)}, {1, Hex(0x0C3A24)}});
  cairo_fill(cr);
  cairo_arc(cr, cx - r * 0.12, cy - r * 0.14, r * 0.12, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintPanel(cairo_t* cr, Rng&, double x, double y, double w, double h, double radius, double rim, uint32_t seed) {
  // soft shadow under the panel
  {
    Layer l(cr);
    RoundRect(l.cr, x + 3, y + 6, w, h, radius);
    cairo_set_source_rgba(l.cr, 0, 0, 0, 0.7);
    cairo_fill(l.cr);
    double sx = 1, sy = 0;
    cairo_user_to_device_distance(cr, &sx, &sy);
    l.Blur(8 * std::hypot(sx, sy));
    l.PaintOnto(cr);
  }
  RoundRect(cr, x, y, w, h, radius);
  const double cx = x + w / 2, cy = y + h / 2;
  FillProcedural(cr, [&](double ux, double uy) {
    double dx = (ux - cx) / (w / 2), dy = (uy - cy) / (h / 2);
    double edge = Clamp01(std::max(std::fabs(dx), std::fabs(dy)));
    return WoodAt(ux, uy, seed, 0.15 + 0.35 * edge * edge * edge);
  });
  // bevel: light top edge, dark bottom edge inside the rim
  RoundRect(cr, x + rim * 0.5 + 2, y + rim * 0.5 + 2, w - rim - 4, h - rim - 4, std::max(0.0, radius - rim * 0.5));
  cairo_set_line_width(cr, 3);
  LinearSource(cr, 0, y, 0, y + h, {{0, {1, 0.85, 0.6}, 0.18}, {0.5, {0, 0, 0}, 0.0}, {1, {0, 0, 0}, 0.45}});
  cairo_stroke(cr);
  PaintGoldRim(cr, x + rim / 2, y + rim / 2, w - rim, h - rim, std::max(0.0, radius - rim / 2), rim);
}

// A faint engraved curl for the corners of an inset, (dx, dy) pointing into the area.
static void CornerCurl(cairo_t* cr, double x, double y, double dx, double dy, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, dx * s, dy * s);
  cairo_move_to(cr, 0, 1);
  cairo_curve_to(cr, 0.5, 0.2, 2.2, 0.1, 3.2, 0.15);
  cairo_move_to(cr, 1, 0);
  cairo_curve_to(cr, 0.2, 0.5, 0.1, 2.2, 0.15, 3.2);
  cairo_move_to(cr, 0.6, 0.6);
  cairo_curve_to(cr, 1.4, 1.4, 1.9, 0.7, 1.4, 0.55);
  cairo_curve_to(cr, 1.0, 0.5, 1.0, 1.0, 1.3, 1.0);
  cairo_restore(cr);
}

// A recessed area inside a panel that text sits on: dark oiled wood with a faint grain, darker
// towards its rims, sunk below the frame by a soft inner bevel.
static void PaintInset(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t seed) {
  const double cx = x + w / 2, cy = y + h / 2;
  RoundRect(cr, x, y, w, h, r);
  FillProcedural(cr, [&](double ux, double uy) {
    // grain running across, slowly wavering, kept low so white text reads on it
    double warp = Fbm(ux * 0.006, uy * 0.03, seed, 3) * 10;
    double grain = 0.5 + 0.5 * std::sin((uy + warp * 5) * 0.7 + Fbm(ux * 0.015, uy * 0.12, seed + 5, 2) * 5);
    double fine = Hash01(int(ux * 0.5), int(uy * 3), seed) * 0.5 + 0.5 * Fbm(ux * 0.2, uy * 1.5, seed + 9, 2);
    double mottle = Fbm(ux * 0.012, uy * 0.012, seed + 11, 4);
    Rgb c = Mix(Hex(0x0C0805), Hex(0x24160C), Clamp01(0.2 + 0.45 * mottle + 0.22 * grain * grain + 0.12 * fine));
    // vignette: a little warmer light in the middle, deep at the rims
    double dx = (ux - cx) / (w / 2), dy = (uy - cy) / (h / 2);
    double d = std::sqrt(dx * dx * 0.8 + dy * dy);
    c = Mix(c, Hex(0x2A1A0E), 0.25 * (1 - Smooth(0, 0.9, d)));
    c = Scale(c, 1.0 - 0.5 * Smooth(0.55, 1.35, d));
    return Px{c.r, c.g, c.b, 0.97};
  });
  cairo_save(cr);
  RoundRect(cr, x, y, w, h, r);
  cairo_clip(cr);
  {
    // inner bevel: shadow under the frame at the top and left, a warm catch of light at the bottom
    Layer l(cr);
    double k = 1, zero = 0;
    cairo_user_to_device_distance(cr, &k, &zero);
    RoundRect(l.cr, x - 20, y - 20, w + 40, h + 40, r + 20);
    RoundRect(l.cr, x + 4, y + 6, w - 4, h - 6, r);
    cairo_set_fill_rule(l.cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(l.cr, 0, 0, 0, 0.9);
    cairo_fill(l.cr);
    l.Blur(5 * k);
    l.PaintOnto(cr);
    Layer hi(cr);
    RoundRect(hi.cr, x - 20, y - 20, w + 40, h + 40, r + 20);
    RoundRect(hi.cr, x - 2, y - 4, w + 0, h + 2, r);
    cairo_set_fill_rule(hi.cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(hi.cr, 0.95, 0.7, 0.4, 0.22);
    cairo_fill(hi.cr);
    hi.Blur(2.5 * k);
    hi.PaintOnto(cr);
  }
  // an engraved line a little inside, and curls in the corners, just catching the light
  RoundRect(cr, x + 9, y + 9, w - 18, h - 18, std::max(0.0, r - 4));
  cairo_set_line_width(cr, 0.9);
  SetRgb(cr, kGold, 0.16);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.1);
  const double m = 14;
  CornerCurl(cr, x + m, y + m, 1, 1, 9);
  CornerCurl(cr, x + w - m, y + m, -1, 1, 9);
  CornerCurl(cr, x + m, y + h - m, 1, -1, 9);
  CornerCurl(cr, x + w - m, y + h - m, -1, -1, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetRgb(cr, kGold, 0.3);
  cairo_stroke(cr);
  cairo_restore(cr);
  RoundRect(cr, x - 0.5, y - 0.5, w + 1, h + 1, r);
  cairo_set_line_width(cr, 1.2);
  LinearSource(cr, 0, y, 0, y + h, {{0, {0, 0, 0}, 0.6}, {1, kGold, 0.55}});
  cairo_stroke(cr);
}

// [SECTION] Cursor sheet

// The arrow's outline with its tip at (0, 0), pointing up and left.
static void ArrowPath(cairo_t* cr) {
  Polygon(cr, {{0, 0}, {0, 38}, {9.5, 29.5}, {16.5, 44}, {23, 41}, {16, 27}, {28, 27}});
}

void DrawCursorSheet(Canvas& c, Rng&, int) {
  cairo_t* cr = c.cr;
  // arrow, tip on the first texel of its cell so the pointer is its tip
  cairo_save(cr);
  cairo_rectangle(cr, 1, 1, 64, 64);
  cairo_clip(cr);
  cairo_translate(cr, 2.2, 2.2);
  {
    Layer l(cr);
    cairo_translate(l.cr, 2, 3);
    ArrowPath(l.cr);
    cairo_set_source_rgba(l.cr, 0, 0, 0, 0.7);
    cairo_fill(l.cr);
    l.Blur(3);
    l.PaintOnto(cr);
  }
  ArrowPath(cr);
  LinearSource(cr, 0, 0, 24, 40, {{0, kGoldHi}, {0.35, kGold}, {0.75, kGoldMid}, {1, kGoldLo}});
  cairo_fill(cr);
  // inner bevel line
  cairo_save(cr);
  cairo_translate(cr, 3.2, 7.5);
  cairo_scale(cr, 0.72, 0.72);
  ArrowPath(cr);
  cairo_restore(cr);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, kGoldHi, 0.6);
  cairo_stroke(cr);
  ArrowPath(cr);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  SetRgb(cr, Hex(0x241404));
  cairo_stroke(cr);
  cairo_restore(cr);

  // the diamond overlay, white so the game's tint gives it the colour of the piece below
  auto gem = [](cairo_t* g) { Polygon(g, {{28, 30}, {42, 30}, {48, 37}, {35, 54}, {22, 37}}); };
  cairo_save(cr);
  cairo_rectangle(cr, 66, 1, 64, 64);
  cairo_clip(cr);
  cairo_translate(cr, 65 + 2.2, 2.2);
  gem(cr);
  cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  LinearSource(cr, 22, 30, 48, 54, {{0, {1, 1, 1}}, {0.5, {0.82, 0.82, 0.85}}, {1, {0.5, 0.5, 0.55}}});
  cairo_fill(cr);
  const std::vector<std::vector<std::pair<double, double>>> facets = {
      {{28, 30}, {32, 37}, {22, 37}}, {{28, 30}, {42, 30}, {38, 37}, {32, 37}}, {{42, 30}, {48, 37}, {38, 37}},
      {{22, 37}, {32, 37}, {35, 54}}, {{32, 37}, {38, 37}, {35, 54}}, {{38, 37}, {48, 37}, {35, 54}}};
  const double shade[6] = {0.95, 1.0, 0.75, 0.7, 0.85, 0.5};
  for (int i = 0; i < 6; ++i) {
    Polygon(cr, facets[i]);
    cairo_set_source_rgba(cr, shade[i], shade[i], shade[i] * 1.02, 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
  }
  Star(cr, 30, 33, 4, 0.8, 4, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);

  // stop watch
  cairo_save(cr);
  cairo_rectangle(cr, 131, 1, 64, 64);
  cairo_clip(cr);
  DrawPiece(cr, Piece::StopWatch, 131 + 32, 1 + 32);
  cairo_restore(cr);
}

// [SECTION] Buttons

// One 256 x 64 button face at (x, y). state 0 idle, 1 pressed, 2 hover.
static void PaintButton(cairo_t* cr, double x, double y, int state, uint32_t seed) {
  const double w = 256, h = 64, r = 14;
  const double inset = state == 1 ? 1.5 : 0;
  // body: dark wood, a little lighter under the pointer, sunken when pressed
  RoundRect(cr, x + 3, y + 3, w - 6, h - 6, r);
  FillProcedural(cr, [&](double ux, double uy) {
    double t = (uy - y) / h;
    double shade = state == 1 ? 0.45 + 0.1 * t : (state == 2 ? 0.05 + 0.35 * t * t : 0.22 + 0.35 * t * t);
    Px p = WoodAt(ux * 1.3, uy * 1.3, seed, shade);
    if (state == 2) {
      double gx = (ux - (x + w / 2)) / (w / 2), gy = (uy - (y + h / 2)) / (h / 2);
      double glow = Clamp01(1 - (gx * gx * 0.6 + gy * gy)) * 0.18;
      p.r += glow * 0.9, p.g += glow * 0.55, p.b += glow * 0.15;
    }
    return p;
  });
  // top sheen (not when pressed), bottom shadow inside
  cairo_save(cr);
  RoundRect(cr, x + 3, y + 3, w - 6, h - 6, r);
  cairo_clip(cr);
  if (state != 1) {
    RoundRect(cr, x + 8, y + 6, w - 16, h * 0.42, r - 4);
    LinearSource(cr, 0, y + 6, 0, y + 6 + h * 0.42, {{0, {1, 0.9, 0.75}, state == 2 ? 0.2 : 0.12}, {1, {1, 0.9, 0.75}, 0}});
    cairo_fill(cr);
  } else {
    for (int i = 0; i < 5; ++i) {
      RoundRect(cr, x + 3 + i, y + 3 + i, w - 6 - 2 * i, h - 6 - 2 * i, r);
      cairo_set_line_width(cr, 2);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.3 - i * 0.05);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  // gold rim, brighter on hover
  PaintGoldRim(cr, x + 4.5 + inset, y + 4.5 + inset, w - 9 - 2 * inset, h - 9 - 2 * inset, r - 2, 4.2);
  if (state == 2) {
    cairo_save(cr);
    RoundRect(cr, x + 4.5, y + 4.5, w - 9, h - 9, r - 2);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // small gem studs at both ends
  for (int s = 0; s < 2; ++s) {
    double cx = s ? x + w - 17 : x + 17, cy = y + h / 2;
    Polygon(cr, {{cx, cy - 6}, {cx + 5, cy}, {cx, cy + 6}, {cx - 5, cy}});
    Rgb g = state == 2 ? Hex(0x7CFFC0) : Hex(0x2EA070);
    LinearSource(cr, cx - 5, cy - 6, cx + 5, cy + 6, {{0, Lighten(g, 0.6)}, {0.5, g}, {1, Darken(g, 0.6)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetRgb(cr, kGoldLo);
    cairo_stroke(cr);
  }
}

void DrawButtonSheet(Canvas& c, Rng&, int) {
  const int order[3] = {0, 1, 2};  // rows: idle, pressed, hover
  for (int i = 0; i < 3; ++i) {
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 1, 1 + 65 * i, 256, 64);
    cairo_clip(c.cr);
    PaintButton(c.cr, 1, 1 + 65 * i, order[i], 0xB7 + i);
    cairo_restore(c.cr);
  }
}

// [SECTION] Strips, bars and rules

void DrawFadeStrip(Canvas& c, Rng&, int) {
  // Shade along the menu's right edge: clear at the left, deep at the right.
  cairo_rectangle(c.cr, 0, 0, 128, 128);
  FillProcedural(c.cr, [](double x, double y) {
    double t = x / 128.0;
    double a = Smooth(0.0, 1.0, t) * 0.82;
    double v = 0.5 + 0.5 * std::sin(y / 128.0 * kPi);
    Rgb col = Mix(Hex(0x05030A), Hex(0x120A06), v * 0.5);
    return Px{col.r, col.g, col.b, a};
  });
}

static void BarTubePath(cairo_t* cr, double x, double y, double w, double h) { RoundRect(cr, x, y, w, h, h / 2); }

// Bar_Empty, Bar_Step and Bar_Time share one frame; the full ones carry their glowing fill
// over the whole length, since the game cuts them at the fill's end.
static void PaintBar(cairo_t* cr, double x, double y, int kind) {
  const double w = 480, h = 60;
  const double tx = x + 10, ty = y + 12, tw = w - 20, th = h - 24;
  // outer frame
  BarTubePath(cr, x + 3, y + 4, w - 6, h - 8);
  LinearSource(cr, 0, y + 4, 0, y + h - 4, {{0, Hex(0x2A1A10)}, {1, Hex(0x120A06)}});
  cairo_fill(cr);
  // trough
  BarTubePath(cr, tx, ty, tw, th);
  LinearSource(cr, 0, ty, 0, ty + th, {{0, Hex(0x050308)}, {0.6, Hex(0x16121E)}, {1, Hex(0x221C2A)}});
  cairo_fill(cr);
  if (kind) {
    const Rgb c = kind == 1 ? Hex(0x3AA8FF) : Hex(0x46E05A);
    BarTubePath(cr, tx + 2, ty + 2, tw - 4, th - 4);
    LinearSource(cr, 0, ty, 0, ty + th,
                 {{0, Lighten(c, 0.55)}, {0.3, Lighten(c, 0.15)}, {0.55, c}, {0.85, Darken(c, 0.45)}, {1, Darken(c, 0.2)}});
    cairo_fill(cr);
    // bubbles of light moving in the liquid
    cairo_save(cr);
    BarTubePath(cr, tx + 2, ty + 2, tw - 4, th - 4);
    cairo_clip(cr);
    for (int i = 0; i < 18; ++i) {
      double bx = tx + 14 + i * 25.5 + (i % 3) * 4, by = ty + th * (0.35 + 0.35 * ((i * 7) % 5) / 4.0);
      Glow(cr, bx, by, 7 + (i % 4), Lighten(c, 0.7), 0.35, CAIRO_OPERATOR_OVER);
    }
    // diagonal sheen stripes
    for (double sx = tx - 40; sx < tx + tw; sx += 28) {
      Polygon(cr, {{sx, ty + th}, {sx + 12, ty + th}, {sx + 12 + th * 0.6, ty}, {sx + th * 0.6, ty}});
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // glass glare over the trough
  BarTubePath(cr, tx + 6, ty + 3, tw - 12, th * 0.35);
  LinearSource(cr, 0, ty + 3, 0, ty + 3 + th * 0.35, {{0, {1, 1, 1}, 0.45}, {1, {1, 1, 1}, 0.0}});
  cairo_fill(cr);
  BarTubePath(cr, tx, ty, tw, th);
  cairo_set_line_width(cr, 1.5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_stroke(cr);
  PaintGoldRim(cr, x + 6, y + 8, w - 12, h - 16, (h - 16) / 2, 4.5);
}

// A soft additive glow with a bright core and a horizontal flare; colour carries intensity.
static void PaintFlare(cairo_t* cr, double cx, double cy, Rgb c) {
  cairo_save(cr);
  Glow(cr, cx, cy, 31, c, 0.75, CAIRO_OPERATOR_ADD);
  Glow(cr, cx, cy, 14, Lighten(c, 0.6), 0.9, CAIRO_OPERATOR_ADD);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.16);
  RadialSource(cr, 0, 0, 0, 31, {{0, Lighten(c, 0.7), 0.9}, {0.5, c, 0.35}, {1, c, 0}});
  cairo_arc(cr, 0, 0, 31, 0, 2 * kPi);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.16, 1.0);
  RadialSource(cr, 0, 0, 0, 24, {{0, Lighten(c, 0.7), 0.7}, {1, c, 0}});
  cairo_arc(cr, 0, 0, 24, 0, 2 * kPi);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawBarsSheet(Canvas& c, Rng&, int) {
  cairo_t* cr = c.cr;
  const struct {
    double x, y;
    Rgb col;
  } flares[2] = {{1, 1, Hex(0x50FF70)}, {66, 1, Hex(0x50B0FF)}};
  for (auto& f : flares) {
    cairo_save(cr);
    cairo_rectangle(cr, f.x, f.y, 64, 64);
    cairo_clip(cr);
    PaintFlare(cr, f.x + 32, f.y + 32, f.col);
    cairo_restore(cr);
  }
  const double rows[3] = {66, 127, 188};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, 1, rows[i], 480, 60);
    cairo_clip(cr);
    PaintBar(cr, 1, rows[i], i);
    cairo_restore(cr);
  }
}

void DrawLine(Canvas& c, Rng&, int) {
  // A gold rule: thin at the ends, a diamond knot in the middle. Drawn 480 x 32.
  cairo_t* cr = c.cr;
  const double cy = 16, cx = 256;
  auto taper = [&](double half) {
    cairo_new_path(cr);
    cairo_move_to(cr, 8, cy);
    cairo_curve_to(cr, 120, cy - half * 0.6, 200, cy - half, cx, cy - half);
    cairo_curve_to(cr, 312, cy - half, 392, cy - half * 0.6, 504, cy);
    cairo_curve_to(cr, 392, cy + half * 0.6, 312, cy + half, cx, cy + half);
    cairo_curve_to(cr, 200, cy + half, 120, cy + half * 0.6, 8, cy);
    cairo_close_path(cr);
  };
  {
    Layer l(cr);
    cairo_t* g = l.cr;
    cairo_rectangle(g, 20, cy - 2, 472, 4);
    cairo_set_source_rgba(g, 1, 0.75, 0.3, 0.6);
    cairo_fill(g);
    l.Blur(6);
    l.PaintOnto(cr, 0.8);
  }
  taper(2.6);
  LinearSource(cr, 0, cy - 3, 0, cy + 3, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_fill(cr);
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 1; i <= 3; ++i) {
      double x = cx + s * (24 + i * 14);
      cairo_arc(cr, x, cy, 2.2 - i * 0.35, 0, 2 * kPi);
      RadialSource(cr, x - 0.5, cy - 0.5, 0, 2.2, {{0, kGoldHi}, {1, kGoldMid}});
      cairo_fill(cr);
    }
  }
  Polygon(cr, {{cx, cy - 11}, {cx + 16, cy}, {cx, cy + 11}, {cx - 16, cy}});
  LinearSource(cr, cx - 16, cy - 11, cx + 16, cy + 11, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetRgb(cr, Hex(0x2A1804));
  cairo_stroke(cr);
  Polygon(cr, {{cx, cy - 6}, {cx + 8, cy}, {cx, cy + 6}, {cx - 8, cy}});
  LinearSource(cr, cx - 8, cy - 6, cx + 8, cy + 6, {{0, Hex(0xC8FFE8)}, {0.5, Hex(0x2EA070)}, {1, Hex(0x0C3A24)}});
  cairo_fill(cr);
}

// [SECTION] Board frame

void DrawFrame(Canvas& c, Rng& rng, int filled) {
  // Painted in the 775 x 640 (or 700 x 560) space it is shown in, stretched to the texture.
  cairo_t* cr = c.cr;
  const double W = filled ? layout::kTrophyWndW : layout::kFrameW;
  const double H = filled ? layout::kTrophyWndH : layout::kFrameH;
  cairo_scale(cr, c.w / W, c.h / H);
  const double in = layout::kFrameInset;  // the tiles begin here
  if (filled) {
    PaintPanel(cr, rng, 4, 4, W - 8, H - 8, 22, 12, 0xF1);
    PaintInset(cr, 24, 24, W - 48, H - 48, 12, 0xF2);
    Rosette(cr, 20, 20, 13);
    Rosette(cr, W - 20, 20, 13);
    Rosette(cr, 20, H - 20, 13);
    Rosette(cr, W - 20, H - 20, 13);
    return;
  }
  // the ring of wood between the outer edge and the opening
  auto ring = [&](cairo_t* g) {
    RoundRect(g, 1, 1, W - 2, H - 2, 18);
    RoundRect(g, in - 3, in - 3, W - 2 * in + 6, H - 2 * in + 6, 8);
  };
  {
    Layer l(cr);
    cairo_set_fill_rule(l.cr, CAIRO_FILL_RULE_EVEN_ODD);
    ring(l.cr);
    cairo_set_source_rgba(l.cr, 0, 0, 0, 0.8);
    cairo_fill(l.cr);
    l.Blur(10);
    l.PaintOnto(cr, 0.8);
  }
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  ring(cr);
  FillProcedural(cr, [](double x, double y) {
    Px p = WoodAt(x + y * 0.3, y - x * 0.3, 0xF3, 0.25);
    return p;
  });
  cairo_restore(cr);
  PaintGoldRim(cr, 5, 5, W - 10, H - 10, 15, 5);
  PaintGoldRim(cr, in - 2.5, in - 2.5, W - 2 * in + 5, H - 2 * in + 5, 8, 3.2);
  // a faint shadow cast into the board
  cairo_save(cr);
  RoundRect(cr, in, in, W - 2 * in, H - 2 * in, 7);
  cairo_clip(cr);
  for (int i = 0; i < 8; ++i) {
    RoundRect(cr, in - 1 + i * 0.8, in - 1 + i, W - 2 * in + 2 - i * 1.6, H - 2 * in + 2 - i * 1.6, 7);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16 - i * 0.02);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Rosette(cr, 10, 10, 9);
  Rosette(cr, W - 10, 10, 9);
  Rosette(cr, 10, H - 10, 9);
  Rosette(cr, W - 10, H - 10, 9);
  // midpoint clasps
  for (int i = 0; i < 4; ++i) {
    double x = i < 2 ? W / 2 : (i == 2 ? 10 : W - 10), y = i < 2 ? (i == 0 ? 10 : H - 10) : H / 2;
    Polygon(cr, {{x, y - 8}, {x + 8, y}, {x, y + 8}, {x - 8, y}});
    LinearSource(cr, x - 8, y - 8, x + 8, y + 8, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetRgb(cr, Hex(0x2A1804));
    cairo_stroke(cr);
  }
}

// [SECTION] Windows

void DrawDecisionWnd(Canvas& c, Rng& rng, int) {
  // Shown 512 x 332: painted in that space so the rim keeps its width.
  cairo_t* cr = c.cr;
  const double W = 512, H = layout::kDecisionH;
  cairo_scale(cr, c.w / W, c.h / H);
  PaintPanel(cr, rng, 6, 6, W - 12, H - 12, 20, 10, 0xD1);
  PaintInset(cr, 26, 26, W - 52, H - 52, 10, 0xD2);
  // a rule between the question and the buttons
  cairo_move_to(cr, 70, 168);
  cairo_line_to(cr, W - 70, 168);
  cairo_set_line_width(cr, 1.2);
  LinearSource(cr, 70, 0, W - 70, 0, {{0, kGold, 0}, {0.5, kGold, 0.8}, {1, kGold, 0}});
  cairo_stroke(cr);
  Rosette(cr, 16, 16, 10);
  Rosette(cr, W - 16, 16, 10);
  Rosette(cr, 16, H - 16, 10);
  Rosette(cr, W - 16, H - 16, 10);
}

void DrawGenericWnd(Canvas& c, Rng& rng, int) {
  cairo_t* cr = c.cr;
  const double W = 512, H = 512;
  PaintPanel(cr, rng, 6, 6, W - 12, H - 12, 22, 11, 0x61);
  PaintInset(cr, 27, 27, W - 54, H - 54, 12, 0x62);
  Rosette(cr, 17, 17, 11);
  Rosette(cr, W - 17, 17, 11);
  Rosette(cr, 17, H - 17, 11);
  Rosette(cr, W - 17, H - 17, 11);
  // a carved crest in the top rim
  cairo_save(cr);
  cairo_translate(cr, W / 2, 11);
  Polygon(cr, {{-36, -1}, {-12, -6}, {0, -10}, {12, -6}, {36, -1}, {12, 5}, {0, 9}, {-12, 5}});
  LinearSource(cr, 0, -10, 0, 9, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, Hex(0x2A1804));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawStoryGui(Canvas& c, Rng& rng, int) {
  // Shown 1280 x 256 from x 0: the portrait sits at 8..248, the text from x 288 at y 122..218.
  cairo_t* cr = c.cr;
  const double W = layout::kStoryWndW, H = layout::kStoryWndH;
  cairo_scale(cr, c.w / W, c.h / H);
  // the long panel along the bottom
  PaintPanel(cr, rng, 150, 92, W - 146, H - 88, 18, 10, 0x51);
  PaintInset(cr, 270, 110, W - 290, 126, 10, 0x52);
  // the portrait frame; the screen draws the portrait first, so the frame's window is left
  // clear for it to show through
  PaintPanel(cr, rng, 0, 0, 256, 256, 16, 10, 0x53);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  RoundRect(cr, 8, 8, 240, 240, 6);
  cairo_fill(cr);
  cairo_restore(cr);
  PaintGoldRim(cr, 6.5, 6.5, 243, 243, 7, 3);
  Rosette(cr, 10, 10, 8);
  Rosette(cr, 246, 10, 8);
  Rosette(cr, 10, 246, 8);
  Rosette(cr, 246, 246, 8);
  // a line of ornament on the panel's top rim
  for (double x = 320; x < W - 40; x += 160) {
    Polygon(cr, {{x, 91}, {x + 7, 97}, {x, 103}, {x - 7, 97}});
    LinearSource(cr, x - 7, 91, x + 7, 103, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
    cairo_fill(cr);
  }
}

void DrawProfileBanner(Canvas& c, Rng& rng, int) {
  // Shown about 256 x 136 with its lowest 40 pixels below the screen edge.
  cairo_t* cr = c.cr;
  const double W = 256, H = 136;
  cairo_scale(cr, c.w / W, c.h / H);
  (void)rng;
  auto plaque = [&](cairo_t* g, double inset) {
    double x = 6 + inset, y = 6 + inset, w = W - 12 - 2 * inset, h = H + 20;
    cairo_new_sub_path(g);
    cairo_move_to(g, x, y + h);
    cairo_line_to(g, x, y + 26);
    cairo_curve_to(g, x, y + 8, x + 10, y, x + 28, y);
    cairo_line_to(g, x + w - 28, y);
    cairo_curve_to(g, x + w - 10, y, x + w, y + 8, x + w, y + 26);
    cairo_line_to(g, x + w, y + h);
    cairo_close_path(g);
  };
  plaque(cr, 0);
  FillProcedural(cr, [](double x, double y) {
    Px p = WoodAt(x * 2, y, 0x71, 0.25);
    return Px{p.r, p.g, p.b, 0.94};
  });
  plaque(cr, 3.5);
  cairo_set_line_width(cr, 4.5);
  LinearSource(cr, 0, 6, 0, H, {{0, kGoldHi}, {0.3, kGold}, {1, kGoldLo}});
  cairo_stroke(cr);
  plaque(cr, 7);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, kGoldLo, 0.8);
  cairo_stroke(cr);
  Polygon(cr, {{W / 2, 2}, {W / 2 + 9, 9}, {W / 2, 16}, {W / 2 - 9, 9}});
  LinearSource(cr, W / 2 - 9, 2, W / 2 + 9, 16, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_fill(cr);
}

}  // namespace art
