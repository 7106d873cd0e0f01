/*
 * Draws a frame of UI: Draw clears the target, walks the UI tree, draws its enabled graphics and
 * puts the Gui areas on top. Images, raw images and texts become local rectangles that DrawQuad
 * maps to the screen, through Blit when they stay upright and as two triangles otherwise; Gui
 * areas go to Blit directly in screen pixels. Pictures come from the texture and text caches, and
 * under the software renderer Blit takes scaled or tinted copies from scaler_. Local y points up
 * while screen and texel rows count down, so vertical edges swap on the way.
 */
#include "engine/render/UiRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.hpp"
#include "engine/assets/Texture.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Gui.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UIImage.hpp"

namespace pf::render {

namespace {
constexpr SDL_Color kClearColor{0, 0, 0, 255};
constexpr SDL_Color kGuiBox{24, 24, 24, 220};
constexpr SDL_Color kGuiBorder{110, 110, 110, 255};
constexpr SDL_Color kGuiText{235, 235, 235, 255};
constexpr int kGuiFontPixels = 13;
constexpr float kGuiPadding = 4.0f;
constexpr float kAxisEpsilon = 1e-5f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c, float alpha) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)}; }

// Upright means x keeps its direction and y flips, as local y points up and screen y down. Turned,
// skewed or mirrored maps fail the test. An off-axis term below the epsilon shifts a point 1000
// units out by less than 0.01 pixel.
bool AxisAligned(const Affine2& m) {
  return std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon && m.a > 0.0f && m.d < 0.0f;
}

// Ranges avoid comparing floats for equality. DrawText places the whole block by the same
// fraction, so the lines lean the same way as their block.
TextCache::LineAlign LineAlignOf(TextAnchor a) {
  const float h = HorizontalFraction(a);
  return h < 0.25f ? TextCache::LineAlign::Left : h < 0.75f ? TextCache::LineAlign::Center : TextCache::LineAlign::Right;
}
}  // namespace

// The caches keep CPU-side pixels only for the software renderer, where scaler_ needs them as its
// source.
UiRenderer::UiRenderer(SDL_Renderer* renderer, bool software)
    : renderer_(renderer),
      software_(software),
      textures_(renderer, software),
      texts_(renderer, software),
      scaler_(renderer) {}

void UiRenderer::Draw(World& world) {
  // Both caches must enter the new frame before anything is drawn, since they protect what was
  // used in the current frame from eviction.
  texts_.BeginFrame();
  scaler_.BeginFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
  SDL_RenderClear(renderer_);
  UiTree::Walk(world, canvases_, [this](const UiTree::Visit& v) {
    for (const auto& b : v.node.Behaviours()) {
      // The type check is what makes the cast to Graphic below valid.
      if (!b->IsActiveAndEnabled() || !b->Type().IsA(Graphic::StaticType())) continue;
      DrawGraphic(static_cast<const Graphic&>(*b), v);
    }
  });
  // Drawn after the tree, so these boxes cover whatever the canvases put there.
  DrawGuiAreas();
}

void UiRenderer::DrawGraphic(const Graphic& graphic, const UiTree::Visit& visit) {
  const Color c = graphic.DrawColor();
  const float alpha = std::clamp(visit.alpha, 0.0f, 1.0f);
  if (c.a * alpha <= 0.0f) return;
  const SDL_Color color = ToSdl(c, alpha);
  // Catches a faint alpha that rounds to nothing: 0.001 * 255 is 0.255 and becomes 0.
  if (color.a == 0) return;
  switch (graphic.GraphicKind()) {
    case Graphic::Kind::Image: DrawImage(static_cast<const UIImage&>(graphic), visit, color); break;
    case Graphic::Kind::RawImage: DrawRawImage(static_cast<const RawImage&>(graphic), visit, color); break;
    case Graphic::Kind::Text: DrawText(static_cast<const TextLabel&>(graphic), visit, color); break;
  }
}

