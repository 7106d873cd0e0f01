#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/tween/Tween.hpp"

namespace pf {

class AlphaGroup;
class LayoutRect;
class RawImage;
class TextLabel;
class UIImage;

// Tweens of UI elements. Each one's target is the element passed in, so
// Tweens::Kill(&element) stops it and it ends silently once the element is destroyed.
// Each reads its start value when it starts and plays with the default ease unless told
// otherwise.

// The alpha of the element's colour (the other channels are left as they are then).
Tween TweenAlpha(UIImage& image, float to, float duration);
Tween TweenAlpha(RawImage& image, float to, float duration);
Tween TweenAlpha(TextLabel& label, float to, float duration);
Tween TweenAlpha(AlphaGroup& group, float to, float duration);

Tween TweenColor(UIImage& image, Color to, float duration);
Tween TweenColor(RawImage& image, Color to, float duration);
Tween TweenColor(TextLabel& label, Color to, float duration);

Tween TweenAnchorPos(LayoutRect& rect, Vec2 to, float duration);
// The rectangle's size delta (its size, for a rectangle whose anchors meet).
Tween TweenSize(LayoutRect& rect, Vec2 to, float duration);

}  // namespace pf
