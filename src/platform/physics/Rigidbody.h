#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"

class PhysicsWorld;

// How AddForce and AddTorque change the motion.
enum class ForceMode : uint8_t {
  Force = 0,           // newtons, spread over one physics step (mass counts)
  Acceleration = 1,    // m/s², over one physics step (mass ignored)
  Impulse = 2,         // N·s, at once (mass counts)
  VelocityChange = 3,  // m/s, at once (mass ignored)
};

// A body moved by the physics: on the ground plane through the 2D simulation (with its
// colliders, those of its object and of descendants without a rigid body of their own), and in
// height by a simple integrator that lands it on y = 0 or on the highest collider top under it.
// Its transform is written after every physics step: position, and yaw turned by the simulation
// (any tilt is kept).
//
// A kinematic body follows its transform instead, pushes simulated bodies and ignores forces.
// Settings take effect at the next physics step; forces added while the object is inactive are
// dropped.
class Rigidbody final : public Behaviour {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody&) = delete;
  Rigidbody& operator=(const Rigidbody&) = delete;
  ~Rigidbody() override;

  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
  float mass() const { return _mass; }  // kg
  void SetMass(float kg);
  // Linear and angular damping, per second (0: none).
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  // Sliding friction coefficient against the ground while the body rests on it (0: none).
  float groundFriction() const { return _groundFriction; }
  void SetGroundFriction(float friction);
  bool freezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze) { _freezeRotation = freeze; }

  // m/s; zero while the body is not simulated.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  // Yaw rate, degrees per second about the vertical.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Whether the last step left the body resting on the ground or a collider top.
  bool isGrounded() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // About the vertical axis, in the sense of increasing yaw: N·m for Force and Impulse (N·m·s),
  // degrees/s² for Acceleration and degrees/s for VelocityChange.
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`, shifted down by `upwardsModifier` for the direction (which
  // lifts bodies), falling off linearly to nothing at `radius` (radius 0: no falloff). Bodies
  // beyond the radius are not pushed. Distances are measured to the body's position.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  static float NonNegative(float value, const char* field);

  PhysicsWorld* _world;
  uint32_t _slot = kNoSlot;
  bool _isKinematic = false;
  bool _useGravity = true;
  bool _freezeRotation = false;
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  float _groundFriction = 0.6f;
  // Waiting for the next step: changes of velocity (m/s) and yaw rate (degrees/s).
  Vector3 _pendingVelocityChange{};
  float _pendingAngularVelocityChange = 0.0f;
  float _pendingTorqueImpulse = 0.0f;  // N·m·s, turned into a yaw rate by the body's inertia
};
