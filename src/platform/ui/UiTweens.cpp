/*
 * Builds each tween from a getter, a setter, an end value and a duration, then names the
 * component's object as its target. The lambdas hold raw component pointers, so a tween must not
 * run on after its component is gone; the target ties the two lifetimes together. A null component
 * gives a default Tween and nothing is started.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

Tween UiTweens::DoFade(CanvasGroup* group, float alpha, float duration) {
  if (!group) return {};
  // The start value is not passed in: the getter supplies it.
  return Tweens::To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration)
      .SetTarget(group->gameObject());
}

// Goes through the graphic's alpha alone, whereas DoColor hands the setter a whole Color.
Tween UiTweens::DoFade(Graphic* graphic, float alpha, float duration) {
  if (!graphic) return {};
  return Tweens::To([graphic] { return graphic->alpha(); }, [graphic](float a) { graphic->SetAlpha(a); }, alpha,
                    duration)
      .SetTarget(graphic->gameObject());
}

Tween UiTweens::DoColor(Graphic* graphic, Color color, float duration) {
  if (!graphic) return {};
  return Tweens::To([graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, color,
                    duration)
      .SetTarget(graphic->gameObject());
}

Tween UiTweens::DoFillAmount(Image* image, float fill, float duration) {
  if (!image) return {};
  return Tweens::To([image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); }, fill,
                    duration)
      .SetTarget(image->gameObject());
}

Tween UiTweens::DoAnchorPos(RectTransform* rect, Vector2 position, float duration) {
  if (!rect) return {};
  return Tweens::To([rect] { return rect->anchoredPosition(); }, [rect](Vector2 p) { rect->SetAnchoredPosition(p); },
                    position, duration)
      .SetTarget(rect->gameObject());
}

Tween UiTweens::DoSizeDelta(RectTransform* rect, Vector2 size, float duration) {
  if (!rect) return {};
  return Tweens::To([rect] { return rect->sizeDelta(); }, [rect](Vector2 s) { rect->SetSizeDelta(s); }, size, duration)
      .SetTarget(rect->gameObject());
}
