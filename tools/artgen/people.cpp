// The two characters: Ilsane, a young cartographer, in four moods; Ravo, the old keeper, in two
// and as the full figure of the spirit of the house.
//
// Faces are built up like a painting: flat base tones, then blurred layers of shadow and light
// (light from the top left), then the sharp features on top, and grain over the whole portrait.
#include "assets.h"
#include "layout.h"

namespace art {

namespace {

// [SECTION] Helpers

// Device pixels per user unit of cr (for blur radii given in user units).
double DevScale(cairo_t* cr) {
  // The unit x vector goes through the matrix and its length is taken, so rotation does not
  // matter: a scale of 2 gives 2. The y axis is not measured, so under unequal scaling the result
  // follows the horizontal scale.
  double sx = 1, sy = 0;
  cairo_user_to_device_distance(cr, &sx, &sy);
  return std::hypot(sx, sy);
}

// Soft painted tone: what fn draws into a layer is blurred and laid on cr inside cr's clip.
template <class F>
void Soft(cairo_t* cr, double blur, double alpha, F&& fn, cairo_operator_t op = CAIRO_OPERATOR_OVER) {
  // The layer carries cr's transform, so fn draws in the caller's coordinates, but it must set its
  // own source and fill its own path. alpha is applied once, when the layer is laid down, so
  // overlapping opaque shapes inside fn merge instead of darkening twice.
  Layer l(cr);
  fn(l.cr);
  l.Blur(blur * DevScale(cr));
  l.PaintOnto(cr, alpha, op);
}

// A tapered stroke along a cubic: width w0 at the start, w1 at the end, fuller in the middle.
void Taper(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
           double w0, double w1) {
  // Samples the curve at 17 points and offsets each one to both sides. The result is a closed path
  // added to whatever cr already holds; nothing is painted, so the caller sets a colour and fills.
  const int n = 16;
  std::vector<std::pair<double, double>> a, b;
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
    double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
    double dx = 3 * u * u * (x1 - x0) + 6 * u * t * (x2 - x1) + 3 * t * t * (x3 - x2);
    double dy = 3 * u * u * (y1 - y0) + 6 * u * t * (y2 - y1) + 3 * t * t * (y3 - y2);
    // Where control points coincide the derivative can vanish; the floor keeps the division finite
    // and lets the two edges meet there.
    double len = std::max(1e-6, std::hypot(dx, dy));
    // Half the width at t. The sine factor is 0.75 at both ends and 1.1 in the middle: w0 = 5 and
    // w1 = 8 give half-widths of 1.875, 3.575 and 3.
    double w = (w0 + (w1 - w0) * t) * (0.75 + std::sin(t * kPi) * 0.35) * 0.5;
    a.push_back({x - dy / len * w, y + dx / len * w});
    b.push_back({x + dy / len * w, y - dx / len * w});
  }
  cairo_move_to(cr, a[0].first, a[0].second);
  for (auto& p : a) cairo_line_to(cr, p.first, p.second);
  // The second edge is walked backwards, so the outline runs round the stroke without crossing
  // itself.
  for (int i = n; i >= 0; --i) cairo_line_to(cr, b[i].first, b[i].second);
  cairo_close_path(cr);
}

// Strands of hair inside the current clip: curves from a root region flowing by (dx, dy).
void Strands(cairo_t* cr, Rng& rng, int n, double x0, double x1, double y0, double y1, double dx, double dy,
             double bend, Rgb dark, Rgb light, double width, double alpha) {
  // Each strand takes seven numbers from rng. Changing n, or adding a draw here, therefore shifts
  // everything painted later with the same generator.
  for (int i = 0; i < n; ++i) {
    double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
    double k = rng.Range(0.6, 1.2), b = rng.Range(-bend, bend);
    cairo_move_to(cr, x, y);
    // b pushes the first control point one way and the second the other, which gives a slight S; k
    // varies the length between 0.6 and 1.2 of (dx, dy).
    cairo_curve_to(cr, x + dx * 0.33 * k + b, y + dy * 0.33 * k, x + dx * 0.66 * k - b, y + dy * 0.66 * k,
                   x + dx * k + b * 0.5, y + dy * k);
    double t = rng.Uni();
    // Squaring t favours the dark end: a draw of 0.5 mixes in only a quarter of the light colour.
    SetRgb(cr, Mix(dark, light, t * t), alpha * rng.Range(0.5, 1.0));
    cairo_set_line_width(cr, width * rng.Range(0.6, 1.4));
    cairo_stroke(cr);
  }
}

// [SECTION] Faces

enum class Mouth { Calm, Frown, Smile, Open, Kind, Still };

// The expression of one portrait. The sheets fill it by position, so the order of the fields is
// part of its use. Several values also act through thresholds: eye_open above 1.15 shrinks the
// iris, and brow_tilt above 0.5 adds the furrow between the brows.
struct Mood {
  double brow_raise;  // + up
  double brow_tilt;   // + inner ends down and together (anger), - inner ends up (worry, kindness)
  double eye_open;    // 1 normal
  double squint;      // lower lids pushed up by the cheeks (smiles), 0..1
  Mouth mouth;
  double cheeks;      // how far the cheeks are lifted
  bool eyes_closed;   // happy crescents
  double flush;       // extra colour in the cheeks
};

// The palette of a character, also filled by position. old does more than pick colours: it selects
// the head outline, eye and brow sizes, wrinkles and the kind of smile lines.
struct Person {
  Rgb skin, skin_dark, skin_light, hair, hair_light, hair_dark, eyes, coat, coat_light, trim;
  bool old;
};

const Person kIlsane = {Hex(0xF0C4A2), Hex(0xB87A5A), Hex(0xFFE6D0), Hex(0x8A3A1A), Hex(0xD87A44), Hex(0x3A140A),
                        Hex(0x3C8C5C), Hex(0x24402E), Hex(0x4A7050), Hex(0xD8B060), false};
const Person kRavo = {Hex(0xE6B898), Hex(0xA0705A), Hex(0xFFE0C8), Hex(0xD8D8E0), Hex(0xFFFFFF), Hex(0x8A8A98),
                      Hex(0x5A7AB0), Hex(0x1C2A60), Hex(0x3C5AA8), Hex(0xE0B860), true};

// Fills a 256 x 256 cell from the origin, so cr must already be translated to the cell. It takes
// 36 numbers from rng (four for each of nine lights), and the hair drawn afterwards depends on
// that count.
void PortraitBackground(cairo_t* cr, Rng& rng, const Person& p) {
  const Rgb tint = p.old ? Hex(0x26284A) : Hex(0x4A3424);
  cairo_rectangle(cr, 0, 0, 256, 256);
  RadialSource(cr, 96, 90, 10, 230, {{0, Lighten(tint, 0.3)}, {0.55, tint}, {1, Darken(tint, 0.65)}});
  cairo_fill(cr);
  // warm lights out of focus behind: shelves and candles of the house
  for (int i = 0; i < 9; ++i) {
    double bx = rng.Range(0, 256), by = rng.Range(10, 150), r = rng.Range(10, 26);
    Rgb c = p.old ? Mix(Hex(0x8090E0), Hex(0xFFD890), rng.Uni()) : Mix(Hex(0xFFC870), Hex(0xFFE8B0), rng.Uni());
    cairo_arc(cr, bx, by, r, 0, 2 * kPi);
    // The alpha barely drops up to 0.8 of the radius and then falls to nothing, which reads as a
    // flat, unfocused disc rather than a glow.
    RadialSource(cr, bx, by, 0, r, {{0, c, 0.16}, {0.8, c, 0.12}, {1, c, 0}});
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 0, 256, 256);
  FillProcedural(cr, [&](double ux, double uy) {
    double n = Fbm(ux * 0.025, uy * 0.025, p.old ? 0x51 : 0x50, 4);
    // Black with an alpha of up to about 0.22: the noise can only darken the backdrop, in broad
    // patches some 40 units across.
    return Px{0, 0, 0, 0.22 * n};
  });
}

// Leaves the outline as the current path, for filling or clipping. (hx, hy) lies between crown and
// chin: a young head runs from hy - 70 to hy + 70, an old one from hy - 72 to hy + 74. The skin
// fill and the clip for the face shading both use it, so they agree.
void HeadPath(cairo_t* cr, double hx, double hy, bool old) {
  const double w = old ? 52 : 49, jaw = old ? 42 : 35, chin = old ? 74 : 70, top = old ? 72 : 70;
  cairo_new_path(cr);
  cairo_move_to(cr, hx, hy - top);
  cairo_curve_to(cr, hx + w * 0.66, hy - top, hx + w, hy - 50, hx + w, hy - 18);
  cairo_curve_to(cr, hx + w * 1.02, hy + 12, hx + w * 0.95, hy + 32, hx + jaw, hy + 48);
  // From the chin on, the curves repeat the first half in reverse order with x mirrored; a change
  // to one side needs the same change on the other.
  cairo_curve_to(cr, hx + jaw * 0.7, hy + 62, hx + 12, hy + chin, hx, hy + chin);
  cairo_curve_to(cr, hx - 12, hy + chin, hx - jaw * 0.7, hy + 62, hx - jaw, hy + 48);
  cairo_curve_to(cr, hx - w * 0.95, hy + 32, hx - w * 1.02, hy + 12, hx - w, hy - 18);
  cairo_curve_to(cr, hx - w, hy - 50, hx - w * 0.66, hy - top, hx, hy - top);
  cairo_close_path(cr);
}

// Builds the eye opening as a path and paints nothing. w and h are half sizes. Eye repeats parts
// of these curves for the lid lines, so the two must be changed together.
void EyeShape(cairo_t* cr, double cx, double cy, double w, double h, double dir, double slant, double squint) {
  // dir: +1 when the outer corner is to the right. Inner corner a little lower than the outer.
  const double ix = cx - dir * w, ox = cx + dir * w;
  // These are control point offsets; the curves themselves reach about three quarters as far.
  // squint raises the lower lid: h = 7.02 with squint 0.55 gives lo of about 3.9 instead of 6.7.
  const double up = h * 1.35, lo = h * 0.95 * (1 - squint * 0.75);
  cairo_new_path(cr);
  cairo_move_to(cr, ix, cy + 1);
  // y grows downwards, so slant lowers the lid strongly near the inner corner and lifts it
  // slightly towards the outer one, the look of an angry eye.
  cairo_curve_to(cr, cx - dir * w * 0.45, cy - up + slant * h * 1.1, cx + dir * w * 0.35, cy - up - slant * h * 0.2,
                 ox, cy - 1.5);
  cairo_curve_to(cr, cx + dir * w * 0.4, cy + lo, cx - dir * w * 0.45, cy + lo, ix, cy + 1);
  cairo_close_path(cr);
}

// Paints back to front: lid crease, eyeball, iris and pupil, lid shadow, highlights, then the lid
// lines on top. left means the left of the picture and puts the outer corner on that side. The
// round cap and join set here stay on cr after the return, so later strokes of the face have them
// too.
void Eye(cairo_t* cr, double cx, double cy, const Person& p, const Mood& m, bool left) {
  const double dir = left ? -1 : 1;
  const double w = p.old ? 13 : 14, h = (p.old ? 6.5 : 7.8) * m.eye_open;
  // Only a positive tilt slants the lid: 1.3 gives 0.715, while worried or kind brows give 0.
  const double slant = std::max(0.0, m.brow_tilt) * 0.55;
  const Rgb lash = p.old ? Darken(p.skin_dark, 0.45) : Hex(0x24100A);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A closed eye is two strokes and an early return, so the eyeball, the lower rim and the bags of
  // an old face are all skipped. h still sets how high the arc rises.
  if (m.eyes_closed) {
    // closed in a smile: an upward arc with lashes, and the cheek pushing below
    cairo_move_to(cr, cx - w, cy + 1);
    cairo_curve_to(cr, cx - w * 0.45, cy - h * 1.1, cx + w * 0.45, cy - h * 1.1, cx + w, cy + 1);
    cairo_set_line_width(cr, 2.6);
    SetRgb(cr, lash);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - w * 0.8, cy + 5);
    cairo_curve_to(cr, cx - w * 0.3, cy + 2, cx + w * 0.3, cy + 2, cx + w * 0.8, cy + 5);
    cairo_set_line_width(cr, 1.1);
    SetRgb(cr, p.skin_dark, 0.6);
    cairo_stroke(cr);
    return;
  }
  // the socket: lid crease above
  cairo_move_to(cr, cx - dir * w * 0.9, cy - h * 1.1 - 2);
  cairo_curve_to(cr, cx - dir * w * 0.4, cy - h * 1.9 - 3 + slant * 4, cx + dir * w * 0.5, cy - h * 1.9 - 3,
                 cx + dir * w * 1.1, cy - h * 0.6 - 2);
  cairo_set_line_width(cr, 1.2);
  SetRgb(cr, p.skin_dark, 0.55);
  cairo_stroke(cr);
  EyeShape(cr, cx, cy, w, h, dir, slant, m.squint);
  // Filling consumes the path, and the same outline is needed again as the clip for everything
  // inside the eyeball.
  cairo_path_t* shape = cairo_copy_path(cr);
  LinearSource(cr, 0, cy - h * 1.3, 0, cy + h, {{0, Hex(0xC8B8B0)}, {0.45, Hex(0xF4EEE8)}, {1, Hex(0xE0D4CC)}});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_append_path(cr, shape);
  cairo_clip(cr);
  // iris: smaller in surprise so the white shows around it
  const double ir = (p.old ? 6.0 : 6.8) * (m.eye_open > 1.15 ? 0.82 : 1.0);
  // The offset is not multiplied by dir, so both eyes look the same way instead of crossing or
  // drifting apart.
  const double ix = cx + 0.8, iy = cy - 0.6;
  cairo_arc(cr, ix, iy, ir, 0, 2 * kPi);
  // The bright focus sits below the centre, opposite the upper highlight, so the iris looks lit
  // through.
  RadialSource2(cr, ix, iy + ir * 0.35, 0.5, ix, iy, ir,
                {{0, Lighten(p.eyes, 0.5)}, {0.55, p.eyes}, {0.85, Darken(p.eyes, 0.35)}, {1, Darken(p.eyes, 0.75)}});
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.5);
  // Fourteen spokes in steps of pi/7 cover the full circle. The 0.1 radian added at the outer end
  // gives them a slight twist, and one stroke paints the whole set.
  for (int i = 0; i < 14; ++i) {
    double a = i * kPi / 7;
    cairo_move_to(cr, ix + ir * 0.4 * std::cos(a), iy + ir * 0.4 * std::sin(a));
    cairo_line_to(cr, ix + ir * 0.85 * std::cos(a + 0.1), iy + ir * 0.85 * std::sin(a + 0.1));
  }
  SetRgb(cr, Lighten(p.eyes, 0.35), 0.5);
  cairo_stroke(cr);
  cairo_arc(cr, ix, iy, ir * (m.eye_open > 1.15 ? 0.34 : 0.44), 0, 2 * kPi);
  SetRgb(cr, Hex(0x080504));
  cairo_fill(cr);
  // the upper lid's shadow on the eyeball
  cairo_rectangle(cr, cx - w - 2, cy - h * 2, 2 * w + 4, h * 1.25);
  LinearSource(cr, 0, cy - h * 1.4, 0, cy - h * 0.5, {{0, Hex(0x3A1A10), 0.55}, {1, Hex(0x3A1A10), 0}});
  cairo_fill(cr);
  // The strong highlight sits up and to the left in both eyes, matching the light of the portrait;
  // the weaker one opposite is a reflection.
  cairo_arc(cr, ix - ir * 0.38, iy - ir * 0.42, ir * 0.26, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  cairo_arc(cr, ix + ir * 0.4, iy + ir * 0.35, ir * 0.12, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
  // upper lid line, heavier to the outer corner; the lower lid's soft rim
  {
    const double ix0 = cx - dir * w, ox = cx + dir * w;
    const double up = h * 1.35;
    // The control points are those of EyeShape's upper edge, so the line covers the border of the
    // eyeball. It runs from the inner corner outwards, which puts the thicker end outside, and
    // overshoots the corner by 1.5.
    Taper(cr, ix0, cy + 1, cx - dir * w * 0.45, cy - up + slant * h * 1.1, cx + dir * w * 0.35,
          cy - up - slant * h * 0.2, ox + dir * 1.5, cy - 2, p.old ? 1.2 : 1.6, p.old ? 2.0 : 3.4);
    SetRgb(cr, lash);
    cairo_fill(cr);
    if (!p.old) {
      // Three lashes on the outer half of the lid, at t = 0.62, 0.78 and 0.94. The parabola
      // approximates the height of the lid at that place, and the colour is still the lash tone
      // set for the lid line.
      for (int i = 0; i < 3; ++i) {
        double t = 0.62 + i * 0.16;
        double lx = cx + dir * w * (t * 2 - 1) * 0.98, ly = cy - up * (1 - (t * 2 - 1) * (t * 2 - 1)) * 0.75 - 1;
        cairo_move_to(cr, lx, ly);
        cairo_line_to(cr, lx + dir * (2 + i * 1.3), ly - 3 + i * 0.6);
      }
      cairo_set_line_width(cr, 1.1);
      cairo_stroke(cr);
    }
  }
  cairo_append_path(cr, shape);
  cairo_path_destroy(shape);
  cairo_new_path(cr);
  {
    // The same formula as in EyeShape; the rim would leave the edge of the eye if only one of them
    // changed.
    const double lo = h * 0.95 * (1 - m.squint * 0.75);
    cairo_move_to(cr, cx - dir * w * 0.9, cy + 1.5);
    cairo_curve_to(cr, cx - dir * w * 0.45, cy + lo + 1, cx + dir * w * 0.4, cy + lo + 1, cx + dir * w * 0.95, cy - 1);
    cairo_set_line_width(cr, 1.0);
    SetRgb(cr, p.skin_dark, 0.7);
    cairo_stroke(cr);
    // the fold of the cheek under a smiling eye
    if (m.squint > 0.1) {
      cairo_move_to(cr, cx - w * 0.8, cy + lo + 5);
      cairo_curve_to(cr, cx - w * 0.3, cy + lo + 2.5, cx + w * 0.3, cy + lo + 2.5, cx + w * 0.8, cy + lo + 5);
      cairo_set_line_width(cr, 1.0);
      // The fold fades in with the smile: squint 0.55 gives an alpha of about 0.35.
      SetRgb(cr, p.skin_dark, 0.45 * m.squint + 0.1);
      cairo_stroke(cr);
    }
  }
  if (p.old) {
    // bags under the eyes and crow's feet
    cairo_move_to(cr, cx - w * 0.7, cy + h + 5);
    cairo_curve_to(cr, cx - w * 0.2, cy + h + 8, cx + w * 0.3, cy + h + 8, cx + w * 0.8, cy + h + 4);
    cairo_set_line_width(cr, 1.0);
    SetRgb(cr, p.skin_dark, 0.55);
    cairo_stroke(cr);
  }
}

// Three short creases that start 16 units outside the eye's centre, just past the corner, and fan
// out. Their spacing grows from 2.2 at the start to 5.5 at the end, and the whole fan ends 1 unit
// lower.
void CrowsFeet(cairo_t* cr, double cx, double cy, const Person& p, bool left, double strength) {
  double ox = cx + (left ? -1 : 1) * 16, dir = left ? -1 : 1;
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, ox, cy + i * 2.2);
    cairo_curve_to(cr, ox + dir * 3, cy + i * 3, ox + dir * 5, cy + i * 4, ox + dir * 8, cy + i * 5.5 + 1);
  }
  cairo_set_line_width(cr, 0.9);
  SetRgb(cr, p.skin_dark, strength);
  cairo_stroke(cr);
}

