// The particle images: soft glows, sparks, a firefly and the title's rotating glow. Colours
// stay at full strength and alpha carries the falloff, so each looks right both added and
// blended.
#include "assets.h"

namespace art {

namespace {

// Radial glow in a cell: colour c, alpha from the falloff, optional star rays.
void SoftGlow(cairo_t* cr, double x, double y, double size, Rgb c, double core, int rays, double ray_len) {
  const double cx = x + size / 2, cy = y + size / 2, r = size / 2 - 0.5;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, size, size);
  cairo_clip(cr);
  RadialSource(cr, cx, cy, 0, r, {{0, Lighten(c, 0.8), 1.0}, {core, c, 0.75}, {0.55, c, 0.25}, {1, c, 0}});
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  for (int i = 0; i < rays; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * kPi / rays);
    cairo_scale(cr, 1.0, 0.09);
    RadialSource(cr, 0, 0, 0, r * ray_len, {{0, Lighten(c, 0.7), 0.9}, {0.4, c, 0.4}, {1, c, 0}});
    cairo_arc(cr, 0, 0, r * ray_len, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void DrawParticleSheet(Canvas& c, Rng& rng, int) {
  cairo_t* cr = c.cr;
  // P_Title: a slow rotating glory of rays over the title
  {
    cairo_save(cr);
    cairo_rectangle(cr, 1, 1, 128, 128);
    cairo_clip(cr);
    const double cx = 65, cy = 65;
    for (int i = 0; i < 12; ++i) {
      double a = i * kPi / 6;
      double w = (i % 2) ? 0.07 : 0.12, len = (i % 2) ? 50 : 63;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + len * std::cos(a - w), cy + len * std::sin(a - w));
      cairo_line_to(cr, cx + len * std::cos(a + w), cy + len * std::sin(a + w));
      cairo_close_path(cr);
    }
    RadialSource(cr, cx, cy, 0, 63, {{0, Hex(0xFFF0C0), 0.8}, {0.5, Hex(0xFFD080), 0.3}, {1, Hex(0xFFB050), 0}});
    cairo_fill(cr);
    RadialSource(cr, cx, cy, 0, 40, {{0, Hex(0xFFF4D0), 0.6}, {1, Hex(0xFFC060), 0}});
    cairo_arc(cr, cx, cy, 40, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // P_Nature: a firefly, its tail glowing yellow-green, two faint wings
  {
    cairo_save(cr);
    cairo_rectangle(cr, 130, 34, 32, 32);
    cairo_clip(cr);
    SoftGlow(cr, 130, 34, 32, Hex(0xD8FF60), 0.12, 0, 0);
    for (int s = -1; s <= 1; s += 2) {
      Ellipse(cr, 146 + s * 4, 46, 4, 2.2);
      cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.45);
      cairo_fill(cr);
    }
    Ellipse(cr, 146, 49, 1.6, 3.2);
    cairo_set_source_rgba(cr, 0.12, 0.1, 0.06, 0.9);
    cairo_fill(cr);
    Glow(cr, 146, 52, 3.5, Hex(0xFFFFC0), 1.0, CAIRO_OPERATOR_OVER);
    cairo_restore(cr);
  }
  SoftGlow(cr, 1, 163, 32, Hex(0xFFF0A0), 0.1, 2, 1.0);   // P_Hint: a white-gold twinkle
  SoftGlow(cr, 34, 130, 32, Hex(0xFFD070), 0.25, 0, 0);   // P_Sel: a warm round glow
  SoftGlow(cr, 34, 163, 32, Hex(0x90D0FF), 0.12, 2, 1.0); // P_Sel2: a blue-white star
  SoftGlow(cr, 1, 130, 32, Hex(0xC070FF), 0.2, 0, 0);     // P_Core: violet glow
  SoftGlow(cr, 67, 130, 32, Hex(0xFF9A30), 0.15, 1, 1.0); // P_Fuse: an orange streak
  // P_Spark: a small hot spark with a trail of sparks
  SoftGlow(cr, 163, 1, 32, Hex(0xFFB040), 0.08, 3, 0.8);
  // P_Explo: a puff of fire with soft billows
  {
    cairo_save(cr);
    cairo_rectangle(cr, 163, 34, 64, 64);
    cairo_clip(cr);
    const double cx = 195, cy = 66;
    for (int i = 0; i < 14; ++i) {
      double a = rng.Range(0, 2 * kPi), d = rng.Range(4, 16), r = rng.Range(8, 15);
      double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
      RadialSource(cr, x, y, 0, r, {{0, Hex(0xFFE6A0), 0.5}, {0.6, Hex(0xFF8A30), 0.25}, {1, Hex(0xC03010), 0}});
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
      cairo_fill(cr);
    }
    RadialSource(cr, cx, cy, 0, 31, {{0, Hex(0xFFFFE0), 0.9}, {0.35, Hex(0xFFC060), 0.5}, {1, Hex(0xFF6010), 0}});
    cairo_arc(cr, cx, cy, 31, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace art
