/*
 * Decides whether two fixtures may make a solid contact. ShouldCollide discards sensors, layer
 * pairs that are switched off and pairs with no simulated body, then MayTouch compares height
 * ranges and ownership. Transforms are consulted only when the plain values in Standing cannot
 * settle it.
 */
#include "platform/physics/ContactRules.h"

#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

ContactRules::Standing ContactRules::StandingOf(const ColliderSlot& slot) {
  return {slot.applied.bottom, slot.applied.top, slot.rigidbodySlot, slot.root};
}

std::optional<bool> ContactRules::MayTouch(const Standing& a, const Standing& b) {
  // The comparisons are strict: ranges 0 to 2 and 2 to 3 share only an edge and do not touch.
  if (!(a.bottom < b.top && b.bottom < a.top)) return false;
  if (a.rigidbodySlot != PhysicsWorld::kNoSlot || b.rigidbodySlot != PhysicsWorld::kNoSlot)
    return a.rigidbodySlot != b.rigidbodySlot;
  if (a.root != b.root) return true;
  // Same root and no rigid body on either side: the answer depends on parentage, which Standing
  // does not hold.
  return std::nullopt;
}

bool ContactRules::MayTouch(const ColliderSlot& a, const ColliderSlot& b) {
  if (const std::optional<bool> decided = MayTouch(StandingOf(a), StandingOf(b))) return *decided;
  const Transform* ta = a.collider->transform();
  const Transform* tb = b.collider->transform();
  return !ta->IsChildOf(tb) && !tb->IsChildOf(ta);
}

bool ContactRules::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  if (fixtureA->IsSensor() || fixtureB->IsSensor()) return false;
  const ColliderSlot& a = _world.SlotOf(*fixtureA);
  const ColliderSlot& b = _world.SlotOf(*fixtureB);
  if (!Physics::LayersCollide(a.effectiveLayer(), b.effectiveLayer())) return false;
  if (!_world.IsSimulated(a) && !_world.IsSimulated(b)) return false;
  return MayTouch(a, b);
}
