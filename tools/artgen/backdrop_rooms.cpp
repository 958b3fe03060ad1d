// The six rooms of the house's heart, each known by its contents: the library, the
// glasshouse, the alchemist's workshop, the music room, the observatory, the clockwork room.
#include "scene.h"

namespace art {

namespace {

// [SECTION] Props

void PaintTable(cairo_t* cr, double x0, double x1, double top, double front, double legs_to, Rgb wood) {
  // The shadow is painted before the wood so the top, apron and legs all cover it; it is placed at
  // legs_to, the y where the legs end.
  PaintFloorShadow(cr, (x0 + x1) / 2, legs_to, (x1 - x0) * 0.6, 24, 0.6);
  // The far edge is pulled in 20 pixels at each end to suggest perspective, so x1 - x0 must stay
  // above 40 or the edge crosses itself. The library table, 330 to 950, gets a far edge from 350
  // to 930.
  Polygon(cr, {{x0 + 20, top}, {x1 - 20, top}, {x1, front}, {x0, front}});
  LinearSource(cr, 0, top, 0, front, {{0, Lighten(wood, 0.2)}, {1, wood}});
  cairo_fill(cr);
  cairo_rectangle(cr, x0, front, x1 - x0, 16);
  SetRgb(cr, Darken(wood, 0.5));
  cairo_fill(cr);
  // Legs hang from the bottom of the 16-pixel apron, so legs_to has to lie below front + 16. With
  // front 640 and legs_to 760 they are 760 - 640 - 16 = 104 high. Each leg is inset 10 pixels from
  // its end of the table: the right one starts at x1 - 26 because it is 16 wide.
  for (double lx : {x0 + 10, x1 - 26}) {
    cairo_rectangle(cr, lx, front + 16, 16, legs_to - front - 16);
    LinearSource(cr, lx, 0, lx + 16, 0, {{0, Darken(wood, 0.7)}, {0.4, wood}, {1, Darken(wood, 0.75)}});
    cairo_fill(cr);
  }
}

// Every offset is a multiple of s measured up from the base, so a caller passes the y of the shelf
// or table top and the neck ends at y - 40 * s. Glass goes first, then liquid, glow and highlight,
// each over the one before. A glow of zero or less leaves out the bloom.
void PaintFlask(cairo_t* cr, double x, double y, double s, Rgb liquid, double glow) {
  // round-bottomed flask standing at (x, y)
  cairo_new_path(cr);
  cairo_move_to(cr, x - 4 * s, y - 40 * s);
  cairo_line_to(cr, x - 4 * s, y - 24 * s);
  cairo_curve_to(cr, x - 20 * s, y - 20 * s, x - 20 * s, y, x, y);
  cairo_curve_to(cr, x + 20 * s, y, x + 20 * s, y - 20 * s, x + 4 * s, y - 24 * s);
  cairo_line_to(cr, x + 4 * s, y - 40 * s);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.75, 0.85, 0.9, 0.25);
  // Keeping the path lets the stroke below outline exactly the shape that was just filled.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2 * s);
  cairo_set_source_rgba(cr, 0.9, 0.95, 1, 0.6);
  cairo_stroke(cr);
  cairo_save(cr);
  // Angles grow clockwise on screen because y points down, so this arc runs through the bottom of
  // the bulb. Closing it draws a straight chord, the level surface of the liquid, at about y - 8 *
  // s (12 less 13 * sin 18 degrees, which is 4).
  cairo_arc(cr, x, y - 12 * s, 13 * s, 0.1 * kPi, 0.9 * kPi);
  cairo_close_path(cr);
  RadialSource(cr, x, y - 8 * s, 0, 14 * s, {{0, Lighten(liquid, 0.5)}, {1, liquid}});
  cairo_fill(cr);
  cairo_restore(cr);
  if (glow > 0) PaintBloom(cr, x, y - 10 * s, 40 * s, liquid, 0.35 * glow);
  Ellipse(cr, x - 7 * s, y - 16 * s, 2.5 * s, 5 * s);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
}

// One path holds the toothed rim, the central opening and five discs, and is filled and outlined
// together; the darker ring and the hub are laid over it. The save and restore pair confines the
// rotation and the even-odd fill rule to this gear. teeth must be positive, since it divides the
// full circle.
void PaintGear(cairo_t* cr, double cx, double cy, double r, int teeth, double angle, Rgb metal, double alpha = 1.0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  const double tooth = 2 * kPi / teeth;
  for (int i = 0; i < teeth; ++i) {
    double a = i * tooth;
    double ro = r, ri = r * 0.86;
    auto pt = [&](double rr, double aa) { return std::pair<double, double>{rr * std::cos(aa), rr * std::sin(aa)}; };
    // Each tooth uses 57% of its pitch and the rest is the gap, closed by the straight line to the
    // next tooth's first point. With 12 teeth the pitch is 30 degrees: the flank rises over 3.6,
    // the tip lasts until 13.5 and the root is reached at 17.1.
    auto p0 = pt(ri, a), p1 = pt(ro, a + tooth * 0.12), p2 = pt(ro, a + tooth * 0.45), p3 = pt(ri, a + tooth * 0.57);
    if (i == 0)
      cairo_move_to(cr, p0.first, p0.second);
    else
      cairo_line_to(cr, p0.first, p0.second);
    cairo_line_to(cr, p1.first, p1.second);
    cairo_line_to(cr, p2.first, p2.second);
    cairo_line_to(cr, p3.first, p3.second);
  }
  cairo_close_path(cr);
  // Without a new sub-path cairo would draw a line from the rim's starting point to the start of
  // the circle, and that line would show up in the outline.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0, 0, r * 0.55, 2 * kPi, 0);
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * kPi / 5;
    cairo_new_sub_path(cr);
    // The centres lie at about 0.43 r and the radius is 0.1 r, so the discs span 0.33 r to 0.53 r,
    // wholly within the 0.55 r opening.
    cairo_arc(cr, r * 0.55 * 0.62 * std::cos(a) * 1.25, r * 0.55 * 0.62 * std::sin(a) * 1.25, r * 0.1, 0, 2 * kPi);
  }
  // Even-odd counts how many outlines enclose a point: one in the rim gives metal, two in the
  // opening gives a hole, three inside a small disc gives metal again. The ring painted later,
  // from 0.42 r to 0.55 r, relies on the same rule to stay hollow, and it hides the outer part of
  // the discs.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // The highlight is set off centre in the gear's own rotated frame, so it turns with angle
  // instead of staying at a fixed place on the screen.
  RadialSource2(cr, -r * 0.4, -r * 0.4, r * 0.1, 0, 0, r,
                {{0, Lighten(metal, 0.5), alpha}, {0.6, metal, alpha}, {1, Darken(metal, 0.5), alpha}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, r * 0.02));
  SetRgb(cr, Darken(metal, 0.7), alpha);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r * 0.55, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0, 0, r * 0.42, 2 * kPi, 0);
  SetRgb(cr, Darken(metal, 0.25), alpha);
  cairo_fill(cr);
  cairo_arc(cr, 0, 0, r * 0.14, 0, 2 * kPi);
  SetRgb(cr, Darken(metal, 0.6), alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The foot lands at y + 40 * s, so to stand a lamp on a table pass a y that much above the table
// top.
void PaintLampShade(cairo_t* cr, double x, double y, double s) {
  // a reading lamp with a green glass shade, lit
  PaintBloom(cr, x, y + 14 * s, 160 * s, Hex(0xC8FF90), 0.35);
  // Stem and foot come before the shade, which covers the top of the stem; the pale ellipse
  // afterwards closes the shade's lower edge with the same 26 * s half-width.
  cairo_rectangle(cr, x - 2 * s, y, 4 * s, 40 * s);
  SetRgb(cr, Hex(0xB08030));
  cairo_fill(cr);
  Ellipse(cr, x, y + 40 * s, 14 * s, 4 * s);
  SetRgb(cr, Hex(0x8A6020));
  cairo_fill(cr);
  Polygon(cr, {{x - 26 * s, y + 6 * s}, {x - 14 * s, y - 10 * s}, {x + 14 * s, y - 10 * s}, {x + 26 * s, y + 6 * s}});
  LinearSource(cr, 0, y - 10 * s, 0, y + 6 * s, {{0, Hex(0x2A8A4A)}, {1, Hex(0x0A4A22)}});
  cairo_fill(cr);
  Ellipse(cr, x, y + 6 * s, 26 * s, 4 * s);
  SetRgb(cr, Hex(0xFFF4C0));
  cairo_fill(cr);
  PaintBeam(cr, {{x - 24 * s, y + 6 * s}, {x + 24 * s, y + 6 * s}, {x + 70 * s, y + 90 * s}, {x - 70 * s, y + 90 * s}},
            Hex(0xFFF0B0), 0.3);
}

// [SECTION] Rooms

void PaintLibrary(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  // The back wall spans x 300 to 980 and y 60 to 540, the vanishing point is (640, 360) and the
  // depth is 900. Props below use plain picture coordinates that agree with these numbers, so a
  // change here means moving them too.
  const Room r = {300, 60, 980, 540, 640, 360, 900};
  Lights L;
  L.ambient = {0.38, 0.36, 0.34};
  // The first two lights share their positions, (430, 560) and (850, 560), with the two reading
  // lamps painted further down; move them together or the glow on the walls will no longer match
  // the lamps.
  L.l = {{430, 560, 380, {0.7, 0.8, 0.45}}, {850, 560, 380, {0.7, 0.8, 0.45}}, {640, 150, 300, {0.3, 0.35, 0.5}}};
  FillCeiling(cr, r, L, [](double u, double w) { return WoodPanels(u, w, 51, Hex(0x3A2010), 160, 160, 0, 0); });
  FillFloor(cr, r, L, [](double u, double w) { return Checker(u, w, 80, Hex(0x5A2A20), Hex(0x2A1A14), 52); });
  // Side-wall callbacks take the height first and the distance along the wall second, so the two
  // are swapped to give the pattern its horizontal coordinate first, as on the back wall.
  FillSideWall(cr, r, true, L, [](double h, double w) { return WoodPanels(w, h, 53, Hex(0x3A2010), 200, 90, 0, 0); });
  FillSideWall(cr, r, false, L, [](double h, double w) { return WoodPanels(w, h, 54, Hex(0x3A2010), 200, 90, 0, 0); });
  // The closing 300, 60 is the back wall's own top left corner, where the other surfaces pass 0,
  // 0.
  FillBackWall(cr, r, L, [](double x, double y) { return WoodPanels(x, y, 55, Hex(0x3A2010), 120, 120, 300, 60); });
  // towering shelves on the back wall, and a round window high in the middle
  PaintBookshelf(cr, rng, 310, 70, 250, 470, 7, L);
  // Both tall shelves end at 70 + 470 = 540, the lower edge of the back wall, and the short one
  // under the window does too, at 320 + 220.
  PaintBookshelf(cr, rng, 720, 70, 250, 470, 7, L);
  PaintWindow(cr, 580, 90, 120, 200, [](double x, double y) { return NightSky(x, y, 0x5230 + 1, 90, 290, 620, 140); },
              Hex(0x4A2A14), 3, 3);
  PaintBookshelf(cr, rng, 575, 320, 130, 220, 3, L);
  // shelves receding along the side walls
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 3; ++i) {
      // Distance t is 0 at the back wall and grows towards the viewer. The three cases start at
      // 60, 280 and 500 and are 180 long, which leaves gaps of 40 and ends at 680, short of the
      // room's depth of 900.
      double t0 = 60 + i * 220, t1 = t0 + 180, xa, ya, xb, yb, xc, yc, xd, yd;
      // The four corners are taken in order round the shelf, top edge and then bottom edge
      // reversed; any other order would make the polygon cross itself.
      WallPoint(r, s == 0, 420, t0, xa, ya);
      WallPoint(r, s == 0, 420, t1, xb, yb);
      WallPoint(r, s == 0, 0, t1, xc, yc);
      WallPoint(r, s == 0, 0, t0, xd, yd);
      Polygon(cr, {{xa, ya}, {xb, yb}, {xc, yc}, {xd, yd}});
      // Each pixel is traced back to its place on the wall. k compares the back wall's distance
      // from the vanishing point with the pixel's own: 1 at the back wall, smaller towards the
      // viewer. On the left wall x = 300 gives 340 / 340 = 1 and x = 0 gives 340 / 640 = 0.53. The
      // lower limit of 1 on the divisor prevents a division by zero at the vanishing point.
      FillProcedural(cr, [&](double x, double y) {
        // rows of book spines foreshortened along the wall
        double k = (s == 0 ? (r.vx - r.bx0) / std::max(1.0, r.vx - x) : (r.bx1 - r.vx) / std::max(1.0, x - r.vx));
        // Height above the floor, with the perspective undone. At the back corner, where k is 1, y
        // = 540 gives 180 - 180 = 0 and y = 120 gives 180 + 240 = 420, the top of the case.
        double h = (r.by1 - r.vy) - (y - r.vy) * k;
        // With k = 0.53 at the picture's left edge this gives 900 * 0.47, about 422.
        double t = r.depth * (1 - k);
        // Rows are 60 units high, so the 420-unit case holds seven.
        double row = std::fmod(h, 60);
        // A whole number per 9 units of wall gives all pixels of one spine the same hash, and so
        // the same colour and height.
        int book = int(std::floor(t / 9));
        double hue = Hash01(book, int(h / 60), 0x5230 + 7);
        static const uint32_t pal[5] = {0x6E1A16, 0x1E4A2A, 0x1C2E5A, 0x5A3A1A, 0x8A6A2A};
        // The remainder keeps the index inside the palette even if the hash were to return exactly
        // 1, which would otherwise give 5.
        Rgb col = Hex(pal[int(hue * 5) % 5]);
        // The lowest 6 units of a row are the shelf board. Books reach between 0.75 and 0.95 of
        // the row, 45 to 57 units, and the dark colour fills the space above them. The row is not
        // part of this hash, so a spine keeps its height from row to row while its colour changes.
        if (row < 6 || row > 60 * (0.75 + 0.2 * Hash01(book, 3, 9))) col = Hex(0x1A0C06);
        return L.Shade(col, x, y);
      });
    }
  }
  // a long reading table with green-shaded lamps
  PaintTable(cr, 330, 950, 600, 640, 760, Hex(0x5A3018));
  // The foot comes out at 560 + 40 = 600, the far edge of the table top, so the lamps have to be
  // painted after the table.
  PaintLampShade(cr, 430, 560, 1.0);
  PaintLampShade(cr, 850, 560, 1.0);
  // open book and a stack of books on the table
  Polygon(cr, {{590, 612}, {640, 606}, {640, 626}, {584, 632}});
  Polygon(cr, {{640, 606}, {692, 612}, {698, 632}, {640, 626}});
  SetRgb(cr, Hex(0xE8DCC0));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    // Books are 10 high and spaced 11 apart, which leaves a thin gap between them, and each one is
    // shifted 2 pixels left of the one beneath.
    cairo_rectangle(cr, 740 - i * 2, 614 - i * 11, 70, 10);
    SetRgb(cr, Hex(i % 2 ? 0x6E1A16 : 0x1C2E5A));
    cairo_fill(cr);
  }
  // the rolling ladder against the left shelf
  cairo_set_line_width(cr, 7);
  SetRgb(cr, Hex(0x6A4020));
  cairo_move_to(cr, 380, 80);
  cairo_line_to(cr, 330, 560);
  cairo_move_to(cr, 440, 80);
  cairo_line_to(cr, 400, 560);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 4);
  for (int i = 1; i < 12; ++i) {
    double t = i / 12.0;
    // Rungs join equal fractions of the two rails: halfway, the ends are x 355 and 420 at y 320.
    // The 50, 40 and 480 are the rails' own offsets, so they must change with the rails.
    cairo_move_to(cr, 380 - 50 * t, 80 + 480 * t);
    cairo_line_to(cr, 440 - 40 * t, 80 + 480 * t);
  }
  cairo_stroke(cr);
  PaintMotes(cr, rng, 300, 100, 980, 600, 70, Hex(0xFFF0C0), 0.25);
}

