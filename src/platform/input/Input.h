#pragma once

#include <optional>
#include <span>

#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // movement during this frame
};

// The input state of the current frame: touches, the primary pointer and hardware keys.
//
// Sources (the SDL event pump, an input script, tests) queue events at any time; BeginFrame,
// called once at the start of every frame, applies the queue in order, so the edge flags
// (GetKeyDown, GetMouseButtonDown, ...) describe exactly what arrived since the previous frame.
// Events that contradict the state (a release of a touch that is not down, a second press of a
// held key) are dropped. The queue holds kMaxEventsPerFrame events; consecutive moves of one
// pointer merge into one.
class Input {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMaxEventsPerFrame = 128;

  // Button 0 is the primary pointer: the touch (or left mouse button) pressed while no other
  // touch was down. Other buttons never read as pressed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The primary pointer's last position, kept after its release.
  static Vector2 mousePosition();

  // Touches that are down, or that ended during this frame.
  static int touchCount();
  static Touch GetTouch(int index);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // What BeginFrame applied this frame, in order (the interface routes the pointer events).
  static std::span<const InputEvent> frameEvents();

  // Joystick axes an input script holds; while set, every joystick reads them. They are held as a
  // joystick gives them: inside the unit disc, with a component that is not finite as 0.
  static std::optional<Vector2> scriptedAxes();
  static void SetScriptedAxes(std::optional<Vector2> axes);

  static void QueuePointerDown(int pointerId, Vector2 screen);
  static void QueuePointerMove(int pointerId, Vector2 screen);
  static void QueuePointerUp(int pointerId, Vector2 screen);
  static void QueueKey(KeyCode key, bool down);
  static void QueueEvent(const InputEvent& event);
  // Releases every held touch and key when the queue is applied (focus lost).
  static void QueueReleaseAll();

  static void BeginFrame();
  // Forgets every touch, key, queued event and scripted axes (a new run).
  static void Reset();
};
