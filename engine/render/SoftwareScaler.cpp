/*
 * Turns CPU-side pixels into textures that are ready to copy. Get looks a request up by source id,
 * region, size and tint; on a miss it mixes four texels for each destination pixel, uploads the
 * result and stores it in slots_. BeginFrame must run before a frame's calls to Get, because the
 * frame number it advances stamps each use and tells Trim which copies are idle or oldest. pixels_
 * holds the summed area of the slots, so an insert or erase has to adjust it too.
 */
#include "engine/render/SoftwareScaler.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace pf::render {

namespace {
// Frames between searches for idle copies, so a copy can outlive kIdleFrames: one last used in
// frame 60 is kept at 180, since 60 + 120 is not below 180, and goes at 240.
constexpr std::uint64_t kTrimEvery = 60;

// Serves only as part of the cache key; its byte order, red first and alpha last, is not that of
// the ARGB8888 pixels.
std::uint32_t Pack(SDL_Color c) {
  return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

// The pitch is in bytes and may exceed four times the width, so the row is found in bytes before
// the cast.
const std::uint32_t* Row(const SDL_Surface& s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
}

// Sample positions and weights along one axis: destination pixel centres mapped into the
// source region, clamped to its edge texels.
struct Taps {
  std::vector<int> lo, hi;
  std::vector<int> weight;  // of hi, in 1/256
};
// Two texels stretched to four pixels give positions -0.25, 0.25, 0.75 and 1.25, clamped to 0,
// 0.25, 0.75 and 1, so hi weighs 0, 64, 192 and 0. Both sizes must be above zero.
Taps AxisTaps(int dst, int srcStart, int srcSize) {
  Taps t;
  t.lo.resize(dst);
  t.hi.resize(dst);
  t.weight.resize(dst);
  const double scale = static_cast<double>(srcSize) / dst;
  for (int i = 0; i < dst; ++i) {
    double p = (i + 0.5) * scale - 0.5;
    p = std::clamp(p, 0.0, static_cast<double>(srcSize - 1));
    const int a = static_cast<int>(std::floor(p));
    const int b = std::min(a + 1, srcSize - 1);
    t.lo[i] = srcStart + a;
    t.hi[i] = srcStart + b;
    // May round up to 256, which leaves lo a weight of 0; the pair still adds up to 256.
    t.weight[i] = static_cast<int>(std::lround((p - a) * 256.0));
  }
  return t;
}
}  // namespace

std::uint64_t SoftwareScaler::NewSourceId() {
  // Ids start at 1, so the 0 of a default Source is never handed out; the atomic keeps them
  // distinct across threads.
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

// The region must lie inside the surface, as nothing here checks it. An empty region counts as
// opaque.
bool SoftwareScaler::IsOpaque(const SDL_Surface& pixels, const SDL_Rect& region) {
  for (int y = region.y; y < region.y + region.h; ++y) {
    const std::uint32_t* row = Row(pixels, y);
    for (int x = region.x; x < region.x + region.w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

void SoftwareScaler::BeginFrame() {
  ++frame_;
  if (frame_ % kTrimEvery == 0) Trim(true);
}

// The idle pass runs only on request, the pixel budget is enforced on both kinds of call.
void SoftwareScaler::Trim(bool idleToo) {
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (idleToo && it->second.lastUsed + kIdleFrames < frame_) {
      pixels_ -= it->second.pixels;
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
  while (pixels_ > kMaxPixels) {
    auto oldest = slots_.end();
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
      if (oldest == slots_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    // When even the oldest copy was used in this frame, all were, and the budget is exceeded
    // rather than a texture destroyed that was just handed out.
    if (oldest == slots_.end() || oldest->second.lastUsed == frame_) return;
    pixels_ -= oldest->second.pixels;
    slots_.erase(oldest);
  }
}

SoftwareScaler::Prepared SoftwareScaler::Get(const Source& source, const SDL_Rect& region, int width, int height,
                                             SDL_Color tint) {
  const SDL_Surface* src = source.pixels;
  if (src == nullptr || width <= 0 || height <= 0 || region.w <= 0 || region.h <= 0) return {};
  // Rows are read without further checks below, so a region reaching past the source is refused
  // here.
  if (region.x < 0 || region.y < 0 || region.x + region.w > src->w || region.y + region.h > src->h) return {};
  const Key key{source.id, region.x, region.y, region.w, region.h, width, height, Pack(tint)};
  if (auto it = slots_.find(key); it != slots_.end()) {
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.opaque};
  }

  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return {};
  const Taps xs = AxisTaps(width, region.x, region.w);
  const Taps ys = AxisTaps(height, region.y, region.h);
  // Adding one makes 255 neutral with a shift instead of a division: 200 * 256 >> 8 is 200, while
  // a tint of 127 turns 255 into 255 * 128 >> 8 = 127.
  const int tr = tint.r + 1, tg = tint.g + 1, tb = tint.b + 1, ta = tint.a + 1;
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* r0 = Row(*src, ys.lo[y]);
    const std::uint32_t* r1 = Row(*src, ys.hi[y]);
    const int wy = ys.weight[y];
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < width; ++x) {
      const int wx = xs.weight[x];
      const std::uint32_t p[4] = {r0[xs.lo[x]], r0[xs.hi[x]], r1[xs.lo[x]], r1[xs.hi[x]]};
      // The four weights sum to 256 * 256 = 65536, which is why the alpha sum is shifted down by
      // 16 bits below.
      const int w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
      // Colours weighted by alpha, so transparent texels lend no colour to the edges.
      std::uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        const std::uint64_t wa = static_cast<std::uint64_t>(w[k]) * (p[k] >> 24);
        a += wa;
        r += wa * ((p[k] >> 16) & 0xff);
        g += wa * ((p[k] >> 8) & 0xff);
        b += wa * (p[k] & 0xff);
      }
      std::uint32_t pixel = 0;
      if (a != 0) {
        const std::uint32_t ca = static_cast<std::uint32_t>((a + 32768) >> 16);
        // Dividing by the alpha sum undoes the alpha weighting; the added half rounds to nearest.
        // An alpha sum of zero never gets here.
        const std::uint32_t cr = static_cast<std::uint32_t>((r + a / 2) / a);
        const std::uint32_t cg = static_cast<std::uint32_t>((g + a / 2) / a);
        const std::uint32_t cb = static_cast<std::uint32_t>((b + a / 2) / a);
        const std::uint32_t oa = (ca * ta) >> 8, orr = (cr * tr) >> 8, og = (cg * tg) >> 8, ob = (cb * tb) >> 8;
        pixel = (oa << 24) | (orr << 16) | (og << 8) | ob;
        if (oa != 0xff) opaque = false;
      } else {
        opaque = false;
      }
      dst[x] = pixel;
    }
  }
  Slot slot;
  slot.texture.reset(SDL_CreateTextureFromSurface(renderer_, out.get()));
  if (!slot.texture) return {};
  slot.opaque = opaque;
  SDL_SetTextureBlendMode(slot.texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  slot.pixels = static_cast<std::size_t>(width) * height;
  slot.lastUsed = frame_;
  pixels_ += slot.pixels;
  // Taken before the slot moves into the map; the move passes on ownership and leaves the
  // texture's address as it is.
  const Prepared prepared{slot.texture.get(), opaque};
  slots_.emplace(key, std::move(slot));
  // The new copy carries the current frame number, so this trim cannot drop it.
  Trim(false);
  return prepared;
}

}  // namespace pf::render
