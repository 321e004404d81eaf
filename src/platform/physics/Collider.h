#pragma once

#include <cstdint>

#include "platform/object/Behaviour.h"
#include "platform/physics/ColliderShape.h"

class PhysicsWorld;
class Rigidbody;

// A solid or trigger volume of a GameObject, on its object's layer.
//
// The physics is flat: a collider is a footprint on the ground plane with a height range, taken
// from its transform (position, yaw, lossy scale) at every physics step. While it is enabled on an
// active object it takes part in contacts, trigger events and queries.
//
// A collider belongs to the rigid body on its object or its nearest ancestor, found when the
// collider is enabled; without one it is moved by its transform and pushes only rigid bodies.
// Colliders of one rigid body, or of one object and its descendants without rigid bodies, never
// touch each other.
//
// Triggers: when two colliders start to overlap and at least one is a trigger, every behaviour
// (enabled or not) of both objects, and of an attached rigid body's object, gets
// OnTriggerEnter(the other collider) after the physics step, and OnTriggerExit once when they
// part. A pair also parts,
// with its exit delivered at once, when either collider is disabled, its object deactivated or
// destroyed; an inactive object's behaviours are not called.
class Collider : public Behaviour {
 public:
  Collider();
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // Scenery that does not move on its own: a static body, cheaper than one that follows its
  // transform. It is still moved if its transform is.
  bool isStatic() const { return _isStatic; }
  void SetIsStatic(bool isStatic);
  Rigidbody* attachedRigidbody() const { return _attachedRigidbody; }

  // The collider as the physics sees it, from its transform and fields now.
  virtual ColliderShape ComputeShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Applies a change of a shaping field at once, so that queries see it.
  void Refresh();
  // A length field: negative values are logged and taken as 0.
  static float NonNegative(float value, const char* field);

 private:
  friend class PhysicsWorld;
  static constexpr uint32_t kNoSlot = UINT32_MAX;

  PhysicsWorld* _world;
  Rigidbody* _attachedRigidbody = nullptr;
  uint32_t _slot = kNoSlot;
  bool _isTrigger = false;
  bool _isStatic = false;
};
