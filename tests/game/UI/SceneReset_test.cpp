/*
 * Resets a scene loaded from the content folder and tells a real reload from a no-op by the fate
 * of its nodes.
 */
#include "game/Scripts/UI/SceneReset.hpp"

#include <gtest/gtest.h>

#include "support/EngineHarness.hpp"

namespace game {
namespace {

TEST(SceneReset, LoadsTheActiveSceneAgainByItsBuildIndex) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadScene("Smoke"));
  // This node exists only in the running world, so a rebuilt scene must lack it.
  pf::SceneNode* added = h.GetWorld().CreateNode("Reset");
  SceneReset* reset = added->AddBehaviour<SceneReset>();
  const pf::Ref<pf::SceneNode> before(h.Find("Root"));
  reset->ResetScene();
  h.Step(1);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "Smoke");
  EXPECT_FALSE(before) << "the old scene's nodes are gone";
  EXPECT_NE(h.Find("Root"), nullptr) << "and the scene was built anew";
  EXPECT_EQ(h.Find("Reset"), nullptr);
}

}  // namespace
}  // namespace game
