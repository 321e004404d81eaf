/*
 * Turns steering and tapping requests into queued pointer events through a small state machine.
 * Steer and Lift switch between Up and Holding, Tap enters TapDown, and Update alone carries a tap
 * through TapPause back to Up. Requests made during a tap are dropped, not stored.
 */
#include "app/BotFinger.h"

#include "platform/input/Input.h"

namespace {

// The drag is sent again only when the finger's point moves by more than this, in pixels.
constexpr float kMoveThreshold = 0.5f;

}  // namespace

bool BotFinger::TouchIsDown() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.fingerId == kPointerId && touch.phase != TouchPhase::Ended) return true;
  }
  return false;
}

void BotFinger::Update(float realDelta) {
  switch (_phase) {
    case Phase::Up: break;
    case Phase::Holding:
      if (!TouchIsDown()) _phase = Phase::Up;
      break;
    case Phase::TapDown:
      // Tap zeroes the count, so with kTapFrames at 3 the third Update after the press queues the
      // release.
      if (++_framesDown >= kTapFrames) {
        Input::QueuePointerUp(kPointerId, _position);
        _phase = Phase::TapPause;
        _pauseLeft = kTapPause;
      }
      break;
    case Phase::TapPause:
      _pauseLeft -= realDelta;
      if (_pauseLeft <= 0.0f) _phase = Phase::Up;
      break;
  }
}

void BotFinger::Steer(Vector2 rest, Vector2 axes, float reach) {
  if (tapping()) return;
  if (_phase == Phase::Up) {
    _press = rest;
    _position = rest;
    Input::QueuePointerDown(kPointerId, rest);
    _phase = Phase::Holding;
  }
  const Vector2 target = _press + axes * reach;
  // _position changes only when a move is queued, so small steps add up until they pass the
  // threshold.
  if ((target - _position).magnitude() <= kMoveThreshold) return;
  _position = target;
  Input::QueuePointerMove(kPointerId, target);
}

void BotFinger::Lift() {
  if (_phase != Phase::Holding) return;
  Input::QueuePointerUp(kPointerId, _position);
  _phase = Phase::Up;
}

void BotFinger::Tap(Vector2 point) {
  if (tapping()) return;
  // A held joystick is released first because both gestures share one pointer id.
  Lift();
  _position = point;
  Input::QueuePointerDown(kPointerId, point);
  _framesDown = 0;
  _phase = Phase::TapDown;
}
