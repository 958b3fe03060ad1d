// The house: the study with its dark lamps and scrying screen, the corridor of six doors with
// its lock plates and door lights, the great main door and the final hall of light; and their
// overlays, placed where the game draws them (layout.h).
#include "scene.h"

namespace art {

using layout::kDoorColumnW;
using layout::kDoorColumnX;

namespace {

// [SECTION] Shared props

void PaintSconceFlame(cairo_t* cr, double x, double y, double s) {
  // an iron bracket with a torch
  cairo_move_to(cr, x - 3 * s, y + 30 * s);
  // The trapezoid narrows downwards, from 10 units wide under the flame to 6 at its foot. All
  // offsets are multiplied by s, so (x, y) is a point near the base of the flame and the bracket
  // hangs 30 * s below it.
  cairo_line_to(cr, x + 3 * s, y + 30 * s);
  cairo_line_to(cr, x + 5 * s, y + 4 * s);
  cairo_line_to(cr, x - 5 * s, y + 4 * s);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x2A1A10));
  cairo_fill(cr);
  Ellipse(cr, x, y + 4 * s, 7 * s, 3 * s);
  SetRgb(cr, Hex(0x3A2A1A));
  cairo_fill(cr);
  // The glow goes down before the flame, so the flame's bright core is laid over it and keeps its
  // own colours.
  PaintBloom(cr, x, y - 8 * s, 90 * s, Hex(0xFF8A30), 0.5);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_move_to(cr, 0, -24);
  cairo_curve_to(cr, 9, -10, 8, 2, 0, 4);
  cairo_curve_to(cr, -8, 2, -9, -10, 0, -24);
  // The gradient is centred at (0, -2) with radius 22, so the tip at y -24 falls exactly on the
  // last, orange stop. The base at y 4 is 6 units away, at 6 / 22 = 0.27, still between the white
  // and yellow stops. Move the tip and the radius together.
  RadialSource(cr, 0, -2, 0, 22, {{0, Hex(0xFFFFE8)}, {0.4, Hex(0xFFD060)}, {1, Hex(0xFF6010)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

// Gives room k its colour on the corridor signs, the pillar's sockets, the main door's arch and
// the dais, so changing an entry recolours that room in all of them. k must be 0 to 5; it is used
// as an index without a check.
Rgb RoomGem(int k) {
  static const uint32_t c[6] = {0x2CC24E, 0x2A72F2, 0xFF7A0A, 0x9B3FE6, 0x6AC8FF, 0xFFCC12};
  return Hex(c[k]);
}

// Paints a gold setting of radius 1.45 * r, the gem on top of it and a small highlight to the
// upper left. glow runs from 0 to 1: at 0 the gem's middle colour is halved and no bloom is added;
// at 0.8 it is scaled by 0.9 and a bloom of radius 5 * r is added at strength 0.28.
void PaintGemSocket(cairo_t* cr, double x, double y, double r, Rgb gem, double glow) {
  cairo_arc(cr, x, y, r * 1.45, 0, 2 * kPi);
  // The inner circle of the gradient is moved up and to the left, which puts the light there. The
  // shift is about 0.57 * r, well inside the outer radius of 1.45 * r; moved past that edge, the
  // two circles would spread the colours as a cone.
  RadialSource2(cr, x - r * 0.4, y - r * 0.4, 0, x, y, r * 1.45, {{0, Hex(0xF2D27A)}, {0.6, Hex(0xA07020)}, {1, Hex(0x3A2406)}});
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  RadialSource2(cr, x - r * 0.35, y - r * 0.35, 0, x, y, r,
                {{0, Lighten(gem, 0.3 + 0.4 * glow)}, {0.6, Scale(gem, 0.5 + 0.5 * glow)}, {1, Darken(gem, 0.7)}});
  cairo_fill(cr);
  cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.25, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_fill(cr);
  if (glow > 0) PaintBloom(cr, x, y, r * 5, gem, 0.35 * glow);
}

// [SECTION] Study

const Room kStudy = {330, 110, 840, 560, 610, 380, 900};

// Colour of one pixel seen through the study window, in scene coordinates. The sky runs from dark
// blue at y -40 to dusky pink at y 380; squaring t holds the dark blue longer, so halfway down, at
// y 170, the mix is only 0.25.
Px DuskSky(double x, double y) {
  double t = Clamp01((y + 40) / 420);
  Rgb c = Mix(Hex(0x1A1E48), Hex(0xC07A8A), t * t);
  double n = Fbm(x * 0.01, y * 0.03, 0x5354 + 1, 4);
  // Clouds appear where the noise passes 0.55 and are full at 0.75. The factor t makes them fade
  // towards the top: at y 170 they are mixed in by at most 0.3.
  c = Mix(c, Hex(0xF0B090), Smooth(0.55, 0.75, n) * t * 0.6);
  // the forest's edge far below the window
  double ridge = 300 + 30 * Fbm(x * 0.02, 3, 0x5354 + 2, 3);
  // This replaces the sky colour altogether, so it has to follow the cloud mix, or clouds would
  // drift over the trees. The ridge's noise varies with x alone, which makes it a single outline.
  if (y > ridge) c = Mix(Hex(0x141624), Hex(0x0A0C12), Clamp01((y - ridge) / 60));
  return {c.r, c.g, c.b, 1};
}

// The lamp is placed by the middle of its glass at (x, y). The bracket sits 22 * s to the right,
// so this shape suits a lamp fixed to something on its right. Parts are painted from the back
// forwards: arm, wall plate, cup, glass, wick, cap.
void PaintStudyLamp(cairo_t* cr, double x, double y, double s) {
  // an unlit oil lamp on a wall bracket: brass arm, glass globe around a dark wick
  cairo_set_line_width(cr, 3 * s);
  // Nothing here saves the cairo state, so the round cap stays set for strokes made after the lamp
  // unless they set their own.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x + 22 * s, y + 36 * s);
  cairo_curve_to(cr, x + 20 * s, y + 20 * s, x + 8 * s, y + 30 * s, x, y + 22 * s);
  LinearSource(cr, x, y, x + 22 * s, y + 36 * s, {{0, Hex(0xC89A40)}, {1, Hex(0x5A3A10)}});
  cairo_stroke(cr);
  Ellipse(cr, x + 22 * s, y + 38 * s, 5 * s, 8 * s);
  SetRgb(cr, Hex(0x6A4A18));
  cairo_fill(cr);
  Ellipse(cr, x, y + 22 * s, 11 * s, 5 * s);
  LinearSource(cr, x - 11 * s, 0, x + 11 * s, 0, {{0, Hex(0x5A3A10)}, {0.4, Hex(0xE0B860)}, {1, Hex(0x4A2A08)}});
  cairo_fill(cr);
  // glass chimney
  cairo_move_to(cr, x - 7 * s, y + 18 * s);
  cairo_curve_to(cr, x - 16 * s, y + 6 * s, x - 12 * s, y - 12 * s, x - 5 * s, y - 22 * s);
  cairo_line_to(cr, x + 5 * s, y - 22 * s);
  cairo_curve_to(cr, x + 12 * s, y - 12 * s, x + 16 * s, y + 6 * s, x + 7 * s, y + 18 * s);
  cairo_close_path(cr);
  RadialSource2(cr, x - 5 * s, y - 4 * s, 0, x, y, 16 * s,
                {{0, Hex(0xE8E4F0), 0.55}, {0.5, Hex(0x8A90A8), 0.35}, {1, Hex(0x2A2A3A), 0.5}});
  // The path has to survive the fill, since the stroke below draws the rim of the same glass; a
  // plain cairo_fill would clear it.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2 * s);
  cairo_set_source_rgba(cr, 0.85, 0.85, 0.95, 0.5);
  cairo_stroke(cr);
  // The wick is drawn over the translucent glass rather than behind it, so the glass does not
  // lighten it.
  cairo_move_to(cr, x, y + 14 * s);
  cairo_line_to(cr, x, y + 6 * s);
  cairo_set_line_width(cr, 2 * s);
  SetRgb(cr, Hex(0x140A04));
  cairo_stroke(cr);
  Ellipse(cr, x, y - 22 * s, 5 * s, 2 * s);
  SetRgb(cr, Hex(0x8A6A30));
  cairo_fill(cr);
}

// Paints the whole study in scene coordinates, from the back forwards: room surfaces, window,
// shelves, screen, pictures, lamps, desk, chair, rug, then light and dust. What is painted later
// hides what came before, so a new prop belongs where its distance from the viewer puts it.
// DrawStudyHalf runs all of it for either half.
void PaintStudy(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  const Room& r = kStudy;
  Lights L;
  L.ambient = {0.42, 0.38, 0.42};
  L.l = {{180, 260, 520, {0.55, 0.45, 0.5}}, {470, 640, 420, {0.35, 0.3, 0.3}}, {660, 380, 260, {0.12, 0.14, 0.22}}};
  FillCeiling(cr, r, L, [](double u, double w) {
    // Beams are 34 wide and repeat every 160. The absolute value and the added 1000 keep the
    // remainder from going negative; since 1120 is 7 * 160, the first beam covers w from 120 to
    // 154. Planks gets w and u swapped to turn the boards by a quarter against those of the floor.
    double beam = std::fmod(std::fabs(w) + 1000, 160);
    Rgb c = Plaster(u, w, 11, Hex(0x5A4A3E));
    if (beam < 34) c = Scale(Planks(w, u, 12, Hex(0x3A2214), 34), 0.8);
    return c;
  });
  FillFloor(cr, r, L, [](double u, double w) { return Planks(u, w, 13, Hex(0x6A4426), 52); });
  // The side walls are coloured by height h above the floor and distance w along the wall: wood
  // panels below 150, plaster above. The two walls differ only in their noise seeds, so they look
  // alike without being copies.
  FillSideWall(cr, r, true, L, [](double h, double w) {
    Rgb c = h < 150 ? WoodPanels(w, h, 14, Hex(0x4A2A18), 120, 150, 0, 0) : Plaster(w, h, 15, Hex(0x7A6650));
    return c;
  });
  FillSideWall(cr, r, false, L, [](double h, double w) {
    Rgb c = h < 150 ? WoodPanels(w, h, 16, Hex(0x4A2A18), 120, 150, 0, 0) : Plaster(w, h, 17, Hex(0x7A6650));
    return c;
  });
  FillBackWall(cr, r, L, [](double x, double y) {
    if (y > 430) return WoodPanels(x, y, 18, Hex(0x4A2A18), 85, 130, 330, 430);
    // damask wallpaper
    double px = std::fmod(x - 330, 60) - 30, py = std::fmod(y - 110, 80) - 40;
    // The pattern repeats every 60 x 80 pixels from the wall's corner at (330, 110), and px and py
    // are measured from the middle of a repeat. At (360, 150) both are 0, so motif is 1.5 and the
    // lighter colour is mixed in by 1.5 * 0.35 = 0.525.
    double motif = std::exp(-(px * px / 90 + py * py / 260)) + 0.5 * std::exp(-((px * px + py * py) / 40));
    Rgb c = Plaster(x, y, 19, Hex(0x5A3A34));
    return Mix(c, Hex(0x8A6040), Clamp01(motif * 0.35));
  });
  // corner shadows and the rail between panels and paper
  cairo_move_to(cr, r.bx0, 430);
  cairo_line_to(cr, r.bx1, 430);
  cairo_set_line_width(cr, 5);
  SetRgb(cr, Hex(0x2A160A));
  cairo_stroke(cr);
  // window on the left wall, built in the wall's perspective
  {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= 24; ++i) {
      double a = kPi * i / 24;
      // The arch is traced from t 420 at a = 0 over its top, at height 390, to t 150 at a = pi.
      // The two sill corners added after the loop must therefore come in the order 150, 420; the
      // other way round the outline would cross itself.
      double t = 285 + 135 * std::cos(a), h = 330 + 60 * std::sin(a);
      double x, y;
      WallPoint(r, true, h, t, x, y);
      pts.push_back({x, y});
    }
    double x, y;
    WallPoint(r, true, 200, 150, x, y);
    pts.push_back({x, y});
    WallPoint(r, true, 200, 420, x, y);
    pts.push_back({x, y});
    std::vector<std::pair<double, double>> frame;
    for (auto& p : pts) frame.push_back(p);
    // The frame is an 18 pixel stroke centred on the window's outline and drawn before the sky.
    // The sky then covers its inner half, leaving 9 pixels showing outside the glass.
    Polygon(cr, frame);
    cairo_set_line_width(cr, 18);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetRgb(cr, Hex(0x2A1A12));
    cairo_stroke(cr);
    Polygon(cr, pts);
    FillProcedural(cr, DuskSky);
    // mullions
    cairo_set_line_width(cr, 5);
    SetRgb(cr, Hex(0x1E120A));
    for (int i = 1; i < 3; ++i) {
      double t = 150 + 270 * i / 3.0, x0, y0, x1, y1;
      WallPoint(r, true, 200, t, x0, y0);
      // The top of each upright bar is the arch formula solved for t: acos gives back the angle a
      // that belongs to t. For t 240 the cosine is -1/3, the sine 0.943, and the bar ends at
      // height 330 + 56.6 = 386.6, right on the arch.
      WallPoint(r, true, 330 + 60 * std::sin(std::acos((t - 285) / 135)), t, x1, y1);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
    }
    for (int j = 1; j < 3; ++j) {
      // The cross bars lie at heights 243.3 and 286.7. Both are below 330, where the arch begins,
      // so they can run the full width from t 150 to 420.
      double h = 200 + 130 * j / 3.0, x0, y0, x1, y1;
      WallPoint(r, true, h, 150, x0, y0);
      WallPoint(r, true, h, 420, x1, y1);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
    }
    cairo_stroke(cr);
    // curtains either side
    for (int s = 0; s < 2; ++s) {
      // The curtains overlap the window's edges at t 420 and 150 by 10 and 20, and hang from
      // height 420, above the arch's top at 390, down to 40. Painted after the frame, they cover
      // its ends.
      double t0 = s ? 120 : 410, t1 = s ? 170 : 450, x0, y0, x1, y1, x2, y2, x3, y3;
      WallPoint(r, true, 420, t0, x0, y0);
      WallPoint(r, true, 420, t1, x1, y1);
      WallPoint(r, true, 40, t1, x2, y2);
      WallPoint(r, true, 40, t0, x3, y3);
      Polygon(cr, {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}});
      LinearSource(cr, x0, 0, x1, 0, {{0, Hex(0x3A0A10)}, {0.3, Hex(0x8A1E24)}, {0.6, Hex(0x5A1018)}, {1, Hex(0x2A0608)}});
      cairo_fill(cr);
    }
  }
  // bookshelf on the back wall, cabinet of curios to the right of the screen
  PaintBookshelf(cr, rng, 350, 150, 200, 405, 5, L);
  // Both shelves are handed the same rng that places the dust motes at the end of this function,
  // so a change in how many numbers are drawn before the motes also moves them.
  PaintBookshelf(cr, rng, 772, 250, 62, 305, 3, L);
  // the scrying screen: an ornate gilt frame around dark, smoky glass
  {
    const double x0 = layout::kSRScreenX0, y0 = layout::kSRScreenY0, x1 = layout::kSRScreenX1, y1 = layout::kSRScreenY1;
    // The screen is built from nested rounded rectangles: gilt reaching 16 pixels out at the sides
    // and below and 22 above, a dark band 8 to 10 pixels out, and glass 8 pixels in. They have to
    // be filled from the largest to the smallest, as each covers the middle of the one before.
    RoundRect(cr, x0 - 16, y0 - 22, x1 - x0 + 32, y1 - y0 + 38, 18);
    LinearSource(cr, x0, y0, x1, y1, {{0, Hex(0xF0D080)}, {0.35, Hex(0xB08030)}, {0.7, Hex(0x7A5014)}, {1, Hex(0x3A2406)}});
    cairo_fill(cr);
    RoundRect(cr, x0 - 8, y0 - 10, x1 - x0 + 16, y1 - y0 + 20, 12);
    SetRgb(cr, Hex(0x2A1804));
    cairo_fill(cr);
    RoundRect(cr, x0 + 8, y0 + 8, x1 - x0 - 16, y1 - y0 - 16, 14);
    FillProcedural(cr, [&](double x, double y) {
      double n = Fbm(x * 0.02, y * 0.02, 0x5354 + 5, 4);
      Rgb g = Mix(Hex(0x0A0E18), Hex(0x26324A), n * 0.8);
      // A slanting reflection: its centre line starts 40 pixels from the left edge at the top and
      // moves 0.6 to the right per pixel down, so 50 pixels down it is at x0 + 70. It adds at most
      // a quarter of the lighter colour and fades over about 18 pixels to either side.
      double sheen = std::exp(-std::pow((x - x0 - (y - y0) * 0.6 - 40) / 18, 2)) * 0.25;
      g = Mix(g, Hex(0x8A9AB8), sheen);
      return Px{g.r, g.g, g.b, 1};
    });
    Star(cr, (x0 + x1) / 2, y0 - 18, 9, 3, 5);
    SetRgb(cr, Hex(0xF0D080));
    cairo_fill(cr);
    PaintGemSocket(cr, (x0 + x1) / 2, y1 + 9, 5, Hex(0x2EA070), 0.0);
  }
  // the right wall: a picture rail, a framed map of the lake and the estate, a small portrait
  {
    // Turns a height above the floor and a distance from the back wall into a scene point on the
    // right wall. The pictures are laid out through it, so they shrink towards the back as the
    // wall does.
    auto wp = [&](double h, double t) {
      double x, y;
      WallPoint(r, false, h, t, x, y);
      return std::make_pair(x, y);
    };
    // picture rail
    auto a = wp(360, -10), b = wp(360, 900);
    cairo_move_to(cr, a.first, a.second);
    cairo_line_to(cr, b.first, b.second);
    cairo_set_line_width(cr, 5);
    SetRgb(cr, Hex(0x2A160A));
    cairo_stroke(cr);
    // Sets only the path of a rectangle lying on the wall, heights h0 to h1 and distances t0 to
    // t1; the caller fills it.
    auto quad = [&](double h0, double h1, double t0, double t1) {
      auto p0 = wp(h1, t0), p1 = wp(h1, t1), p2 = wp(h0, t1), p3 = wp(h0, t0);
      Polygon(cr, {p0, p1, p2, p3});
    };
    // Paints one hanging picture in the order cords, shadow, gilt, inner field, so each part
    // covers what lies behind it. What the picture shows is drawn by the caller afterwards. rim is
    // the frame's width in wall units, and map chooses between light paper and a dark ground.
    auto frame = [&](double h0, double h1, double t0, double t1, double rim, bool map) {
      // cords up to the rail
      for (double t : {t0 + (t1 - t0) * 0.2, t1 - (t1 - t0) * 0.2}) {
        // Both cords start at one point on the rail, above the picture's middle, and end a fifth
        // of the width in from either side. For the map, t 165 to 330, they end at t 198 and 297.
        auto top = wp(360, (t0 + t1) / 2), end = wp(h1, t);
        cairo_move_to(cr, top.first, top.second);
        cairo_line_to(cr, end.first, end.second);
      }
      cairo_set_line_width(cr, 1.2);
      SetRgb(cr, Hex(0x6A5030), 0.8);
      cairo_stroke(cr);
      quad(h0 - 6, h1 - 6, t0 + 10, t1 + 10);  // shadow on the wall
      SetRgb(cr, Hex(0x140A06), 0.45);
      cairo_fill(cr);
      quad(h0, h1, t0, t1);
      auto q0 = wp(h1, t0), q2 = wp(h0, t1);
      LinearSource(cr, q0.first, q0.second, q2.first, q2.second,
                   {{0, Hex(0xE0B860)}, {0.4, Hex(0x9A6A24)}, {1, Hex(0x3A2408)}});
      cairo_fill(cr);
      quad(h0 + rim, h1 - rim, t0 + rim, t1 - rim);
      if (map) {
        FillProcedural(cr, [&](double x, double y) {
          double n = Fbm(x * 0.05, y * 0.05, 0x5354 + 21, 4);
          Rgb c = Mix(Hex(0x8A7048), Hex(0xC8AC78), n);
          return L.Shade(c, x, y);
        });
      } else {
        FillProcedural(cr, [&](double x, double y) {
          double n = Fbm(x * 0.04, y * 0.04, 0x5354 + 22, 3);
          Rgb c = Mix(Hex(0x1A120C), Hex(0x3A2A1C), n);
          return L.Shade(c, x, y);
        });
      }
    };
    frame(185, 330, 165, 330, 14, true);
    {
      // the lake, the woods round it and the house, in brown ink
      std::vector<std::pair<double, double>> shore;
      for (int i = 0; i <= 28; ++i) {
        double a = i * 2 * kPi / 28;
        // The shoreline is an ellipse with two waves on its radius, which stays within 0.82 to
        // 1.18 of the plain one. The sines repeat after a full turn, so the last of the 29 points
        // falls on the first and the outline closes.
        double rr = 1 + 0.12 * std::sin(a * 3 + 1) + 0.06 * std::sin(a * 7);
        shore.push_back(wp(255 + 34 * rr * std::sin(a), 250 + 48 * rr * std::cos(a)));
      }
      Polygon(cr, shore);
      SetRgb(cr, Hex(0x4A6A70), 0.45);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 1.3);
      SetRgb(cr, Hex(0x3A2210), 0.8);
      cairo_stroke(cr);
      // The trees have a generator of their own with a fixed seed. They stay where they are
      // however many numbers the shelves take from rng, and they come out the same in both halves.
      Rng tr(0x5354 + 23);
      for (int i = 0; i < 26; ++i) {
        double t = tr.Range(185, 315), h = tr.Range(200, 318);
        double dt = (t - 250) / 60, dh = (h - 255) / 42;
        // Trees in the lake are skipped. The test ellipse has half axes of about 63 by 44, a
        // little more than the shore's greatest reach of 57 by 40, so no tree's centre lands in
        // the water. Both coordinates are drawn before the skip, so a skipped tree does not shift
        // the numbers the next one gets.
        if (dt * dt + dh * dh < 1.1) continue;
        auto p = wp(h, t);
        cairo_move_to(cr, p.first - 2.5, p.second + 2);
        cairo_line_to(cr, p.first, p.second - 3.5);
        cairo_line_to(cr, p.first + 2.5, p.second + 2);
      }
      cairo_set_line_width(cr, 1.0);
      SetRgb(cr, Hex(0x3A2A10), 0.75);
      cairo_stroke(cr);
      auto hs = wp(300, 250);
      cairo_rectangle(cr, hs.first - 3, hs.second - 3, 6, 5);
      SetRgb(cr, Hex(0x8A1A14), 0.9);
      cairo_fill(cr);
      // a compass rose in the corner
      auto cp = wp(212, 305);
      Star(cr, cp.first, cp.second, 7, 2, 4);
      SetRgb(cr, Hex(0x5A3A18), 0.85);
      cairo_fill(cr);
    }
    frame(200, 320, 425, 480, 9, false);
    {
      // a small dark painting: the lake's far woods under a moonlit sky
      auto l0 = wp(262, 434), l1 = wp(262, 471);
      auto top = wp(311, 452), bot = wp(209, 452);
      // These bounds are the inner field of the frame just painted: 200 + 9, 320 - 9, 425 + 9 and
      // 480 - 9. If the frame or its rim changes, they and the four points above must follow.
      quad(209, 311, 434, 471);
      FillProcedural(cr, [&](double x, double y) {
        double u = Clamp01((x - l0.first) / (l1.first - l0.first));
        // The horizon is interpolated between the field's left and right ends, so it slants with
        // the wall's perspective instead of lying level across the picture.
        double hy = l0.second + (l1.second - l0.second) * u;
        double span = bot.second - top.second;
        double ridge = hy - span * (0.08 + 0.12 * Fbm(u * 3, 0.5, 0x5354 + 24, 3));
        Rgb c;
        if (y < ridge) c = Mix(Hex(0x3A4A6A), Hex(0x141C2E), Clamp01((y - top.second) / (ridge - top.second)));
        else c = Mix(Hex(0x0E1A12), Hex(0x080C08), Clamp01((y - ridge) / span * 2));
        double mx = l0.first + (l1.first - l0.first) * 0.7, my = top.second + span * 0.22;
        // Distances across are multiplied by 2.2, so the moon comes out narrower than it is high,
        // as a disc seen on a wall at an angle does.
        double d = std::hypot((x - mx) * 2.2, y - my);
        // The larger edge is given first, so the weight falls with distance: full moon within 4
        // per cent of the picture's height from its centre, nothing beyond 6 per cent.
        c = Mix(c, Hex(0xE8E4C8), Smooth(span * 0.06, span * 0.04, d));
        return L.Shade(Scale(c, 1.6), x, y);
      });
    }
  }
  // the three lamps, unlit, on the right wall (the game lights them with its glow)
  const double lamp_scale[3] = {0.75, 0.95, 1.2};
  // Index i picks the position and the size together, so lamp_scale must keep the order of the
  // lamp positions in the layout: smallest first, largest last.
  for (int i = 0; i < 3; ++i) PaintStudyLamp(cr, layout::kSRLampX[i], layout::kSRLampY[i], lamp_scale[i]);
  // desk in front with maps, a globe and a dark candle
  {
    PaintFloorShadow(cr, 450, 700, 260, 40, 0.6);
    Polygon(cr, {{230, 600}, {690, 600}, {720, 640}, {200, 640}});
    LinearSource(cr, 0, 600, 0, 640, {{0, Hex(0x7A4A26)}, {1, Hex(0x4A2A14)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 200, 640, 520, 26);
    LinearSource(cr, 0, 640, 0, 666, {{0, Hex(0x3A2010)}, {1, Hex(0x1A0C06)}});
    cairo_fill(cr);
    for (double lx : {214.0, 690.0}) {
      // The legs start at the lower edge of the desk's front, 640 + 26 = 666, and are 102 high, so
      // they end at 768, the bottom of the scene.
      cairo_rectangle(cr, lx, 666, 18, 102);
      LinearSource(cr, lx, 0, lx + 18, 0, {{0, Hex(0x1A0C06)}, {0.4, Hex(0x4A2A14)}, {1, Hex(0x140804)}});
      cairo_fill(cr);
    }
    // maps
    cairo_save(cr);
    // The map is drawn around its own origin and tilted by 0.05 radians. The restore after the red
    // mark ends this, and the globe below uses scene coordinates again.
    cairo_translate(cr, 420, 615);
    cairo_rotate(cr, -0.05);
    Polygon(cr, {{-120, -12}, {100, -14}, {118, 18}, {-130, 20}});
    LinearSource(cr, -120, 0, 120, 0, {{0, Hex(0xD8C08A)}, {0.5, Hex(0xE8D4A0)}, {1, Hex(0xB89A60)}});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.35, 0.22, 0.1, 0.7);
    cairo_move_to(cr, -100, 8);
    cairo_curve_to(cr, -60, -6, -20, 14, 20, 0);
    cairo_curve_to(cr, 50, -8, 70, 10, 100, 4);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.6, 0.1, 0.1, 0.8);
    cairo_arc(cr, 40, 2, 3, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    // globe
    cairo_arc(cr, 630, 560, 34, 0, 2 * kPi);
    RadialSource2(cr, 618, 546, 2, 630, 560, 34, {{0, Hex(0xD8C890)}, {0.5, Hex(0x7A8A5A)}, {1, Hex(0x2A2A1A)}});
    cairo_fill(cr);
    // Cairo's angles grow clockwise on screen, with 0.5 pi pointing down. The ring runs from 0.6
    // pi round to 2.4 pi, so its gap is at the bottom, above the stand.
    cairo_arc(cr, 630, 560, 40, 0.6 * kPi, 2.4 * kPi);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, Hex(0xB08030));
    cairo_stroke(cr);
    Polygon(cr, {{618, 600}, {642, 600}, {650, 612}, {610, 612}});
    SetRgb(cr, Hex(0x5A3A14));
    cairo_fill(cr);
    PaintCandle(cr, 270, 612, 40, 9, false);
    // ink pot and quill
    cairo_arc(cr, 560, 612, 9, 0, 2 * kPi);
    SetRgb(cr, Hex(0x101420));
    cairo_fill(cr);
    cairo_move_to(cr, 560, 606);
    cairo_curve_to(cr, 566, 580, 580, 560, 596, 548);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, Hex(0xE8E0D0));
    cairo_stroke(cr);
  }
  // a high-backed chair pushed back from the desk, turned a little towards us
  {
    const Rgb wd = Hex(0x1E0E06), wm = Hex(0x5A3018), wl = Hex(0x8A5230);
    PaintFloorShadow(cr, 800, 712, 70, 12, 0.55);
    // A leg runs from its top (x0, y0) to its foot (x1, y1) and tapers from width w to 0.8 * w.
    // The back pair is painted before the seat and the front pair after it, so that the seat hides
    // the one and is overlapped by the other.
    auto leg = [&](double x0, double y0, double x1, double y1, double w) {
      Polygon(cr, {{x0 - w / 2, y0}, {x0 + w / 2, y0}, {x1 + w * 0.4, y1}, {x1 - w * 0.4, y1}});
      LinearSource(cr, x0 - w, 0, x0 + w, 0, {{0, wd}, {0.45, wm}, {1, wd}});
      cairo_fill(cr);
    };
    leg(772, 650, 768, 708, 8);   // back legs, further away
    leg(838, 650, 842, 704, 8);
    // seat: a frame in perspective with a red cushion
    Polygon(cr, {{762, 640}, {846, 640}, {862, 664}, {748, 664}});
    LinearSource(cr, 0, 640, 0, 664, {{0, wl}, {1, wm}});
    cairo_fill(cr);
    cairo_rectangle(cr, 748, 664, 114, 9);
    LinearSource(cr, 0, 664, 0, 673, {{0, wm}, {1, wd}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 768, 641);
    cairo_curve_to(cr, 790, 634, 820, 634, 842, 641);
    cairo_curve_to(cr, 852, 650, 856, 656, 854, 661);
    cairo_curve_to(cr, 820, 666, 790, 666, 756, 661);
    cairo_curve_to(cr, 754, 654, 758, 648, 768, 641);
    cairo_close_path(cr);
    RadialSource2(cr, 790, 642, 2, 805, 652, 60, {{0, Hex(0xB03A30)}, {0.6, Hex(0x7A1A18)}, {1, Hex(0x3A0808)}});
    cairo_fill(cr);
    leg(754, 672, 752, 766, 10);  // front legs, turned
    leg(856, 672, 860, 762, 10);
    cairo_rectangle(cr, 756, 726, 102, 5);  // stretcher
    SetRgb(cr, wd);
    cairo_fill(cr);
    // the back: two posts with finials, a carved crest rail and turned spindles
    for (double px : {766.0, 842.0}) {
      cairo_rectangle(cr, px - 5, 486, 10, 156);
      LinearSource(cr, px - 5, 0, px + 5, 0, {{0, wd}, {0.4, wl}, {1, wd}});
      cairo_fill(cr);
      cairo_arc(cr, px, 480, 7, 0, 2 * kPi);
      RadialSource2(cr, px - 2, 477, 1, px, 480, 7, {{0, Hex(0xA8703C)}, {1, wd}});
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 766, 494);
    cairo_curve_to(cr, 786, 484, 822, 484, 842, 494);
    cairo_line_to(cr, 842, 514);
    cairo_curve_to(cr, 822, 506, 786, 506, 766, 514);
    cairo_close_path(cr);
    LinearSource(cr, 0, 486, 0, 514, {{0, wl}, {1, wd}});
    cairo_fill(cr);
    cairo_rectangle(cr, 766, 600, 76, 8);
    LinearSource(cr, 0, 600, 0, 608, {{0, wm}, {1, wd}});
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
      // The spindles stand at x 782, 797, 812 and 827, evenly about the middle between the posts
      // at 766 and 842. They end at y 600, on the top edge of the lower rail.
      double sx = 782 + i * 15;
      cairo_new_path(cr);
      cairo_move_to(cr, sx - 2, 510);
      cairo_curve_to(cr, sx - 5, 530, sx - 5, 560, sx - 2, 600);
      cairo_line_to(cr, sx + 2, 600);
      cairo_curve_to(cr, sx + 5, 560, sx + 5, 530, sx + 2, 510);
      cairo_close_path(cr);
      LinearSource(cr, sx - 4, 0, sx + 4, 0, {{0, wd}, {0.4, wm}, {1, wd}});
      cairo_fill(cr);
    }
  }
  // the rug
  Polygon(cr, {{250, 690}, {980, 690}, {1120, 768}, {120, 768}});
  FillProcedural(cr, [](double x, double y) {
    // Undoes the perspective: the sideways distance is divided by the depth below the horizon at y
    // 380, so lines of equal u run towards the back. At the near corner (1120, 768) u is 500 / 388
    // * 200, about 258. The rug starts at y 690, so the divisor is at least 310.
    double u = (x - 620) / (y - 380) * 200, v = y;
    // Distance to the nearest border line: the sides at u 250 either way, and the far edge at y
    // 700, where the factor 3 makes the stripe thinner. Below 8 the pixel is gold, which gives 242
    // to 258 at the sides but only 2.7 pixels either way at the back.
    double border = std::min(std::fabs(std::fabs(u) - 250), std::fabs(v - 700) * 3);
    Rgb c = Mix(Hex(0x4A1414), Hex(0x7A2A1A), Fbm(u * 0.02, v * 0.05, 0x5354 + 9, 3));
    if (border < 8) c = Hex(0x8A6A2A);
    return Px{c.r * 0.8, c.g * 0.8, c.b * 0.8, 1};
  });
  // the window's light on the floor and in the air
  PaintBeam(cr, {{140, 120}, {300, 90}, {760, 700}, {420, 768}}, Hex(0xE0B8A0), 0.12);
  PaintMotes(cr, rng, 200, 200, 700, 700, 60, Hex(0xFFE8D0), 0.25);
}

