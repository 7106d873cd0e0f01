/*
 * Reads the content folder's JSON index into maps of textures, sprites, clips and font paths, and
 * answers look-ups from them. LoadIndex fills textures before sprites, since a sprite keeps a raw
 * pointer to its texture; picture sizes and sound lengths come from file headers, without
 * decoding. GetSprite, GetTexture and GetClip hand out raw pointers to objects the store owns, and
 * replace a miss by a placeholder after ReportMissing has logged it once. One installed store
 * serves the whole process through Current.
 */
#include "engine/assets/AssetStore.hpp"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Identifier.hpp"

namespace pf {

namespace {
// The function-local static gives Current an empty store before Install is called. Install
// destroys the previous store, and with it everything its raw pointers refer to; store must not be
// null, because Current dereferences it.
std::unique_ptr<AssetStore>& Installed() {
  static std::unique_ptr<AssetStore> store = std::make_unique<AssetStore>();
  return store;
}

constexpr std::uintmax_t kMaxIndexBytes = 1u << 20;

std::uint32_t ReadBig32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t ReadLittle32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// Width and height from a PNG's header, without decoding it.
bool PngSize(const std::filesystem::path& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the IHDR chunk: 4 bytes of length, 4 of type, the
  // width at offset 16 and the height at 20, so 24 bytes suffice.
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, head)) return false;
  w = static_cast<int>(ReadBig32(head + 16));
  h = static_cast<int>(ReadBig32(head + 20));
  return w > 0 && h > 0;
}

// Length in seconds of a PCM WAV file, from its fmt and data chunks.
float WavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string(reinterpret_cast<char*>(riff), 4) != "RIFF") return 0.0f;
  std::uint32_t byteRate = 0;
  // At most 64 chunks are looked at, which bounds the walk through a malformed file. The fmt chunk
  // has to come before data, or byteRate is still 0 and so is the result.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
    const std::string id(reinterpret_cast<char*>(chunk), 4);
    const std::uint32_t size = ReadLittle32(chunk + 4);
    if (id == "fmt " && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) break;
      byteRate = ReadLittle32(fmt + 8);
      // 16 bytes of the chunk are read already, and RIFF pads odd chunks to an even length: size
      // 18 skips 2 more bytes, size 19 skips 4.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      // 88200 data bytes at 176400 bytes per second give 0.5 s.
      return byteRate ? static_cast<float>(static_cast<double>(size) / byteRate) : 0.0f;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0.0f;
}

// An index entry names a file inside the content folder, never outside it.
bool SafeRelative(const std::string& rel) {
  if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string::npos) return false;
  // Compares whole path components, so "a..b.png" passes while "art/../x.png" fails.
  for (const auto& part : std::filesystem::path(rel))
    if (part == ".." || part == ".") return false;
  return true;
}
}  // namespace

AssetStore& AssetStore::Current() { return *Installed(); }

void AssetStore::Install(std::unique_ptr<AssetStore> store) { Installed() = std::move(store); }