// (cx, cy) is the resting place of the brow above one eye. Both ends are moved by the mood, a
// tapered stroke joins them, and short hairs follow the same line.
void Brow(cairo_t* cr, double cx, double cy, const Person& p, const Mood& m, bool left) {
  const double dir = left ? -1 : 1;  // towards the outer end
  const double pull = std::max(0.0, m.brow_tilt) * 3;  // anger draws the brows together
  const double in_x = cx - dir * (13 - pull), out_x = cx + dir * 17;
  // y grows downwards. Anger (raise -0.5, tilt 1.3) puts the inner end at cy + 10.4 and the outer
  // at cy + 1.4; surprise (1.5, -0.5) puts them at cy - 12.5 and cy - 3.
  const double in_y = cy - m.brow_raise * 6.5 + m.brow_tilt * 5.5;
  const double out_y = cy - m.brow_raise * 4 - m.brow_tilt * 2 + 2;
  // More negative means a higher arch. Raising the brow lifts it, while a negative tilt flattens
  // it: 1.5 and -0.5 give -5 - 3.75 + 1.5 = -7.25.
  const double arch = -5 - m.brow_raise * 2.5 - std::min(0.0, m.brow_tilt) * 3;
  const Rgb col = p.old ? Hex(0xE4E4EA) : Darken(p.hair, 0.35);
  Taper(cr, in_x, in_y, cx - dir * 3, in_y + arch, cx + dir * 9, out_y + arch * 0.8, out_x, out_y,
        p.old ? 8 : 5.2, p.old ? 3.5 : 1.6);
  SetRgb(cr, col, p.old ? 1.0 : 0.95);
  cairo_fill(cr);
  // hairs
  cairo_set_line_width(cr, 0.7);
  for (int i = 0; i < (p.old ? 14 : 8); ++i) {
    // The divisor is the number of hairs less one, so the first hair stands at the inner end and
    // the last at the outer end.
    double t = i / (p.old ? 13.0 : 7.0);
    double x = in_x + (out_x - in_x) * t, y = in_y + (out_y - in_y) * t + arch * std::sin(t * kPi) * 0.75;
    cairo_move_to(cr, x, y + 1.5);
    cairo_line_to(cr, x + dir * 3.5, y - (p.old ? 3.5 : 1.8));
  }
  SetRgb(cr, p.old ? Hex(0xFFFFFF) : Darken(p.hair, 0.6), 0.7);
  cairo_stroke(cr);
}

