#pragma once

#include <cstdint>
#include <variant>

#include "platform/core/Callback.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

enum class TweenKind : uint8_t {
  Float,
  Vector2,
  Vector3,
  Color,
  Position,
  LocalPosition,
  Scale,
  Rotation,
  LocalRotation,
  PunchPosition,
  PunchScale,
  ShakePosition,
  ShakeScale,
  Jump,
  Callback,  // a callback placed in a sequence: fires when the sequence passes it
  Sequence,
};

enum class TweenState : uint8_t { Free, Alive, Dead };

// Up to four floats: a float, a vector, a colour or a quaternion, depending on the kind.
struct TweenValue {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
};

template <class T>
struct TweenAccess {
  Callback<T()> get;
  Callback<void(T)> set;
};

using TweenAccessor =
    std::variant<std::monostate, TweenAccess<float>, TweenAccess<Vector2>, TweenAccess<Vector3>, TweenAccess<Color>>;

// One pooled tween, sequence or sequence callback. Only the TweenManager touches it.
struct TweenSlot {
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint8_t kAllAxes = 0b111;
  static constexpr uint8_t kAxisY = 0b010;

  uint32_t generation = 1;
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Float;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  uint8_t axes = kAllAxes;  // position components the tween writes
  bool playing = true;
  bool started = false;  // the delay is over and the start value was read
  bool inLoop = false;   // the current loop has taken its first step
  bool realTime = false;
  bool hasTarget = false;
  bool fadeOut = false;
  bool callbackRunning = false;  // its own callback is running: callbacks cannot be replaced now

  int loops = 1;  // -1: endless
  int64_t completedLoops = 0;
  float duration = 0.0f;  // one loop; for a sequence, its timeline
  float delay = 0.0f;
  double delayElapsed = 0.0;
  double position = 0.0;  // seconds into the current loop

  TweenValue from;      // read when the tween starts
  TweenValue to;        // the end (for a fast rotation, the end quaternion once started)
  float power = 0.0f;   // jump height
  float spread = 0.0f;  // shake randomness in degrees, punch elasticity
  int count = 0;        // vibrato, number of jumps
  uint32_t seed = 0;    // shake offsets

  Ref<GameObject> animated;  // the object whose transform moves (transform kinds)
  Ref<GameObject> target;    // the object the tween belongs to, when hasTarget

  // Sequence links: a sequence lists its entries from firstChild through nextSibling.
  uint32_t parent = kNone;
  uint32_t firstChild = kNone;
  uint32_t lastChild = kNone;
  uint32_t nextSibling = kNone;
  float sequenceStart = 0.0f;    // an entry's place in its sequence's timeline
  float lastAppendStart = 0.0f;  // a sequence's last appended entry, for Join

  TweenAccessor access;
  Callback<void()> onComplete;
  Callback<void()> onUpdate;

  bool IsTransformKind() const { return kind >= TweenKind::Position && kind <= TweenKind::Jump; }
  // Delay plus every loop (one loop when endless): its length inside a sequence.
  double TotalTime() const {
    return static_cast<double>(delay) + static_cast<double>(duration) * (loops < 0 ? 1 : loops);
  }
  // Reads the start value. False when the animated object is gone.
  bool CaptureStart();
  // Shows the value `position` seconds into loop `loopIndex`. False when the animated object is gone.
  bool ApplyAt(int64_t loopIndex, double position);

 private:
  float Progress(int64_t loopIndex, double position) const;
  void ApplyValue(float eased, float increments);
  void ApplyTransform(Transform* transform, float eased, float timeFraction, float increments);
  Vector3 PunchOffset(float t) const;
  Vector3 ShakeOffset(float t) const;
  Vector3 ShakePoint(int k, int points) const;
};
