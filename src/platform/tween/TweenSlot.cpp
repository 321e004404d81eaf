/*
 * Evaluates one tween slot at a given time. CaptureStart reads the start value into `from`; after
 * that, ApplyAt turns a loop index and a time into progress, eases it, and writes the result
 * through the setter in `access` or to the animated object's Transform. CaptureStart has to come
 * first: until then `from` is not the real start, and a fast rotation's `to` still holds Euler
 * angles. Each value is computed afresh from `from`, `to` and the time, not added to the last one,
 * so steps of uneven length build up no error.
 */
#include "platform/tween/TweenSlot.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Transform.h"

namespace {

// Exact at both ends: t = 0 gives a, t = 1 gives b.
float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// Each increment shifts the result by one whole a-to-b distance. From 2 to 5 with t = 0.5 and
// increments = 2 gives 3.5 + 6 = 9.5.
TweenValue Mix(TweenValue a, TweenValue b, float t, float increments) {
  return {Mix(a.x, b.x, t) + (b.x - a.x) * increments, Mix(a.y, b.y, t) + (b.y - a.y) * increments,
          Mix(a.z, b.z, t) + (b.z - a.z) * increments, Mix(a.w, b.w, t) + (b.w - a.w) * increments};
}

TweenValue ToValue(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
TweenValue ToValue(Vector2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
TweenValue ToValue(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
TweenValue ToValue(Color c) { return {c.r, c.g, c.b, c.a}; }
TweenValue ToValue(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 AsVector3(TweenValue v) { return {v.x, v.y, v.z}; }
Quaternion AsQuaternion(TweenValue v) { return {v.x, v.y, v.z, v.w}; }

template <class T>
T FromValue(TweenValue v);
template <>
float FromValue<float>(TweenValue v) {
  return v.x;
}
template <>
Vector2 FromValue<Vector2>(TweenValue v) {
  return {v.x, v.y};
}
template <>
Vector3 FromValue<Vector3>(TweenValue v) {
  return {v.x, v.y, v.z};
}
template <>
Color FromValue<Color>(TweenValue v) {
  return {v.x, v.y, v.z, v.w};
}

// A well-mixed 32-bit hash: shake offsets are drawn from (seed, index) so that none is stored.
uint32_t Hash(uint32_t seed, uint32_t n) {
  uint32_t h = seed ^ (n * 0x9E3779B9u);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1; converting all
// 32 bits could round up to 1.
float Unit01(uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

// Uses hash indices n and n + 1. An even z with an even angle about the z axis spreads the
// directions evenly over the sphere.
Vector3 UnitVector(uint32_t seed, uint32_t n) {
  float z = 2.0f * Unit01(Hash(seed, n)) - 1.0f;
  float phi = 2.0f * Mathf::PI * Unit01(Hash(seed, n + 1));
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Components whose bit is clear keep their current value: axes 0b010 with value (0, 5, 0) and
// current (1, 2, 3) gives (1, 5, 3).
Vector3 ApplyAxes(Vector3 value, Vector3 current, uint8_t axes) {
  if (!(axes & 0b001)) value.x = current.x;
  if (!(axes & 0b010)) value.y = current.y;
  if (!(axes & 0b100)) value.z = current.z;
  return value;
}

}  // namespace

bool TweenSlot::CaptureStart() {
  if (!IsTransformKind()) {
    std::visit(
        [this](auto& a) {
          // Slots without an accessor hold monostate and have no start value to read.
          if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) from = ToValue(a.get());
        },
        access);
    return true;
  }
  GameObject* go = animated.get();
  if (!go) return false;
  Transform* t = go->transform();
  switch (kind) {
    case TweenKind::Position:
    case TweenKind::Jump: from = ToValue(t->position()); break;
    case TweenKind::LocalPosition:
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition: from = ToValue(t->localPosition()); break;
    case TweenKind::Scale:
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale: from = ToValue(t->localScale()); break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
      from = ToValue(kind == TweenKind::Rotation ? t->rotation() : t->localRotation());
      // Replaces the Euler angles in place, so this may run only once for a given `to`: a second
      // pass would read quaternion components as degrees. LocalAxisAdd keeps its angles, because a
      // quaternion cannot tell 360 degrees from 0.
      if (rotateMode == RotateMode::Fast) to = ToValue(Quaternion::Euler(AsVector3(to)));
      break;
    default: break;
  }
  return true;
}

bool TweenSlot::ApplyAt(int64_t loopIndex, double at) {
  const float timeFraction = Progress(loopIndex, at);
  const float eased = Easing::Evaluate(ease, timeFraction);
  // The loop index counts the finished loops, so the first loop adds nothing and each later one
  // starts where the previous one ended.
  const float increments = loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
  if (!IsTransformKind()) {
    ApplyValue(eased, increments);
    return true;
  }
  GameObject* go = animated.get();
  if (!go) return false;
  ApplyTransform(go->transform(), eased, timeFraction, increments);
  return true;
}

// A duration of 0 counts as complete at once, which also avoids the division. Odd yoyo loops are
// mirrored before easing, so the way back retraces the same curve: 0.5 s into a 2 s loop gives
// 0.25 in loop 0 and 0.75 in loop 1.
float TweenSlot::Progress(int64_t loopIndex, double at) const {
  float p = duration > 0.0f ? static_cast<float>(at / static_cast<double>(duration)) : 1.0f;
  p = Mathf::Clamp01(p);
  if (loopType == LoopType::Yoyo && (loopIndex & 1) != 0) p = 1.0f - p;
  return p;
}

void TweenSlot::ApplyValue(float eased, float increments) {
  const TweenValue v = Mix(from, to, eased, increments);
  std::visit(
      [v](auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (!std::is_same_v<A, std::monostate>) {
          using T = std::decay_t<decltype(a.get())>;
          a.set(FromValue<T>(v));
        }
      },
      access);
}

void TweenSlot::ApplyTransform(Transform* t, float eased, float timeFraction, float increments) {
  const Vector3 start = AsVector3(from);
  switch (kind) {
    case TweenKind::Position: {
      const Vector3 p = AsVector3(Mix(from, to, eased, increments));
      t->SetPosition(axes == kAllAxes ? p : ApplyAxes(p, t->position(), axes));
      break;
    }
    case TweenKind::LocalPosition: {
      const Vector3 p = AsVector3(Mix(from, to, eased, increments));
      t->SetLocalPosition(axes == kAllAxes ? p : ApplyAxes(p, t->localPosition(), axes));
      break;
    }
    case TweenKind::Scale: t->SetLocalScale(AsVector3(Mix(from, to, eased, increments))); break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      const Quaternion q0 = AsQuaternion(from);
      Quaternion q;
      if (rotateMode == RotateMode::LocalAxisAdd) {
        // Scales the angles before making the quaternion, so turns beyond 180 degrees survive: (0,
        // -360, 0) at 0.5 is -180 about y, and one increment more makes it -540. Multiplying on
        // the right turns about the object's own axes.
        q = q0 * Quaternion::Euler(AsVector3(to) * (eased + increments));
      } else {
        const Quaternion q1 = AsQuaternion(to);
        // Both ends are taken as stored rather than through Slerp. Eased values outside 0..1 hold
        // at the nearer end, and increments have no effect here.
        q = eased >= 1.0f ? q1 : (eased <= 0.0f ? q0 : Quaternion::Slerp(q0, q1, eased));
      }
      if (kind == TweenKind::Rotation) {
        t->SetRotation(q);
      } else {
        t->SetLocalRotation(q);
      }
      break;
    }
    case TweenKind::PunchPosition: t->SetLocalPosition(start + PunchOffset(eased)); break;
    case TweenKind::PunchScale: t->SetLocalScale(start + PunchOffset(eased)); break;
    case TweenKind::ShakePosition: t->SetLocalPosition(start + ShakeOffset(eased)); break;
    case TweenKind::ShakeScale: t->SetLocalScale(start + ShakeOffset(eased)); break;
    case TweenKind::Jump: {
      Vector3 p = AsVector3(Mix(from, to, eased, increments));
      // The height follows the unmodified time, not the ease. With power 3 and 2 jumps, a quarter
      // of the time gives |sin(pi / 2)| * 3 = 3. The last instant skips the sine, whose float
      // value at multiples of pi is not exactly 0, so the jump lands exactly on its end.
      if (timeFraction < 1.0f) p.y += power * std::fabs(std::sin(Mathf::PI * static_cast<float>(count) * timeFraction));
      t->SetPosition(p);
      break;
    }
    default: break;
  }
}

// `to` holds the punch vector and `count` the half-waves, under an envelope falling from 1 to 0.
// With count 3 and spread 0.4, t = 0.5 gives sin(1.5 pi) * 0.5 = -0.5, reduced to -0.2 of the
// punch; only backward swings are reduced.
Vector3 TweenSlot::PunchOffset(float t) const {
  if (t <= 0.0f || t >= 1.0f) return Vector3::zero();
  float swing = std::sin(Mathf::PI * static_cast<float>(std::max(count, 1)) * t) * (1.0f - t);
  if (swing < 0.0f) swing *= spread;
  return AsVector3(to) * swing;
}

Vector3 TweenSlot::ShakeOffset(float t) const {
  if (t <= 0.0f || t >= 1.0f) return Vector3::zero();
  // The way runs from the start through `points` offsets and back to the start.
  const int points = std::max(count, 1);
  // With 3 points there are 4 segments: t = 0.4 gives f = 1.6, which is 60% of the way from point
  // 1 to point 2.
  const float f = t * static_cast<float>(points + 1);
  const int segment = std::min(static_cast<int>(f), points);
  const float u = f - static_cast<float>(segment);
  const Vector3 a = segment == 0 ? Vector3::zero() : ShakePoint(segment, points);
  const Vector3 b = segment + 1 > points ? Vector3::zero() : ShakePoint(segment + 1, points);
  return a * (1.0f - u) + b * u;
}

Vector3 TweenSlot::ShakePoint(int k, int points) const {
  // Alternates about one random direction; each offset is turned off it by up to `spread` degrees.
  const Vector3 base = UnitVector(seed, 0);
  // A stride of 4 keeps the draws apart: the base direction uses indices 0 and 1, point 1 uses 6
  // to 8, point 2 uses 10 to 12.
  const auto n = static_cast<uint32_t>(k) * 4u;
  const float angle = spread * (2.0f * Unit01(Hash(seed, n + 2)) - 1.0f);
  Vector3 dir = Quaternion::AngleAxis(angle, UnitVector(seed, n + 3)) * (k % 2 == 1 ? base : -base);
  // The first offset keeps full strength and the last 1 / points of it: 1, 0.75, 0.5 and 0.25 for
  // 4 points.
  if (fadeOut) dir *= 1.0f - static_cast<float>(k - 1) / static_cast<float>(points);
  return Vector3::Scale(dir, AsVector3(to));
}
