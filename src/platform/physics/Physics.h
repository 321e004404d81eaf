#pragma once

#include <cstdint>
#include <span>

#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Ray.h"

class Collider;

// Queries and settings of the physics world.
//
// Queries see the colliders as the last physics step (or SyncTransforms) placed them, plus any
// collider enabled or reshaped since. A collider the ray starts inside is not reported. Triggers
// are skipped unless asked for. With no collider in the world every query finds nothing.
class Physics {
 public:
  static constexpr int kDefaultRaycastLayers = ~LayerMask::MaskOf(LayerMask::kIgnoreRaycastLayer);
  static constexpr int kAllLayers = LayerMask::kEverything;
  // Longer rays (an "unlimited" length) are cut to this many world units.
  static constexpr float kMaxRayDistance = 100000.0f;

  // The first collider on a layer of `layerMask` along the ray from `origin` (any direction,
  // normalised here) within `maxDistance`. Returns false, leaving `hit` untouched, when none.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      int layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
  static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                      bool hitTriggers = false) {
    return Raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, hitTriggers);
  }

  // Brings the world up to date for queries (colliders enabled or reshaped since the last step
  // are placed), after which RaycastConcurrently may be called from several threads at once
  // until the world next changes. Main thread only.
  static void PrepareQueries();
  // Raycast without placing anything first: only between PrepareQueries and the next change.
  static bool RaycastConcurrently(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                                  int layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
  // Changes whenever what a query can find may change: a collider placed, moved, reshaped,
  // added or removed. Two equal queries at the same revision find the same.
  static uint64_t QueryRevision() { return s_queryRevision; }

  // Writes into `results` the colliders that touch the sphere, each once, and returns how many
  // were written (at most results.size(); the rest are not reported).
  static int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask = kAllLayers,
                           bool hitTriggers = false);

  // Whether colliders on layers a and b may touch (solid contacts and triggers alike). Queries
  // ignore this matrix: they use their own layer mask. Out-of-range layers are logged and ignored.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static bool LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }
  // Every pair of layers collides again.
  static void ResetLayerCollisions();

  // Vertical acceleration of rigid bodies that use gravity, m/s² (negative is down).
  static float gravity() { return s_gravity; }
  static void SetGravity(float metresPerSecondSquared) { s_gravity = metresPerSecondSquared; }

  // Moves every collider and kinematic body to its transform now, rather than at the next step.
  static void SyncTransforms();

 private:
  friend class PhysicsWorld;
  friend class QueryTrees;

  static inline float s_gravity = -9.81f;
  // Process-wide, so that a world made anew never repeats an earlier world's revision.
  static inline uint64_t s_queryRevision = 1;
};
