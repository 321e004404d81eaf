#pragma once

#include "platform/math/Vector2.h"

class GameObject;

// What a pointer handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;                // where this press began
  Vector2 delta;                        // movement since the previous event of this pointer
  GameObject* pressedObject = nullptr;  // press and click: the raycast target under the pointer
};

// Interfaces a behaviour implements to receive pointer events. A press goes to the nearest
// handler at or above the raycast target under the pointer; the drags and the release of that
// press go to the handlers found at the press, wherever the pointer is then, as long as they are
// enabled on active objects. A click is a press and a release over the same click handler.
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& data) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& data) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& data) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

class IDragHandler {
 public:
  virtual void OnDrag(const PointerEventData& data) = 0;

 protected:
  ~IDragHandler() = default;
};