// Two local painters cover most moods: lips for a closed mouth and open for a parted one. Offsets
// are measured from cy with y growing downwards, so a negative corner value turns the corners up.
void MouthShape(cairo_t* cr, double cx, double cy, const Person& p, const Mood& m) {
  const Rgb lip = p.old ? Mix(p.skin_dark, Hex(0xA05A50), 0.45) : Hex(0xC25A54);
  const Rgb line = Darken(lip, 0.55);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // hw is half the width, corner the height of the corners, mid the control height of the parting
  // line, and upper and lower the thickness of each lip.
  auto lips = [&](double hw, double corner, double mid, double upper, double lower) {
    // upper lip with its bow, then the lower lip
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw, cy + corner);
    cairo_curve_to(cr, cx - hw * 0.6, cy - upper * 0.7, cx - hw * 0.25, cy - upper, cx, cy - upper * 0.7);
    cairo_curve_to(cr, cx + hw * 0.25, cy - upper, cx + hw * 0.6, cy - upper * 0.7, cx + hw, cy + corner);
    // The parting curve closes the upper lip here, opens the lower lip below and is stroked last
    // as the dark line, so the three meet without a gap.
    cairo_curve_to(cr, cx + hw * 0.5, cy + mid, cx - hw * 0.5, cy + mid, cx - hw, cy + corner);
    cairo_close_path(cr);
    LinearSource(cr, 0, cy - upper, 0, cy + mid, {{0, lip}, {1, Darken(lip, 0.3)}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw, cy + corner);
    cairo_curve_to(cr, cx - hw * 0.5, cy + mid, cx + hw * 0.5, cy + mid, cx + hw, cy + corner);
    cairo_curve_to(cr, cx + hw * 0.6, cy + mid + lower, cx - hw * 0.6, cy + mid + lower, cx - hw, cy + corner);
    cairo_close_path(cr);
    LinearSource(cr, 0, cy + mid, 0, cy + mid + lower, {{0, Darken(lip, 0.1)}, {0.5, lip}, {1, Darken(lip, 0.25)}});
    cairo_fill(cr);
    Ellipse(cr, cx - hw * 0.15, cy + mid + lower * 0.45, hw * 0.3, lower * 0.18);
    cairo_set_source_rgba(cr, 1, 0.9, 0.85, 0.35);
    cairo_fill(cr);
    cairo_move_to(cr, cx - hw - 0.5, cy + corner);
    cairo_curve_to(cr, cx - hw * 0.5, cy + mid, cx + hw * 0.5, cy + mid, cx + hw + 0.5, cy + corner);
    cairo_set_line_width(cr, 1.4);
    SetRgb(cr, line);
    cairo_stroke(cr);
  };
  // Paints the dark cavity first, then tongue and teeth clipped to the opening, then the lips.
  // teeth and tongue are heights, and zero leaves that part out.
  auto open = [&](double hw, double corner, double top, double bottom, double teeth, double tongue) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw, cy + corner);
    cairo_curve_to(cr, cx - hw * 0.5, cy + top, cx + hw * 0.5, cy + top, cx + hw, cy + corner);
    cairo_curve_to(cr, cx + hw * 0.6, cy + bottom, cx - hw * 0.6, cy + bottom, cx - hw, cy + corner);
    cairo_close_path(cr);
    cairo_path_t* in = cairo_copy_path(cr);
    SetRgb(cr, Hex(0x3A0E0E));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_append_path(cr, in);
    cairo_clip(cr);
    if (tongue > 0) {
      Ellipse(cr, cx, cy + bottom - 1, hw * 0.55, tongue);
      SetRgb(cr, Hex(0xB04A4A));
      cairo_fill(cr);
    }
    if (teeth > 0) {
      // Starting 4 above top covers the strip where the opening rises towards raised corners; the
      // clip trims the excess. The lower edge of the teeth stays at top + teeth.
      cairo_rectangle(cr, cx - hw, cy + top - 4, 2 * hw, teeth + 4);
      LinearSource(cr, 0, cy + top, 0, cy + top + teeth, {{0, Hex(0xFFFAF2)}, {1, Hex(0xD8CCC0)}});
      cairo_fill(cr);
    }
    cairo_restore(cr);
    // lips around the opening
    cairo_append_path(cr, in);
    cairo_path_destroy(in);
    cairo_set_line_width(cr, p.old ? 2.0 : 3.2);
    SetRgb(cr, lip);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - hw * 0.6, cy + bottom + 2.6);
    cairo_curve_to(cr, cx - hw * 0.3, cy + bottom + 4, cx + hw * 0.3, cy + bottom + 4, cx + hw * 0.6, cy + bottom + 2.6);
    cairo_set_line_width(cr, 2.5);
    SetRgb(cr, Lighten(lip, 0.15), 0.6);
    cairo_stroke(cr);
  };
  switch (m.mouth) {
    case Mouth::Calm:  // at rest, the corners just turned up
      lips(14, -1.0, 1.5, 3.8, 5.5);
      break;
    case Mouth::Still:  // the keeper's straight, serious mouth, half hidden by the moustache
      cairo_move_to(cr, cx - 12, cy + 1.5);
      cairo_curve_to(cr, cx - 4, cy + 0.5, cx + 4, cy + 0.5, cx + 12, cy + 1.5);
      cairo_set_line_width(cr, 1.8);
      SetRgb(cr, line);
      cairo_stroke(cr);
      Ellipse(cr, cx, cy + 4.5, 7, 2.2);
      SetRgb(cr, lip, 0.55);
      cairo_fill(cr);
      break;
    case Mouth::Frown:  // pressed tight, corners pulled down
      // The corners lie at cy + 4, while the middle of the parting line is at 0.25 * 4 - 0.75 *
      // 0.5, about 0.6; the difference is the downward curve.
      lips(13, 4.0, -0.5, 2.2, 3.2);
      for (int d = -1; d <= 1; d += 2) {
        cairo_move_to(cr, cx + d * 14, cy + 3);
        cairo_curve_to(cr, cx + d * 16, cy + 6, cx + d * 16, cy + 9, cx + d * 14, cy + 11);
      }
      cairo_set_line_width(cr, 1.0);
      SetRgb(cr, p.skin_dark, 0.6);
      cairo_stroke(cr);
      break;
    case Mouth::Smile:
      // At the middle the opening runs from 0.25 * -5 - 0.75 * 1 = -2 down to 0.25 * -5 + 0.75 *
      // 11 = 7, with its corners at -5.
      open(19, -5, -1, 11, 4.5, 2.5);
      break;
    case Mouth::Kind:
      open(16, -5, 0, 7, 3.0, 0);
      break;
    case Mouth::Open:
      // Narrow and tall: 16 wide, and about 12.8 high at the middle, with the corners below cy so
      // that it does not read as a smile.
      open(8, 3, -6, 11, 2.5, 3.5);
      break;
  }
  if (m.mouth == Mouth::Smile || m.mouth == Mouth::Kind) {
    // smile lines from the nose to the corners of the mouth; on a young face only a dimple
    const double k = p.old ? 0.65 : 0.4;
    for (int d = -1; d <= 1; d += 2) {
      if (p.old) {
        cairo_move_to(cr, cx + d * 16, cy - 16);
        cairo_curve_to(cr, cx + d * 24, cy - 10, cx + d * 25, cy - 2, cx + d * 22, cy + 4);
      } else {
        cairo_move_to(cr, cx + d * 20, cy - 9);
        cairo_curve_to(cr, cx + d * 23, cy - 6, cx + d * 23, cy - 3, cx + d * 21, cy - 1);
      }
    }
    cairo_set_line_width(cr, 1.3);
    SetRgb(cr, p.skin_dark, k);
    cairo_stroke(cr);
  }
}

void Nose(cairo_t* cr, double hx, double hy, const Person& p, const Mood& m) {
  // shadow side of the bridge and the tip
  Soft(cr, 2.5, 0.55, [&](cairo_t* l) {
    // The shadow lies to the right of the centre line and the highlight below to the left, in
    // keeping with light from the top left. Both are blurred layers; the nostrils stay sharp on
    // top.
    cairo_move_to(l, hx + 3, hy - 6);
    cairo_curve_to(l, hx + 7, hy + 10, hx + 9, hy + 20, hx + 9, hy + 28);
    cairo_line_to(l, hx + 4, hy + 28);
    cairo_curve_to(l, hx + 4, hy + 18, hx + 2, hy + 8, hx, hy - 6);
    cairo_close_path(l);
    SetRgb(l, p.skin_dark);
    cairo_fill(l);
    Ellipse(l, hx + 1, hy + 35, 10, 3.2);
    SetRgb(l, Darken(p.skin_dark, 0.2));
    cairo_fill(l);
  });
  Soft(cr, 2.0, 0.7, [&](cairo_t* l) {
    Ellipse(l, hx - 2, hy + 16, 2.4, 10);
    Ellipse(l, hx - 1, hy + 28, 4, 3);
    SetRgb(l, p.skin_light);
    cairo_fill(l);
  });
  // nostrils and the wing line
  const double flare = std::max(0.0, m.brow_tilt) * 1.5;
  for (int d = -1; d <= 1; d += 2) {
    // flare comes from a positive brow_tilt, so anger widens the nose: 1.3 gives 1.95, which moves
    // each wing line outwards by that much.
    Ellipse(cr, hx + d * (5 + flare * 0.5), hy + 32, 2.6 + flare * 0.4, 1.5);
    SetRgb(cr, Darken(p.skin_dark, 0.45), 0.8);
    cairo_fill(cr);
    cairo_move_to(cr, hx + d * (6 + flare), hy + 25);
    cairo_curve_to(cr, hx + d * (10 + flare), hy + 27, hx + d * (10 + flare), hy + 32, hx + d * (6 + flare), hy + 33);
    cairo_set_line_width(cr, 1.1);
    SetRgb(cr, p.skin_dark, 0.75);
    cairo_stroke(cr);
  }
}

