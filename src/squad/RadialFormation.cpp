#include "squad/RadialFormation.h"

#include <cmath>

#include "platform/math/Mathf.h"

void RadialFormation::EvaluatePoints(std::vector<Vector3>& points) const {
  points.clear();
  if (_amount < 2) {
    points.push_back(Vector3::zero());
    return;
  }
  const int rings = _rings > 0 ? _rings : 1;
  const int amountPerRing = _amount / rings;
  if (amountPerRing <= 0) return;
  float ringOffset = 0.0f;
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < amountPerRing; ++j) {
      // The 180 is added to the radian angle as a plain number, as the layout was tuned with it.
      const float angle = static_cast<float>(j) * Mathf::PI * (2.0f * _rotations) / static_cast<float>(amountPerRing) +
                          (i % 2 == 1 ? _nthOffset : 180.0f);
      const float radius = _radius + ringOffset + _radiusGrowthMultiplier * static_cast<float>(j);
      points.push_back({std::cos(angle) * radius * Spread, 0.0f, std::sin(angle) * radius * Spread});
    }
    ringOffset += _ringOffset;
  }
}
