#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Sprite.hpp"
#include "engine/scene/FieldCodec.hpp"

namespace game {

// One gallery picture in its two variants. Authored in scene data as an element of
// GalleryManager's galleryImages: {"maleImage": id|null, "femaleImage": id|null,
// "imageId": n, "unlockedByDefault": bool}; every key may be left out.
struct GalleryImageData {
  const pf::Sprite* maleImage = nullptr;
  const pf::Sprite* femaleImage = nullptr;
  // Equals the level whose completion unlocks the picture.
  int imageId = 0;
  bool unlockedByDefault = false;

  // The variant the stored gender preference asks for, falling back to the other one when
  // it is missing; an unexpected preference prefers the male variant. With neither variant
  // an error is logged, the preference is not read and nullptr is returned.
  const pf::Sprite* GetPreferredImage() const;
};

}  // namespace game

namespace pf {
template <>
struct FieldCodec<game::GalleryImageData> {
  static bool Read(const nlohmann::json& j, game::GalleryImageData& out, LoadContext& ctx);
};
}  // namespace pf
