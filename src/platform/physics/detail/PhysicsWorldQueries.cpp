#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/physics/detail/PrismQueries.h"
#include "platform/physics/detail/QueryTrees.h"

namespace {

// Rays whose ground track is shorter than this (m) are treated as vertical: a point query.
constexpr float kVerticalTrack = 1e-4f;
// Half size of the box around a point query (m).
constexpr float kPointBox = 1e-3f;

b2AABB BoxAround(b2Vec2 center, float half) {
  b2AABB box;
  box.lowerBound = center - b2Vec2(half, half);
  box.upperBound = center + b2Vec2(half, half);
  return box;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                           bool hitTriggers) {
  const Vector3 d = direction.normalized();
  const float length = std::min(maxDistance, Physics::kMaxRayDistance);
  if (d.sqrMagnitude() == 0.0f || !(length >= 0.0f)) return false;
  const PrismQueries::Ray3 ray{origin, d, length};

  float best = length;
  Vector3 normal;
  const ColliderSlot* nearest = nullptr;
  // Tests a collider; the nearest so far is kept.
  auto test = [&](uint32_t id) {
    const ColliderSlot& s = _colliders[id];
    float distance = 0.0f;
    Vector3 n;
    if (!PrismQueries::RayEnter(s.applied, PlacementOf(s), ray, distance, n)) return;
    if (distance > best) return;
    best = distance;
    normal = n;
    nearest = &s;
  };

  const b2Vec2 start(origin.x, origin.z);
  const b2Vec2 track(d.x * length, d.z * length);
  if (track.Length() < kVerticalTrack) {
    // Straight up or down: every footprint under the point, nearest top (or bottom) first.
    const b2AABB box = BoxAround(start, kPointBox);
    _trees->Walk(layerMask, hitTriggers, [&](const ColliderTree& tree) {
      return tree.Query(box, [&](uint32_t id) {
        test(id);
        return true;
      });
    });
  } else {
    // Each walk is clipped to the nearest hit so far, of its own tree or the trees before it; a
    // hit at the origin ends the search.
    const b2Vec2 end = start + track;
    _trees->Walk(layerMask, hitTriggers, [&](const ColliderTree& tree) {
      tree.RayCast(start, end, best / length, [&](uint32_t id) {
        test(id);
        return best / length;
      });
      return best > 0.0f;
    });
  }
  if (!nearest) return false;
  hit.distance = best;
  hit.point = origin + d * best;
  hit.normal = normal;
  hit.collider = nearest->collider;
  return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                                bool hitTriggers) {
  if (results.empty() || !(radius >= 0.0f)) return 0;
  std::size_t count = 0;
  const b2Vec2 planeCenter(center.x, center.z);
  const b2AABB box = BoxAround(planeCenter, radius);
  _trees->Walk(layerMask, hitTriggers, [&](const ColliderTree& tree) {
    return tree.Query(box, [&](uint32_t id) {
      const ColliderSlot& s = _colliders[id];
      float vertical = std::max({s.applied.bottom - center.y, center.y - s.applied.top, 0.0f});
      float planar = PrismQueries::PlanarDistance(s.applied, PlacementOf(s), planeCenter);
      if (planar * planar + vertical * vertical > radius * radius) return true;
      results[count++] = s.collider;
      return count < results.size();
    });
  });
  return static_cast<int>(count);
}

float PhysicsWorld::GroundBelow(Vector2 point, float highest, const b2Body* body, int layer, float fallback) {
  const int own = LayerMask::IsValidLayer(layer) ? layer : LayerMask::kDefaultLayer;
  const int standOn = TouchableLayers(own);
  const b2Vec2 at(point.x, point.y);
  const b2AABB box = BoxAround(at, kPointBox);
  bool found = false;
  float top = 0.0f;
  _trees->Walk(standOn, false, [&](const ColliderTree& tree) {
    return tree.Query(box, [&](uint32_t id) {
      const ColliderSlot& s = _colliders[id];
      const float candidate = s.applied.top;
      if (s.body == body || candidate > highest || (found && candidate <= top)) return true;
      if (!PrismQueries::Contains(s.applied, PlacementOf(s), at)) return true;
      found = true;
      top = candidate;
      return true;
    });
  });
  return found ? top : fallback;
}