// The face inside its outline: shading, features. The head outline is already filled.
void PaintFace(cairo_t* cr, double hx, double hy, const Person& p, const Mood& m) {
  // The shading blurs well past the face, so it is painted under a clip of the head outline. The
  // clip ends before the eyes, brows, nose and mouth are drawn.
  cairo_save(cr);
  HeadPath(cr, hx, hy, p.old);
  cairo_clip(cr);
  // form shadows: the far side, the sockets, under the cheekbones, the jaw
  Soft(cr, 10, 0.62, [&](cairo_t* l) {
    // This ellipse is centred beyond the right edge of the head. Only its inner part falls on the
    // face and darkens the side away from the light.
    Ellipse(l, hx + 52, hy + 4, 22, 80);
    Ellipse(l, hx, hy + 86, 60, 20);
    SetRgb(l, p.skin_dark);
    cairo_fill(l);
  });
  Soft(cr, 5, 0.42, [&](cairo_t* l) {
    for (int d = -1; d <= 1; d += 2) Ellipse(l, hx + d * 22, hy + 2, 16, 10);
    Ellipse(l, hx + 32, hy + 30, 10, 14);
    Ellipse(l, hx - 34, hy + 32, 6, 12);
    Ellipse(l, hx, hy + 60, 9, 3.5);  // under the lower lip
    SetRgb(l, p.skin_dark);
    cairo_fill(l);
  });
  // lights: forehead, cheekbones, chin
  Soft(cr, 7, 0.55, [&](cairo_t* l) {
    Ellipse(l, hx - 14, hy - 38, 22, 13);
    Ellipse(l, hx - 28, hy + 18, 11, 7);
    Ellipse(l, hx + 22, hy + 20, 7, 5);
    Ellipse(l, hx - 3, hy + 64, 7, 3.5);
    SetRgb(l, p.skin_light);
    cairo_fill(l);
  });
  // colour in the cheeks, lips and nose tip
  Soft(cr, 7, 0.2 + m.flush * 0.25 + (p.old ? -0.04 : 0), [&](cairo_t* l) {
    // Lifted cheeks move the patches up by 5 units and widen them by 2. The layer's alpha grows
    // with flush: 0.8 on a young face gives 0.4.
    for (int d = -1; d <= 1; d += 2) Ellipse(l, hx + d * 28, hy + 28 - m.cheeks * 5, 12 + m.cheeks * 2, 8);
    Ellipse(l, hx + 1, hy + 28, 6, 5);
    SetRgb(l, Hex(0xE86A60));
    cairo_fill(l);
  });
  if (m.flush > 0) {
    Soft(cr, 6, 0.25 * m.flush, [&](cairo_t* l) {
      Ellipse(l, hx, hy - 22, 26, 7);
      SetRgb(l, Hex(0xD04A40));
      cairo_fill(l);
    });
  }
  if (p.old) {
    // forehead lines, deeper with raised brows
    for (int i = 0; i < 3; ++i) {
      // Raised brows push the three lines upwards by 2 units for each step of brow_raise.
      double y = hy - 30 - i * 7 - m.brow_raise * 2;
      cairo_move_to(cr, hx - 26 + i * 2, y + 1);
      cairo_curve_to(cr, hx - 10, y - 3, hx + 10, y - 3, hx + 26 - i * 2, y + 1);
    }
    cairo_set_line_width(cr, 1.0);
    SetRgb(cr, p.skin_dark, 0.6);
    cairo_stroke(cr);
  } else if (m.brow_raise > 0.8) {
    // A young forehead creases only when the brows go up far: 1.5 passes the limit of 0.8, while
    // 0.45 leaves it smooth.
    for (int i = 0; i < 2; ++i) {
      double y = hy - 34 - i * 6;
      cairo_move_to(cr, hx - 18, y + 1);
      cairo_curve_to(cr, hx - 6, y - 2, hx + 6, y - 2, hx + 18, y + 1);
    }
    cairo_set_line_width(cr, 0.9);
    SetRgb(cr, p.skin_dark, 0.35);
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // Lifted cheeks carry the eyes up slightly. The crow's feet take the same height, so they stay
  // at the corners.
  const double ey = hy + 2 - m.cheeks * 1.0;
  Eye(cr, hx - 22, ey, p, m, true);
  Eye(cr, hx + 22, ey, p, m, false);
  if (p.old) {
    CrowsFeet(cr, hx - 22, ey, p, true, 0.45 + m.cheeks * 0.3);
    CrowsFeet(cr, hx + 22, ey, p, false, 0.45 + m.cheeks * 0.3);
  }
  Brow(cr, hx - 22, hy - 15, p, m, true);
  Brow(cr, hx + 22, hy - 15, p, m, false);
  // The furrow needs a tilt above 0.5: 1.3 draws it, 0.35 does not. The branch for raised inner
  // brows needs less than -0.3 on a young face, so -0.5 has it and -0.25 does not.
  if (m.brow_tilt > 0.5) {  // the furrow of a frown
    for (int d = -1; d <= 1; d += 2) {
      cairo_move_to(cr, hx + d * 3, hy - 18);
      cairo_curve_to(cr, hx + d * 4, hy - 14, hx + d * 3.5, hy - 10, hx + d * 2, hy - 6);
    }
    cairo_set_line_width(cr, 1.2);
    SetRgb(cr, p.skin_dark, 0.75);
    cairo_stroke(cr);
  } else if (m.brow_tilt < -0.3 && !p.old) {
    // raised inner brows fold the forehead a little
    cairo_move_to(cr, hx - 6, hy - 24);
    cairo_curve_to(cr, hx - 2, hy - 26, hx + 2, hy - 26, hx + 6, hy - 24);
    cairo_set_line_width(cr, 0.9);
    SetRgb(cr, p.skin_dark, 0.3);
    cairo_stroke(cr);
  }
  Nose(cr, hx, hy, p, m);
  MouthShape(cr, hx, hy + 48, p, m);
}

// Must come before the head is filled. The ears are centred close to the edge of the head, so the
// head covers their inner halves and the outer halves stick out.
void Ears(cairo_t* cr, double hx, double hy, const Person& p) {
  for (int d = -1; d <= 1; d += 2) {
    const double ex = hx + d * (p.old ? 52 : 48), ey = hy + 8;
    Ellipse(cr, ex, ey, 8, 15);
    RadialSource(cr, ex - d * 2, ey, 1, 15, {{0, p.skin}, {1, p.skin_dark}});
    cairo_fill(cr);
    cairo_move_to(cr, ex + d * 3, ey - 9);
    cairo_curve_to(cr, ex + d * 6, ey - 2, ex + d * 4, ey + 8, ex, ey + 11);
    cairo_set_line_width(cr, 1.2);
    SetRgb(cr, Darken(p.skin_dark, 0.2), 0.7);
    cairo_stroke(cr);
  }
}

// Starts at hy + 40, well above the chin, and ends at hy + 100 under the clothes, so neither end
// shows once head and clothes are painted over it. The order of calls matters for that reason.
void Neck(cairo_t* cr, double hx, double hy, const Person& p) {
  const double nw = p.old ? 22 : 17;
  cairo_new_path(cr);
  cairo_move_to(cr, hx - nw, hy + 40);
  cairo_curve_to(cr, hx - nw, hy + 70, hx - nw - 2, hy + 84, hx - nw - 8, hy + 100);
  cairo_line_to(cr, hx + nw + 8, hy + 100);
  cairo_curve_to(cr, hx + nw + 2, hy + 84, hx + nw, hy + 70, hx + nw, hy + 40);
  cairo_close_path(cr);
  LinearSource(cr, hx - nw, 0, hx + nw, 0, {{0, p.skin}, {0.55, p.skin}, {1, p.skin_dark}});
  // The path is kept after the fill because the clip just below consumes it; the jaw's shadow is
  // then held inside the neck.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  Soft(cr, 5, 0.75, [&](cairo_t* l) {  // the jaw's shadow on the neck
    Ellipse(l, hx + 4, hy + 62, 34, 14);
    SetRgb(l, Darken(p.skin_dark, 0.25));
    cairo_fill(l);
  });
  cairo_restore(cr);
}

// [SECTION] Ilsane

void IlsaneHairBack(cairo_t* cr, Rng& rng, double hx, double hy, const Person& p) {
  // The mass of hair behind everything else of the figure, wider than the head on both sides so
  // that it frames the face once neck, clothes and head lie over it.
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 10, hy - 82);
  cairo_curve_to(cr, hx - 70, hy - 80, hx - 78, hy - 10, hx - 72, hy + 40);
  cairo_curve_to(cr, hx - 68, hy + 80, hx - 78, hy + 110, hx - 64, hy + 134);
  cairo_line_to(cr, hx + 66, hy + 130);
  cairo_curve_to(cr, hx + 80, hy + 100, hx + 72, hy + 70, hx + 74, hy + 30);
  cairo_curve_to(cr, hx + 78, hy - 20, hx + 60, hy - 82, hx - 10, hy - 82);
  cairo_close_path(cr);
  cairo_save(cr);
  // Keeping the path lets the same outline serve as the clip and as the base fill. The strands
  // that follow run up to 132 units down and would leave the shape without the clip.
  cairo_clip_preserve(cr);
  LinearSource(cr, hx - 70, 0, hx + 70, 0, {{0, p.hair}, {0.5, Darken(p.hair, 0.45)}, {1, Darken(p.hair, 0.6)}});
  cairo_fill(cr);
  Strands(cr, rng, 140, hx - 76, hx + 76, hy - 70, hy + 20, 0, 110, 10, p.hair_dark, p.hair_light, 1.1, 0.45);
  cairo_restore(cr);
}

