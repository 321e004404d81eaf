#pragma once

#include <array>
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMask.h"

class b2Body;
class b2Fixture;
class Collider;
class Rigidbody;

// The physics world's record of an enabled collider.
struct ColliderSlot {
  Collider* collider = nullptr;  // nullptr: the slot is free
  b2Body* body = nullptr;        // its own body, or its rigid body's
  bool ownBody = false;
  uint32_t rigidbodySlot = UINT32_MAX;
  std::array<b2Fixture*, ColliderShape::kMaxPieces> fixtures{};
  // The pieces as placed in the body's frame (the frame fields are unused), and the heights.
  ColliderShape applied;
  int layer = 0;  // the object's layer as last seen (possibly out of range)
  bool sensor = false;

  // Out-of-range layers count as the default layer.
  int effectiveLayer() const { return LayerMask::IsValidLayer(layer) ? layer : LayerMask::kDefaultLayer; }
};

// The physics world's record of an enabled rigid body.
struct RigidbodySlot {
  Rigidbody* rigidbody = nullptr;  // nullptr: the slot is free
  b2Body* body = nullptr;
  // The pose last read from or written to the transform; a different transform means the game
  // moved the body.
  Vector3 position;
  Quaternion rotation;
  float planeAngle = 0.0f;
  float verticalVelocity = 0.0f;  // m/s
  // Lowest collider bottom below the body's position (0 without colliders), this step.
  float bottomOffset = 0.0f;
  bool grounded = false;
  bool kinematic = false;
  bool fixedRotation = false;
  float mass = 0.0f;  // as applied to the simulation
  bool massDirty = true;
};
