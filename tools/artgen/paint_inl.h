// Template parts of the painter's toolbox; included by paint.h only.
#pragma once

#include <algorithm>

namespace art {

namespace detail {
// The device-pixel box that the current path of cr covers, clipped to the target.
bool PathDeviceBox(cairo_t* cr, int& x0, int& y0, int& x1, int& y1);
}  // namespace detail

// fn runs for each pixel of the path's box, inside the outline or not; the results go into a
// temporary image, which is then filled through the path so that cairo antialiases the edge and
// applies cr's clip.
template <class F>
void FillProcedural(cairo_t* cr, F&& fn) {
  int x0, y0, x1, y1;
  if (!detail::PathDeviceBox(cr, x0, y0, x1, y1)) {
    cairo_new_path(cr);
    return;
  }
  const int bw = x1 - x0, bh = y1 - y0;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
  cairo_matrix_t inv;
  cairo_get_matrix(cr, &inv);
  cairo_matrix_invert(&inv);
  uint8_t* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < bh; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < bw; ++x) {
      // Samples sit at pixel centres: box corner 10 and x = 3 give 13.5 in device space, which the
      // inverse matrix turns into user coordinates.
      double ux = x0 + x + 0.5, uy = y0 + y + 0.5;
      cairo_matrix_transform_point(&inv, &ux, &uy);
      Px p = fn(ux, uy);
      double a = Clamp01(p.a);
      uint32_t A = uint32_t(a * 255 + 0.5);
      // Channels are premultiplied: r = 1 with a = 0.5 stores 128 for both R and A. Clamping r
      // before the product keeps a channel from exceeding its alpha.
      uint32_t R = uint32_t(Clamp01(p.r) * a * 255 + 0.5);
      uint32_t G = uint32_t(Clamp01(p.g) * a * 255 + 0.5);
      uint32_t B = uint32_t(Clamp01(p.b) * a * 255 + 0.5);
      row[x] = (A << 24) | (R << 16) | (G << 8) | B;
    }
  }
  cairo_surface_mark_dirty(img);
  cairo_save(cr);
  // cairo keeps the current path in device space, so the identity matrix does not move it, while
  // the image lands pixel for pixel at (x0, y0).
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, img, x0, y0);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

template <class F>
void ShadeProcedural(cairo_t* cr, F&& fn) {
  int x0, y0, x1, y1;
  if (!detail::PathDeviceBox(cr, x0, y0, x1, y1)) {
    cairo_new_path(cr);
    return;
  }
  const int bw = x1 - x0, bh = y1 - y0;
  // Coverage of the path, so the edges of the shaded area stay antialiased.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
  {
    cairo_t* m = cairo_create(mask);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_matrix_t mat;
    cairo_get_matrix(cr, &mat);
    // The copied path is in user coordinates, so the mask repeats cr's matrix and then shifts the
    // box corner to its own origin.
    cairo_translate(m, -x0, -y0);
    cairo_transform(m, &mat);
    cairo_append_path(m, path);
    cairo_set_fill_rule(m, cairo_get_fill_rule(cr));
    cairo_fill(m);
    cairo_path_destroy(path);
    cairo_destroy(m);
  }
  cairo_surface_flush(mask);
  cairo_new_path(cr);
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  uint8_t* tdata = cairo_image_surface_get_data(target);
  const int tstride = cairo_image_surface_get_stride(target);
  uint8_t* mdata = cairo_image_surface_get_data(mask);
  const int mstride = cairo_image_surface_get_stride(mask);
  cairo_matrix_t inv;
  cairo_get_matrix(cr, &inv);
  cairo_matrix_invert(&inv);
  for (int y = 0; y < bh; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(tdata + (y0 + y) * tstride);
    const uint8_t* mrow = mdata + y * mstride;
    for (int x = 0; x < bw; ++x) {
      if (!mrow[x]) continue;
      double ux = x0 + x + 0.5, uy = y0 + y + 0.5;
      cairo_matrix_transform_point(&inv, &ux, &uy);
      double k = fn(ux, uy);
      // Partial coverage pulls the factor towards 1: k = 0.6 at half coverage becomes 0.8.
      k = 1.0 + (k - 1.0) * (mrow[x] / 255.0);
      uint32_t p = row[x0 + x];
      uint32_t A = p >> 24;
      auto ch = [&](int shift) {
        double v = ((p >> shift) & 255) * k;
        // Brightening stops at alpha, since a premultiplied channel above its alpha is not a valid
        // colour.
        v = std::min(v, double(A));
        return uint32_t(std::max(0.0, v) + 0.5);
      };
      row[x0 + x] = (A << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(target);
  cairo_surface_destroy(mask);
}

}  // namespace art