void IlsaneHairFront(cairo_t* cr, Rng& rng, double hx, double hy, const Person& p) {
  // side-parted: a sweep over the forehead from the parting to her right temple, locks down the cheeks
  cairo_new_path(cr);
  // The outline starts at the parting, right of the middle, goes down the outside of the left lock
  // and back up its inside, crosses the forehead, and does the same on the right. The face stays
  // open between the locks.
  cairo_move_to(cr, hx + 14, hy - 72);
  cairo_curve_to(cr, hx - 30, hy - 76, hx - 60, hy - 52, hx - 58, hy - 8);
  cairo_curve_to(cr, hx - 58, hy + 30, hx - 56, hy + 60, hx - 48, hy + 84);
  cairo_curve_to(cr, hx - 44, hy + 60, hx - 46, hy + 30, hx - 44, hy + 6);
  cairo_curve_to(cr, hx - 42, hy - 20, hx - 34, hy - 34, hx - 20, hy - 42);
  cairo_curve_to(cr, hx - 4, hy - 50, hx + 10, hy - 50, hx + 14, hy - 56);
  cairo_curve_to(cr, hx + 24, hy - 46, hx + 40, hy - 40, hx + 46, hy - 20);
  cairo_curve_to(cr, hx + 48, hy + 10, hx + 46, hy + 50, hx + 50, hy + 80);
  cairo_curve_to(cr, hx + 58, hy + 50, hx + 60, hy + 10, hx + 58, hy - 14);
  cairo_curve_to(cr, hx + 56, hy - 52, hx + 40, hy - 72, hx + 14, hy - 72);
  cairo_close_path(cr);
  // Kept for two uses, as the cast shadow and as the clip for the hair itself, and freed at the
  // end.
  cairo_path_t* shape = cairo_copy_path(cr);
  // a soft shadow of the hair on the forehead
  {
    // The shadow is held inside the head outline, so the hair darkens the skin and not the
    // background or the neck.
    cairo_save(cr);
    HeadPath(cr, hx, hy, false);
    cairo_clip(cr);
    Soft(cr, 4, 0.55, [&](cairo_t* l) {
      // The shift is set before the path is appended, as the path takes the matrix in force at
      // that moment. It moves the shadow down and to the right, away from the light.
      cairo_translate(l, 2, 4);
      cairo_append_path(l, shape);
      SetRgb(l, Darken(p.skin_dark, 0.3));
      cairo_fill(l);
    });
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_append_path(cr, shape);
  cairo_clip(cr);
  // With the hair as the clip, a rectangle larger than the shape is enough to fill it.
  cairo_rectangle(cr, hx - 80, hy - 90, 160, 190);
  LinearSource(cr, hx - 50, hy - 70, hx + 40, hy + 40, {{0, p.hair_light}, {0.45, p.hair}, {1, p.hair_dark}});
  cairo_fill(cr);
  // strands follow the sweep: from the parting to the left temple, and down the locks
  for (int i = 0; i < 70; ++i) {
    // One t steers both the middle and the end of a strand, so strands that end lower also bend
    // lower and the bundle stays ordered. t = 0 ends near hy - 10, t = 1 near hy + 70.
    double t = rng.Uni();
    double sx = hx + 14 + rng.Range(-4, 4), sy = hy - 70 + rng.Range(-2, 8);
    double ex = hx - 50 + rng.Range(-8, 8) + t * 10, ey = hy - 10 + t * 80;
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, hx - 20 + t * 10, hy - 64 + t * 20, hx - 50 + t * 4, hy - 48 + t * 10, ex, ey);
    SetRgb(cr, Mix(p.hair_dark, p.hair_light, rng.Uni()), 0.35);
    cairo_set_line_width(cr, rng.Range(0.6, 1.4));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 50; ++i) {
    double t = rng.Uni();
    cairo_move_to(cr, hx + 14 + rng.Range(-3, 3), hy - 70);
    cairo_curve_to(cr, hx + 36 + t * 8, hy - 60, hx + 50 + t * 6, hy - 30, hx + 48 + t * 10, hy + 10 + t * 70);
    // The factor 0.7 keeps these strands from the lightest tone, as they lie on the side away from
    // the light.
    SetRgb(cr, Mix(p.hair_dark, p.hair_light, rng.Uni() * 0.7), 0.35);
    cairo_set_line_width(cr, rng.Range(0.6, 1.4));
    cairo_stroke(cr);
  }
  // the sheen of the light on the crown
  Soft(cr, 6, 0.5, [&](cairo_t* l) {
    // The sheen is painted while the hair clip is still in force, so its blur does not spill onto
    // the face or the background.
    Taper(l, hx - 40, hy - 40, hx - 30, hy - 62, hx - 6, hy - 70, hx + 16, hy - 66, 5, 8);
    SetRgb(l, Lighten(p.hair_light, 0.35));
    cairo_fill(l);
  });
  cairo_restore(cr);
  cairo_path_destroy(shape);
}

// Six rows of two leaning ellipses give the plaited look. The rows drift from hx - 56 to hx - 66
// while they go down in steps of 17, and each row overlaps the one above, since the ellipses reach
// 11 units along their length.
void IlsaneBraid(cairo_t* cr, double hx, double hy, const Person& p) {
  // over her right shoulder (the viewer's left), tied with a green ribbon
  for (int i = 0; i < 6; ++i) {
    double t = i / 5.0;
    double bx = hx - 56 - t * 10, by = hy + 70 + i * 17;
    for (int s = -1; s <= 1; s += 2) {
      cairo_save(cr);
      cairo_translate(cr, bx + s * 4.5, by);
      cairo_rotate(cr, s * 0.55);
      Ellipse(cr, 0, 0, 7.5 - t * 1.2, 11);
      // The rotation is dropped before the gradient is set. The ellipse keeps its lean, while
      // light and shade run from the top left in every lobe.
      cairo_restore(cr);
      LinearSource(cr, bx - 10, by - 10, bx + 10, by + 10, {{0, p.hair_light}, {0.5, p.hair}, {1, p.hair_dark}});
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 0.8);
      SetRgb(cr, p.hair_dark, 0.6);
      cairo_stroke(cr);
    }
  }
  const double ty = hy + 70 + 5 * 17 + 10;
  Ellipse(cr, hx - 67, ty, 6, 3.5);
  SetRgb(cr, Hex(0x2E7A50));
  cairo_fill(cr);
}

void IlsaneClothes(cairo_t* cr, Rng& rng, double hx, const Person& p) {
  // the map case on her back: a leather tube with brass caps, over her left shoulder
  cairo_save(cr);
  // x follows hx, but the heights in this function are fixed cell coordinates. It therefore works
  // only in a cell already translated to the origin, with the head at the height PaintIlsane uses.
  // Painting the tube first lets the cloak cover its lower part.
  cairo_translate(cr, hx + 86, 168);
  cairo_rotate(cr, 0.42);
  RoundRect(cr, -11, -40, 22, 120, 5);
  LinearSource(cr, -11, 0, 11, 0, {{0, Hex(0x4A2812)}, {0.35, Hex(0x9A6234)}, {1, Hex(0x2A160A)}});
  cairo_fill(cr);
  for (double y : {-40.0, 18.0}) {
    RoundRect(cr, -12.5, y, 25, y < 0 ? 12 : 5, 3);
    LinearSource(cr, -12, 0, 12, 0, {{0, Hex(0x7A5218)}, {0.35, Hex(0xF0D080)}, {1, Hex(0x5A3A0C)}});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // travel cloak over the shoulders, of thick green wool
  cairo_new_path(cr);
  // The cloak runs past the cell on three sides, to -4, 260 and 262, so no background shows along
  // the border.
  cairo_move_to(cr, -4, 262);
  cairo_curve_to(cr, 0, 214, 30, 192, hx - 40, 184);
  cairo_curve_to(cr, hx - 20, 180, hx + 20, 180, hx + 40, 184);
  cairo_curve_to(cr, 226, 192, 256, 214, 260, 262);
  cairo_close_path(cr);
  FillProcedural(cr, [&](double x, double y) {
    double n = Fbm(x * 0.06, y * 0.06, 0x1C, 3), w = Hash01(int(x * 2), int(y * 2), 0x1D);
    // Vertical folds as a sine of about 70 units per wave; the noise shifts its phase by up to
    // about 4 radians, so the folds wander instead of standing in even stripes.
    double fold = 0.5 + 0.5 * std::sin((x - hx) * 0.09 + Fbm(x * 0.02, y * 0.02, 0x1E, 2) * 4);
    // Light falls off to the right: full at x = 40, about 0.27 at x = 256.
    double light = Clamp01(1.1 - (x - 40) / 260.0);
    Rgb c = Mix(Darken(p.coat, 0.45), p.coat_light, Clamp01(0.25 + 0.55 * light * (0.6 + 0.4 * fold)));
    c = Scale(c, 0.88 + 0.2 * n + 0.06 * w);
    return Px{c.r, c.g, c.b, 1};
  });
  // the hood lies folded round her neck
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 70, 196);
  cairo_curve_to(cr, hx - 60, 172, hx - 30, 168, hx, 170);
  cairo_curve_to(cr, hx + 30, 168, hx + 60, 172, hx + 70, 196);
  cairo_curve_to(cr, hx + 50, 186, hx + 30, 184, hx + 24, 196);
  cairo_line_to(cr, hx - 24, 196);
  cairo_curve_to(cr, hx - 30, 184, hx - 50, 186, hx - 70, 196);
  cairo_close_path(cr);
  LinearSource(cr, 0, 168, 0, 198, {{0, p.coat_light}, {1, Darken(p.coat, 0.35)}});
  cairo_fill(cr);
  // linen shirt at the throat
  Polygon(cr, {{hx - 24, 192}, {hx, 228}, {hx + 24, 192}, {hx + 30, 206}, {hx, 250}, {hx - 30, 206}});
  LinearSource(cr, hx - 30, 190, hx + 30, 250, {{0, Hex(0xF0E4C8)}, {1, Hex(0xA8946C)}});
  cairo_fill(cr);
  Polygon(cr, {{hx - 16, 192}, {hx, 224}, {hx + 16, 192}});
  SetRgb(cr, p.skin);
  cairo_fill(cr);
  // The same triangle again: the skin tone first, then a shadow over it that fades from 0.7 under
  // the chin to 0.1 at the point.
  Polygon(cr, {{hx - 16, 192}, {hx, 224}, {hx + 16, 192}});
  LinearSource(cr, 0, 192, 0, 224, {{0, p.skin_dark, 0.7}, {1, p.skin_dark, 0.1}});
  cairo_fill(cr);
  // the strap of the map case across her chest, a buckle on it
  cairo_move_to(cr, hx + 64, 186);
  cairo_line_to(cr, hx - 70, 262);
  cairo_set_line_width(cr, 11);
  SetRgb(cr, Hex(0x4A2A14));
  cairo_stroke(cr);
  cairo_move_to(cr, hx + 64, 182);
  cairo_line_to(cr, hx - 70, 258);
  cairo_set_line_width(cr, 1.4);
  SetRgb(cr, Hex(0x9A6A40), 0.8);
  cairo_stroke(cr);
  cairo_save(cr);
  // The buckle follows the strap: the line from (hx + 64, 186) to (hx - 70, 262) passes y = 208.7
  // at hx + 24, and its slope of 76 in 134 is an angle of about 0.52.
  cairo_translate(cr, hx + 24, 209);
  cairo_rotate(cr, -0.52);
  RoundRect(cr, -7, -8, 14, 16, 2);
  cairo_set_line_width(cr, 2.6);
  SetRgb(cr, Hex(0xE0C070));
  cairo_stroke(cr);
  cairo_restore(cr);
  // the cloak's clasp: a brass compass rose
  const double bx = hx - 38, by = 204;
  cairo_arc(cr, bx, by, 8, 0, 2 * kPi);
  RadialSource2(cr, bx - 3, by - 3, 0, bx, by, 8, {{0, Hex(0xFFF0B0)}, {0.5, p.trim}, {1, Hex(0x6A4A10)}});
  cairo_fill(cr);
  Star(cr, bx, by, 6.5, 2, 4);
  SetRgb(cr, Hex(0x5A3A0C));
  cairo_fill(cr);
  (void)rng;
}

