#pragma once

#include "platform/ui/Graphic.h"

// A procedural sprite filling its rectangle, optionally cut by a fill (bars, radial timers).
class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  UiSprite sprite() const { return _sprite; }
  void SetSprite(UiSprite sprite) { _sprite = sprite; }
  UiFillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(UiFillMethod method) { _fillMethod = method; }
  // 0..1 of the sprite shown when a fill method is set.
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top.
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

  void AppendTo(UiDrawList& list, const UiLayout& layout, float groupAlpha) const override;

 private:
  UiSprite _sprite = UiSprite::Solid;
  UiFillMethod _fillMethod = UiFillMethod::None;
  float _fillAmount = 1.0f;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
};
