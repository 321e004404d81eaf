#pragma once

#include <box2d/box2d.h>

class PhysicsWorld;

// Which fixtures may touch, and where their contacts go. Two colliders touch when their layers
// collide, their height ranges overlap, they do not belong to the same body or object hierarchy,
// and at least one is a trigger or simulated (a non-kinematic rigid body): colliders that only
// follow their transforms never push each other. Contacts that involve a trigger are counted
// into the world's trigger pairs; solid contacts need no record.
class ContactRules final : public b2ContactFilter, public b2ContactListener {
 public:
  explicit ContactRules(PhysicsWorld& world) : _world(world) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  PhysicsWorld& _world;
};
