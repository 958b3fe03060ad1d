// The painter's toolbox: noise, colours, canvases, blur, lettering and the PNG / JPEG writers.
#include "paint.h"

#include <cairo/cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace art {

// [SECTION] Noise

static inline uint32_t Mix32(uint32_t h) {
  // Each xor-shift and odd multiply can be undone, so two different inputs never give the same
  // output. Every noise value comes through here, so changing a constant or a shift repaints the
  // art that uses noise and changes its golden hashes.
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// The row and the seed are mixed first and the column is folded in after, so swapping x and y
// gives another value. The casts to unsigned make negative coordinates wrap in a defined way. The
// top 24 bits over 2^24 give a result from 0 up to, but not including, 1.
double Hash01(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = Mix32(uint32_t(x) * 0x9E3779B1u ^ Mix32(uint32_t(y) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du));
  return (h >> 8) * (1.0 / 16777216.0);
}

// Blends the hashes of the four lattice corners around the point. It uses floor and not a plain
// cast so that cells stay even below zero: x = -0.25 falls in cell -1 with tx = 0.75. The floors
// must fit in an int32_t.
double ValueNoise(double x, double y, uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  int32_t ix = int32_t(fx), iy = int32_t(fy);
  double tx = x - fx, ty = y - fy;
  // Eases the fraction so that the slope is zero at lattice points and no creases show between
  // cells: 0.25 becomes 0.0625 * 2.5 = 0.156.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
  double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Dividing by the summed weights keeps the result in the 0 to 1 range of a single octave: three
// octaves at gain 0.5 weigh 1 + 0.5 + 0.25 = 1.75. There must be at least one octave, or this
// divides 0 by 0.
double Fbm(double x, double y, uint32_t seed, int octaves, double gain) {
  double sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 1013u);
    norm += amp;
    amp *= gain;
    // The odd scale and the shift keep the lattices of the octaves from lining up; with a plain
    // doubling, the origin would be a lattice point in all of them.
    x = x * 2.03 + 17.1;
    y = y * 2.03 + 5.7;
  }
  return sum / norm;
}

// [SECTION] Colours

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Clamped because k may be above 1. Mix does not clamp, so Lighten and Darken expect t between 0
// and 1.
Rgb Scale(Rgb c, double k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k)}; }
Rgb Lighten(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darken(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
// Takes 0xRRGGBB and ignores the top byte: 0xFF8000 gives 1, 0.502, 0.
Rgb Hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

void SetRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

static void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> s) {
  for (const Stop& st : s) cairo_pattern_add_color_stop_rgba(p, st.at, st.c.r, st.c.g, st.c.b, st.a);
}

// The gradient's points are in the user space in force at this call, so set the transform first.
// The context takes its own reference to the pattern, which is why ours can be dropped at once.
void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> s) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, s);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void RadialSource(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> s) {
  RadialSource2(cr, cx, cy, r0, cx, cy, r1, s);
}

// Stop 0 lies on the circle of radius r0 around (fx, fy) and stop 1 on the one of radius r1 around
// (cx, cy); moving the first centre off the second gives an off-centre highlight. Past the outer
// circle the last stop's colour goes on.
void RadialSource2(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1,
                   std::initializer_list<Stop> s) {
  cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
  AddStops(p, s);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// [SECTION] Canvases and layers

Canvas::Canvas(int w_, int h_) : w(w_), h(h_) {
  // A new surface starts fully transparent. On failure cairo hands back objects in an error state,
  // not null, so the status of cr tells whether the canvas is usable; MakeAsset checks it before
  // painting.
  surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surf);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
}

// The stride is in bytes and may exceed w * 4, so step between rows through this method. Pixels
// are premultiplied ARGB in native byte order, and y is not checked.
uint32_t* Canvas::Row(int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surf) + y * cairo_image_surface_get_stride(surf));
}

// Takes the size and transform of the target, so the same coordinates land on the same pixels in
// both. The clip, source and operator are not carried over. The target must be an image surface.
Layer::Layer(cairo_t* like) {
  cairo_surface_t* t = cairo_get_target(like);
  w = cairo_image_surface_get_width(t);
  h = cairo_image_surface_get_height(t);
  surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surf);
  cairo_matrix_t m;
  cairo_get_matrix(like, &m);
  cairo_set_matrix(cr, &m);
}

Layer::~Layer() {
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
}

void Layer::Blur(double radius_px) { BlurSurface(surf, radius_px); }

