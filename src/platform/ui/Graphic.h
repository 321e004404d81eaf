#pragma once

#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

class RectTransform;

// Something an element draws (an image or a text). It is drawn in its element's rectangle with
// its colour times the tint its button gives it, its alpha multiplied by the canvas groups above
// it. A raycast target catches the pointer inside its rectangle (even when fully transparent).
class Graphic : public Behaviour {
 public:
  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  Color tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }

  RectTransform* rectTransform() const;

  // The colour as drawn under canvas groups of combined alpha `groupAlpha`.
  Color DrawColor(float groupAlpha) const {
    Color c = _color * _tint;
    c.a *= groupAlpha;
    return c;
  }
  // Appends the draw commands of this graphic laid out at `layout`.
  virtual void AppendTo(UiDrawList& list, const UiLayout& layout, float groupAlpha) const = 0;

  void Awake() override;

 protected:
  explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}

 private:
  Color _color = Color::white();
  Color _tint = Color::white();
  bool _raycastTarget;
};
