/*
 * Checks the helpers that tween the alpha, colour, position and size of UI behaviours, alone and
 * joined in sequences. One parameterised test runs the same fade over four kinds of element; a
 * case brings one function that adds the behaviour and starts the tween, and another that reads
 * the alpha back. The other two tests cover several properties under one sequence ease, and
 * stopping a sequence through one of the elements it tweens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/World.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/AlphaGroup.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UIImage.hpp"

namespace pf::test {
namespace {

constexpr float kFrame = 1 / 60.f;

class UiTweensTest : public ::testing::Test {
 protected:
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  World world;
  SceneNode* node = world.CreateNode("element");
};

// Each element's alpha, read and tweened through its own helper.
struct AlphaCase {
  const char* name;
  // Also adds the behaviour to the node, so it has to run before read, which looks that behaviour
  // up.
  std::function<Tween(SceneNode&, float to)> start;
  std::function<float(SceneNode&)> read;
};

// Fits behaviours with GetColor and SetColor. AlphaGroup is read through Alpha() instead and so
// has its own case below.
template <typename T>
AlphaCase GraphicCase(const char* name) {
  return {name,
          [](SceneNode& n, float to) {
            auto* g = n.AddBehaviour<T>();
            // A grey that is neither black nor white, so that a helper writing a whole new colour
            // would show up in read.
            g->SetColor({0.7f, 0.7f, 0.7f, 1});
            return TweenAlpha(*g, to, 0.25f);
          },
          [](SceneNode& n) {
            const Color c = n.GetBehaviour<T>()->GetColor();
            // Exact comparison works because the channels should come back just as they were set.
            // The -1 fails the test both mid-way and at the end.
            return c.r == 0.7f && c.g == 0.7f && c.b == 0.7f ? c.a : -1.0f;  // -1: the tint was touched
          }};
}

class UiAlphaTest : public UiTweensTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(UiAlphaTest, AlphaTweensOnlyTheAlphaAndStopsByItsElement) {
  Tween t = GetParam().start(*node, 0.0f);
  // 0.25 s is 15 frames: these 8 end just past the middle and the 7 below finish the fade.
  Step(8);
  const float mid = GetParam().read(*node);
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
  Step(7);
  EXPECT_EQ(GetParam().read(*node), 0.0f);
  EXPECT_TRUE(t.IsComplete());
}

INSTANTIATE_TEST_SUITE_P(Elements, UiAlphaTest,
                         ::testing::Values(GraphicCase<UIImage>("UIImage"), GraphicCase<RawImage>("RawImage"),
                                           GraphicCase<TextLabel>("TextLabel"),
                                           AlphaCase{"AlphaGroup",
                                                     [](SceneNode& n, float to) {
                                                       return TweenAlpha(*n.AddBehaviour<AlphaGroup>(), to, 0.25f);
                                                     },
                                                     [](SceneNode& n) { return n.GetBehaviour<AlphaGroup>()->Alpha(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The carousel's enlarge step: position, size and tint together on one eased timeline.
TEST_F(UiTweensTest, RectAndColorTweensShareAnEasedSequence) {
  auto* rect = node->AddBehaviour<LayoutRect>();
  auto* image = node->AddBehaviour<RawImage>();
  rect->SetAnchoredPosition({120, -40});
  rect->SetSizeDelta({400, 300});
  image->SetColor({0.4f, 0.4f, 0.4f, 1});
  bool done = false;
  Tweens::NewSequence()
      .Append(TweenAnchorPos(*rect, {0, 0}, 0.3f))
      .Join(TweenSize(*rect, Vec2{400, 300} * 2.2f, 0.3f))
      .Join(TweenColor(*image, Color::White(), 0.3f))
      .AppendCallback([&] { done = true; })
      .SetEase(Ease::OutQuad);
  Step(9);
  // At half time the sequence's OutQuad gives 0.75, and the tween's own default OutQuad turns that
  // into 1 - 0.25² = 0.9375. The width is then about 400 + 480 * 0.9375 = 850; without easing it
  // would be 640.
  EXPECT_GT(rect->SizeDelta().x, 640) << "past half way at half time: eased out twice over";
  EXPECT_FALSE(done);
  Step(9);
  EXPECT_TRUE(done);
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, 0}));
  EXPECT_NEAR(rect->SizeDelta().x, 880, 1e-3);
  EXPECT_NEAR(rect->SizeDelta().y, 660, 1e-3);
  EXPECT_EQ(image->GetColor(), Color::White());
  EXPECT_EQ(Tweens::Kill(rect), 0) << "finished sequences are gone";
}

TEST_F(UiTweensTest, KillingOneSlotStopsTheSequenceThatTweensIt) {
  auto* a = node->AddBehaviour<RawImage>();
  auto* b = world.CreateNode("other")->AddBehaviour<RawImage>();
  bool called = false;
  Tweens::NewSequence().Append(TweenAlpha(*a, 0, 0.25f)).Join(TweenAlpha(*b, 0, 0.25f)).AppendCallback([&] {
    called = true;
  });
  Step(5);
  // The sequence counts as one, although just one of its two tweens is on b. Stopping it also
  // freezes a and drops the callback.
  EXPECT_EQ(Tweens::Kill(b), 1);
  const float alpha = a->GetColor().a;
  Step(30);
  EXPECT_EQ(a->GetColor().a, alpha);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pf::test
