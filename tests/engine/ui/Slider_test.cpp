/*
 * Checks a slider with the range 0..10 that starts at 4: how values are clamped, rounded and
 * reported, how fill, handle and label follow, and how pointer and arrow keys move it. SliderScene
 * supplies the scene text, and LoadSlider loads it, finds the slider and adds a listener that
 * collects the reported values in heard. Each test calls LoadSlider first, because slider is null
 * until then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"

namespace pf::test {
namespace {

// A slider over x 100..300 (y 100..120) whose handle area is the whole slider; its label
// follows the value through a listener authored in the scene.
std::string SliderScene(bool whole) {
  // The names with an @ refer to the ids of nodes in the same scene. Both areas stretch over the
  // whole slider, so the value's fraction maps straight onto x 100..300: value 4 lies at x 180.
  return UiTest::CanvasJson(std::string(R"(
    {"name": "S", "id": "s",
     "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [200, 20]},
     "components": [{"type": "UIImage"}, {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 4,
        "wholeNumbers": )") + (whole ? "true" : "false") + R"(, "fillRect": "@fill", "handleRect": "@handle",
        "onValueChanged": [{"target": "@label", "method": "SetNumber"}]}}],
     "children": [
       {"name": "FillArea", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Fill", "id": "fill", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "UIImage"}]}]},
       {"name": "HandleArea", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Handle", "id": "handle", "rect": {"sizeDelta": [10, 0]}, "components": [{"type": "UIImage"}]}]}]},
    {"name": "Label", "id": "label", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]},
     "components": [{"type": "TextLabel"},
       {"type": "NumberLabel", "fields": {"prefix": "Value ", "decimals": 1}}]})");
}

class SliderTest : public UiTest {
 protected:
  void LoadSlider(bool whole) {
    ASSERT_TRUE(Load(SliderScene(whole)));
    slider = &Get<Slider>("C/S");
    // Added after loading, so heard holds nothing that was raised while the scene was built.
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    Step();
  }
  Slider* slider = nullptr;
  // Reported values in the order they came; tests clear it before the part they measure.
  std::vector<float> heard;
};

// One write to a slider that stands at 4. The field notified is true when the clamped and rounded
// result differs from 4.
struct SetCase {
  bool whole;
  float set;
  float expected;
  bool notified;
};

class SliderSetTest : public SliderTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SliderSetTest, ClampsRoundsAndNotifiesOnlyOnChange) {
  const SetCase& c = GetParam();
  LoadSlider(c.whole);
  slider->SetValue(c.set);
  EXPECT_FLOAT_EQ(slider->Value(), c.expected);
  EXPECT_EQ(heard.size(), c.notified ? 1u : 0u);
  heard.clear();
  // Picks a value that differs from the current one in each case, so the silence cannot come from
  // an unchanged value.
  slider->SetValueWithoutNotify(c.expected == 0 ? 1.0f : 0.0f);
  EXPECT_TRUE(heard.empty()) << "without notification";
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderSetTest,
                         ::testing::Values(SetCase{false, 2.5f, 2.5f, true}, SetCase{false, 4.0f, 4.0f, false},
                                           SetCase{false, 15.0f, 10.0f, true}, SetCase{false, -3.0f, 0.0f, true},
                                           SetCase{true, 3.4f, 3.0f, true}, SetCase{true, 3.6f, 4.0f, false},
                                           SetCase{true, 6.5f, 7.0f, true}));

TEST_F(SliderTest, FillAndHandleFollowTheValueAndTheLabelHearsIt) {
  LoadSlider(false);
  // The starting value 4 of 0..10 puts the fill's right anchor at 0.4.
  EXPECT_FLOAT_EQ(Get<LayoutRect>("C/S/FillArea/Fill").AnchorMax().x, 0.4f);
  slider->SetValue(7.5f);
  EXPECT_FLOAT_EQ(Get<LayoutRect>("C/S/FillArea/Fill").AnchorMax().x, 0.75f);
  EXPECT_FLOAT_EQ(Get<LayoutRect>("C/S/HandleArea/Handle").AnchorMin().x, 0.75f);
  EXPECT_EQ(Get<TextLabel>("C/Label").GetText(), "Value 7.5");
  // The fill has no size of its own, so its anchors alone set its width: 0.75 of 200 is 150,
  // starting at the slider's left edge.
  const Rect fill = Get<LayoutRect>("C/S/FillArea/Fill").ScreenRect();
  EXPECT_NEAR(fill.x, 100.0f, 1e-3f);
  EXPECT_NEAR(fill.width, 150.0f, 1e-3f);
}

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheSlider) {
  LoadSlider(false);
  // Canvas height 110 is the middle of the slider, turned into a pixel row counted from the top.
  const float y = kHeight - 110.0f;
  MoveTo({150, y});
  Press({150, y});
  // Pixel 150 is 50 of 200 along the slider, a quarter of the range.
  EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
  MoveTo({250, y});
  EXPECT_NEAR(slider->Value(), 7.5f, 1e-4f);
  // Pixel 400 is outside the slider, yet the drag still belongs to it because the press began
  // there.
  MoveTo({400, y});
  EXPECT_NEAR(slider->Value(), 10.0f, 1e-4f) << "dragging past the end clamps";
  Release({400, y});
}

TEST_F(SliderTest, ArrowKeysStepTheSelectedSlider) {
  LoadSlider(true);
  Input::Current().PressKey(Key::Right);
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 4.0f) << "not selected yet";
  Input::Current().ReleaseKey(Key::Right);
  // The click selects the slider. A press also sets the value, so it is put back to 4 and the
  // record is cleared before the keys are tested.
  pointer.ClickNode(Find("C/S"));
  slider->SetValue(4.0f);
  heard.clear();
  Input::Current().PressKey(Key::Right);
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
  Input::Current().ReleaseKey(Key::Right);
  Input::Current().PressKey(Key::Left);
  Step();
  // The key is let go between the two presses so that the second counts as a new press.
  Input::Current().ReleaseKey(Key::Left);
  Input::Current().PressKey(Key::Left);
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
  // Each whole-number step is 1, so the value goes from 4 to 5, then back to 4 and 3.
  EXPECT_EQ(heard, (std::vector<float>{5.0f, 4.0f, 3.0f}));
  // The slider is still selected and stands at 3; one step of a tenth of the range adds 1.
  slider->SetWholeNumbers(false);
  Input::Current().ReleaseKey(Key::Left);
  Input::Current().PressKey(Key::Right);
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 4.0f) << "a tenth of the range 0..10";
}

}  // namespace
}  // namespace pf::test
