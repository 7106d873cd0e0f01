#pragma once

#include <cairo.h>

#include <vector>

// Path builders. Each appends a closed sub-path to the current path and neither fills
// nor strokes, so callers can shadow, outline and fill the same outline.
namespace pfgen::shapes {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Corners are softened with a curve of about `radius`, shortened on short edges.
void roundedPolygon(cairo_t* cr, const std::vector<Point>& points, double radius);
std::vector<Point> regularPolygon(int sides, double cx, double cy, double radius, double rotation);
std::vector<Point> star(int tips, double cx, double cy, double outer, double inner, double rotation);
void circle(cairo_t* cr, double cx, double cy, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Shapes in a unit box: centred on (cx, cy), reaching about `size` from the centre.
void heart(cairo_t* cr, double cx, double cy, double size);
void drop(cairo_t* cr, double cx, double cy, double size);
void crescent(cairo_t* cr, double cx, double cy, double size);
// Three points along the middle of the crescent's body, for small marks on it.
std::vector<Point> crescentDots(double cx, double cy, double size);
// The arc of a circle from angle `from` to `to` that passes through angle `via`.
void arcThrough(cairo_t* cr, double cx, double cy, double r, double from, double to, double via);

}  // namespace pfgen::shapes
