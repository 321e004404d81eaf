#pragma once

#include <vector>

#include "platform/math/Vector3.h"

// A generator of formation offsets: local positions in the ground plane around a root point.
class FormationBase {
 public:
  virtual ~FormationBase() = default;

  // Uniform scale of every point.
  float Spread = 1.0f;

  // Replaces `points` with the formation's offsets, in order. Reuses the vector's storage.
  virtual void EvaluatePoints(std::vector<Vector3>& points) const = 0;
};
