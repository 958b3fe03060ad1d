// The two characters: Ilsane, a young cartographer, in four moods; Ravo, the old keeper, in two
// and as the full figure of the spirit of the house.
#include "assets.h"
#include "layout.h"

namespace art {

namespace {

// [SECTION] Faces

enum class Mouth { Calm, Frown, Smile, Open, Kind };

struct Mood {
  double brow_raise;  // + up
  double brow_tilt;   // + inner ends down (anger)
  double eye_open;    // 1 normal
  Mouth mouth;
  double cheeks;      // smile lift
};

struct Person {
  Rgb skin, skin_dark, hair, hair_light, eyes, coat, coat_light, trim;
  bool old;
};

const Person kIlsane = {Hex(0xF2C8A8), Hex(0xC8906E), Hex(0x7A3418), Hex(0xC0643A), Hex(0x3A8A5A),
                        Hex(0x1E4A3A), Hex(0x3A7A5A), Hex(0xD8B060), false};
const Person kRavo = {Hex(0xE8BE9C), Hex(0xB07E5E), Hex(0xE8E8EC), Hex(0xFFFFFF), Hex(0x4A6AA0),
                      Hex(0x1E2A5A), Hex(0x3A4A8A), Hex(0xD8B060), true};

void PortraitBackground(cairo_t* cr, double x, double y, Rgb tint) {
  cairo_rectangle(cr, x, y, 256, 256);
  RadialSource(cr, x + 128, y + 110, 10, 200, {{0, Lighten(tint, 0.35)}, {0.6, tint}, {1, Darken(tint, 0.7)}});
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, 256, 256);
  FillProcedural(cr, [&](double ux, double uy) {
    double n = Fbm(ux * 0.03, uy * 0.03, 0x50, 4);
    return Px{0, 0, 0, 0.25 * n};
  });
  // bokeh of warm lights behind
  for (int i = 0; i < 5; ++i) {
    double bx = x + 30 + i * 50, by = y + 40 + (i % 2) * 30;
    Glow(cr, bx, by, 26, Hex(0xFFD890), 0.18, CAIRO_OPERATOR_OVER);
  }
}

void Eye(cairo_t* cr, double cx, double cy, double s, const Person& p, const Mood& m, bool left) {
  const double w = 15 * s, h = 8.5 * s * m.eye_open;
  // white
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w, cy);
  cairo_curve_to(cr, cx - w * 0.5, cy - h * 1.3, cx + w * 0.5, cy - h * 1.3, cx + w, cy);
  cairo_curve_to(cr, cx + w * 0.5, cy + h * 0.9, cx - w * 0.5, cy + h * 0.9, cx - w, cy);
  cairo_close_path(cr);
  cairo_path_t* shape = cairo_copy_path(cr);
  SetRgb(cr, Hex(0xFAF6F0));
  cairo_fill(cr);
  cairo_append_path(cr, shape);
  cairo_clip(cr);
  // iris and pupil, looking slightly to the viewer's right
  const double ir = 7.2 * s, ix = cx + 1.5 * s, iy = cy - 0.5 * s;
  cairo_arc(cr, ix, iy, ir, 0, 2 * kPi);
  RadialSource2(cr, ix, iy + ir * 0.3, 0.5, ix, iy, ir, {{0, Lighten(p.eyes, 0.4)}, {0.6, p.eyes}, {1, Darken(p.eyes, 0.6)}});
  cairo_fill(cr);
  cairo_arc(cr, ix, iy, ir * 0.45, 0, 2 * kPi);
  SetRgb(cr, Hex(0x0A0806));
  cairo_fill(cr);
  cairo_arc(cr, ix - ir * 0.35, iy - ir * 0.4, ir * 0.25, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  // upper lid shadow
  cairo_rectangle(cr, cx - w, cy - h * 1.4, 2 * w, h * 0.6);
  cairo_set_source_rgba(cr, 0.3, 0.15, 0.1, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
  // lash line
  cairo_append_path(cr, shape);
  cairo_path_destroy(shape);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 1.05, cy + 0.5);
  cairo_curve_to(cr, cx - w * 0.5, cy - h * 1.35, cx + w * 0.5, cy - h * 1.35, cx + w * 1.08, cy - 1.5 * s);
  cairo_set_line_width(cr, (p.old ? 1.6 : 2.6) * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetRgb(cr, p.old ? Darken(p.skin_dark, 0.4) : Hex(0x2A140A));
  cairo_stroke(cr);
  if (!p.old) {  // a flick of lashes at the outer corner
    double ox = left ? cx - w : cx + w, dir = left ? -1 : 1;
    cairo_move_to(cr, ox, cy - 1 * s);
    cairo_line_to(cr, ox + dir * 4 * s, cy - 4.5 * s);
    cairo_stroke(cr);
  }
  // lower lid crease
  cairo_move_to(cr, cx - w * 0.7, cy + h * 0.95 + 2 * s);
  cairo_curve_to(cr, cx - w * 0.2, cy + h * 1.2 + 2 * s, cx + w * 0.3, cy + h * 1.2 + 2 * s, cx + w * 0.75, cy + h * 0.9 + 2 * s);
  cairo_set_line_width(cr, 1.0 * s);
  SetRgb(cr, p.skin_dark, p.old ? 0.8 : 0.45);
  cairo_stroke(cr);
  if (p.old) {  // crow's feet
    double ox = left ? cx - w * 1.1 : cx + w * 1.1, dir = left ? -1 : 1;
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, ox, cy + i * 2.5 * s);
      cairo_line_to(cr, ox + dir * 7 * s, cy + i * 4.5 * s);
    }
    cairo_set_line_width(cr, 0.9 * s);
    SetRgb(cr, p.skin_dark, 0.6);
    cairo_stroke(cr);
  }
}

