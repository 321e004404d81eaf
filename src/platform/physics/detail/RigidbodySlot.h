#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class b2Body;
class Rigidbody;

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
