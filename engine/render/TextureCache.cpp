/*
 * Maps each texture to a picture that can be drawn, loading its file when it is first asked for.
 * Get keys slots_ by the texture's address and compares the stored id as well; Make does the
 * conversion and upload for files and for the two built-in pictures. Failures are stored like
 * successes, so a broken file is not read again on each draw. The built-in pictures are made on
 * demand and outlive a change of asset store, which empties only slots_.
 */
#include "engine/render/TextureCache.hpp"

#include <SDL_image.h>

#include "engine/assets/AssetStore.hpp"
#include "engine/assets/LateFiles.hpp"
#include "engine/assets/Texture.hpp"
#include "engine/core/Log.hpp"

namespace pf::render {

namespace {
constexpr int kCheckerSize = 64;
constexpr int kCheckerCell = 8;
}  // namespace

// A slot without a texture means failure, whichever step failed; Get tests for just that.
TextureCache::Slot TextureCache::Make(SurfacePtr loaded) {
  Slot slot;
  if (!loaded) return slot;
  SurfacePtr pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!pixels) return slot;
  slot.texture.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
  if (!slot.texture) return slot;
  SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(slot.texture.get(), SDL_ScaleModeLinear);
  slot.picture.texture = slot.texture.get();
  slot.picture.width = pixels->w;
  slot.picture.height = pixels->h;
  slot.picture.opaque = SoftwareScaler::IsOpaque(*pixels, {0, 0, pixels->w, pixels->h});
  if (keepPixels_) {
    // The address stays valid because the surface itself moves into the same slot on the next
    // line.
    slot.picture.source = {pixels.get(), SoftwareScaler::NewSourceId()};
    slot.pixels = std::move(pixels);
  }
  return slot;
}

// If creation fails the texture stays null, so the next call tries again.
Picture TextureCache::Checker() {
  if (!checker_.texture) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kCheckerSize, kCheckerSize, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return {};
    for (int y = 0; y < kCheckerSize; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kCheckerSize; ++x) {
        // Cells with an even sum are magenta: pixel (8, 0) is in cell (1, 0) and black, pixel (8,
        // 8) is in cell (1, 1) and magenta.
        const bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
        row[x] = magenta ? 0xffff00ffu : 0xff000000u;
      }
    }
    checker_ = Make(std::move(s));
    // Tells UiRenderer to draw the whole picture, since a sprite's pixel rectangle refers to the
    // real file and not to this size.
    checker_.picture.checker = true;
  }
  return checker_.picture;
}

Picture TextureCache::Awaited() {
  if (!awaited_.texture) {
    // One transparent texel, drawn whole: the picture's place stays empty until it comes.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return {};
    *static_cast<Uint32*>(s->pixels) = 0;
    awaited_ = Make(std::move(s));
    awaited_.picture.checker = true;
  }
  return awaited_.picture;
}

Picture TextureCache::Get(const Texture& texture) {
  // A new asset store may reuse the addresses of the old one's textures.
  const AssetStore* store = &AssetStore::Current();
  if (store != store_) {
    slots_.clear();
    store_ = store;
  }
  if (texture.IsPlaceholder()) return Checker();
  auto it = slots_.find(&texture);
  // A file that was awaited is tried again only once the generation has changed: after a miss at
  // generation 3, draws reuse the empty slot until the number is no longer 3.
  const bool retry = it != slots_.end() && it->second.awaited && it->second.lateGeneration != LateFiles::Generation();
  // A different id at a known address means another texture now lives there, so the old slot is
  // replaced.
  if (it == slots_.end() || it->second.id != texture.Id() || retry) {
    Slot slot = Make(SurfacePtr(IMG_Load(texture.File().string().c_str())));
    if (slot.texture) {
      ++uploads_;
    } else if (LateFiles::Pending()) {
      slot.awaited = true;
      slot.lateGeneration = LateFiles::Generation();
    } else {
      Log::Error("Cannot load the picture of texture " + texture.Id() + ": " + texture.File().string());
    }
    slot.id = texture.Id();
    it = slots_.insert_or_assign(&texture, std::move(slot)).first;
  }
  if (it->second.texture) return it->second.picture;
  return it->second.awaited ? Awaited() : Checker();
}

}  // namespace pf::render
