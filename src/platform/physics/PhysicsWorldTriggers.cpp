#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/ContactRules.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrismQueries.h"
#include "platform/physics/QueryTrees.h"

// Trigger overlaps: each trigger asks the query trees of the layers it collides with for the
// colliders in its bounds and tests their shapes against its own, as the simulation's sensors
// would, without a body in the simulation for either.

namespace {

// A collider on a static body of its own; two of them never touch.
bool IsOnStaticBody(const ColliderSlot& s) { return s.ownBody && s.fixed; }

}  // namespace

int PhysicsWorld::TouchableLayers(int layer) {
  int mask = 0;
  for (int other = 0; other < LayerMask::kLayerCount; ++other)
    if (Physics::LayersCollide(layer, other)) mask |= LayerMask::MaskOf(other);
  return mask;
}

void PhysicsWorld::FindTriggerOverlaps() {
  _pairs.BeginStep();
  for (uint32_t t : _triggers) {
    const ColliderSlot& trigger = _colliders[t];
    if (trigger.applied.pieceCount == 0) continue;
    const b2Transform frame = PlacementOf(trigger);
    const b2AABB bounds = PrismQueries::BoundsOf(trigger.applied, frame);
    _overlapping.clear();
    _trees->Walk(TouchableLayers(trigger.effectiveLayer()), true, [&](const ColliderTree& tree) {
      return tree.Query(bounds, [&](uint32_t id) {
        // A pair of triggers is found by the one of the lower slot.
        const ColliderSlot& other = _colliders[id];
        if (id == t || (other.sensor && id < t)) return true;
        if (IsOnStaticBody(trigger) && IsOnStaticBody(other)) return true;
        if (!ContactRules::MayTouch(trigger, other)) return true;
        if (PrismQueries::Overlaps(trigger.applied, frame, other.applied, PlacementOf(other))) _overlapping.push_back(id);
        return true;
      });
    });
    std::sort(_overlapping.begin(), _overlapping.end());
    for (uint32_t id : _overlapping) _pairs.Overlap(t, trigger.collider, id, _colliders[id].collider);
  }
  _pairs.EndStep();
}