void PaintGlasshouse(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  const Room r = {260, 150, 1020, 560, 640, 400, 900};
  Lights L;
  L.ambient = {0.42, 0.5, 0.6};
  L.l = {{760, 120, 520, {0.4, 0.5, 0.6}}, {640, 560, 300, {0.2, 0.3, 0.25}}};
  // Sky and glazing bars are worked out in the surface's own coordinates, so they follow the
  // perspective of whichever wall or roof calls this; roof only narrows the bar spacing from 80 to
  // 70.
  auto glass = [](double x, double y, bool roof) {
    Px s = NightSky(x, y, 0x5231 + 1, -50, 500, 880, 90);
    Rgb c = Mix({s.r, s.g, s.b}, Hex(0x5A8AA0), 0.25);
    // A bar is the first 3 units of each pane. On the back wall x = 280 gives 1280, a multiple of
    // 80, so a bar starts there and again at 360.
    double gx = std::fmod(std::fabs(x) + 1000, roof ? 70 : 80), gy = std::fmod(std::fabs(y) + 1000, 90);
    if (gx < 3 || gy < 3) c = Hex(0x1A2A2A);
    return c;
  };
  FillCeiling(cr, r, L, [&](double u, double w) { return glass(u, w, true); });
  FillBackWall(cr, r, L, [&](double x, double y) { return glass(x, y, false); });
  FillSideWall(cr, r, true, L, [&](double h, double w) { return glass(w, h, false); });
  FillSideWall(cr, r, false, L, [&](double h, double w) { return glass(w, h, false); });
  FillFloor(cr, r, L, [](double u, double w) { return Checker(u, w, 70, Hex(0x8A7A6A), Hex(0x4A5A4A), 56); });
  // iron ribs of the roof
  cairo_set_line_width(cr, 6);
  SetRgb(cr, Hex(0x1A2622));
  for (int i = 0; i <= 6; ++i) {
    double x = r.bx0 + (r.bx1 - r.bx0) * i / 6;
    cairo_move_to(cr, x, r.by0);
    // Each rib is carried on from the vanishing point to six times its distance, well off the
    // picture, so it appears to pass overhead. The leftmost starts at (260, 150) and ends at
    // (-1640, -1100).
    cairo_line_to(cr, r.vx + (x - r.vx) * 6, r.vy + (r.by0 - r.vy) * 6);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, r.bx0, r.by0, r.bx1 - r.bx0, r.by1 - r.by0);
  cairo_stroke(cr);
  // moonlight falling through the roof
  PaintBeam(cr, {{760, 0}, {900, 0}, {780, 768}, {520, 768}}, Hex(0xC0D8FF), 0.18);
  // plants: palms, ferns and climbing leaves in layers
  // planted beds along the glass walls, and vines hanging from the roof
  PaintFoliage(cr, 640, 540, 360, 70, 0x5231 + 12, Hex(0x12301A), Hex(0x70A874), 0.2, -0.9, 0.035);
  PaintFoliage(cr, 360, 520, 170, 140, 0x5231 + 10, Hex(0x12301A), Hex(0x6AA070), 0.6, -0.6, 0.03);
  PaintFoliage(cr, 930, 510, 190, 150, 0x5231 + 11, Hex(0x0E2A16), Hex(0x5A9A66), -0.5, -0.7, 0.03);
  for (int i = 0; i < 9; ++i) {
    // The remainder gives uneven lengths without using rng: the first vines measure 60, 97, 134
    // and 81. Centring each at half its length makes it hang from the top edge of the back wall.
    double vx = 330 + i * 75, len = 60 + (i * 37) % 90;
    PaintFoliage(cr, vx, r.by0 + len / 2, 16, len / 2 + 6, 0x5231 + 20 + uint32_t(i), Hex(0x143A20), Hex(0x70B070), 0.3, -0.8, 0.08);
  }
  // palm fronds
  auto frond = [&](double x, double y, double a, double len) {
    // The frond is drawn along the positive x axis from its root, and the translation and rotation
    // place it; restoring afterwards keeps one frond's turn from adding to the next.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    for (int i = 0; i < 18; ++i) {
      double t = i / 18.0;
      double px = len * t, py = -len * 0.25 * std::sin(t * kPi);
      for (int sgn = -1; sgn <= 1; sgn += 2) {
        cairo_move_to(cr, px, py);
        // Leaflets come in pairs, one on each side, and shrink towards the tip. For len 200 the
        // sideways reach falls from 36 pixels at the root to 2 at the last pair.
        cairo_line_to(cr, px + len * 0.08, py + sgn * len * 0.18 * (1 - t));
      }
    }
    cairo_set_line_width(cr, 3.5);
    SetRgb(cr, Hex(0x1E4A2A));
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.25, len * 0.7, -len * 0.2, len, 0);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, Hex(0x2A5A32));
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  cairo_move_to(cr, 180, 760);
  cairo_curve_to(cr, 190, 560, 170, 420, 200, 300);
  cairo_set_line_width(cr, 16);
  SetRgb(cr, Hex(0x4A3A22));
  cairo_stroke(cr);
  // (200, 300) is where the trunk's curve ends, so the two must move together. The angles run from
  // -2.9 to 0.25 radians, a fan from the left, over the top, to slightly below the right.
  for (int i = 0; i < 8; ++i) frond(200, 300, -2.9 + i * 0.45, 200);
  cairo_move_to(cr, 1110, 760);
  cairo_curve_to(cr, 1100, 560, 1120, 420, 1090, 260);
  cairo_set_line_width(cr, 14);
  SetRgb(cr, Hex(0x4A3A22));
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) frond(1090, 260, -3.0 + i * 0.45, 190);
  // a stone fountain in the middle, and pots
  Ellipse(cr, 640, 640, 150, 34);
  LinearSource(cr, 0, 606, 0, 674, {{0, Hex(0xB8B0A0)}, {1, Hex(0x5A544A)}});
  cairo_fill(cr);
  Ellipse(cr, 640, 634, 130, 24);
  LinearSource(cr, 0, 610, 0, 658, {{0, Hex(0x2A4A5A)}, {1, Hex(0x6A9AAA)}});
  cairo_fill(cr);
  // The column is painted after the water so that it stands in the basin, and the upper bowl then
  // covers its top.
  cairo_rectangle(cr, 628, 540, 24, 90);
  LinearSource(cr, 628, 0, 652, 0, {{0, Hex(0x6A6458)}, {0.5, Hex(0xC8C0B0)}, {1, Hex(0x5A544A)}});
  cairo_fill(cr);
  Ellipse(cr, 640, 540, 44, 10);
  SetRgb(cr, Hex(0xA8A090));
  cairo_fill(cr);
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, 640, 530);
    // Seven jets share one starting point and spread evenly. The outermost end at 640 + 108 = 748,
    // inside the water's edge at 770.
    cairo_curve_to(cr, 640 + i * 14, 500, 640 + i * 30, 520, 640 + i * 36, 620);
  }
  cairo_set_line_width(cr, 1.5);
  cairo_set_source_rgba(cr, 0.8, 0.9, 1, 0.5);
  cairo_stroke(cr);
  for (double px : {330.0, 950.0}) {
    Polygon(cr, {{px - 50, 640}, {px + 50, 640}, {px + 36, 740}, {px - 36, 740}});
    LinearSource(cr, px - 50, 0, px + 50, 0, {{0, Hex(0x6A2A14)}, {0.4, Hex(0xB8603A)}, {1, Hex(0x4A1A0A)}});
    cairo_fill(cr);
    // Using the pot's x in the seed, 330 or 950, gives the two plants different seeds, and
    // painting the leaves after the pot lets them hang over its rim.
    PaintFoliage(cr, px, 600, 90, 60, 0x5231 + uint32_t(px), Hex(0x10301A), Hex(0x70B070), 0.3, -0.9, 0.05);
  }
  PaintMotes(cr, rng, 200, 100, 1100, 600, 50, Hex(0xD0FFD0), 0.35);
}