// [SECTION] Corridor

constexpr double kCorrFloorY = 600;
// The back wall reaches from x -200 to 1480, beyond both sides of the picture, so no side wall
// comes into view and PaintCorridor fills none.
const Room kCorridor = {-200, 40, 1480, kCorrFloorY, 624, 360, 900};

// The middle of door k, 0 to 5. The backdrop and the light overlay of DrawCorridorDoor both take
// it from here, which keeps the light on its door.
double DoorCentre(int k) { return kDoorColumnX[k] + kDoorColumnW / 2; }

// The door leaf outline (round-headed) of door k, slightly inset by `in`.
void DoorPath(cairo_t* cr, int k, double in) {
  // A positive inset shrinks the leaf and a negative one grows it; the bottom edge stays put. The
  // inset is added to top and taken from hw, so top + hw does not change: the arches for all
  // insets share one centre and form even bands. The path is only added, so any earlier path must
  // already have been painted.
  const double cx = DoorCentre(k), hw = layout::kDoorW / 2 - in;
  const double top = layout::kDoorTopY + in, bottom = layout::kDoorBottomY;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - hw, bottom);
  cairo_line_to(cr, cx - hw, top + hw);
  cairo_arc(cr, cx, top + hw, hw, kPi, 2 * kPi);
  cairo_line_to(cr, cx + hw, bottom);
  cairo_close_path(cr);
}

