#pragma once
#include <string>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace game {

// One level-select button: shows its lock picture and cannot be pressed while its level
// is locked; pressed while open, it loads the level's scene. Reflects the store each time
// it is enabled.
class LevelButton : public pf::Behaviour {
  PF_BEHAVIOUR(LevelButton, pf::Behaviour)
 public:
  // Scene-configured, in this order.
  int levelId = 1;
  std::string levelSceneName;
  pf::Ref<pf::SceneNode> lockSprite;
  // The button on the same node when unset.
  pf::Ref<pf::Button> levelButton;

  // Lock picture active exactly while locked; the button interactable exactly while open.
  void UpdateLockStatus();
  // For the button's click list: loads levelSceneName when the level is open and the name
  // is set; otherwise nothing, silently.
  void LoadLevel();

 protected:
  void OnEnable() override;
  void OnStart() override;
};

}  // namespace game
