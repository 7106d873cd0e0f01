/*
 * Holds pixels as tightly packed RGBA rows and uses SDL surfaces only to decode, convert and save
 * them.
 */
#include "engine/render/PngImage.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/SdlHandles.hpp"

namespace pf {

PngImage PngImage::Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  PngImage img;
  img.width = width;
  img.height = height;
  // Widening before multiplying keeps a large picture's byte count from overflowing int.
  img.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = r;
    img.rgba[i + 1] = g;
    img.rgba[i + 2] = b;
    img.rgba[i + 3] = a;
  }
  return img;
}

void PngImage::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  // Points outside are ignored, so callers may draw over the edge.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // In a picture 10 wide, (3, 2) is pixel 23 and starts at byte 92.
  std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

bool PngImage::Read(const std::filesystem::path& file, PngImage& out) {
  render::SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) return false;
  render::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return false;
  // Built aside and moved into out only at the end, so a failure leaves out as it was.
  PngImage img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  SDL_LockSurface(rgba.get());
  // Row by row, because a surface may pad its rows: pitch can exceed width * 4.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * img.width * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(img.width) * 4);
  SDL_UnlockSurface(rgba.get());
  out = std::move(img);
  return true;
}

bool PngImage::Write(const std::filesystem::path& file) const {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
  // The surface borrows rgba without copying it; the cast is needed because SDL takes a non-const
  // pointer, and saving only reads.
  render::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                                width * 4, SDL_PIXELFORMAT_RGBA32));
  return surface && IMG_SavePNG(surface.get(), file.string().c_str()) == 0;
}

}  // namespace pf
