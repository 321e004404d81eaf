/*
 * Shapes a tween's time fraction with closed-form curves, each of which meets 0 at the start and 1
 * at the end.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/math/Mathf.h"

float Easing::Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * 0.5f;
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      // c3 = c1 + 1 makes the curve start at 0, since at u = -1 it is 1 - c3 + c1. Halfway, u =
      // -0.5 gives about 1.088.
      constexpr float c3 = c1 + 1.0f;
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
  }
  return t;
}
