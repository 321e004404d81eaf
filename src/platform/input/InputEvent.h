#pragma once

#include <cstdint>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

// One input happening, in arrival order. Pointer positions are screen pixels, origin bottom-left.
struct InputEvent {
  enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

  Type type = Type::PointerDown;
  int pointerId = 0;            // pointer events: the touch (the mouse is touch 0)
  Vector2 position;             // pointer events
  KeyCode key = KeyCode::None;  // key events

  bool isPointer() const { return type == Type::PointerDown || type == Type::PointerMove || type == Type::PointerUp; }
};
