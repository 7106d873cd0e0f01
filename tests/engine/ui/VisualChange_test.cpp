/*
 * Holds setters to one rule: writing the value a property already has leaves the world's visual
 * version alone, and writing a new one raises it. A single scene supplies the components, and each
 * table row pairs a same-value write with a new-value write for one property. One loop runs the
 * rows in order on the same world, so a row starts from what the earlier ones left behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/ui/AlphaGroup.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UIImage.hpp"

namespace pf::test {
namespace {

// Per-frame code (a card fader writes every tint every frame) must not keep the screen
// redrawing: writing the value a property already has is not a change.
TEST_F(UiTest, SettingTheSameValueMarksNoVisualChangeAndANewOneDoes) {
  // The size 10 x 10 and the text "hi" are written out because rows below repeat them as literals.
  // The sorting order 0 comes from CanvasJson, and other literal same values rely on the
  // components' defaults.
  ASSERT_TRUE(Load(CanvasJson(R"(
      {"name": "Img", "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "UIImage"}, {"type": "Button"}]},
      {"name": "Raw", "components": [{"type": "RawImage"}]},
      {"name": "Text", "components": [{"type": "TextLabel", "fields": {"text": "hi"}}]},
      {"name": "Group", "components": [{"type": "AlphaGroup"}, {"type": "GridLayout"}]},
      {"name": "Slider", "components": [{"type": "Slider"}]})")));
  // Serves as the new sprite for the image and also lends its texture to the raw image row, so it
  // must not be null.
  const Sprite* sprite = AssetStore::Current().GetSprite("some_sprite");
  // Functions instead of values, because the properties have different types and setters.
  struct Case {
    const char* name;
    std::function<void()> same;
    std::function<void()> changed;
  };
  LayoutRect& rect = Get<LayoutRect>("C/Img");
  UIImage& image = Get<UIImage>("C/Img");
  RawImage& raw = Get<RawImage>("C/Raw");
  TextLabel& text = Get<TextLabel>("C/Text");
  AlphaGroup& group = Get<AlphaGroup>("C/Group");
  GridLayout& grid = Get<GridLayout>("C/Group");
  Slider& slider = Get<Slider>("C/Slider");
  Button& button = Get<Button>("C/Img");
  Canvas& canvas = Get<Canvas>("C");
  CanvasScaler& scaler = Get<CanvasScaler>("C");
  SceneNode& node = Find("C/Img");
  // The lambdas hold references to the locals above and must run within this test. Same-value
  // writes that read the property first work in any order; those with a literal need that no
  // earlier row has changed the property. A new row for a property already listed must therefore
  // keep to the first kind.
  const Case cases[] = {
      {"anchoredPosition", [&] { rect.SetAnchoredPosition(rect.AnchoredPosition()); }, [&] { rect.SetAnchoredPosition({3, 4}); }},
      {"sizeDelta", [&] { rect.SetSizeDelta({10, 10}); }, [&] { rect.SetSizeDelta({11, 10}); }},
      {"anchors", [&] { rect.SetAnchors(rect.AnchorMin(), rect.AnchorMax()); }, [&] { rect.SetAnchorMax({1, 1}); }},
      {"pivot", [&] { rect.SetPivot(rect.Pivot()); }, [&] { rect.SetPivot({0, 0}); }},
      {"offsetMin", [&] { rect.SetOffsetMin(rect.OffsetMin()); }, [&] { rect.SetOffsetMin({-1, -1}); }},
      {"localPosition", [&] { node.SetLocalPosition(node.LocalPosition()); }, [&] { node.SetLocalPosition({1, 0, 0}); }},
      {"imageColor", [&] { image.SetColor(image.GetColor()); }, [&] { image.SetColor({1, 0, 0, 1}); }},
      {"imageSprite", [&] { image.SetSprite(image.GetSprite()); }, [&] { image.SetSprite(sprite); }},
      {"rawTexture", [&] { raw.SetTexture(raw.GetTexture()); }, [&] { raw.SetTexture(sprite->GetTexture()); }},
      {"text", [&] { text.SetText("hi"); }, [&] { text.SetText("ho"); }},
      {"textColor", [&] { text.SetColor(text.GetColor()); }, [&] { text.SetColor({0, 0, 0, 1}); }},
      {"fontSize", [&] { text.SetFontSize(text.FontSize()); }, [&] { text.SetFontSize(30); }},
      {"groupAlpha", [&] { group.SetAlpha(1.0f); }, [&] { group.SetAlpha(0.5f); }},
      {"gridCell", [&] { grid.SetCellSize(grid.CellSize()); }, [&] { grid.SetCellSize({5, 5}); }},
      {"sliderValue", [&] { slider.SetValue(slider.Value()); }, [&] { slider.SetValue(0.5f); }},
      {"interactable", [&] { button.SetInteractable(true); }, [&] { button.SetInteractable(false); }},
      {"sortingOrder", [&] { canvas.SetSortingOrder(0); }, [&] { canvas.SetSortingOrder(3); }},
      {"scaler", [&] { scaler.SetConstantScaleFactor(1.0f); }, [&] { scaler.SetConstantScaleFactor(2.0f); }},
  };
  // Runs a frame before the first reading, so that changes made in the first frame after loading
  // are not blamed on the first row.
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read afresh for each row, since the row before has raised it.
    const std::uint64_t before = world.VisualVersion();
    c.same();
    // The frame also catches a setter that would mark its change later instead of during the
    // write.
    Step();
    EXPECT_EQ(world.VisualVersion(), before) << "same value";
    c.changed();
    // Checked without a frame in between: the write itself has to raise the version.
    EXPECT_GT(world.VisualVersion(), before) << "new value";
    // Lets whatever the change sets off in the next frame happen before the next row takes its
    // reading.
    Step();
  }
}

}  // namespace
}  // namespace pf::test
