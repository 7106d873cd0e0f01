/*
 * Plays tweens frame by frame through World::Frame and checks values, callbacks, kills and
 * clean-up after exact numbers of frames. Tweens is used through static calls, so the fixture
 * clears it before a test builds its own tweens over local variables. Note stamps a callback's tag
 * with the frame it ran in, which lets one comparison check both order and timing. The last test
 * does without the fixture, because it creates and destroys worlds itself and the fixture would
 * add another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.hpp"
#include "engine/scene/World.hpp"
#include "engine/tween/Tweens.hpp"

namespace pf::test {
namespace {

// The step counts in the tests rest on this: 15 frames are 0.25 s, 30 are 0.5 s and 60 are one
// second.
constexpr float kFrame = 1 / 60.f;

class TweensTest : public ::testing::Test {
 protected:
  void SetUp() override { Tweens::Clear(); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  // A float tween of x on target.
  Tween TweenX(float& x, float to, float duration, SceneNode* on = nullptr) {
    // Both lambdas hold a reference to x, so x must outlive every frame in which the tween can
    // still run.
    return Tweens::To(on ? on : target, [&x] { return x; }, [&x](float v) { x = v; }, to, duration);
  }
  // Records the frame in which each tag was noted.
  std::function<void()> Note(std::string tag) {
    // The tag is copied, as the parameter is gone by the time the callback runs. The frame number
    // is read at that moment: "done" in frame 60 gives "done@60".
    return [this, tag] { notes.push_back(tag + "@" + std::to_string(world.FrameCount())); };
  }

  World world;
  // Needs world to be built already, so it must stay below it.
  SceneNode* target = world.CreateNode("target");
  std::vector<std::string> notes;
};

using Notes = std::vector<std::string>;

// 0 -> 100 over one second, sampled at a quarter, half way and the end.
struct EaseCase {
  const char* name;
  Ease ease;
  float atQuarter;
  float atHalf;
};

class EaseTimingTest : public TweensTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTimingTest, ValueFollowsTheEaseAndEndsExactly) {
  const EaseCase& c = GetParam();
  float x = 0;
  Tween t = TweenX(x, 100, 1.0f).SetEase(c.ease).OnComplete(Note("done"));
  EXPECT_EQ(x, 0) << "nothing moves before the tween phase";
  Step(1);
  EXPECT_GT(x, 0) << "the first frame already shows progress";
  Step(14);
  EXPECT_NEAR(x, c.atQuarter, 0.01);
  Step(15);
  EXPECT_NEAR(x, c.atHalf, 0.01);
  // 1 + 14 + 15 + 29 = 59 frames, one short of the end, so the tween must still be active.
  Step(29);
  EXPECT_LT(x, 100);
  EXPECT_TRUE(t.IsActive());
  Step(1);
  // Compared exactly: the last frame has to land on the target value itself, whatever rounding
  // sixty steps of 1/60 add up to.
  EXPECT_EQ(x, 100);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(notes, (Notes{"done@60"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// At a quarter of the time, InQuad gives 0.25² = 0.0625, OutQuad 1 - 0.75² = 0.4375 and InOutQuad
// 2 * 0.25² = 0.125, here times 100.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTimingTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 25, 50},
                                           EaseCase{"InQuad", Ease::InQuad, 6.25f, 25},
                                           EaseCase{"OutQuad", Ease::OutQuad, 43.75f, 75},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 12.5f, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweensTest, DefaultEaseIsOutQuadAndSettable) {
  float a = 0, b = 0;
  TweenX(a, 100, 1.0f);
  Tweens::SetDefaultEase(Ease::Linear);
  TweenX(b, 100, 1.0f);
  // Changing the default back before a frame runs shows that a tween keeps the ease that was the
  // default when it was made: a reaches 1 - 0.5² = 0.75 of the way, b 0.5.
  Tweens::SetDefaultEase(Ease::OutQuad);
  Step(30);
  EXPECT_NEAR(a, 75, 0.01);
  EXPECT_NEAR(b, 50, 0.01);
}

TEST_F(TweensTest, DelayedTweenReadsItsStartValueWhenTheDelayIsOver) {
  float x = 10;
  TweenX(x, 20, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_EQ(x, 10) << "untouched during the delay";
  // Changed during the delay, so a start value read at creation would still be 10 and show up
  // below.
  x = 50;
  Step(15);
  EXPECT_NEAR(x, 50, 0.01) << "starts from the value found at its start";
  Step(15);
  // Half of the 0.5 s has passed since the start at 50: 50 + (20 - 50) * 0.5 = 35.
  EXPECT_NEAR(x, 35, 0.01);
  Step(15);
  EXPECT_EQ(x, 20);
}

TEST_F(TweensTest, GameTimeStandingStillHoldsTweens) {
  float x = 0;
  TweenX(x, 1, 1.0f);
  Step(10);
  const float before = x;
  world.SetPaused(true);
  Step(30);
  EXPECT_EQ(x, before);
  world.SetPaused(false);
  // 10 + 50 running frames fill the second; the 30 paused ones count for nothing.
  Step(50);
  EXPECT_EQ(x, 1);
}

TEST_F(TweensTest, ColorAndVectorTweensEndOnTheirValues) {
  Color c = Color::White();
  Vec2 p{0, 0};
  Tweens::To(target, [&c] { return c; }, [&c](Color v) { c = v; }, Color{0.2f, 0.4f, 0.6f, 0.0f}, 0.5f)
      .SetEase(Ease::Linear);
  Tweens::To(target, [&p] { return p; }, [&p](Vec2 v) { p = v; }, Vec2{880, 660}, 0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(c.a, 0.5f, 1e-3);
  EXPECT_NEAR(p.x, 440, 0.1);
  Step(15);
  EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
  EXPECT_EQ(p, (Vec2{880, 660}));
}

TEST_F(TweensTest, SequenceRunsCallbacksInOrderInTheirFrames) {
  float x = 0;
  // The tween fills 0 to 0.25 s and the interval runs to 0.5 s, so the steps end in frames 15 and
  // 30. Those frames fit linear time: the OutQuad default for tweens does not bend a sequence that
  // sets no ease.
  Tweens::NewSequence()
      .AppendCallback(Note("start"))
      .Append(TweenX(x, 1, 0.25f).OnComplete(Note("tween")))
      .AppendCallback(Note("mid"))
      .AppendInterval(0.25f)
      .AppendCallback(Note("last"))
      .OnComplete(Note("done"));
  Step(14);
  EXPECT_EQ(notes, (Notes{"start@1"}));
  Step(1);
  EXPECT_EQ(x, 1);
  Step(15);
  // Entries due at the same time keep their order: the inner tween's OnComplete comes before the
  // callback appended after it, and the sequence's own OnComplete comes last.
  EXPECT_EQ(notes, (Notes{"start@1", "tween@15", "mid@15", "last@30", "done@30"}));
}

// Callbacks a quarter and half way into a 0.5 s timeline fire in the frame in which the
// sequence's ease reaches a quarter and a half.
struct SequenceEaseCase {
  const char* name;
  Ease ease;
  int quarterFrame;
  int halfFrame;
};

class SequenceEaseTest : public TweensTest, public ::testing::WithParamInterface<SequenceEaseCase> {};

TEST_P(SequenceEaseTest, WholeTimelineIsEased) {
  float x = 0;
  Tweens::NewSequence()
      .Append(TweenX(x, 1, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.125f, Note("quarter"))
      .InsertCallback(0.25f, Note("half"))
      .SetEase(GetParam().ease);
  Step(30);
  EXPECT_EQ(notes, (Notes{"quarter@" + std::to_string(GetParam().quarterFrame),
                          "half@" + std::to_string(GetParam().halfFrame)}));
  EXPECT_EQ(x, 1);
}

// A callback fires in the first frame at or past its point, out of 30. Linear reaches a quarter at
// 7.5, so frame 8. InQuad needs sqrt(0.25) * 30 = 15 and sqrt(0.5) * 30 = 21.2, so 22. OutQuad
// needs (1 - sqrt(0.75)) * 30 = 4.02, so 5, and 8.8, so 9. InOutQuad needs sqrt(0.125) * 30 =
// 10.6, so 11, and is half way at 15.
INSTANTIATE_TEST_SUITE_P(Eases, SequenceEaseTest,
                         ::testing::Values(SequenceEaseCase{"Linear", Ease::Linear, 8, 15},
                                           SequenceEaseCase{"InQuad", Ease::InQuad, 15, 22},
                                           SequenceEaseCase{"OutQuad", Ease::OutQuad, 5, 9},
                                           SequenceEaseCase{"InOutQuad", Ease::InOutQuad, 11, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweensTest, JoinRunsBesideThePreviousTweenAndLaterTweensReadTheirStartLate) {
  float a = 0, b = 0, c = 5;
  Tweens::NewSequence()
      .Append(TweenX(a, 1, 0.5f).SetEase(Ease::Linear))
      .Join(TweenX(b, 1, 0.5f).SetEase(Ease::Linear))
      .Append(TweenX(c, 0, 0.5f).SetEase(Ease::Linear));
  Step(15);
  EXPECT_NEAR(a, 0.5f, 1e-3);
  EXPECT_EQ(a, b);
  EXPECT_EQ(c, 5) << "the third tween has not started";
  // Set while the first two tweens still run. The third starts at frame 30, so 15 frames later it
  // is half way from 8 to 0.
  c = 8;
  Step(15);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  Step(15);
  EXPECT_NEAR(c, 4, 1e-3) << "went from the 8 it found at its start";
  Step(15);
  EXPECT_EQ(c, 0);
}

// The fade pattern: out, a callback that resets the values, then in again from there.
TEST_F(TweensTest, CallbackBetweenStepsRunsBeforeTheNextStepReadsItsStart) {
  float alpha = 1;
  // Written by the second step's getter, which assigns as it returns; -1 would mean that it was
  // never called.
  float readAtSecondStep = -1;
  Tweens::NewSequence()
      .Append(TweenX(alpha, 0, 0.25f))
      .AppendCallback([&] { alpha = 1; })
      .Append(Tweens::To(
          target, [&] { return readAtSecondStep = alpha; }, [&](float v) { alpha = v; }, 1, 0.25f))
      .SetEase(Ease::InOutQuad);
  // InOutQuad passes one half at half time, so frame 15 lands right on the border between the
  // steps. There the first step ends, the callback resets alpha and the second step reads it; read
  // before the callback, it would be 0.
  Step(15);
  EXPECT_EQ(readAtSecondStep, 1);
  Step(15);
  EXPECT_EQ(alpha, 1);
}

struct KillCase {
  const char* name;
  // True jumps to the end values and runs the callbacks still due; false leaves the values as they
  // are and runs none.
  bool complete;
};

class KillTest : public TweensTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, KillByTargetStopsTweensAndSequencesOnIt) {
  const bool complete = GetParam().complete;
  SceneNode* other = world.CreateNode("other");
  float x = 0, y = 0, z = 0;
  TweenX(x, 10, 1.0f).OnComplete(Note("x"));
  // No target is set on the sequence itself; it is found through the tweens inside it.
  Tweens::NewSequence()
      .Append(TweenX(y, 10, 0.5f))
      .AppendCallback(Note("seq callback"))
      .Append(TweenX(y, 20, 0.5f))
      .OnComplete(Note("seq"));
  TweenX(z, 10, 1.0f, other);
  Step(15);
  const float x0 = x, y0 = y;
  // Counts the x tween and the sequence as a whole, not the tweens nested in it.
  EXPECT_EQ(Tweens::Kill(target, complete), 2);
  if (complete) {
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // The remaining callbacks run inside Kill, so they carry the current frame, 15, and the
    // sequence's own OnComplete still comes last.
    EXPECT_EQ(notes, (Notes{"x@15", "seq callback@15", "seq@15"}));
  } else {
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_TRUE(notes.empty());
  }
  Step(60);
  EXPECT_EQ(x, complete ? 10 : x0) << "a killed tween stays where it stopped";
  EXPECT_EQ(notes.size(), complete ? 3u : 0u) << "nothing runs again";
  EXPECT_EQ(z, 10) << "other targets go on";
  EXPECT_FALSE(Tweens::IsTweening(target));
}

TEST_P(KillTest, KillAllStopsEverything) {
  const bool complete = GetParam().complete;
  float x = 0;
  TweenX(x, 10, 1.0f).OnComplete(Note("x"));
  // Has neither a target nor a tween, so this checks that KillAll reaches sequences that belong to
  // no node.
  Tweens::NewSequence().AppendInterval(1.0f).AppendCallback(Note("seq"));
  Step(1);
  EXPECT_EQ(Tweens::KillAll(complete), 2);
  Step(60);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(notes.size(), complete ? 2u : 0u);
  EXPECT_EQ(x == 10, complete);
}

INSTANTIATE_TEST_SUITE_P(Modes, KillTest, ::testing::Values(KillCase{"Stop", false}, KillCase{"Complete", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweensTest, CompletingKillFromInsideItsOwnSequenceFinishesIt) {
  float x = 0;
  // The callback sits at time 0, so the kill arrives in frame 1 while the sequence is running its
  // own steps. What is left must still finish in that same frame, in order and once: x jumps to 5,
  // then "end", then "done".
  Tweens::NewSequence()
      .SetTarget(target)
      .AppendCallback([&] { Tweens::Kill(target, true); })
      .Append(TweenX(x, 5, 1.0f))
      .AppendCallback(Note("end"))
      .OnComplete(Note("done"));
  Step(1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(notes, (Notes{"end@1", "done@1"}));
}

TEST_F(TweensTest, DestroyedTargetEndsItsTweensQuietly) {
  float x = 0, y = 0;
  int setsAfterDestroy = 0;
  bool destroyed = false;
  // Adding the bool counts a set only once destroyed is true.
  Tweens::To(target, [&] { return x; }, [&](float v) { x = v; setsAfterDestroy += destroyed; }, 1, 1.0f)
      .OnComplete(Note("tween"));
  Tweens::NewSequence().Append(TweenX(y, 1, 0.5f)).AppendCallback(Note("seq callback")).OnComplete(Note("seq"));
  Step(10);
  world.Destroy(target);
  Step(1);  // destruction happens at the end of this frame
  // Raised after the frame that removes the node, because the tween may still set x during that
  // frame.
  destroyed = true;
  Step(60);
  EXPECT_EQ(setsAfterDestroy, 0);
  // Losing the target is not completion: neither OnComplete nor the callback waiting in the
  // sequence runs.
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, ClearInsideACallbackDiscardsEverythingAndLaterTweensPlay) {
  float x = 0, y = 0, z = 0;
  TweenX(x, 1, 1.0f).OnComplete(Note("x"));
  Tweens::NewSequence()
      .AppendInterval(0.1f)
      .AppendCallback([&] {
        Tweens::Clear();
        TweenX(z, 1, 0.1f).OnComplete(Note("z"));
      })
      .Append(TweenX(y, 1, 0.5f))
      .OnComplete(Note("seq"));
  // The 0.1 s interval takes six frames, so the clear happens in the last of these. The new tween
  // for z then needs frames 7 to 12.
  Step(6);
  const float x0 = x;
  Step(60);
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(notes, (Notes{"z@12"})) << "a tween made in the tween phase first moves next frame";
}

TEST_F(TweensTest, OnlyFreshTweensGoIntoASequence) {
  LogCapture log;
  float x = 0, y = 0;
  Tween played = TweenX(x, 1, 1.0f);
  Step(1);
  Tween nested = TweenX(y, 1, 0.5f);
  Sequence first = Tweens::NewSequence().Append(nested);
  // Both are refused with one warning each: played has already moved and nested belongs to first.
  // This leaves second with a duration of 0.
  Sequence second = Tweens::NewSequence().Append(played).Append(nested);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(second.Duration(), 0);
  EXPECT_EQ(first.Duration(), 0.5f);
  Step(1);
  first.Append(TweenX(x, 0, 1.0f));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << "a playing sequence is locked";
}

TEST(TweensWorldTest, FollowsTheCurrentWorldAndForgetsADestroyedOne) {
  float x = 0;
  int calls = 0;
  {
    World first;
    // With a null target no node can end this tween, so what ends it below is the loss of its
    // world.
    Tweens::To(nullptr, [&] { return x; }, [&](float v) { x = v; ++calls; }, 1, 1.0f);
    Tweens::SetDefaultEase(Ease::Linear);
    EXPECT_TRUE(Tweens::IsInitialised());
    first.Frame(kFrame);
  }
  EXPECT_FALSE(Tweens::IsInitialised());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad) << "settings go back to their defaults";
  World second;
  Tweens::Init();
  Tweens::Init();
  EXPECT_TRUE(Tweens::IsInitialised());
  second.Frame(kFrame);
  // The count stays at the single set made in the first world's frame.
  EXPECT_EQ(calls, 1) << "the old world's tween is gone";
  float y = 0;
  Tweens::To(nullptr, [&] { return y; }, [&](float v) { y = v; }, 1, 0.1f);
  for (int i = 0; i < 6; ++i) second.Frame(kFrame);
  EXPECT_EQ(y, 1);
}

}  // namespace
}  // namespace pf::test
