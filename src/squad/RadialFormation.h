#pragma once

#include "squad/FormationBase.h"

// Points on rings around the root point: `_amount` points split evenly over `_rings` rings.
// With the defaults N points stand evenly on a circle of radius 1; a single point stands on the
// root point. `_amount` not a multiple of `_rings` yields fewer points (integer division).
class RadialFormation : public FormationBase {
 public:
  int _amount = 10;                      // number of points
  float _radius = 1.0f;                  // radius of the first ring, world units
  float _radiusGrowthMultiplier = 0.0f;  // radius added per point along a ring
  float _rotations = 1.0f;               // turns a ring's points span
  int _rings = 1;
  float _ringOffset = 1.0f;  // radius added per ring
  float _nthOffset = 0.0f;   // angle added on odd rings, radians

  void SetCrowdAmount(int amount) { _amount = amount; }
  void EvaluatePoints(std::vector<Vector3>& points) const override;
};
