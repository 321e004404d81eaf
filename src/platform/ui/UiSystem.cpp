/*
 * Turns the frame's pointer events into handler calls and rebuilds the draw list. A press takes a
 * slot, raycasts and stores the handlers found from the hit object upwards; moves and the release
 * find that slot again by pointer id. Events share one layout through `_layoutCurrent`, which is
 * cleared after a handler runs, since the handler may have changed the interface.
 */
#include "platform/ui/UiSystem.h"

#include "platform/input/InputEvent.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiDrawList.h"

// Climbs from `from` through its parents and takes the first enabled component that implements
// Handler. The Ref is kept beside the raw handler pointer so that get() can check the behaviour
// before handing the pointer out.
template <class Handler>
UiSystem::HandlerRef<Handler> UiSystem::FindHandler(GameObject* from) {
  for (GameObject* go = from; go;) {
    for (const auto& component : go->components()) {
      Behaviour* b = component.get();
      if (!b->isActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<Handler*>(b)) return {Ref<Behaviour>(b), handler};
    }
    Transform* parent = go->transform()->parent();
    go = parent ? parent->gameObject() : nullptr;
  }
  return {};
}

void UiSystem::OnInput() {
  _layoutCurrent = false;
  for (const InputEvent& event : Input::frameEvents()) {
    switch (event.type) {
      case InputEvent::Type::PointerDown: PointerDown(event); break;
      case InputEvent::Type::PointerMove: PointerMove(event); break;
      case InputEvent::Type::PointerUp: PointerUp(event); break;
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp: break;
    }
  }
}

void UiSystem::OnRender() {
  UiDrawList& list = UiDrawList::Current();
  list.Clear();
  _pass.Run(&list);
}

GameObject* UiSystem::Raycast(Vector2 screen) {
  _layoutCurrent = false;
  return RaycastCurrent(screen);
}

GameObject* UiSystem::RaycastCurrent(Vector2 screen) {
  if (!_layoutCurrent) {
    _pass.Run(nullptr);
    _layoutCurrent = true;
  }
  return _pass.Raycast(screen);
}

std::span<const UiTappableButton> UiSystem::TappableButtons() {
  _layoutCurrent = false;
  RaycastCurrent({});
  _tappable.clear();
  for (const UiLayoutPass::ButtonEntry& entry : _pass.buttons()) {
    Button* button = entry.button;
    if (!button->IsInteractable()) continue;
    const Vector2 center = entry.layout.ScreenCenter();
    GameObject* hit = _pass.Raycast(center);
    // The hit may be a child of the button, such as its label: the climb to the nearest click
    // handler must end at this button.
    if (!hit || FindHandler<IPointerClickHandler>(hit).handler != button) continue;
    _tappable.push_back({button, entry.layout.ScreenBounds(), center});
  }
  return _tappable;
}

UiSystem::PointerSlot* UiSystem::FindSlot(int pointerId) {
  for (PointerSlot& slot : _pointers)
    if (slot.down && slot.pointerId == pointerId) return &slot;
  return nullptr;
}

void UiSystem::PointerDown(const InputEvent& event) {
  // A second press with an id that is still down reuses its slot, and the handlers of the first
  // press are dropped.
  PointerSlot* slot = FindSlot(event.pointerId);
  if (!slot) {
    for (PointerSlot& free : _pointers)
      if (!free.down) {
        slot = &free;
        break;
      }
  }
  // With every slot taken the press is ignored, and so are its moves and release, which find no
  // slot.
  if (!slot) return;

  GameObject* hit = RaycastCurrent(event.position);
  *slot = PointerSlot{};
  slot->down = true;
  slot->pointerId = event.pointerId;
  slot->pressPosition = event.position;
  slot->lastPosition = event.position;
  // A press on nothing still holds its slot, with no handlers, until the release.
  if (!hit) return;

  slot->up = FindHandler<IPointerUpHandler>(hit);
  slot->drag = FindHandler<IDragHandler>(hit);
  slot->click = FindHandler<IPointerClickHandler>(hit);
  if (IPointerDownHandler* handler = FindHandler<IPointerDownHandler>(hit).handler) {
    handler->OnPointerDown({event.pointerId, event.position, event.position, {}, hit});
    _layoutCurrent = false;
  }
}

void UiSystem::PointerMove(const InputEvent& event) {
  PointerSlot* slot = FindSlot(event.pointerId);
  if (!slot) return;
  Vector2 delta = event.position - slot->lastPosition;
  slot->lastPosition = event.position;
  if (IDragHandler* handler = slot->drag.get()) {
    handler->OnDrag({event.pointerId, event.position, slot->pressPosition, delta, nullptr});
    _layoutCurrent = false;
  }
}

void UiSystem::PointerUp(const InputEvent& event) {
  PointerSlot* slot = FindSlot(event.pointerId);
  if (!slot) return;
  // The slot is copied and freed before the handlers run, so they see the pointer as already up.
  PointerSlot pressed = *slot;
  slot->down = false;
  PointerEventData data{event.pointerId, event.position, pressed.pressPosition, event.position - pressed.lastPosition,
                        nullptr};
  if (IPointerUpHandler* handler = pressed.up.get()) {
    handler->OnPointerUp(data);
    _layoutCurrent = false;
  }
  IPointerClickHandler* click = pressed.click.get();
  if (!click) return;
  GameObject* hit = RaycastCurrent(event.position);
  // The release may land on another object than the press, as long as both lead to the same click
  // handler.
  if (!hit || FindHandler<IPointerClickHandler>(hit).handler != click) return;
  data.pressedObject = hit;
  click->OnPointerClick(data);
  _layoutCurrent = false;
}
