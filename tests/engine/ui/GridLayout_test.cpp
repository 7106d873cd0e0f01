#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/LayoutRect.hpp"

namespace pf::test {
namespace {

// A grid over x 100..500, y 200..500 (its top edge at 500), cells 100 x 50, spacing 10 x 5,
// padding left 5, right 5, top 10, bottom 10.
std::string GridScene(int columns, const char* alignment) {
  std::string cells;
  for (int i = 0; i < 5; ++i) {
    if (i) cells += ",";
    cells += R"({"name": "K)" + std::to_string(i) + R"(", )" + (i == 1 ? R"("active": false, )" : "") +
             R"("rect": {"pivot": [0.25, 0.75]}, "components": [{"type": "UIImage"}]})";
  }
  return UiTest::CanvasJson(R"({"name": "G", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
      "anchoredPosition": [100, 200], "sizeDelta": [400, 300]},
      "components": [{"type": "GridLayout", "fields": {"cellSize": [100, 50], "spacing": [10, 5],
        "padding": [5, 5, 10, 10], "constraintCount": )" +
                        std::to_string(columns) + R"(, "childAlignment": ")" + alignment + R"("}}],
      "children": [)" + cells + "]}");
}

// Lower-left corner of the cell in column c, row r, for an unshifted block.
Vec2 Cell(int c, int r) { return {105.0f + c * 110.0f, 490.0f - 50.0f - r * 55.0f}; }

class GridTest : public UiTest {
 protected:
  void ExpectAt(const std::string& child, Vec2 corner, float shiftX = 0.0f) {
    const Rect r = Get<LayoutRect>("C/G/" + child).ScreenRect();
    EXPECT_NEAR(r.x, corner.x + shiftX, 1e-3f) << child;
    EXPECT_NEAR(r.y, corner.y, 1e-3f) << child;
    EXPECT_NEAR(r.width, 100.0f, 1e-3f) << child;
    EXPECT_NEAR(r.height, 50.0f, 1e-3f) << child;
  }
};

TEST_F(GridTest, ActiveChildrenFillTheRowsInSiblingOrder) {
  ASSERT_TRUE(Load(GridScene(3, "UpperLeft")));
  Step();
  ExpectAt("K0", Cell(0, 0));
  ExpectAt("K2", Cell(1, 0));
  ExpectAt("K3", Cell(2, 0));
  ExpectAt("K4", Cell(0, 1));
  Find("C/G/K4").SetSiblingIndex(0);
  Find("C/G/K1").SetActive(true);
  Step();
  ExpectAt("K4", Cell(0, 0));
  ExpectAt("K0", Cell(1, 0));
  ExpectAt("K1", Cell(2, 0));
  ExpectAt("K2", Cell(0, 1));
  ExpectAt("K3", Cell(1, 1));
}

TEST_F(GridTest, AlignmentAndAFreeColumnCountPlaceTheBlock) {
  ASSERT_TRUE(Load(GridScene(0, "UpperCenter")));
  Step();
  // 390 free across fits three 100-wide cells with 10 between: 320 used, 35 each side.
  ExpectAt("K0", Cell(0, 0), 35.0f);
  ExpectAt("K3", Cell(2, 0), 35.0f);
  ExpectAt("K4", Cell(0, 1), 35.0f);
}

}  // namespace
}  // namespace pf::test
