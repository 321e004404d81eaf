#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/EngineSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerPairs.h"
#include "platform/physics/detail/ColliderSlot.h"
#include "platform/physics/detail/ContactRules.h"
#include "platform/physics/detail/RigidbodySlot.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2Transform;
struct b2Vec2;
class Collider;
class GameObject;
class QueryTrees;
class Rigidbody;

// The flat simulation behind colliders and rigid bodies (Box2D in the x–z plane), one per engine.
//
// The engine owns it and steps it. Its simulation starts with the first collider or rigid body
// made in that engine and ends when the last one is destroyed (at the latest when the engine
// destroys its objects), so every run of colliders starts from empty slots. Each physics step it:
//   1. reads rigid body settings, kinematic and moved poses, and forces added since the last step;
//   2. places every collider from its transform (bodies of their own are moved there), also in
//      the query trees;
//   3. seats the followers that a simulated body came near (SeatFollowers);
//   4. finds the colliders that overlap each trigger, from the query trees (FindTriggerOverlaps);
//   5. steps the simulation, whose contacts are solid ones only (nothing happens in its callbacks);
//   6. places again the colliders the simulation moved, moves simulated rigid bodies in height
//      and writes their poses to their transforms.
// After FixedUpdate it delivers the trigger enters and exits of the step. Queries walk the query
// trees of the layers they ask for, not the simulation's broad phase.
class PhysicsWorld final : public EngineSystem {
 public:
  // The current engine's simulation, or nullptr while no collider or rigid body of it exists.
  static PhysicsWorld* Current();

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  void OnPhysicsStep(float step) override;
  void OnAfterPhysicsStep() override;

  // Bodies kept for rigid bodies and for colliders of their own, in the simulation or not.
  int bodyCount() const;
  // Collider pairs with a trigger that touch or owe an exit.
  int triggerPairCount() const { return _pairs.pairCount(); }

 private:
  friend class Collider;
  friend class ContactRules;
  friend class Physics;
  friend class Rigidbody;
  static constexpr uint32_t kNoSlot = UINT32_MAX;

  // Every collider and rigid body joins the current engine's world when made and leaves it when
  // destroyed.
  static PhysicsWorld* Join();
  void Leave();
  void Start();
  void Stop();
  void EndBusy();

  void AddCollider(Collider* collider);
  // With `notify`, trigger pairs the collider was inside deliver their exits now.
  void RemoveCollider(Collider* collider, bool notify);
  void RefreshCollider(Collider* collider);
  // Puts the collider on the nearest rigid body other than `except`, or on a body of its own.
  // Its fixtures are built at the next step or query, where its transform has been set: a
  // crowd made at the origin and then placed would otherwise spoil the broad-phase tree.
  void PlaceOnBody(uint32_t slot, const Rigidbody* except);
  void BuildPending();
  // Builds pending colliders and brings the query trees up to date: queries then only read.
  void PrepareQueries();
  void ReleaseBody(ColliderSlot& slot);
  static bool IsPlaced(const ColliderSlot& slot);  // on a rigid body or a body of its own
  // Moves and reshapes the collider's fixtures to match its transform; returns its shape, the
  // pieces placed in its body's frame.
  ColliderShape SyncCollider(uint32_t slot);
  void RebuildFixtures(uint32_t slot);
  void DestroyFixtures(ColliderSlot& slot);
  // Where the collider's body places its pieces; queries see it there.
  static b2Transform PlacementOf(const ColliderSlot& slot);
  static void SetPlacement(ColliderSlot& slot, const b2Transform& frame, float angle);
  // Takes the collider's placement from its body after the simulation moved it.
  void PlaceOnItsBody(uint32_t slot);
  // Gives the query trees the collider's bounds as it is placed.
  void PlaceInQueryTrees(uint32_t slot);
  Rigidbody* FindRigidbodyFor(const Collider& collider, const Rigidbody* except) const;
  bool IsSimulated(const ColliderSlot& slot) const;
  const ColliderSlot& SlotOf(b2Fixture& fixture) const;

