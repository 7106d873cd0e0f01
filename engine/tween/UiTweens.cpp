/*
 * Builds UI tweens by giving Tweens::To a getter, a setter and the element as target. The lambdas
 * hold the element by reference, so passing it as target matters: the core stops calling them once
 * that object is destroyed.
 */
#include "engine/tween/UiTweens.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/ui/AlphaGroup.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UIImage.hpp"

namespace pf {

namespace {
// Images, raw images and labels share their colour through Graphic.
template <typename G>
Tween AlphaOf(G& g, float to, float duration) {
  // The setter reads the colour anew on each move, so another tween may change the other channels
  // meanwhile.
  return Tweens::To(
      &g, [&g] { return g.GetColor().a; }, [&g](float a) { g.SetColor(g.GetColor().WithAlpha(a)); }, to, duration);
}

template <typename G>
Tween ColorOf(G& g, Color to, float duration) {
  // Writes the whole colour; if TweenAlpha runs on the same element, the one moved later in the
  // frame decides the alpha.
  return Tweens::To(
      &g, [&g] { return g.GetColor(); }, [&g](Color c) { g.SetColor(c); }, to, duration);
}
}  // namespace

Tween TweenAlpha(UIImage& image, float to, float duration) { return AlphaOf(image, to, duration); }
Tween TweenAlpha(RawImage& image, float to, float duration) { return AlphaOf(image, to, duration); }
Tween TweenAlpha(TextLabel& label, float to, float duration) { return AlphaOf(label, to, duration); }

Tween TweenAlpha(AlphaGroup& group, float to, float duration) {
  return Tweens::To(
      &group, [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, to, duration);
}

Tween TweenColor(UIImage& image, Color to, float duration) { return ColorOf(image, to, duration); }
Tween TweenColor(RawImage& image, Color to, float duration) { return ColorOf(image, to, duration); }
Tween TweenColor(TextLabel& label, Color to, float duration) { return ColorOf(label, to, duration); }

Tween TweenAnchorPos(LayoutRect& rect, Vec2 to, float duration) {
  // The start is read when the tween begins: in a sequence, a move to x = 100 followed by one to
  // 40 runs the second from 100.
  return Tweens::To(
      &rect, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 p) { rect.SetAnchoredPosition(p); }, to,
      duration);
}

Tween TweenSize(LayoutRect& rect, Vec2 to, float duration) {
  return Tweens::To(
      &rect, [&rect] { return rect.SizeDelta(); }, [&rect](Vec2 s) { rect.SetSizeDelta(s); }, to, duration);
}

}  // namespace pf
