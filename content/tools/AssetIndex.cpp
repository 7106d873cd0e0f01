/*
 * Gathers asset entries in four lists and writes them as JSON text in the order they were added.
 * The add methods accept anything, and toJson writes whatever is there, so validate belongs
 * between the two. It checks the ids and the links between sprites and textures, but doesn't look
 * at the files behind the paths.
 */
#include "AssetIndex.h"

#include <set>
#include <sstream>

namespace pfgen {
namespace {

// A bare quote would end the JSON string early and a bare backslash would start an escape, so both
// get a backslash in front.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

void AssetIndex::addTexture(const std::string& id, const std::string& path) { textures_.push_back({id, path}); }
void AssetIndex::addSprite(const std::string& id, const std::string& texture) { sprites_.push_back({id, texture}); }
// Passing true for hasRect marks the rectangle as given; the other overload leaves it false for
// the whole texture.
void AssetIndex::addSprite(const std::string& id, const std::string& texture, Rect rect) {
  sprites_.push_back({id, texture, true, rect});
}
void AssetIndex::addClip(const std::string& id, const std::string& path) { clips_.push_back({id, path}); }
void AssetIndex::addFont(const std::string& role, const std::string& path) { fonts_.push_back({role, path}); }

// Capitals, dashes, dots and the empty id are refused.
bool AssetIndex::isValidId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::string AssetIndex::validate() const {
  std::set<std::string> textureIds;
  for (const auto* section : {&textures_, &sprites_, &clips_, &fonts_}) {
    // A new set for each section lets a texture and a sprite share an id, which the last check
    // below even requires.
    std::set<std::string> seen;
    for (const Entry& e : *section) {
      if (!isValidId(e.id)) return "malformed id '" + e.id + "'";
      if (!seen.insert(e.id).second) return "duplicate id '" + e.id + "'";
    }
  }
  for (const Entry& t : textures_) textureIds.insert(t.id);
  std::set<std::string> spriteIds;
  for (const Entry& s : sprites_) {
    if (textureIds.count(s.value) == 0) return "sprite '" + s.id + "' names unknown texture '" + s.value + "'";
    spriteIds.insert(s.id);
  }
  // Every texture needs a sprite of its own name, even when other sprites already cut pieces from
  // it.
  for (const Entry& t : textures_) {
    if (spriteIds.count(t.id) == 0) return "texture '" + t.id + "' has no sprite of the same id";
  }
  return {};
}

std::string AssetIndex::toJson() const {
  std::ostringstream o;
  // The separator goes before each entry but the first, so no comma trails. The last flag does the
  // same for the section, which is why only fonts, written at the end, sets it.
  const auto map = [&o](const char* name, const std::vector<Entry>& entries, bool last) {
    o << "  " << quoted(name) << ": {";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      o << (i == 0 ? "\n" : ",\n") << "    " << quoted(entries[i].id) << ": " << quoted(entries[i].value);
    }
    o << (entries.empty() ? "}" : "\n  }") << (last ? "\n" : ",\n");
  };
  o << "{\n  \"version\": 1,\n";
  map("textures", textures_, false);
  // Sprites have an object as their value, not a string, so they can't go through map.
  o << "  \"sprites\": {";
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    const Entry& s = sprites_[i];
    o << (i == 0 ? "\n" : ",\n") << "    " << quoted(s.id) << ": {\"texture\": " << quoted(s.value);
    if (s.hasRect) o << ", \"rect\": [" << s.rect.x << ", " << s.rect.y << ", " << s.rect.w << ", " << s.rect.h << "]";
    o << "}";
  }
  o << (sprites_.empty() ? "},\n" : "\n  },\n");
  map("clips", clips_, false);
  map("fonts", fonts_, true);
  o << "}\n";
  return o.str();
}

}  // namespace pfgen