// The layer already holds device pixels, so the transform is reset; under a scale of 2, a point
// drawn at 10 sits at pixel 20 and would otherwise land at 40. The clip of dst still applies.
void Layer::PaintOnto(cairo_t* dst, double alpha, cairo_operator_t op) {
  cairo_surface_flush(surf);
  cairo_save(dst);
  cairo_identity_matrix(dst);
  cairo_set_operator(dst, op);
  cairo_set_source_surface(dst, surf, 0, 0);
  cairo_paint_with_alpha(dst, alpha);
  cairo_restore(dst);
}

// One box pass of half-width r along a line of n pixels of 4 channels, outside counted as empty.
static void BoxLine(const uint32_t* src, uint32_t* dst, int n, int step, int r) {
  // Keeps a running sum, so the cost does not depend on r. With r = 1, the values 90, 0, 0 become
  // 30, 30, 0: the divisor stays the full window at the ends, so edges fade out. src and dst must
  // be different buffers, since pixels leaving the window are read again.
  uint32_t sum[4] = {0, 0, 0, 0};
  const int win = 2 * r + 1;
  auto add = [&](int i, int sign) {
    if (i < 0 || i >= n) return;
    uint32_t p = src[i * step];
    // A negative step wraps in unsigned arithmetic and cancels exactly, because only pixels added
    // earlier are taken away.
    for (int c = 0; c < 4; ++c) sum[c] += sign * int((p >> (8 * c)) & 255);
  };
  for (int i = -r; i < r; ++i) add(i, 1);
  for (int i = 0; i < n; ++i) {
    add(i + r, 1);
    uint32_t out = 0;
    // Rounds to nearest. A full window gives exactly 255, so no channel spills into the next, and
    // equal rounding keeps colours at or below alpha.
    for (int c = 0; c < 4; ++c) out |= ((sum[c] + win / 2) / win) << (8 * c);
    dst[i * step] = out;
    add(i - r, -1);
  }
}

void BlurSurface(cairo_surface_t* s, double radius_px) {
  // The radius is in device pixels, whatever the transform; below half a pixel the surface is left
  // as it is.
  if (radius_px < 0.5) return;
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s) / 4;
  uint32_t* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Three boxes of this half-width give a gaussian of sigma = radius / 2.
  const double sigma = radius_px / 2.0;
  // A box of width b has variance (b * b - 1) / 12, so three add up to (b * b - 1) / 4. Setting
  // that to sigma squared gives b = sqrt(4 * sigma^2 + 1), and r = (b - 1) / 2. A radius of 10
  // means sigma 5, b = 10.05 and r = 5.
  const int r = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
  std::vector<uint32_t> line(std::max(w, h)), tmp(std::max(w, h));
  // A box blur splits into rows and columns, done one after the other. The three passes swap
  // between the two buffers, so the result ends up in tmp.
  for (int y = 0; y < h; ++y) {
    uint32_t* row = data + y * stride;
    for (int x = 0; x < w; ++x) line[x] = row[x];
    BoxLine(line.data(), tmp.data(), w, 1, r);
    BoxLine(tmp.data(), line.data(), w, 1, r);
    BoxLine(line.data(), tmp.data(), w, 1, r);
    for (int x = 0; x < w; ++x) row[x] = tmp[x];
  }
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) line[y] = data[y * stride + x];
    BoxLine(line.data(), tmp.data(), h, 1, r);
    BoxLine(tmp.data(), line.data(), h, 1, r);
    BoxLine(line.data(), tmp.data(), h, 1, r);
    for (int y = 0; y < h; ++y) data[y * stride + x] = tmp[y];
  }
  cairo_surface_mark_dirty(s);
}

