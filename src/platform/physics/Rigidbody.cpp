/*
 * Holds a body's settings and the pushes waiting for it, while the motion itself lives in the
 * shared PhysicsWorld and is reached through the body's slot. Without a slot, reads give zero or
 * false and writes are dropped. Forces never touch the velocity directly: they add up in pending
 * fields, already scaled by mass or step where the mode asks for it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Debug.h"
#include "platform/object/Transform.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/time/Time.h"

Rigidbody::Rigidbody() : _world(PhysicsWorld::Join()) {}

// A slot still held is given back first, since the world must not be used after Leave, which
// answers the constructor's Join.
Rigidbody::~Rigidbody() {
  if (_slot != kNoSlot) _world->RemoveRigidbody(this);
  _world->Leave();
}

float Rigidbody::NonNegative(float value, const char* field) {
  // NaN fails this comparison too, so it is also replaced by 0.
  if (value >= 0.0f) return value;
  Debug::Logf(Debug::Level::Warning, "rigid body ", field, " ", value, " is negative; 0 is used");
  return 0.0f;
}

void Rigidbody::SetMass(float kg) {
  if (kg > 0.0f) {
    _mass = kg;
    return;
  }
  Debug::Logf(Debug::Level::Warning, "rigid body mass ", kg, " is not positive; kept ", _mass);
}

void Rigidbody::SetDrag(float drag) { _drag = NonNegative(drag, "drag"); }
void Rigidbody::SetAngularDrag(float angularDrag) { _angularDrag = NonNegative(angularDrag, "angular drag"); }
void Rigidbody::SetGroundFriction(float friction) { _groundFriction = NonNegative(friction, "ground friction"); }

Vector3 Rigidbody::velocity() const { return _slot != kNoSlot ? _world->VelocityOf(*this) : Vector3{}; }

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (_slot != kNoSlot && !_isKinematic) _world->SetVelocityOf(*this, velocity);
}

float Rigidbody::angularVelocity() const { return _slot != kNoSlot ? _world->AngularVelocityOf(*this) : 0.0f; }

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  if (_slot != kNoSlot && !_isKinematic) _world->SetAngularVelocityOf(*this, degreesPerSecond);
}

bool Rigidbody::isGrounded() const { return _slot != kNoSlot && _world->IsGrounded(*this); }

// Every mode is reduced to a change of velocity at the time of the call, so a later SetMass
// doesn't alter it. With a step of 0.02 s, a Force of 10 on 2 kg adds 0.1 m/s, and an Impulse of
// 10 adds 5 m/s.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (_slot == kNoSlot || _isKinematic) return;
  const float step = Time::fixedDeltaTime();
  switch (mode) {
    case ForceMode::Force: _pendingVelocityChange += force * (step / _mass); break;
    case ForceMode::Acceleration: _pendingVelocityChange += force * step; break;
    case ForceMode::Impulse: _pendingVelocityChange += force / _mass; break;
    case ForceMode::VelocityChange: _pendingVelocityChange += force; break;
  }
}

// Modes that depend on inertia collect in a separate sum, because the inertia isn't known here.
void Rigidbody::AddTorque(float torque, ForceMode mode) {
  if (_slot == kNoSlot || _isKinematic) return;
  const float step = Time::fixedDeltaTime();
  switch (mode) {
    case ForceMode::Force: _pendingTorqueImpulse += torque * step; break;
    case ForceMode::Acceleration: _pendingAngularVelocityChange += torque * step; break;
    case ForceMode::Impulse: _pendingTorqueImpulse += torque; break;
    case ForceMode::VelocityChange: _pendingAngularVelocityChange += torque; break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
  if (_slot == kNoSlot || _isKinematic) return;
  Vector3 body = transform()->position();
  float distance = Vector3::Distance(body, position);
  if (radius > 0.0f && distance > radius) return;
  // At distance 4 of a radius of 10, 0.6 of the force remains.
  float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  Vector3 away = body - (position - Vector3::up() * upwardsModifier);
  // A body right at the shifted centre has no direction away from it and is pushed straight up.
  Vector3 direction = away.sqrMagnitude() > 1e-10f ? away.normalized() : Vector3::up();
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::OnEnable() {
  // Pushes left over from before a disable must not act on the newly added body.
  _pendingVelocityChange = {};
  _pendingAngularVelocityChange = 0.0f;
  _pendingTorqueImpulse = 0.0f;
  _world->AddRigidbody(this);
}

void Rigidbody::OnDisable() { _world->RemoveRigidbody(this); }