bool AssetStore::LoadIndex(const std::filesystem::path& contentDir) {
  contentDir_ = contentDir;
  const std::filesystem::path file = contentDir / "assets.json";
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    Log::Error("Asset index not found: " + file.string());
    return false;
  }
  if (size > kMaxIndexBytes) {
    Log::Error("Asset index is larger than 1 MiB: " + file.string());
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Asset index is not valid JSON: " + file.string());
    return false;
  }
  // From here on a bad entry is skipped and the rest still loads, so a false result can come with
  // a partly filled store.
  bool ok = true;
  // The explicit reference return type avoids a copy, and both doc and the static empty object
  // outlive the loops over items(). A section that is absent or not an object counts as empty.
  auto entries = [&](const char* section) -> const nlohmann::json& {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = doc.find(section);
    return it != doc.end() && it->is_object() ? *it : empty;
  };
  for (const auto& [id, rel] : entries("textures").items()) {
    if (!IsIdentifier(id) || !rel.is_string() || !SafeRelative(rel.get<std::string>())) {
      Log::Error("Asset index: bad texture entry " + id);
      ok = false;
      continue;
    }
    const std::filesystem::path path = contentDir / rel.get<std::string>();
    int w = 0, h = 0;
    // An unreadable picture is logged but leaves ok as it is, unlike a malformed entry.
    if (!PngSize(path, w, h)) {
      Log::Error("Missing or unreadable texture file for " + id + ": " + path.string());
      continue;
    }
    textures_[id] = std::make_unique<Texture>(id, path, w, h, false);
  }
  for (const auto& [id, entry] : entries("sprites").items()) {
    if (!IsIdentifier(id) || !entry.is_object() || !entry.contains("texture") || !entry["texture"].is_string()) {
      Log::Error("Asset index: bad sprite entry " + id);
      ok = false;
      continue;
    }
    auto tex = textures_.find(entry["texture"].get<std::string>());
    if (tex == textures_.end()) continue;  // reported when the sprite is asked for
    // Without a rect the sprite covers the whole texture, e.g. {0, 0, 256, 128} for a 256x128
    // picture.
    Rect rect{0, 0, static_cast<float>(tex->second->Width()), static_cast<float>(tex->second->Height())};
    if (auto r = entry.find("rect"); r != entry.end()) {
      if (!r->is_array() || r->size() != 4 || !(*r)[0].is_number()) {
        Log::Error("Asset index: bad sprite rect " + id);
        ok = false;
        continue;
      }
      rect = {(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()};
    }
    sprites_[id] = std::make_unique<Sprite>(id, tex->second.get(), rect);
  }
  for (const auto& [id, rel] : entries("clips").items()) {
    if (!IsIdentifier(id) || !rel.is_string() || !SafeRelative(rel.get<std::string>())) {
      Log::Error("Asset index: bad clip entry " + id);
      ok = false;
      continue;
    }
    const std::filesystem::path path = contentDir / rel.get<std::string>();
    // An unreadable sound still gets a clip, with length 0.
    clips_[id] = std::make_unique<AudioClip>(id, path, WavLength(path));
  }
  for (const auto& [role, rel] : entries("fonts").items()) {
    if (rel.is_string() && SafeRelative(rel.get<std::string>())) fonts_[role] = contentDir / rel.get<std::string>();
  }
  return ok;
}

const Texture* AssetStore::Placeholder() {
  if (!placeholder_) placeholder_ = std::make_unique<Texture>("missing", std::filesystem::path(), 64, 64, true);
  return placeholder_.get();
}

void AssetStore::ReportMissing(std::string_view kind, std::string_view id) {
  // The kind is part of the key, so sprite:hero and texture:hero are reported separately.
  const std::string key = std::string(kind) + ":" + std::string(id);
  if (reportedMissing_.count(key)) return;
  reportedMissing_[key] = 1;
  Log::Error("Missing " + std::string(kind) + " asset: " + std::string(id));
}

const Sprite* AssetStore::GetSprite(std::string_view id) {
  if (auto it = sprites_.find(id); it != sprites_.end()) return it->second.get();
  ReportMissing("sprite", id);
  // A placeholder sprite per missing id keeps its name for messages and tests.
  auto placeholder = std::make_unique<Sprite>(std::string(id), Placeholder(), Rect{0, 0, 64, 64});
  const Sprite* raw = placeholder.get();
  // Stored under the id, so later look-ups return the same pointer and HasSprite turns true for
  // it.
  sprites_[std::string(id)] = std::move(placeholder);
  return raw;
}

const Texture* AssetStore::GetTexture(std::string_view id) {
  if (auto it = textures_.find(id); it != textures_.end()) return it->second.get();
  ReportMissing("texture", id);
  // One shared texture serves all missing ids. It is not put in textures_, so each look-up passes
  // through ReportMissing again, which stays quiet after the first.
  return Placeholder();
}

const AudioClip* AssetStore::GetClip(std::string_view id) {
  if (auto it = clips_.find(id); it != clips_.end()) return it->second.get();
  ReportMissing("clip", id);
  // A silent clip of no length: playing it does nothing audible.
  auto silent = std::make_unique<AudioClip>(std::string(id), std::filesystem::path(), 0.0f);
  const AudioClip* raw = silent.get();
  clips_[std::string(id)] = std::move(silent);
  return raw;
}

std::filesystem::path AssetStore::FontFile(std::string_view role) const {
  auto it = fonts_.find(role);
  return it == fonts_.end() ? std::filesystem::path() : it->second;
}

}  // namespace pf
