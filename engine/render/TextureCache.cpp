#include "engine/render/TextureCache.hpp"

#include <SDL_image.h>

#include "engine/assets/AssetStore.hpp"
#include "engine/assets/Texture.hpp"
#include "engine/core/Log.hpp"

namespace pf::render {

namespace {
constexpr int kCheckerSize = 64;
constexpr int kCheckerCell = 8;
}  // namespace

TextureCache::Entry TextureCache::Checker() {
  if (!checker_) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kCheckerSize, kCheckerSize, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return {};
    SDL_LockSurface(s.get());
    for (int y = 0; y < kCheckerSize; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kCheckerSize; ++x) {
        const bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
        row[x] = magenta ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 255);
      }
    }
    SDL_UnlockSurface(s.get());
    checker_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (checker_) SDL_SetTextureBlendMode(checker_.get(), SDL_BLENDMODE_BLEND);
  }
  return {checker_.get(), kCheckerSize, kCheckerSize, true};
}

TextureCache::Entry TextureCache::Get(const Texture& texture) {
  // A new asset store may reuse the addresses of the old one's textures.
  const AssetStore* store = &AssetStore::Current();
  if (store != store_) {
    slots_.clear();
    store_ = store;
  }
  if (texture.IsPlaceholder()) return Checker();
  auto it = slots_.find(&texture);
  if (it != slots_.end() && it->second.id == texture.Id()) {
    if (!it->second.texture) return Checker();
    return {it->second.texture.get(), it->second.width, it->second.height, false};
  }
  Slot slot;
  slot.id = texture.Id();
  SurfacePtr loaded(IMG_Load(texture.File().string().c_str()));
  if (loaded) slot.texture.reset(SDL_CreateTextureFromSurface(renderer_, loaded.get()));
  if (slot.texture) {
    ++uploads_;
    slot.width = loaded->w;
    slot.height = loaded->h;
    SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.texture.get(), SDL_ScaleModeLinear);
  } else {
    Log::Error("Cannot load the picture of texture " + texture.Id() + ": " + texture.File().string());
  }
  Slot& stored = slots_[&texture] = std::move(slot);
  if (!stored.texture) return Checker();
  return {stored.texture.get(), stored.width, stored.height, false};
}

}  // namespace pf::render