// Room symbols above the doors: book, leaf, flask, note, star, gear.
void RoomSymbol(cairo_t* cr, int k, double x, double y, double s) {
  // Builds the path of symbol k and leaves the painting to the caller. Cairo keeps the current
  // path out of its saved state, so the shape outlives the restore at the end, already placed and
  // scaled. A k outside 0 to 5 adds nothing.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (k) {
    case 0:
      Polygon(cr, {{-9, -5}, {0, -3}, {0, 7}, {-9, 5}});
      Polygon(cr, {{9, -5}, {0, -3}, {0, 7}, {9, 5}});
      break;
    case 1:
      cairo_move_to(cr, -8, 7);
      cairo_curve_to(cr, -10, -6, 4, -10, 9, -8);
      cairo_curve_to(cr, 8, 2, 0, 8, -8, 7);
      break;
    case 2:
      cairo_move_to(cr, -3, -9);
      cairo_line_to(cr, 3, -9);
      cairo_line_to(cr, 3, -3);
      cairo_line_to(cr, 8, 7);
      cairo_line_to(cr, -8, 7);
      cairo_line_to(cr, -3, -3);
      cairo_close_path(cr);
      break;
    case 3:
      Ellipse(cr, -4, 5, 4, 3);
      // The stem and flag form an open path of three points; filling closes it into a triangle
      // beside the note's head.
      cairo_move_to(cr, 0, 5);
      cairo_line_to(cr, 0, -9);
      cairo_line_to(cr, 7, -6);
      break;
    case 4: Star(cr, 0, 0, 9, 4, 5); break;
    case 5:
      for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 4);
        // A tooth reaches from 10 to 6 units out, so it overlaps the disc of radius 7 by one unit
        // and leaves no gap.
        cairo_rectangle(cr, -2, -10, 4, 4);
        cairo_restore(cr);
      }
      // Without a new sub-path, cairo would join the last tooth to the start of the circle with a
      // straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
      break;
  }
  cairo_restore(cr);
}

