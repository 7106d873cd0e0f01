#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Rect.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/SoftwareScaler.hpp"
#include "engine/render/TextCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/Padding.hpp"
#include "engine/ui/UiTree.hpp"

namespace pf {
class Graphic;
class TextLabel;
class UIImage;
class RawImage;
class World;
}  // namespace pf

namespace pf::render {

// Draws one frame of the UI with an SDL renderer: the canvases in order, every graphic
// with its node's transform (any rotation and scale), the alpha groups' fading, then the
// immediate-mode text areas on top. Steady scenes allocate nothing per frame. With the
// software renderer, scaled and tinted pictures are prepared once at their drawn size.
class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, bool software);

  void Draw(World& world);

  const TextureCache& Textures() const { return textures_; }
  const TextCache& Texts() const { return texts_; }

 private:
  void DrawGraphic(const Graphic& graphic, const UiTree::Visit& visit);
  void DrawImage(const UIImage& image, const UiTree::Visit& visit, SDL_Color color);
  void DrawRawImage(const RawImage& image, const UiTree::Visit& visit, SDL_Color color);
  void DrawText(const TextLabel& label, const UiTree::Visit& visit, SDL_Color color);
  void DrawSliced(const Picture& picture, const SDL_Rect& src, const Padding& border, const Rect& local,
                  const Affine2& toScreen, SDL_Color color);
  void DrawGuiAreas();
  // A picture's texels `src` (or, without a texture, a plain colour) over `local` in the
  // node's units, mapped by `toScreen`. `keepSize` draws an unscaled quad texel for pixel.
  void DrawQuad(const Picture& picture, const SDL_Rect& src, const Rect& local, const Affine2& toScreen,
                SDL_Color color, bool keepSize);
  // An axis-aligned copy onto whole screen pixels.
  void Blit(const Picture& picture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color);

  SDL_Renderer* renderer_;
  bool software_;
  TextureCache textures_;
  TextCache texts_;
  SoftwareScaler scaler_;
  std::vector<Canvas*> canvases_;
};

}  // namespace pf::render
