// The lake shore at dusk, behind the main menu: sky, far hills with the estate across the
// water, wooded banks and reeds. The halves are cut open where the rippling water mesh shows;
// the water picture reflects the same sky, hills and lit windows.
#include "scene.h"

#include <algorithm>

namespace art {

// [SECTION] The landscape as functions, shared by the halves and the water

namespace {

constexpr double kSunX = 505, kSunY = 336;
constexpr double kShore = layout::kLakeShoreY;
constexpr uint32_t kSeed = 0x4E41;

Rgb SkyAt(double x, double y) {
  const Rgb top = Hex(0x12163A), high = Hex(0x33296A), mid = Hex(0x7A4A82), low = Hex(0xE08A6E), glow = Hex(0xFFC47A);
  double t = Clamp01(y / kShore);
  Rgb c = t < 0.4 ? Mix(top, high, t / 0.4) : t < 0.72 ? Mix(high, mid, (t - 0.4) / 0.32) : t < 0.92 ? Mix(mid, low, (t - 0.72) / 0.2) : Mix(low, glow, (t - 0.92) / 0.08);
  double d = std::hypot((x - kSunX) * 0.8, y - kSunY);
  c = Mix(c, Hex(0xFFD890), Clamp01(0.55 * std::exp(-d / 170.0)));
  // clouds, lit from below by the sun
  double n = Fbm(x * 0.0022, y * 0.011, kSeed + 3, 5);
  double band = Smooth(60, 150, y) * (1 - Smooth(300, 345, y));
  double cover = Smooth(0.52, 0.7, n) * band;
  Rgb cloud = Mix(Hex(0x4A3468), Hex(0xF4A07A), Smooth(140, 320, y));
  cloud = Mix(cloud, Hex(0xFFE0A0), Clamp01(std::exp(-d / 220.0)) * 0.8);
  double rim = Smooth(0.5, 0.62, n) - Smooth(0.62, 0.75, n);
  cloud = Mix(cloud, Hex(0xFFD0A0), rim * 0.5 * Smooth(150, 320, y));
  c = Mix(c, cloud, cover * 0.85);
  // first stars in the darkest sky
  if (y < 190) {
    const double g = 11;
    int ix = int(std::floor(x / g)), iy = int(std::floor(y / g));
    double h = Hash01(ix, iy, kSeed + 5);
    if (h > 0.93 && cover < 0.2) {
      double sx = (ix + Hash01(ix, iy, kSeed + 6)) * g, sy = (iy + Hash01(ix, iy, kSeed + 7)) * g;
      double s = std::exp(-((x - sx) * (x - sx) + (y - sy) * (y - sy)) / 0.9) * (1 - y / 190.0);
      c = Mix(c, Hex(0xFFF8F0), Clamp01(s));
    }
  }
  double sd = std::hypot(x - kSunX, y - kSunY);
  if (sd < 24) c = Mix(c, Hex(0xFFF4D0), Smooth(24, 20, sd));
  return c;
}

double RidgeFar(double x) { return 262 + 46 * Fbm(x * 0.0032, 1.3, kSeed + 11, 4) + 12 * std::sin(x * 0.004); }
double RidgeNear(double x) {
  double knoll = 22 * std::exp(-std::pow((x - 520) / 120.0, 2));
  return 318 + 30 * Fbm(x * 0.006, 7.7, kSeed + 13, 4) - knoll;
}

// Haze colour of the hills: they take the sky's colour as they recede.
Rgb HillFar(double x, double y) { return Mix(Hex(0x6A4A78), SkyAt(x, y), 0.35); }
Rgb HillNear(double x, double y) {
  (void)x;
  return Mix(Hex(0x34264A), Hex(0x4A3050), Smooth(300, 350, y));
}

struct WindowLight {
  double x, y, w, h;
};
// The estate's lit windows across the lake.
const WindowLight kEstateWindows[] = {{458, 318, 3, 4}, {470, 318, 3, 4}, {492, 312, 3, 5}, {516, 300, 2.5, 4},
                                      {530, 322, 3, 4}, {544, 322, 3, 4}, {566, 314, 3, 4}, {586, 324, 3, 3},
                                      {505, 326, 4, 5}};

void PaintEstate(cairo_t* cr) {
  // Silhouette of the house: wings, a tower with a spire, chimneys, steep roofs.
  cairo_new_path(cr);
  cairo_move_to(cr, 430, 346);
  cairo_line_to(cr, 430, 318);
  cairo_line_to(cr, 446, 304);
  cairo_line_to(cr, 462, 318);
  cairo_line_to(cr, 484, 318);
  cairo_line_to(cr, 484, 300);
  cairo_line_to(cr, 500, 286);
  cairo_line_to(cr, 510, 286);
  cairo_line_to(cr, 510, 276);
  cairo_line_to(cr, 514, 276);
  cairo_line_to(cr, 514, 284);
  cairo_line_to(cr, 523, 292);
  cairo_line_to(cr, 523, 268);
  cairo_line_to(cr, 529, 246);  // the spire
  cairo_line_to(cr, 535, 268);
  cairo_line_to(cr, 535, 310);
  cairo_line_to(cr, 556, 310);
  cairo_line_to(cr, 556, 300);
  cairo_line_to(cr, 560, 300);
  cairo_line_to(cr, 560, 306);
  cairo_line_to(cr, 575, 306);
  cairo_line_to(cr, 590, 318);
  cairo_line_to(cr, 606, 318);
  cairo_line_to(cr, 612, 326);
  cairo_line_to(cr, 612, 346);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x1C1428));
  cairo_fill(cr);
  for (const WindowLight& w : kEstateWindows) {
    PaintBloom(cr, w.x + w.w / 2, w.y + w.h / 2, 9, Hex(0xFFA040), 0.35);
    cairo_rectangle(cr, w.x, w.y, w.w, w.h);
    SetRgb(cr, Hex(0xFFD27A));
    cairo_fill(cr);
  }
}