// Paints the whole corridor from the back forwards: surfaces, round windows, doors, torches,
// pillar, then moonlight, dust and floor shadows. Doors and lock sockets take their places from
// the layout constants and DoorCentre, as the overlays further down do, so they should not be
// moved by editing numbers here.
void PaintCorridor(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  const Room& r = kCorridor;
  Lights L;
  L.ambient = {0.36, 0.36, 0.44};
  // Four of these lights belong to the torches painted at the same x further down. Those at 128
  // and 1152 have no torch; they brighten the wall towards the ends of the corridor.
  for (double tx : {256.0, 384.0, 896.0, 1024.0, 128.0, 1152.0}) L.l.push_back({tx, 340, 230, {0.75, 0.45, 0.2}});
  L.l.push_back({340, 110, 300, {0.25, 0.3, 0.45}});
  L.l.push_back({940, 110, 300, {0.25, 0.3, 0.45}});
  L.l.push_back({624, 280, 200, {0.2, 0.25, 0.2}});
  FillCeiling(cr, r, L, [](double u, double w) {
    // Ribs 10 wide repeat every 128. The remainder reaches 0 when the absolute value of u is 48,
    // since 2048 is 16 * 128, so there is a rib at 48 to 58 on both sides of the middle.
    double rib = std::fmod(std::fabs(u) + 2000, 128);
    Rgb c = StoneBlocks(u, w, 21, 64, 40, Hex(0x4A4440), Hex(0x201C1A));
    return rib < 10 ? Scale(c, 1.3) : c;
  });
  FillFloor(cr, r, L, [](double u, double w) { return Checker(u, w, 90, Hex(0x8A8078), Hex(0x2A2422), 22); });
  FillBackWall(cr, r, L, [](double x, double y) {
    Rgb c = StoneBlocks(x, y, 23, 72, 36, Hex(0x6A5E52), Hex(0x2A2420));
    // From y 540 down to the floor at 600 the stone is replaced by wood panels, 60 high. The
    // moulding at 536 to 542 then covers the seam between the two.
    if (y > 540) c = Scale(WoodPanels(x, y, 24, Hex(0x3A2214), 64, 60, 0, 540), 1.0);
    return c;
  });
  // a skirting moulding along the floor
  cairo_rectangle(cr, -10, 536, 1300, 6);
  SetRgb(cr, Hex(0x1E140C));
  cairo_fill(cr);
  // high round windows with moonlight, over doors 1 and 4
  for (double wx : {340.0, 940.0}) {
    cairo_arc(cr, wx, 110, 58, 0, 2 * kPi);
    LinearSource(cr, wx - 58, 52, wx + 58, 168, {{0, Hex(0x9A8A7A)}, {1, Hex(0x2A2420)}});
    cairo_fill(cr);
    cairo_arc(cr, wx, 110, 48, 0, 2 * kPi);
    FillProcedural(cr, [wx](double x, double y) { return NightSky(x, y, 0xC022 + 3, 60, 160, wx - 20, 90); });
    cairo_set_line_width(cr, 4);
    SetRgb(cr, Hex(0x1A1612));
    for (int i = 0; i < 4; ++i) {
      double a = i * kPi / 4;
      // Each line is a full diameter, so four of them at steps of 45 degrees make eight spokes.
      cairo_move_to(cr, wx - 48 * std::cos(a), 110 - 48 * std::sin(a));
      cairo_line_to(cr, wx + 48 * std::cos(a), 110 + 48 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_arc(cr, wx, 110, 16, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  // the six doors
  for (int k = 0; k < 6; ++k) {
    const double cx = DoorCentre(k);
    // stone surround
    cairo_save(cr);
    cairo_translate(cr, 0, 0);
    DoorPath(cr, k, -10);
    LinearSource(cr, cx - 64, 0, cx + 64, 0, {{0, Hex(0x8A7E70)}, {0.5, Hex(0x5A5046)}, {1, Hex(0x2A2420)}});
    cairo_fill(cr);
    // The fill has used up the path, so it is built again for the outline. The surround is 10
    // pixels larger than the leaf all round except at the floor; the leaf painted next covers its
    // middle and leaves that band.
    DoorPath(cr, k, -10);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, Hex(0x1A1410));
    cairo_stroke(cr);
    cairo_restore(cr);
    // the oak leaves with iron straps
    DoorPath(cr, k, 0);
    FillProcedural(cr, [&, cx](double x, double y) {
      double lx = x - cx;
      // Planks are 17.3 wide, the same step as the light seams in DrawCorridorDoor, so a change
      // here concerns that function too. Adding 200 keeps the remainder from going negative left
      // of the door's centre.
      double plank = std::fmod(lx + 200, 17.3);
      // The noise changes much faster across than down, 0.05 against 0.008 per pixel, which draws
      // it out into upright grain. Adding k to the seed gives the six doors different wood.
      Rgb wood = Mix(Hex(0x2A160A), Hex(0x5A3418), Fbm(x * 0.05, y * 0.008, 0xC022 + k, 3));
      if (plank < 1.2) wood = Scale(wood, 0.5);
      return L.Shade(wood, x, y);
    });
    for (double sy : {340.0, 460.0, 560.0}) {
      cairo_rectangle(cr, cx - layout::kDoorW / 2, sy, layout::kDoorW, 7);
      LinearSource(cr, 0, sy, 0, sy + 7, {{0, Hex(0x5A5656)}, {1, Hex(0x1A1818)}});
      cairo_fill(cr);
      for (int i = -2; i <= 2; ++i) {
        cairo_arc(cr, cx + i * 20, sy + 3.5, 1.8, 0, 2 * kPi);
        SetRgb(cr, Hex(0x9A9696));
        cairo_fill(cr);
      }
    }
    // ring handle
    cairo_arc(cr, cx + (k < 3 ? 30 : -30), 468, 8, 0, 2 * kPi);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, Hex(0x8A6A30));
    cairo_stroke(cr);
    // The outline comes after the straps, so it also covers their ends, which run right to the
    // edge of the leaf.
    DoorPath(cr, k, 0);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, Hex(0x120A04));
    cairo_stroke(cr);
    // the room's sign above the door
    Ellipse(cr, cx, 222, 16, 12);
    LinearSource(cr, cx - 16, 210, cx + 16, 234, {{0, Hex(0xE8C870)}, {1, Hex(0x6A4A14)}});
    cairo_fill(cr);
    // This only lays down the path; the colour and fill after it paint the symbol, so nothing may
    // be drawn in between.
    RoomSymbol(cr, k, cx, 222, 0.9);
    SetRgb(cr, Darken(RoomGem(k), 0.45));
    cairo_fill(cr);
  }
  // torches between the doors
  for (double tx : {256.0, 384.0, 896.0, 1024.0}) PaintSconceFlame(cr, tx, 320, 0.9);
  // the central pillar with the six sockets behind the lock plates
  {
    const double px0 = 522, px1 = 726;
    // The pillar is 204 wide and centred on x 624, the corridor's vanishing point, so it is seen
    // straight on and needs no visible sides.
    cairo_rectangle(cr, px0, 40, px1 - px0, kCorrFloorY - 40);
    FillProcedural(cr, [&](double x, double y) {
      Rgb c = StoneBlocks(x + 13, y, 25, 102, 48, Hex(0x7A6E60), Hex(0x2A2420));
      return L.Shade(c, x, y);
    });
    cairo_rectangle(cr, px0, 40, 10, kCorrFloorY - 40);
    cairo_rectangle(cr, px1 - 10, 40, 10, kCorrFloorY - 40);
    SetRgb(cr, Hex(0x1A1612), 0.5);
    cairo_fill(cr);
    // niche
    const double nx0 = layout::kLockX0 - 14, nx1 = layout::kLockX1 + 14;
    RoundRect(cr, nx0, 168, nx1 - nx0, 232, 40);
    LinearSource(cr, 0, 168, 0, 400, {{0, Hex(0x0E0C0E)}, {1, Hex(0x2A2220)}});
    cairo_fill(cr);
    RoundRect(cr, nx0 - 5, 163, nx1 - nx0 + 10, 242, 44);
    cairo_set_line_width(cr, 6);
    LinearSource(cr, nx0, 163, nx1, 405, {{0, Hex(0xE8C870)}, {0.5, Hex(0x9A7028)}, {1, Hex(0x4A3008)}});
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
      // The sockets use the lock plates' own origin, step and size, so socket k lies in the middle
      // of the space that plate k covers and comes into view when that plate is no longer drawn.
      const double y = layout::kLockY0 + layout::kLockStepY * k + layout::kLockH / 2;
      const double x = (layout::kLockX0 + layout::kLockX1) / 2;
      RoundRect(cr, layout::kLockX0 + 4, y - 10, layout::kLockX1 - layout::kLockX0 - 8, 20, 6);
      SetRgb(cr, Hex(0x1A1410));
      cairo_fill(cr);
      PaintGemSocket(cr, x, y, 6.5, RoomGem(k), 1.0);
    }
    // pedestal and a crest
    cairo_rectangle(cr, px0 - 8, 520, px1 - px0 + 16, 80);
    FillProcedural(cr, [&](double x, double y) {
      Rgb c = StoneBlocks(x, y, 26, 70, 40, Hex(0x8A7E70), Hex(0x2A2420));
      // The pedestal darkens downwards, from full brightness at its top, y 520, to 0.6 at the
      // floor, y 600.
      return L.Shade(Scale(c, 1.0 - 0.4 * (y - 520) / 80), x, y);
    });
    cairo_rectangle(cr, px0 - 12, 516, px1 - px0 + 24, 8);
    SetRgb(cr, Hex(0x9A8E7E));
    cairo_fill(cr);
    Star(cr, 624, 470, 26, 10, 6);
    LinearSource(cr, 600, 444, 650, 496, {{0, Hex(0xF0D080)}, {1, Hex(0x6A4A14)}});
    cairo_fill(cr);
  }
  // moonlight through the round windows, and warm air near the torches
  PaintBeam(cr, {{300, 120}, {380, 100}, {640, 620}, {470, 640}}, Hex(0xA8B8E0), 0.12);
  PaintBeam(cr, {{900, 100}, {980, 120}, {790, 640}, {620, 620}}, Hex(0xA8B8E0), 0.12);
  PaintMotes(cr, rng, 100, 100, 1200, 560, 70, Hex(0xE0E8FF), 0.22);
  // the doors' reflections on the polished floor
  for (int k = 0; k < 6; ++k) PaintFloorShadow(cr, DoorCentre(k), 612, 50, 10, 0.4);
}

