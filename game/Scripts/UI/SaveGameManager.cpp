/*
 * Lets a button save at once by forwarding the click to SaveManager's static Save, which needs no
 * instance.
 */
#include "game/Scripts/UI/SaveGameManager.hpp"

#include "engine/scene/TypeBuilder.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

PF_DEFINE_BEHAVIOUR(SaveGameManager) { type.Method("OnSaveButtonClick", &SaveGameManager::OnSaveButtonClick); }

void SaveGameManager::OnSaveButtonClick() { SaveManager::Save(); }

}  // namespace game
