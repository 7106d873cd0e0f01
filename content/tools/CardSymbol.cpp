/*
 * Turns a symbol, a centre and a size into a finished sticker on a cairo context. One routine
 * builds the bare silhouette, and the drawing routine reuses it for shadow, rim, fill, gloss clip
 * and inner outline, so these stay in register when a shape changes. Layers go on from back to
 * front, and the context's current path carries the silhouette from one step to the next, so the
 * order of the calls matters.
 */
#include "CardSymbol.h"

#include <cmath>

#include "Effects.h"
#include "Palette.h"
#include "Shapes.h"

namespace pfgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void flowerCentre(cairo_t* cr, double cx, double cy, double size) {
  shapes::circle(cr, cx, cy, size * 0.36);
}

}  // namespace

void CardSymbol::path(cairo_t* cr, Symbol symbol, double cx, double cy, double s) {
  using shapes::Point;
  switch (symbol) {
    case Symbol::Circle:
      shapes::circle(cr, cx, cy, s * 0.92);
      break;
    case Symbol::Square:
      shapes::roundedRect(cr, cx - s * 0.80, cy - s * 0.80, s * 1.60, s * 1.60, s * 0.22);
      break;
    case Symbol::Triangle:
      shapes::roundedPolygon(cr, shapes::regularPolygon(3, cx, cy + s * 0.16, s * 1.10, 0.0), s * 0.16);
      break;
    case Symbol::Star:
      shapes::roundedPolygon(cr, shapes::star(5, cx, cy + s * 0.06, s * 1.06, s * 0.46, 0.0), s * 0.07);
      break;
    case Symbol::Heart:
      shapes::heart(cr, cx, cy + s * 0.04, s);
      break;
    case Symbol::Diamond:
      shapes::roundedPolygon(cr, {{cx, cy - s * 1.04}, {cx + s * 0.74, cy}, {cx, cy + s * 1.04}, {cx - s * 0.74, cy}},
                             s * 0.12);
      break;
    case Symbol::Hexagon:
      shapes::roundedPolygon(cr, shapes::regularPolygon(6, cx, cy, s * 0.96, 0.0), s * 0.14);
      break;
    case Symbol::Crescent:
      shapes::crescent(cr, cx, cy, s);
      break;
    case Symbol::Cross: {
      // Half the arm width and the arm length: with s = 76 the arms are 45.6 wide and end 69.9
      // from the centre.
      const double a = s * 0.30, e = s * 0.92;
      shapes::roundedPolygon(cr,
                             {{cx - a, cy - e}, {cx + a, cy - e}, {cx + a, cy - a}, {cx + e, cy - a},
                              {cx + e, cy + a}, {cx + a, cy + a}, {cx + a, cy + e}, {cx - a, cy + e},
                              {cx - a, cy + a}, {cx - e, cy + a}, {cx - e, cy - a}, {cx - a, cy - a}},
                             s * 0.10);
      break;
    }
    case Symbol::Drop:
      shapes::drop(cr, cx, cy, s);
      break;
    case Symbol::Flower:
      for (int i = 0; i < 5; ++i) {
        // Canvas y grows downwards, so -pi/2 puts the first petal at the top and the others follow
        // 72 degrees apart.
        const double a = -kPi / 2.0 + 2.0 * kPi * i / 5.0;
        shapes::circle(cr, cx + std::cos(a) * s * 0.56, cy + std::sin(a) * s * 0.56, s * 0.42);
      }
      // The petals stop 0.56 - 0.42 = 0.14 s short of the centre, so this disc closes the hole
      // between them.
      flowerCentre(cr, cx, cy, s);
      break;
    case Symbol::Bolt:
      shapes::roundedPolygon(cr,
                             {{cx + s * 0.28, cy - s * 1.06}, {cx - s * 0.62, cy + s * 0.14}, {cx - s * 0.04, cy + s * 0.14},
                              {cx - s * 0.30, cy + s * 1.06}, {cx + s * 0.64, cy - s * 0.22}, {cx + s * 0.06, cy - s * 0.22}},
                             s * 0.06);
      break;
  }
}

void CardSymbol::draw(cairo_t* cr, double cx, double cy, double s, double outline, bool shadow) const {
  const Symbol sym = symbol_;
  const auto silhouette = [sym, cx, cy, s](cairo_t* c) { path(c, sym, cx, cy, s); };
  if (shadow) fx::softShadow(cr, silhouette, s * 0.16, palette::kInk, 0.30, 0.0, s * 0.09);

  cairo_new_path(cr);
  silhouette(cr);
  fx::setColour(cr, palette::kInk);
  // The stroke is centred on the edge and the fill then hides its inner half, hence the doubling:
  // an outline of 6.5 strokes 13 and shows 6.5 outside the shape.
  cairo_set_line_width(cr, outline * 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  // The path has to survive this fill because the gloss clips to it.
  fx::fillVertical(cr, cy - s, colour_.lighter(0.22), cy + s, colour_.darker(0.10), true);

  // Gloss: a soft light ellipse over the upper left, kept inside the silhouette.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - s * 0.38, cy - s * 0.48, 0.0, cx - s * 0.38, cy - s * 0.48, s * 0.70);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.12);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);

  // Picks the ink that contrasts with the fill: 0xffe27a has a luma of about 0.88 and gets dark
  // ink, 0x6a3bbf about 0.31 and gets cream.
  const bool lightFill = colour_.luma() > 0.55;
  const Rgb ink = lightFill ? palette::kInk : palette::kCream;
  if (inset_ && sym == Symbol::Crescent) {
    // The crescent is too thin for an inner outline: three dots along its body instead.
    for (const shapes::Point& d : shapes::crescentDots(cx, cy, s)) shapes::circle(cr, d.x, d.y, s * 0.085);
    fx::setColour(cr, ink, 0.85);
    cairo_fill(cr);
  } else if (inset_) {
    cairo_new_path(cr);
    // For the drop, the shift makes the shape shrink towards a point 0.22 s below the centre
    // instead of the centre itself; at s = 76 that is 8 pixels down.
    path(cr, sym, cx, cy + (sym == Symbol::Drop ? 0.22 * s * 0.48 : 0.0), s * 0.52);
    fx::setColour(cr, ink, lightFill ? 0.85 : 0.9);
    cairo_set_line_width(cr, outline * 0.75);
    cairo_stroke(cr);
  }
  if (sym == Symbol::Flower) {
    cairo_new_path(cr);
    // With an inset the centre shrinks to a radius of 0.198 s, still enough to cover the 0.187 s
    // centre circle that the inner outline has just stroked.
    flowerCentre(cr, cx, cy, inset_ ? s * 0.55 : s);
    fx::setColour(cr, palette::kInk);
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
    fx::fillVertical(cr, cy - s * 0.4, palette::kGold.lighter(0.3), cy + s * 0.4, palette::kGoldDeep);
  }
  cairo_new_path(cr);
}

}  // namespace pfgen
