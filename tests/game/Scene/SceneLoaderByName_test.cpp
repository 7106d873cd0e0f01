/*
 * Runs LoadScene on a behaviour whose target scene comes from its JSON field, once with a name and
 * once with an empty one. The harness's loader counters and active scene name show which steps
 * were taken.
 */
#include "game/Scripts/Scene/SceneLoaderByName.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineHarness.hpp"

namespace game {
namespace {

std::string LoaderScene(const std::string& sceneName) {
  return R"({"nodes": [{"name": "Go", "components": [{"type": "SceneLoaderByName", "fields": {"sceneName": ")" +
         sceneName + R"("}}]}]})";
}

TEST(SceneLoaderByName, FreesMemoryThenLoadsTheNamedScene) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Here", LoaderScene("Gallery")));
  h.Find("Go")->GetBehaviour<SceneLoaderByName>()->LoadScene();
  EXPECT_EQ(h.Loader().CollectRequests(), 1);
  EXPECT_EQ(h.Loader().UnloadRequests(), 1);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "Here") << "the load happens at the end of the frame";
  // The request is carried out within this frame, so the active name changes only after it.
  h.Step(1);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "Gallery");
}

TEST(SceneLoaderByName, EmptyNameLogsAndStays) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Here", LoaderScene("")));
  h.Find("Go")->GetBehaviour<SceneLoaderByName>()->LoadScene();
  h.Step(1);
  EXPECT_EQ(h.Log().Messages(pf::LogLevel::Error), std::vector<std::string>{"Scene name is not set in the PropertyPane."});
  // No collect request shows that the name is checked before memory is freed.
  EXPECT_EQ(h.Loader().CollectRequests(), 0);
  EXPECT_EQ(h.Loader().ActiveSceneName(), "Here");
}

}  // namespace
}  // namespace game