void Brow(cairo_t* cr, double cx, double cy, double s, const Person& p, const Mood& m, bool left) {
  const double dir = left ? -1 : 1;
  const double inner_y = cy - m.brow_raise * 6 * s + m.brow_tilt * 5 * s;
  const double outer_y = cy - m.brow_raise * 4 * s - m.brow_tilt * 2 * s;
  cairo_move_to(cr, cx - dir * 13 * s, inner_y);
  cairo_curve_to(cr, cx - dir * 2 * s, inner_y - 5 * s, cx + dir * 8 * s, outer_y - 5 * s, cx + dir * 17 * s, outer_y + 2 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, (p.old ? 6.5 : 4.2) * s);
  SetRgb(cr, p.old ? Hex(0xD8D8DC) : Darken(p.hair, 0.25));
  cairo_stroke(cr);
}

void MouthShape(cairo_t* cr, double cx, double cy, double s, const Person& p, const Mood& m) {
  const Rgb lip = p.old ? Mix(p.skin_dark, Hex(0xA05A50), 0.5) : Hex(0xC8605A);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (m.mouth) {
    case Mouth::Calm:
      cairo_move_to(cr, cx - 13 * s, cy);
      cairo_curve_to(cr, cx - 5 * s, cy + 2.5 * s, cx + 5 * s, cy + 2.5 * s, cx + 13 * s, cy - 0.5 * s);
      cairo_set_line_width(cr, 2.2 * s);
      SetRgb(cr, Darken(lip, 0.35));
      cairo_stroke(cr);
      Ellipse(cr, cx, cy + 5 * s, 8 * s, 3 * s);
      SetRgb(cr, lip, 0.55);
      cairo_fill(cr);
      break;
    case Mouth::Frown:
      cairo_move_to(cr, cx - 13 * s, cy + 4 * s);
      cairo_curve_to(cr, cx - 5 * s, cy - 2 * s, cx + 5 * s, cy - 2 * s, cx + 13 * s, cy + 4 * s);
      cairo_set_line_width(cr, 2.6 * s);
      SetRgb(cr, Darken(lip, 0.4));
      cairo_stroke(cr);
      Ellipse(cr, cx, cy + 5 * s, 7 * s, 2.2 * s);
      SetRgb(cr, lip, 0.5);
      cairo_fill(cr);
      break;
    case Mouth::Smile:
    case Mouth::Kind: {
      const bool open = m.mouth == Mouth::Smile;
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 17 * s, cy - 2 * s);
      cairo_curve_to(cr, cx - 6 * s, cy + (open ? 3 : 1) * s, cx + 6 * s, cy + (open ? 3 : 1) * s, cx + 17 * s, cy - 2 * s);
      if (open) {
        cairo_curve_to(cr, cx + 10 * s, cy + 14 * s, cx - 10 * s, cy + 14 * s, cx - 17 * s, cy - 2 * s);
        cairo_close_path(cr);
        SetRgb(cr, Hex(0x5A1A18));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, cx - 17 * s, cy - 2 * s, 34 * s, 6 * s);
        SetRgb(cr, Hex(0xFAF4EC));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_move_to(cr, cx - 17 * s, cy - 2 * s);
        cairo_curve_to(cr, cx - 10 * s, cy + 14 * s, cx + 10 * s, cy + 14 * s, cx + 17 * s, cy - 2 * s);
      }
      cairo_set_line_width(cr, 2.2 * s);
      SetRgb(cr, Darken(lip, 0.35));
      cairo_stroke(cr);
      // smile lines
      for (int d = -1; d <= 1; d += 2) {
        cairo_move_to(cr, cx + d * 19 * s, cy - 5 * s);
        cairo_curve_to(cr, cx + d * 21 * s, cy - 2 * s, cx + d * 20 * s, cy + 1 * s, cx + d * 18 * s, cy + 2 * s);
      }
      cairo_set_line_width(cr, 1.2 * s);
      SetRgb(cr, p.skin_dark, 0.6);
      cairo_stroke(cr);
      break;
    }
    case Mouth::Open:
      Ellipse(cr, cx, cy + 3 * s, 7 * s, 9 * s);
      SetRgb(cr, Hex(0x4A1414));
      cairo_fill(cr);
      Ellipse(cr, cx, cy + 9 * s, 4.5 * s, 3 * s);
      SetRgb(cr, Hex(0xB04848));
      cairo_fill(cr);
      Ellipse(cr, cx, cy + 3 * s, 7 * s, 9 * s);
      cairo_set_line_width(cr, 2 * s);
      SetRgb(cr, lip);
      cairo_stroke(cr);
      break;
  }
}

