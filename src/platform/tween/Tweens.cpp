/*
 * Builds tweens by picking a kind, getting a slot from the TweenManager and filling in the
 * settings that kind needs. Transform tweens go through Transformed, getter and setter tweens
 * through Valued. The start value is not read here: TweenSlot::CaptureStart does that when the
 * tween starts, so an object may still move between creation and start. Several kinds reuse the
 * same slot fields for different things, so what is stored here has to match how TweenSlot reads
 * it.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/tween/TweenManager.h"

namespace {

// Vibrato and jump counts beyond this are no longer visible and would only cost precision.
constexpr int kMaxCount = 1000;
// Also lifts 0 and negative counts to 1, so there is at least one swing, offset or arc.
int ClampCount(int n) { return Mathf::Clamp(n, 1, kMaxCount); }

// These overloads must place components in the order TweenSlot's FromValue reads them back, for
// instance a colour's alpha in w.
TweenValue ValueOf(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
TweenValue ValueOf(Vector2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
TweenValue ValueOf(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
TweenValue ValueOf(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Callers pass an uninitialised pointer, so `*slot` is cleared before the early return; they can
// then test it whether or not a manager exists. They use the slot only to finish the setup and do
// not keep it.
Tween Tweens::Transformed(TweenKind kind, Transform* transform, Vector3 end, float duration, TweenSlot** slot) {
  *slot = nullptr;
  TweenManager* m = TweenManager::Require("Tween");
  if (!m) return {};
  const Tween t = m->CreateTransformTween(kind, transform, end, duration);
  *slot = m->Resolve(t);
  return t;
}

// TweenSlot picks the conversion by the accessor's type T, not by Kind, so the two must be paired
// correctly by the caller.
template <class T, TweenKind Kind>
Tween Tweens::Valued(Callback<T()> getter, Callback<void(T)> setter, T end, float duration) {
  TweenManager* m = TweenManager::Require("Tween");
  if (!m) return {};
  // Both are needed: the getter supplies the start value and the setter receives each step.
  if (!getter || !setter) {
    Debug::LogError("Tween: a value tween needs a getter and a setter; nothing created");
    return {};
  }
  const Tween t = m->Create(Kind, duration);
  TweenSlot* s = m->Resolve(t);
  s->access = TweenAccess<T>{getter, setter};
  s->to = ValueOf(end);
  return t;
}

Tween Tweens::DoMove(Transform* transform, Vector3 end, float duration) {
  TweenSlot* s;
  return Transformed(TweenKind::Position, transform, end, duration, &s);
}

// The zeros for x and z never reach the object, because the axis mask makes each step keep its
// current x and z. An object at (1, 2, 3) with endY 5 ends at (1, 5, 3), and other code can move
// it sideways meanwhile.
Tween Tweens::DoMoveY(Transform* transform, float endY, float duration) {
  TweenSlot* s;
  Tween t = Transformed(TweenKind::Position, transform, {0.0f, endY, 0.0f}, duration, &s);
  if (s) s->axes = TweenSlot::kAxisY;
  return t;
}

Tween Tweens::DoLocalMove(Transform* transform, Vector3 end, float duration) {
  TweenSlot* s;
  return Transformed(TweenKind::LocalPosition, transform, end, duration, &s);
}

// As in DoMoveY, but the x and z kept are those of the local position.
Tween Tweens::DoLocalMoveY(Transform* transform, float endY, float duration) {
  TweenSlot* s;
  Tween t = Transformed(TweenKind::LocalPosition, transform, {0.0f, endY, 0.0f}, duration, &s);
  if (s) s->axes = TweenSlot::kAxisY;
  return t;
}

Tween Tweens::DoScale(Transform* transform, Vector3 end, float duration) {
  TweenSlot* s;
  return Transformed(TweenKind::Scale, transform, end, duration, &s);
}

Tween Tweens::DoScale(Transform* transform, float end, float duration) {
  return DoScale(transform, Vector3{end, end, end}, duration);
}

// The mode decides what endEuler means. For 370 degrees about y, Fast heads for the orientation at
// 10 degrees, while LocalAxisAdd turns through all 370 from the start rotation.
Tween Tweens::DoRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
  TweenSlot* s;
  Tween t = Transformed(TweenKind::Rotation, transform, endEuler, duration, &s);
  if (s) s->rotateMode = mode;
  return t;
}

Tween Tweens::DoLocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
  TweenSlot* s;
  Tween t = Transformed(TweenKind::LocalRotation, transform, endEuler, duration, &s);
  if (s) s->rotateMode = mode;
  return t;
}

// The punch vector travels in the slot's `to` as an offset from the start, not as an end position
// or scale.
Tween Tweens::Punch(TweenKind kind, Transform* transform, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
  TweenSlot* s;
  Tween t = Transformed(kind, transform, punch, duration, &s);
  if (s) {
    // The swing already has its own shape over time; another ease would bunch the swings together
    // at one end.
    s->ease = Ease::Linear;
    s->count = ClampCount(vibrato);
    // For punches `spread` is the factor on backward swings: 0 stops them at the start value, 1
    // leaves them at full size.
    s->spread = Mathf::Clamp01(elasticity);
  }
  return t;
}

Tween Tweens::DoPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(TweenKind::PunchPosition, transform, punch, duration, vibrato, elasticity);
}

Tween Tweens::DoPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(TweenKind::PunchScale, transform, punch, duration, vibrato, elasticity);
}

Tween Tweens::Shake(TweenKind kind, Transform* transform, float duration, Vector3 strength, int vibrato,
                    float randomness, bool fadeOut) {
  TweenSlot* s;
  Tween t = Transformed(kind, transform, strength, duration, &s);
  if (s) {
    s->ease = Ease::Linear;
    s->count = ClampCount(vibrato);
    // For shakes the same field holds degrees: 0 keeps all offsets on one line through the start.
    s->spread = Mathf::Clamp(randomness, 0.0f, 180.0f);
    s->fadeOut = fadeOut;
    // Drawn once and stored, since the offsets are recomputed from it at each step. A new seed
    // midway would make the shake jump; keeping it means repeated loops replay the same offsets.
    s->seed = Random::NextUInt();
  }
  return t;
}

Tween Tweens::DoShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                              bool fadeOut) {
  return Shake(TweenKind::ShakePosition, transform, duration, strength, vibrato, randomness, fadeOut);
}

// One number limits all three axes alike.
Tween Tweens::DoShakePosition(Transform* transform, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
  return DoShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::DoShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut) {
  return Shake(TweenKind::ShakeScale, transform, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::DoShakeScale(Transform* transform, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
  return DoShakeScale(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// Leaves the ease alone, unlike Punch and Shake, because here it shapes only the way to `end` and
// not the arcs. jumpPower is not clamped, so a negative value makes the arcs dip below that way.
Tween Tweens::DoJump(Transform* transform, Vector3 end, float jumpPower, int numJumps, float duration) {
  TweenSlot* s;
  Tween t = Transformed(TweenKind::Jump, transform, end, duration, &s);
  if (s) {
    s->power = jumpPower;
    s->count = ClampCount(numJumps);
  }
  return t;
}

// Each overload fixes a value type together with its matching TweenKind, which keeps the pairing
// that Valued relies on in one place.
Tween Tweens::To(Callback<float()> getter, Callback<void(float)> setter, float end, float duration) {
  return Valued<float, TweenKind::Float>(getter, setter, end, duration);
}

Tween Tweens::To(Callback<Vector2()> getter, Callback<void(Vector2)> setter, Vector2 end, float duration) {
  return Valued<Vector2, TweenKind::Vector2>(getter, setter, end, duration);
}

Tween Tweens::To(Callback<Vector3()> getter, Callback<void(Vector3)> setter, Vector3 end, float duration) {
  return Valued<Vector3, TweenKind::Vector3>(getter, setter, end, duration);
}

Tween Tweens::To(Callback<Color()> getter, Callback<void(Color)> setter, Color end, float duration) {
  return Valued<Color, TweenKind::Color>(getter, setter, end, duration);
}
