#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Rect.hpp"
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
// immediate-mode text areas on top. Steady scenes allocate nothing per frame.
class UiRenderer {
 public:
  explicit UiRenderer(SDL_Renderer* renderer);

  void Draw(World& world);

  const TextureCache& Textures() const { return textures_; }
  const TextCache& Texts() const { return texts_; }

 private:
  void DrawGraphic(const Graphic& graphic, const UiTree::Visit& visit);
  void DrawImage(const UIImage& image, const UiTree::Visit& visit, SDL_Color color);
  void DrawRawImage(const RawImage& image, const UiTree::Visit& visit, SDL_Color color);
  void DrawText(const TextLabel& label, const UiTree::Visit& visit, SDL_Color color);
  void DrawSliced(const TextureCache::Entry& tex, const SDL_Rect& src, const Padding& border, const Rect& local,
                  const Affine2& toScreen, SDL_Color color);
  void DrawGuiAreas();
  // A textured (or, without texture, plain) quad: `local` in the node's units mapped by
  // `toScreen`, texels `src` of the texture. `snap` keeps an unscaled quad on whole pixels.
  void DrawQuad(SDL_Texture* texture, const SDL_Rect& src, int texWidth, int texHeight, const Rect& local,
                const Affine2& toScreen, SDL_Color color, bool snap);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  std::vector<Canvas*> canvases_;
};

}  // namespace pf::render
