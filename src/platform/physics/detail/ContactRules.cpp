/*
 * Filters the simulation's fixture pairs: ShouldCollide maps both fixtures to their slots and
 * tests sensors, layers and simulation before MayTouch compares heights, bodies and roots.
 */
#include "platform/physics/detail/ContactRules.h"

#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/PhysicsWorld.h"

ContactRules::Standing ContactRules::StandingOf(const ColliderSlot& slot) {
  static_assert(kNoRigidbody == PhysicsWorld::kNoSlot, "a collider on no rigid body reads as on none");
  return {slot.applied.bottom, slot.applied.top, slot.rigidbodySlot, slot.root};
}

bool ContactRules::MayTouch(const ColliderSlot& a, const ColliderSlot& b) {
  // Separate branches under one root may still touch, so an open answer needs the slower walk
  // through the transforms' parents.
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
  // Filters out pairs such as a follower against a static or kinematic collider.
  if (!_world.IsSimulated(a) && !_world.IsSimulated(b)) return false;
  return MayTouch(a, b);
}