void PaintWorkshop(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  const Room r = {280, 90, 1000, 540, 640, 380, 900};
  Lights L;
  L.ambient = {0.32, 0.28, 0.26};
  // The strong orange light sits in front of the furnace built around fx = 640 further down, and
  // needs to move with it.
  L.l = {{640, 420, 520, {1.0, 0.55, 0.2}}, {300, 560, 280, {0.3, 0.55, 0.4}}, {980, 560, 280, {0.5, 0.3, 0.55}}};
  auto stone = [](double a, double b) { return StoneBlocks(a, b, 61, 80, 46, Hex(0x6A5A4C), Hex(0x241C16)); };
  FillCeiling(cr, r, L, [](double u, double w) { return Planks(u, w, 62, Hex(0x3A2416), 70); });
  FillFloor(cr, r, L, [](double u, double w) { return StoneBlocks(u, w, 63, 110, 90, Hex(0x5A4A3C), Hex(0x1E1610)); });
  FillSideWall(cr, r, true, L, [&](double h, double w) { return stone(w, h); });
  FillSideWall(cr, r, false, L, [&](double h, double w) { return stone(w, h); });
  FillBackWall(cr, r, L, stone);
  // the furnace: a brick dome with a roaring mouth
  {
    const double fx = 640, fy = 540;
    cairo_move_to(cr, fx - 150, fy);
    cairo_line_to(cr, fx - 150, fy - 150);
    cairo_curve_to(cr, fx - 150, fy - 260, fx + 150, fy - 260, fx + 150, fy - 150);
    cairo_line_to(cr, fx + 150, fy);
    cairo_close_path(cr);
    FillProcedural(cr, [&](double x, double y) {
      Rgb b = StoneBlocks(x, y, 64, 34, 16, Hex(0x8A3A22), Hex(0x2A1410));
      return L.Shade(b, x, y);
    });
    cairo_rectangle(cr, fx - 26, 90, 52, 200);
    FillProcedural(cr, [&](double x, double y) { return L.Shade(StoneBlocks(x, y, 65, 26, 14, Hex(0x7A3420), Hex(0x2A1410)), x, y); });
    cairo_move_to(cr, fx - 70, fy - 10);
    cairo_line_to(cr, fx - 70, fy - 90);
    // From kPi to 2 * kPi the arc passes over the top, because y points down; it makes the round
    // head of the mouth, highest at 540 - 90 - 70 = 380.
    cairo_arc(cr, fx, fy - 90, 70, kPi, 2 * kPi);
    cairo_line_to(cr, fx + 70, fy - 10);
    cairo_close_path(cr);
    RadialSource(cr, fx, fy - 40, 10, 110, {{0, Hex(0xFFF6C0)}, {0.3, Hex(0xFFB040)}, {0.7, Hex(0xE05010)}, {1, Hex(0x601008)}});
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
      double x = fx - 50 + i * 16;
      cairo_move_to(cr, x, fy - 14);
      // All seven flames go into one path that is filled once, so the half-transparent colour does
      // not build up where neighbours overlap. The i % 3 term varies the tips between 110, 96 and
      // 82 pixels above fy.
      cairo_curve_to(cr, x - 10, fy - 50, x + 14, fy - 70, x + 2, fy - 110 + (i % 3) * 14);
      cairo_curve_to(cr, x + 16, fy - 70, x + 8, fy - 40, x + 12, fy - 14);
      cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 0.9, 0.5, 0.55);
    cairo_fill(cr);
    PaintBloom(cr, fx, fy - 60, 300, Hex(0xFF7A20), 0.45);
  }
  // shelves of coloured flasks on both sides of the back wall
  const Rgb potions[6] = {Hex(0x40E070), Hex(0x50A0FF), Hex(0xFF5070), Hex(0xC070FF), Hex(0xFFD040), Hex(0x40E0D0)};
  for (int side = 0; side < 2; ++side) {
    double x0 = side ? 820 : 300;
    for (int row = 0; row < 3; ++row) {
      double y = 200 + row * 110;
      cairo_rectangle(cr, x0, y, 160, 8);
      SetRgb(cr, Hex(0x4A2A14));
      cairo_fill(cr);
      // Stepping the colour by one per flask keeps the four on a board different, while the row
      // and side terms shift the sequence. The middle left board uses colours 2, 3, 4 and 5. Sizes
      // alternate between 0.7 and 0.9, and y is the top of the board just drawn, so the flasks
      // stand on it.
      for (int i = 0; i < 4; ++i) PaintFlask(cr, x0 + 22 + i * 38, y, 0.7 + 0.2 * ((i + row) % 2), potions[(i + row * 2 + side) % 6], 0.6);
    }
  }
  // the workbench with the copper still
  PaintTable(cr, 200, 620, 600, 640, 768, Hex(0x5A3A20));
  PaintTable(cr, 700, 1110, 600, 640, 768, Hex(0x5A3A20));
  {
    const double ax = 380, ay = 600;
    cairo_arc(cr, ax, ay - 60, 56, 0, 2 * kPi);
    RadialSource2(cr, ax - 20, ay - 80, 4, ax, ay - 60, 56, {{0, Hex(0xFFD0A0)}, {0.4, Hex(0xC8703A)}, {1, Hex(0x4A1A08)}});
    cairo_fill(cr);
    cairo_move_to(cr, ax + 10, ay - 112);
    cairo_curve_to(cr, ax + 20, ay - 170, ax + 120, ay - 170, ax + 170, ay - 80);
    cairo_set_line_width(cr, 10);
    SetRgb(cr, Hex(0x8A4A20));
    // A wide dark stroke followed by a narrow light one along the same path makes the pipe look
    // round, which is why the path has to survive the first stroke.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetRgb(cr, Hex(0xE0A070));
    cairo_stroke(cr);
    PaintFlask(cr, ax + 176, ay, 1.3, Hex(0x40E070), 1.0);
  }
  PaintFlask(cr, 820, 600, 1.4, Hex(0xC070FF), 1.0);
  PaintFlask(cr, 900, 600, 1.0, Hex(0x50A0FF), 1.0);
  PaintFlask(cr, 980, 600, 1.2, Hex(0xFFD040), 1.0);
  // a mortar, scrolls and a skull-free cauldron on the floor
  Ellipse(cr, 1040, 720, 80, 30);
  SetRgb(cr, Hex(0x1A1412));
  cairo_fill(cr);
  // Here 0 to kPi is the lower half of the circle, giving a bowl with a flat top at y 690. The
  // green ellipse with the same centre and half-width then covers that straight edge as the
  // surface of the brew.
  cairo_arc(cr, 1040, 690, 66, 0, kPi);
  cairo_close_path(cr);
  LinearSource(cr, 980, 0, 1110, 0, {{0, Hex(0x141010)}, {0.4, Hex(0x3A3232)}, {1, Hex(0x0A0808)}});
  cairo_fill(cr);
  Ellipse(cr, 1040, 690, 66, 14);
  SetRgb(cr, Hex(0x40C060));
  cairo_fill(cr);
  PaintBloom(cr, 1040, 680, 120, Hex(0x40E070), 0.4);
  PaintMotes(cr, rng, 400, 200, 900, 600, 60, Hex(0xFFB060), 0.5);
}

