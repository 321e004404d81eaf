/*
 * Answers ray, sphere and ground queries against colliders treated as upright prisms: a footprint
 * in the x-z plane, held as Box2D x and y, and a height range from bottom to top. Box2D's broad
 * phase gathers fixtures by their planar boxes, then the collider's own shape and heights are
 * tested. Raycast and OverlapSphere take a new stamp per call so that a collider with several
 * fixtures is tested once; GroundBelow needs none, as testing a collider again cannot change its
 * result.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrismQueries.h"

namespace {

// Rays whose ground track is shorter than this (m) are treated as vertical: a point query.
constexpr float kVerticalTrack = 1e-4f;
// Half size of the box around a point query (m).
constexpr float kPointBox = 1e-3f;

// Whether a query takes the collider of a fixture it met; each collider is taken once per query
// however many fixtures (tiles) it has.
bool Accepts(const ColliderSlot& slot, uint32_t query, int layerMask, bool hitTriggers) {
  // Stamped before the filters run, so a rejected collider is also passed over at its other
  // fixtures.
  if (slot.queryStamp == query) return false;
  slot.queryStamp = query;
  return (hitTriggers || !slot.sensor) && (LayerMask::MaskOf(slot.effectiveLayer()) & layerMask) != 0;
}

b2AABB BoxAround(b2Vec2 center, float half) {
  b2AABB box;
  box.lowerBound = center - b2Vec2(half, half);
  box.upperBound = center + b2Vec2(half, half);
  return box;
}

}  // namespace

// Gives a query its own number. When the counter wraps to 0, the slots' stamps are cleared and
// counting restarts at 1; an old stamp could otherwise equal a new one and hide its collider.
uint32_t PhysicsWorld::NextQueryStamp() const {
  if (++_queryStamp == 0) {
    for (const ColliderSlot& s : _colliders) s.queryStamp = 0;
    _queryStamp = 1;
  }
  return _queryStamp;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                           bool hitTriggers) const {
  const Vector3 d = direction.normalized();
  const float length = std::min(maxDistance, Physics::kMaxRayDistance);
  // Written as a negation so that a NaN length is refused along with negative ones.
  if (d.sqrMagnitude() == 0.0f || !(length >= 0.0f)) return false;
  const PrismQueries::Ray3 ray{origin, d, length};

  struct Probe {
    const PhysicsWorld& world;
    const PrismQueries::Ray3& ray;
    int layerMask;
    bool hitTriggers;
    uint32_t query;
    const b2BroadPhase& broadPhase;
    float best;
    Vector3 normal{};
    const ColliderSlot* slot = nullptr;

    // Tests the collider of one fixture; true when it is the nearest so far.
    bool Test(b2Fixture& fixture) {
      const ColliderSlot& s = world.SlotOf(fixture);
      if (!Accepts(s, query, layerMask, hitTriggers)) return false;
      float distance = 0.0f;
      Vector3 n;
      // Takes the collider's whole shape, not just this fixture's piece, which is what lets
      // Accepts skip its other fixtures.
      if (!PrismQueries::RayEnter(s.applied, s.body->GetTransform(), ray, distance, n)) return false;
      if (distance > best) return false;
      best = distance;
      normal = n;
      slot = &s;
      return true;
    }
    // Broad-phase ray walk: the returned fraction clips the rest of the walk to the nearest hit.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
      Test(*proxy->fixture);
      // The track spans the ray's full length, so fractions match in the plane and in space: with
      // length 10 and direction (0.6, 0.8, 0) the track is 6 long, and a hit at distance 5 clips
      // the walk at 0.5, which is 3 along the track.
      return std::min(input.maxFraction, ray.length > 0.0f ? best / ray.length : 0.0f);
    }
  };
  const b2BroadPhase& broadPhase = _b2->GetContactManager().m_broadPhase;
  Probe probe{*this, ray, layerMask, hitTriggers, NextQueryStamp(), broadPhase, length};

  const b2Vec2 start(origin.x, origin.z);
  const b2Vec2 track(d.x * length, d.z * length);
  // The track's length is tested, not the angle, so very short rays come here too. Only the
  // gathering of candidates differs; RayEnter still gets the full 3D ray.
  if (track.Length() < kVerticalTrack) {
    // Straight up or down: every footprint under the point, nearest top (or bottom) first.
    struct PointQuery final : b2QueryCallback {
      Probe& probe;
      b2Vec2 point;
      PointQuery(Probe& p, b2Vec2 at) : probe(p), point(at) {}
      bool ReportFixture(b2Fixture* fixture) override {
        probe.Test(*fixture);
        return true;
      }
    } query(probe, start);
    _b2->QueryAABB(&query, BoxAround(start, kPointBox));
  } else {
    b2RayCastInput input;
    input.p1 = start;
    input.p2 = start + track;
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&probe, input);
  }
  if (!probe.slot) return false;
  hit.distance = probe.best;
  hit.point = origin + d * probe.best;
  hit.normal = probe.normal;
  hit.collider = probe.slot->collider;
  return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                                bool hitTriggers) const {
  if (results.empty() || !(radius >= 0.0f)) return 0;
  struct SphereQuery final : b2QueryCallback {
    const PhysicsWorld& world;
    Vector3 center;
    float radius;
    std::span<Collider*> results;
    int layerMask;
    bool hitTriggers;
    uint32_t query;
    std::size_t count = 0;
    SphereQuery(const PhysicsWorld& w, Vector3 c, float r, std::span<Collider*> out, int mask, bool triggers,
                uint32_t stamp)
        : world(w), center(c), radius(r), results(out), layerMask(mask), hitTriggers(triggers), query(stamp) {}

    bool ReportFixture(b2Fixture* fixture) override {
      const ColliderSlot& s = world.SlotOf(*fixture);
      if (!Accepts(s, query, layerMask, hitTriggers)) return true;
      // Distance from the centre to the height range, 0 inside it. For a range of 0 to 2, a centre
      // at height 5 is 3 away; with 4 in the plane, 9 + 16 = 25 just reaches a radius of 5, and
      // that counts as touching.
      float vertical = std::max({s.applied.bottom - center.y, center.y - s.applied.top, 0.0f});
      float planar = PrismQueries::PlanarDistance(s.applied, s.body->GetTransform(), {center.x, center.z});
      if (planar * planar + vertical * vertical > radius * radius) return true;
      results[count++] = s.collider;
      // Returning false ends the query once the span is full, which also keeps the next write in
      // bounds.
      return count < results.size();
    }
  } query(*this, center, radius, results, layerMask, hitTriggers, NextQueryStamp());
  _b2->QueryAABB(&query, BoxAround({center.x, center.z}, radius));
  return static_cast<int>(query.count);
}

// Finds the highest top not above `highest` among solid colliders whose footprint holds the point,
// leaving out those on `body` and on layers that do not collide with `layer`. Tops of 0.2, 0.8 and
// 3 with `highest` at 1 give 0.8; with no match the fallback is returned.
float PhysicsWorld::GroundBelow(Vector2 point, float highest, const b2Body* body, int layer, float fallback) const {
  struct GroundQuery final : b2QueryCallback {
    const PhysicsWorld& world;
    b2Vec2 point;
    float highest;
    const b2Body* body;
    int layer;
    bool found = false;
    float top = 0.0f;
    GroundQuery(const PhysicsWorld& w, b2Vec2 p, float h, const b2Body* b, int l)
        : world(w), point(p), highest(h), body(b), layer(l) {}

    bool ReportFixture(b2Fixture* fixture) override {
      if (fixture->IsSensor() || fixture->GetBody() == body) return true;
      const ColliderSlot& s = world.SlotOf(*fixture);
      float candidate = s.applied.top;
      // These comparisons come before the costlier footprint test; another fixture of the collider
      // already found stops here too, its top being equal.
      if (candidate > highest || (found && candidate <= top)) return true;
      if (!Physics::LayersCollide(layer, s.effectiveLayer())) return true;
      if (!PrismQueries::Contains(s.applied, s.body->GetTransform(), point)) return true;
      found = true;
      top = candidate;
      return true;
    }
  } query(*this, {point.x, point.y}, highest, body, LayerMask::IsValidLayer(layer) ? layer : 0);
  _b2->QueryAABB(&query, BoxAround(query.point, kPointBox));
  return query.found ? query.top : fallback;
}
