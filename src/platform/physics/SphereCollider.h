#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

// A sphere: a circle on the plane, spanning its diameter in height. The radius scales with the
// largest axis of the transform's lossy scale.
class SphereCollider final : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  Vector3 center() const { return _center; }  // in the object's local space
  void SetCenter(Vector3 center);

  ColliderShape ComputeShape() const override;

 private:
  float _radius = 0.5f;
  Vector3 _center{};
};