// [SECTION] Main door

void PaintMainDoor(Canvas& c, Rng& rng) {
  // Paints the whole main door scene: floor and wall, then the arch from its stone surround
  // inwards to the leaves, the ornaments, the steps, and the banners and torches at the sides.
  cairo_t* cr = c.cr;
  const Room r = {-100, 20, 1380, 640, 640, 380, 900};
  Lights L;
  L.ambient = {0.32, 0.3, 0.36};
  L.l = {{330, 300, 320, {0.9, 0.5, 0.2}}, {950, 300, 320, {0.9, 0.5, 0.2}}, {640, 250, 380, {0.3, 0.35, 0.3}}};
  FillFloor(cr, r, L, [](double u, double w) { return StoneBlocks(u, w, 31, 120, 90, Hex(0x5A5048), Hex(0x221C18)); });
  FillBackWall(cr, r, L, [](double x, double y) { return StoneBlocks(x, y, 32, 90, 44, Hex(0x6A5E54), Hex(0x221E1A)); });
  const double cx = 640, hw = 190, top = 110, bottom = 600;
  // Adds the door's outline, inset by `in`. The centre of the round top stays at (640, 300) and
  // only the radius changes: 190 for the doors, 250 for the surround at -60. The surround is thus
  // an even band 60 wide once the doors are painted over it.
  auto arch = [&](double in) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - hw + in, bottom);
    cairo_line_to(cr, cx - hw + in, top + hw);
    cairo_arc(cr, cx, top + hw, hw - in, kPi, 2 * kPi);
    cairo_line_to(cr, cx + hw - in, bottom);
    cairo_close_path(cr);
  };
  // carved surround: voussoirs
  arch(-60);
  FillProcedural(cr, [&](double x, double y) {
    double a = std::atan2(y - (top + hw), x - cx);
    // The angle round the arch's centre is cut into steps of pi / 11, which makes 11 stones over
    // the half circle. Adding 10 pi keeps the remainder positive. A joint is 0.02 radians wide,
    // about 4 pixels at radius 220, and joints are drawn only above y 300, where the sides become
    // straight.
    double seg = std::fmod(a + 10 * kPi, kPi / 11);
    Rgb c = Mix(Hex(0x8A7A68), Hex(0x6A5C4E), Fbm(x * 0.03, y * 0.03, 33, 3));
    if (y < top + hw && seg < 0.02) c = Hex(0x2A2420);
    return L.Shade(c, x, y);
  });
  arch(-60);
  cairo_set_line_width(cr, 3);
  SetRgb(cr, Hex(0x201a16));
  cairo_stroke(cr);
  // the doors
  arch(0);
  FillProcedural(cr, [&](double x, double y) {
    // Measuring from the middle without sign mirrors the carving on the two leaves. The grain uses
    // x itself, so it is not mirrored.
    double lx = std::fabs(x - cx);
    Rgb wood = Mix(Hex(0x2A1408), Hex(0x6A3A1A), Fbm(x * 0.03, y * 0.006, 34, 4));
    // carved panels
    double px = std::fmod(lx, 95), py = std::fmod(y - top, 120);
    if (px > 12 && px < 83 && py > 14 && py < 106) wood = Scale(wood, 0.8);
    if ((px > 10 && px < 14) || (py > 12 && py < 16)) wood = Scale(wood, 1.35);
    // The dark gap between the leaves is 6 pixels wide. It is set last so that it overrides the
    // panel shading at the middle.
    if (lx < 3) wood = Hex(0x0A0604);
    return L.Shade(wood, x, y);
  });
  // gold tracery on the doors: a tree of life rising to the arch
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  LinearSource(cr, cx - 100, 140, cx + 100, 600, {{0, Hex(0xF4D890)}, {0.5, Hex(0xC09040)}, {1, Hex(0x6A4A14)}});
  cairo_move_to(cr, cx, 600);
  cairo_line_to(cr, cx, 220);
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 4; ++i) {
      // Branches leave the trunk at y 540, 450, 360 and 270, rise 90 and reach 120, 105, 90 and 75
      // to the side. They shorten upwards so that they stay inside the narrowing arch. Trunk and
      // branches are one path, painted by a single stroke.
      double y = 540 - i * 90;
      cairo_move_to(cr, cx, y);
      cairo_curve_to(cr, cx + s * 40, y - 20, cx + s * 90, y - 40, cx + s * (120 - i * 15), y - 90);
    }
  }
  cairo_stroke(cr);
  // the six sockets around the arch, lit: the rooms are awake
  for (int k = 0; k < 6; ++k) {
    double a = kPi + kPi * (k + 0.5) / 6;
    // The gems sit at radius 220, the middle of the surround between 190 and 250, at steps of 30
    // degrees from left to right. Gem 0 is at 195 degrees, which puts it at about (427, 243).
    double gx = cx + (hw + 30) * std::cos(a), gy = top + hw + (hw + 30) * std::sin(a);
    PaintGemSocket(cr, gx, gy, 14, RoomGem(k), 0.8);
  }
  // great ring handles
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, cx + s * 40, 420, 22, 0, 2 * kPi);
    cairo_set_line_width(cr, 7);
    LinearSource(cr, cx - 60, 400, cx + 60, 440, {{0, Hex(0xF4D890)}, {1, Hex(0x6A4A14)}});
    cairo_stroke(cr);
    cairo_arc(cr, cx + s * 40, 398, 9, 0, 2 * kPi);
    SetRgb(cr, Hex(0x8A6420));
    cairo_fill(cr);
  }
  // steps in front
  for (int i = 0; i < 3; ++i) {
    // The steps start at the door's foot, y 600, and grow towards the viewer: 480, 600 and 720
    // wide, each 30 high, ending at y 690.
    double y = 600 + i * 30, ext = 240 + i * 60;
    cairo_rectangle(cr, cx - ext, y, ext * 2, 30);
    LinearSource(cr, 0, y, 0, y + 30, {{0, Hex(0x9A8C7A)}, {0.3, Hex(0x6A5E52)}, {1, Hex(0x2A2420)}});
    cairo_fill(cr);
  }
  // banners and torches
  for (int s = -1; s <= 1; s += 2) {
    double bx = cx + s * 440;
    Polygon(cr, {{bx - 60, 80}, {bx + 60, 80}, {bx + 60, 440}, {bx, 400}, {bx - 60, 440}});
    FillProcedural(cr, [&](double x, double y) {
      // The brightness waves between 0.6 and 1.0 across the cloth, measured from the banner's own
      // middle, so both banners hang in the same folds.
      double fold = 0.8 + 0.2 * std::sin((x - bx) * 0.15);
      Rgb c = Scale(Hex(0x1E3A6A), fold);
      return L.Shade(c, x, y);
    });
    Star(cr, bx, 220, 34, 14, 6);
    SetRgb(cr, Hex(0xD8B050));
    cairo_fill(cr);
    cairo_rectangle(cr, bx - 66, 74, 132, 10);
    SetRgb(cr, Hex(0x3A2A1A));
    cairo_fill(cr);
    PaintSconceFlame(cr, cx + s * 300, 300, 1.3);
  }
  PaintMotes(cr, rng, 200, 150, 1080, 600, 60, Hex(0xFFE0B0), 0.25);
  PaintBloom(cr, cx, 300, 300, Hex(0x6A7A50), 0.12);
}

