/*
 * Turns one finger's press, drag and release into a pair of axes. OnPointerDown claims a pointer
 * id, and FollowFinger then keeps _input as the finger's offset from the background's centre
 * divided by the handle range; a release with that id, or disabling the component, clears it.
 * Readers go through Axes, which takes scripted axes first, then keys while no finger is down,
 * then _input, and runs the last two through Processed. Enabled joysticks share one list in enable
 * order, and its front is the active one.
 */
#include "platform/input/DynamicJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace {

// sin 22.5 degrees: a snapped axis reads 0 within 22.5 degrees of the other axis.
constexpr float kSnapThreshold = 0.38268343f;

// Opposite keys cancel out. Normalizing keeps a diagonal no longer than a straight press: W with D
// gives (1, 1), which becomes about (0.71, 0.71).
Vector2 KeyboardAxes() {
  auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
  float x =
      (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
  float y = (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
  return Vector2{x, y}.normalized();
}

}  // namespace

DynamicJoystick* DynamicJoystick::Active() { return s_enabled.empty() ? nullptr : s_enabled.front(); }

void DynamicJoystick::OnEnable() { s_enabled.push_back(this); }

void DynamicJoystick::OnDisable() {
  // std::remove keeps the order of the others, so the joystick enabled next after a removed front
  // becomes the active one.
  s_enabled.erase(std::remove(s_enabled.begin(), s_enabled.end(), this), s_enabled.end());
  // A joystick disabled under a finger lets go at once; otherwise it would come back still held,
  // with an old input.
  if (_touched) {
    EndTouch();
    ResetInput();
  }
}

void DynamicJoystick::BuildDefaultLook() {
  Image* area = gameObject()->AddComponent<Image>();
  area->SetColor(Color::clear());

  RectTransform* background = RectTransform::Create("Background", GetComponent<RectTransform>());
  background->SetSizeDelta({_handleRange * 2.0f, _handleRange * 2.0f});
  Image* ring = background->gameObject()->AddComponent<Image>();
  ring->SetSprite(UiSprite::Ring);
  ring->SetColor(Color(1.0f, 1.0f, 1.0f, 0.6f));
  ring->SetRaycastTarget(false);

  RectTransform* handle = RectTransform::Create("Handle", background);
  handle->SetSizeDelta({_handleRange, _handleRange});
  Image* disc = handle->gameObject()->AddComponent<Image>();
  disc->SetSprite(UiSprite::Circle);
  disc->SetColor(Color(1.0f, 1.0f, 1.0f, 0.8f));
  disc->SetRaycastTarget(false);

  SetParts(background, handle);
}

void DynamicJoystick::SetParts(RectTransform* background, RectTransform* handle) {
  _background = background;
  _handle = handle;
  if (background) background->gameObject()->SetActive(false);
}

void DynamicJoystick::OnPointerDown(const PointerEventData& data) {
  if (_touched) return;
  RectTransform* area = GetComponent<RectTransform>();
  RectTransform* background = _background.get();
  Vector2 touch;
  if (!area || !background || !area->ScreenPointToLocal(data.position, &touch)) return;
  _touched = true;
  _pointerId = data.pointerId;
  background->gameObject()->SetActive(true);
  UiLayout layout;
  Vector2 pivot;
  // Both points are in the area's local space, so their difference is the shift the background
  // needs: a pivot at (10, 0) and a touch at (50, 20) move it by (40, 20).
  if (background->ComputeLayout(&layout) && area->ScreenPointToLocal(layout.origin, &pivot))
    background->SetAnchoredPosition(background->anchoredPosition() + touch - pivot);
  FollowFinger(data.position);
}

void DynamicJoystick::OnDrag(const PointerEventData& data) {
  if (IsOwnPointer(data)) FollowFinger(data.position);
}

void DynamicJoystick::OnPointerUp(const PointerEventData& data) {
  if (!IsOwnPointer(data)) return;
  EndTouch();
  ResetInput();
}

void DynamicJoystick::FollowFinger(Vector2 screen) {
  RectTransform* area = GetComponent<RectTransform>();
  RectTransform* background = _background.get();
  UiLayout layout;
  Vector2 finger;
  Vector2 centre;
  if (!area || !background || !background->ComputeLayout(&layout) || !area->ScreenPointToLocal(screen, &finger) ||
      !area->ScreenPointToLocal(layout.ScreenCenter(), &centre))
    return;
  Vector2 offset = finger - centre;
  float distance = offset.magnitude();
  // With a range of 80 and an offset of (100, 0), the background moves by 20, the offset shrinks
  // to (80, 0) and the input becomes (1, 0). The range is above 0, so distance cannot be 0 in
  // these divisions.
  if (distance > _handleRange) {
    background->SetAnchoredPosition(background->anchoredPosition() + offset * ((distance - _handleRange) / distance));
    offset = offset * (_handleRange / distance);
  }
  _input = offset / _handleRange;
  if (RectTransform* handle = _handle.get()) handle->SetAnchoredPosition(offset);
}

void DynamicJoystick::EndTouch() {
  _touched = false;
  if (RectTransform* background = _background.get()) background->gameObject()->SetActive(false);
}

void DynamicJoystick::ResetInput() {
  _input = {};
  if (RectTransform* handle = _handle.get()) handle->SetAnchoredPosition({});
}

Vector2 DynamicJoystick::Axes() const {
  if (std::optional<Vector2> held = Input::scriptedAxes()) return *held;
  if (!_touched) {
    Vector2 keys = KeyboardAxes();
    // Opposite keys held together count as no keys, and the stored input is read instead.
    if (keys.sqrMagnitude() > 0.0f) return Processed(keys);
  }
  return Processed(_input);
}

Vector2 DynamicJoystick::Processed(Vector2 raw) const {
  // Unused axes go before the length is taken, so they cannot lift the input over the dead zone:
  // with Horizontal and a dead zone of 0.2, (0.1, 0.9) has length 0.1 and reads as (0, 0).
  if (_axisOptions == AxisOptions::Horizontal) raw.y = 0.0f;
  if (_axisOptions == AxisOptions::Vertical) raw.x = 0.0f;
  float length = raw.magnitude();
  if (length < _deadZone || length == 0.0f) return {};
  if (length > 1.0f) {
    raw = raw / length;
    length = 1.0f;
  }
  return {Snap(raw.x, length, _snapX), Snap(raw.y, length, _snapY)};
}

float DynamicJoystick::Snap(float value, float length, bool snap) const {
  if (!snap || value == 0.0f) return value;
  // For (0.9, 0.3) the length is about 0.95 and the threshold about 0.36, so x snaps to 1 and y to
  // 0. With a single axis there is no angle to judge, and whatever is not 0 snaps to -1 or 1.
  if (_axisOptions != AxisOptions::Both || std::fabs(value) >= length * kSnapThreshold)
    return value > 0.0f ? 1.0f : -1.0f;
  return 0.0f;
}
