#pragma once
#include <string>
#include <vector>

namespace levelgen {

// The window sizes every level must fit, and the rules of the level screen's layout, in
// canvas units of a canvas that scales with the screen (reference resolution, match).
struct LayoutRules {
  struct Screen {
    int width = 0;
    int height = 0;
  };
  float referenceWidth = 1920;
  float referenceHeight = 1080;
  float match = 0.5f;
  std::vector<Screen> screens;
  float hudHeight = 120;   // the bar of timer, title and attempts along the top
  float margin = 24;       // kept free around the board
  float spacing = 12;      // between cards
  float maxCell = 240;     // small boards stay a comfortable size
  float minCardPixels = 44;  // narrowest card a finger can hit
};

// Where a board of cols x rows square cards goes: the largest card that fits the space
// below the bar on every screen of the rules.
class GridFit {
 public:
  // Canvas units of a canvas on a screen of this size.
  static void CanvasSize(const LayoutRules& rules, const LayoutRules::Screen& screen, float& width, float& height);

  // False, with the reason in error, when no card of minCardPixels fits every screen.
  bool Compute(const LayoutRules& rules, int cols, int rows, std::string& error);

  float Cell() const { return cell_; }
  float BoardWidth() const { return boardWidth_; }
  float BoardHeight() const { return boardHeight_; }
  // The narrowest card on any of the screens, in pixels.
  float SmallestCardPixels() const { return smallestPixels_; }

 private:
  float cell_ = 0;
  float boardWidth_ = 0;
  float boardHeight_ = 0;
  float smallestPixels_ = 0;
};

}  // namespace levelgen
