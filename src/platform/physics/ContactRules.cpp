#include "platform/physics/ContactRules.h"

#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

bool ContactRules::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const ColliderSlot& a = _world.SlotOf(*fixtureA);
  const ColliderSlot& b = _world.SlotOf(*fixtureB);
  if (!Physics::LayersCollide(a.effectiveLayer(), b.effectiveLayer())) return false;
  if (!(a.applied.bottom < b.applied.top && b.applied.bottom < a.applied.top)) return false;
  const bool trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
  if (!trigger && !_world.IsSimulated(a) && !_world.IsSimulated(b)) return false;
  if (a.rigidbodySlot == PhysicsWorld::kNoSlot && b.rigidbodySlot == PhysicsWorld::kNoSlot) {
    const Transform* ta = a.collider->transform();
    const Transform* tb = b.collider->transform();
    if (ta->IsChildOf(tb) || tb->IsChildOf(ta)) return false;
  }
  return true;
}

void ContactRules::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;
  auto ida = static_cast<uint32_t>(a->GetUserData().pointer);
  auto idb = static_cast<uint32_t>(b->GetUserData().pointer);
  _world._pairs.Touch(ida, _world._colliders[ida].collider, idb, _world._colliders[idb].collider);
}

void ContactRules::EndContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;
  _world._pairs.Untouch(static_cast<uint32_t>(a->GetUserData().pointer),
                        static_cast<uint32_t>(b->GetUserData().pointer));
}
