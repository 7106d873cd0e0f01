#pragma once

#include <cairo.h>

#include <functional>

#include "Color.h"

// Soft light and shade that cairo does not offer directly: blurred shadows and glows.
namespace pfgen::fx {

using PathFn = std::function<void(cairo_t*)>;

// Paints a blurred copy of the outline `path` builds (in the current user space) in
// `colour`, offset by (dx, dy) device pixels. Used under shapes and as halos around lights.
void softShadow(cairo_t* cr, const PathFn& path, double blurRadius, Rgb colour, double alpha,
                double dx = 0.0, double dy = 0.0);

// Three box-blur passes each way approximate a Gaussian of about radius * 0.6 sigma.
void blurAlpha(unsigned char* data, int width, int height, int stride, int radius);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Fills the current path with a top-to-bottom gradient between the device rows y0 and y1.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, bool preserve = false);

// A radial halo fading from `alpha` at the centre to nothing at `radius`.
void halo(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha);

}  // namespace pfgen::fx
