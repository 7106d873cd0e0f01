/*
 * Lets a button end the program by handing the press to the application's quit call.
 */
#include "game/Scripts/Scene/QuitGame.hpp"

#include "engine/platform/Application.hpp"
#include "engine/scene/TypeBuilder.hpp"

namespace game {

PF_DEFINE_BEHAVIOUR(QuitGame) { type.Method("ExitGame", &QuitGame::ExitGame); }

void QuitGame::ExitGame() { pf::Application::Quit(); }

}  // namespace game