// A dark conifer silhouette.
void Conifer(cairo_t* cr, double x, double base, double h, double w) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, base - h);
  const int tiers = 5;
  for (int i = 1; i <= tiers; ++i) {
    double ty = base - h + h * i / tiers;
    double tw = w * (0.25 + 0.75 * i / tiers);
    cairo_line_to(cr, x + tw, ty);
    cairo_line_to(cr, x + tw * 0.45, ty - h * 0.05);
  }
  for (int i = tiers; i >= 1; --i) {
    double ty = base - h + h * i / tiers;
    double tw = w * (0.25 + 0.75 * i / tiers);
    cairo_line_to(cr, x - tw * 0.45, ty - h * 0.05);
    cairo_line_to(cr, x - tw, ty);
  }
  cairo_close_path(cr);
}

void Reeds(cairo_t* cr, Rng& rng, double x0, double x1, double base, int n, double hmin, double hmax) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < n; ++i) {
    double x = rng.Range(x0, x1), h = rng.Range(hmin, hmax), bend = rng.Range(-18, 18);
    double b = base + rng.Range(-6, 10);
    cairo_move_to(cr, x, b);
    cairo_curve_to(cr, x + bend * 0.2, b - h * 0.5, x + bend * 0.6, b - h * 0.8, x + bend, b - h);
    cairo_set_line_width(cr, rng.Range(1.2, 3.0));
    Rgb c = Mix(Hex(0x0E140E), Hex(0x3A3020), rng.Uni() * 0.5);
    SetRgb(cr, c);
    cairo_stroke(cr);
    if (rng.Chance(0.25)) {  // bulrush head
      Ellipse(cr, x + bend * 0.85, b - h * 0.9, 2.6, 9);
      SetRgb(cr, Hex(0x2A1A10));
      cairo_fill(cr);
    }
  }
}

