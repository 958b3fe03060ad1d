// The scene kit: perspective rooms, materials, lights and furniture shared by the backdrops.
#include "scene.h"

namespace art {

// [SECTION] Framing

void BeginHalf(Canvas& c, int half) {
  // The matrix is reset first because cairo_scale and cairo_translate multiply into the current
  // one; without it a second call on the same canvas would stack both transforms.
  cairo_identity_matrix(c.cr);
  cairo_scale(c.cr, layout::kTexPerSceneX, layout::kTexPerSceneY);
  // Cairo applies the latest transform first, so this shift is in scene units. For half 1, scene x
  // 640 lands on canvas x 0.
  cairo_translate(c.cr, -640.0 * half, 0);
}

void BeginWholePicture(Canvas& c) {
  cairo_identity_matrix(c.cr);
  cairo_scale(c.cr, c.w / layout::kSceneW, c.h / layout::kSceneH);
}

void FinishBackdrop(Canvas& c, uint32_t seed, double vignette, double grain) {
  cairo_save(c.cr);
  // The 10 units of overhang on each side keep the rectangle's antialiased border outside the
  // picture.
  cairo_rectangle(c.cr, -10, -10, layout::kSceneW + 20, layout::kSceneH + 20);
  ShadeProcedural(c.cr, [&](double x, double y) {
    // Distances are measured from scene point (640, 400), so both halves of a backdrop share one
    // vignette and meet without a step. At the corner (0, 0), d is about 1.43, past the 1.25 where
    // the ramp ends.
    double dx = (x - 640) / 700, dy = (y - 400) / 520;
    double d = dx * dx + dy * dy;
    return 1.0 - vignette * Smooth(0.35, 1.25, d);
  });
  cairo_restore(c.cr);
  // Grain goes on after the vignette, so the vignette does not dim it.
  Grain(c, seed, grain);
}

// [SECTION] Lights

Rgb Lights::At(double x, double y) const {
  Rgb s = ambient;
  for (const Light& li : l) {
    // d2 is the squared distance in units of the light's reach, so li.r must not be zero. At half
    // the reach d2 is 0.25 and f is 1 / 2.5 = 0.4; the second factor then brings the light
    // smoothly to nothing at the full reach, where the first alone would still give 1/7.
    double d2 = ((x - li.x) * (x - li.x) + (y - li.y) * (y - li.y)) / (li.r * li.r);
    double f = 1.0 / (1.0 + 6.0 * d2) * (1.0 - Smooth(0.6, 1.0, d2));
    s.r += li.c.r * f, s.g += li.c.g * f, s.b += li.c.b * f;
  }
  return s;
}

// Multiplies channel by channel and passes alpha through. The sum from At has no upper limit:
// albedo 0.8 under a light of 1.5 gives 1.2.
Px Lights::Shade(Rgb a, double x, double y, double alpha) const {
  Rgb k = At(x, y);
  return {a.r * k.r, a.g * k.g, a.b * k.b, alpha};
}

// [SECTION] Perspective room

static void Extend(const Room& r, double cx, double cy, double& x, double& y) {
  // Pushes a back wall corner outwards along its ray from the vanishing point, to 12 times its
  // distance: a corner 300 left of vx ends 3600 left of it. The factor must be large enough for
  // the end of the floor, ceiling or wall to fall outside the picture.
  const double t = 12;
  x = r.vx + (cx - r.vx) * t;
  y = r.vy + (cy - r.vy) * t;
}

// The back wall faces the viewer, so scene coordinates serve directly as surface coordinates. The
// other surfaces are scaled to match it where they meet it.
void FillBackWall(cairo_t* cr, const Room& r, const Lights& L, const SurfaceFn& fn) {
  cairo_rectangle(cr, r.bx0, r.by0, r.bx1 - r.bx0, r.by1 - r.by0);
  FillProcedural(cr, [&](double x, double y) { return L.Shade(fn(x, y), x, y); });
}

void FillFloor(cairo_t* cr, const Room& r, const Lights& L, const SurfaceFn& fn) {
  double lx, ly, rx, ry;
  Extend(r, r.bx0, r.by1, lx, ly);
  Extend(r, r.bx1, r.by1, rx, ry);
  Polygon(cr, {{r.bx0, r.by1}, {r.bx1, r.by1}, {rx, ry}, {lx, ly}});
  FillProcedural(cr, [&](double x, double y) {
    // Undoes the perspective for one pixel. k is 1 at the foot of the back wall and shrinks
    // towards the viewer: with the wall's foot 200 below the vanishing point and the pixel 400
    // below, k is 0.5, the sideways offset is halved and toward is half the depth. The 1e-3 floor
    // keeps the division finite at the vanishing height.
    double k = (r.by1 - r.vy) / std::max(1e-3, y - r.vy);
    double lateral = (x - r.vx) * k, toward = r.depth * (1 - k);
    return L.Shade(fn(lateral, toward), x, y);
  });
}

void FillCeiling(cairo_t* cr, const Room& r, const Lights& L, const SurfaceFn& fn) {
  double lx, ly, rx, ry;
  Extend(r, r.bx0, r.by0, lx, ly);
  Extend(r, r.bx1, r.by0, rx, ry);
  Polygon(cr, {{r.bx0, r.by0}, {lx, ly}, {rx, ry}, {r.bx1, r.by0}});
  FillProcedural(cr, [&](double x, double y) {
    // The floor's mapping turned over: distances are taken upwards from the vanishing point, as y
    // grows downwards.
    double k = (r.vy - r.by0) / std::max(1e-3, r.vy - y);
    double lateral = (x - r.vx) * k, toward = r.depth * (1 - k);
    return L.Shade(fn(lateral, toward), x, y);
  });
}

void FillSideWall(cairo_t* cr, const Room& r, bool left, const Lights& L, const SurfaceFn& fn) {
  const double bx = left ? r.bx0 : r.bx1;
  double tx, ty, bx2, by2;
  Extend(r, bx, r.by0, tx, ty);
  Extend(r, bx, r.by1, bx2, by2);
  Polygon(cr, {{bx, r.by0}, {tx, ty}, {bx2, by2}, {bx, r.by1}});
  FillProcedural(cr, [&](double x, double y) {
    // On a side wall the horizontal distance from the vanishing point gives the depth. The two
    // branches swap the subtraction so that numerator and denominator are positive on either side.
    double k = (left ? (r.vx - bx) / std::max(1e-3, r.vx - x) : (bx - r.vx) / std::max(1e-3, x - r.vx));
    // Multiplying by k brings the pixel's row back to the back wall's scale before it is measured
    // from the floor line. With the floor 200 below the vanishing point, a pixel 100 above it at k
    // = 0.5 has height 200 + 50 = 250.
    double height = (r.by1 - r.vy) - (y - r.vy) * k;
    double toward = r.depth * (1 - k);
    return L.Shade(fn(height, toward), x, y);
  });
}

// The inverse of the mapping in FillSideWall, so an object placed with it sits on the wall's
// texture at the same height and distance. A change to one needs the same change to the other.
void WallPoint(const Room& r, bool left, double height, double toward, double& x, double& y) {
  // The lower limit of 0.02 caps the enlargement at 50 times and avoids dividing by zero when
  // toward reaches the depth. With a depth of 900, distances beyond 882 give the same point.
  double k = std::max(0.02, 1 - toward / r.depth);
  double bx = left ? r.bx0 : r.bx1;
  x = r.vx + (bx - r.vx) / k;
  y = r.vy + ((r.by1 - r.vy) - height) / k;
}

// The inverse of the mapping in FillFloor. lateral counts from the vanishing point's x, not from
// the middle of the wall: 100 at half the depth lands at vx + 200.
void FloorPoint(const Room& r, double lateral, double toward, double& x, double& y) {
  double k = std::max(0.02, 1 - toward / r.depth);
  y = r.vy + (r.by1 - r.vy) / k;
  x = r.vx + lateral / k;
}

// [SECTION] Materials

Rgb Plaster(double x, double y, uint32_t seed, Rgb base) {
  double n = Fbm(x * 0.008, y * 0.008, seed, 4);
  double f = ValueNoise(x * 0.15, y * 0.15, seed + 5);
  // The x frequency is half the y frequency, so stains come out wider than they are tall. The seed
  // offsets keep the three noise patterns from lining up.
  double stain = Smooth(0.55, 0.85, Fbm(x * 0.003 + 4, y * 0.006, seed + 9, 3));
  return Scale(base, (0.78 + 0.34 * n + 0.05 * f) * (1 - 0.18 * stain));
}

Rgb StoneBlocks(double x, double y, uint32_t seed, double bw, double bh, Rgb base, Rgb mortar) {
  double row = std::floor(y / bh);
  // Odd rows move by half a block so that vertical joints do not run on from row to row. With
  // blocks of 80 by 40, point (100, 50) is in row 1, shifted to 140, so column 1 with lx 60 and ly
  // 10. Using floor keeps lx and ly inside the block for negative coordinates too.
  double off = (int(row) & 1) ? bw * 0.5 : 0.0;
  double col = std::floor((x + off) / bw);
  double lx = (x + off) - col * bw, ly = y - row * bh;
  // The hash takes the block's indices, not the pixel's position, so a block keeps one tone across
  // its face.
  double var = Hash01(int(col), int(row), seed);
  double tex = Fbm(x * 0.05, y * 0.05, seed + 11, 3);
  Rgb block = Scale(Mix(base, Darken(base, 0.25), var * 0.8), 0.82 + 0.3 * tex);
  // bevel: light on the top and left of each block, shade on the bottom and right
  double e = std::min(std::min(lx, bw - lx), std::min(ly, bh - ly));
  double bevel = 1.0 + 0.12 * (1 - Smooth(0, 6, ly)) - 0.18 * (1 - Smooth(0, 6, bh - ly)) - 0.08 * (1 - Smooth(0, 6, bw - lx));
  block = Scale(block, bevel);
  // Mortar is full within 0.5 units of the nearest edge and gone at 2.2, which leaves a soft joint
  // between blocks.
  double m = 1 - Smooth(0.5, 2.2, e);
  return Mix(block, mortar, m);
}

// Boards are pw wide across u and 420 long along w. Both are cut with floor, then each board is
// toned by a hash of its two indices.
Rgb Planks(double u, double w, uint32_t seed, Rgb base, double pw) {
  double i = std::floor(u / pw);
  double lu = u - i * pw;
  // Each row of boards slides by its own amount, up to 500, so that the end joints of neighbouring
  // rows do not form a line.
  double shift = Hash01(int(i), 7, seed) * 500;
  double j = std::floor((w + shift) / 420);
  double lw = (w + shift) - j * 420;
  double var = Hash01(int(i), int(j), seed);
  // The sine makes stripes across the board, and noise that changes far more slowly along w than
  // along u bends them, so the grain runs lengthwise.
  double grain = 0.5 + 0.5 * std::sin(lu * 0.9 + Fbm(u * 0.05, w * 0.004, seed + 3, 3) * 9);
  double tex = Fbm(u * 0.04, w * 0.006, seed + 5, 4);
  Rgb c = Scale(Mix(base, Darken(base, 0.35), var * 0.7), 0.78 + 0.25 * tex + 0.08 * grain);
  double seam = std::min(lu, pw - lu);
  double endseam = std::min(lw, 420 - lw);
  // Taking the larger of the two seams, not their sum, keeps the corners from going darker than
  // the seams themselves.
  double s = std::max(1 - Smooth(0.3, 1.6, seam), 1 - Smooth(0.3, 1.4, endseam));
  return Mix(c, Darken(base, 0.82), s * 0.9);
}

Rgb Checker(double u, double w, double size, Rgb a, Rgb b, uint32_t seed) {
  int i = int(std::floor(u / size)), j = int(std::floor(w / size));
  Rgb c = ((i + j) & 1) ? a : b;
  // A vein runs where the noise crosses 0.5, so the distance from 0.5 is small there. Each tile
  // picks one of eight seeds, so veins stop at tile edges: tile (2, 1) gives 63 & 7 = 7.
  double vein = std::fabs(Fbm(u * 0.012, w * 0.012, seed + uint32_t((i * 31 + j) & 7), 5) - 0.5);
  c = Mix(c, Lighten(c, 0.35), (1 - Smooth(0.0, 0.05, vein)) * 0.5);
  c = Scale(c, 0.9 + 0.15 * ValueNoise(u * 0.05, w * 0.05, seed));
  double lu = u - i * size, lw = w - j * size;
  double e = std::min(std::min(lu, size - lu), std::min(lw, size - lw));
  return Mix(c, Darken(c, 0.6), (1 - Smooth(0.2, 1.5, e)) * 0.7);
}

Rgb WoodPanels(double x, double y, uint32_t seed, Rgb base, double pw, double ph, double x0, double y0) {
  // x0 and y0 set where a panel corner falls, so the grid can be lined up with a wall or a piece
  // of furniture.
  double i = std::floor((x - x0) / pw), j = std::floor((y - y0) / ph);
  double lx = (x - x0) - i * pw, ly = (y - y0) - j * ph;
  double grain = 0.5 + 0.5 * std::sin(lx * 0.45 + Fbm(x * 0.02, y * 0.004, seed, 3) * 8);
  double tex = Fbm(x * 0.01, y * 0.03, seed + 1, 3);
  Rgb c = Scale(base, 0.75 + 0.25 * tex + 0.08 * grain);
  // The frame is 14% of the shorter side all round, so a panel of 100 by 200 has a border of 14
  // units.
  const double m = std::min(pw, ph) * 0.14;
  bool inner = lx > m && lx < pw - m && ly > m && ly < ph - m;
  if (inner) {
    c = Scale(c, 0.9);
    double ex = std::min(lx - m, pw - m - lx), ey = std::min(ly - m, ph - m - ly);
    if (ex < 3 || ey < 3) {
      // The top and left edges are darkened and the other two brightened, which makes the panel
      // look sunken under light from the upper left. In a corner shared by both kinds, the dark
      // one wins.
      bool lit = (lx - m < 3) || (ly - m < 3);
      c = Scale(c, lit ? 0.7 : 1.25);
    }
  } else {
    double ex = std::min(lx, pw - lx), ey = std::min(ly, ph - ly);
    if (std::min(ex, ey) < 1.5) c = Scale(c, 0.55);
  }
  return c;
}

// [SECTION] Furniture and light

void PaintBookshelf(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int rows, const Lights& L) {
  static const uint32_t leather[] = {0x6E1A16, 0x1E4A2A, 0x1C2E5A, 0x5A3A1A, 0x8A6A2A, 0x3A1A3A, 0x7A2A12, 0x2A4A4A, 0x4A2A10};
  // carcass
  cairo_rectangle(cr, x, y, w, h);
  FillProcedural(cr, [&](double ux, double uy) {
    Rgb c = Scale(Hex(0x2A1408), 0.8 + 0.3 * Fbm(ux * 0.02, uy * 0.1, 3, 3));
    return L.Shade(c, ux, uy);
  });
  const double side = std::max(6.0, w * 0.03), top = std::max(10.0, h * 0.05);
  // One and a half crown heights are set aside, one for the crown and half for the foot. With h
  // 400 and 5 rows, top is 20, each row is 74, and the last shelf ends at 390, 10 above the
  // bottom.
  const double rh = (h - top * 1.5) / rows;
  for (int r = 0; r < rows; ++r) {
    double ry = y + top + r * rh;
    // the shelf's back, in shadow
    cairo_rectangle(cr, x + side, ry, w - 2 * side, rh - 6);
    Rgb back = L.At(x + w / 2, ry + rh / 2);
    cairo_set_source_rgb(cr, 0.05 * back.r, 0.03 * back.g, 0.02 * back.b);
    cairo_fill(cr);
    double bx = x + side + 1;
    // Books are placed from left to right until the next one does not fit. Each takes several
    // draws from rng, so adding, removing or reordering a draw changes all the books after it for
    // the same seed.
    while (bx < x + w - side - 6) {
      double bw = rng.Range(w * 0.018, w * 0.045) + 3;
      if (bx + bw > x + w - side) break;
      double bh = (rh - 8) * rng.Range(0.62, 0.95);
      // The bounds 0 to 8 are the indices of the nine leather colours and must change with the
      // table.
      Rgb col = Hex(leather[rng.Int(0, 8)]);
      col = Scale(col, rng.Range(0.75, 1.2));
      Rgb k = L.At(bx, ry + rh / 2);
      Rgb lit = {Clamp01(col.r * k.r), Clamp01(col.g * k.g), Clamp01(col.b * k.b)};
      // A book leans only if there is room for 0.3 of its height to the right. The steepest lean
      // is 0.3 radians, whose sine is 0.296, so the top stays inside that room.
      double lean = (rng.Chance(0.07) && bx + bw + bh * 0.3 < x + w - side) ? rng.Range(0.15, 0.3) : 0.0;
      cairo_save(cr);
      // The origin moves to the book's lower left corner on the shelf, so the lean turns the book
      // about its foot and the bands turn with it. Upwards is negative y here.
      cairo_translate(cr, bx, ry + rh - 6);
      cairo_rotate(cr, lean);
      cairo_rectangle(cr, 0, -bh, bw, bh);
      LinearSource(cr, 0, 0, bw, 0, {{0, Darken(lit, 0.5)}, {0.3, Lighten(lit, 0.12)}, {0.7, lit}, {1, Darken(lit, 0.6)}});
      cairo_fill(cr);
      // gilt bands on the spine
      if (rng.Chance(0.7)) {
        Rgb g = Mix(Hex(0xC9A040), {0, 0, 0}, 0.2);
        Rgb gl = {Clamp01(g.r * k.r), Clamp01(g.g * k.g), Clamp01(g.b * k.b)};
        SetRgb(cr, gl, 0.85);
        cairo_rectangle(cr, 1, -bh + bh * 0.12, bw - 2, 1.3);
        cairo_rectangle(cr, 1, -bh * 0.22, bw - 2, 1.3);
        cairo_fill(cr);
        if (bw > 10) {
          cairo_rectangle(cr, bw * 0.3, -bh * 0.62, bw * 0.4, bh * 0.18);
          SetRgb(cr, Darken(lit, 0.4), 0.8);
          cairo_fill(cr);
        }
      }
      cairo_restore(cr);
      bx += bw + (lean > 0 ? bh * 0.3 : rng.Range(0.0, 1.2));
      if (rng.Chance(0.05)) bx += rng.Range(8, 20);
    }
    // shelf plank
    cairo_rectangle(cr, x, ry + rh - 6, w, 6);
    Rgb k = L.At(x + w / 2, ry + rh);
    // Only the red channel of the light is used, as a plain brightness, and it is capped at 1.5 so
    // that a near lamp does not bleach the plank.
    LinearSource(cr, 0, ry + rh - 6, 0, ry + rh,
                 {{0, Scale(Hex(0x7A4A26), std::min(1.5, k.r))}, {1, Scale(Hex(0x24120A), std::min(1.5, k.r))}});
    cairo_fill(cr);
  }
  // sides and crown
  cairo_rectangle(cr, x, y, side, h);
  // The sides and crown are painted after the rows to cover the ends of the planks, which span the
  // full width.
  cairo_rectangle(cr, x + w - side, y, side, h);
  cairo_rectangle(cr, x, y, w, top);
  FillProcedural(cr, [&](double ux, double uy) {
    Rgb c = Scale(Hex(0x4A2812), 0.8 + 0.35 * Fbm(ux * 0.05, uy * 0.01, 8, 3));
    return L.Shade(c, ux, uy);
  });
  cairo_rectangle(cr, x - 3, y - 4, w + 6, 6);
  Rgb k = L.At(x + w / 2, y);
  LinearSource(cr, 0, y - 4, 0, y + 2, {{0, Scale(Hex(0x8A5A30), k.r)}, {1, Scale(Hex(0x2A1408), k.r)}});
  cairo_fill(cr);
}

void PaintWindow(cairo_t* cr, double x, double y, double w, double h, const std::function<Px(double, double)>& sky,
                 Rgb frame, int cols, int rows) {
  // Builds the arch outline moved inwards by inset, or outwards when it is negative. The arc's
  // centre stays at y + w / 2 for any inset, so frame and opening are concentric. h should be at
  // least w / 2, or the straight sides turn upside down.
  auto opening = [&](cairo_t* c, double inset) {
    double r = (w - 2 * inset) / 2;
    cairo_new_sub_path(c);
    cairo_move_to(c, x + inset, y + h - inset);
    cairo_line_to(c, x + inset, y + r + inset);
    cairo_arc(c, x + w / 2, y + r + inset, r, kPi, 2 * kPi);
    cairo_line_to(c, x + w - inset, y + h - inset);
    cairo_close_path(c);
  };
  // frame
  opening(cr, -8);
  LinearSource(cr, x, y, x + w, y + h, {{0, Lighten(frame, 0.25)}, {0.5, frame}, {1, Darken(frame, 0.5)}});
  cairo_fill(cr);
  opening(cr, 0);
  // The sky covers the middle of the larger frame shape, leaving an 8-unit rim visible.
  FillProcedural(cr, sky);
  // mullions
  cairo_save(cr);
  opening(cr, 0);
  // The clip trims the bars to the arch, so they can be drawn as plain lines across the whole box.
  // The surrounding save and restore end it.
  cairo_clip(cr);
  cairo_set_line_width(cr, std::max(2.0, w * 0.025));
  SetRgb(cr, Darken(frame, 0.3));
  for (int i = 1; i < cols; ++i) {
    double mx = x + w * i / cols;
    cairo_move_to(cr, mx, y);
    cairo_line_to(cr, mx, y + h);
  }
  for (int j = 1; j < rows; ++j) {
    // Rows divide only the straight part below the arch. With w 100, h 200 and 3 rows, the bars
    // lie 100 and 150 below y.
    double my = y + w / 2 + (h - w / 2) * j / rows;
    cairo_move_to(cr, x, my);
    cairo_line_to(cr, x + w, my);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  opening(cr, 0);
  cairo_set_line_width(cr, 3);
  SetRgb(cr, Darken(frame, 0.6));
  cairo_stroke(cr);
  // sill
  cairo_rectangle(cr, x - 14, y + h, w + 28, 10);
  LinearSource(cr, 0, y + h, 0, y + h + 10, {{0, Lighten(frame, 0.3)}, {1, Darken(frame, 0.6)}});
  cairo_fill(cr);
}

void PaintBeam(cairo_t* cr, const std::vector<std::pair<double, double>>& q, Rgb c, double a) {
  Layer l(cr);
  Polygon(l.cr, q);
  // The corner order matters: q[0] and q[1] are the bright end, q[2] and q[3] the end where the
  // beam fades out. At least four points are needed.
  double sx = (q[0].first + q[1].first) / 2, sy = (q[0].second + q[1].second) / 2;
  double ex = (q[2].first + q[3].first) / 2, ey = (q[2].second + q[3].second) / 2;
  LinearSource(l.cr, sx, sy, ex, ey, {{0, c, a}, {0.6, c, a * 0.45}, {1, c, 0}});
  cairo_fill(l.cr);
  double dx = 1, dy = 0;
  // Blur works in device pixels, so the 14 scene units are converted through the current scale to
  // look equally soft at any texture size.
  cairo_user_to_device_distance(cr, &dx, &dy);
  l.Blur(14 * std::hypot(dx, dy));
  l.PaintOnto(cr, 1.0, CAIRO_OPERATOR_ADD);
}

void PaintBloom(cairo_t* cr, double x, double y, double r, Rgb c, double a) { Glow(cr, x, y, r, c, a, CAIRO_OPERATOR_ADD); }

void PaintMotes(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n, Rgb c, double a) {
  for (int i = 0; i < n; ++i) {
    double x = rng.Range(x0, x1), y = rng.Range(y0, y1), r = rng.Range(0.8, 2.4);
    Glow(cr, x, y, r * 2.5, c, a * rng.Range(0.3, 1.0));
  }
}

void PaintCandle(cairo_t* cr, double x, double y, double h, double w, bool lit) {
  cairo_rectangle(cr, x - w / 2, y - h, w, h);
  LinearSource(cr, x - w / 2, 0, x + w / 2, 0, {{0, Hex(0xA89870)}, {0.4, Hex(0xF4ECD0)}, {1, Hex(0x8A7A58)}});
  cairo_fill(cr);
  Ellipse(cr, x, y - h, w / 2, w * 0.18);
  SetRgb(cr, Hex(0xFFF6DA));
  cairo_fill(cr);
  cairo_move_to(cr, x, y - h);
  cairo_line_to(cr, x, y - h - w * 0.5);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, Hex(0x201008));
  cairo_stroke(cr);
  if (!lit) return;
  // The bloom goes under the flame, so the flame keeps its sharp outline.
  PaintBloom(cr, x, y - h - w * 0.9, w * 6, Hex(0xFF9A30), 0.45);
  cairo_save(cr);
  // The flame's foot lies 0.4 w below this origin, which is 0.5 w above the wax, exactly where the
  // wick ends.
  cairo_translate(cr, x, y - h - w * 0.9);
  cairo_move_to(cr, 0, -w * 1.1);
  cairo_curve_to(cr, w * 0.45, -w * 0.3, w * 0.4, w * 0.35, 0, w * 0.4);
  cairo_curve_to(cr, -w * 0.4, w * 0.35, -w * 0.45, -w * 0.3, 0, -w * 1.1);
  RadialSource(cr, 0, w * 0.1, 0, w * 1.1, {{0, Hex(0xFFFFF0)}, {0.5, Hex(0xFFD060)}, {1, Hex(0xFF7010)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintFloorShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling a unit circle flattens the gradient along with the outline, so the shadow fades evenly
  // in every direction. rx and ry must not be zero, since cairo rejects a matrix that cannot be
  // inverted.
  cairo_scale(cr, rx, ry);
  RadialSource(cr, 0, 0, 0, 1, {{0, {0, 0, 0}, a}, {0.6, {0, 0, 0}, a * 0.6}, {1, {0, 0, 0}, 0}});
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintFoliage(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed, Rgb dark, Rgb lit,
                  double lx, double ly, double freq) {
  cairo_rectangle(cr, cx - rx * 1.15, cy - ry * 1.15, rx * 2.3, ry * 2.3);
  FillProcedural(cr, [=](double x, double y) {
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d > 1.15) return Px{0, 0, 0, 0};
    double n = Fbm(x * freq, y * freq, seed, 5);
    // The noise is lifted in the middle and lowered at the rim, which makes the outline ragged. At
    // the centre noise above 0.12 already gives leaves; at d = 1 it takes more than 0.74.
    double v = n + 0.62 * (1 - d) - 0.3;
    double a = Smooth(0.44, 0.5, v);
    if (a <= 0) return Px{0, 0, 0, 0};
    double clump = Fbm(x * freq * 2.2 + 9, y * freq * 2.2, seed + 1, 3);
    // Compares the direction from the centre with the light's, so (lx, ly) should be about unit
    // length. The 0.3 floor avoids a division by zero and fades the effect near the centre.
    double dir = Clamp01(0.5 + 0.7 * (dx * lx + dy * ly) / std::max(0.3, d));
    double edge = Smooth(0.5, 0.75, v);
    double light = dir * dir * (0.35 + 0.65 * clump) * (1.0 - 0.5 * edge) + 0.12 * clump;
    Rgb c = Mix(Darken(dark, 0.3), dark, edge);
    c = Mix(c, lit, Clamp01(light));
    return Px{c.r, c.g, c.b, a};
  });
}

Px NightSky(double x, double y, uint32_t seed, double y_top, double y_bottom, double mx, double my) {
  // The minimum height of 1 keeps the division valid when y_top and y_bottom coincide.
  double t = Clamp01((y - y_top) / std::max(1.0, y_bottom - y_top));
  Rgb c = Mix(Hex(0x060A1E), Hex(0x1E2E5A), t);
  double neb = Fbm(x * 0.006, y * 0.008, seed, 4);
  c = Mix(c, Hex(0x3A3A7A), Smooth(0.55, 0.85, neb) * 0.35);
  // stars on a jittered grid
  const double g = 9;
  int ix = int(std::floor(x / g)), iy = int(std::floor(y / g));
  // Each 9-unit cell holds at most one star, and only the pixel's own cell is checked, so stars
  // must stay small compared with the cell. The same hash decides whether there is a star and,
  // stretched from 0.86..1 to 0..1, how bright it is.
  double h = Hash01(ix, iy, seed + 1);
  if (h > 0.86) {
    double sx = (ix + Hash01(ix, iy, seed + 2)) * g, sy = (iy + Hash01(ix, iy, seed + 3)) * g;
    double d = std::hypot(x - sx, y - sy);
    double b = (h - 0.86) / 0.14;
    double s = std::exp(-d * d / (0.5 + 1.6 * b)) * (0.4 + 0.9 * b);
    c = Mix(c, Hex(0xF4F0FF), Clamp01(s));
  }
  double md = std::hypot(x - mx, y - my);
  // The glow is mixed in after the stars and so washes them out near the moon. It is 55% at the
  // centre and about 20% at 160 units.
  c = Mix(c, Hex(0xB8C8F0), Clamp01(0.55 * std::exp(-md / 160.0)));
  if (md < 26) c = Mix(c, Hex(0xFAF6E8), Smooth(26, 23, md));
  return {c.r, c.g, c.b, 1};
}

}  // namespace art
