/*
 * Runs physics on a flat Box2D world whose x and y are the game's x and z, while each rigid body's
 * height is integrated separately. Join starts the world for its first member and Leave stops it
 * after the last, or once a running step or delivery ends. A step copies transforms into bodies
 * and fixtures, finds trigger overlaps, steps Box2D, then reads the results back into slots and
 * transforms. Colliders and rigid bodies are known by slot ids, so the slot vectors may grow
 * without breaking the links between them.
 */
#include "platform/physics/detail/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlaneGeometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Box2dInternals.h"
#include "platform/physics/detail/ContactRules.h"
#include "platform/physics/detail/PrismQueries.h"
#include "platform/physics/detail/QueryTrees.h"

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Bodies moved by their transforms weigh this much (kg), so that simulated bodies give way.
constexpr float kFollowerMass = 1.0e4f;
// Pieces of a rigid body's collider that move by less than this (m, rad) against the body are
// left as they are: the transform written from the body reads back with rounding.
constexpr float kPlacementTolerance = 1e-4f;
// Box2D mixes two fixtures' friction as a geometric mean, so two of these give sqrt(0.4 * 0.4) =
// 0.4.
constexpr float kFriction = 0.4f;
// How many slots ahead the step's pass over the colliders fetches their memory.
constexpr uint32_t kFetchAhead = 8;
// Box pieces longer than this (m) are cut into tiles no longer: one huge proxy, such as a
// level's ground, would make most nodes of the broad-phase tree as large as the level.
constexpr float kTileSize = 16.0f;
// How many tiles a piece is cut into along each of its axes.
b2Vec2 TilesOf(const ColliderShape::Piece& piece) {
  if (piece.kind == ColliderShape::Piece::Kind::Circle) return {1, 1};
  // A half extent of 20 m means 40 m of length: 40 / 16 = 2.5, rounded up to 3 tiles of about 13.3
  // m.
  return {std::ceil(2.0f * piece.halfExtents.x / kTileSize), std::ceil(2.0f * piece.halfExtents.y / kTileSize)};
}