// The ground beyond and beside the lake, as a plane going off to the horizon.
Px GroundAt(double x, double y) {
  double dz = std::max(2.0, y - 338);
  double u = (x - 640) / dz * 60, w = 6000 / dz;
  double n = Fbm(u * 0.01, w * 0.03, kSeed + 31, 5);
  double tufts = Fbm(u * 0.05, w * 0.15, kSeed + 32, 2);
  Rgb g = Mix(Hex(0x0A1008), Hex(0x2E3A1C), n * (0.6 + 0.6 * tufts));
  g = Mix(g, Hex(0x3A2E24), Smooth(0.62, 0.8, Fbm(u * 0.004, w * 0.01, kSeed + 33, 3)) * 0.45);
  // haze near the horizon, darker towards the viewer
  g = Mix(g, Hex(0x2A2236), (1 - Smooth(0, 60, dz)) * 0.6);
  g = Scale(g, 1.0 - 0.35 * Smooth(150, 420, dz));
  return {g.r, g.g, g.b, 1};
}

// The lake's colour at a scene point below the far shore: the mirrored sky, hills and lit windows
// broken by ripples, deepening towards the viewer. The water mesh and the still water painted
// into the halves beside it both use it, so they meet without a seam.
Rgb WaterAt(double x, double y) {
  double below = std::max(1.0, y - kShore);
  // ripples: bands that widen towards the viewer, broken up by noise
  double phase = 26.0 * std::log(1 + below / 26.0) + 3.0 * Fbm(x * 0.008, below * 0.02, kSeed + 81, 3);
  double ripple = std::sin(phase * 2.0) * (0.6 + 0.4 * Fbm(x * 0.02, phase * 0.3, kSeed + 82, 2));
  double wob = (Fbm(x * 0.015, phase * 0.6, kSeed + 83, 3) - 0.5) * (5 + below * 0.04);
  // mirror of the sky and hills about the shore line
  double ry = kShore - below * 0.9, rx = x + wob;
  // the ridges' mirror lines are broken and blurred by the ripples, softer towards the viewer
  const double soft = 3 + below * 0.08 + 4 * std::fabs(ripple);
  const Rgb sky = SkyAt(rx, std::max(0.0, ry));
  Rgb refl = Mix(sky, Scale(HillFar(rx, ry), 0.75), Smooth(-soft, soft, ry - RidgeFar(rx)));
  refl = Mix(refl, Scale(HillNear(rx, ry), 0.7), Smooth(-soft, soft, ry - RidgeNear(rx)));
  // the estate and its windows, drawn out into wavering streaks
  {
    // the house's dark mass, mirrored and softened by the ripples
    double k = (1 - Smooth(78, 100, std::fabs(rx - 520))) * (1 - Smooth(30, 95, below));
    if (k > 0) refl = Mix(refl, Hex(0x1C1428), 0.8 * k);
  }
  for (const WindowLight& w : kEstateWindows) {
    double dx = rx - (w.x + w.w / 2);
    double reach = (kShore - w.y) * 2.6;
    if (std::fabs(dx) < 3.5 && below < reach) {
      double k = (1 - std::fabs(dx) / 3.5) * (1 - below / reach) * (0.6 + 0.4 * ripple);
      refl = Mix(refl, Hex(0xFFC860), Clamp01(k));
    }
  }
  // the water's own colour deepens towards the viewer
  Rgb deep = Mix(Hex(0x1A2A4A), Hex(0x0A1424), Smooth(0, 350, below));
  Rgb col = Mix(Scale(refl, 0.85), deep, 0.25 + 0.35 * Smooth(0, 380, below));
  // sun glitter: a broken golden path below the sun
  double spread = 10 + below * 0.45;
  double path = std::exp(-std::pow((x - kSunX) / spread, 2));
  double glint = Smooth(0.55, 0.95, ripple) * Hash01(int(x / 3), int(phase * 3), kSeed + 85);
  col = Mix(col, Hex(0xFFE0A0), Clamp01(path * glint * 1.4 * (1 - Smooth(150, 420, below))));
  // crests of the ripples catch the sky light
  col = Scale(col, 0.92 + 0.12 * ripple);
  // the banks' trees darken their reflections at both sides
  double side = (1 - Smooth(200, 390, x)) + (1 - Smooth(-900, -650, -x));
  col = Scale(col, 1 - 0.5 * Clamp01(side));
  return col;
}

