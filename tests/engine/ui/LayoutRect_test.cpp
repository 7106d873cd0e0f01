/*
 * Loads small canvas scenes from JSON and compares the rectangles that LayoutRect works out with
 * fixed numbers. ScreenRect is in canvas units with y counting up from the bottom, PixelRect in
 * pixels with y counting down from the top, so the same rectangle has two different y values.
 * Tables of cases cover anchors, pivots, scale, rotation and the canvas scaler, while single tests
 * cover hit testing and the offset setters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/LayoutRect.hpp"

namespace pf::test {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A parent spanning x 100..500, y 200..500 in canvas units (pixels here).
const char* kParent = R"({"name": "P", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
    "anchoredPosition": [100, 200], "sizeDelta": [400, 300]}, "children": [%CHILD%]})";

struct PlacementCase {
  const char* name;
  const char* child;  // node data of P's child "R"
  Rect expected;      // its ScreenRect
};

class PlacementTest : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ChildLandsWhereItsAnchorsPutIt) {
  std::string parent = kParent;
  // 7 is the length of %CHILD%; the two must change together.
  parent.replace(parent.find("%CHILD%"), 7, GetParam().child);
  ASSERT_TRUE(Load(CanvasJson(parent)));
  const LayoutRect& r = Get<LayoutRect>("C/P/R");
  ExpectRect(r.ScreenRect(), GetParam().expected);
  const Rect px = r.PixelRect();
  // A pixel y belongs to the upper edge: Stretch reaches up to 200 + 300 = 500, so its pixel y is
  // kHeight - 500.
  EXPECT_NEAR(px.y, kHeight - (GetParam().expected.y + GetParam().expected.height), 1e-3f) << "pixels count down";
}

// StretchWithOffsets moves the parent's edges inwards: x 100 + 10, y 200 + 20, width 400 - 10 - 30
// = 360, height 300 - 20 - 40 = 240. CentreSlot gives no anchors or pivot and is centred: the
// parent's centre (300, 350) plus (0, 20), less half of 200 x 100, gives (200, 320). PivotAtCorner
// hangs its upper right corner 5 inside the parent's: 500 - 5 - 50 = 445 and 500 - 5 - 60 = 435.
INSTANTIATE_TEST_SUITE_P(
    AnchorCases, PlacementTest,
    ::testing::Values(
        PlacementCase{"Stretch", R"({"name": "R", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}})",
                      {100, 200, 400, 300}},
        PlacementCase{"StretchWithOffsets",
                      R"({"name": "R", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.2, 0.8],
                          "offsetMin": [10, 20], "offsetMax": [-30, -40]}})",
                      {110, 220, 360, 240}},
        PlacementCase{"TopBarOutside",
                      R"({"name": "R", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 0], "sizeDelta": [0, 10]}})",
                      {100, 500, 400, 10}},
        PlacementCase{"RightBarOutside",
                      R"({"name": "R", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [0, 0.5], "sizeDelta": [10, 0]}})",
                      {500, 200, 10, 300}},
        PlacementCase{"BottomBarOutside",
                      R"({"name": "R", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 10]}})",
                      {100, 190, 400, 10}},
        PlacementCase{"LeftBarOutside",
                      R"({"name": "R", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [1, 0.5], "sizeDelta": [10, 0]}})",
                      {90, 200, 10, 300}},
        PlacementCase{"CentreSlot", R"({"name": "R", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [0, 20]}})",
                      {200, 320, 200, 100}},
        PlacementCase{"PivotAtCorner",
                      R"({"name": "R", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                          "sizeDelta": [50, 60], "anchoredPosition": [-5, -5]}})",
                      {445, 435, 50, 60}},
        PlacementCase{"LocalPositionAddsToAnchoredPosition",
                      R"({"name": "R", "position": [7, -3, 0], "rect": {"sizeDelta": [200, 100], "anchoredPosition": [0, 20]}})",
                      {207, 317, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TransformCase {
  const char* name;
  const char* card;   // node data of the card under the canvas, centred on (640, 360)
  Rect expectedCard;  // its ScreenRect
  Rect expectedTop;   // its child bar along the top edge, reaching 10 out
};

class TransformTest : public UiTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, ScaleAndRotationTurnAboutThePivotAndCarryTheChildren) {
  std::string card = GetParam().card;
  // Inserts before the last character, which must therefore be the closing brace of the card's
  // JSON object.
  card.insert(card.size() - 1, R"(, "children": [{"name": "Top", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
      "pivot": [0.5, 0], "sizeDelta": [0, 10]}}])");
  ASSERT_TRUE(Load(CanvasJson(card)));
  ExpectRect(Get<LayoutRect>("C/Card").ScreenRect(), GetParam().expectedCard);
  ExpectRect(Get<LayoutRect>("C/Card/Top").ScreenRect(), GetParam().expectedTop);
}

// Halving the width about the centre gives x 640 - 25 = 615. With the pivot in the lower left
// corner that corner stays at (640, 360), and the bar shrinks with the card from 10 to 5. The
// quarter turn swaps the card's width and height and carries the top bar to its left side, so
// positive angles turn anticlockwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(
        TransformCase{"Plain", R"({"name": "Card", "rect": {"sizeDelta": [100, 200]}})", {590, 260, 100, 200},
                      {590, 460, 100, 10}},
        TransformCase{"HalfWidthAboutCentre", R"({"name": "Card", "scale": [0.5, 1, 1], "rect": {"sizeDelta": [100, 200]}})",
                      {615, 260, 50, 200}, {615, 460, 50, 10}},
        TransformCase{"ScaledAboutCornerPivot",
                      R"({"name": "Card", "scale": [0.5, 0.5, 1], "rect": {"pivot": [0, 0], "sizeDelta": [100, 200]}})",
                      {640, 360, 50, 100}, {640, 460, 50, 5}},
        TransformCase{"QuarterTurn", R"({"name": "Card", "rotation": 90, "rect": {"sizeDelta": [100, 200]}})",
                      {540, 310, 200, 100}, {530, 310, 10, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RotatedRectangleHitsInsideItsTurnedShapeOnly) {
  ASSERT_TRUE(Load(CanvasJson(R"({"name": "Card", "rotation": 45, "rect": {"sizeDelta": [100, 100]}})")));
  const LayoutRect& r = Get<LayoutRect>("C/Card");
  // The half diagonal is 50 * sqrt(2) = 70.7, so 65 along the x axis is inside, though it would be
  // outside the unturned square, which ends at 50.
  EXPECT_TRUE(r.ContainsScreenPoint({640 + 65, 360})) << "a diamond reaches 70.7 along the axes";
  // In the diamond the x and y distances may add up to 70.7 at most; here they add up to 90.
  EXPECT_FALSE(r.ContainsScreenPoint({640 + 45, 360 + 45})) << "the corner of the unturned square is outside";
  Vec2 corners[4];
  r.PixelCorners(corners);
  EXPECT_NEAR(corners[0].x, 640.0f, 1e-3f) << "bottom-left corner turns to the bottom";
  // The corner ends up 70.7 straight below the centre, and below means a larger y in pixels.
  EXPECT_NEAR(corners[0].y, 360.0f + 50.0f * std::sqrt(2.0f), 1e-3f);
}

TEST_F(UiTest, OffsetSettersMoveOneCornerAndKeepTheOther) {
  // A pivot away from the centre makes this a real test: moving one corner changes the size, and
  // the position has to follow in proportion to the pivot or the other corner would move too.
  ASSERT_TRUE(Load(CanvasJson(R"({"name": "R", "rect": {"anchorMin": [0.2, 0.1], "anchorMax": [0.6, 0.9],
      "pivot": [0.3, 0.7], "sizeDelta": [10, 20], "anchoredPosition": [5, 7]}})")));
  LayoutRect& r = Get<LayoutRect>("C/R");
  const Vec2 max = r.OffsetMax();
  r.SetOffsetMin({-12, 4});
  EXPECT_NEAR(r.OffsetMin().x, -12, 1e-4f);
  EXPECT_NEAR(r.OffsetMin().y, 4, 1e-4f);
  EXPECT_NEAR(r.OffsetMax().x, max.x, 1e-4f);
  EXPECT_NEAR(r.OffsetMax().y, max.y, 1e-4f);
  // Read again after the first setter, as this is the corner that the second one must leave alone.
  const Vec2 min = r.OffsetMin();
  r.SetOffsetMax({3, -9});
  EXPECT_NEAR(r.OffsetMax().x, 3, 1e-4f);
  EXPECT_NEAR(r.OffsetMax().y, -9, 1e-4f);
  EXPECT_NEAR(r.OffsetMin().x, min.x, 1e-4f);
  EXPECT_NEAR(r.OffsetMin().y, min.y, 1e-4f);
  // Anchors over the canvas 1280 x 720: x 256..768, y 72..648, then the offsets.
  ExpectRect(r.ScreenRect(), {256 - 12, 72 + 4, 768 + 3 - (256 - 12), 648 - 9 - (72 + 4)});
}

struct ScalerCase {
  int width, height;
  float refW, refH, match;
  float expectedScale;
};

class ScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerTest, ScreenSizeScaleBlendsWidthAndHeightInLogSpace) {
  const ScalerCase& c = GetParam();
  // Set before the load, so that the scene is laid out for this size.
  Screen::SetSize(c.width, c.height);
  ASSERT_TRUE(Load(R"({"name": "S", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {
      "referenceResolution": [)" + std::to_string(c.refW) + ", " + std::to_string(c.refH) +
                   R"(], "matchWidthOrHeight": )" + std::to_string(c.match) + R"(}}],
      "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]})"));
  const Canvas& canvas = Get<Canvas>("S");
  EXPECT_NEAR(canvas.ScaleFactor(), c.expectedScale, 1e-4f);
  // The full-screen child measures the screen divided by the scale in canvas units, such as 1920 /
  // 2.4 = 800 by 1080 / 2.4 = 450, and in pixels still covers the whole screen.
  ExpectRect(Get<LayoutRect>("S/Fill").ScreenRect(), {0, 0, c.width / c.expectedScale, c.height / c.expectedScale});
  ExpectRect(Get<LayoutRect>("S/Fill").PixelRect(), {0, 0, float(c.width), float(c.height)});
}

// For 1920 x 1080 over 800 x 600 the ratios are 2.4 across and 1.8 down. Match 0 takes the first
// and match 1 the second; 0.5 blends their logarithms, giving sqrt(2.4 * 1.8) = 2.0785, where a
// plain average would give 2.1.
INSTANTIATE_TEST_SUITE_P(Cases, ScalerTest,
                         ::testing::Values(ScalerCase{1280, 720, 1920, 1080, 0.0f, 2.0f / 3.0f},
                                           ScalerCase{1920, 1080, 800, 600, 0.0f, 2.4f},
                                           ScalerCase{1920, 1080, 800, 600, 1.0f, 1.8f},
                                           ScalerCase{1920, 1080, 800, 600, 0.5f, 2.0784610f}));

}  // namespace
}  // namespace pf::test
