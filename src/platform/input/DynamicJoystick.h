#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

// An on-screen joystick that appears where the finger lands.
//
// Its object's rectangle is the input area (it needs a raycast target there, an invisible image).
// A press inside the area moves the background's pivot to the finger and shows it; dragging moves
// the handle up to handleRange reference pixels from the background's centre, and a finger beyond
// that range drags the background along. The release hides the background and returns the input
// to (0, 0). While no finger is on it, WASD and the arrow keys give the same axes. Axes held by an
// input script override everything.
//
// Subclasses may override the pointer callbacks; a release that wants to keep the input calls
// EndTouch() without ResetInput().
class DynamicJoystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  enum class AxisOptions : uint8_t { Both, Horizontal, Vertical };

  // A joystick of type T (this class or a subclass) filling `parent`: an invisible input area,
  // a ring as background and a disc as handle.
  template <class T = DynamicJoystick>
  static T* Create(RectTransform* parent) {
    RectTransform* area = RectTransform::Create("Joystick", parent);
    area->StretchToParent();
    T* joystick = area->gameObject()->template AddComponent<T>();
    joystick->BuildDefaultLook();
    return joystick;
  }

  // The joystick enabled first among those enabled now (the one input recordings sample).
  static DynamicJoystick* Active();

  // Reference pixels the handle may travel from the centre.
  float handleRange() const { return _handleRange; }
  void SetHandleRange(float range) { _handleRange = range > 0.0f ? range : 1.0f; }
  // Input lengths below this (0..1 of the range) read as 0.
  float deadZone() const { return _deadZone; }
  void SetDeadZone(float deadZone) { _deadZone = deadZone; }
  AxisOptions axisOptions() const { return _axisOptions; }
  void SetAxisOptions(AxisOptions options) { _axisOptions = options; }
  // Snapping turns an axis into -1, 0 or 1 (eight directions when both axes snap).
  bool snapX() const { return _snapX; }
  bool snapY() const { return _snapY; }
  void SetSnap(bool snapX, bool snapY) {
    _snapX = snapX;
    _snapY = snapY;
  }

  // The background (a child of the area) and the handle (a child of the background); hides the
  // background until the next press.
  void SetParts(RectTransform* background, RectTransform* handle);
  RectTransform* background() const { return _background.get(); }
  RectTransform* handle() const { return _handle.get(); }

  // -1..1 after axis options, dead zone and snapping.
  float Horizontal() const { return Axes().x; }
  float Vertical() const { return Axes().y; }
  Vector2 Direction() const { return Axes(); }
  // A finger is on the joystick.
  bool IsTouched() const { return _touched; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The event belongs to the finger that holds the joystick.
  bool IsOwnPointer(const PointerEventData& data) const { return _touched && data.pointerId == _pointerId; }
  // The finger is gone: not touched, background hidden; the input stays as it was.
  void EndTouch();
  // Input (0, 0) and the handle back at the centre.
  void ResetInput();

 private:
  void BuildDefaultLook();
  Vector2 Axes() const;
  Vector2 Processed(Vector2 raw) const;
  float Snap(float value, float length, bool snap) const;
  void FollowFinger(Vector2 screen);

  static inline std::vector<DynamicJoystick*> s_enabled;

  float _handleRange = 80.0f;
  float _deadZone = 0.0f;
  AxisOptions _axisOptions = AxisOptions::Both;
  bool _snapX = false;
  bool _snapY = false;
  Ref<RectTransform> _background;
  Ref<RectTransform> _handle;
  bool _touched = false;
  int _pointerId = 0;
  Vector2 _input;
};