void PaintMusicRoom(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  const Room r = {300, 80, 980, 540, 640, 370, 900};
  Lights L;
  L.ambient = {0.38, 0.32, 0.34};
  L.l = {{640, 300, 420, {0.6, 0.5, 0.35}}, {240, 420, 300, {0.7, 0.5, 0.3}}, {1040, 420, 300, {0.7, 0.5, 0.3}}};
  FillCeiling(cr, r, L, [](double u, double w) { return WoodPanels(u, w, 71, Hex(0x4A2A20), 140, 140, 0, 0); });
  FillFloor(cr, r, L, [](double u, double w) { return Planks(u, w, 72, Hex(0x7A4A2A), 40); });
  auto wall = [](double a, double b) {
    if (b < 140) return WoodPanels(a, b, 73, Hex(0x4A2418), 110, 140, 0, 0);
    double stripe = std::fmod(std::fabs(a) + 400, 40);
    return Plaster(a, b, 74, stripe < 20 ? Hex(0x6A1E26) : Hex(0x5A1820));
  };
  FillSideWall(cr, r, true, L, wall);
  FillSideWall(cr, r, false, L, wall);
  // Subtracting from 540, the wall's lower edge, turns y into height above the floor, which is
  // what the 140 limit expects: y 401 still gets panelling and y 400 gets striped plaster. Keep
  // the number equal to the room's lower edge.
  FillBackWall(cr, r, L, [&](double x, double y) { return wall(x, 540 - y); });
  // the organ: a rank of pipes across the back wall
  for (int i = 0; i < 17; ++i) {
    double x = 340 + i * 36, d = std::fabs(i - 8);
    // Pipe tops follow a parabola about the ninth pipe: 110 in the middle and 110 + 64 * 2.4,
    // about 264, at both ends. All of them end at y 400, where the organ case begins.
    double top = 110 + d * d * 2.4, w = 26;
    cairo_rectangle(cr, x, top, w, 400 - top);
    LinearSource(cr, x, 0, x + w, 0, {{0, Hex(0x6A6A70)}, {0.3, Hex(0xF0F0F4)}, {0.55, Hex(0xB0B0B8)}, {1, Hex(0x4A4A52)}});
    cairo_fill(cr);
    Polygon(cr, {{x, 360}, {x + w, 360}, {x + w / 2, 376}});
    SetRgb(cr, Hex(0x1A1A1E));
    cairo_fill(cr);
    cairo_rectangle(cr, x, 384, w, 16);
    SetRgb(cr, Hex(0x1A1A1E));
    cairo_fill(cr);
  }
  // organ case and keyboard
  cairo_rectangle(cr, 320, 400, 640, 140);
  FillProcedural(cr, [&](double x, double y) { return L.Shade(WoodPanels(x, y, 75, Hex(0x5A2A16), 80, 70, 320, 400), x, y); });
  cairo_rectangle(cr, 440, 460, 400, 22);
  SetRgb(cr, Hex(0xF4F0E4));
  cairo_fill(cr);
  for (int i = 0; i < 40; ++i) {
    cairo_rectangle(cr, 440 + i * 10, 460, 0.8, 22);
    // Leaving out positions 2 and 6 of every seven groups the black keys in twos and threes, as on
    // a real keyboard. Each starts 6 pixels into a 10-pixel key and is 6 wide, so it lies across
    // the line to the next key.
    if (i % 7 != 2 && i % 7 != 6) cairo_rectangle(cr, 440 + i * 10 + 6, 460, 6, 13);
  }
  SetRgb(cr, Hex(0x141414));
  cairo_fill(cr);
  // velvet curtains framing the scene
  for (int s = 0; s < 2; ++s) {
    cairo_new_path(cr);
    // dir mirrors the same outline for the right-hand curtain, so one set of offsets serves both
    // sides.
    double x0 = s ? 1280 : 0, dir = s ? -1 : 1;
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0 + dir * 260, 0);
    cairo_curve_to(cr, x0 + dir * 200, 260, x0 + dir * 120, 420, x0 + dir * 150, 768);
    cairo_line_to(cr, x0, 768);
    cairo_close_path(cr);
    FillProcedural(cr, [=](double x, double y) {
      // Folds repeat about every 70 pixels, and the small y term makes them lean. fold runs from
      // 0.1 to 1, which gives a brightness between 0.51 and 1.05. The room's lights are not
      // applied here, so changing them leaves the curtains as they are.
      double fold = 0.55 + 0.45 * std::sin((x - x0) * 0.09 + y * 0.004);
      Rgb c = Scale(Hex(0x8A1020), 0.45 + 0.6 * fold);
      return Px{c.r, c.g, c.b, 1};
    });
    // Each half of the valance reaches 640 pixels inwards, so the two meet at the centre of the
    // 1280-wide picture.
    Polygon(cr, {{x0, 0}, {x0 + dir * 640, 0}, {x0 + dir * 640, 40}, {x0 + dir * 300, 70}, {x0, 50}});
    SetRgb(cr, Hex(0x5A0A14));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 36, 1280, 10);
  LinearSource(cr, 0, 36, 0, 46, {{0, Hex(0xF0D080)}, {1, Hex(0x6A4A14)}});
  cairo_fill(cr);
  // the golden harp on the left, strung
  {
    const double hx = 330, hy = 760;
    cairo_new_path(cr);
    cairo_move_to(cr, hx, hy);
    cairo_curve_to(cr, hx - 20, hy - 200, hx + 10, hy - 380, hx + 20, hy - 430);
    cairo_curve_to(cr, hx + 80, hy - 470, hx + 150, hy - 400, hx + 220, hy - 420);
    cairo_curve_to(cr, hx + 200, hy - 300, hx + 120, hy - 120, hx + 30, hy);
    cairo_set_line_width(cr, 16);
    LinearSource(cr, hx, hy - 470, hx + 220, hy, {{0, Hex(0xFFF0B0)}, {0.4, Hex(0xD8A040)}, {1, Hex(0x6A4010)}});
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) {
      double t = (i + 1) / 15.0;
      double x = hx + 10 + 200 * t * 0.95, ytop = hy - 430 + 20 * std::sin(t * kPi) - 10 * t;
      double ybot = hy - 20 - (1 - t) * 10 - t * t * 380 * 0.9;
      // Together with the limit in the line call below, this keeps a string at least 30 pixels
      // long. The present numbers never reach either limit: strings shrink from about 386 pixels
      // at the left to 107 at the right.
      if (ybot < ytop + 30) ybot = ytop + 30;
      cairo_move_to(cr, x, ytop + 10);
      cairo_line_to(cr, x - 6 * t, std::max(ybot, ytop + 40));
    }
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.75);
    cairo_stroke(cr);
  }
  // a music stand and a candelabrum on the right
  cairo_move_to(cr, 930, 760);
  cairo_line_to(cr, 930, 560);
  cairo_set_line_width(cr, 5);
  SetRgb(cr, Hex(0x2A1A10));
  cairo_stroke(cr);
  Polygon(cr, {{880, 500}, {980, 500}, {990, 570}, {870, 570}});
  SetRgb(cr, Hex(0x2A1A10));
  cairo_fill(cr);
  Polygon(cr, {{888, 506}, {972, 506}, {980, 562}, {880, 562}});
  SetRgb(cr, Hex(0xE8DCC0));
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.8);
  SetRgb(cr, Hex(0x3A2A1A));
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 892, 516 + i * 9);
    cairo_line_to(cr, 970, 516 + i * 9);
  }
  cairo_stroke(cr);
  // The middle candle is raised 16 pixels and stands at x 1080, the centre line of the 8-pixel
  // stem that starts at 1076.
  for (int i = 0; i < 3; ++i) PaintCandle(cr, 1050 + i * 30, 480 - (i == 1 ? 16 : 0), 36, 9, true);
  cairo_rectangle(cr, 1076, 480, 8, 280);
  SetRgb(cr, Hex(0xB08030));
  cairo_fill(cr);
  PaintMotes(cr, rng, 300, 100, 1000, 600, 50, Hex(0xFFE0B0), 0.3);
}