// Divides the alpha back out: a stored red of 64 under alpha 128 reads as 0.5. An empty pixel
// holds no colour to recover and reads as all zeros. x and y must lie inside the canvas.
Px GetPx(const Canvas& c, int x, int y) {
  cairo_surface_flush(c.surf);
  const uint8_t* d = cairo_image_surface_get_data(c.surf) + y * cairo_image_surface_get_stride(c.surf);
  uint32_t p = reinterpret_cast<const uint32_t*>(d)[x];
  double a = (p >> 24) / 255.0;
  if (a <= 0) return {0, 0, 0, 0};
  return {((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a, a};
}

// Replaces the pixel and does not blend. Clamping before the multiply keeps each channel at or
// below alpha: {1, 0.5, 0, 0.5} is stored as A 128, R 128, G 64, B 0.
void PutPx(Canvas& c, int x, int y, Px p) {
  double a = Clamp01(p.a);
  uint32_t A = uint32_t(a * 255 + 0.5), R = uint32_t(Clamp01(p.r) * a * 255 + 0.5),
           G = uint32_t(Clamp01(p.g) * a * 255 + 0.5), B = uint32_t(Clamp01(p.b) * a * 255 + 0.5);
  c.Row(y)[x] = (A << 24) | (R << 16) | (G << 8) | B;
}

void Grain(Canvas& c, uint32_t seed, double amount) {
  cairo_surface_flush(c.surf);
  for (int y = 0; y < c.h; ++y) {
    uint32_t* row = c.Row(y);
    for (int x = 0; x < c.w; ++x) {
      uint32_t p = row[x];
      int A = int(p >> 24);
      if (!A) continue;
      // The sum of two uniform hashes less 1 lies between -1 and 1 and is mostly near 0. One value
      // serves all three channels, so brightness shifts and not hue. Scaling by A fits the
      // premultiplied storage: an amount of 0.04 moves an opaque pixel by at most about 10 levels
      // and a half-clear one by about 5.
      double n = (Hash01(x, y, seed) + Hash01(x + 7919, y + 104729, seed) - 1.0) * amount * A;
      auto ch = [&](int shift) {
        int v = int(((p >> shift) & 255) + n + (n >= 0 ? 0.5 : -0.5));
        // The upper bound is A, not 255, because a premultiplied channel may not exceed its alpha.
        return uint32_t(std::clamp(v, 0, A));
      };
      row[x] = (uint32_t(A) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(c.surf);
}

namespace detail {
// Finds the target pixels the current path may touch, with x1 and y1 exclusive. All four corners
// are transformed because under a rotation any of them can be the extreme one. Returns false when
// nothing is left inside the target.
bool PathDeviceBox(cairo_t* cr, int& x0, int& y0, int& x1, int& y1) {
  double ux0, uy0, ux1, uy1;
  cairo_fill_extents(cr, &ux0, &uy0, &ux1, &uy1);
  double xs[4] = {ux0, ux1, ux0, ux1}, ys[4] = {uy0, uy0, uy1, uy1};
  double dx0 = 1e30, dy0 = 1e30, dx1 = -1e30, dy1 = -1e30;
  for (int i = 0; i < 4; ++i) {
    double x = xs[i], y = ys[i];
    cairo_user_to_device(cr, &x, &y);
    dx0 = std::min(dx0, x), dy0 = std::min(dy0, y), dx1 = std::max(dx1, x), dy1 = std::max(dy1, y);
  }
  cairo_surface_t* t = cairo_get_target(cr);
  const int tw = cairo_image_surface_get_width(t), th = cairo_image_surface_get_height(t);
  // One pixel of margin leaves room for antialiased edges: 3.2 to 7.5 becomes 2 to 9, before
  // clamping to the target.
  x0 = std::max(0, int(std::floor(dx0)) - 1);
  y0 = std::max(0, int(std::floor(dy0)) - 1);
  x1 = std::min(tw, int(std::ceil(dx1)) + 1);
  y1 = std::min(th, int(std::ceil(dy1)) + 1);
  return x1 > x0 && y1 > y0;
}
}  // namespace detail

// [SECTION] Shapes

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A larger radius would make the corner arcs overlap; a 40 by 10 box asked for 8 gets 5, a pill
  // shape.
  r = std::min(r, std::min(w, h) / 2);
  // Without this, cairo would draw a line from the end of an earlier shape to the first arc. The
  // straight sides are the lines cairo adds between arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the context into an error state, and everything drawn afterwards would
  // be lost.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // The path survives the restore but the scale does not, so a later stroke has an even width all
  // round.
  cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * n; ++i) {
    // Even corners are tips and odd ones notches; with n = 5 they come every 36 degrees. At rot =
    // 0 the first tip points along +x, and -kPi / 2 turns it up.
    double a = rot + i * kPi / n, r = (i % 2) ? ri : ro;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, pts[i].first, pts[i].second);
    else
      cairo_line_to(cr, pts[i].first, pts[i].second);
  }
  cairo_close_path(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a, cairo_operator_t op) {
  cairo_save(cr);
  cairo_set_operator(cr, op);
  // The last stop is fully clear at r, so the rim of the filled circle does not show. Call this
  // with no path pending: save does not set the path aside, so it would be filled along with the
  // circle.
  RadialSource(cr, cx, cy, 0, r,
               {{0, c, a}, {0.25, c, a * 0.55}, {0.55, c, a * 0.18}, {1, c, 0}});
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

// [SECTION] Lettering

static const char* FontFile(Face f) {
  switch (f) {
    case Face::SerifBold: return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf";
    case Face::SerifRegular: return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
    case Face::SerifItalic: return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf";
    case Face::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  }
  return "";
}

// Faces are made on first use and shared by the worker threads, hence the lock. They stay cached
// until the program ends, so callers must not destroy them. The cache is indexed by the value of
// Face and has four slots; a new face needs a larger array as well as a case in FontFile.
static cairo_font_face_t* FontFace(Face f) {
  static std::mutex mutex;
  static cairo_font_face_t* faces[4] = {};
  std::lock_guard<std::mutex> lock(mutex);
  int i = int(f);
  if (!faces[i]) {
    const char* file = FontFile(f);
    if (FILE* probe = std::fopen(file, "rb")) {
      std::fclose(probe);
    } else {
      std::fprintf(stderr, "artgen: font file %s is missing (packages fonts-ebgaramond, fonts-dejavu-core)\n", file);
      std::exit(1);
    }
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FILE, reinterpret_cast<const FcChar8*>(file));
    // Naming the file and its first face leaves no choice to a family lookup, which could pick
    // another font on another machine.
    FcPatternAddInteger(pat, FC_INDEX, 0);
    faces[i] = cairo_ft_font_face_create_for_pattern(pat);
    FcPatternDestroy(pat);
  }
  return faces[i];
}

// With hinting off, outlines and advances scale evenly with size and are not snapped to pixels.
// This changes the context's font, so callers wrap it in save and restore.
static void SetFont(cairo_t* cr, Face f, double size) {
  cairo_set_font_face(cr, FontFace(f));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

double TextWidth(cairo_t* cr, Face f, double size, const std::string& text, double tracking) {
  cairo_save(cr);
  SetFont(cr, f, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_restore(cr);
  size_t n = 0;
  // Counts letters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). Tracking goes only
  // between letters: two letters with an advance of 50 and tracking 2 measure 52.
  for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
  return e.x_advance + tracking * (n > 0 ? double(n - 1) : 0.0);
}

double TextPath(cairo_t* cr, Face f, double size, double x, double y, const std::string& text, double align,
                double tracking) {
  double w = TextWidth(cr, f, size, text, tracking);
  cairo_save(cr);
  SetFont(cr, f, size);
  // y is the baseline, and align is the share of the width left of x: x = 100, a width of 40 and
  // align 0.5 start the pen at 80. The outlines are only added to the path; the caller fills or
  // strokes them.
  double pen = x - w * align;
  if (tracking == 0.0) {
    cairo_move_to(cr, pen, y);
    cairo_text_path(cr, text.c_str());
  } else {
    // Letter by letter, one UTF-8 sequence at a time, to space the letters out.
    size_t i = 0;
    while (i < text.size()) {
      size_t len = 1;
      while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
      std::string ch = text.substr(i, len);
      cairo_move_to(cr, pen, y);
      cairo_text_path(cr, ch.c_str());
      cairo_text_extents_t e;
      cairo_text_extents(cr, ch.c_str(), &e);
      // The step after the last letter adds tracking too, but w leaves it out, so centred and
      // right-aligned text does not shift.
      pen += e.x_advance + tracking;
      i += len;
    }
  }
  cairo_restore(cr);
  return w;
}

// [SECTION] Output

// Straight RGBA with the colours of the nearest painted pixels spread into empty ones.
static std::vector<uint8_t> StraightRgba(const Canvas& c, bool bleed) {
  cairo_surface_flush(c.surf);
  const int w = c.w, h = c.h;
  std::vector<uint8_t> out(size_t(w) * h * 4);
  std::vector<uint8_t> known(size_t(w) * h, 0);
  const uint8_t* data = cairo_image_surface_get_data(c.surf);
  const int stride = cairo_image_surface_get_stride(c.surf);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      uint8_t* o = &out[(size_t(y) * w + x) * 4];
      if (a) {
        // Divides alpha out with rounding: 64 under alpha 128 gives (16320 + 64) / 128 = 128. The
        // cap guards the byte against a channel above its alpha.
        o[0] = uint8_t(std::min(255u, (((p >> 16) & 255) * 255 + a / 2) / a));
        o[1] = uint8_t(std::min(255u, (((p >> 8) & 255) * 255 + a / 2) / a));
        o[2] = uint8_t(std::min(255u, ((p & 255) * 255 + a / 2) / a));
        known[size_t(y) * w + x] = 1;
      } else {
        o[0] = o[1] = o[2] = 0;
      }
      o[3] = uint8_t(a);
    }
  }
  if (!bleed) return out;
  // Each pass spreads colour one pixel further, three in all, while alpha stays 0. A filter that
  // samples across a sprite's edge then blends in the sprite's colour and not black.
  for (int pass = 0; pass < 3; ++pass) {
    // Pixels filled in this pass count as sources only from the next one, so the result does not
    // depend on the scan order.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        size_t i = size_t(y) * w + x;
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
          size_t j = size_t(ny[k]) * w + nx[k];
          if (!known[j]) continue;
          for (int ch = 0; ch < 3; ++ch) sum[ch] += out[j * 4 + ch];
          ++n;
        }
        if (!n) continue;
        for (int ch = 0; ch < 3; ++ch) out[i * 4 + ch] = uint8_t(sum[ch] / n);
        next[i] = 1;
      }
    }
    known.swap(next);
  }
  return out;
}

