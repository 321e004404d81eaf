#pragma once

#include <cstdint>

// How a tween's progress (0..1 of its time) maps onto the way from its start to its end value.
enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  OutBack,  // overshoots the end a little, then settles on it
  InOutSine,
};

class Easing {
 public:
  // The eased fraction for a time fraction t. Exactly 0 at t <= 0 and exactly 1 at t >= 1 for
  // every ease, so a tween lands on its end value without rounding.
  static float Evaluate(Ease ease, float t);
};