void UiRenderer::DrawImage(const UIImage& image, const UiTree::Visit& visit, SDL_Color color) {
  const Sprite* sprite = image.GetSprite();
  Rect local = visit.place.rect;
  // An image without a picture is a plain rectangle in its colour.
  if (sprite == nullptr || sprite->GetTexture() == nullptr) {
    DrawQuad({}, {}, local, visit.place.toScreen, color, false);
    return;
  }
  const Picture tex = textures_.Get(*sprite->GetTexture());
  const Rect& pr = sprite->PixelRect();
  // The checker and the empty awaited picture have sizes of their own, so they are taken whole and
  // not by the sprite's rectangle.
  SDL_Rect src = tex.checker ? SDL_Rect{0, 0, tex.width, tex.height}
                             : SDL_Rect{static_cast<int>(pr.x), static_cast<int>(pr.y), static_cast<int>(pr.width),
                                        static_cast<int>(pr.height)};
  // Shrinks one side to the sprite's shape and shares the spare room by the pivot. A 100 by 50
  // sprite in a 300 by 100 rectangle has ratio 2 against 3, so the width becomes 200 and a pivot
  // of 0.5 moves x by 50. Empty sizes are left out because they would divide by zero.
  if (image.PreserveAspect() && src.w > 0 && src.h > 0 && local.width > 0.0f && local.height > 0.0f) {
    const Vec2 pivot = image.GetBehaviour<LayoutRect>() ? image.GetBehaviour<LayoutRect>()->Pivot() : Vec2{0.5f, 0.5f};
    const float spriteRatio = static_cast<float>(src.w) / static_cast<float>(src.h);
    const float rectRatio = local.width / local.height;
    if (rectRatio > spriteRatio) {
      const float w = local.height * spriteRatio;
      local.x += (local.width - w) * pivot.x;
      local.width = w;
    } else {
      const float h = local.width / spriteRatio;
      local.y += (local.height - h) * pivot.y;
      local.height = h;
    }
  }
  const Padding& border = image.SliceBorder();
  // Keeping the aspect wins over slicing, and the borders mean nothing on a checker.
  if (!tex.checker && !image.PreserveAspect() && (border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0)) {
    DrawSliced(tex, src, border, local, visit.place.toScreen, color);
    return;
  }
  DrawQuad(tex, src, local, visit.place.toScreen, color, false);
}

// Cuts the sprite into three rows and three columns: corners are scaled only by the squeeze, edges
// stretch along one axis and the centre along both.
void UiRenderer::DrawSliced(const Picture& tex, const SDL_Rect& src, const Padding& border, const Rect& local,
                            const Affine2& toScreen, SDL_Color color) {
  // Texel borders, no wider than the sprite; drawn one unit per texel, squeezed evenly
  // when the rectangle is smaller than the two borders together.
  const float l = std::min(border.left, static_cast<float>(src.w)), r = std::min(border.right, src.w - l);
  const float t = std::min(border.top, static_cast<float>(src.h)), b = std::min(border.bottom, src.h - t);
  // Borders of 20 and 20 in a rectangle 30 wide give 30 / 40 = 0.75, so each is drawn 15 wide and
  // they just meet.
  const float fitX = l + r > local.width ? local.width / (l + r) : 1.0f;
  const float fitY = t + b > local.height ? local.height / (t + b) : 1.0f;
  const float dx[4] = {local.x, local.x + l * fitX, local.x + local.width - r * fitX, local.x + local.width};
  // Rows from the top: local y points up, texels count down.
  const float dy[4] = {local.y + local.height, local.y + local.height - t * fitY, local.y + b * fitY, local.y};
  // Texel cuts are whole numbers, so a fractional border is truncated here while its drawn width
  // keeps the fraction.
  const int sx[4] = {src.x, src.x + static_cast<int>(l), src.x + src.w - static_cast<int>(r), src.x + src.w};
  const int sy[4] = {src.y, src.y + static_cast<int>(t), src.y + src.h - static_cast<int>(b), src.y + src.h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // dy runs downwards, so the lower edge of a row, which is the rectangle's y, is the next
      // entry.
      const Rect area{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
      // A border of zero gives an empty row or column, which is skipped.
      if (area.width <= 0.0f || area.height <= 0.0f) continue;
      // Borders that meet leave no texels between them: stretch the one where they meet.
      SDL_Rect part{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      // In a sprite 16 wide with borders of 8 and 8 the middle column has no width and takes the
      // texel at 8. If the left border fills all 16, the cut lies past the end and the minimum
      // pulls it back to texel 15.
      if (part.w <= 0) part = {std::min(part.x, src.x + src.w - 1), part.y, 1, part.h};
      if (part.h <= 0) part = {part.x, std::min(part.y, src.y + src.h - 1), part.w, 1};
      DrawQuad(tex, part, area, toScreen, color, false);
    }
}

void UiRenderer::DrawRawImage(const RawImage& image, const UiTree::Visit& visit, SDL_Color color) {
  const Texture* texture = image.GetTexture();
  if (texture == nullptr) {
    DrawQuad({}, {}, visit.place.rect, visit.place.toScreen, color, false);
    return;
  }
  const Picture tex = textures_.Get(*texture);
  // A raw image shows the full texture stretched over its rectangle, with no aspect or border
  // handling.
  DrawQuad(tex, {0, 0, tex.width, tex.height}, visit.place.rect, visit.place.toScreen, color, false);
}

void UiRenderer::DrawText(const TextLabel& label, const UiTree::Visit& visit, SDL_Color color) {
  if (label.GetText().empty()) return;
  const float scale = visit.place.canvasScale;
  const Rect& r = visit.place.rect;
  // Text is rendered at its final screen size so it need not be stretched: font size 20 at canvas
  // scale 1.5 is rendered at 30 pixels.
  const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * scale)));
  // At least 1, because a wrap width of 0 tells TextCache not to wrap at all.
  const int wrap = label.Wrap() ? std::max(1, static_cast<int>(std::floor(r.width * scale))) : 0;
  const Picture text = texts_.Get(label.GetText(), pixels, label.Bold(), wrap, LineAlignOf(label.Alignment()));
  if (text.texture == nullptr) return;
  // Back from pixels to local units, which DrawQuad scales up again: 90 pixels at scale 1.5 are 60
  // units.
  const float w = static_cast<float>(text.width) / scale;
  const float h = static_cast<float>(text.height) / scale;
  // In a rectangle from 0 to 100, text 20 high with fraction 0.5 gets its top at 100 - 80 * 0.5 =
  // 60 and spans 40 to 60. Text higher than the rectangle makes the spare room negative and spills
  // over, as nothing clips it.
  const float top = r.y + r.height - (r.height - h) * VerticalFractionFromTop(label.Alignment());
  const Rect box{r.x + (r.width - w) * HorizontalFraction(label.Alignment()), top - h, w, h};
  DrawQuad(text, {0, 0, text.width, text.height}, box, visit.place.toScreen, color, true);
}