// Paints one mood into the 256 x 256 cell at (x, y). The clip holds every part inside the cell,
// and after the translation the helpers work from the origin. The calls go from back to front and
// cannot be swapped freely. The mood does not change how many numbers are drawn, so calls with the
// same seed share the same lights and hair.
void PaintIlsane(cairo_t* cr, double x, double y, const Mood& m, uint32_t seed) {
  const Person& p = kIlsane;
  Rng rng(seed);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, 256, 256);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  PortraitBackground(cr, rng, p);
  const double hx = 128, hy = 104;
  IlsaneHairBack(cr, rng, hx, hy, p);
  Neck(cr, hx, hy, p);
  IlsaneClothes(cr, rng, hx, p);
  Ears(cr, hx, hy, p);
  HeadPath(cr, hx, hy, false);
  // The focus is up and to the left of the centre, so the skin is lightest there and turns darker
  // towards the far edge, before PaintFace adds its own shadows.
  RadialSource2(cr, hx - 16, hy - 18, 5, hx, hy, 84, {{0, Lighten(p.skin, 0.12)}, {0.7, p.skin}, {1, Mix(p.skin, p.skin_dark, 0.6)}});
  cairo_fill(cr);
  PaintFace(cr, hx, hy, p, m);
  IlsaneHairFront(cr, rng, hx, hy, p);
  IlsaneBraid(cr, hx, hy, p);
  // a warm rim of light on her left and on the shoulders
  cairo_restore(cr);
}

// [SECTION] Ravo

void RavoBeard(cairo_t* cr, Rng& rng, double hx, double hy, const Person& p, const Mood& m, double length) {
  // The beard hangs from both temples to hy + length. Only the inner edge follows the mood: lift
  // raises its shoulders beside the mouth, while its middle goes down.
  const double lift = m.cheeks * 3;
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 52, hy + 4);
  cairo_curve_to(cr, hx - 58, hy + 70, hx - 40, hy + length * 0.8, hx - 6, hy + length);
  cairo_curve_to(cr, hx + 2, hy + length + 6, hx + 10, hy + length - 4, hx + 14, hy + length * 0.96);
  cairo_curve_to(cr, hx + 44, hy + length * 0.78, hx + 58, hy + 70, hx + 52, hy + 4);
  cairo_curve_to(cr, hx + 46, hy + 30, hx + 36, hy + 44 - lift, hx + 22, hy + 50 - lift);
  // The middle of the edge leaves room for the mouth. It lies at about hy + 45.5 with cheeks 0 and
  // at about hy + 59 with cheeks 1.2.
  cairo_curve_to(cr, hx + 14, hy + 44 + 16 * m.cheeks, hx - 14, hy + 44 + 16 * m.cheeks, hx - 22, hy + 50 - lift);
  cairo_curve_to(cr, hx - 36, hy + 44 - lift, hx - 46, hy + 30, hx - 52, hy + 4);
  cairo_close_path(cr);
  cairo_path_t* shape = cairo_copy_path(cr);
  // The shadow is painted outside any beard clip and before the beard, so it falls on the chest
  // and the face around it.
  Soft(cr, 5, 0.45, [&](cairo_t* l) {
    cairo_translate(l, 3, 5);
    cairo_append_path(l, shape);
    SetRgb(l, Hex(0x101020));
    cairo_fill(l);
  });
  cairo_save(cr);
  cairo_append_path(cr, shape);
  cairo_clip(cr);
  cairo_rectangle(cr, hx - 70, hy, 140, length + 20);
  LinearSource(cr, hx - 50, hy, hx + 50, hy + length,
               {{0, p.hair_light}, {0.45, Hex(0xE8E8EE)}, {0.8, p.hair}, {1, p.hair_dark}});
  cairo_fill(cr);
  for (int i = 0; i < 220; ++i) {
    double t = rng.Uni();
    // t places both ends of a strand, across 100 units at the root but only 28 at the tip, so the
    // strands run together towards the point of the beard.
    double sx = hx + (t * 2 - 1) * 50, sy = hy + 10 + rng.Range(0, 50);
    double ex = hx + (t * 2 - 1) * 14 + rng.Range(-8, 8), ey = hy + length * rng.Range(0.75, 1.02);
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx + (t - 0.5) * 8, sy + (ey - sy) * 0.4, ex + rng.Range(-10, 10), ey - (ey - sy) * 0.3, ex, ey);
    bool dark = rng.Chance(0.45);
    SetRgb(cr, dark ? p.hair_dark : Hex(0xFFFFFF), dark ? 0.3 : 0.45);
    cairo_set_line_width(cr, rng.Range(0.5, 1.2));
    cairo_stroke(cr);
  }
  Soft(cr, 10, 0.5, [&](cairo_t* l) {  // the beard's fall into shadow on the far side
    Ellipse(l, hx + 50, hy + length * 0.6, 22, length * 0.5);
    SetRgb(l, Hex(0x5A5A78));
    cairo_fill(l);
  });
  cairo_restore(cr);
  cairo_path_destroy(shape);
}

void RavoMoustache(cairo_t* cr, double hx, double hy, const Person& p, const Mood& m) {
  // A smile raises the tips most: cheeks 1.2 gives a lift of 4.8, and the tips go up by 7.2 while
  // the middle under the nose stays in place.
  const double lift = m.cheeks * 4;
  for (int d = -1; d <= 1; d += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx, hy + 38);
    cairo_curve_to(cr, hx + d * 12, hy + 34, hx + d * 26, hy + 38 - lift, hx + d * 34, hy + 56 - lift * 1.5);
    cairo_curve_to(cr, hx + d * 24, hy + 50 - lift, hx + d * 12, hy + 46, hx, hy + 46);
    cairo_close_path(cr);
    // Each half has its own gradient, running outwards from the middle, so the moustache is
    // brightest under the nose on both sides.
    LinearSource(cr, hx, hy + 34, hx + d * 30, hy + 56, {{0, Hex(0xF8F8FC)}, {1, p.hair}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    SetRgb(cr, p.hair_dark, 0.5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, hx + d * (3 + i * 4), hy + 40);
      cairo_curve_to(cr, hx + d * (8 + i * 5), hy + 42, hx + d * (14 + i * 4), hy + 46 - lift * 0.6,
                     hx + d * (18 + i * 3.5), hy + 50 - lift);
    }
    cairo_set_line_width(cr, 0.6);
    SetRgb(cr, p.hair_dark, 0.45);
    cairo_stroke(cr);
  }
}

void RavoHead(cairo_t* cr, Rng& rng, double hx, double hy, const Mood& m, double beard) {
  // Everything is placed relative to (hx, hy), so the same head serves the portrait at (128, 100)
  // and the full figure at the origin of a scaled space. beard is the length below hy, in the same
  // units as the head.
  const Person& p = kRavo;
  // tufts of white hair round the bald crown, behind the ears
  for (int d = -1; d <= 1; d += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx + d * 36, hy - 50);
    cairo_curve_to(cr, hx + d * 70, hy - 44, hx + d * 76, hy + 6, hx + d * 64, hy + 40);
    cairo_curve_to(cr, hx + d * 60, hy + 10, hx + d * 56, hy - 16, hx + d * 44, hy - 26);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    LinearSource(cr, hx + d * 40, 0, hx + d * 76, 0, {{0, p.hair_light}, {1, p.hair_dark}});
    cairo_fill(cr);
    // On the left side the x range is given from the larger value to the smaller one. Range only
    // interpolates between its two ends, so the order does not matter.
    Strands(cr, rng, 40, hx + d * 36, hx + d * 66, hy - 50, hy - 10, d * 10, 50, 6, p.hair_dark, Hex(0xFFFFFF), 0.9, 0.5);
    cairo_restore(cr);
  }
  Ears(cr, hx, hy, p);
  HeadPath(cr, hx, hy, true);
  RadialSource2(cr, hx - 18, hy - 30, 5, hx, hy, 86, {{0, Lighten(p.skin, 0.2)}, {0.65, p.skin}, {1, Mix(p.skin, p.skin_dark, 0.7)}});
  cairo_fill(cr);
  PaintFace(cr, hx, hy, p, m);
  // the shine of the bald crown
  Soft(cr, 6, 0.6, [&](cairo_t* l) {
    // Added after the face, so the shine lies over the forehead shading rather than under it.
    Ellipse(l, hx - 16, hy - 54, 16, 8);
    SetRgb(l, Hex(0xFFF4E8));
    cairo_fill(l);
  });
  RavoBeard(cr, rng, hx, hy, p, m, beard);
  // the mouth shows between moustache and beard
  cairo_save(cr);
  // PaintFace has already drawn a mouth at hy + 48, but the beard is painted after it. The mouth
  // is drawn again here, 4 units lower, and the moustache then covers its upper edge.
  MouthShape(cr, hx, hy + 52, p, m);
  cairo_restore(cr);
  RavoMoustache(cr, hx, hy, p, m);
}

