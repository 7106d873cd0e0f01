/*
 * Renders strings with SDL_ttf into textures and hands out pictures that point at them. Get
 * answers a repeated request from entries_; a miss takes a font from FontFor, renders, uploads,
 * stores the entry and then lets Evict enforce the limits. A picture does not own its texture: a
 * miss in a later frame may evict it, so callers ask again each frame instead of keeping it. Evict
 * tells current entries from old ones by the frame number that BeginFrame advances.
 */
#include "engine/render/TextCache.hpp"

#include <SDL_ttf.h>

#include <vector>

#include "engine/assets/AssetStore.hpp"
#include "engine/core/Log.hpp"

namespace pf::render {

namespace {
constexpr const char* kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The order of the list is the order of preference. Empty, missing and unreadable files are passed
// over, and the error code overload keeps a failed file check from throwing.
FontPtr OpenFirst(std::initializer_list<std::filesystem::path> files, int size) {
  for (const std::filesystem::path& f : files) {
    if (f.empty()) continue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f, ec)) continue;
    if (TTF_Font* font = TTF_OpenFont(f.string().c_str(), size)) return FontPtr(font);
  }
  return nullptr;
}
}  // namespace

TTF_Font* TextCache::FontFor(bool bold, int pixelSize) {
  Face& face = faces_[bold ? 1 : 0];
  // A face is searched for once; after a failure later calls return nullptr without touching the
  // disk or logging again.
  if (!face.font && !face.tried) {
    face.tried = true;
    const AssetStore& assets = AssetStore::Current();
    if (bold) face.font = OpenFirst({assets.FontFile("bold"), kSystemBold}, pixelSize);
    if (!face.font) {
      face.font = OpenFirst({assets.FontFile("regular"), kSystemRegular}, pixelSize);
      // Without a bold face the regular one is emboldened.
      if (face.font && bold) TTF_SetFontStyle(face.font.get(), TTF_STYLE_BOLD);
    }
    if (!face.font) Log::Error("No font to draw text with: the content folder names none and the system font is missing");
    face.size = pixelSize;
  }
  if (!face.font) return nullptr;
  // Each weight has one font object that is resized on demand. Textures already rendered at
  // another size are not affected.
  if (face.size != pixelSize) {
    TTF_SetFontSize(face.font.get(), pixelSize);
    face.size = pixelSize;
  }
  return face.font.get();
}

Picture TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, LineAlign align) {
  if (text.empty() || pixelSize <= 0) return {};
  const KeyView view{text, pixelSize, bold, wrapWidth, align};
  auto it = entries_.find(view);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.picture;
  }
  TTF_Font* font = FontFor(bold, pixelSize);
  if (font == nullptr) return {};
  // The owned copy also supplies the terminating zero that SDL_ttf needs, which a string_view does
  // not promise.
  Key key{std::string(text), pixelSize, bold, wrapWidth, align};
  // Alignment is a setting of the shared font, so it is set before each render or the previous
  // text's choice would carry over.
  TTF_SetFontWrappedAlign(font, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                             : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(wrapWidth)));
  ++renders_;
  // SoftwareScaler reads kept pixels as 32-bit ARGB words, so other formats are converted first.
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface) return {};
  Slot slot;
  slot.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!slot.texture) return {};
  SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_BLEND);
  slot.picture.texture = slot.texture.get();
  slot.picture.width = surface->w;
  slot.picture.height = surface->h;
  if (keepPixels_) {
    // The source borrows the surface's address; moving the surface into the slot keeps that
    // address valid for as long as the entry lives.
    slot.picture.source = {surface.get(), SoftwareScaler::NewSourceId()};
    slot.pixels = std::move(surface);
  }
  slot.lastUsed = frame_;
  pixels_ += static_cast<std::size_t>(slot.picture.width) * slot.picture.height;
  const Picture picture = slot.picture;
  entries_.emplace(std::move(key), std::move(slot));
  Evict();
  return picture;
}

// Each round scans all entries for the oldest one, a cost paid only when a new text has pushed the
// cache over a limit.
void TextCache::Evict() {
  while (entries_.size() > kMaxEntries || pixels_ > kMaxPixels) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    // What this frame draws stays, even over the limits.
    if (oldest == entries_.end() || oldest->second.lastUsed == frame_) return;
    // Must subtract the same area that Get added, or the pixel total drifts.
    pixels_ -= static_cast<std::size_t>(oldest->second.picture.width) * oldest->second.picture.height;
    entries_.erase(oldest);
  }
}

}  // namespace pf::render
