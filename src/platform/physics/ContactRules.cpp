#include "platform/physics/ContactRules.h"

#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

bool ContactRules::MayTouch(const ColliderSlot& a, const ColliderSlot& b) {
  if (!(a.applied.bottom < b.applied.top && b.applied.bottom < a.applied.top)) return false;
  if (a.rigidbodySlot != PhysicsWorld::kNoSlot || b.rigidbodySlot != PhysicsWorld::kNoSlot)
    return a.rigidbodySlot != b.rigidbodySlot;
  if (a.root != b.root) return true;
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
