/*
 * Picks which variant of a gallery picture to show from the stored gender preference, and reads
 * such entries from scene JSON. Reading overwrites only the members whose keys are present, so the
 * others keep the values they came in with.
 */
#include "game/Scripts/Gallery/GalleryImageData.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace game {

namespace {
constexpr const char* kBothImagesMissing = "GalleryImageData: Both male and female images are null for imageId {0}";
}  // namespace

const pf::Sprite* GalleryImageData::GetPreferredImage() const {
  if (maleImage == nullptr && femaleImage == nullptr) {
    pf::Log::Error(pf::Format(kBothImagesMissing, imageId));
    return nullptr;
  }
  const std::string preference = SaveManager::GetString(SaveKeys::GENDER_PREFERENCE_KEY, SaveKeys::GENDER_DEFAULT);
  if (preference == SaveKeys::GENDER_MALE && maleImage != nullptr) return maleImage;
  if (preference == SaveKeys::GENDER_FEMALE && femaleImage != nullptr) return femaleImage;
  // Reached when the preferred variant is missing or the preference is unknown. The check at the
  // top guarantees that one of the two exists, so the result is not null.
  return maleImage != nullptr ? maleImage : femaleImage;
}

}  // namespace game

namespace pf {

bool FieldCodec<game::GalleryImageData>::Read(const nlohmann::json& j, game::GalleryImageData& out, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected a gallery entry {\"maleImage\", \"femaleImage\", \"imageId\", \"unlockedByDefault\"}"), false;
  bool ok = true;
  for (const auto& [key, value] : j.items()) {
    PathScope at(ctx, key);
    if (key == "maleImage") {
      // The codec call stands to the left of && so that it still runs after an earlier failure,
      // and one pass can report the errors of several fields.
      ok = FieldCodec<const Sprite*>::Read(value, out.maleImage, ctx) && ok;
    } else if (key == "femaleImage") {
      ok = FieldCodec<const Sprite*>::Read(value, out.femaleImage, ctx) && ok;
    } else if (key == "imageId") {
      ok = FieldCodec<int>::Read(value, out.imageId, ctx) && ok;
    } else if (key == "unlockedByDefault") {
      ok = FieldCodec<bool>::Read(value, out.unlockedByDefault, ctx) && ok;
    } else {
      // An unknown key makes the whole read fail, but the loop goes on to check the remaining
      // keys.
      ctx.Fail("unknown field " + key + " of GalleryImageData");
      ok = false;
    }
  }
  return ok;
}

}  // namespace pf
