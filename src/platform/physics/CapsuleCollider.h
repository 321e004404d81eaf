#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

// A capsule along one local axis. Upright it is a circle on the plane; tipped over it is a
// stadium (a box between two circles). The radius scales with the larger of the two other axes
// of the lossy scale, the height with the capsule's own axis; the height is at least 2 × radius.
class CapsuleCollider final : public Collider {
 public:
  enum class Direction : uint8_t { X = 0, Y = 1, Z = 2 };

  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }  // end to end, caps included
  void SetHeight(float height);
  Vector3 center() const { return _center; }  // in the object's local space
  void SetCenter(Vector3 center);
  Direction direction() const { return _direction; }
  void SetDirection(Direction direction);

  ColliderShape ComputeShape() const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  Vector3 _center{};
  Direction _direction = Direction::Y;
};
