#pragma once
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "game/Scripts/Gallery/GalleryImageData.hpp"

namespace game {

// The gallery's pictures in carousel order and their unlock rule: a picture is unlocked
// when an entry with its ID is unlocked by default, or when "Level_{id}_Completed" holds
// exactly 1. Nothing is cached; every question reads the store again.
class GalleryManager : public pf::Behaviour {
  PF_BEHAVIOUR(GalleryManager, pf::Behaviour)
 public:
  // Scene-configured ("Gallery Configuration"); may be empty.
  std::vector<GalleryImageData> galleryImages;

  // Marks the picture's level completed (the same key the level's win writes), saves,
  // and reports every entry's lock state again. Works for an ID without an entry too.
  void UnlockImage(int imageId);
  // The first entry with this ID that is unlocked by default answers at once, without
  // reading the store or logging; otherwise the level completion key decides, and the
  // answer is logged. Used by the carousel's lock refresh and the fullscreen viewer.
  bool IsImageUnlocked(int imageId) const;

 protected:
  void OnCreate() override;

 private:
  // Logs and shows each entry's own state: its default flag, else its completion key.
  void LoadUnlockStatus();
  // The carousel slot that shows entry `index`, if any, follows `unlocked`.
  void UpdateImageLockStatus(int index, bool unlocked);
};

}  // namespace game
