#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"

// The player bot's one finger on the screen, as a phone player's thumb. It holds the movement
// joystick (a press where the thumb rests, then a drag away from that point in the direction to
// walk) and taps buttons (a press and, a few frames later, a release at the same point; the
// joystick is let go first). Everything it does is queued into Input, so it reaches the interface
// and the joystick exactly as the window's touches do. Screen pixels, origin bottom-left.
class BotFinger {
 public:
  // The bot's touch: apart from the ids the window gives real touches (0 and up).
  static constexpr int kPointerId = 100;
  // Frames a tap holds the button down.
  static constexpr int kTapFrames = 3;
  // Real seconds after a tap before the next one: a panel has time to react to the first.
  static constexpr float kTapPause = 0.3f;

  // Call once per frame, first: advances a tap under way, and forgets a hold that Input no longer
  // has (all touches released when the window lost focus).
  void Update(float realDelta);

  // Holds the joystick: pressed at `rest` if the finger is up, then dragged to `rest` + `axes` *
  // `reach` (the point pressed first stays the joystick's centre).
  void Steer(Vector2 rest, Vector2 axes, float reach);
  // Lets the joystick go.
  void Lift();
  // Taps `point`; ignored while a tap is under way.
  void Tap(Vector2 point);

  bool holding() const { return _phase == Phase::Holding; }
  // A tap is under way or just done: nothing else should be asked of the finger now.
  bool tapping() const { return _phase == Phase::TapDown || _phase == Phase::TapPause; }
  Vector2 position() const { return _position; }

 private:
  enum class Phase : uint8_t { Up, Holding, TapDown, TapPause };

  static bool TouchIsDown();

  Phase _phase = Phase::Up;
  Vector2 _press;
  Vector2 _position;
  int _framesDown = 0;
  float _pauseLeft = 0.0f;
};