void UiRenderer::DrawGuiAreas() {
  const std::size_t count = Gui::ShownCount();
  for (std::size_t i = 0; i < count; ++i) {
    const Gui::Area& area = Gui::Shown(i);
    const SDL_FRect box{area.rect.x, area.rect.y, area.rect.width, area.rect.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, kGuiBox.r, kGuiBox.g, kGuiBox.b, kGuiBox.a);
    SDL_RenderFillRectF(renderer_, &box);
    SDL_SetRenderDrawColor(renderer_, kGuiBorder.r, kGuiBorder.g, kGuiBorder.b, kGuiBorder.a);
    SDL_RenderDrawRectF(renderer_, &box);
    // A box narrower than its padding would give zero or less, and zero means no wrapping.
    const int wrap = std::max(1, static_cast<int>(area.rect.width - 2.0f * kGuiPadding));
    const Picture text = texts_.Get(area.text, kGuiFontPixels, false, wrap, TextCache::LineAlign::Left);
    if (text.texture == nullptr) continue;
    // Clipped to the box, as a text field would be.
    const int visibleW = std::min(text.width, std::max(0, static_cast<int>(area.rect.width - 2.0f * kGuiPadding)));
    const int visibleH = std::min(text.height, std::max(0, static_cast<int>(area.rect.height - 2.0f * kGuiPadding)));
    if (visibleW <= 0 || visibleH <= 0) continue;
    const SDL_Rect dst{static_cast<int>(std::lround(area.rect.x + kGuiPadding)),
                       static_cast<int>(std::lround(area.rect.y + kGuiPadding)), visibleW, visibleH};
    // Source and target have the same size, so long text is cut off at the right and bottom and
    // not squeezed.
    Blit(text, {0, 0, visibleW, visibleH}, dst, kGuiText);
  }
}

