#pragma once

#include <cstdint>

#include "platform/core/Callback.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

class Transform;
struct TweenSlot;
enum class TweenKind : uint8_t;

// How a rotation tween turns towards its Euler target.
enum class RotateMode : uint8_t {
  Fast,          // the shortest way to the target orientation (at most 180 degrees)
  LocalAxisAdd,  // turns by the given angles about the local axes: (0, -360, 0) is a full spin
};

// Creates tweens in the engine's TweenManager. Transform tweens target the transform's object:
// they die silently with it. A null transform or a missing engine logs an error and returns a
// null handle. Durations are in seconds; a duration of 0 lands on the end at the first step.
class Tweens {
 public:
  // World position; the Y form moves the height alone.
  static Tween DoMove(Transform* transform, Vector3 end, float duration);
  static Tween DoMoveY(Transform* transform, float endY, float duration);
  static Tween DoLocalMove(Transform* transform, Vector3 end, float duration);
  static Tween DoLocalMoveY(Transform* transform, float endY, float duration);
  // Local scale.
  static Tween DoScale(Transform* transform, Vector3 end, float duration);
  static Tween DoScale(Transform* transform, float end, float duration);
  // World or local rotation towards Euler angles in degrees.
  static Tween DoRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween DoLocalRotate(Transform* transform, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);

  // Punches swing the local position (scale) towards start + punch and back, `vibrato` swings in
  // all (1..1000), each smaller than the last. Elasticity 0..1: how far a swing back passes the
  // start. Punches and shakes end exactly on their start value and default to the Linear ease.
  static Tween DoPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
  static Tween DoPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
  // Shakes move the local position (scale) through `vibrato` offsets (1..1000) of at most
  // `strength` per axis, alternating about one random direction and each turned off it by up to
  // `randomness` degrees (0..180), shrinking towards the end with `fadeOut`. The direction comes
  // from the seeded Random source when the shake is created.
  static Tween DoShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
  static Tween DoShakePosition(Transform* transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
  static Tween DoShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
  static Tween DoShakeScale(Transform* transform, float duration, float strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
  // World position along `numJumps` arcs (1..1000) to `end`: the way along the ground (and from
  // the start height to the end height) follows the ease; each arc rises `jumpPower` units above
  // that way as a sine of the time, so the top of a single jump comes half-way through it.
  static Tween DoJump(Transform* transform, Vector3 end, float jumpPower, int numJumps, float duration);

  // Any value through a getter (read once, when the tween starts) and a setter (every step).
  // Give such a tween a target with SetTarget when the callbacks point into an object.
  static Tween To(Callback<float()> getter, Callback<void(float)> setter, float end, float duration);
  static Tween To(Callback<Vector2()> getter, Callback<void(Vector2)> setter, Vector2 end, float duration);
  static Tween To(Callback<Vector3()> getter, Callback<void(Vector3)> setter, Vector3 end, float duration);
  static Tween To(Callback<Color()> getter, Callback<void(Color)> setter, Color end, float duration);
  // The same, named by the value type where an overload would be ambiguous.
  static Tween DoFloat(Callback<float()> getter, Callback<void(float)> setter, float end, float duration) {
    return To(getter, setter, end, duration);
  }
  static Tween DoVector2(Callback<Vector2()> getter, Callback<void(Vector2)> setter, Vector2 end, float duration) {
    return To(getter, setter, end, duration);
  }
  static Tween DoVector3(Callback<Vector3()> getter, Callback<void(Vector3)> setter, Vector3 end, float duration) {
    return To(getter, setter, end, duration);
  }
  static Tween DoColor(Callback<Color()> getter, Callback<void(Color)> setter, Color end, float duration) {
    return To(getter, setter, end, duration);
  }

 private:
  // A transform tween of `kind`, and its slot for the kind's own settings (nullptr if none made).
  static Tween Transformed(TweenKind kind, Transform* transform, Vector3 end, float duration, TweenSlot** slot);
  template <class T, TweenKind Kind>
  static Tween Valued(Callback<T()> getter, Callback<void(T)> setter, T end, float duration);
  static Tween Punch(TweenKind kind, Transform* transform, Vector3 punch, float duration, int vibrato,
                     float elasticity);
  static Tween Shake(TweenKind kind, Transform* transform, float duration, Vector3 strength, int vibrato,
                     float randomness, bool fadeOut);
};
