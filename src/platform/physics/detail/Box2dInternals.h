#pragma once

#include <box2d/box2d.h>

#include <cassert>
#include <cstddef>
#include <type_traits>

// Every place where the physics layer reaches past Box2D's public interface or casts its types,
// gathered so that an upgrade has one file to check. The build asks for Box2D 2.4
// (cmake/Dependencies.cmake); the static_asserts pin the 2.4 layout these rely on.
class Box2dInternals {
 public:
  // The broad-phase proxy id of a fixture's child shape, for b2BroadPhase::MoveProxy. Box2D keeps
  // a fixture's proxies protected (b2Fixture::m_proxies) and shows only each one's AABB, which is
  // the proxy's first member: the proxy is found from the AABB's address.
  static int32 ProxyId(const b2Fixture& fixture, int32 child = 0) {
    return reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(child))->proxyId;
  }

  // The world's broad phase, to move proxies in. b2World hands its contact manager out as const
  // only. A proxy moved here with its displacement before b2Body::SetTransform gets a box stretched
  // ahead of its motion, which SetTransform then keeps (it moves proxies with no displacement), so a
  // walking collider leaves its box several times less often.
  static b2BroadPhase& BroadPhaseOf(b2World& world) { return ContactManagerOf(world).m_broadPhase; }

  // Pairs the proxies moved since the last step now. b2World::Step pairs them only at its end
  // (or at its start after a fixture was made), so proxies moved through BroadPhaseOf before a step
  // would begin their contacts a step late.
  static void FindNewContacts(b2World& world) { ContactManagerOf(world).FindNewContacts(); }

  // A fixture's shape as the kind it was made with, to reshape it in place (b2Fixture::GetShape
  // hands out the base type; changing a shape's size but not its vertex count is allowed).
  static b2CircleShape& AsCircle(b2Shape& shape) {
    assert(shape.GetType() == b2Shape::e_circle);
    return static_cast<b2CircleShape&>(shape);
  }
  static b2PolygonShape& AsPolygon(b2Shape& shape) {
    assert(shape.GetType() == b2Shape::e_polygon);
    return static_cast<b2PolygonShape&>(shape);
  }

 private:
  static b2ContactManager& ContactManagerOf(b2World& world) {
    return const_cast<b2ContactManager&>(world.GetContactManager());
  }

  // ProxyId: GetAABB returns the `aabb` member of a b2FixtureProxy, which starts the struct.
  static_assert(std::is_standard_layout_v<b2FixtureProxy>);
  static_assert(offsetof(b2FixtureProxy, aabb) == 0);
  static_assert(std::is_same_v<decltype(b2FixtureProxy::aabb), b2AABB>);
  static_assert(std::is_same_v<decltype(b2FixtureProxy::proxyId), int32>);
  // BroadPhaseOf: the contact manager holds the world's one broad phase as a public member.
  static_assert(std::is_same_v<decltype(b2ContactManager::m_broadPhase), b2BroadPhase>);
  // AsCircle, AsPolygon: the kinds are classes derived from b2Shape.
  static_assert(std::is_base_of_v<b2Shape, b2CircleShape> && std::is_base_of_v<b2Shape, b2PolygonShape>);
};
