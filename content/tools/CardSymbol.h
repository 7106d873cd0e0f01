#pragma once

#include <cairo.h>

#include "Color.h"

namespace pfgen {

// The bold symbols on card faces, each a distinct silhouette.
enum class Symbol { Circle, Square, Triangle, Star, Heart, Diamond, Hexagon, Crescent, Cross, Drop, Flower, Bolt };

// Draws one symbol as a sticker: soft drop shadow, dark outline, vertical gradient fill and
// a gloss highlight. With `inset` an inner outline of the same shape is added, which tells
// the two cards that share a silhouette apart even without colour.
class CardSymbol {
 public:
  CardSymbol(Symbol symbol, Rgb colour, bool inset) : symbol_(symbol), colour_(colour), inset_(inset) {}

  // `size` is the distance from the centre to the shape's extremes; `outline` in pixels.
  void draw(cairo_t* cr, double cx, double cy, double size, double outline, bool shadow) const;
  // Appends the silhouette as path (petals only for the flower).
  static void path(cairo_t* cr, Symbol symbol, double cx, double cy, double size);

 private:
  Symbol symbol_;
  Rgb colour_;
  bool inset_;
};

}  // namespace pfgen