// [SECTION] Final room

// The vault springs from the column tops at this height on the back wall and rises this far.
constexpr double kVaultSpringY = 230, kVaultRise = 150;

// Paints the whole final hall. The vault has to follow the walls, because it is transparent where
// they should show; the window, columns and dais then go over it, with the light last. Columns,
// vault and arch all rely on kVaultSpringY, which is why they meet.
void PaintFinal(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr;
  // the back wall reaches up into the end arch of the vault
  const Room r = {380, 70, 900, 470, 640, 330, 1200};
  Lights L;
  L.ambient = {0.75, 0.74, 0.72};
  L.l = {{640, 180, 500, {0.6, 0.55, 0.4}}, {200, 100, 600, {0.5, 0.45, 0.3}}, {480, 720, 300, {0.35, 0.45, 0.45}}};
  FillFloor(cr, r, L, [](double u, double w) {
    Rgb c = Checker(u, w, 110, Hex(0xD8D0C0), Hex(0xA89C88), 41);
    // Two gold rings inlaid in the floor around u -140, w 1050: one of radius 160, 10 wide, and
    // one of radius 130, 4 wide. They are set in floor coordinates, so the floor's perspective
    // flattens them.
    double circle = std::hypot(u + 140, (w - 1050) * 0.9);
    if (std::fabs(circle - 160) < 5 || std::fabs(circle - 130) < 2) c = Hex(0xFFE8A0);
    return c;
  });
  auto sideWall = [](double h, double w) {
    Rgb c = StoneBlocks(w, h, 43, 110, 60, Hex(0xC0B4A0), Hex(0x8A7E6E));
    double col = std::fmod(w + 3000, 240);
    if (col < 40) c = Lighten(c, 0.15);
    return c;
  };
  FillSideWall(cr, r, true, L, sideWall);
  FillSideWall(cr, r, false, L, sideWall);
  FillBackWall(cr, r, L, [](double x, double y) { return StoneBlocks(x, y, 44, 70, 36, Hex(0xD0C4AE), Hex(0x9A8E7A)); });
  // The barrel vault: an elliptical half-cylinder springing from the tops of the columns. Every
  // pixel above the walls is traced onto it (in back-wall units: a point at scale k of its
  // screen offset from the vanishing point), so ribs and coffers recede with the room.
  {
    // With this room W is 260, half the back wall's width; hs is 100, the springing height above
    // the horizon; V is 150, the rise.
    const double W = r.vx - r.bx0, hs = r.vy - kVaultSpringY, V = kVaultRise;
    cairo_rectangle(cr, -10, -10, layout::kSceneW + 20, kVaultSpringY + 20);
    FillProcedural(cr, [&](double x, double y) {
      const double X = x - r.vx, Y = r.vy - y;
      // Only points above the horizon can meet the vault. This also keeps A above zero for the
      // division below.
      if (Y <= 0) return Px{0, 0, 0, 0};
      // Putting the point (X * k, Y * k) into the ellipse lat^2 / W^2 + (height - hs)^2 / V^2 = 1
      // gives this quadratic in k. C is negative as long as hs is less than V, so there is exactly
      // one positive root, the one taken with the plus sign.
      const double A = X * X / (W * W) + Y * Y / (V * V), B = -2 * Y * hs / (V * V), C = hs * hs / (V * V) - 1;
      // Example on the middle line, X 0: at the top of the picture Y is 330 and k is 250 / 330 =
      // 0.758, which is 291 in front of the back wall. At y 80 Y is 250 and k is 1: the crown of
      // the end arch.
      const double k = (-B + std::sqrt(std::max(0.0, B * B - 4 * A * C))) / (2 * A);
      const double lat = X * k, Hh = Y * k;
      // the back wall shows inside the end arch, the walls below the springing line
      const double edge_k = Smooth(0.996, 1.004, k), edge_h = Smooth(hs - 0.6, hs + 0.6, Hh);
      // A k above 1 would lie behind the back wall, and a height below hs belongs to the side
      // walls; in both cases the pixel turns transparent and shows what is already painted. The
      // narrow ramps smooth the two edges.
      const double a = (1 - edge_k) * edge_h;
      if (a <= 0) return Px{0, 0, 0, 0};
      const double t = r.depth * (1 - std::min(k, 1.0));
      const double th = std::atan2((Hh - hs) / V, lat / W);  // 0 right springing .. pi left
      // ribs across the vault over every column, and three running along it
      const double bay = std::fmod(t - 150 + 2600, 260.0);
      const double rib_w = 14;
      // Distance to the nearest cross rib, from 0 to 130. The ribs lie at t 150, 410, 670 and 930,
      // the same as the columns painted later; the added 2600 is ten whole bays, so it avoids a
      // negative remainder without moving them.
      const double across = std::min(bay, 260 - bay);
      const double panel = std::fmod(th / (kPi / 8) + 16, 1.0);
      // The angle to the nearest lengthwise rib, turned into a length with W as the radius.
      // Between two ribs it reaches at most pi / 16 * 260, about 51.
      const double along = std::min(panel, 1 - panel) * (kPi / 8) * W;
      Rgb c = Plaster(lat * 0.7 + th * 90, t, 42, Hex(0xCEC2AA));
      // coffers: each panel sunk a little, darker towards its rims
      double sink = Smooth(rib_w, rib_w + 30, across) * Smooth(6, 26, along);
      c = Scale(c, 0.82 + 0.18 * sink);
      if (sink > 0.9) {
        // a gilded rosette in the middle of each coffer
        double mu = (std::floor(th / (kPi / 8)) + 0.5) * (kPi / 8);
        // Offsets from the middle of the coffer, across and along the hall. across is 130 halfway
        // between two ribs, so dt is 0 there and falls off alike on both sides.
        double du = (th - mu) * W, dt = across - 130;
        double rr = std::hypot(du * 1.2, dt * 0.8);
        if (rr < 12) c = Mix(c, Hex(0xE8C878), 0.45 * Smooth(12, 8, rr));
      }
      if (across < rib_w || along < 5) {
        // e is 0 on the middle of a rib and 1 at its edge, so the mix goes from 0.35 to 0.75 and
        // the rib looks rounded. Where ribs cross, the cross rib wins.
        double e = across < rib_w ? across / rib_w : along / 5;
        c = Mix(Hex(0xF2E4C0), Hex(0xB89A60), 0.35 + 0.4 * e * e);
      }
      // the round of the vault: brighter at the crown, shaded towards the springing
      double crown = std::sin(th);
      // The brightness is 0.62 at the springing, where the sine is 0, and 1.07 at the crown, where
      // it is 1.
      c = Scale(c, 0.62 + 0.45 * crown);
      return L.Shade(c, x, y, a);
    });
    // the end arch framing the back wall
    cairo_save(cr);
    // The half ellipse is a unit half circle stretched by W and V. The stretch is undone before
    // the stroke; otherwise the line's width would be stretched with it. The negative arc from 0
    // to pi passes over the top, as y grows downwards.
    cairo_translate(cr, r.vx, kVaultSpringY);
    cairo_scale(cr, W, V);
    cairo_arc_negative(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 9);
    LinearSource(cr, 0, kVaultSpringY - V, 0, kVaultSpringY, {{0, Hex(0xFFF4D8)}, {1, Hex(0xB8A070)}});
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, r.vx, kVaultSpringY);
    cairo_scale(cr, W - 7, V - 7);
    cairo_arc_negative(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, Hex(0xC89A40), 0.9);
    cairo_stroke(cr);
  }
  // the rose window at the back, blazing
  {
    const double wx = 640, wy = 230, wr = 96;
    cairo_arc(cr, wx, wy, wr + 12, 0, 2 * kPi);
    SetRgb(cr, Hex(0xA89A80));
    cairo_fill(cr);
    cairo_arc(cr, wx, wy, wr, 0, 2 * kPi);
    RadialSource(cr, wx, wy, 0, wr, {{0, Hex(0xFFFFF8)}, {0.5, Hex(0xFFF0C0)}, {1, Hex(0xE8C070)}});
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    SetRgb(cr, Hex(0x9A8A6A));
    for (int i = 0; i < 12; ++i) {
      double a = i * kPi / 6;
      cairo_move_to(cr, wx + 22 * std::cos(a), wy + 22 * std::sin(a));
      cairo_line_to(cr, wx + wr * std::cos(a), wy + wr * std::sin(a));
      // Starts a new sub-path so that no line joins the spoke's end to the small circle. The
      // circles sit 15 degrees on from the spokes, midway between them.
      cairo_new_sub_path(cr);
      cairo_arc(cr, wx + 60 * std::cos(a + kPi / 12), wy + 60 * std::sin(a + kPi / 12), 14, 0, 2 * kPi);
    }
    cairo_stroke(cr);
    cairo_arc(cr, wx, wy, 22, 0, 2 * kPi);
    cairo_stroke(cr);
    PaintBloom(cr, wx, wy, 330, Hex(0xFFF0C0), 0.55);
  }
  // columns receding on both sides
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 4; ++i) {
      // Columns are painted from the farthest to the nearest, so the near ones overlap. At t 150,
      // k is 0.875 and the column 29.7 wide; at t 930, k is 0.225 and it is 115.6 wide.
      double t = 150 + i * 260;
      double xb, yb, xt, yt;
      WallPoint(r, s == 0, 0, t, xb, yb);
      // The top is the springing height, 470 - 230 = 240 above the floor, so each column ends
      // where the vault begins.
      WallPoint(r, s == 0, r.by1 - kVaultSpringY, t, xt, yt);
      double k = 1 - t / r.depth;
      double w = 26 / k;
      // Moves the column from the wall towards the middle of the hall by 0.7 of its width, to the
      // right on the left side and to the left on the right side.
      double off = (s == 0 ? 1 : -1) * w * 0.7;
      cairo_rectangle(cr, xb + off - w / 2, yt, w, yb - yt);
      LinearSource(cr, xb + off - w / 2, 0, xb + off + w / 2, 0,
                   {{0, Hex(0x9A8E7A)}, {0.35, Hex(0xFFF8E8)}, {0.7, Hex(0xD8CCB4)}, {1, Hex(0x8A7E6A)}});
      cairo_fill(cr);
      cairo_rectangle(cr, xb + off - w * 0.7, yt - w * 0.3, w * 1.4, w * 0.35);
      cairo_rectangle(cr, xb + off - w * 0.7, yb - w * 0.35, w * 1.4, w * 0.35);
      SetRgb(cr, Hex(0xC8BCA4));
      cairo_fill(cr);
    }
  }
  // the dais where the keeper stands, and its rune circle
  {
    const double dx = 480, dy = layout::kRavoFeetY - 12;
    // The same ellipse is painted twice, the darker one 14 pixels lower; the strip left showing is
    // the side of the platform.
    Ellipse(cr, dx, dy + 14, 230, 40);
    SetRgb(cr, Hex(0x8A7E6A));
    cairo_fill(cr);
    Ellipse(cr, dx, dy, 230, 40);
    LinearSource(cr, 0, dy - 40, 0, dy + 40, {{0, Hex(0xFFF8E8)}, {1, Hex(0xC8BCA4)}});
    cairo_fill(cr);
    Ellipse(cr, dx, dy, 190, 30);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, Hex(0xFFD870), 0.9);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
      double a = i * kPi / 3 + 0.3;
      // The gems lie on the gold ring just drawn, with the same half axes of 190 and 30. They are
      // painted after it to cover the line.
      PaintGemSocket(cr, dx + 190 * std::cos(a), dy + 30 * std::sin(a), 7, RoomGem(i), 1.0);
    }
    PaintBloom(cr, dx, dy - 60, 260, Hex(0xFFF0C0), 0.35);
  }
  PaintBeam(cr, {{0, 0}, {160, 0}, {640, 768}, {260, 768}}, Hex(0xFFF4D0), 0.2);
  PaintBeam(cr, {{560, 140}, {720, 140}, {820, 768}, {420, 768}}, Hex(0xFFF4D0), 0.15);
  PaintMotes(cr, rng, 100, 80, 1180, 700, 140, Hex(0xFFF8E0), 0.5);
}

}  // namespace

