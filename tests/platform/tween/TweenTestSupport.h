#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace tween_test {

constexpr float kFrame = 1.0f / 60.0f;

inline std::string Str(Vector3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) { return (a - b).magnitude() <= tolerance; }

// A fresh engine, one object to animate and one plain value to tween, run frame by frame.
struct TweenFixture : ::testing::Test {
  float value = 0.0f;
  int frame = 0;
  Engine engine;
  GameObject* go = GameObject::Create("animated");

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      engine.Frame(kFrame);
    }
  }
  // Tweens `value` from its value when the tween starts to `end`, linearly.
  Tween AnimateValue(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
};

}  // namespace tween_test
