/*
 * Ties a collider's life to the shared PhysicsWorld, joined on construction and left on
 * destruction. Refresh does nothing without a slot, so fields can be set beforehand.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Debug.h"
#include "platform/physics/detail/PhysicsWorld.h"

Collider::Collider() : _world(PhysicsWorld::Join()) {}

Collider::~Collider() {
  // Removal must come before Leave, as it still uses the world.
  if (_slot != kNoSlot) _world->RemoveCollider(this, false);
  _world->Leave();
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  Refresh();
}

void Collider::SetIsStatic(bool isStatic) {
  if (_isStatic == isStatic) return;
  _isStatic = isStatic;
  Refresh();
}

void Collider::OnEnable() { _world->AddCollider(this); }

void Collider::OnDisable() { _world->RemoveCollider(this, true); }

void Collider::Refresh() {
  if (_slot != kNoSlot) _world->RefreshCollider(this);
}

float Collider::NonNegative(float value, const char* field) {
  // NaN fails this test too and becomes 0.
  if (value >= 0.0f) return value;
  Debug::Logf(Debug::Level::Warning, "collider ", field, " ", value, " is negative; 0 is used");
  return 0.0f;
}