// [SECTION] Halves

void DrawStudyHalf(Canvas& c, Rng& rng, int half) {
  // Both halves run the same painter for the whole scene. PaintStudy knows nothing of halves, so
  // BeginHalf has to come before it, and FinishBackdrop works on the painted result.
  BeginHalf(c, half);
  PaintStudy(c, rng);
  FinishBackdrop(c, 0x5354 + half, 0.5);
}

// Works as DrawStudyHalf does: set up the half, paint the whole scene, finish. half is also added
// to the finishing seed, so the two halves get different seeds.
void DrawCorridorHalf(Canvas& c, Rng& rng, int half) {
  BeginHalf(c, half);
  PaintCorridor(c, rng);
  FinishBackdrop(c, 0xC022 + half, 0.5);
}

void DrawMainDoorHalf(Canvas& c, Rng& rng, int half) {
  BeginHalf(c, half);
  PaintMainDoor(c, rng);
  FinishBackdrop(c, 0x4D44 + half, 0.5);
}

void DrawFinalHalf(Canvas& c, Rng& rng, int half) {
  BeginHalf(c, half);
  PaintFinal(c, rng);
  // The third argument is half of what the other three scenes pass, and this is the only one of
  // them to give a fourth.
  FinishBackdrop(c, 0x4652 + half, 0.25, 0.025);
}

// [SECTION] Overlays

void DrawStudyStreak(Canvas& c, Rng&, int) {
  // Three passes of this square fall from the window on the left wall into the room.
  cairo_t* cr = c.cr;
  // The beams are added to this ground at the end, so it must be black: any other colour would be
  // summed into them.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  Layer l(cr);
  const double beams[3][2] = {{20, 16}, {52, 11}, {82, 14}};  // start u along the top, half width
  for (auto& b : beams) {
    const double dx = 0.62, dy = 0.78, len = 250;
    // (0.62, 0.78) is a direction of nearly unit length. The first beam runs from u 20 at the top
    // to about (175, 195) and widens from 16 to 28.8 either side. Its colour reaches alpha 0 at
    // that end, so it leaves no hard edge.
    double ex = b[0] + dx * len, ey = dy * len;
    Polygon(l.cr, {{b[0] - b[1], 0}, {b[0] + b[1], 0}, {ex + b[1] * 1.8, ey}, {ex - b[1] * 1.8, ey}});
    LinearSource(l.cr, b[0], 0, ex, ey,
                 {{0, Hex(0xFFE6C0), 0.9}, {0.35, Hex(0xF0C8A0), 0.55}, {1, Hex(0xA07860), 0.0}});
    cairo_fill(l.cr);
  }
  l.Blur(7);
  l.PaintOnto(cr, 1.0, CAIRO_OPERATOR_ADD);
}

void DrawStudyScreen(Canvas& c, Rng&, int) {
  // The woken screen: a luminous map of the estate, the way to the corridor marked.
  cairo_t* cr = c.cr;
  const double S = c.w;
  // The picture is laid out in 256 units and scaled to the canvas, so the sizes 256 and 128 share
  // one set of numbers.
  cairo_scale(cr, S / 256.0, S / 256.0);
  auto glass = [](cairo_t* g) { RoundRect(g, 16, 16, 224, 224, 22); };
  glass(cr);
  RadialSource(cr, 128, 118, 10, 160, {{0, Hex(0xE8FFF4)}, {0.35, Hex(0x8AE8C8)}, {0.8, Hex(0x1E8A78)}, {1, Hex(0x0A3A40)}});
  cairo_fill(cr);
  cairo_save(cr);
  // The outline is built afresh for the fill, the clip and the rim, since each of them uses up the
  // path. The clip keeps the map on the glass; the restore lifts it before the rim is drawn, or
  // the outer half of that stroke would be cut off.
  glass(cr);
  cairo_clip(cr);
  // the map: lake, forest, the house and rooms
  cairo_set_line_width(cr, 2.2);
  cairo_set_source_rgba(cr, 0.05, 0.3, 0.3, 0.75);
  cairo_move_to(cr, 30, 200);
  cairo_curve_to(cr, 70, 170, 60, 230, 110, 214);
  cairo_curve_to(cr, 150, 200, 140, 240, 200, 226);
  cairo_stroke(cr);
  for (int i = 0; i < 14; ++i) {
    // Two rows of seven trees, the second 14 to the right and 20 lower, with odd-numbered trees 4
    // lower still. Tree 8 stands at x 30 + 30 + 14 = 74, y 180.
    double x = 30 + (i % 7) * 30 + (i / 7) * 14, y = 160 + (i / 7) * 20 + (i % 2) * 4;
    Polygon(cr, {{x, y - 9}, {x + 6, y + 3}, {x - 6, y + 3}});
  }
  cairo_fill(cr);
  RoundRect(cr, 70, 50, 116, 80, 6);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    // Six rooms in two rows of three: room 4 has its corner at x 80 + 34 = 114, y 58 + 38 = 96.
    double x = 80 + (i % 3) * 34, y = 58 + (i / 3) * 38;
    RoundRect(cr, x, y, 28, 28, 3);
    cairo_stroke(cr);
  }
  // the path, dotted, to a glowing door
  cairo_set_source_rgba(cr, 0.9, 0.2, 0.2, 0.9);
  const double dash[2] = {4, 5};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, 60, 214);
  cairo_curve_to(cr, 100, 180, 120, 150, 128, 130);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  Glow(cr, 128, 128, 26, {1, 1, 0.85}, 0.95, CAIRO_OPERATOR_OVER);
  Star(cr, 128, 128, 10, 3, 4, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
  // glass sheen and a soft rim that melts into the frame
  RoundRect(cr, 26, 22, 120, 40, 16);
  LinearSource(cr, 0, 22, 0, 62, {{0, {1, 1, 1}, 0.35}, {1, {1, 1, 1}, 0}});
  cairo_fill(cr);
  glass(cr);
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgba(cr, 0.02, 0.15, 0.15, 0.6);
  cairo_stroke(cr);
}

