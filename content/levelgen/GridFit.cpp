/*
 * Sizes the square cards of one board so that they fit every screen in the layout rules.
 * CanvasSize turns a screen's pixels into canvas units, and Compute uses it twice: first to find
 * the tightest space, then to turn the chosen card back into pixels and check it. The getters give
 * the numbers of the last Compute, so read them only after it returned true.
 */
#include "GridFit.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

// Match 0 follows the width alone and 1 the height alone. With a 1920x1080 reference and match
// 0.5, a 1080x1920 screen has ratios 0.5625 and 1.7778, whose logs cancel out, so the scale is 1
// and the canvas 1080x1920. Sizes must be positive for the logs to be finite.
void GridFit::CanvasSize(const LayoutRules& rules, const LayoutRules::Screen& screen, float& width, float& height) {
  // The engine's scaler: the width and height ratios blended in log space.
  const float lw = std::log(static_cast<float>(screen.width) / rules.referenceWidth);
  const float lh = std::log(static_cast<float>(screen.height) / rules.referenceHeight);
  const float scale = std::exp(lw + (lh - lw) * std::clamp(rules.match, 0.0f, 1.0f));
  width = static_cast<float>(screen.width) / scale;
  height = static_cast<float>(screen.height) / scale;
}

bool GridFit::Compute(const LayoutRules& rules, int cols, int rows, std::string& error) {
  if (cols < 1 || rows < 1 || (cols * rows) % 2 != 0) {
    error = "a board needs an even number of cards";
    return false;
  }
  if (rules.screens.empty()) {
    error = "the layout names no screen to fit";
    return false;
  }
  // The smallest width and smallest height may come from different screens, so one card size suits
  // them all.
  float minWidth = 1e9f;
  float minHeight = 1e9f;
  for (const LayoutRules::Screen& s : rules.screens) {
    float w = 0;
    float h = 0;
    CanvasSize(rules, s, w, h);
    minWidth = std::min(minWidth, w);
    minHeight = std::min(minHeight, h);
  }
  const float freeWidth = minWidth - 2 * rules.margin;
  const float freeHeight = minHeight - rules.hudHeight - 2 * rules.margin;
  // A line of n cards has n - 1 gaps. On a 1920x1080 canvas with the default rules, 6x4 gives
  // (1872 - 60) / 6 = 302 by width and (912 - 36) / 4 = 219 by height, so the cell is 219.
  const float byWidth = (freeWidth - rules.spacing * static_cast<float>(cols - 1)) / static_cast<float>(cols);
  const float byHeight = (freeHeight - rules.spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows);
  // Rounding down keeps whole units and can't push the board past the free space.
  cell_ = std::floor(std::min({byWidth, byHeight, rules.maxCell}));
  boardWidth_ = cell_ * static_cast<float>(cols) + rules.spacing * static_cast<float>(cols - 1);
  boardHeight_ = cell_ * static_cast<float>(rows) + rules.spacing * static_cast<float>(rows - 1);

  smallestPixels_ = 1e9f;
  for (const LayoutRules::Screen& s : rules.screens) {
    float w = 0;
    float h = 0;
    CanvasSize(rules, s, w, h);
    // The width divided by its canvas width is the screen's scale, in pixels per unit.
    smallestPixels_ = std::min(smallestPixels_, cell_ * static_cast<float>(s.width) / w);
  }
  if (smallestPixels_ < rules.minCardPixels) {
    error = "cards of " + std::to_string(cols) + "x" + std::to_string(rows) + " would be " +
            std::to_string(static_cast<int>(smallestPixels_)) + " px wide on the smallest screen, below " +
            std::to_string(static_cast<int>(rules.minCardPixels));
    return false;
  }
  return true;
}

}  // namespace levelgen
