/*
 * Adds blurred shadows, glows and vertical gradients on top of plain cairo calls. A shadow is
 * drawn as a coverage mask in memory, blurred there byte by byte, and then used to stamp a flat
 * colour onto the target. The fills and halos instead go straight through cairo gradients and work
 * on the context's current path.
 */
#include "Effects.h"

#include <algorithm>
#include <vector>

namespace pfgen::fx {
namespace {

// Blurs one row or column in place with a running sum, so the cost does not grow with the radius.
// Samples beyond the ends repeat the edge value, and count must be at least 1. With radius 1, the
// values 0 0 90 0 0 become 0 30 30 30 0.
void blurLine(unsigned char* p, int count, int step, int radius, std::vector<int>& scratch) {
  scratch.assign(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) scratch[static_cast<std::size_t>(i)] = p[i * step];
  const int window = radius * 2 + 1;
  int sum = 0;
  for (int k = -radius; k <= radius; ++k) sum += scratch[static_cast<std::size_t>(std::clamp(k, 0, count - 1))];
  for (int i = 0; i < count; ++i) {
    p[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
    // Slides the window on to pixel i + 1. It reads from scratch because p already holds blurred
    // values.
    const int out = std::clamp(i - radius, 0, count - 1);
    const int in = std::clamp(i + radius + 1, 0, count - 1);
    sum += scratch[static_cast<std::size_t>(in)] - scratch[static_cast<std::size_t>(out)];
  }
}

}  // namespace

void blurAlpha(unsigned char* data, int width, int height, int stride, int radius) {
  if (radius <= 0) return;
  std::vector<int> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) blurLine(data + y * stride, width, 1, radius, scratch);
    for (int x = 0; x < width; ++x) blurLine(data + x, height, stride, radius, scratch);
  }
}

void softShadow(cairo_t* cr, const PathFn& path, double blurRadius, Rgb colour, double alpha,
                double dx, double dy) {
  cairo_surface_t* target = cairo_get_target(cr);
  // The mask matches the target pixel for pixel, so cr must draw to an image surface.
  const int w = cairo_image_surface_get_width(target);
  const int h = cairo_image_surface_get_height(target);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_set_matrix(m, &matrix);
  path(m);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_fill(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);
  // Rounds to whole pixels: a blurRadius of 12 gives 7, and anything below 0.85 gives 0, which
  // leaves the edge sharp.
  blurAlpha(cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask),
            static_cast<int>(blurRadius / 1.7 + 0.5));
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  // The mask is already in device pixels, so cr's own scaling must not be applied a second time.
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
  cairo_mask_surface(cr, mask, dx, dy);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The two y values follow cr's current transform, so Figure can pass its own units. Beyond them
// the end colours continue.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, bool preserve) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0.0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  if (preserve) {
    cairo_fill_preserve(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_pattern_destroy(g);
}

void halo(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(g, 0.0, colour.r, colour.g, colour.b, alpha);
  // Falls off faster than a straight line: with alpha 0.25 and radius 50, it is down to 0.1125 at
  // 17.5 from the centre.
  cairo_pattern_add_color_stop_rgba(g, 0.35, colour.r, colour.g, colour.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1.0, colour.r, colour.g, colour.b, 0.0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, radius, 0.0, 6.283185307179586);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace pfgen::fx
