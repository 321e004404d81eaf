#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of interface values: fades, colours, image fills, anchored positions and sizes. Each
// tween is tied to its component's object, so it dies with it.
class UiTweens {
 public:
  static Tween DoFade(CanvasGroup* group, float alpha, float duration);
  static Tween DoFade(Graphic* graphic, float alpha, float duration);
  static Tween DoColor(Graphic* graphic, Color color, float duration);
  static Tween DoFillAmount(Image* image, float fill, float duration);
  static Tween DoAnchorPos(RectTransform* rect, Vector2 position, float duration);
  static Tween DoSizeDelta(RectTransform* rect, Vector2 size, float duration);
};
