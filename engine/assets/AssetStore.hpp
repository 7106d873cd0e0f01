#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AudioClip.hpp"
#include "engine/assets/Sprite.hpp"
#include "engine/assets/Texture.hpp"

namespace pf {

// Every picture, sound and font named in the content folder's asset index. Look-ups never
// fail: a missing id logs one error naming it and gives a placeholder, so the game goes on.
class AssetStore {
 public:
  static AssetStore& Current();
  static void Install(std::unique_ptr<AssetStore> store);

  AssetStore() = default;
  // Reads <contentDir>/assets.json. False (with an error logged) when it is missing or bad.
  bool LoadIndex(const std::filesystem::path& contentDir);

  const std::filesystem::path& ContentDir() const { return contentDir_; }
  const Sprite* GetSprite(std::string_view id);
  const Texture* GetTexture(std::string_view id);
  const AudioClip* GetClip(std::string_view id);
  bool HasSprite(std::string_view id) const { return sprites_.count(std::string(id)) != 0; }
  bool HasClip(std::string_view id) const { return clips_.count(std::string(id)) != 0; }
  // Path of a font by role ("regular", "bold"); empty when unknown.
  std::filesystem::path FontFile(std::string_view role) const;

  // Counts missing-asset errors already reported, so each id is reported once.
  int MissingReported() const { return static_cast<int>(reportedMissing_.size()); }

 private:
  const Texture* Placeholder();
  void ReportMissing(std::string_view kind, std::string_view id);

  std::filesystem::path contentDir_;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::map<std::string, std::filesystem::path, std::less<>> fonts_;
  std::map<std::string, int, std::less<>> reportedMissing_;
  std::unique_ptr<Texture> placeholder_;
};

}  // namespace pf