void DrawCorridorStreak(Canvas& c, Rng&, int right) {
  // Moonlight from the round window over door 1 (door 4 for the right one) falling towards
  // the middle of the floor. The right streak is the left one mirrored.
  cairo_t* cr = c.cr;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  if (right) {
    // The mirror is set before the scene transform, so it acts last on a point, on finished
    // texture coordinates: x becomes 256 - x. This relies on a texture 256 wide, as the scale
    // below does.
    cairo_translate(cr, 256, 0);
    cairo_scale(cr, -1, 1);
  }
  // in scene coordinates of the left streak: x 240..640, y 32..873
  cairo_scale(cr, 256.0 / layout::kCStreakW, 256.0 / layout::kCStreakH);
  cairo_translate(cr, -layout::kCStreak1X, -layout::kCStreakY);
  // The layer is made after the transforms because the shafts below are given in scene
  // coordinates. The second shaft is a narrower, brighter core inside the first.
  Layer l(cr);
  Polygon(l.cr, {{302, 90}, {378, 80}, {640, 640}, {470, 660}});
  LinearSource(l.cr, 340, 90, 560, 650, {{0, Hex(0xC8D8FF), 0.85}, {0.5, Hex(0x9AB0E0), 0.45}, {1, Hex(0x6070A0), 0.0}});
  cairo_fill(l.cr);
  Polygon(l.cr, {{325, 95}, {350, 92}, {520, 560}, {470, 566}});
  LinearSource(l.cr, 340, 90, 500, 560, {{0, Hex(0xE8F0FF), 0.7}, {1, Hex(0x9AB0E0), 0.0}});
  cairo_fill(l.cr);
  l.Blur(6);
  l.PaintOnto(cr, 1.0, CAIRO_OPERATOR_ADD);
}

void DrawCorridorDoor(Canvas& c, Rng&, int k) {
  // Light from behind door k: its leaf glows at the seams, a halo round the arch, a pool on
  // the floor. Black everywhere else, since the game adds it over the whole picture.
  cairo_t* cr = c.cr;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  // The black ground is laid first; from here on the drawing uses the scene coordinates of
  // DoorCentre and DoorPath, the same as in the backdrop.
  BeginWholePicture(c);
  const double cx = DoorCentre(k);
  Layer halo(cr);
  // The halo starts 16 pixels outside the leaf, beyond the 10 pixel stone surround. It has its own
  // layer, so the blur softens it and the pool of light but not the sharp seams drawn later.
  DoorPath(halo.cr, k, -16);
  cairo_set_source_rgba(halo.cr, 1.0, 0.78, 0.4, 0.55);
  cairo_fill(halo.cr);
  Ellipse(halo.cr, cx, 620, 90, 22);
  cairo_set_source_rgba(halo.cr, 1.0, 0.75, 0.4, 0.45);
  cairo_fill(halo.cr);
  halo.Blur(10);
  halo.PaintOnto(cr, 1.0, CAIRO_OPERATOR_ADD);
  DoorPath(cr, k, 2);
  RadialSource(cr, cx, 440, 10, 190, {{0, Hex(0x8A6A3A)}, {0.7, Hex(0x5A3A18)}, {1, Hex(0x3A2410)}});
  // From here the leaf, the seams and the edge add up, so they are brightest where they cross. The
  // operator is set back to OVER at the end so that later drawing on this context is not added as
  // well.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_fill(cr);
  // bright seams between the planks and round the edge
  cairo_save(cr);
  DoorPath(cr, k, 0);
  // The seams are plain rectangles from the top of the arch to the floor; the clip cuts them to
  // the round head of the leaf.
  cairo_clip(cr);
  for (double x = cx - layout::kDoorW / 2; x < cx + layout::kDoorW / 2; x += 17.3) {
    cairo_rectangle(cr, x - 0.8, layout::kDoorTopY, 1.6, layout::kDoorBottomY - layout::kDoorTopY);
  }
  cairo_set_source_rgba(cr, 1, 0.85, 0.5, 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
  DoorPath(cr, k, 0);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.9);
  cairo_stroke(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void DrawCorridorLock(Canvas& c, Rng&, int) {
  // An iron bar across the socket with a padlock: shown 91 x 31.
  cairo_t* cr = c.cr;
  cairo_scale(cr, c.w / (layout::kLockX1 - layout::kLockX0), c.h / layout::kLockH);
  // After the scale one unit is one pixel of the plate as shown, so the numbers below are
  // on-screen sizes whatever the size of the texture.
  const double W = layout::kLockX1 - layout::kLockX0, H = layout::kLockH;
  RoundRect(cr, 2, 8, W - 4, H - 16, 4);
  LinearSource(cr, 0, 8, 0, H - 8, {{0, Hex(0x9A9AA0)}, {0.4, Hex(0x5A5A62)}, {1, Hex(0x1E1E24)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetRgb(cr, Hex(0x0A0A0E));
  cairo_stroke(cr);
  for (double x : {8.0, W - 8}) {
    cairo_arc(cr, x, H / 2, 2.2, 0, 2 * kPi);
    RadialSource2(cr, x - 0.7, H / 2 - 0.7, 0, x, H / 2, 2.2, {{0, Hex(0xE0E0E8)}, {1, Hex(0x2A2A30)}});
    cairo_fill(cr);
  }
  // padlock in the middle
  const double mx = W / 2;
  cairo_arc(cr, mx, 11, 6.5, kPi, 2 * kPi);
  cairo_set_line_width(cr, 3);
  SetRgb(cr, Hex(0xB0B0B8));
  cairo_stroke(cr);
  // The body starts at y 10, just above the ends of the shackle at y 11, and is painted after it,
  // so it hides them.
  RoundRect(cr, mx - 10, 10, 20, 18, 3.5);
  LinearSource(cr, 0, 10, 0, 28, {{0, Hex(0xF2CF70)}, {0.5, Hex(0xB08028)}, {1, Hex(0x5A3A08)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, Hex(0x2A1804));
  cairo_stroke(cr);
  cairo_arc(cr, mx, 17, 2.4, 0, 2 * kPi);
  cairo_rectangle(cr, mx - 1, 17, 2, 6);
  SetRgb(cr, Hex(0x140A02));
  cairo_fill(cr);
}

// k, 0 or 1, picks one of two fans of ray angles and the width of the streak it is shown with. The
// rays are drawn into a layer, thinned where the keeper stands, blurred, and then added to black.
void DrawFinalStreak(Canvas& c, Rng&, int k) {
  // Rays from the high window at the top-left corner, fanning down over the dais.
  cairo_t* cr = c.cr;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  Layer l(cr);
  const double fan[2][4] = {{0.55, 0.75, 0.95, 1.1}, {0.45, 0.62, 0.82, 1.0}};
  for (int i = 0; i < 4; ++i) {
    // Angles are in radians from the top edge downwards, and w is half the ray's width. For k 0
    // the first ray lies between 0.50 and 0.60, from the corner to about (263, 144) and (248,
    // 169). The gradient is down to alpha 0 at 300, where the rays end.
    double a = fan[k][i];
    double w = 0.05 + 0.02 * (i % 2);
    double len = 300;
    Polygon(l.cr, {{0, 0}, {len * std::cos(a - w), len * std::sin(a - w)}, {len * std::cos(a + w), len * std::sin(a + w)}});
    RadialSource(l.cr, 0, 0, 0, 300, {{0, Hex(0xFFF8E0), 0.9}, {0.5, Hex(0xFFE8B0), 0.45}, {1, Hex(0xE0C080), 0.0}});
    cairo_fill(l.cr);
  }
  // The rays pass behind the keeper: they fade where his figure stands, so his face and robe
  // are not washed out when they swell. His place in this texture: scene x over the streak's width.
  {
    const double sw = k == 0 ? layout::kFRStreak1W : layout::kFRStreak2W;
    // he stands at scene x 400..630 in the wide layout and 333..563 in the narrow one
    const double fx = (layout::kRavoWideX0 + layout::kRavoWideX1) / 2 - 40;
    cairo_save(l.cr);
    // Goes from scene coordinates to this texture, which covers sw by the scene's height. The
    // centre at 475 lies between his middles in the two layouts, 515 and 448, so one texture
    // serves both.
    cairo_scale(l.cr, c.w / sw, c.h / layout::kSceneH);
    cairo_translate(l.cr, fx, 360);
    // The unit circle becomes an ellipse over x 325 to 625 and y 120 to 600.
    cairo_scale(l.cr, 150, 240);
    cairo_arc(l.cr, 0, 0, 1, 0, 2 * kPi);
    // DEST_OUT removes what is already in the layer in proportion to the source's alpha and
    // ignores its colour. At the centre 0.72 is taken away and 28 per cent of the ray stays. It
    // has to act on the layer before it is added: on the canvas it would eat into the black
    // ground. The restore below also brings back the old operator.
    cairo_set_operator(l.cr, CAIRO_OPERATOR_DEST_OUT);
    RadialSource(l.cr, 0, 0, 0, 1, {{0, {0, 0, 0}, 0.72}, {0.55, {0, 0, 0}, 0.55}, {1, {0, 0, 0}, 0}});
    cairo_fill(l.cr);
    cairo_restore(l.cr);
  }
  // The blur comes after the thinning, so the edge of the faded area is softened along with the
  // rays.
  l.Blur(5);
  l.PaintOnto(cr, 1.0, CAIRO_OPERATOR_ADD);
}

}  // namespace art