void PaintObservatory(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  // A round dome seen from the floor: every pixel is traced onto a hemisphere on a low drum
  // wall, the viewer a little behind and below its centre and looking up, so the ribs curve
  // towards the crown above the picture. The shutter slit runs over the crown, open to the stars.
  {
    const double f = 520, px0 = 640, py0 = 300, pitch = 0.38;
    // Lengths are in dome units with the viewer at the origin: the sphere's centre is 1 up and 3
    // ahead, and its radius is 9. The viewer must stay inside the sphere for the intersection
    // below to work. slit is half the width of the opening.
    const double Cy = 1.0, Cz = 3.0, R = 9.0, slit = 1.25;
    const double cp = std::cos(pitch), sp = std::sin(pitch);
    cairo_rectangle(cr, 0, 0, 1280, 768);
    FillProcedural(cr, [&](double x, double y) {
      // A ray is sent through each pixel with f as the focal length in pixels; y changes sign
      // because screen y grows downwards. The next line tilts the ray up by pitch, about 22
      // degrees.
      double dx = (x - px0) / f, dy = -(y - py0) / f, dz = 1;
      double wy = dy * cp + dz * sp, wz = -dy * sp + dz * cp;
      double n = std::sqrt(dx * dx + wy * wy + wz * wz);
      dx /= n, wy /= n, wz /= n;
      // the sphere (the viewer is inside it: the far intersection)
      double oy = -Cy, oz = -Cz;
      // The direction has length 1, so the quadratic needs no leading coefficient. c is 10 - 81 =
      // -71, negative because the viewer is inside, so exactly one root lies ahead, the one with
      // the plus sign. The ray at (640, 300) gives b of about -3.16 and t of about 12.2.
      double b = dx * 0 + wy * oy + wz * oz, c = oy * oy + oz * oz - R * R;
      double t = -b + std::sqrt(std::max(0.0, b * b - c));
      double X = dx * t, Y = wy * t - Cy, Z = wz * t - Cz;  // relative to the centre
      if (Y < 0) {
        // below the springing: the drum wall, a cylinder of the same radius
        double a2 = dx * dx + wz * wz, b2 = wz * oz, c2 = oz * oz - R * R;
        // The same intersection for an upright cylinder, which ignores height. It shares the
        // dome's radius, so wall and dome meet at Y = 0 without a step. The tiny lower limit on
        // the divisor covers a ray pointing straight up or down.
        double t2 = (-b2 + std::sqrt(std::max(0.0, b2 * b2 - a2 * c2))) / std::max(1e-9, a2);
        double X2 = dx * t2, Y2 = wy * t2 - Cy, Z2 = wz * t2 - Cz;
        double lam = std::atan2(X2, Z2);
        // Panels are 10 degrees wide. The quotient lies between -18 and 18, and adding 36 keeps it
        // positive, because fmod of a negative number would be negative.
        double panel = std::fmod(lam / (kPi / 18) + 36, 1.0);
        Rgb col = Planks(lam * 300, Y2 * 40, 83, Hex(0x3A2818), 30);
        if (std::min(panel, 1 - panel) < 0.04) col = Darken(col, 0.5);
        // The rail is centred 0.12 below the dome's edge and reaches 0.1 either way, brightest
        // along its middle.
        double rail = std::fabs(Y2 + 0.12);
        if (rail < 0.1) col = Mix(Hex(0xE0B860), Hex(0x6A4A18), rail / 0.1);
        col = Scale(col, 0.55 + 0.35 * Smooth(-3, 0, Y2));
        return Px{col.r, col.g, col.b, 1};
      }
      // Only X is tested, so the opening runs from front to back over the crown. This comes after
      // the drum wall has returned, so the slit cannot cut into the wall, and everything below can
      // count on railw being zero or more.
      if (std::fabs(X) < slit) return NightSky(x, y, 0x5234 + 1, 0, 520, 700, 150);
      // phi is the height angle, 0 at the dome's edge and a quarter turn at the crown; lam is the
      // compass direction. Rounding could push Y / R just above 1, where asin has no value, hence
      // the limit.
      const double phi = std::asin(std::min(1.0, Y / R)), lam = std::atan2(X, Z);
      // meridian ribs and rings of rivets, the shutter's rails beside the slit
      double mer = std::fmod(lam / (kPi / 12) + 24, 1.0);
      // The distance to the nearest rib is turned into an angle and scaled by cos(phi), because
      // meridians draw together towards the crown. Without that factor the ribs would taper to
      // points.
      mer = std::min(mer, 1 - mer) * (kPi / 12) * std::cos(phi);
      double ring = std::fmod(phi / (kPi / 12) + 12, 1.0);
      ring = std::min(ring, 1 - ring) * (kPi / 12);
      Rgb col = Mix(Hex(0x18203A), Hex(0x303C5C), Fbm(lam * 6, phi * 8, 0x5234 + 3, 3));
      col = Scale(col, 0.85 + 0.15 * Smooth(0.0, 0.06, mer) * Smooth(0.0, 0.04, ring));
      if (mer < 0.018) col = Mix(Hex(0x4A5878), Hex(0x101628), mer / 0.018);
      if (ring < 0.006) col = Hex(0x0C1020);
      double railw = std::fabs(X) - slit;
      if (railw < 0.35) col = Mix(Hex(0xC8A050), Hex(0x3A2A10), Clamp01(railw / 0.35));
      // moonlight spilling in through the slit, and the dark at the crown's far side
      double spill = std::exp(-railw * 0.9) * 0.6;
      col = Mix(col, Hex(0x8A9AC8), 0.35 * spill);
      col = Scale(col, 0.7 + 0.4 * Smooth(-R, R, Z));
      return Px{col.r, col.g, col.b, 1};
    });
  }
  // brass star charts pinned around the walls
  for (int s = 0; s < 2; ++s) {
    double cx = s ? 1080 : 200, cy = 300;
    cairo_arc(cr, cx, cy, 70, 0, 2 * kPi);
    SetRgb(cr, Hex(0x1E2A48));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 70, 0, 2 * kPi);
    cairo_set_line_width(cr, 6);
    SetRgb(cr, Hex(0xC8A050));
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
      double a = i * kPi / 6;
      cairo_move_to(cr, cx + 56 * std::cos(a), cy + 56 * std::sin(a));
      cairo_line_to(cr, cx + 66 * std::cos(a), cy + 66 * std::sin(a));
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
      // Different multipliers for cos and sin scatter the stars instead of setting them on a ring.
      // None can be centred more than about 57 pixels out, inside the 70-pixel disc.
      Star(cr, cx + 40 * std::cos(i * 2.3), cy + 40 * std::sin(i * 1.7), 5, 2, 5);
    }
    SetRgb(cr, Hex(0xF0E0A0));
    cairo_fill(cr);
  }
  // the floor: a round platform with a brass compass rose
  Ellipse(cr, 640, 690, 700, 150);
  FillProcedural(cr, [](double x, double y) {
    // These constants repeat the ellipse's centre and radii, turning it into a unit circle so that
    // rr is 0 in the middle and 1 at the rim; change both together.
    double u = (x - 640) / 700, v = (y - 690) / 150;
    double rr = std::sqrt(u * u + v * v), a = std::atan2(v, u);
    Rgb c = Planks(a * 300, rr * 400, 81, Hex(0x4A3020), 40);
    double rose = std::fabs(std::sin(a * 4)) * 0.3;
    // The brass band is 0.09 wide and waves in eight lobes, because the sine of four times the
    // angle is taken without its sign. It covers 0.26 to 0.35 between lobes and 0.35 to 0.44 at
    // their peaks.
    if (rr < 0.35 + rose * 0.3 && rr > 0.3 + rose * 0.3 - 0.04) c = Hex(0xC8A050);
    c = Scale(c, 0.6 + 0.5 * (1 - rr));
    return Px{c.r, c.g, c.b, 1};
  });
  // the great telescope on its mount, pointing up through the slit
  {
    cairo_save(cr);
    cairo_translate(cr, 560, 560);
    // The tube is drawn lying along x from the pivot and then swung up by 1.22 radians, about 70
    // degrees. Its far end, at 410, lands near (701, 175) on the screen.
    cairo_rotate(cr, -1.22);
    RoundRect(cr, -60, -34, 470, 68, 12);
    LinearSource(cr, 0, -34, 0, 34, {{0, Hex(0x6A4A18)}, {0.25, Hex(0xFFE0A0)}, {0.5, Hex(0xC89040)}, {1, Hex(0x4A2A08)}});
    cairo_fill(cr);
    for (double bx : {40.0, 200.0, 380.0}) {
      // Bands are 76 across against the tube's 68, so they stand out 4 pixels on each side.
      cairo_rectangle(cr, bx, -38, 16, 76);
      LinearSource(cr, 0, -38, 0, 38, {{0, Hex(0x3A2A14)}, {0.3, Hex(0xA08040)}, {1, Hex(0x2A1A08)}});
      cairo_fill(cr);
    }
    Ellipse(cr, 410, 0, 10, 40);
    SetRgb(cr, Hex(0x101830));
    cairo_fill(cr);
    RoundRect(cr, -110, -14, 60, 28, 6);
    SetRgb(cr, Hex(0x8A6A2A));
    cairo_fill(cr);
    cairo_restore(cr);
    // The mount is painted after the restore, in plain picture coordinates, so it stays upright
    // and covers the tube around the pivot; the boss at (560, 560) then hides the joint.
    Polygon(cr, {{520, 560}, {600, 560}, {660, 720}, {460, 720}});
    LinearSource(cr, 460, 0, 660, 0, {{0, Hex(0x1A1410)}, {0.5, Hex(0x5A4A30)}, {1, Hex(0x140E0A)}});
    cairo_fill(cr);
    cairo_arc(cr, 560, 560, 30, 0, 2 * kPi);
    RadialSource2(cr, 550, 550, 2, 560, 560, 30, {{0, Hex(0xF0D080)}, {1, Hex(0x4A3008)}});
    cairo_fill(cr);
  }
  // an orrery on a table at the right
  PaintTable(cr, 880, 1140, 600, 630, 740, Hex(0x4A2A18));
  {
    const double ox = 1010, oy = 520;
    cairo_move_to(cr, ox, 610);
    cairo_line_to(cr, ox, oy);
    cairo_set_line_width(cr, 5);
    SetRgb(cr, Hex(0xB08030));
    cairo_stroke(cr);
    for (int i = 1; i <= 3; ++i) {
      Ellipse(cr, ox, oy, 40 * i, 12 * i);
      cairo_set_line_width(cr, 2);
      SetRgb(cr, Hex(0xC8A050), 0.8);
      cairo_stroke(cr);
      double a = i * 1.7;
      // The planet uses the same two radii as its ring, so it sits on the line. The first, at 1.7
      // radians, lands near (1005, 532).
      cairo_arc(cr, ox + 40 * i * std::cos(a), oy + 12 * i * std::sin(a), 5 + i * 2, 0, 2 * kPi);
      static const uint32_t planet[3] = {0x6AA0E0, 0xE08A50, 0xC8C070};
      SetRgb(cr, Hex(planet[i - 1]));
      cairo_fill(cr);
    }
    cairo_arc(cr, ox, oy, 16, 0, 2 * kPi);
    RadialSource(cr, ox - 4, oy - 4, 1, 16, {{0, Hex(0xFFFFE0)}, {1, Hex(0xF0A030)}});
    cairo_fill(cr);
    PaintBloom(cr, ox, oy, 80, Hex(0xFFD070), 0.35);
  }
  // This glow sits over the upper end of the telescope and has to follow if the tube's pivot,
  // angle or length changes.
  PaintBloom(cr, 700, 150, 220, Hex(0xA0B8FF), 0.25);
  PaintMotes(cr, rng, 100, 50, 1200, 500, 40, Hex(0xC0D0FF), 0.3);
}