void RavoRobeBust(cairo_t* cr, double hx, const Person& p) {
  // As with Ilsane's clothes, the heights are fixed cell coordinates and the outline goes past the
  // cell border. The beard comes later and hangs over the collar.
  cairo_new_path(cr);
  cairo_move_to(cr, -4, 262);
  cairo_curve_to(cr, 0, 206, 40, 186, hx - 34, 178);
  cairo_line_to(cr, hx + 34, 178);
  cairo_curve_to(cr, 216, 186, 256, 206, 260, 262);
  cairo_close_path(cr);
  FillProcedural(cr, [&](double x, double y) {
    double fold = 0.5 + 0.5 * std::sin((x - hx) * 0.07 + Fbm(x * 0.02, y * 0.02, 0x2C, 2) * 4);
    double light = Clamp01(1.1 - (x - 30) / 240.0);
    Rgb c = Mix(Darken(p.coat, 0.5), p.coat_light, Clamp01(0.2 + 0.6 * light * (0.6 + 0.4 * fold)));
    c = Scale(c, 0.9 + 0.15 * Fbm(x * 0.08, y * 0.08, 0x2D, 2));
    return Px{c.r, c.g, c.b, 1};
  });
  // high collar with embroidered gold bands
  for (int d = -1; d <= 1; d += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx + d * 30, 168);
    cairo_curve_to(cr, hx + d * 60, 170, hx + d * 80, 186, hx + d * 92, 206);
    cairo_line_to(cr, hx + d * 40, 262);
    cairo_line_to(cr, hx + d * 18, 262);
    cairo_close_path(cr);
    LinearSource(cr, hx, 168, hx + d * 90, 260, {{0, p.coat_light}, {1, Darken(p.coat, 0.3)}});
    cairo_fill(cr);
    cairo_move_to(cr, hx + d * 30, 170);
    cairo_curve_to(cr, hx + d * 60, 172, hx + d * 80, 188, hx + d * 92, 208);
    // The second line is a separate piece of the same path, so one stroke paints both the collar's
    // outer edge and the band at the front with one gradient.
    cairo_move_to(cr, hx + d * 22, 262);
    cairo_line_to(cr, hx + d * 34, 200);
    cairo_set_line_width(cr, 5);
    LinearSource(cr, hx - 80, 160, hx + 80, 260, {{0, Hex(0xFFF0B0)}, {0.5, p.trim}, {1, Hex(0x7A5418)}});
    cairo_stroke(cr);
  }
}

// The same cell set-up as in PaintIlsane. The neck goes under the robe, and the head comes last
// because its beard of 150 reaches y = 250 and must cover both.
void PaintRavo(cairo_t* cr, double x, double y, const Mood& m, uint32_t seed) {
  const Person& p = kRavo;
  Rng rng(seed);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, 256, 256);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  PortraitBackground(cr, rng, p);
  const double hx = 128, hy = 100;
  Neck(cr, hx, hy, p);
  RavoRobeBust(cr, hx, p);
  RavoHead(cr, rng, hx, hy, m, 150);
  cairo_restore(cr);
}

