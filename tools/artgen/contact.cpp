// Contact sheets: each sprite of the catalogue cut from the file artgen wrote, scaled to fit a
// cell over a checkerboard (so transparency shows), its name and rectangle below.
#include "contact.h"

#include <jpeglib.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <map>
#include <memory>

#include "catalogue.h"

namespace art {

namespace {

// Reads the finished image files back in and paints pages for looking them over. MakeContactSheets
// creates the output folder, has the sheet of pieces on tiles made first, then loads each asset
// and lays the sprites out in pages of up to thirty. LoadImage hands out cairo surfaces that the
// caller owns; both sheet makers keep them in a map by path and destroy them by hand, on a failed
// load as well as after drawing. A file that cannot be loaded stops the work with a message in
// err.
struct JpegErr {
  // Has to stay the first member: libjpeg knows only the address of mgr, and JpegFail casts that
  // address back to a JpegErr to reach jump.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
// Replaces libjpeg's default error_exit, which ends the program. The hook must not return, so it
// jumps back to the setjmp in LoadJpeg, which then sees 1.
void JpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErr*>(cinfo->err)->jump, 1); }

cairo_surface_t* LoadJpeg(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  jpeg_decompress_struct cinfo;
  JpegErr jerr;
  // Set before jpeg_create_decompress, which can itself report an error. jpeg_std_error fills in
  // the default hooks, so the override of error_exit has to follow it.
  cinfo.err = jpeg_std_error(&jerr.mgr);
  jerr.mgr.error_exit = JpegFail;
  cairo_surface_t* s = nullptr;
  if (setjmp(jerr.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    if (s) cairo_surface_destroy(s);
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  // Belongs between the calls around it: reading the header sets a default colour space, and
  // starting fixes the output format. RGB gives the three bytes per pixel that row is sized for.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(cinfo.output_width), int(cinfo.output_height));
  std::vector<uint8_t> row(cinfo.output_width * 3);
  uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW r = row.data();
    int y = int(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, &r, 1);
    uint32_t* dst = reinterpret_cast<uint32_t*>(data + y * stride);
    // Cairo keeps a pixel as one native 32-bit number, so the bytes 10, 20, 30 become 0xFF0A141E.
    for (unsigned x = 0; x < cinfo.output_width; ++x)
      dst[x] = 0xFF000000u | uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
  }
  cairo_surface_mark_dirty(s);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return s;
}

// The ending alone picks the decoder, and case counts: .JPG or .jpeg goes to the PNG reader. The
// length test keeps size() - 4 from wrapping on short paths.
cairo_surface_t* LoadImage(const std::string& path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) return LoadJpeg(path);
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo returns an error surface rather than null, so the status has to be asked.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// [SECTION] Pieces on both tiles

// sRGB to linear light and back, for the colour-vision simulation and the lightness.
double ToLinear(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
int ToSrgb(double c) {
  // The projections can leave the range: pure green without red cones gives blue -0.00401.
  // Unclamped, a negative result cast to uint32_t in SeenAs would spill over the other channels.
  c = std::clamp(c, 0.0, 1.0);
  c = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return int(c * 255 + 0.5);
}

// How a pixel looks to a viewer: 0 as it is, 1 without red cones, 2 without green cones (the
// linear-light projections of Vienot, Brettel and Mollon, 1999), 3 lightness only.
uint32_t SeenAs(uint32_t px, int vision) {
  const double r = ToLinear(int(px >> 16 & 255)), g = ToLinear(int(px >> 8 & 255)), b = ToLinear(int(px & 255));
  double o[3] = {r, g, b};
  // The weights of r and g add up to 1 and the two small terms in blue cancel when r = g, so greys
  // and white come out unchanged, here and in the next case.
  if (vision == 1) {
    const double rg = 0.11238 * r + 0.88762 * g;
    o[0] = o[1] = rg, o[2] = 0.00401 * r - 0.00401 * g + b;
  } else if (vision == 2) {
    const double rg = 0.29275 * r + 0.70725 * g;
    o[0] = o[1] = rg, o[2] = -0.02234 * r + 0.02234 * g + b;
  } else if (vision == 3) {
    o[0] = o[1] = o[2] = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  }
  return 0xFF000000u | uint32_t(ToSrgb(o[0])) << 16 | uint32_t(ToSrgb(o[1])) << 8 | uint32_t(ToSrgb(o[2]));
}

// Every piece on the plain tile and on the background tile, over a dark room, as the wide
// board draws them; then the same as seen without red or green cones and in lightness only.
bool MakePiecesOnTilesSheet(const std::string& art_dir, const std::string& out_dir, std::string& err) {
  static const char* const kPieces[] = {"Cube",  "Orb",      "Triangle", "Octa",    "Trapezoid", "Diamond",
                                        "Seventh", "Bomb",   "Rock",     "Core",    "Key",       "Lock",
                                        "StopWatch", "Fuse", "TNT_Red",  "TNT_Green", "TNT_Blue", "TNT_Yellow"};
  // Indexed by the vision number passed to SeenAs, so the order must match its cases.
  static const char* const kVisions[] = {"as it is", "no red cones", "no green cones", "lightness"};
  // With 18 pieces the strip is 18 * 72 = 1296 by 144, and the sheet 130 + 1296 = 1426 by 22 + 4 *
  // 152 = 630.
  constexpr int kStep = 72, kLabel = 130, kTop = 22, kN = int(sizeof kPieces / sizeof *kPieces);
  std::map<std::string, const Sprite*> byName;
  for (const Sprite& s : Sprites()) byName[s.name] = &s;
  std::map<std::string, cairo_surface_t*> sheets;  // the stop watch lives on the cursor's sheet
  for (const char* name : kPieces) {
    const Sprite* s = byName.count(name) ? byName[name] : nullptr;
    // Tile and BckTile are not in kPieces; they can be drawn because pieces such as Cube load the
    // same elements.png.
    if (!s || sheets.count(s->sheet)) continue;
    cairo_surface_t* img = LoadImage(art_dir + "/" + s->sheet);
    if (!img) {
      err = std::string("cannot read ") + s->sheet + " for the contact sheets";
      for (auto& [k, v] : sheets) cairo_surface_destroy(v);
      return false;
    }
    sheets[s->sheet] = img;
  }
  // One strip of both tiles, drawn once, then seen four ways.
  Canvas strip(kN * kStep, 2 * kStep);
  cairo_set_source_rgb(strip.cr, 0.13, 0.11, 0.10);
  cairo_paint(strip.cr);
  // Scales one sprite to a square of the given size. The clip stops the rest of its sheet from
  // showing, and the negative offset brings the sprite's corner to the origin.
  auto blit = [&](const char* name, double x, double y, double size) {
    const Sprite* s = byName.count(name) ? byName[name] : nullptr;
    if (!s) return;
    cairo_save(strip.cr);
    cairo_translate(strip.cr, x, y);
    cairo_scale(strip.cr, size / s->w, size / s->h);
    cairo_rectangle(strip.cr, 0, 0, s->w, s->h);
    cairo_clip(strip.cr);
    cairo_set_source_surface(strip.cr, sheets[s->sheet], -s->x, -s->y);
    cairo_paint(strip.cr);
    cairo_restore(strip.cr);
  };
  for (int i = 0; i < kN; ++i)
    for (int row = 0; row < 2; ++row) {
      const double x = i * kStep + 4, y = row * kStep + 4;
      if (row == 0)
        blit("Tile", x, y, 64);
      else
        blit("BckTile", x - 2, y - 2, 68);  // stretched over 68 pixels, as the board draws it
      blit(kPieces[i], x, y, 64);
    }
  // Pending drawing must reach memory before Row() reads the pixels below.
  cairo_surface_flush(strip.surf);
  for (auto& [k, v] : sheets) cairo_surface_destroy(v);

  Canvas c(kLabel + kN * kStep, kTop + 4 * (2 * kStep + 8));
  cairo_set_source_rgb(c.cr, 0.16, 0.16, 0.18);
  cairo_paint(c.cr);
  cairo_surface_flush(c.surf);
  for (int v = 0; v < 4; ++v) {
    const int y0 = kTop + v * (2 * kStep + 8);
    for (int y = 0; y < strip.h; ++y) {
      const uint32_t* src = strip.Row(y);
      uint32_t* dst = c.Row(y0 + y) + kLabel;
      for (int x = 0; x < strip.w; ++x) dst[x] = SeenAs(src[x], v);
    }
  }
  cairo_surface_mark_dirty(c.surf);
  for (int v = 0; v < 4; ++v) {
    const int y0 = kTop + v * (2 * kStep + 8);
    cairo_set_source_rgb(c.cr, 0.95, 0.9, 0.75);
    TextPath(c.cr, Face::SansBold, 12, 8, y0 + kStep - 30, kVisions[v], 0.0);
    cairo_fill(c.cr);
    cairo_set_source_rgb(c.cr, 0.7, 0.7, 0.7);
    TextPath(c.cr, Face::SansBold, 10, 8, y0 + kStep - 12, "plain tile", 0.0);
    TextPath(c.cr, Face::SansBold, 10, 8, y0 + 2 * kStep - 12, "background tile", 0.0);
    cairo_fill(c.cr);
  }
  for (int i = 0; i < kN; ++i) {
    cairo_set_source_rgb(c.cr, 0.95, 0.9, 0.75);
    TextPath(c.cr, Face::SansBold, 10, kLabel + i * kStep + kStep / 2.0, 15, kPieces[i], 0.5);
    cairo_fill(c.cr);
  }
  return SavePng(c, out_dir + "/pieces_on_tiles.png", err);
}

constexpr int kCellW = 230, kCellH = 210, kCols = 6, kRows = 5, kThumb = 180;

}  // namespace

bool MakeContactSheets(const std::string& art_dir, const std::string& out_dir, std::string& err) {
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  if (!MakePiecesOnTilesSheet(art_dir, out_dir, err)) return false;
  std::map<std::string, cairo_surface_t*> images;
  for (const Asset& a : Assets()) {
    cairo_surface_t* s = LoadImage(art_dir + "/" + a.path);
    if (!s) {
      err = std::string("cannot read ") + a.path + " for the contact sheets";
      for (auto& [k, v] : images) cairo_surface_destroy(v);
      return false;
    }
    images[a.path] = s;
  }
  const auto& sprites = Sprites();
  const size_t per_page = kCols * kRows;
  bool ok = true;
  for (size_t page = 0; page * per_page < sprites.size() && ok; ++page) {
    Canvas c(kCols * kCellW, kRows * kCellH);
    cairo_set_source_rgb(c.cr, 0.16, 0.16, 0.18);
    cairo_paint(c.cr);
    for (size_t k = 0; k < per_page && page * per_page + k < sprites.size(); ++k) {
      const Sprite& s = sprites[page * per_page + k];
      const double cx = (k % kCols) * kCellW, cy = (k / kCols) * kCellH;
      // Shrinks but does not enlarge: a 256 x 64 button gets min(1, 180 / 256, 160 / 64) = 0.703
      // and becomes 180 x 45, while a 64 x 64 piece keeps its size.
      const double fit = std::min(1.0, std::min(double(kThumb) / s.w, double(kThumb - 20) / s.h));
      const double tw = s.w * fit, th = s.h * fit;
      const double tx = cx + (kCellW - tw) / 2, ty = cy + 8 + (kThumb - 20 - th) / 2;
      for (int yy = 0; yy < int(th); yy += 8)
        for (int xx = 0; xx < int(tw); xx += 8) {
          bool dark = ((xx / 8) + (yy / 8)) % 2;
          cairo_set_source_rgb(c.cr, dark ? 0.45 : 0.6, dark ? 0.45 : 0.6, dark ? 0.45 : 0.6);
          cairo_rectangle(c.cr, tx + xx, ty + yy, std::min(8.0, tw - xx), std::min(8.0, th - yy));
          cairo_fill(c.cr);
        }
      cairo_save(c.cr);
      cairo_rectangle(c.cr, tx, ty, tw, th);
      cairo_clip(c.cr);
      cairo_translate(c.cr, tx, ty);
      cairo_scale(c.cr, fit, fit);
      cairo_set_source_surface(c.cr, images[s.sheet], -s.x, -s.y);
      // Applies to the current source pattern, so it must follow cairo_set_source_surface, which
      // installs a new one.
      cairo_pattern_set_filter(cairo_get_source(c.cr), CAIRO_FILTER_GOOD);
      cairo_paint(c.cr);
      cairo_restore(c.cr);
      char rect[64];
      std::snprintf(rect, sizeof rect, "%d,%d %dx%d", s.x, s.y, s.w, s.h);
      std::string name = s.name;
      // Keeps the end, where the file name is: Backdrops/Starting_Room/Screen800.png becomes
      // ...Starting_Room/Screen800.png, 3 + 27 = 30 characters.
      if (name.size() > 30) name = "..." + name.substr(name.size() - 27);
      cairo_set_source_rgb(c.cr, 0.95, 0.9, 0.75);
      TextPath(c.cr, Face::SansBold, 12, cx + kCellW / 2.0, cy + kThumb + 6, name, 0.5);
      cairo_fill(c.cr);
      cairo_set_source_rgb(c.cr, 0.7, 0.7, 0.7);
      TextPath(c.cr, Face::SansBold, 10, cx + kCellW / 2.0, cy + kThumb + 20, rect, 0.5);
      cairo_fill(c.cr);
    }
    char name[64];
    std::snprintf(name, sizeof name, "/contact_%02zu.png", page);
    // A failed save ends the page loop through ok, and the loaded surfaces are still freed below.
    ok = SavePng(c, out_dir + name, err);
  }
  for (auto& [k, v] : images) cairo_surface_destroy(v);
  return ok;
}

}  // namespace art
