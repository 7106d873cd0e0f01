#pragma once

#include <vector>

#include "CardSymbol.h"
#include "Surface.h"

namespace pfgen {

struct CardFace {
  Symbol symbol;
  Rgb colour;
  bool inset;  // second card of a silhouette: an inner outline as well
};

// Face-up and face-down card pictures, square with rounded corners.
class CardPainter {
 public:
  static constexpr int kSize = 256;

  // Faces in index order: the first twelve are all different silhouettes and colours, so a
  // small level that uses only the first few cards stays easy to read.
  static const std::vector<CardFace>& faces();
  static void paintBack(Surface& s);
  static void paintFace(Surface& s, const CardFace& face);
};

}  // namespace pfgen
