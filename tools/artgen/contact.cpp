// Contact sheets: each sprite of the catalogue cut from the file artgen wrote, scaled to fit a
// cell over a checkerboard (so transparency shows), its name and rectangle below.
#include "contact.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "catalogue.h"

namespace art {

namespace {

struct JpegErr {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
void JpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErr*>(cinfo->err)->jump, 1); }

cairo_surface_t* LoadJpeg(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  jpeg_decompress_struct cinfo;
  JpegErr jerr;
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
    for (unsigned x = 0; x < cinfo.output_width; ++x)
      dst[x] = 0xFF000000u | uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
  }
  cairo_surface_mark_dirty(s);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return s;
}

cairo_surface_t* LoadImage(const std::string& path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) return LoadJpeg(path);
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

constexpr int kCellW = 230, kCellH = 210, kCols = 6, kRows = 5, kThumb = 180;

}  // namespace

bool MakeContactSheets(const std::string& art_dir, const std::string& out_dir, std::string& err) {
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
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
      cairo_pattern_set_filter(cairo_get_source(c.cr), CAIRO_FILTER_GOOD);
      cairo_paint(c.cr);
      cairo_restore(c.cr);
      char rect[64];
      std::snprintf(rect, sizeof rect, "%d,%d %dx%d", s.x, s.y, s.w, s.h);
      std::string name = s.name;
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
    ok = SavePng(c, out_dir + name, err);
  }
  for (auto& [k, v] : images) cairo_surface_destroy(v);
  return ok;
}

}  // namespace art