// Takes whole screen pixels and has three ways to draw: a filled rectangle without a texture, a
// prepared copy under the software renderer, or a normal copy, which also serves when no prepared
// one could be made.
void UiRenderer::Blit(const Picture& picture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color) {
  if (dst.w <= 0 || dst.h <= 0) return;
  if (picture.texture == nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
  // An untinted copy at its own size gains nothing from preparation and goes straight through.
  if (software_ && picture.source.pixels != nullptr && !(plain && dst.w == src.w && dst.h == src.h)) {
    // Software scaling and tinting are slow: copy a prepared picture of this size instead.
    const SoftwareScaler::Prepared prepared = scaler_.Get(picture.source, src, dst.w, dst.h, color);
    if (prepared.texture != nullptr) {
      // Size and tint are already in the prepared pixels, so the whole texture is copied with no
      // modulation set.
      SDL_RenderCopy(renderer_, prepared.texture, nullptr, &dst);
      return;
    }
  }
  // Blend mode and modulation stay on a texture between draws, and cached textures are shared, so
  // all three are set each time. Blending is skipped only for an opaque picture with a plain white
  // colour, as a colour alpha of 128 would show what lies behind.
  SDL_SetTextureBlendMode(picture.texture, plain && picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(picture.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(picture.texture, color.a);
  SDL_RenderCopy(renderer_, picture.texture, &src, &dst);
}

void UiRenderer::DrawQuad(const Picture& picture, const SDL_Rect& src, const Rect& local, const Affine2& m,
                          SDL_Color color, bool keepSize) {
  if (local.width <= 0.0f || local.height <= 0.0f) return;
  // Top-left, top-right, bottom-right, bottom-left on the screen (local y points up).
  const Vec2 p0 = m.Apply({local.x, local.y + local.height});
  const Vec2 p1 = m.Apply({local.x + local.width, local.y + local.height});
  const Vec2 p2 = m.Apply({local.x + local.width, local.y});
  const Vec2 p3 = m.Apply({local.x, local.y});
  // Upright quads go through Blit because only that path can use the prepared software copies.
  if (AxisAligned(m)) {
    // Whole-pixel edges: neighbouring quads (slices, tiles) meet without gaps or overlaps.
    const int x0 = static_cast<int>(std::lround(p0.x)), y0 = static_cast<int>(std::lround(p0.y));
    // The size is the difference of the rounded edges. Edges at 10.4 and 20.6 give 10 to 21, and a
    // neighbour starting at 20.6 begins at 21 too; rounding the width of 10.2 by itself would
    // leave a gap.
    SDL_Rect dst{x0, y0, static_cast<int>(std::lround(p2.x)) - x0, static_cast<int>(std::lround(p2.y)) - y0};
    // Rounding both edges can add or lose a pixel, which would rescale text and blur it: text 30
    // wide from 10.49 to 40.51 would come out 31 wide. When the mapped size is within half a pixel
    // of the source, the source size is used.
    if (keepSize && std::fabs(p2.x - p0.x - static_cast<float>(src.w)) < 0.5f &&
        std::fabs(p2.y - p0.y - static_cast<float>(src.h)) < 0.5f) {
      dst.w = src.w;
      dst.h = src.h;
    }
    Blit(picture, src, dst, color);
    return;
  }
  // Any other affine map: two textured triangles through the four transformed corners.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (picture.texture != nullptr && picture.width > 0 && picture.height > 0) {
    // Texture coordinates are fractions of the whole picture: texels 32 to 64 of 128 become 0.25
    // to 0.5.
    u0 = static_cast<float>(src.x) / static_cast<float>(picture.width);
    v0 = static_cast<float>(src.y) / static_cast<float>(picture.height);
    u1 = static_cast<float>(src.x + src.w) / static_cast<float>(picture.width);
    v1 = static_cast<float>(src.y + src.h) / static_cast<float>(picture.height);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    // The tint travels in the vertex colours here, so the texture's own modulation is set to
    // neutral.
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
  } else {
    // Geometry without a texture takes its blend mode from the renderer, which an earlier fill may
    // have left at none.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  const SDL_Vertex vertices[4] = {
      {{p0.x, p0.y}, color, {u0, v0}},
      {{p1.x, p1.y}, color, {u1, v0}},
      {{p2.x, p2.y}, color, {u1, v1}},
      {{p3.x, p3.y}, color, {u0, v1}},
  };
  // The two triangles share the diagonal from top left to bottom right.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, picture.texture, vertices, 4, kIndices, 6);
}

}  // namespace pf::render