void PaintClockwork(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  const Room r = {280, 70, 1000, 560, 640, 380, 900};
  Lights L;
  L.ambient = {0.36, 0.32, 0.28};
  L.l = {{640, 260, 460, {0.7, 0.55, 0.3}}, {250, 400, 300, {0.5, 0.35, 0.2}}, {1030, 400, 300, {0.5, 0.35, 0.2}}};
  FillCeiling(cr, r, L, [](double u, double w) { return Planks(u, w, 91, Hex(0x3A2A1A), 80); });
  FillFloor(cr, r, L, [](double u, double w) { return Checker(u, w, 80, Hex(0x6A5030), Hex(0x2A2018), 92); });
  auto wall = [](double a, double b) { return WoodPanels(a, b, 93, Hex(0x3A2616), 120, 110, 0, 0); };
  FillSideWall(cr, r, true, L, wall);
  FillSideWall(cr, r, false, L, wall);
  FillBackWall(cr, r, L, [](double x, double y) { return StoneBlocks(x, y, 94, 80, 40, Hex(0x5A4A3A), Hex(0x201810)); });
  // gears of many sizes on the back wall, meshing
  const Rgb brass = Hex(0xB8862E), copper = Hex(0xA0582A), steel = Hex(0x8A8A90);
  // Radius divided by teeth stays between about 4.7 and 5 for these six, so their teeth look the
  // same size and seem able to mesh. Keep that ratio when adding a gear.
  PaintGear(cr, 390, 200, 110, 22, 0.1, brass);
  PaintGear(cr, 505, 330, 60, 12, 0.3, copper);
  PaintGear(cr, 890, 210, 120, 24, 0.2, brass);
  PaintGear(cr, 780, 340, 56, 12, 0.0, steel);
  PaintGear(cr, 360, 430, 70, 14, 0.5, steel);
  PaintGear(cr, 930, 440, 76, 16, 0.4, copper);
  // the great clock face with its pendulum case in the middle
  {
    const double cx = 640, cy = 210;
    // The case starts at the clock's centre, so the face, painted later, hides its upper edge.
    cairo_rectangle(cr, cx - 90, cy, 180, 380);
    LinearSource(cr, cx - 90, 0, cx + 90, 0, {{0, Hex(0x2A1408)}, {0.5, Hex(0x6A3A1A)}, {1, Hex(0x1A0A04)}});
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 66, cy + 130, 132, 230);
    SetRgb(cr, Hex(0x120A06));
    cairo_fill(cr);
    // the pendulum, mid-swing
    cairo_move_to(cr, cx, cy + 120);
    cairo_line_to(cr, cx + 34, cy + 320);
    cairo_set_line_width(cr, 4);
    SetRgb(cr, Hex(0xC8A050));
    cairo_stroke(cr);
    cairo_arc(cr, cx + 36, cy + 328, 26, 0, 2 * kPi);
    RadialSource2(cr, cx + 28, cy + 318, 2, cx + 36, cy + 328, 26, {{0, Hex(0xFFF0B0)}, {0.5, Hex(0xD0A040)}, {1, Hex(0x5A3A08)}});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 110, 0, 2 * kPi);
    LinearSource(cr, cx - 110, cy - 110, cx + 110, cy + 110, {{0, Hex(0xF4D890)}, {0.5, Hex(0xB08030)}, {1, Hex(0x4A2A08)}});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 92, 0, 2 * kPi);
    RadialSource2(cr, cx - 20, cy - 20, 5, cx, cy, 92, {{0, Hex(0xFFFAEC)}, {1, Hex(0xD8CCB0)}});
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
      double a = i * kPi / 6;
      // Taking sin for x and minus cos for y puts i = 0 at twelve o'clock and runs clockwise; i =
      // 3 falls directly to the right.
      cairo_move_to(cr, cx + 72 * std::sin(a), cy - 72 * std::cos(a));
      cairo_line_to(cr, cx + 86 * std::sin(a), cy - 86 * std::cos(a));
    }
    cairo_set_line_width(cr, 4);
    SetRgb(cr, Hex(0x2A1A10));
    cairo_stroke(cr);
    // Half opacity lets the face show through this gear, and drawing it before the hands keeps
    // them on top.
    PaintGear(cr, cx, cy, 44, 14, 0.2, brass, 0.5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 40, cy - 40);
    cairo_move_to(cr, cx, cy);
    // This hand is about 71 pixels long and the other about 57, so both stop short of the hour
    // marks, which begin at 72.
    cairo_line_to(cr, cx - 10, cy - 70);
    cairo_set_line_width(cr, 5);
    SetRgb(cr, Hex(0x1A120A));
    cairo_stroke(cr);
  }
  // pipes and a workbench with loose cogs
  cairo_set_line_width(cr, 14);
  // The gradient covers the full picture height, so both pipes, joined in one stroke, have the
  // same colour at the same height.
  LinearSource(cr, 0, 0, 0, 768, {{0, Hex(0xC8703A)}, {1, Hex(0x5A2A10)}});
  cairo_move_to(cr, 200, 0);
  cairo_line_to(cr, 200, 300);
  cairo_curve_to(cr, 200, 340, 240, 360, 290, 360);
  cairo_move_to(cr, 1080, 0);
  cairo_line_to(cr, 1080, 280);
  cairo_curve_to(cr, 1080, 320, 1040, 340, 990, 340);
  cairo_stroke(cr);
  PaintTable(cr, 240, 560, 610, 650, 768, Hex(0x4A2A16));
  // Loose cogs follow the table so they lie on it, and the two large darkened gears come last, as
  // the nearest objects.
  PaintGear(cr, 330, 612, 26, 10, 0.3, brass);
  PaintGear(cr, 400, 618, 18, 8, 0.1, steel);
  PaintGear(cr, 470, 610, 30, 12, 0.6, copper);
  PaintGear(cr, 1120, 660, 120, 20, 0.7, Darken(brass, 0.3));
  PaintGear(cr, 160, 640, 100, 18, 0.2, Darken(copper, 0.3));
  PaintMotes(cr, rng, 300, 100, 1000, 600, 50, Hex(0xFFE0A0), 0.3);
}

}  // namespace

// [SECTION] Halves

void DrawRoomHalf(Canvas& c, Rng& rng, int arg) {
  // arg packs both choices: 7 means room 3, the music room, second half. Valid values are 0 to 11;
  // a larger one matches no case, and no room is painted.
  const int room = arg / 2, half = arg % 2;
  // This must come before the painter, which draws the whole 1280-wide room and knows nothing of
  // halves. The same painter runs for both halves, so rng has to start from the same state each
  // time, or whatever depends on it may not line up at the join.
  BeginHalf(c, half);
  switch (room) {
    case 0: PaintLibrary(c, rng); break;
    case 1: PaintGlasshouse(c, rng); break;
    case 2: PaintWorkshop(c, rng); break;
    case 3: PaintMusicRoom(c, rng); break;
    case 4: PaintObservatory(c, rng); break;
    case 5: PaintClockwork(c, rng); break;
  }
  // Adding arg gives each of the twelve halves its own seed for the finishing step, which has to
  // follow all the painting.
  FinishBackdrop(c, 0x5230 + uint32_t(arg), 0.5);
}

}  // namespace art
