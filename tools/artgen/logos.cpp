// The loading picture and the three logos: the publisher's, the developer's and the game's
// title. Logos are drawn over the lake backdrop, so they stand on transparency.
#include "assets.h"
#include "layout.h"

namespace art {

namespace {

// Light, middle and dark stops of the gold gradients below: letters, scrollwork, rays and ring. A
// change here also recolours OVI in the developer's logo, which goes through GoldText.
const Rgb kGoldHi = Hex(0xFFF4C0), kGold = Hex(0xE0B048), kGoldLo = Hex(0x6A420C);

// Gold lettering with a dark outline, a soft shadow and a light top edge.
void GoldText(cairo_t* cr, Face f, double size, double x, double y, const std::string& text, double tracking = 0,
              double outline = 0.06) {
  {
    // The shadow gets its own layer so that the blur softens only the shadow and not what is
    // already on cr.
    Layer l(cr);
    TextPath(l.cr, f, size, x + size * 0.02, y + size * 0.05, text, 0.5, tracking);
    cairo_set_source_rgba(l.cr, 0, 0, 0, 0.85);
    // Wider than the outline, so the shadow shows around it: at size 112 and outline 0.06 this
    // stroke is 16.8 wide and reaches 8.4 past the letter edge, the outline 3.36.
    cairo_set_line_width(l.cr, size * outline * 2.5);
    cairo_set_line_join(l.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(l.cr);
    cairo_fill(l.cr);
    // Blur is not affected by the transform, so its radius is converted by measuring how long a
    // horizontal unit vector becomes on the device. The length also holds if cr is rotated. At
    // size 112 inside a 0.75 scale, 13.44 units become 10.08.
    double sx = 1, sy = 0;
    cairo_user_to_device_distance(cr, &sx, &sy);
    l.Blur(size * 0.12 * std::hypot(sx, sy));
    l.PaintOnto(cr, 0.9);
  }
  TextPath(cr, f, size, x, y, text, 0.5, tracking);
  cairo_set_line_width(cr, size * outline);
  // Set outside the save below, so the round join stays on cr after return. The S T U D I O
  // outline in DrawDeveloperLogo gets its round corners from it.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, Hex(0x2A1604));
  // The outline goes down before the fill, which then covers its inner half; the other way round
  // it would eat into the letters.
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, y - size * 0.75, 0, y + size * 0.1,
               {{0, kGoldHi}, {0.4, kGold}, {0.55, Hex(0xB07A20)}, {0.75, kGold}, {1, kGoldLo}});
  cairo_fill(cr);
  // The same letters are stroked again, shifted left and down, and clipped to the letter shapes.
  // Top and right edges move inward and show as a highlight, while bottom edges move outside and
  // are cut off. A clip can only shrink, so the restore is what removes it.
  cairo_save(cr);
  TextPath(cr, f, size, x, y, text, 0.5, tracking);
  cairo_clip(cr);
  TextPath(cr, f, size, x - size * 0.012, y + size * 0.02, text, 0.5, tracking);
  cairo_set_line_width(cr, size * 0.025);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Paints a hexagonal gem of half height r and half width 0.62 r, with every shade derived from c.
// The outline and sparkle scale with r too, so the same code serves the emblem (r 31) and the
// small stone under the name (r 8).
void Gem(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  const double k = 0.62;
  std::vector<std::pair<double, double>> outer = {{cx, cy - r}, {cx + r * k, cy - r * 0.35}, {cx + r * k, cy + r * 0.35},
                                                  {cx, cy + r}, {cx - r * k, cy + r * 0.35}, {cx - r * k, cy - r * 0.35}};
  Glow(cr, cx, cy, r * 2.6, Lighten(c, 0.3), 0.45, CAIRO_OPERATOR_OVER);
  Polygon(cr, outer);
  LinearSource(cr, cx - r, cy - r, cx + r, cy + r, {{0, Lighten(c, 0.6)}, {0.45, c}, {1, Darken(c, 0.6)}});
  cairo_fill(cr);
  for (size_t i = 0; i < outer.size(); ++i) {
    auto& a = outer[i];
    auto& b = outer[(i + 1) % outer.size()];
    Polygon(cr, {a, b, {cx, cy}});
    // Facet i runs from corner i to i + 1, clockwise from the top. Facets 5 and 0 meet at the top
    // and are lightened, 2 and 3 meet at the bottom and are darkened, and the upright sides 1 and
    // 4 get alpha 0 and keep the gradient.
    double shade = (i == 5 || i == 0) ? 0.35 : (i == 2 || i == 3) ? -0.4 : 0.0;
    if (shade > 0)
      cairo_set_source_rgba(cr, 1, 1, 1, shade);
    else
      cairo_set_source_rgba(cr, 0, 0, 0, -shade);
    // Needed even for alpha 0: Polygon adds to the current path and the fill clears it. Skipping
    // side 1 would leave its triangle to be darkened along with facet 2.
    cairo_fill(cr);
  }
  Polygon(cr, outer);
  cairo_set_line_width(cr, r * 0.06);
  SetRgb(cr, Hex(0x2A1604));
  cairo_stroke(cr);
  Star(cr, cx - r * 0.25, cy - r * 0.45, r * 0.3, r * 0.05, 4, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
}

// A flourish of gold scrollwork sweeping out to one side (dir -1 left, +1 right).
// `flat` scales its rise and fall (1 as drawn, less for a flatter sweep).
void Flourish(cairo_t* cr, double x, double y, double len, double dir, double flat = 1) {
  // Only heights use v; lengths and line width stay tied to len, so a flatter sweep is as long and
  // as thick.
  const double v = len * flat;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + dir * len * 0.3, y - v * 0.12, x + dir * len * 0.6, y + v * 0.1, x + dir * len, y - v * 0.02);
  // The two curls join the same path as the main sweep, so one wide dark stroke and one narrower
  // gold stroke cover all three, leaving a dark edge of 1 unit on each side.
  cairo_move_to(cr, x + dir * len * 0.55, y + v * 0.03);
  cairo_curve_to(cr, x + dir * len * 0.6, y + v * 0.16, x + dir * len * 0.78, y + v * 0.16, x + dir * len * 0.8, y + v * 0.06);
  cairo_move_to(cr, x + dir * len * 0.35, y - v * 0.04);
  cairo_curve_to(cr, x + dir * len * 0.38, y - v * 0.16, x + dir * len * 0.52, y - v * 0.18, x + dir * len * 0.55, y - v * 0.1);
  cairo_set_line_width(cr, len * 0.035 + 2);
  SetRgb(cr, Hex(0x2A1604), 0.9);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, len * 0.035);
  LinearSource(cr, x, y - v * 0.2, x, y + v * 0.2, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_stroke(cr);
  // Three dots trail off at the tip, at 0.9, 0.95 and 1.0 of the length, with radii 2.5, 1.9 and
  // 1.3, each 3 units higher than the last.
  for (int i = 0; i < 3; ++i) {
    double t = 0.9 + i * 0.05;
    cairo_arc(cr, x + dir * len * t, y - v * 0.02 - i * 3, 2.5 - i * 0.6, 0, 2 * kPi);
    SetRgb(cr, kGold);
    cairo_fill(cr);
  }
}

}  // namespace

// Width and height are scaled separately, so the box should be 5:4 as displayed to keep the ring
// round. The caller's transform is restored at the end.
void PaintTitle(cairo_t* cr, double x, double y, double w, double h) {
  // Laid out for 640 x 512 and fitted into the box. Everything stays above y 340: the credits
  // window draws the logo at half size 64 pixels over its top and its first heading 110 below.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / layout::kTitleW, h / layout::kTitleH);
  const double cx = 320, ey = 162;  // the emblem's centre
  // a dark glow behind for legibility on any backdrop
  {
    Layer l(cr);
    Ellipse(l.cr, cx, 250, 300, 105);
    cairo_set_source_rgba(l.cr, 0.02, 0.01, 0.04, 0.6);
    cairo_fill(l.cr);
    double sx = 1, sy = 0;
    cairo_user_to_device_distance(cr, &sx, &sy);
    l.Blur(40 * std::hypot(sx, sy));
    l.PaintOnto(cr);
  }
  // emblem: a green gem in a gold ring with rays, above the name
  for (int i = 0; i < 16; ++i) {
    double a = i * kPi / 8;
    // Even rays are long and fall on multiples of 45 degrees. Their feet at 42 lie under the dark
    // disc of radius 44 painted next, which hides the flat bases.
    double r0 = 42, r1 = i % 2 ? 64 : 77;
    Polygon(cr, {{cx + r0 * std::cos(a - 0.08), ey + r0 * std::sin(a - 0.08)},
                 {cx + r1 * std::cos(a), ey + r1 * std::sin(a)},
                 {cx + r0 * std::cos(a + 0.08), ey + r0 * std::sin(a + 0.08)}});
  }
  LinearSource(cr, cx - 74, ey - 74, cx + 74, ey + 74, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_fill(cr);
  cairo_arc(cr, cx, ey, 44, 0, 2 * kPi);
  SetRgb(cr, Hex(0x1A0E06));
  cairo_fill(cr);
  // A 6-wide stroke at radius 41 covers 38 to 44, ending flush with the disc and leaving room for
  // the gem's half height of 31.
  cairo_arc(cr, cx, ey, 41, 0, 2 * kPi);
  cairo_set_line_width(cr, 6);
  LinearSource(cr, cx - 41, ey - 41, cx + 41, ey + 41, {{0, kGoldHi}, {0.5, kGold}, {1, kGoldLo}});
  cairo_stroke(cr);
  Gem(cr, cx, ey, 31, Hex(0x2EC46A));
  // the name, and flat scrollwork under it
  GoldText(cr, Face::SerifBold, 112, cx, 292, "Brimvelder", 2);
  // The 36-unit offsets leave a gap for the small gem. Flat 0.6 puts the lower curl's control
  // points at y 335, while at 1 they would be at 350 and the curl would cross the y 340 limit.
  Flourish(cr, cx - 36, 312, 240, -1, 0.6);
  Flourish(cr, cx + 36, 312, 240, 1, 0.6);
  Gem(cr, cx, 314, 8, Hex(0x9B3FE6));
  cairo_restore(cr);
}

// The title is squeezed into whatever shape the canvas has; its proportions come right when the
// picture is shown at 5:4.
void DrawGameLogo(Canvas& c, Rng&, int) { PaintTitle(c.cr, 0, 0, c.w, c.h); }

void DrawPublisherLogo(Canvas& c, Rng&, int) {
  // Zebrine: a striped roundel with a bold Z, the name below.
  cairo_t* cr = c.cr;
  // Fixed canvas units: unlike PaintTitle, nothing here is fitted to c.w and c.h, so another
  // canvas size needs a scale first.
  const double cx = 256, cy = 210, r = 130;
  {
    Layer l(cr);
    cairo_arc(l.cr, cx, cy + 6, r + 8, 0, 2 * kPi);
    cairo_set_source_rgba(l.cr, 0, 0, 0, 0.7);
    cairo_fill(l.cr);
    l.Blur(16);
    l.PaintOnto(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  RadialSource2(cr, cx - 40, cy - 50, 10, cx, cy, r, {{0, Hex(0xFAFAF6)}, {0.7, Hex(0xDADAD4)}, {1, Hex(0x9A9A94)}});
  cairo_fill(cr);
  // stripes
  cairo_save(cr);
  // The clip radius of 120 is the inner edge of the orange ring, which covers 120 to 130. It must
  // be restored before the ring is stroked.
  cairo_arc(cr, cx, cy, r - 10, 0, 2 * kPi);
  cairo_clip(cr);
  // Each stripe runs down one edge and back up the other, tapering from 14 wide at the top to 8 at
  // the bottom.
  for (int i = -6; i <= 6; ++i) {
    double x = cx + i * 30;
    cairo_move_to(cr, x - 10, cy - r);
    cairo_curve_to(cr, x + 16, cy - 40, x - 16, cy + 40, x + 10, cy + r);
    cairo_curve_to(cr, x + 2, cy + 40, x + 30, cy - 40, x + 4, cy - r);
    cairo_close_path(cr);
  }
  SetRgb(cr, Hex(0x141418));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, r - 5, 0, 2 * kPi);
  cairo_set_line_width(cr, 10);
  LinearSource(cr, cx - r, cy - r, cx + r, cy + r, {{0, Hex(0xF06A3A)}, {1, Hex(0x8A1E10)}});
  cairo_stroke(cr);
  // the Z on an orange shield
  Polygon(cr, {{cx - 62, cy - 70}, {cx + 66, cy - 70}, {cx + 66, cy - 40}, {cx - 10, cy + 44}, {cx + 66, cy + 44},
               {cx + 66, cy + 74}, {cx - 66, cy + 74}, {cx - 66, cy + 44}, {cx + 10, cy - 40}, {cx - 62, cy - 40}});
  // One path is painted three times: the fill hides the inner half of the light stroke, and the
  // thin dark line leaves about 5.5 units of it showing.
  cairo_set_line_width(cr, 14);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, Hex(0xFAFAF6));
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, cy - 70, 0, cy + 74, {{0, Hex(0xFFB050)}, {0.5, Hex(0xF0642A)}, {1, Hex(0xA02A10)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetRgb(cr, Hex(0x3A0A04));
  cairo_stroke(cr);
  // name
  TextPath(cr, Face::SansBold, 64, cx, 426, "ZEBRINE", 0.5, 6);
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, Hex(0x141418));
  cairo_stroke_preserve(cr);
  SetRgb(cr, Hex(0xFAFAF6));
  cairo_fill(cr);
  TextPath(cr, Face::SansBold, 26, cx, 466, "G A M E S", 0.5, 2);
  cairo_set_line_width(cr, 5);
  SetRgb(cr, Hex(0x141418));
  cairo_stroke_preserve(cr);
  SetRgb(cr, Hex(0xF06A3A));
  cairo_fill(cr);
}

void DrawDeveloperLogo(Canvas& c, Rng&, int) {
  // Ovi Studio: a glowing egg with a crack of light in a ring, the name in serif capitals.
  cairo_t* cr = c.cr;
  const double cx = 256, cy = 200;
  Glow(cr, cx, cy, 190, Hex(0x6AD0FF), 0.35, CAIRO_OPERATOR_OVER);
  cairo_arc(cr, cx, cy, 140, 0, 2 * kPi);
  cairo_set_line_width(cr, 6);
  SetRgb(cr, Hex(0x9AE0FF), 0.8);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 126, 0, 2 * kPi);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, Hex(0x9AE0FF), 0.5);
  cairo_stroke(cr);
  // Builds the outline on whichever context it is given, so the shadow and the shell match
  // exactly.
  auto egg = [&](cairo_t* g) {
    cairo_new_path(g);
    cairo_move_to(g, cx, cy - 110);
    cairo_curve_to(g, cx + 66, cy - 110, cx + 86, cy + 10, cx + 80, cy + 44);
    cairo_curve_to(g, cx + 72, cy + 96, cx + 36, cy + 110, cx, cy + 110);
    cairo_curve_to(g, cx - 36, cy + 110, cx - 72, cy + 96, cx - 80, cy + 44);
    cairo_curve_to(g, cx - 86, cy + 10, cx - 66, cy - 110, cx, cy - 110);
    cairo_close_path(g);
  };
  {
    Layer l(cr);
    egg(l.cr);
    cairo_set_source_rgba(l.cr, 0, 0, 0, 0.6);
    cairo_fill(l.cr);
    l.Blur(14);
    cairo_surface_flush(l.surf);
    l.PaintOnto(cr);
  }
  egg(cr);
  // The gradient ends at radius 130 but the egg reaches only about 110 from its centre, so the
  // darkest stop is never quite reached.
  RadialSource2(cr, cx - 30, cy - 50, 6, cx, cy, 130, {{0, Hex(0xFFFFFF)}, {0.4, Hex(0xC8E8F4)}, {0.85, Hex(0x3A7A9A)}, {1, Hex(0x1A3A4A)}});
  cairo_fill(cr);
  // crack of light
  cairo_move_to(cr, cx - 78, cy + 8);
  const double zig[][2] = {{-50, -6}, {-30, 14}, {-8, -8}, {14, 16}, {36, -4}, {58, 12}, {80, 0}};
  for (auto& z : zig) cairo_line_to(cr, cx + z[0], cy + z[1]);
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  SetRgb(cr, Hex(0xFFE070));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, Hex(0xFFFFF0));
  cairo_stroke(cr);
  Glow(cr, cx, cy + 4, 90, Hex(0xFFD060), 0.45);
  Ellipse(cr, cx - 30, cy - 60, 16, 28);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
  GoldText(cr, Face::SerifBold, 92, cx, 430, "OVI", 14);
  TextPath(cr, Face::SerifRegular, 30, cx, 472, "S T U D I O", 0.5, 2);
  cairo_set_line_width(cr, 4);
  SetRgb(cr, Hex(0x0A1A22), 0.9);
  cairo_stroke_preserve(cr);
  SetRgb(cr, Hex(0xC8ECFA));
  cairo_fill(cr);
}

void DrawLoadingScreen(Canvas& c, Rng& rng, int) {
  // Shown stretched over 800 x 600: painted in that space. A starry dusk with the title.
  cairo_t* cr = c.cr;
  // Everything below is in 800 x 600 units. Stars and ring come out stretched on a canvas of
  // another shape and round again on screen.
  cairo_scale(cr, c.w / 800.0, c.h / 600.0);
  cairo_rectangle(cr, 0, 0, 800, 600);
  FillProcedural(cr, [](double x, double y) {
    double t = y / 600;
    Rgb col = Mix(Hex(0x0C0E24), Hex(0x3A2448), t);
    col = Mix(col, Hex(0xC07050), Smooth(0.75, 1.0, t) * 0.6);
    // The lower x frequency makes the clouds wider than they are tall, about 167 by 100 units per
    // noise step.
    double n = Fbm(x * 0.006, y * 0.01, 0x4C53, 4);
    col = Mix(col, Hex(0x5A3A6A), Smooth(0.55, 0.8, n) * 0.4);
    return Px{col.r, col.g, col.b, 1};
  });
  for (int i = 0; i < 160; ++i) {
    // Each star takes four draws in a fixed order, with only one inside the Glow call, where
    // argument order would not be guaranteed. An extra draw would change every later star.
    double x = rng.Range(0, 800), y = rng.Range(0, 420), r = rng.Range(0.4, 1.5);
    Glow(cr, x, y, r * 3, Hex(0xF4F0FF), rng.Range(0.3, 0.9), CAIRO_OPERATOR_OVER);
  }
  // silhouette of the estate on its hill
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 600);
  cairo_line_to(cr, 0, 520);
  cairo_curve_to(cr, 200, 500, 300, 470, 400, 470);
  cairo_curve_to(cr, 500, 470, 600, 500, 800, 510);
  cairo_line_to(cr, 800, 600);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x0A0812));
  cairo_fill(cr);
  Polygon(cr, {{330, 474}, {330, 440}, {350, 424}, {370, 440}, {390, 440}, {390, 420}, {402, 392}, {414, 420},
               {414, 440}, {440, 440}, {456, 428}, {472, 440}, {472, 474}});
  SetRgb(cr, Hex(0x0A0812));
  cairo_fill(cr);
  // Two windows each for the left wing, tower and right wing, set below the eaves at y 440.
  for (double wx : {342.0, 358.0, 398.0, 404.0, 448.0, 460.0}) {
    cairo_rectangle(cr, wx, 450, 4, 6);
    SetRgb(cr, Hex(0xFFD070));
    cairo_fill(cr);
  }
  // Centred, since (800 - 480) / 2 is 160, and scaled by 0.75 both ways. The title's y 340 limit
  // lands at 295, clear of the tower top at 392.
  PaintTitle(cr, 160, 40, 480, 384);
}

}  // namespace art