// The banks' water edges, from the far shore towards the viewer. The lake spreads wide along
// the far shore (painted still water beyond the mesh) and the near banks close in round the
// mesh, so the rippling water fills the middle.
using Pts = std::vector<std::pair<double, double>>;
const Pts kLeftEdge = {{40, kShore + 1}, {140, 360}, {236, 374}, {300, 392}, {330, 414}, {306, 462},
                       {292, 528}, {300, 598}, {336, 658}, {392, 716}, {470, 790}};
const Pts kRightEdge = {{1090, kShore + 1}, {970, 362}, {846, 376}, {764, 392}, {716, 410}, {740, 466},
                        {752, 530}, {744, 600}, {716, 660}, {664, 718}, {600, 790}};

// A smooth curve through the points, its outline roughened by noise (more towards the viewer).
Pts NaturalEdge(const Pts& p, uint32_t seed) {
  Pts out;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    auto P = [&](int k) { return p[std::clamp<int>(k, 0, int(p.size()) - 1)]; };
    auto p0 = P(int(i) - 1), p1 = P(int(i)), p2 = P(int(i) + 1), p3 = P(int(i) + 2);
    for (int j = 0; j < 12; ++j) {
      double t = j / 12.0, t2 = t * t, t3 = t2 * t;
      double x = 0.5 * (2 * p1.first + (-p0.first + p2.first) * t + (2 * p0.first - 5 * p1.first + 4 * p2.first - p3.first) * t2 +
                        (-p0.first + 3 * p1.first - 3 * p2.first + p3.first) * t3);
      double y = 0.5 * (2 * p1.second + (-p0.second + p2.second) * t + (2 * p0.second - 5 * p1.second + 4 * p2.second - p3.second) * t2 +
                        (-p0.second + 3 * p1.second - 3 * p2.second + p3.second) * t3);
      double amp = 1.5 + (y - kShore) * 0.03;
      x += (Fbm(y * 0.05, x * 0.01, seed, 4) - 0.5) * amp * 3;
      y += (Fbm(x * 0.05, y * 0.01, seed + 1, 3) - 0.5) * amp;
      out.push_back({x, y});
    }
  }
  out.push_back(p.back());
  return out;
}

// Where the far part of a bank meets the water, for standing trees on the land.
double EdgeY(const Pts& p, double x) {
  for (size_t i = 0; i + 1 < p.size() && i < 4; ++i) {
    double x0 = p[i].first, x1 = p[i + 1].first;
    if ((x - x0) * (x - x1) <= 0 && x0 != x1) return p[i].second + (p[i + 1].second - p[i].second) * (x - x0) / (x1 - x0);
  }
  bool left = p[0].first < p[4].first;
  if (left ? x < p[0].first : x > p[0].first) return kShore;
  return p[4].second;
}

void LakePath(cairo_t* cr, const Pts& left, const Pts& right) {
  cairo_new_path(cr);
  cairo_move_to(cr, left.front().first, left.front().second - 1);
  for (auto& q : left) cairo_line_to(cr, q.first, q.second);
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->first, it->second);
  cairo_line_to(cr, right.front().first, right.front().second - 1);
  cairo_close_path(cr);
}

void BankPath(cairo_t* cr, const Pts& edge, double outer_x) {
  cairo_new_path(cr);
  cairo_move_to(cr, outer_x, edge.front().second);
  for (auto& q : edge) cairo_line_to(cr, q.first, q.second);
  cairo_line_to(cr, outer_x, 790);
  cairo_close_path(cr);
}