  void AddRigidbody(Rigidbody* rigidbody);
  void RemoveRigidbody(Rigidbody* rigidbody);
  void ClaimColliders(GameObject* object, Rigidbody* rigidbody);
  // Settings and kinematic or moved poses; with `applyMotion`, the forces added since the last step.
  void PrepareRigidbody(RigidbodySlot& slot, bool applyMotion);
  void ApplyMass(RigidbodySlot& slot);
  void Integrate(RigidbodySlot& slot, float step);
  Vector3 VelocityOf(const Rigidbody& rigidbody) const;
  void SetVelocityOf(const Rigidbody& rigidbody, Vector3 velocity);
  float AngularVelocityOf(const Rigidbody& rigidbody) const;
  void SetAngularVelocityOf(const Rigidbody& rigidbody, float degreesPerSecond);
  bool IsGrounded(const Rigidbody& rigidbody) const;

  void SyncTransforms();
  void RefilterAll();

  // Bodies of their own (PhysicsWorldBodies.cpp). Solid colliders on them follow their
  // transforms (followers) and are pushed by nothing but simulated bodies: they have a body in
  // the simulation (are seated) only while one of those is near, which spares the broad phase a
  // crowd that moves every step. Static colliders always have theirs; triggers have none, as
  // their overlaps are found from the query trees.
  void SeatFollowers();
  static bool IsFollower(const ColliderSlot& slot);
  void Seat(uint32_t slot);
  // Makes the collider's body of its own, where it is placed, and its fixtures.
  void AddOwnBody(uint32_t slot);
  void RemoveOwnBody(ColliderSlot& slot);
  // Moves a collider's body of its own to a new pose.
  void MoveOwnBody(ColliderSlot& slot, b2Vec2 position, float angle);

  // Reports every pair of this step's triggers and the colliders they overlap to the trigger
  // pairs (PhysicsWorldTriggers.cpp): triggers in the order of their slots, each with its
  // colliders in the order of theirs.
  void FindTriggerOverlaps();
  // The words of `_overlapBits` a trigger marked: [first, end).
  struct WordSpan {
    std::size_t first = 0;
    std::size_t end = 0;
  };
  // Marks in `_overlapBits` the colliders that the trigger of slot `t` overlaps.
  WordSpan MarkOverlapsOf(uint32_t t);
  // What the trigger pass reads of a collider, packed beside the slots for the crowds that
  // triggers hold: written as the step places the collider.
  struct TriggerProbe {
    Vector2 centre;  // of its one circle on the plane
    float radius = 0.0f;
    ContactRules::Standing standing;
    bool circle = false;  // a footprint of one circle: the pass may test it from these fields
    bool sensor = false;
    bool onStaticBody = false;
  };
  void WriteProbe(uint32_t slot);
  // Whether two colliders touch, from their probes alone; nullopt when the probes cannot tell
  // (not both one circle, or under one root without rigid bodies).
  static std::optional<bool> ProbesTouch(const TriggerProbe& trigger, const TriggerProbe& other);
  // Layers that colliders of `layer` collide with, as a mask.
  static int TouchableLayers(int layer);

  // Queries (PhysicsWorldQueries.cpp); the caller builds pending colliders first.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, int layerMask, bool hitTriggers);
  int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask, bool hitTriggers);
  // The highest top, at most `highest`, of a solid collider under a plane point that `body`
  // (on `layer`) can stand on; `fallback` when there is none.
  float GroundBelow(Vector2 point, float highest, const b2Body* body, int layer, float fallback);

  std::unique_ptr<b2World> _b2;
  std::unique_ptr<ContactRules> _rules;
  std::unique_ptr<QueryTrees> _trees;
  TriggerPairs _pairs;
  std::vector<ColliderSlot> _colliders;
  std::vector<uint32_t> _freeColliders;
  std::vector<uint32_t> _unbuilt;  // collider slots placed on a body but without fixtures yet
  // This step's triggers, solid simulated colliders and colliders on rigid bodies.
  std::vector<uint32_t> _triggers;
  std::vector<uint32_t> _nearing;
  std::vector<uint32_t> _attached;
  std::vector<uint64_t> _overlapBits;  // scratch of FindTriggerOverlaps: a bit per collider slot
  std::vector<TriggerProbe> _probes;   // by collider slot, as of this step's placing
  std::vector<uint32_t> _seated;       // followers whose bodies are in the simulation
  std::vector<RigidbodySlot> _rigidbodies;
  std::vector<uint32_t> _freeRigidbodies;
  uint32_t _stepCount = 0;
  int _members = 0;
  int _busy = 0;  // inside a step or a delivery: stopping waits until it ends
  bool _stopPending = false;
};