bool SavePng(const Canvas& c, const std::string& path, std::string& err) {
  // Built before setjmp, so that a jump back from libpng skips no destructor. Keep objects that
  // own memory out of the code below it.
  std::vector<uint8_t> rgba = StraightRgba(c, true);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    err = "cannot open " + path + " for writing: " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    std::fclose(f);
    err = "libpng could not start for " + path;
    return false;
  }
  // libpng reports errors by jumping back here, so this one branch cleans up for all the calls
  // below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    err = "libpng failed writing " + path;
    return false;
  }
  png_init_io(png, f);
  // The golden list hashes file bytes, so another level changes the hashes even when the pixels
  // are the same.
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, c.w, c.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < c.h; ++y) png_write_row(png, &rgba[size_t(y) * c.w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Output is buffered, so a full disk may show only at the flush or the close; both are checked
  // before reporting success.
  if (std::fflush(f) != 0 || std::ferror(f)) {
    std::fclose(f);
    err = "write error on " + path;
    return false;
  }
  if (std::fclose(f) != 0) {
    err = "close failed on " + path;
    return false;
  }
  return true;
}

namespace {
// mgr must stay the first member: JpegFail casts the library's pointer to it back to the whole
// struct.
struct JpegErr {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
// The library's own handler ends the process, and a replacement must not return, so this jumps
// back into SaveJpeg.
void JpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErr*>(cinfo->err)->jump, 1); }
}  // namespace

