/*
 * Drives the unlock effect frame by frame: a locked object shakes around its pose, then is hidden
 * while the unlocked one is shown. The fixture opens a JSON scene with a fixed random seed and
 * lets one frame pass before a test plays the animation. A parameterised suite opens the same
 * scene with broken references, where only an error and no switch is expected.
 */
#include "game/Scripts/UI/UnlockAnimation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// The locked picture sits off the origin, tilted and lifted in z, so a shake that drifts or
// touches z shows.
std::string PanelScene(const std::string& animationFields, bool lockedHasRect = true) {
  // Locked is authored inactive and Unlocked is left active, the reverse of what a working
  // behaviour sets up, so both the set-up and its absence can be seen. Leaving out the rect gives
  // the scene for the missing LayoutRect case.
  return R"({"nodes": [{"name": "Panel", "children": [
      {"name": "Locked", "id": "locked", "position": [10, 20, 5], "rotation": 30, "active": false)" +
         std::string(lockedHasRect ? R"(, "rect": {"sizeDelta": [80, 80]})" : "") + R"(},
      {"name": "Unlocked", "id": "unlocked"},
      {"name": "Anim", "components": [{"type": "UnlockAnimation", "fields": {)" +
         animationFields + "}}]}]}]}";
}

constexpr const char* kBoth = R"("lockedObject": "@locked", "unlockedObject": "@unlocked")";

class UnlockAnimationTest : public ::testing::Test {
 protected:
  void Open(const std::string& fields) {
    // Seeding before the load makes the shake the same in each run.
    pf::Random::Seed(7);
    ASSERT_TRUE(h.LoadText("Win", PanelScene(fields)));
    h.Step(1);
  }
  pf::SceneNode* Locked() { return h.Find("Panel/Locked"); }
  pf::SceneNode* Unlocked() { return h.Find("Panel/Unlocked"); }
  UnlockAnimation* Anim() { return h.Find("Panel/Anim")->GetBehaviour<UnlockAnimation>(); }
  pf::test::EngineHarness h;
};

TEST_F(UnlockAnimationTest, CreationShowsTheLockedObjectOnly) {
  Open(kBoth);
  EXPECT_TRUE(Locked()->ActiveSelf());
  EXPECT_FALSE(Unlocked()->ActiveSelf());
}

TEST_F(UnlockAnimationTest, ShakeStaysInBoundsNeverMovesZAndReturnsExactlyToItsPose) {
  Open(kBoth);
  const pf::Vec3 p0 = Locked()->LocalPosition();
  const pf::Quat q0 = Locked()->LocalRotation();
  const float tilt0 = q0.ZDegrees();
  Anim()->PlayUnlockAnimation();
  int shakenFrames = 0;
  bool moved = false;
  // The cap of 200 frames ends the loop if the switch never comes, and the frame count check below
  // then fails.
  while (Locked()->ActiveSelf() && shakenFrames < 200) {
    const pf::Vec3 p = Locked()->LocalPosition();
    EXPECT_EQ(p.z, p0.z);
    // The small extra term allows for float rounding at the edge of the range.
    EXPECT_LE(std::fabs(p.x - p0.x), 10.0f + 1e-4f);
    EXPECT_LE(std::fabs(p.y - p0.y), 10.0f + 1e-4f);
    EXPECT_LE(std::fabs(Locked()->LocalRotation().ZDegrees() - tilt0), 5.0f + 1e-3f);
    moved = moved || !(p == p0);
    h.Step(1);
    ++shakenFrames;
  }
  EXPECT_TRUE(moved);
  EXPECT_GE(shakenFrames, 60) << "about one second at 60 frames a second";
  EXPECT_LE(shakenFrames, 63);
  EXPECT_FALSE(Locked()->ActiveSelf());
  EXPECT_TRUE(Unlocked()->ActiveSelf());
  // Compared without tolerance: the pose has to be restored, not merely approached.
  EXPECT_EQ(Locked()->LocalPosition(), p0);
  EXPECT_EQ(Locked()->LocalRotation(), q0);
}

TEST_F(UnlockAnimationTest, ZeroLengthShakeSwitchesAtOnceWithoutMoving) {
  Open(std::string(kBoth) + R"(, "shakeDuration": 0)");
  const pf::Vec3 p0 = Locked()->LocalPosition();
  Anim()->PlayUnlockAnimation();
  // No frame is stepped after the call, so the switch must happen inside PlayUnlockAnimation
  // itself.
  EXPECT_FALSE(Locked()->ActiveSelf());
  EXPECT_TRUE(Unlocked()->ActiveSelf());
  EXPECT_EQ(Locked()->LocalPosition(), p0);
}

TEST_F(UnlockAnimationTest, RestartMidShakeStartsFromTheTruePose) {
  Open(std::string(kBoth) + R"(, "shakeDuration": 0.5)");
  const pf::Vec3 p0 = Locked()->LocalPosition();
  Anim()->PlayUnlockAnimation();
  // Ten frames are about 0.17 s into a 0.5 s shake, so the object is likely off its pose here. A
  // restart that took this position as its origin would end away from p0.
  h.Step(10);
  Anim()->PlayUnlockAnimation();
  // 0.6 s is 36 frames, enough for a full new shake of 30.
  h.StepSeconds(0.6f);
  EXPECT_TRUE(Unlocked()->ActiveSelf());
  EXPECT_EQ(Locked()->LocalPosition(), p0);
}

struct SetupCase {
  const char* name;
  std::string fields;
  bool lockedHasRect;
  const char* error;
};

class UnlockAnimationSetup : public ::testing::TestWithParam<SetupCase> {};

TEST_P(UnlockAnimationSetup, BadSetupLogsLeavesObjectsAsAuthoredAndNeverSwitches) {
  const SetupCase& c = GetParam();
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Win", PanelScene(c.fields, c.lockedHasRect)));
  // Checked before any frame is stepped, so the error must come from the load.
  EXPECT_EQ(h.Log().Messages(pf::LogLevel::Error), std::vector<std::string>{c.error});
  h.Find("Panel/Anim")->GetBehaviour<UnlockAnimation>()->PlayUnlockAnimation();
  // 90 frames outlast the default shake of about 60, so a late switch would show.
  h.StepSeconds(1.5f);
  EXPECT_FALSE(h.Find("Panel/Locked")->ActiveSelf());
  EXPECT_TRUE(h.Find("Panel/Unlocked")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Setups, UnlockAnimationSetup,
    ::testing::Values(SetupCase{"NoUnlockedObject", R"("lockedObject": "@locked")", true,
                                "Locked or Unlocked objects not assigned in UnlockAnimation script!"},
                      SetupCase{"NoObjects", "", true, "Locked or Unlocked objects not assigned in UnlockAnimation script!"},
                      SetupCase{"LockedNotARect", kBoth, false, "Locked object must have a LayoutRect component!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