// Grain over one portrait cell, so the painting does not look like flat vector shapes.
void CellGrain(Canvas& c, int x0, int y0, uint32_t seed) {
  // Cairo must finish its drawing before the pixels are read and be told afterwards that they
  // changed. The loops do not check bounds, so the whole cell has to lie inside the canvas.
  cairo_surface_flush(c.surf);
  for (int y = y0; y < y0 + 256; ++y) {
    uint32_t* row = c.Row(y);
    for (int x = x0; x < x0 + 256; ++x) {
      uint32_t px = row[x];
      int A = int(px >> 24);
      // Two hashes less 1 give a value between -1 and 1 that is most often near 0. Times 0.035 and
      // an alpha of 255 this is at most about 9 levels, and nothing where the pixel is
      // transparent.
      double n = (Hash01(x, y, seed) + Hash01(x + 31, y + 17, seed) - 1.0) * 0.035 * A;
      // One n serves the three channels, so the grain changes brightness more than hue. The clamp
      // to A keeps the pixel validly premultiplied.
      auto ch = [&](int shift) { return uint32_t(std::clamp(int(((px >> shift) & 255) + n), 0, A)); };
      row[x] = (uint32_t(A) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(c.surf);
}

}  // namespace

// [SECTION] Sheets

void DrawIlsaneSheet(Canvas& c, Rng&, int) {
  // cells: angry (0,0), neutral (256,0), smiling (0,256), surprised (256,256)
  //                        raise  tilt  open  squint mouth          cheeks closed flush
  PaintIlsane(c.cr, 0, 0, {-0.5, 1.3, 0.72, 0.15, Mouth::Frown, 0, false, 0.8}, 0x1A);
  // The seed is the same for the four moods, so the hair and the background stay put when one
  // portrait replaces another.
  PaintIlsane(c.cr, 256, 0, {0.1, 0, 1.0, 0, Mouth::Calm, 0, false, 0}, 0x1A);
  PaintIlsane(c.cr, 0, 256, {0.45, -0.25, 0.9, 0.55, Mouth::Smile, 1, false, 0.3}, 0x1A);
  PaintIlsane(c.cr, 256, 256, {1.5, -0.5, 1.35, 0, Mouth::Open, 0, false, 0.1}, 0x1A);
  // i % 2 picks the column and i / 2 the row, so i = 3 is the cell at (256, 256). Grain comes
  // after the painting because it changes finished pixels, and each cell has its own seed.
  for (int i = 0; i < 4; ++i) CellGrain(c, (i % 2) * 256, (i / 2) * 256, 0x494C + i);
}

void DrawRavoSheet(Canvas& c, Rng&, int) {
  cairo_set_source_rgb(c.cr, 0.1, 0.1, 0.15);
  cairo_paint(c.cr);
  // neutral: grave, heavy lids, straight mouth; smiling: eyes closed in crescents, open smile
  PaintRavo(c.cr, 0, 0, {-0.1, 0.35, 0.78, 0, Mouth::Still, 0, false, 0}, 0x2A);
  // The last-but-one value closes the eyes, so eye_open only shapes the arc here.
  PaintRavo(c.cr, 256, 0, {0.55, -0.6, 1.0, 0.6, Mouth::Kind, 1.2, true, 0.4}, 0x2A);
  // the unused lower half of the sheet repeats the keeper's colours
  cairo_rectangle(c.cr, 0, 256, 512, 256);
  RadialSource(c.cr, 256, 384, 10, 300, {{0, Hex(0x3A3A6A)}, {1, Hex(0x10101E)}});
  cairo_fill(c.cr);
  // Only the two portrait cells get grain; the lower half stays a plain gradient.
  for (int i = 0; i < 2; ++i) CellGrain(c, i * 256, 0, 0x5241 + i);
}

namespace {

// One hand, open or closed round a staff, at (x, y) with the fingers pointing along angle a.
void Hand(cairo_t* cr, double x, double y, double a, double s, bool grip, const Person& p) {
  // The hand is drawn with its fingers along +x and then turned and scaled. y grows downwards, so
  // an angle of -1.75 points the fingers almost straight up.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  cairo_scale(cr, s, s);
  const Rgb sk = p.skin, dk = p.skin_dark;
  if (grip) {
    RoundRect(cr, -7, -8, 14, 16, 6);
    LinearSource(cr, -7, 0, 7, 0, {{0, Lighten(sk, 0.1)}, {1, dk}});
    cairo_fill(cr);
    // Four short lines, 4 units apart, mark the gaps between the fingers of the closed fist.
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, 3, -6 + i * 4);
      cairo_line_to(cr, 7, -6 + i * 4);
    }
    cairo_set_line_width(cr, 0.8);
    SetRgb(cr, Darken(dk, 0.3), 0.8);
    cairo_stroke(cr);
  } else {
    Ellipse(cr, 0, 0, 8, 7);
    LinearSource(cr, -8, -7, 8, 7, {{0, Lighten(sk, 0.1)}, {1, dk}});
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
      // The outer two fingers are shorter than the middle two. Fingers and thumb gather in one
      // path and share a single fill.
      double fy = -4.5 + i * 3, len = (i == 0 || i == 3) ? 8 : 10;
      RoundRect(cr, 5, fy - 1.3, len, 2.6, 1.3);
    }
    RoundRect(cr, -2, -10, 3, 8, 1.5);
    LinearSource(cr, 0, -8, 0, 8, {{0, Lighten(sk, 0.1)}, {1, dk}});
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The spirit's robe and figure, drawn in the space it is shown in (230 x 610).
void RavoFigure(cairo_t* cr, Rng& rng, double cx, double feet, bool silhouette) {
  // The heights are fixed in the shown space and x follows cx. The outlines are local functions
  // because the silhouette and the painted figure need the same shapes; each call starts a new
  // path, so it has to be painted before the next one.
  const Person& p = kRavo;
  auto robe = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 26, 126);
    cairo_curve_to(cr, cx - 58, 128, cx - 66, 146, cx - 66, 176);
    cairo_curve_to(cr, cx - 70, 300, cx - 84, 460, cx - 96, feet);
    cairo_curve_to(cr, cx - 40, feet + 10, cx + 40, feet + 10, cx + 96, feet);
    cairo_curve_to(cr, cx + 84, 460, cx + 70, 300, cx + 66, 176);
    cairo_curve_to(cr, cx + 66, 146, cx + 58, 128, cx + 26, 126);
    cairo_close_path(cr);
  };
  auto sleeveL = [&] {  // his right arm, raised in greeting (the viewer's left)
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 50, 140);
    cairo_curve_to(cr, cx - 76, 160, cx - 86, 200, cx - 86, 228);
    cairo_curve_to(cr, cx - 88, 250, cx - 88, 262, cx - 86, 268);
    cairo_line_to(cr, cx - 62, 264);
    cairo_curve_to(cr, cx - 64, 236, cx - 60, 206, cx - 48, 184);
    cairo_close_path(cr);
  };
  auto sleeveR = [&] {  // his left arm, down to the staff
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 50, 140);
    cairo_curve_to(cr, cx + 74, 160, cx + 80, 210, cx + 78, 250);
    cairo_curve_to(cr, cx + 80, 270, cx + 80, 280, cx + 78, 288);
    cairo_line_to(cr, cx + 58, 284);
    cairo_curve_to(cr, cx + 58, 250, cx + 56, 210, cx + 48, 180);
    cairo_close_path(cr);
  };
  if (silhouette) {
    // The silhouette uses whatever source the caller has set on cr. The parts are filled one by
    // one and overlap into a single shape when that source is opaque. It returns without drawing
    // from rng, so it does not alter the later hair.
    robe();
    cairo_fill(cr);
    sleeveL();
    cairo_fill(cr);
    sleeveR();
    cairo_fill(cr);
    Ellipse(cr, cx, 84, 40, 50);
    cairo_fill(cr);
    cairo_rectangle(cr, cx + 70, 30, 8, feet - 30);
    cairo_fill(cr);
    return;
  }
  // the robe: deep blue with soft folds falling from the waist, lit from the left and from within
  robe();
  FillProcedural(cr, [&](double x, double y) {
    // Dividing x by a spread that grows downwards makes the folds fan out with the robe: it is 1
    // at y = 200 and 2 at y = 500. The lower limit keeps the divisor away from zero.
    double spread = 1 + (y - 200) / 300.0;
    double u = (x - cx) / std::max(0.5, spread);
    double fold = 0.5 + 0.5 * std::sin(u * 0.16 + Fbm(x * 0.01, y * 0.004, 0x3C, 2) * 3);
    // Squaring narrows the lit ridges and widens the dark valleys: 0.5 becomes 0.25, while 1 stays
    // 1.
    fold = fold * fold;
    double light = Clamp01(0.75 - (x - cx) / 150.0);
    Rgb c = Mix(Darken(p.coat, 0.55), p.coat_light, Clamp01(0.15 + 0.7 * light * (0.45 + 0.55 * fold)));
    double rim = Smooth(60, 96, std::fabs(x - cx) + (y - 200) * 0.0);
    // The cool tint is at most a quarter of the colour and sets in gradually between y = 150 and y
    // = 350, so the shoulders stay free of it.
    c = Mix(c, Hex(0xB8D0FF), 0.25 * rim * Clamp01((y - 150) / 200));
    c = Scale(c, 0.92 + 0.12 * Fbm(x * 0.1, y * 0.05, 0x3D, 2));
    return Px{c.r, c.g, c.b, 1};
  });
  // embroidered gold band down the front and round the hem
  {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 4, 170);
    cairo_curve_to(cr, cx - 5, 320, cx - 7, 460, cx - 9, feet + 6);
    cairo_line_to(cr, cx + 9, feet + 6);
    cairo_curve_to(cr, cx + 7, 460, cx + 5, 320, cx + 4, 170);
    cairo_close_path(cr);
    LinearSource(cr, cx - 14, 0, cx + 14, 0, {{0, Hex(0x7A5418)}, {0.35, Hex(0xFFE8A0)}, {0.6, p.trim}, {1, Hex(0x6A4810)}});
    cairo_fill(cr);
    for (int i = 0; i < 22; ++i) {
      // Diamonds every 16 units from y = 214 to y = 550. They grow from 2.2 to about 4.7 in
      // half-width, as the band widens towards the hem.
      double y = 214 + i * 16, hw = 2.2 + i * 0.12;
      Polygon(cr, {{cx, y - 4}, {cx + hw, y}, {cx, y + 4}, {cx - hw, y}});
    }
    SetRgb(cr, Hex(0x2A2070), 0.8);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 96, feet);
    // The same curve as the bottom of the robe's outline; the two have to change together or the
    // gold edge leaves the hem.
    cairo_curve_to(cr, cx - 40, feet + 10, cx + 40, feet + 10, cx + 96, feet);
    cairo_set_line_width(cr, 7);
    LinearSource(cr, cx - 96, 0, cx + 96, 0, {{0, Hex(0xFFE8A0)}, {0.5, p.trim}, {1, Hex(0x7A5418)}});
    cairo_stroke(cr);
  }
  // a sash at the waist
  cairo_move_to(cr, cx - 56, 262);
  cairo_curve_to(cr, cx - 20, 274, cx + 20, 274, cx + 56, 260);
  cairo_set_line_width(cr, 9);
  LinearSource(cr, cx - 60, 0, cx + 60, 0, {{0, Hex(0xFFE8A0)}, {0.5, p.trim}, {1, Hex(0x6A4810)}});
  cairo_stroke(cr);
  // the mantle over the shoulders, with a gold edge
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 22, 124);
  cairo_curve_to(cr, cx - 60, 124, cx - 72, 150, cx - 70, 186);
  cairo_curve_to(cr, cx - 40, 200, cx - 20, 196, cx, 188);
  cairo_curve_to(cr, cx + 20, 196, cx + 40, 200, cx + 70, 186);
  cairo_curve_to(cr, cx + 72, 150, cx + 60, 124, cx + 22, 124);
  cairo_close_path(cr);
  LinearSource(cr, cx - 70, 120, cx + 70, 200, {{0, Hex(0x4A5AB8)}, {0.5, Hex(0x28307A)}, {1, Hex(0x141A48)}});
  cairo_fill(cr);
  // The mantle's lower edge is traced again, since the fill used up the path and only this edge
  // carries gold.
  cairo_move_to(cr, cx - 70, 186);
  cairo_curve_to(cr, cx - 40, 200, cx - 20, 196, cx, 188);
  cairo_curve_to(cr, cx + 20, 196, cx + 40, 200, cx + 70, 186);
  cairo_set_line_width(cr, 4);
  SetRgb(cr, p.trim);
  cairo_stroke(cr);
  // sleeves
  sleeveL();
  LinearSource(cr, cx - 94, 0, cx - 44, 0, {{0, p.coat_light}, {0.6, p.coat}, {1, Darken(p.coat, 0.4)}});
  cairo_fill(cr);
  sleeveR();
  LinearSource(cr, cx + 44, 0, cx + 86, 0, {{0, p.coat}, {1, Darken(p.coat, 0.55)}});
  cairo_fill(cr);
  for (int s = 0; s < 2; ++s) {
    if (s == 0) {
      // The cuffs run along the open ends of the sleeves, between the same points as in the two
      // sleeve outlines.
      cairo_move_to(cr, cx - 86, 268);
      cairo_line_to(cr, cx - 62, 264);
    } else {
      cairo_move_to(cr, cx + 78, 288);
      cairo_line_to(cr, cx + 58, 284);
    }
    cairo_set_line_width(cr, 4);
    SetRgb(cr, p.trim);
    cairo_stroke(cr);
  }
  // the staff, dark polished wood, with a crook at the top and a lantern hanging from it
  const double sx = cx + 74;
  cairo_move_to(cr, sx, feet + 2);
  cairo_line_to(cr, sx, 52);
  cairo_curve_to(cr, sx, 30, sx + 20, 26, sx + 22, 44);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetRgb(cr, Hex(0x3A2410));
  cairo_stroke(cr);
  cairo_move_to(cr, sx - 1.2, feet);
  cairo_line_to(cr, sx - 1.2, 52);
  cairo_curve_to(cr, sx - 1.2, 32, sx + 16, 27, sx + 20, 40);
  cairo_set_line_width(cr, 1.4);
  SetRgb(cr, Hex(0xB08050), 0.8);
  cairo_stroke(cr);
  {
    const double lx = sx + 22, ly = 64;
    cairo_move_to(cr, lx, 44);
    // The wire hangs from the end of the crook and stops at ly - 14, inside the roof that is
    // painted over it later and peaks at ly - 17.
    cairo_line_to(cr, lx, ly - 14);
    cairo_set_line_width(cr, 1.2);
    SetRgb(cr, Hex(0x2A1A08));
    cairo_stroke(cr);
    // The glow goes down before the lantern, so the panes and the frame stay crisp on top of it.
    Glow(cr, lx, ly, 30, Hex(0xFFE0A0), 0.55, CAIRO_OPERATOR_OVER);
    Polygon(cr, {{lx - 7, ly - 10}, {lx + 7, ly - 10}, {lx + 8, ly + 9}, {lx - 8, ly + 9}});
    RadialSource(cr, lx, ly, 1, 12, {{0, Hex(0xFFFFF4)}, {0.5, Hex(0xFFE090)}, {1, Hex(0xE09030)}});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.4);
    SetRgb(cr, Hex(0x6A4A10));
    cairo_move_to(cr, lx, ly - 10);
    cairo_line_to(cr, lx, ly + 9);
    cairo_stroke(cr);
    Polygon(cr, {{lx - 9, ly - 10}, {lx, ly - 17}, {lx + 9, ly - 10}});
    Polygon(cr, {{lx - 10, ly + 9}, {lx + 10, ly + 9}, {lx + 7, ly + 13}, {lx - 7, ly + 13}});
    SetRgb(cr, p.trim);
    cairo_fill(cr);
  }
  // hands: the right raised open, the left round the staff
  Hand(cr, cx - 74, 270, -1.75, 1.25, false, p);
  // Painted after the staff, so the fist covers the wood and seems to close round it.
  Hand(cr, sx, 290, 0, 1.2, true, p);
  // head and beard over the chest
  cairo_save(cr);
  const double hs = 0.56;
  // The head is painted in its own units at 0.56 size: the crown lands near y = 44, the chin near
  // 125, just above the robe's neckline at 126, and the beard of 205 ends near 199. Soft measures
  // cr's scale, so its blurs shrink along with the head.
  cairo_translate(cr, cx, 84);
  cairo_scale(cr, hs, hs);
  RavoHead(cr, rng, 0, 0, {0.4, -0.45, 0.95, 0.45, Mouth::Kind, 1.0, false, 0.2}, 205);
  cairo_restore(cr);
  // soft shoes under the hem
  for (int d = -1; d <= 1; d += 2) {
    Ellipse(cr, cx + d * 24, feet + 4, 18, 6);
    SetRgb(cr, Hex(0x2A1A10));
    cairo_fill(cr);
  }
}

}  // namespace

// Lays two blurred silhouettes under the figure and then paints the figure itself. Coordinates and
// blur radii are in shown units, and the scale set at the start converts them to the size of the
// canvas.
void DrawRavoFull(Canvas& c, Rng&, int) {
  // Shown 230 x 610 (his feet near the bottom): painted in that space, then stretched.
  cairo_t* cr = c.cr;
  const double W = layout::kRavoWideX1 - layout::kRavoWideX0, H = layout::kRavoY1 - layout::kRavoY0;
  cairo_scale(cr, c.w / W, c.h / H);
  // With a width of 230 the middle is at 109. The shift to the left makes up for the lantern,
  // which reaches cx + 106 while the robe ends at cx - 96.
  const double cx = W / 2 - 6, feet = H * 0.95;
  Rng rng(0x5246);
  // the spirit's glow: a cool halo that sets him off the warm bright hall, and a darker rim
  // hugging his outline so the edges read where the light behind him is strongest
  {
    // The wide pale halo comes first and the narrow dark rim over it. Both are filled shapes, but
    // the painted figure covers their inside, so mainly the blurred edges remain visible. The
    // layers are released at the end of the block, before the figure is drawn.
    Layer halo(cr);
    cairo_set_source_rgb(halo.cr, 0.62, 0.76, 1.0);
    RavoFigure(halo.cr, rng, cx, feet, true);
    halo.Blur(16 * DevScale(cr));
    halo.PaintOnto(cr, 0.85);
    Layer rim(cr);
    cairo_set_source_rgb(rim.cr, 0.08, 0.1, 0.3);
    RavoFigure(rim.cr, rng, cx, feet, true);
    rim.Blur(3.5 * DevScale(cr));
    rim.PaintOnto(cr, 0.55);
  }
  RavoFigure(cr, rng, cx, feet, false);
}

}  // namespace art
