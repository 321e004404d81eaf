#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/detail/Box2dInternals.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/physics/detail/PrismQueries.h"
#include "platform/physics/detail/QueryTrees.h"

// Bodies of their own: made for static colliders and seated followers, moved to their colliders'
// transforms.

namespace {

// The most a moved proxy of the broad phase is stretched ahead of its motion, per axis (m). The
// broad phase adds four times this to its margin of 0.1 m, and keeps a box no more than 0.5 m
// larger than the shape.
constexpr float kMaxLeadShift = 0.09f;
// A solid collider that follows its transform joins the simulation while a simulated body comes
// this near (m), and leaves it this many steps after the last one left.
constexpr float kNearMargin = 0.25f;
constexpr uint32_t kLingerSteps = 25;

}  // namespace

void PhysicsWorld::SeatFollowers() {
  for (uint32_t i : _nearing) {
    const ColliderSlot& s = _colliders[i];
    const int touchable = TouchableLayers(s.effectiveLayer());
    b2AABB near = PrismQueries::BoundsOf(s.applied, PlacementOf(s));
    near.lowerBound -= b2Vec2(kNearMargin, kNearMargin);
    near.upperBound += b2Vec2(kNearMargin, kNearMargin);
    _trees->Walk(touchable, false, [&](const ColliderTree& tree) {
      return tree.Query(near, [&](uint32_t id) {
        ColliderSlot& follower = _colliders[id];
        if (!IsFollower(follower)) return true;
        follower.neededUntil = _stepCount + kLingerSteps;
        if (!follower.seated) {
          Seat(id);
          if (!follower.body) AddOwnBody(id);
        }
        return true;
      });
    });
  }
  for (std::size_t k = 0; k < _seated.size();) {
    ColliderSlot& s = _colliders[_seated[k]];
    const bool follower = IsFollower(s);
    if (follower && s.neededUntil >= _stepCount) {
      ++k;
      continue;
    }
    if (follower && s.body) RemoveOwnBody(s);
    s.seated = false;
    _seated[k] = _seated.back();
    _seated.pop_back();
  }
}

bool PhysicsWorld::IsFollower(const ColliderSlot& s) { return s.ownBody && !s.sensor && !s.fixed; }

void PhysicsWorld::Seat(uint32_t id) {
  _colliders[id].seated = true;
  _seated.push_back(id);
}

void PhysicsWorld::AddOwnBody(uint32_t id) {
  ColliderSlot& s = _colliders[id];
  b2BodyDef def;
  // Dynamic even though it never moves by itself: a contact needs a dynamic body on one side.
  def.type = s.fixed ? b2_staticBody : b2_dynamicBody;
  def.position.Set(s.position.x, s.position.y);
  def.angle = s.angle;
  def.fixedRotation = true;
  def.gravityScale = 0.0f;
  s.body = _b2->CreateBody(&def);
  RebuildFixtures(id);
}

void PhysicsWorld::RemoveOwnBody(ColliderSlot& s) {
  _b2->DestroyBody(s.body);
  s.body = nullptr;
  s.fixtures.clear();
}

void PhysicsWorld::MoveOwnBody(ColliderSlot& s, b2Vec2 position, float angle) {
  // SetTransform re-inserts a proxy that leaves its box with a margin of 0.1 m only; moved here
  // first with its shift, the proxy gets a box stretched ahead of its motion, which SetTransform
  // then keeps, and a walking collider leaves it several times less often.
  b2BroadPhase& broadPhase = Box2dInternals::BroadPhaseOf(*_b2);
  const b2Transform to(position, PrismQueries::TurnOf(angle));
  for (b2Fixture* f : s.fixtures) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, to, 0);
    const b2Vec2 shift = box.GetCenter() - f->GetAABB(0).GetCenter();
    broadPhase.MoveProxy(
        Box2dInternals::ProxyId(*f), box,
        {std::clamp(shift.x, -kMaxLeadShift, kMaxLeadShift), std::clamp(shift.y, -kMaxLeadShift, kMaxLeadShift)});
  }
  s.body->SetTransform(position, angle);
}
