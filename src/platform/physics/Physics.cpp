/*
 * The static front of the physics world: it owns the layer collision matrix and passes queries to
 * the current world. The matrix is kept outside any world, so it can be set before one exists and
 * outlives it. Without a world, queries find nothing, while changes to the matrix still take
 * effect.
 */
#include "platform/physics/Physics.h"

#include <array>
#include <cstdint>

#include "platform/core/Debug.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace {

// Bit b of entry a: layers a and b collide. Box2D's own filter bits hold 16 layers, so the
// matrix is applied by the world's contact filter instead.
std::array<uint32_t, LayerMask::kLayerCount> g_collides = [] {
  std::array<uint32_t, LayerMask::kLayerCount> all;
  all.fill(UINT32_MAX);
  return all;
}();

bool CheckLayers(int a, int b) {
  if (LayerMask::IsValidLayer(a) && LayerMask::IsValidLayer(b)) return true;
  Debug::Logf(Debug::Level::Error, "layer collision: layers ", a, " and ", b, " must be in 0..",
              LayerMask::kLayerCount - 1);
  return false;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                      bool hitTriggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return false;
  world->BuildPending();
  return world->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

void Physics::PrepareQueries() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->PrepareQueries();
}

bool Physics::RaycastConcurrently(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                                  bool hitTriggers) {
  // Does not call BuildPending, so colliders still pending at this point are not placed for the
  // ray; PrepareQueries has to come first.
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                           bool hitTriggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return 0;
  world->BuildPending();
  return world->OverlapSphere(center, radius, results, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!CheckLayers(a, b)) return;
  // Both halves are written to keep the matrix symmetric, since a lookup reads a single row:
  // ignoring 3 and 5 clears bit 5 of entry 3 and bit 3 of entry 5.
  auto set = [ignore](int row, int column) {
    uint32_t bit = 1u << column;
    uint32_t& entry = g_collides[static_cast<std::size_t>(row)];
    entry = ignore ? entry & ~bit : entry | bit;
  };
  set(a, b);
  set(b, a);
  // Pairs already filtered under the old matrix have to be judged again.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RefilterAll();
}

// Out-of-range layers are reported as not ignored, so LayersCollide returns true for them.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return false;
  return (g_collides[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

void Physics::ResetLayerCollisions() {
  g_collides.fill(UINT32_MAX);
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RefilterAll();
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}
