#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/input/Input.h"
#include "platform/object/Behaviour.h"
#include "platform/object/EngineSystem.h"
#include "platform/object/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayoutPass.h"

class Button;

// A button that a tap at `center` would click now.
struct UiTappableButton {
  Button* button = nullptr;
  UiRect rect;     // the screen rectangle around it, pixels
  Vector2 center;  // its rectangle's centre on the screen
};

// The interface's part of the frame.
//   OnInput: routes this frame's pointer events (Input::frameEvents) to the pointer handlers of
//            the topmost raycast target under the pointer; the engine runs it after the input
//            system, so the events are applied first.
//   OnRender: clears UiDrawList::Current() and fills it in drawing order; the engine runs it
//            before the renderer, which draws the list in the same phase.
// Each event sees the interface as the handlers of the previous events left it.
class UiSystem : public EngineSystem {
 public:
  // Room for the buttons of a busy screen, so that a panel's first showing takes nothing from
  // the heap in play.
  static constexpr std::size_t kReservedButtons = 64;

  UiSystem() { _tappable.reserve(kReservedButtons); }

  void OnInput() override;
  void OnRender() override;

  // The topmost raycast target at a screen point, laid out now, or nullptr.
  GameObject* Raycast(Vector2 screen);
  // The buttons a tap would click now, in drawing order: interactable (own flag, enabled on an
  // active object, every canvas group above allowing it), on a canvas whose raycaster is on, and
  // the click handler at the centre of their rectangle (nothing drawn over them there). Valid
  // until the next call or the next frame; for a program that plays by tapping what it sees.
  std::span<const UiTappableButton> TappableButtons();

 private:
  template <class Handler>
  struct HandlerRef {
    Ref<Behaviour> owner;
    Handler* handler = nullptr;
    // The handler while its behaviour is enabled on an active object.
    Handler* get() const {
      Behaviour* b = owner.get();
      return b && b->isActiveAndEnabled() ? handler : nullptr;
    }
  };
  struct PointerSlot {
    bool down = false;
    int pointerId = 0;
    Vector2 pressPosition;
    Vector2 lastPosition;
    HandlerRef<IPointerUpHandler> up;
    HandlerRef<IDragHandler> drag;
    HandlerRef<IPointerClickHandler> click;
  };

  template <class Handler>
  static HandlerRef<Handler> FindHandler(GameObject* from);

  void PointerDown(const InputEvent& event);
  void PointerMove(const InputEvent& event);
  void PointerUp(const InputEvent& event);
  PointerSlot* FindSlot(int pointerId);
  GameObject* RaycastCurrent(Vector2 screen);

  UiLayoutPass _pass;
  bool _layoutCurrent = false;
  std::array<PointerSlot, Input::kMaxTouches> _pointers{};
  std::vector<UiTappableButton> _tappable;
};
