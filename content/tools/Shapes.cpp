/*
 * Adds outlines to a cairo path, or returns corner points that roundedPolygon can turn into one.
 * The shapes defined in unit coordinates scale the context between save and restore; cairo
 * transforms points as they are added, so the outline survives the restore and a later stroke
 * keeps an even width. The crescent and its dots share the kMoon constants, so changing those
 * moves both together.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace pfgen::shapes {
namespace {

constexpr double kPi = 3.14159265358979323846;

double length(double x, double y) { return std::sqrt(x * x + y * y); }

// Brings an angle into [base, base + 2π) by whole turns, so -π/2 with base 0 becomes 3π/2.
// arcThrough relies on this to compare angles by size.
double wrapAbove(double angle, double base) {
  while (angle < base) angle += 2.0 * kPi;
  while (angle >= base + 2.0 * kPi) angle -= 2.0 * kPi;
  return angle;
}

}  // namespace

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Capping at half of each side stops the corner arcs from overlapping; a 68 by 14 box can have a
  // radius of 7 at most.
  const double r = std::min({radius, w / 2.0, h / 2.0});
  cairo_new_sub_path(cr);
  // cairo_arc draws a line from the current point to the arc's start, so the straight edges come
  // from the order of these four arcs.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2.0, 0.0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0.0, kPi / 2.0);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2.0, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void roundedPolygon(cairo_t* cr, const std::vector<Point>& points, double radius) {
  const std::size_t n = points.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  for (std::size_t i = 0; i < n; ++i) {
    const Point p = points[i];
    // Adding n before subtracting keeps the unsigned index from going below zero at i = 0.
    const Point a = points[(i + n - 1) % n];
    const Point b = points[(i + 1) % n];
    // Neighbouring points must differ, because both lengths are divisors below.
    const double la = length(a.x - p.x, a.y - p.y);
    const double lb = length(b.x - p.x, b.y - p.y);
    const double ux = (a.x - p.x) / la, uy = (a.y - p.y) / la;
    const double vx = (b.x - p.x) / lb, vy = (b.y - p.y) / lb;
    const double cosTheta = std::clamp(ux * vx + uy * vy, -1.0, 1.0);
    const double theta = std::acos(cosTheta);
    // Distance from the vertex to where a circle of this radius touches both edges. At a right
    // angle tan(45°) is 1, so d equals the radius; the floor avoids dividing by zero on a folded
    // corner.
    double d = radius / std::max(std::tan(theta / 2.0), 1e-6);
    // Two corners share each edge, so taking at most 45% apiece leaves a straight piece between
    // them.
    d = std::min({d, la * 0.45, lb * 0.45});
    const Point p1{p.x + ux * d, p.y + uy * d};
    const Point p2{p.x + vx * d, p.y + vy * d};
    if (i == 0) {
      cairo_move_to(cr, p1.x, p1.y);
    } else {
      cairo_line_to(cr, p1.x, p1.y);
    }
    // A quadratic corner through the vertex, written as the equivalent cubic.
    cairo_curve_to(cr, p1.x + (p.x - p1.x) * 2.0 / 3.0, p1.y + (p.y - p1.y) * 2.0 / 3.0,
                   p2.x + (p.x - p2.x) * 2.0 / 3.0, p2.y + (p.y - p2.y) * 2.0 / 3.0, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

std::vector<Point> regularPolygon(int sides, double cx, double cy, double radius, double rotation) {
  std::vector<Point> pts;
  for (int i = 0; i < sides; ++i) {
    // With y growing downwards, -π/2 puts the first point at the top when rotation is 0.
    const double a = rotation + 2.0 * kPi * i / sides - kPi / 2.0;
    pts.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return pts;
}

std::vector<Point> star(int tips, double cx, double cy, double outer, double inner, double rotation) {
  std::vector<Point> pts;
  for (int i = 0; i < tips * 2; ++i) {
    // Even points are tips and odd ones notches, so five tips give ten points 36° apart.
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = rotation + kPi * i / tips - kPi / 2.0;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

void circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * kPi);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  circle(cr, 0.0, 0.0, 1.0);
  cairo_restore(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  cairo_new_sub_path(cr);
  // Starts at the bottom tip and goes up the left side to the notch at y = -0.56. The right side
  // mirrors the left, so edit the control points in pairs.
  cairo_move_to(cr, 0.0, 0.92);
  cairo_curve_to(cr, -0.30, 0.68, -1.0, 0.22, -1.0, -0.30);
  cairo_curve_to(cr, -1.0, -0.78, -0.45, -1.02, 0.0, -0.56);
  cairo_curve_to(cr, 0.45, -1.02, 1.0, -0.78, 1.0, -0.30);
  cairo_curve_to(cr, 1.0, 0.22, 0.30, 0.68, 0.0, 0.92);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void drop(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0.0, -1.05);
  cairo_curve_to(cr, 0.22, -0.62, 0.68, -0.18, 0.68, 0.30);
  // The half circle runs through the bottom, and its ends at x = ±0.68 must meet the two side
  // curves.
  cairo_arc(cr, 0.0, 0.30, 0.68, 0.0, kPi);
  cairo_curve_to(cr, -0.68, -0.18, -0.22, -0.62, 0.0, -1.05);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void arcThrough(cairo_t* cr, double cx, double cy, double r, double from, double to, double via) {
  const double end = wrapAbove(to, from);
  const double mid = wrapAbove(via, from);
  // If via comes before the end when angles increase, that direction is right; otherwise go the
  // other way. From 0 to π/2 via π, mid exceeds end, so the arc runs backwards to -3π/2.
  if (mid <= end) {
    cairo_arc(cr, cx, cy, r, from, end);
  } else {
    cairo_arc_negative(cr, cx, cy, r, from, end - 2.0 * kPi);
  }
}

// The lit part of a disc with a second disc bitten out towards the upper right, drawn
// shifted right so that the lit body sits in the middle of the symbol's box.
constexpr double kMoonOuterR = 0.98, kMoonInnerR = 0.80;
constexpr double kMoonBiteX = 0.46, kMoonBiteY = -0.30;
constexpr double kMoonShiftX = 0.16, kMoonShiftY = 0.02;

void crescent(cairo_t* cr, double cx, double cy, double size) {
  const double outerR = kMoonOuterR, innerR = kMoonInnerR;
  const double ox = 0.0, oy = 0.0;
  const double ix = kMoonBiteX, iy = kMoonBiteY;
  const double dx = ix - ox, dy = iy - oy, d = length(dx, dy);
  // a is the distance from the outer centre to the chord joining the two crossing points, and h is
  // half that chord. The circles must cross, or the root has no real value.
  const double a = (outerR * outerR - innerR * innerR + d * d) / (2.0 * d);
  const double h = std::sqrt(outerR * outerR - a * a);
  const double px = ox + a * dx / d, py = oy + a * dy / d;
  const double i1x = px - h * dy / d, i1y = py + h * dx / d;
  const double i2x = px + h * dy / d, i2y = py - h * dx / d;
  cairo_save(cr);
  cairo_translate(cr, cx + kMoonShiftX * size, cy + kMoonShiftY * size);
  cairo_scale(cr, size, size);
  cairo_new_sub_path(cr);
  const double o1 = std::atan2(i1y - oy, i1x - ox), o2 = std::atan2(i2y - oy, i2x - ox);
  // Both arcs pass through the direction facing away from the bite: first the outer rim from
  // crossing 1 to 2, then the bite's edge back to 1.
  arcThrough(cr, ox, oy, outerR, o1, o2, std::atan2(-dy, -dx));
  const double n2 = std::atan2(i2y - iy, i2x - ix), n1 = std::atan2(i1y - iy, i1x - ix);
  arcThrough(cr, ix, iy, innerR, n2, n1, std::atan2(-dy, -dx));
  cairo_close_path(cr);
  cairo_restore(cr);
}

std::vector<Point> crescentDots(double cx, double cy, double size) {
  // Along rays from the outer disc's centre the body runs from where the ray leaves the
  // bite to the outer rim; the dots sit half way, on the thickest ray and either side.
  const double c2 = kMoonBiteX * kMoonBiteX + kMoonBiteY * kMoonBiteY;
  const double away = std::atan2(-kMoonBiteY, -kMoonBiteX);
  std::vector<Point> dots;
  for (double da : {-0.8, 0.0, 0.8}) {
    const double ux = std::cos(away + da), uy = std::sin(away + da);
    const double uc = ux * kMoonBiteX + uy * kMoonBiteY;
    // Far root of the ray meeting the bite circle. It is real because the outer centre lies inside
    // the bite. On the middle ray it is about 0.25, so t is about 0.615.
    const double exit = uc + std::sqrt(uc * uc - c2 + kMoonInnerR * kMoonInnerR);
    const double t = (exit + kMoonOuterR) / 2.0;
    dots.push_back({cx + (kMoonShiftX + ux * t) * size, cy + (kMoonShiftY + uy * t) * size});
  }
  return dots;
}

}  // namespace pfgen::shapes
