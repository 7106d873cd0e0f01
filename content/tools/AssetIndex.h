#pragma once

#include <string>
#include <vector>

namespace pfgen {

// The engine's asset index (assets.json, version 1): texture, sprite, clip and font
// entries in the order they were added. Ids are plain identifiers [a-z0-9_].
class AssetIndex {
 public:
  struct Rect {
    int x, y, w, h;
  };

  void addTexture(const std::string& id, const std::string& path);
  // A sprite covering the whole texture, or `rect` of it (pixels, top-left origin).
  void addSprite(const std::string& id, const std::string& texture);
  void addSprite(const std::string& id, const std::string& texture, Rect rect);
  void addClip(const std::string& id, const std::string& path);
  void addFont(const std::string& role, const std::string& path);

  // Empty when every id is well-formed and unique within its section and every sprite
  // names a known texture; otherwise the first problem found.
  std::string validate() const;
  std::string toJson() const;

  static bool isValidId(const std::string& id);

 private:
  struct Entry {
    std::string id;
    std::string value;
    bool hasRect = false;
    Rect rect{0, 0, 0, 0};
  };
  std::vector<Entry> textures_;
  std::vector<Entry> sprites_;
  std::vector<Entry> clips_;
  std::vector<Entry> fonts_;
};

}  // namespace pfgen
