#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <optional>

class PhysicsWorld;
class Transform;

struct ColliderSlot;

// Which colliders may touch. Two colliders touch when their layers collide, their height ranges
// overlap and they do not belong to the same rigid body or object hierarchy. Of those, a pair
// with a trigger overlaps as the world's trigger pass finds it; the simulation's contacts are
// solid ones only, where at least one collider is simulated (on a non-kinematic rigid body):
// colliders that only follow their transforms never push each other.
class ContactRules final : public b2ContactFilter {
 public:
  explicit ContactRules(PhysicsWorld& world) : _world(world) {}

  // Heights, bodies and hierarchies (roots as the colliders were last placed, as every physics
  // step places them); the caller checks the layers.
  static bool MayTouch(const ColliderSlot& a, const ColliderSlot& b);
  static constexpr uint32_t kNoRigidbody = UINT32_MAX;  // the rigid body slot of a collider on none
  // What the rule reads of a collider besides its hierarchy.
  struct Standing {
    float bottom = 0.0f;
    float top = 0.0f;
    uint32_t rigidbodySlot = kNoRigidbody;
    const Transform* root = nullptr;
  };
  static Standing StandingOf(const ColliderSlot& slot);
  // The rule from heights, bodies and roots alone; nullopt when only the hierarchy can tell
  // (the same root and no rigid body).
  static std::optional<bool> MayTouch(const Standing& a, const Standing& b) {
    if (!(a.bottom < b.top && b.bottom < a.top)) return false;
    if (a.rigidbodySlot != kNoRigidbody || b.rigidbodySlot != kNoRigidbody) return a.rigidbodySlot != b.rigidbodySlot;
    if (a.root != b.root) return true;
    return std::nullopt;
  }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  PhysicsWorld& _world;
};
