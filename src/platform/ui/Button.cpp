/*
 * Turns pointer events into clicks and a tint. The press only sets `_pressed` for the tint; a
 * click checks interactability again, since it may have changed since the press.
 */
#include "platform/ui/Button.h"

#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"

Graphic* Button::targetGraphic() const {
  Graphic* target = _targetGraphic.get();
  return target ? target : GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  if (!_interactable || !isActiveAndEnabled()) return false;
  // Starts at the button's own object, so a CanvasGroup there counts too. Disabled groups are
  // passed over.
  for (const Transform* t = transform(); t; t = t->parent()) {
    const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable()) return false;
  }
  return true;
}

void Button::ApplyTint(bool groupsInteractable) {
  Graphic* target = targetGraphic();
  if (!target) return;
  // Tested first, so a button switched off shows its graphic untinted rather than in the disabled
  // colour.
  if (!enabled()) {
    target->SetTint(Color::white());
  } else if (!_interactable || !groupsInteractable) {
    target->SetTint(_disabledColor);
  } else {
    target->SetTint(_pressed ? _pressedColor : _normalColor);
  }
}

void Button::OnPointerDown(const PointerEventData&) { _pressed = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  onAnyClick.Invoke();
  onClick.Invoke();
}

// Otherwise a button disabled while held could still count as pressed once enabled again.
void Button::OnDisable() { _pressed = false; }