// A tree crown built of many leaf clumps: a dark mass behind, then clumps lit by how far they
// face the light (lx, ly), the lit ones painted last so they stand out in front.
void Crown(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed, Rgb dark, Rgb lit, double lx,
           double ly) {
  PaintFoliage(cr, cx, cy, rx * 0.92, ry * 0.9, seed, Darken(dark, 0.35), Darken(dark, 0.1), lx, ly, 0.045);
  struct Clump {
    double x, y, r, face;
  };
  std::vector<Clump> clumps;
  Rng r(seed + 7);
  const int n = 18;
  for (int i = 0; i < n; ++i) {
    double a = r.Range(0, 2 * kPi), d = std::sqrt(r.Uni()) * 0.8;
    double ox = std::cos(a) * d, oy = std::sin(a) * d;
    double face = Clamp01(0.5 + 0.6 * (ox * lx + oy * ly));
    clumps.push_back({cx + ox * rx, cy + oy * ry, std::min(rx, ry) * r.Range(0.26, 0.4), face});
  }
  std::sort(clumps.begin(), clumps.end(), [](const Clump& a, const Clump& b) { return a.face < b.face; });
  int k = 0;
  for (const Clump& c : clumps) {
    Rgb cl = Mix(dark, lit, 0.25 + 0.75 * c.face);
    Rgb cd = Mix(Darken(dark, 0.2), dark, c.face);
    PaintFoliage(cr, c.x, c.y, c.r * 1.25, c.r, seed + 11 + k++, cd, cl, lx, ly, 0.075);
  }
}

}  // namespace

// [SECTION] Halves