// One bust in a 256 x 256 cell at (x, y).
void PaintBust(cairo_t* cr, double x, double y, const Person& p, const Mood& m, bool head_only = false) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, 256, 256);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  if (!head_only) PortraitBackground(cr, 0, 0, p.old ? Hex(0x2A2A4A) : Hex(0x4A3A2A));
  const double hx = 128, hy = 112, s = 1.0;
  // hair behind the head
  if (!p.old) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 62, hy - 20);
    cairo_curve_to(cr, hx - 80, hy + 40, hx - 70, hy + 110, hx - 40, hy + 150);
    cairo_line_to(cr, hx + 50, hy + 150);
    cairo_curve_to(cr, hx + 74, hy + 100, hx + 82, hy + 40, hx + 62, hy - 20);
    cairo_close_path(cr);
    LinearSource(cr, hx - 60, 0, hx + 60, 0, {{0, Darken(p.hair, 0.5)}, {0.5, p.hair}, {1, Darken(p.hair, 0.4)}});
    cairo_fill(cr);
  }
  // shoulders and coat
  if (!head_only) {
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 128, 260);
  cairo_curve_to(cr, hx - 120, 200, hx - 70, 180, hx - 30, 176);
  cairo_line_to(cr, hx + 30, 176);
  cairo_curve_to(cr, hx + 70, 180, hx + 120, 200, hx + 128, 260);
  cairo_close_path(cr);
  LinearSource(cr, hx - 100, 180, hx + 100, 260, {{0, p.coat_light}, {0.5, p.coat}, {1, Darken(p.coat, 0.5)}});
  cairo_fill(cr);
  // neck
  cairo_rectangle(cr, hx - 18, hy + 50, 36, 40);
  LinearSource(cr, hx - 18, 0, hx + 18, 0, {{0, p.skin_dark}, {0.5, p.skin}, {1, p.skin_dark}});
  cairo_fill(cr);
  if (p.old) {
    // high gold-trimmed collar of the keeper's robe
    Polygon(cr, {{hx - 60, 180}, {hx - 20, 160}, {hx, 200}, {hx + 20, 160}, {hx + 60, 180}, {hx + 40, 256}, {hx - 40, 256}});
    LinearSource(cr, 0, 160, 0, 256, {{0, p.coat_light}, {1, p.coat}});
    cairo_fill(cr);
    cairo_move_to(cr, hx - 60, 180);
    cairo_line_to(cr, hx - 20, 160);
    cairo_line_to(cr, hx, 200);
    cairo_line_to(cr, hx + 20, 160);
    cairo_line_to(cr, hx + 60, 180);
    cairo_set_line_width(cr, 5);
    SetRgb(cr, p.trim);
    cairo_stroke(cr);
  } else {
    // collar, scarf and the strap of a map case
    Polygon(cr, {{hx - 34, 174}, {hx, 206}, {hx + 34, 174}, {hx + 50, 190}, {hx, 236}, {hx - 50, 190}});
    LinearSource(cr, 0, 174, 0, 236, {{0, Hex(0xE8D8B0)}, {1, Hex(0xB09A70)}});
    cairo_fill(cr);
    cairo_move_to(cr, hx - 90, 200);
    cairo_line_to(cr, hx + 60, 256);
    cairo_set_line_width(cr, 12);
    SetRgb(cr, Hex(0x5A3418));
    cairo_stroke(cr);
    cairo_arc(cr, hx - 40, 219, 6, 0, 2 * kPi);
    SetRgb(cr, p.trim);
    cairo_fill(cr);
  }
  }
  // head
  cairo_new_path(cr);
  cairo_move_to(cr, hx, hy - 68);
  cairo_curve_to(cr, hx + 46, hy - 68, hx + 56, hy - 20, hx + 54, hy + 8);
  cairo_curve_to(cr, hx + 52, hy + 46, hx + 30, hy + 70, hx, hy + 74);
  cairo_curve_to(cr, hx - 30, hy + 70, hx - 52, hy + 46, hx - 54, hy + 8);
  cairo_curve_to(cr, hx - 56, hy - 20, hx - 46, hy - 68, hx, hy - 68);
  cairo_close_path(cr);
  RadialSource2(cr, hx - 14, hy - 14, 5, hx, hy, 80, {{0, Lighten(p.skin, 0.15)}, {0.6, p.skin}, {1, p.skin_dark}});
  cairo_fill(cr);
  // ears
  for (int d = -1; d <= 1; d += 2) {
    Ellipse(cr, hx + d * 54, hy + 10, 8, 14);
    SetRgb(cr, p.skin_dark);
    cairo_fill(cr);
  }
  // cheeks
  for (int d = -1; d <= 1; d += 2) {
    Glow(cr, hx + d * 30, hy + 30 - m.cheeks * 4, 18, Hex(0xF08080), p.old ? 0.2 : 0.35, CAIRO_OPERATOR_OVER);
  }
  // nose
  cairo_move_to(cr, hx + 2, hy + 4);
  cairo_curve_to(cr, hx + 6, hy + 22, hx + 10, hy + 30, hx + 4, hy + 36);
  cairo_curve_to(cr, hx, hy + 38, hx - 6, hy + 37, hx - 8, hy + 34);
  cairo_set_line_width(cr, 1.8);
  SetRgb(cr, p.skin_dark, 0.8);
  cairo_stroke(cr);
  Ellipse(cr, hx - 2, hy + 26, 4, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);
  // eyes and brows
  const double ey = hy + 4 - m.cheeks * 1.5;
  Eye(cr, hx - 24, ey, s, p, m, true);
  Eye(cr, hx + 24, ey, s, p, m, false);
  Brow(cr, hx - 24, hy - 16, s, p, m, true);
  Brow(cr, hx + 24, hy - 16, s, p, m, false);
  if (p.old) {
    // forehead lines, the white hair and the long beard
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, hx - 28, hy - 34 - i * 7);
      cairo_curve_to(cr, hx - 10, hy - 38 - i * 7, hx + 10, hy - 38 - i * 7, hx + 28, hy - 34 - i * 7);
    }
    cairo_set_line_width(cr, 1);
    SetRgb(cr, p.skin_dark, 0.6);
    cairo_stroke(cr);
    for (int d = -1; d <= 1; d += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx + d * 40, hy - 48);
      cairo_curve_to(cr, hx + d * 72, hy - 40, hx + d * 76, hy + 10, hx + d * 60, hy + 36);
      cairo_curve_to(cr, hx + d * 58, hy + 10, hx + d * 56, hy - 20, hx + d * 44, hy - 30);
      cairo_close_path(cr);
      LinearSource(cr, hx + d * 40, 0, hx + d * 76, 0, {{0, p.hair_light}, {1, Darken(p.hair, 0.25)}});
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 50, hy + 18);
    cairo_curve_to(cr, hx - 52, hy + 80, hx - 30, hy + 150, hx, hy + 176);
    cairo_curve_to(cr, hx + 30, hy + 150, hx + 52, hy + 80, hx + 50, hy + 18);
    cairo_curve_to(cr, hx + 40, hy + 50, hx + 20, hy + 40, hx, hy + 44);
    cairo_curve_to(cr, hx - 20, hy + 40, hx - 40, hy + 50, hx - 50, hy + 18);
    cairo_close_path(cr);
    LinearSource(cr, hx - 50, 0, hx + 50, 0, {{0, Darken(p.hair, 0.2)}, {0.4, p.hair_light}, {1, Darken(p.hair, 0.35)}});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 14; ++i) {
      double bx = hx - 36 + i * 5.5;
      cairo_move_to(cr, bx, hy + 56);
      cairo_curve_to(cr, bx + 2, hy + 90, bx - 2, hy + 130, hx + (bx - hx) * 0.3, hy + 168);
    }
    SetRgb(cr, Hex(0xB8B8C0), 0.5);
    cairo_stroke(cr);
    // moustache over the mouth, mouth on the beard
    MouthShape(cr, hx, hy + 52, s, p, m);
    for (int d = -1; d <= 1; d += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx, hy + 40);
      cairo_curve_to(cr, hx + d * 14, hy + 38, hx + d * 26, hy + 44, hx + d * 30, hy + 56);
      cairo_curve_to(cr, hx + d * 20, hy + 50, hx + d * 10, hy + 50, hx, hy + 48);
      cairo_close_path(cr);
      SetRgb(cr, Hex(0xF4F4F8));
      cairo_fill(cr);
    }
  } else {
    MouthShape(cr, hx, hy + 50, s, p, m);
    // fringe and side locks, a braid over the shoulder
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 58, hy + 10);
    cairo_curve_to(cr, hx - 66, hy - 60, hx - 20, hy - 86, hx + 10, hy - 80);
    cairo_curve_to(cr, hx + 50, hy - 78, hx + 70, hy - 40, hx + 58, hy + 10);
    cairo_curve_to(cr, hx + 50, hy - 20, hx + 36, hy - 40, hx + 14, hy - 44);
    cairo_curve_to(cr, hx - 4, hy - 30, hx - 30, hy - 26, hx - 44, hy - 34);
    cairo_curve_to(cr, hx - 50, hy - 20, hx - 52, hy - 6, hx - 58, hy + 10);
    cairo_close_path(cr);
    LinearSource(cr, hx - 60, hy - 80, hx + 60, hy, {{0, p.hair_light}, {0.5, p.hair}, {1, Darken(p.hair, 0.4)}});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    SetRgb(cr, p.hair_light, 0.6);
    for (int i = 0; i < 6; ++i) {
      cairo_move_to(cr, hx - 40 + i * 12, hy - 70 + i * 2);
      cairo_curve_to(cr, hx - 30 + i * 12, hy - 60, hx - 20 + i * 10, hy - 50, hx - 10 + i * 10, hy - 42);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
      double by = hy + 70 + i * 22, bx = hx + 58 + i * 3;
      Ellipse(cr, bx, by, 12, 13);
      LinearSource(cr, bx - 12, by - 12, bx + 12, by + 12, {{0, p.hair_light}, {1, Darken(p.hair, 0.4)}});
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace

// [SECTION] Sheets

void DrawIlsaneSheet(Canvas& c, Rng&, int) {
  // cells: angry (0,0), neutral (256,0), smiling (0,256), surprised (256,256)
  PaintBust(c.cr, 0, 0, kIlsane, {-0.3, 1.0, 0.85, Mouth::Frown, 0});
  PaintBust(c.cr, 256, 0, kIlsane, {0, 0, 1.0, Mouth::Calm, 0});
  PaintBust(c.cr, 0, 256, kIlsane, {0.3, -0.2, 0.8, Mouth::Smile, 1});
  PaintBust(c.cr, 256, 256, kIlsane, {1.2, -0.4, 1.25, Mouth::Open, 0});
}

void DrawRavoSheet(Canvas& c, Rng&, int) {
  cairo_set_source_rgb(c.cr, 0.1, 0.1, 0.15);
  cairo_paint(c.cr);
  PaintBust(c.cr, 0, 0, kRavo, {0, 0, 0.9, Mouth::Calm, 0});
  PaintBust(c.cr, 256, 0, kRavo, {0.3, -0.2, 0.75, Mouth::Kind, 1});
  // the unused lower half of the sheet repeats the keeper's colours
  cairo_rectangle(c.cr, 0, 256, 512, 256);
  RadialSource(c.cr, 256, 384, 10, 300, {{0, Hex(0x3A3A6A)}, {1, Hex(0x10101E)}});
  cairo_fill(c.cr);
}

void DrawRavoFull(Canvas& c, Rng&, int) {
  // Shown 230 x 610 (his feet near the bottom): painted in that space, then stretched.
  cairo_t* cr = c.cr;
  const double W = layout::kRavoWideX1 - layout::kRavoWideX0, H = layout::kRavoY1 - layout::kRavoY0;
  cairo_scale(cr, c.w / W, c.h / H);
  const double cx = W / 2, feet = H * 0.95;
  const Person& p = kRavo;
  // the spirit's aura
  Glow(cr, cx, H * 0.45, 115, Hex(0xFFF0C0), 0.35, CAIRO_OPERATOR_OVER);
  // robe: long, flaring to the floor
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 34, 120);
  cairo_curve_to(cr, cx - 60, 200, cx - 76, 420, cx - 96, feet);
  cairo_curve_to(cr, cx - 40, feet + 10, cx + 40, feet + 10, cx + 96, feet);
  cairo_curve_to(cr, cx + 76, 420, cx + 60, 200, cx + 34, 120);
  cairo_close_path(cr);
  FillProcedural(cr, [&](double x, double y) {
    double fold = 0.6 + 0.4 * std::sin((x - cx) * 0.12 + y * 0.01);
    Rgb col = Scale(Mix(p.coat, p.coat_light, Clamp01(0.5 - (x - cx) / 180)), 0.6 + 0.5 * fold);
    double glow = 1 - Smooth(0, 1, std::fabs(x - cx) / 100);
    col = Mix(col, Hex(0x8A9AE0), 0.2 * glow);
    return Px{col.r, col.g, col.b, 1};
  });
  // gold hem and a sash
  cairo_move_to(cr, cx - 96, feet);
  cairo_curve_to(cr, cx - 40, feet + 10, cx + 40, feet + 10, cx + 96, feet);
  cairo_set_line_width(cr, 6);
  SetRgb(cr, p.trim);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 48, 260);
  cairo_curve_to(cr, cx - 10, 276, cx + 10, 276, cx + 50, 258);
  cairo_set_line_width(cr, 9);
  SetRgb(cr, p.trim);
  cairo_stroke(cr);
  cairo_move_to(cr, cx + 10, 272);
  cairo_line_to(cr, cx + 16, 380);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // arms in wide sleeves, one hand on a staff with a lantern
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 30, 130);
  cairo_curve_to(cr, cx + 70, 160, cx + 84, 230, cx + 80, 280);
  cairo_line_to(cr, cx + 58, 290);
  cairo_curve_to(cr, cx + 54, 240, cx + 40, 190, cx + 24, 160);
  cairo_close_path(cr);
  LinearSource(cr, cx + 20, 0, cx + 84, 0, {{0, p.coat_light}, {1, Darken(p.coat, 0.4)}});
  cairo_fill(cr);
  cairo_move_to(cr, cx + 88, 70);
  cairo_line_to(cr, cx + 84, feet);
  cairo_set_line_width(cr, 6);
  LinearSource(cr, cx + 80, 0, cx + 92, 0, {{0, Hex(0x3A2410)}, {0.5, Hex(0x8A5A30)}, {1, Hex(0x2A1808)}});
  cairo_stroke(cr);
  Ellipse(cr, cx + 78, 280, 10, 9);
  SetRgb(cr, p.skin);
  cairo_fill(cr);
  // lantern at the top of the staff, bright
  Glow(cr, cx + 88, 56, 60, Hex(0xFFE8A0), 0.8, CAIRO_OPERATOR_OVER);
  RoundRect(cr, cx + 78, 40, 20, 30, 4);
  RadialSource(cr, cx + 88, 55, 1, 18, {{0, Hex(0xFFFFF0)}, {1, Hex(0xFFC050)}});
  cairo_fill(cr);
  cairo_rectangle(cr, cx + 76, 36, 24, 4);
  cairo_rectangle(cr, cx + 76, 70, 24, 4);
  SetRgb(cr, p.trim);
  cairo_fill(cr);
  // the other arm
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 30, 130);
  cairo_curve_to(cr, cx - 66, 170, cx - 74, 250, cx - 60, 300);
  cairo_line_to(cr, cx - 40, 296);
  cairo_curve_to(cr, cx - 44, 240, cx - 36, 190, cx - 20, 160);
  cairo_close_path(cr);
  LinearSource(cr, cx - 74, 0, cx - 20, 0, {{0, p.coat_light}, {1, p.coat}});
  cairo_fill(cr);
  Ellipse(cr, cx - 50, 302, 9, 8);
  SetRgb(cr, p.skin);
  cairo_fill(cr);
  // head and beard, small at this size
  cairo_save(cr);
  cairo_translate(cr, cx - 128 * 0.42, 24);
  cairo_scale(cr, 0.42, 0.42);
  PaintBust(cr, 0, 0, p, {0.3, -0.2, 0.75, Mouth::Kind, 1}, true);
  cairo_restore(cr);
  // feet in soft shoes
  for (int d = -1; d <= 1; d += 2) {
    Ellipse(cr, cx + d * 22, feet + 2, 18, 6);
    SetRgb(cr, Hex(0x2A1A10));
    cairo_fill(cr);
  }
}

}  // namespace art