bool SaveJpeg(const Canvas& c, const std::string& path, int quality, std::string& err) {
  // No bleeding here, since empty pixels turn black in the flattening anyway.
  std::vector<uint8_t> rgba = StraightRgba(c, false);
  std::vector<uint8_t> rgb(size_t(c.w) * c.h * 3);
  for (size_t i = 0; i < size_t(c.w) * c.h; ++i) {
    const double a = rgba[i * 4 + 3] / 255.0;  // flatten onto black
    for (int ch = 0; ch < 3; ++ch) rgb[i * 3 + ch] = uint8_t(rgba[i * 4 + ch] * a + 0.5);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    err = "cannot open " + path + " for writing: " + std::strerror(errno);
    return false;
  }
  jpeg_compress_struct cinfo;
  JpegErr jerr;
  // The error manager must be in place before jpeg_create_compress, which can already report
  // errors through it.
  cinfo.err = jpeg_std_error(&jerr.mgr);
  jerr.mgr.error_exit = JpegFail;
  if (setjmp(jerr.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
    err = "libjpeg failed writing " + path;
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(c.w);
  cinfo.image_height = JDIMENSION(c.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; quality comes after, or the
  // defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // The library advances next_scanline as it takes rows, which is what ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * c.w * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  if (std::fflush(f) != 0 || std::ferror(f)) {
    std::fclose(f);
    err = "write error on " + path;
    return false;
  }
  if (std::fclose(f) != 0) {
    err = "close failed on " + path;
    return false;
  }
  return true;
}

}  // namespace art