void DrawNatureHalf(Canvas& c, Rng& rng, int half) {
  BeginHalf(c, half);
  cairo_t* cr = c.cr;
  // sky
  cairo_rectangle(cr, 0, 0, 1280, kShore + 2);
  FillProcedural(cr, [](double x, double y) {
    Rgb s = SkyAt(x, y);
    return Px{s.r, s.g, s.b, 1};
  });
  // far hills, near hills
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 400);
  for (double x = -10; x <= 1290; x += 4) cairo_line_to(cr, x, RidgeFar(x));
  cairo_line_to(cr, 1290, 400);
  cairo_close_path(cr);
  FillProcedural(cr, [](double x, double y) {
    Rgb h = HillFar(x, y);
    h = Mix(h, SkyAt(x, y), 0.25 * (1 - Smooth(RidgeFar(x), RidgeFar(x) + 40, y)));
    return Px{h.r, h.g, h.b, 1};
  });
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 400);
  for (double x = -10; x <= 1290; x += 4) cairo_line_to(cr, x, RidgeNear(x));
  cairo_line_to(cr, 1290, 400);
  cairo_close_path(cr);
  FillProcedural(cr, [](double x, double y) {
    Rgb h = HillNear(x, y);
    h = Scale(h, 0.85 + 0.3 * Fbm(x * 0.02, y * 0.05, kSeed + 17, 3));
    double rim = 1 - Smooth(0, 5, y - RidgeNear(x));
    h = Mix(h, Hex(0xC07A70), rim * 0.5 * std::exp(-std::fabs(x - kSunX) / 300.0));
    return Px{h.r, h.g, h.b, 1};
  });
  PaintEstate(cr);
  // the far treeline along the shore
  {
    Rng trees(kSeed + 21);
    for (double x = -10; x < 1290; x += trees.Range(5, 11)) {
      double h = trees.Range(8, 22) * (x > 420 && x < 620 ? 0.6 : 1.0);
      Conifer(cr, x, kShore + 2, h, h * 0.28);
    }
    SetRgb(cr, Hex(0x1A1224));
    cairo_fill(cr);
    cairo_rectangle(cr, -10, kShore - 2, 1300, 6);
    cairo_fill(cr);
  }
  // ground below the horizon, under everything in front
  cairo_rectangle(cr, -10, kShore + 2, 1300, 800);
  FillProcedural(cr, GroundAt);

  const Pts left = NaturalEdge(kLeftEdge, kSeed + 91), right = NaturalEdge(kRightEdge, kSeed + 93);
  // the lake: still water painted where it lies beyond the mesh, so it spreads along the far shore
  LakePath(cr, left, right);
  FillProcedural(cr, [](double x, double y) {
    Rgb w = WaterAt(x, y);
    return Px{w.r, w.g, w.b, 1};
  });
  PaintBloom(cr, kSunX, kSunY, 160, Hex(0xFF9A50), 0.18);
  // open the lake: the water mesh below shows through here (only where it is clean water in
  // both layouts); nothing may add to it afterwards except what stands in front of the water
  cairo_save(cr);
  cairo_rectangle(cr, layout::kWaterClearX0 + 4, layout::kWaterClearY0, layout::kWaterClearX1 - layout::kWaterClearX0 - 8,
                  layout::kWaterClearY1 - layout::kWaterClearY0 - 6);
  cairo_clip(cr);
  LakePath(cr, left, right);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);

  // the banks: forest floor running down to the water
  auto leftBank = [&] { BankPath(cr, left, -10); };
  auto rightBank = [&] { BankPath(cr, right, 1290); };
  leftBank();
  FillProcedural(cr, GroundAt);
  rightBank();
  FillProcedural(cr, GroundAt);
  // wet dark earth along the water's edge, soft, and a faint line of reflected sky in the water
  {
    Layer wet(cr);
    for (int side = 0; side < 2; ++side) {
      cairo_new_path(wet.cr);
      const Pts& e = side ? right : left;
      cairo_move_to(wet.cr, e.front().first, e.front().second);
      for (auto& q : e) cairo_line_to(wet.cr, q.first, q.second);
      cairo_set_line_width(wet.cr, 5);
      cairo_set_source_rgba(wet.cr, 0.02, 0.02, 0.03, 0.8);
      cairo_stroke(wet.cr);
    }
    wet.Blur(3);
    cairo_save(cr);
    leftBank();
    cairo_clip(cr);
    wet.PaintOnto(cr);
    cairo_restore(cr);
    cairo_save(cr);
    rightBank();
    cairo_clip(cr);
    wet.PaintOnto(cr);
    cairo_restore(cr);
  }
  // shore stones at the water's edge
  {
    Rng stones(kSeed + 35);
    const double spots[][2] = {{322, 424}, {296, 520}, {336, 636}, {384, 712}, {716, 414}, {742, 510}, {708, 642}, {676, 730}};
    for (auto& sp : spots) {
      for (int i = 0; i < 3; ++i) {
        double r = stones.Range(7, 15) * (0.5 + sp[1] / 800);
        double x = sp[0] + stones.Range(-14, 14), y = sp[1] + stones.Range(-4, 6);
        Ellipse(cr, x, y, r, r * 0.6);
        LinearSource(cr, x - r, y - r, x + r * 0.5, y + r, {{0, Hex(0x5A5048)}, {0.45, Hex(0x2A2622)}, {1, Hex(0x0C0A0A)}});
        cairo_fill(cr);
      }
    }
  }
  // distant forest on both sides behind the banks
  {
    Rng f(kSeed + 37);
    for (int i = 0; i < 70; ++i) {
      bool right = i % 3 != 0;
      double x = right ? f.Range(740, 1300) : f.Range(-20, 330), h = f.Range(110, 250);
      // on the far shore, smaller the further out over the water they stand
      double far = right ? Smooth(700, 1100, x) : 1 - Smooth(-20, 340, x);
      Conifer(cr, x, kShore + 2 + f.Range(0, 3), h * (0.35 + 0.45 * far), h * 0.2 * (0.35 + 0.45 * far));
    }
    LinearSource(cr, 0, 120, 0, 370, {{0, Hex(0x161A22)}, {1, Hex(0x0C100E)}});
    cairo_fill(cr);
    for (int i = 0; i < 50; ++i) {
      bool right = i % 3 != 0;
      double x = right ? f.Range(1040, 1300) : f.Range(-20, 110), h = f.Range(90, 200);
      double base = std::max(372.0, EdgeY(right ? kRightEdge : kLeftEdge, x) + 16);
      Conifer(cr, x, base + f.Range(0, 20), h, h * 0.22);
    }
    SetRgb(cr, Hex(0x080C0A));
    cairo_fill(cr);
  }
  // trunks and crowns framing the scene
  auto trunk = [&](double x, double base, double top, double w0, double w1, Rgb c0, Rgb c1) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w0, base);
    cairo_curve_to(cr, x - w0 * 0.8, base - (base - top) * 0.4, x - w1, top + 60, x - w1, top);
    cairo_line_to(cr, x + w1, top);
    cairo_curve_to(cr, x + w1, top + 60, x + w0 * 0.8, base - (base - top) * 0.4, x + w0, base);
    cairo_close_path(cr);
    FillProcedural(cr, [&](double ux, double uy) {
      double bark = 0.5 + 0.5 * std::sin((ux - x) * 0.5 + Fbm(ux * 0.05, uy * 0.01, kSeed + 41, 3) * 10);
      double side = Clamp01(0.5 + (ux - x) / (w0 * 2));
      Rgb b = Mix(c0, c1, side * side);
      b = Scale(b, 0.75 + 0.35 * bark * Fbm(ux * 0.03, uy * 0.004, kSeed + 43, 3));
      return Px{b.r, b.g, b.b, 1};
    });
  };
  trunk(860, 760, 60, 18, 10, Hex(0x0A0908), Hex(0x2A2018));
  trunk(232, 720, 40, 22, 12, Hex(0x0A0A08), Hex(0x3A2A22));
  trunk(95, 800, -20, 70, 34, Hex(0x0C0A08), Hex(0x5A3A2A));
  trunk(1000, 800, -20, 60, 30, Hex(0x0A0908), Hex(0x3A2A20));
  trunk(1190, 800, -20, 48, 26, Hex(0x080706), Hex(0x2A2018));
  Crown(cr, 160, 30, 300, 130, kSeed + 51, Hex(0x0C1A0E), Hex(0x5E6234), 0.8, 0.3);
  Crown(cr, 330, -10, 170, 80, kSeed + 52, Hex(0x0E1C10), Hex(0x6E6438), 0.9, 0.2);
  Crown(cr, 1090, 40, 320, 150, kSeed + 53, Hex(0x0A140A), Hex(0x3E4628), -0.6, 0.2);
  Crown(cr, 860, 10, 150, 80, kSeed + 54, Hex(0x0C160C), Hex(0x525030), -0.7, 0.4);
  Crown(cr, 1250, 220, 110, 170, kSeed + 55, Hex(0x060C06), Hex(0x2A3018), -0.8, 0.0);
  // bushes and ferns along the banks
  PaintFoliage(cr, 250, 452, 80, 40, kSeed + 61, Hex(0x0C160C), Hex(0x5A6A30), 0.9, -0.3, 0.05);
  PaintFoliage(cr, 820, 452, 90, 40, kSeed + 62, Hex(0x0A140A), Hex(0x4A5A2A), -0.9, -0.3, 0.05);
  PaintFoliage(cr, 40, 560, 110, 140, kSeed + 63, Hex(0x060C06), Hex(0x2A3A1A), 0.8, -0.5, 0.04);
  PaintFoliage(cr, 1180, 600, 150, 150, kSeed + 64, Hex(0x050A05), Hex(0x243218), -0.8, -0.5, 0.04);
  // a rowboat pulled up on the near right bank
  cairo_save(cr);
  cairo_translate(cr, 800, 686);
  cairo_rotate(cr, -0.12);
  cairo_move_to(cr, -70, -10);
  cairo_curve_to(cr, -40, 16, 40, 16, 76, -14);
  cairo_line_to(cr, 60, -8);
  cairo_curve_to(cr, 30, 0, -40, 0, -60, -6);
  cairo_close_path(cr);
  LinearSource(cr, 0, -14, 0, 14, {{0, Hex(0x6A4A30)}, {0.5, Hex(0x3A2616)}, {1, Hex(0x140C06)}});
  cairo_fill(cr);
  cairo_move_to(cr, -64, -8);
  cairo_curve_to(cr, -40, 2, 40, 2, 70, -12);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, Hex(0x9A7A50), 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
  // reeds and grass in the foreground, over the water's near edge
  {
    Rng r(kSeed + 71);
    Reeds(cr, r, 250, 420, 735, 70, 40, 120);
    Reeds(cr, r, 600, 760, 740, 60, 30, 100);
    Reeds(cr, r, -10, 1290, 790, 260, 30, 110);
  }
  // near ground strip at the very bottom
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 780);
  cairo_curve_to(cr, 300, 740, 700, 770, 1290, 744);
  cairo_line_to(cr, 1290, 790);
  cairo_line_to(cr, -10, 790);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x070A06));
  cairo_fill(cr);
  // fireflies resting in the grass, a warm glow on the left bank from the sun
  PaintMotes(cr, rng, 40, 420, 300, 700, 14, Hex(0xD8FF80), 0.8);
  PaintMotes(cr, rng, 780, 420, 1250, 700, 18, Hex(0xD8FF80), 0.8);
  FinishBackdrop(c, kSeed + half, 0.4, 0.03);
}