bool IsTiled(const ColliderShape::Piece& piece) {
  b2Vec2 tiles = TilesOf(piece);
  return tiles.x > 1.0f || tiles.y > 1.0f;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Compares the sizes of both kinds whichever kind the pieces are; a tolerance of 0 asks for exact
// equality.
bool SamePiece(const ColliderShape::Piece& a, const ColliderShape::Piece& b, float tolerance) {
  auto near = [tolerance](float x, float y) { return std::fabs(x - y) <= tolerance; };
  return a.kind == b.kind && near(a.offset.x, b.offset.x) && near(a.offset.y, b.offset.y) && near(a.angle, b.angle) &&
         near(a.radius, b.radius) && near(a.halfExtents.x, b.halfExtents.x) && near(a.halfExtents.y, b.halfExtents.y);
}

// Serves new shapes and those already in a fixture. The shape must be of the piece's kind, and a
// box keeps its four vertices, so reshaping in place is allowed.
void SetPieceShape(b2Shape& shape, const ColliderShape::Piece& piece) {
  if (piece.kind == ColliderShape::Piece::Kind::Circle) {
    b2CircleShape& circle = Box2dInternals::AsCircle(shape);
    circle.m_p = ToB2(piece.offset);
    circle.m_radius = piece.radius;
  } else {
    Box2dInternals::AsPolygon(shape).SetAsBox(piece.halfExtents.x, piece.halfExtents.y, ToB2(piece.offset),
                                              piece.angle);
  }
}

void SetFollowerMass(b2Body& body) {
  b2MassData mass;
  mass.mass = kFollowerMass;
  mass.center.SetZero();
  // Box2D takes zero inertia as unable to turn, so contacts can push a follower but not spin it.
  mass.I = 0.0f;
  body.SetMassData(&mass);
}

// Refilter marks the existing contacts for a new check and touches the proxies, so pairs that were
// refused before are looked at again.
void RefilterBody(b2Body& body) {
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

// Gives nullptr without an engine or before the first Join; unlike Join it never starts the world.
PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::Current();
  return engine && engine->physics()._b2 ? &engine->physics() : nullptr;
}

PhysicsWorld* PhysicsWorld::Join() {
  MainThread::Assert();
  // Components are made on objects of the current engine, so there is one.
  PhysicsWorld& world = Engine::Current()->physics();
  if (!world._b2) world.Start();
  ++world._members;
  return &world;
}

void PhysicsWorld::Leave() {
  if (--_members > 0) return;
  // The step or delivery in progress still uses the world and the slots, so EndBusy stops it
  // later.
  if (_busy > 0) {
    _stopPending = true;
    return;
  }
  Stop();
}

void PhysicsWorld::Start() {
  // No gravity in the plane: falling runs along the game's y axis, which Integrate handles.
  _b2 = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
  _b2->SetAllowSleeping(false);
  _rules = std::make_unique<ContactRules>(*this);
  _trees = std::make_unique<QueryTrees>();
  _b2->SetContactFilter(_rules.get());
}

void PhysicsWorld::Stop() {
  _pairs.Clear();
  _colliders.clear();
  _freeColliders.clear();
  _unbuilt.clear();
  _triggers.clear();
  _nearing.clear();
  _attached.clear();
  _overlapBits.clear();
  _seated.clear();
  _rigidbodies.clear();
  _freeRigidbodies.clear();
  // The world keeps a plain pointer to the rules as its contact filter, so it goes before them.
  _b2.reset();
  _rules.reset();
  _trees.reset();
}

void PhysicsWorld::EndBusy() {
  if (--_busy > 0 || !_stopPending) return;
  _stopPending = false;
  // A member may have joined since the stop was put off; the world then stays.
  if (_members == 0) Stop();
}

// A collider marked ownBody counts even while it has no Box2D body, as triggers and unseated
// followers do not.
int PhysicsWorld::bodyCount() const {
  int count = 0;
  for (const RigidbodySlot& r : _rigidbodies) count += r.rigidbody ? 1 : 0;
  for (const ColliderSlot& s : _colliders) count += s.collider && s.ownBody ? 1 : 0;
  return count;
}

// Uses the stored cosine and sine, which saves the trigonometry of building a rotation from the
// angle.
b2Transform PhysicsWorld::PlacementOf(const ColliderSlot& slot) {
  b2Transform frame;
  frame.p.Set(slot.position.x, slot.position.y);
  frame.q.c = slot.cos;
  frame.q.s = slot.sin;
  return frame;
}

// Either mark is enough: a collider of its own may have no Box2D body yet, while one on a rigid
// body has that body's pointer.
bool PhysicsWorld::IsPlaced(const ColliderSlot& slot) { return slot.ownBody || slot.body; }

void PhysicsWorld::OnPhysicsStep(float step) {
  if (!_b2) return;
  ++_busy;
  constexpr float kNoBottom = std::numeric_limits<float>::infinity();
  for (RigidbodySlot& r : _rigidbodies) {
    if (!r.rigidbody) continue;
    // Rigid bodies come first, because SyncCollider expresses their colliders' pieces in the
    // body's current frame.
    PrepareRigidbody(r, true);
    r.bottomOffset = kNoBottom;
  }
  _triggers.clear();
  _nearing.clear();
  _attached.clear();
  const auto slotCount = static_cast<uint32_t>(_colliders.size());
  _probes.resize(slotCount);
  for (uint32_t i = 0; i < slotCount; ++i) {
    // Colliders and their objects lie scattered in memory: they are fetched a few slots ahead.
    if (i + kFetchAhead < slotCount) {
      // Fetching goes in two stages: the collider 8 slots ahead, then its object 4 slots ahead,
      // when the collider that names the object has had time to arrive.
      if (const Collider* ahead = _colliders[i + kFetchAhead].collider) __builtin_prefetch(ahead);
    }
    if (i + kFetchAhead / 2 < slotCount) {
      if (const Collider* ahead = _colliders[i + kFetchAhead / 2].collider) __builtin_prefetch(ahead->gameObject());
    }
    ColliderSlot& s = _colliders[i];
    if (!s.collider || !IsPlaced(s)) {
      // Probes are kept from step to step, so an unused slot must not show the circle of an
      // earlier occupant.
      _probes[i].circle = false;
      continue;
    }
    ColliderShape shape = SyncCollider(i);
    WriteProbe(i);
    if (uint32_t rb = s.rigidbodySlot; rb != kNoSlot) {
      RigidbodySlot& r = _rigidbodies[rb];
      // Keeps the lowest collider bottom relative to the body's height. For a body at y = 2 with
      // bottoms at 1.5 and 1.2 the offset becomes -0.8, and Integrate rests that point on the
      // ground.
      r.bottomOffset = std::min(r.bottomOffset, shape.bottom - r.position.y);
      _attached.push_back(i);
    }
    if (s.sensor) {
      _triggers.push_back(i);
    } else if (IsSimulated(s)) {
      _nearing.push_back(i);
    }
  }
  // The loop above has synced each placed collider, so nothing is left to build.
  _unbuilt.clear();
  for (RigidbodySlot& r : _rigidbodies) {
    if (!r.rigidbody) continue;
    // A body without colliders stands on its own position.
    if (r.bottomOffset == kNoBottom) r.bottomOffset = 0.0f;
    // Mass waits until the colliders are synced, since new or reshaped fixtures mark it dirty.
    ApplyMass(r);
  }
  ++_stepCount;
  SeatFollowers();
  // Overlaps as the colliders stand before the simulation moves any, as its contacts see them.
  FindTriggerOverlaps();
  // Pair the proxies moved above now, so that their contacts begin in this step, not the next.
  Box2dInternals::FindNewContacts(*_b2);
  _b2->Step(step, kVelocityIterations, kPositionIterations);
  _pairs.MarkStepped();
  // The simulation moved the rigid bodies, and its contacts may have pushed seated followers.
  for (uint32_t i : _attached) PlaceOnItsBody(i);
  for (uint32_t i : _seated)
    if (_colliders[i].ownBody && _colliders[i].body) PlaceOnItsBody(i);
  for (RigidbodySlot& r : _rigidbodies)
    if (r.rigidbody) Integrate(r, step);
  // May carry out a postponed Stop, which clears the slots, so nothing may use them after this.
  EndBusy();
}

void PhysicsWorld::OnAfterPhysicsStep() {
  if (!_b2) return;
  // Counts as busy, so a Leave during delivery cannot clear the pairs while they are being
  // delivered.
  ++_busy;
  _pairs.Deliver();
  EndBusy();
}

// Brings bodies and colliders to their transforms between steps, in the same order as a step does.
// Velocity changes waiting on simulated bodies stay pending for the next step.
void PhysicsWorld::SyncTransforms() {
  for (RigidbodySlot& r : _rigidbodies)
    if (r.rigidbody) PrepareRigidbody(r, false);
  for (uint32_t i = 0; i < _colliders.size(); ++i)
    if (_colliders[i].collider && IsPlaced(_colliders[i])) SyncCollider(i);
  _unbuilt.clear();
  for (RigidbodySlot& r : _rigidbodies)
    if (r.rigidbody) ApplyMass(r);
}

void PhysicsWorld::RefilterAll() {
  // Colliders on a rigid body are reached through that body below, so their shared body is not
  // refiltered once per collider.
  for (ColliderSlot& s : _colliders)
    if (s.body && s.ownBody) RefilterBody(*s.body);
  for (RigidbodySlot& r : _rigidbodies)
    if (r.body) RefilterBody(*r.body);
}

// RebuildFixtures stores the slot id in each fixture's user data; an id stays right when the slot
// vector moves, where a pointer would not.
const ColliderSlot& PhysicsWorld::SlotOf(b2Fixture& fixture) const { return _colliders[fixture.GetUserData().pointer]; }

bool PhysicsWorld::IsSimulated(const ColliderSlot& slot) const {
  return slot.rigidbodySlot != kNoSlot && !_rigidbodies[slot.rigidbodySlot].kinematic;
}

// Colliders

void PhysicsWorld::AddCollider(Collider* collider) {
  MainThread::Assert();
  if (!_b2 || collider->_slot != kNoSlot) return;
  uint32_t id;
  if (!_freeColliders.empty()) {
    id = _freeColliders.back();
    _freeColliders.pop_back();
  } else {
    id = static_cast<uint32_t>(_colliders.size());
    _colliders.emplace_back();
  }
  _colliders[id].Reset();
  _colliders[id].collider = collider;
  collider->_slot = id;
  // Only assigns the body; fixtures and the place in the query trees come with the next sync.
  PlaceOnBody(id, nullptr);
}

void PhysicsWorld::RemoveCollider(Collider* collider, bool notify) {
  MainThread::Assert();
  if (!_b2 || collider->_slot == kNoSlot) return;
  uint32_t id = collider->_slot;
  // Must come before Reset, which clears the seated mark.
  if (_colliders[id].seated) _seated.erase(std::find(_seated.begin(), _seated.end(), id));
  ReleaseBody(_colliders[id]);
  _colliders[id].Reset();
  collider->_slot = kNoSlot;
  collider->_attachedRigidbody = nullptr;
  // The slot id is reused only after the pairs that name it are gone.
  _pairs.Close(id, collider, notify);
  _freeColliders.push_back(id);
}

void PhysicsWorld::RefreshCollider(Collider* collider) {
  MainThread::Assert();
  if (!_b2 || collider->_slot == kNoSlot) return;
  const ColliderSlot& s = _colliders[collider->_slot];
  // A collider with no pieces yet is still waiting in _unbuilt and is left to BuildPending.
  if (IsPlaced(s) && s.applied.pieceCount > 0) SyncCollider(collider->_slot);
}

// Looks on the collider's own object first and then upwards, so the nearest registered rigid body
// wins. The one passed as except is skipped, which lets RemoveRigidbody hand colliders on while
// the leaving body still has its slot.
Rigidbody* PhysicsWorld::FindRigidbodyFor(const Collider& collider, const Rigidbody* except) const {
  for (const Transform* t = collider.transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject()->components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body != except && body->_slot != kNoSlot) return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::PlaceOnBody(uint32_t id, const Rigidbody* except) {
  ColliderSlot& s = _colliders[id];
  ReleaseBody(s);
  Rigidbody* rigidbody = FindRigidbodyFor(*s.collider, except);
  s.collider->_attachedRigidbody = rigidbody;
  if (rigidbody) {
    s.rigidbodySlot = rigidbody->_slot;
    s.body = _rigidbodies[rigidbody->_slot].body;
    s.ownBody = false;
  } else {
    // Its body, if it needs one, is made with its fixtures.
    s.rigidbodySlot = kNoSlot;
    s.body = nullptr;
    s.ownBody = true;
  }
  // Having no pieces marks the collider as unbuilt: BuildPending looks for that, and SyncCollider
  // sees a changed piece count and makes fixtures.
  s.applied = ColliderShape{};
  _unbuilt.push_back(id);
  ++Physics::s_queryRevision;  // queries will place it before they look
}

void PhysicsWorld::BuildPending() {
  for (uint32_t id : _unbuilt) {
    const ColliderSlot& s = _colliders[id];
    // An id can be listed twice, or its slot emptied or synced in the meantime; these tests pass
    // over such entries.
    if (s.collider && IsPlaced(s) && s.applied.pieceCount == 0) SyncCollider(id);
  }
  _unbuilt.clear();
}

void PhysicsWorld::PrepareQueries() {
  // Building puts colliders into the query trees, so it has to come before the trees are
  // refreshed.
  BuildPending();
  _trees->RefreshAll();
}

void PhysicsWorld::ReleaseBody(ColliderSlot& s) {
  if (!IsPlaced(s)) return;
  // Comes first, while the slot still holds its tree and leaf.
  _trees->Remove(s);
  if (s.ownBody) {
    // Destroying a body destroys its fixtures too, so only the list of pointers remains to be
    // cleared. On a shared rigid body just this collider's fixtures go.
    if (s.body) _b2->DestroyBody(s.body);
  } else {
    DestroyFixtures(s);
    _rigidbodies[s.rigidbodySlot].massDirty = true;
  }
  s.fixtures.clear();
  s.applied = ColliderShape{};
  s.body = nullptr;
  s.ownBody = false;
  s.rigidbodySlot = kNoSlot;
}

void PhysicsWorld::DestroyFixtures(ColliderSlot& s) {
  for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
  s.fixtures.clear();
}

// Expects a body and the new pieces already in s.applied. Fixtures are listed in piece order, tile
// by tile, and SyncCollider counts on that order to find a piece's fixture.
void PhysicsWorld::RebuildFixtures(uint32_t id) {
  ColliderSlot& s = _colliders[id];
  DestroyFixtures(s);
  b2FixtureDef def;
  // Unit density makes mass equal to area, which ApplyMass then scales to the wanted mass.
  def.density = 1.0f;
  def.friction = kFriction;
  def.isSensor = s.sensor;
  def.userData.pointer = id;
  for (int i = 0; i < s.applied.pieceCount; ++i) {
    const ColliderShape::Piece& piece = s.applied.pieces[static_cast<std::size_t>(i)];
    if (piece.kind == ColliderShape::Piece::Kind::Circle) {
      b2CircleShape circle;
      SetPieceShape(circle, piece);
      // CreateFixture clones the shape, so a local one will do.
      def.shape = &circle;
      s.fixtures.push_back(s.body->CreateFixture(&def));
      continue;
    }
    const b2Vec2 tiles = TilesOf(piece);
    const b2Vec2 half(piece.halfExtents.x / tiles.x, piece.halfExtents.y / tiles.y);
    const b2Rot turn(piece.angle);
    b2PolygonShape box;
    def.shape = &box;
    for (float ix = 0; ix < tiles.x; ++ix) {
      for (float iy = 0; iy < tiles.y; ++iy) {
        // The tile's centre before the piece is turned. With a half extent of 20 and 3 tiles,
        // half.x is about 6.67 and the centres lie at -13.33, 0 and 13.33.
        b2Vec2 local(-piece.halfExtents.x + (2.0f * ix + 1.0f) * half.x,
                     -piece.halfExtents.y + (2.0f * iy + 1.0f) * half.y);
        box.SetAsBox(half.x, half.y, b2Vec2(piece.offset.x, piece.offset.y) + b2Mul(turn, local), piece.angle);
        s.fixtures.push_back(s.body->CreateFixture(&def));
      }
    }
  }
  if (!s.ownBody) {
    _rigidbodies[s.rigidbodySlot].massDirty = true;
  } else if (s.body->GetType() == b2_dynamicBody) {
    // Adding fixtures with a density made Box2D recompute the mass from them, so the follower's
    // fixed mass is set again.
    SetFollowerMass(*s.body);
  }
}

// Brings one collider's record, fixtures and query leaf in line with its transform and settings,
// doing as little as the change allows: nothing, a reshape in place or new fixtures. The returned
// shape has its heights as computed, but for a collider on a rigid body its pieces are already in
// the body's frame.
ColliderShape PhysicsWorld::SyncCollider(uint32_t id) {
  ColliderSlot& s = _colliders[id];
  const Collider& collider = *s.collider;
  ColliderShape shape = collider.ComputeShape();
  s.root = collider.transform()->root();
  const bool fixed = collider.isStatic();
  const bool sensor = collider.isTrigger();
  // A body of its own that turns static or stops being static is made anew; one that turns
  // into a trigger goes.
  if (s.ownBody && s.body && (sensor || (s.body->GetType() == b2_staticBody) != fixed)) RemoveOwnBody(s);

  // The pieces in the body's frame: as they are for a body of its own, which is moved to the
  // shape's frame.
  ColliderShape& local = shape;  // its frame fields are left as they are, unused
  if (s.ownBody) {
    const b2Vec2 p = ToB2(shape.center);
    // The cosine and sine are recomputed only when the frame has changed.
    if (s.position.x != p.x || s.position.y != p.y || s.angle != shape.angle) {
      const b2Rot turn = PrismQueries::TurnOf(shape.angle);
      s.position = shape.center;
      s.angle = shape.angle;
      s.cos = turn.c;
      s.sin = turn.s;
    }
    if (s.body) {
      if (s.body->GetPosition() != p || s.body->GetAngle() != shape.angle) MoveOwnBody(s, p, shape.angle);
      // A body that follows its transform keeps no motion from contacts.
      if (s.body->GetType() == b2_dynamicBody) s.body->SetLinearVelocity(b2Vec2_zero);
    }
  } else {
    SetPlacement(s, s.body->GetTransform(), s.body->GetAngle());
    // The shape's frame as seen from the body. With the body at (10, 0) unturned and the shape
    // centred at (12, 0), the frame sits at (2, 0), so a piece offset by (1, 0) ends up at (3, 0).
    const b2Transform frame =
        b2MulT(s.body->GetTransform(), b2Transform(ToB2(shape.center), PrismQueries::TurnOf(shape.angle)));
    const float frameAngle = frame.q.GetAngle();
    for (int i = 0; i < local.pieceCount; ++i) {
      ColliderShape::Piece& piece = local.pieces[static_cast<std::size_t>(i)];
      b2Vec2 offset = b2Mul(frame, ToB2(piece.offset));
      piece.offset = {offset.x, offset.y};
      piece.angle += frameAngle;
    }
  }

  const int layer = collider.gameObject()->layer();
  // s.layer still holds the former value here, so the warning appears once per change and not at
  // each sync.
  if (layer != s.layer && !LayerMask::IsValidLayer(layer)) {
    Debug::Logf(Debug::Level::Warning, "collider of '", collider.gameObject()->name(), "': layer ", layer,
                " is out of range; it collides as layer 0");
  }
  // Without a body there are no fixtures to compare: the record is replaced, and queries find the
  // collider through the trees alone.
  if (!s.body) {
    s.applied = local;
    s.layer = layer;
    s.sensor = sensor;
    s.fixed = fixed;
    // A static collider keeps a body of its own; so does a seated follower.
    if (!sensor && (fixed || s.seated)) AddOwnBody(id);
    PlaceInQueryTrees(id);
    return shape;
  }
  // A body of its own gets its pieces untouched by the conversion above, so they can be compared
  // exactly.
  const float tolerance = s.ownBody ? 0.0f : kPlacementTolerance;
  // Pieces that change kind, or tiled pieces that change at all, get new fixtures; the others
  // are reshaped in place.
  bool rebuild = local.pieceCount != s.applied.pieceCount || sensor != s.sensor;
  for (int i = 0; i < local.pieceCount && !rebuild; ++i) {
    const ColliderShape::Piece& now = local.pieces[static_cast<std::size_t>(i)];
    const ColliderShape::Piece& was = s.applied.pieces[static_cast<std::size_t>(i)];
    // A tiled piece spans several fixtures, which cannot be reshaped as one.
    rebuild = now.kind != was.kind || ((IsTiled(now) || IsTiled(was)) && !SamePiece(now, was, tolerance));
  }
  if (rebuild) {
    s.applied = local;
    s.layer = layer;
    s.sensor = sensor;
    s.fixed = fixed;
    RebuildFixtures(id);
    PlaceInQueryTrees(id);
    return shape;
  }

  bool reshaped = false;
  std::size_t fixture = 0;  // the first fixture of piece i
  for (int i = 0; i < local.pieceCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const b2Vec2 tiles = TilesOf(s.applied.pieces[k]);
    // The step to the next piece's first fixture: after a piece of 3 by 1 tiles the next one
    // starts 3 further on. A piece reshaped here is untiled and has just one fixture.
    const std::size_t count = static_cast<std::size_t>(tiles.x * tiles.y);
    if (!SamePiece(local.pieces[k], s.applied.pieces[k], tolerance)) {
      s.applied.pieces[k] = local.pieces[k];
      SetPieceShape(*s.fixtures[fixture]->GetShape(), local.pieces[k]);
      reshaped = true;
    }
    fixture += count;
  }
  if (reshaped) {
    // Re-reads the fixtures' bounds into the broad phase.
    s.body->SetTransform(s.body->GetPosition(), s.body->GetAngle());
    if (!s.ownBody) _rigidbodies[s.rigidbodySlot].massDirty = true;
  }
  s.fixed = fixed;
  // Layer and heights do not exist in Box2D's shapes; they only decide what ContactRules answers,
  // so a change needs a new filtering and no new shape.
  if (layer != s.layer || local.bottom != s.applied.bottom || local.top != s.applied.top) {
    s.layer = layer;
    s.applied.bottom = local.bottom;
    s.applied.top = local.top;
    for (b2Fixture* f : s.fixtures) f->Refilter();
  }
  PlaceInQueryTrees(id);
  return shape;
}

void PhysicsWorld::PlaceInQueryTrees(uint32_t id) {
  ColliderSlot& s = _colliders[id];
  // A shape without pieces has no bounds, so it leaves the trees.
  if (s.applied.pieceCount == 0) {
    _trees->Remove(s);
    return;
  }
  _trees->Place(id, s, PrismQueries::BoundsOf(s.applied, PlacementOf(s)));
}

void PhysicsWorld::SetPlacement(ColliderSlot& s, const b2Transform& frame, float angle) {
  s.position = {frame.p.x, frame.p.y};
  s.angle = angle;
  s.cos = frame.q.c;
  s.sin = frame.q.s;
}

// Takes the frame back from the simulation, the opposite way to SyncCollider. The pieces do not
// change, so only the slot's frame and its query box are updated. The slot must have a body.
void PhysicsWorld::PlaceOnItsBody(uint32_t id) {
  ColliderSlot& s = _colliders[id];
  SetPlacement(s, s.body->GetTransform(), s.body->GetAngle());
  PlaceInQueryTrees(id);
}

// Rigid bodies

namespace {
// A collider top at most this far above a body's bottom still counts as ground to stand on (m).
constexpr float kLandingReach = 0.05f;
}  // namespace

void PhysicsWorld::AddRigidbody(Rigidbody* rigidbody) {
  MainThread::Assert();
  if (!_b2 || rigidbody->_slot != kNoSlot) return;
  uint32_t id;
  if (!_freeRigidbodies.empty()) {
    id = _freeRigidbodies.back();
    _freeRigidbodies.pop_back();
  } else {
    id = static_cast<uint32_t>(_rigidbodies.size());
    _rigidbodies.emplace_back();
  }
  RigidbodySlot& r = _rigidbodies[id];
  r = RigidbodySlot{};
  r.rigidbody = rigidbody;
  const Transform* t = rigidbody->transform();
  // The pose is remembered so that PrepareRigidbody moves the body only when the transform later
  // differs from it.
  r.position = t->position();
  r.rotation = t->rotation();
  r.planeAngle = PlaneGeometry::AngleOf(r.rotation);
  r.kinematic = rigidbody->isKinematic();
  r.fixedRotation = r.kinematic || rigidbody->freezeRotation();

  b2BodyDef def;
  // Kinematic bodies are dynamic to Box2D as well; zeroed velocities, fixed rotation and the
  // follower mass set them apart, so switching needs no new body.
  def.type = b2_dynamicBody;
  def.position.Set(r.position.x, r.position.z);
  def.angle = r.planeAngle;
  def.fixedRotation = r.fixedRotation;
  def.gravityScale = 0.0f;
  r.body = _b2->CreateBody(&def);
  // Has to be set before claiming, because FindRigidbodyFor passes over rigid bodies without a
  // slot.
  rigidbody->_slot = id;
  ClaimColliders(rigidbody->gameObject(), rigidbody);
  ApplyMass(_rigidbodies[id]);
}

void PhysicsWorld::ClaimColliders(GameObject* object, Rigidbody* rigidbody) {
  for (const auto& component : object->components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (!collider || collider->_slot == kNoSlot || collider->_attachedRigidbody == rigidbody) continue;
    // A collider below a nearer rigid body finds that one instead and stays with it.
    if (FindRigidbodyFor(*collider, nullptr) == rigidbody) PlaceOnBody(collider->_slot, nullptr);
  }
  for (Transform* child : object->transform()->children()) ClaimColliders(child->gameObject(), rigidbody);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rigidbody) {
  MainThread::Assert();
  if (!_b2 || rigidbody->_slot == kNoSlot) return;
  const uint32_t id = rigidbody->_slot;
  // Its colliders go to another rigid body or bodies of their own; those about to be disabled
  // with it just lose their fixtures.
  for (uint32_t i = 0; i < _colliders.size(); ++i) {
    ColliderSlot& s = _colliders[i];
    if (!s.collider || s.rigidbodySlot != id) continue;
    if (s.collider->isActiveAndEnabled()) {
      // The leaving body still has its slot, so it is passed as the one to skip.
      PlaceOnBody(i, rigidbody);
    } else {
      // The slot stays taken but unplaced, so steps and syncs pass over it until the collider is
      // removed or placed again.
      ReleaseBody(s);
      s.collider->_attachedRigidbody = nullptr;
    }
  }
  // Goes after the loop, since releasing a collider destroys its fixtures through this body.
  _b2->DestroyBody(_rigidbodies[id].body);
  _rigidbodies[id] = RigidbodySlot{};
  rigidbody->_slot = kNoSlot;
  _freeRigidbodies.push_back(id);
}

// Carries settings, pose and pending motion from the component to the Box2D body. With applyMotion
// false a simulated body keeps its pending changes for the step, while a kinematic one drops them
// either way.
void PhysicsWorld::PrepareRigidbody(RigidbodySlot& r, bool applyMotion) {
  Rigidbody& rb = *r.rigidbody;
  b2Body& body = *r.body;
  const bool kinematic = rb.isKinematic();
  if (kinematic != r.kinematic) {
    r.kinematic = kinematic;
    body.SetLinearVelocity(b2Vec2_zero);
    body.SetAngularVelocity(0.0f);
    r.verticalVelocity = 0.0f;
    r.grounded = false;
    r.massDirty = true;
    RefilterBody(body);  // which solid contacts exist depends on being simulated
  }
  const bool fixedRotation = kinematic || rb.freezeRotation();
  if (fixedRotation != r.fixedRotation) {
    r.fixedRotation = fixedRotation;
    body.SetFixedRotation(fixedRotation);
    r.massDirty = true;
  }
  if (rb.mass() != r.mass) r.massDirty = true;
  body.SetLinearDamping(kinematic ? 0.0f : rb.drag());
  body.SetAngularDamping(kinematic ? 0.0f : rb.angularDrag());

  // A kinematic body follows its transform; a simulated one is moved there when the game moved it.
  const Transform* t = rb.transform();
  Vector3 position = t->position();
  Quaternion rotation = t->rotation();
  // Exact comparison works because Integrate stores the pose as read back from the transform, so a
  // difference means that something else moved it.
  if (position != r.position || rotation != r.rotation) {
    r.position = position;
    r.rotation = rotation;
    r.planeAngle = PlaneGeometry::AngleOf(rotation);
    body.SetTransform({position.x, position.z}, r.planeAngle);
  }
  if (kinematic) {
    body.SetLinearVelocity(b2Vec2_zero);
    body.SetAngularVelocity(0.0f);
  }
  if (!applyMotion && !kinematic) return;

  if (!kinematic) {
    Vector3 dv = rb._pendingVelocityChange;
    body.SetLinearVelocity(body.GetLinearVelocity() + b2Vec2(dv.x, dv.z));
    r.verticalVelocity += dv.y;
    // Box2D gives inertia about the body's origin, but a free body turns about its centre of mass.
    // With inertia 10, mass 2 and the centre 1 m away, 10 - 2 * 1 = 8 is left.
    const float inertia = body.GetInertia() - body.GetMass() * body.GetLocalCenter().LengthSquared();
    float yawRate = rb._pendingAngularVelocityChange;
    // An impulse of 4 on an inertia of 8 adds 0.5 rad/s, about 28.6 degrees per second. A body
    // without inertia takes no torque.
    if (inertia > 0.0f) yawRate += rb._pendingTorqueImpulse / inertia * Mathf::Rad2Deg;
    // Yaw runs opposite to the plane's angle, hence the minus: 90 degrees per second of yaw is
    // about -1.57 rad/s in Box2D.
    if (!r.fixedRotation) body.SetAngularVelocity(body.GetAngularVelocity() - yawRate * Mathf::Deg2Rad);
  }
  rb._pendingVelocityChange = {};
  rb._pendingAngularVelocityChange = 0.0f;
  rb._pendingTorqueImpulse = 0.0f;
}

void PhysicsWorld::ApplyMass(RigidbodySlot& r) {
  if (!r.massDirty) return;
  r.massDirty = false;
  r.mass = r.rigidbody->mass();
  const float target = r.kinematic ? kFollowerMass : r.mass;
  r.body->ResetMassData();  // from the fixtures at density 1
  b2MassData data;
  r.body->GetMassData(&data);
  if (r.body->GetFixtureList() && data.mass > 0.0f) {
    // Keeps the mass distribution of the fixtures while changing the total: fixtures of area 4
    // weigh 4, so a target of 10 multiplies the inertia by 2.5.
    data.I *= target / data.mass;
  } else {
    // With no fixtures to derive them from, the centre is the origin and the body gets no inertia.
    data.center.SetZero();
    data.I = 0.0f;
  }
  data.mass = target;
  r.body->SetMassData(&data);
}

// Adds the vertical motion that Box2D does not know of, then writes the whole pose to the
// transform. Kinematic bodies are left out, as their transforms lead.
void PhysicsWorld::Integrate(RigidbodySlot& r, float step) {
  if (r.kinematic) return;
  const Rigidbody& rb = *r.rigidbody;
  b2Body& body = *r.body;
  const b2Vec2 p = body.GetPosition();
  float y = r.position.y;
  float vy = r.verticalVelocity;
  // Without gravity or vertical speed the height cannot change, so the ground search is skipped
  // and grounded keeps its last value.
  if (rb.useGravity() || vy != 0.0f) {
    // Dividing by 1 + step * drag slows the speed without ever reversing it, however large the
    // drag. From rest, with gravity -10, a step of 0.02 and no drag, vy becomes -0.2.
    vy = (vy + (rb.useGravity() ? Physics::gravity() : 0.0f) * step) / (1.0f + step * rb.drag());
    const float bottom = y + r.bottomOffset;
    // Looking from slightly above the bottom still finds the ground when the body has sunk a
    // little into it.
    float floor = GroundBelow({p.x, p.y}, bottom + kLandingReach, &body, rb.gameObject()->layer(), 0.0f);
    y += vy * step;
    r.grounded = y + r.bottomOffset <= floor;
    if (r.grounded) {
      y = floor - r.bottomOffset;
      // Landing ends a fall but keeps an upward speed.
      vy = std::max(vy, 0.0f);
    }
  }
  r.verticalVelocity = vy;
  if (r.grounded && rb.groundFriction() > 0.0f) {
    // Sliding friction: the planar speed drops by μ·g each second; spin dies out at that rate.
    const float drop = rb.groundFriction() * std::fabs(Physics::gravity()) * step;
    b2Vec2 v = body.GetLinearVelocity();
    float speed = v.Length();
    // With a drop of 0.1 a speed of 2 is scaled by 0.95 to 1.9; a speed no greater than the drop
    // becomes zero instead of turning back.
    body.SetLinearVelocity(speed > drop ? (1.0f - drop / speed) * v : b2Vec2_zero);
    body.SetAngularVelocity(body.GetAngularVelocity() / (1.0f + drop));
  }

  Transform* t = r.rigidbody->transform();
  const float turn = body.GetAngle() - r.planeAngle;
  Quaternion rotation = r.rotation;
  // The turn since the last pose is applied about the world's up axis on top of the old rotation,
  // so any tilt the plane cannot express is kept.
  if (turn != 0.0f) rotation = Quaternion::AngleAxis(PlaneGeometry::YawDegrees(turn), Vector3::up()) * rotation;
  t->SetPositionAndRotation({p.x, y, p.y}, rotation);
  // Read back and not copied, so that rounding inside the transform does not look like a move by
  // the game at the next PrepareRigidbody.
  r.position = t->position();
  r.rotation = t->rotation();
  r.planeAngle = body.GetAngle();
}

// Joins the planar velocity from Box2D with the height's own. The rigid body must hold a slot, as
// in the accessors below.
Vector3 PhysicsWorld::VelocityOf(const Rigidbody& rigidbody) const {
  const RigidbodySlot& r = _rigidbodies[rigidbody._slot];
  if (r.kinematic) return {};
  b2Vec2 v = r.body->GetLinearVelocity();
  return {v.x, r.verticalVelocity, v.y};
}

void PhysicsWorld::SetVelocityOf(const Rigidbody& rigidbody, Vector3 velocity) {
  MainThread::Assert();
  RigidbodySlot& r = _rigidbodies[rigidbody._slot];
  r.body->SetLinearVelocity({velocity.x, velocity.z});
  r.verticalVelocity = velocity.y;
}

float PhysicsWorld::AngularVelocityOf(const Rigidbody& rigidbody) const {
  const RigidbodySlot& r = _rigidbodies[rigidbody._slot];
  return r.kinematic ? 0.0f : PlaneGeometry::YawDegrees(r.body->GetAngularVelocity());
}

void PhysicsWorld::SetAngularVelocityOf(const Rigidbody& rigidbody, float degreesPerSecond) {
  MainThread::Assert();
  RigidbodySlot& r = _rigidbodies[rigidbody._slot];
  // Ignored while rotation is fixed; the sign turns yaw into the plane's angle.
  if (!r.fixedRotation) r.body->SetAngularVelocity(-degreesPerSecond * Mathf::Deg2Rad);
}

// Holds what Integrate last found; switching between kinematic and simulated clears it.
bool PhysicsWorld::IsGrounded(const Rigidbody& rigidbody) const { return _rigidbodies[rigidbody._slot].grounded; }
