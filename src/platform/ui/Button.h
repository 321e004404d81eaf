#pragma once

#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiCallbackList.h"

// A clickable element. It needs a raycast target on its object or below it (its image). A click
// (press and release over it) calls onClick while the button is interactable: its own flag is
// set, it is enabled, and no canvas group above it is non-interactable. Its target graphic (the
// graphic on its object unless set) is tinted: pressed while held, disabled while not
// interactable.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  UiCallbackList onClick;
  // Every button's click, before its own handlers (the game's interface click sound).
  static inline Event<> onAnyClick;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
  void SetColors(Color normal, Color pressed, Color disabled) {
    _normalColor = normal;
    _pressedColor = pressed;
    _disabledColor = disabled;
  }
  Color normalColor() const { return _normalColor; }
  Color pressedColor() const { return _pressedColor; }
  Color disabledColor() const { return _disabledColor; }

  // Own flag, enabled on an active object, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool isPressed() const { return _pressed; }

  // Sets the target graphic's tint; the layout pass calls it with what the groups above allow.
  void ApplyTint(bool groupsInteractable);

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnDisable() override;

 private:
  bool _interactable = true;
  bool _pressed = false;
  Ref<Graphic> _targetGraphic;
  Color _normalColor = Color::white();
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};