// [SECTION] Water

void DrawWater(Canvas& c, Rng&, int narrow) {
  // Texture texel (u, v) lies at the scene point where the mesh shows it.
  const double s = narrow ? layout::kNarrowScale : 1.0;
  const double ox = narrow ? 110 : layout::kWaterWideX, oy = narrow ? 88 : layout::kWaterWideY;
  for (int v = 0; v < c.h; ++v) {
    for (int u = 0; u < c.w; ++u) {
      Rgb col = WaterAt((ox + u + 0.5) / s, (oy + v + 0.5) / s);
      PutPx(c, u, v, {col.r, col.g, col.b, 1});
    }
  }
  cairo_surface_mark_dirty(c.surf);
  Grain(c, kSeed + 87 + narrow, 0.025);
}

// [SECTION] Streaks

void DrawNatureStreak(Canvas& c, Rng&, int k) {
  // Shafts of sunset light falling through the canopy from above, slanting to the right.
  // Black where they add nothing.
  cairo_t* cr = c.cr;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  struct Shaft {
    double top_x, width, slant;
  };
  static const Shaft shafts[4][2] = {{{70, 26, 0.55}, {150, 14, 0.6}},
                                     {{40, 20, 0.5}, {120, 30, 0.58}},
                                     {{90, 18, 0.62}, {175, 12, 0.55}},
                                     {{30, 24, 0.6}, {140, 16, 0.5}}};
  Layer l(cr);
  for (const Shaft& s : shafts[k]) {
    const double len = 300;
    double bx = s.top_x + len * s.slant;
    Polygon(l.cr, {{s.top_x - s.width * 0.3, -4}, {s.top_x + s.width * 0.3, -4}, {bx + s.width, len}, {bx - s.width, len}});
    LinearSource(l.cr, s.top_x, 0, bx, len,
                 {{0, Hex(0xFFD89A), 0.0}, {0.08, Hex(0xFFD89A), 0.85}, {0.45, Hex(0xF0A060), 0.45}, {0.85, Hex(0xC07040), 0.0}});
    cairo_fill(l.cr);
  }
  l.Blur(9);
  l.PaintOnto(cr, 1.0, CAIRO_OPERATOR_ADD);
}

}  // namespace art
