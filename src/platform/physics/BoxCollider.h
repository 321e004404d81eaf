#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

// A box: an oriented rectangle on the plane, turned by the transform's yaw, spanning its
// vertical extent. A box tilted out of the plane is covered by the smallest such prism around it.
class BoxCollider final : public Collider {
 public:
  Vector3 size() const { return _size; }  // full extents in the object's local space
  void SetSize(Vector3 size);
  Vector3 center() const { return _center; }
  void SetCenter(Vector3 center);

  ColliderShape ComputeShape() const override;

 private:
  Vector3 _size{1.0f, 1.0f, 1.0f};
  Vector3 _center{};
};
