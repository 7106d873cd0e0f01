/*
 * Starts ExitGame from a one-node scene and checks both that the quit request is raised and that
 * the log stays empty.
 */
#include "game/Scripts/Scene/QuitGame.hpp"

#include <gtest/gtest.h>

#include "engine/platform/Application.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

TEST(QuitGame, AsksTheApplicationToQuitAndSavesNothing) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Menu", R"({"nodes": [{"name": "Quit", "components": [{"type": "QuitGame"}]}]})"));
  // Cleared so that only messages from ExitGame can count.
  h.Log().Clear();
  h.Find("Quit")->GetBehaviour<QuitGame>()->ExitGame();
  EXPECT_TRUE(pf::Application::QuitRequested());
  EXPECT_TRUE(h.Log().Messages().empty());
  pf::Application::ResetQuit();
}

}  // namespace
}  // namespace game
