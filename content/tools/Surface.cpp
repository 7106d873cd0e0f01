/*
 * Owns a cairo image and the context that draws into it, from creation through PNG export to
 * release.
 */
#include "Surface.h"

namespace pfgen {

// cr_ is built from surface_, so surface_ must stay declared first.
Surface::Surface(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Surface::~Surface() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Surface::writePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  // Cairo contexts keep their first error, so a failed earlier drawing call also gives false, even
  // if the file was written.
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS &&
         cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pfgen
