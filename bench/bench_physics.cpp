/*
 * Times physics on a flat 200 m level with 64 box buildings: a whole engine frame with moving
 * triggers, single raycasts of three kinds, and a fight whose physics step and sight rays are
 * measured separately. A benchmark makes an Engine first, then a scene, Level or Battlefield,
 * whose Move places the objects for a given time. Wherever rays are cast, the scene has been moved
 * and the engine stepped beforehand. Fixed random seeds repeat the same layout from run to run, so
 * timings can be compared.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kLevelHalfSize = 100.0f;  // a 200 m × 200 m level
constexpr int kGround = 8;
constexpr int kBuilding = 9;
constexpr int kEnemy = 11;

// The position is the middle of the block's underside, because the collider's centre is raised by
// half its height. The ground, 1 m thick and placed at y = -1, therefore has its top at y = 0,
// where the buildings stand.
void AddBlock(Vector3 position, Vector3 size, int layer) {
  GameObject* go = GameObject::Create("block");
  go->SetLayer(layer);
  go->transform()->SetPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetIsStatic(true);
  box->SetSize(size);
  box->SetCenter({0, size.y * 0.5f, 0});
}

// Ground, a grid of 64 buildings, and `movers` trigger capsules walking in circles.
struct Level {
  explicit Level(int movers) {
    AddBlock({0, -1, 0}, {2 * kLevelHalfSize, 1, 2 * kLevelHalfSize}, kGround);
    // Building centres run from -84 to 84 in steps of 24 m. With 8 m sides that leaves streets 16
    // m wide, and the outermost walls at 88 m stay inside the level's 100 m edge.
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j) AddBlock({-84.0f + 24.0f * i, 0, -84.0f + 24.0f * j}, {8, 10, 8}, kBuilding);
    Random::InitState(1234);
    for (int i = 0; i < movers; ++i) {
      GameObject* go = GameObject::Create("mover");
      go->SetLayer(kEnemy);
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetCenter({0, 1, 0});
      capsule->SetIsTrigger(true);
      // Braces evaluate their elements left to right, so x is drawn before z, and the phase after
      // both. Reordering these draws changes the layout that the seed gives.
      centres.push_back(
          {Random::Range(-kLevelHalfSize, kLevelHalfSize), 0, Random::Range(-kLevelHalfSize, kLevelHalfSize)});
      phases.push_back(Random::Range(0.0f, 6.28f));
      objects.push_back(go);
    }
  }
  // Every mover walks on a circle of radius 3 m at about 3 m/s.
  void Move(float time) {
    // The angle grows by one radian a second, which on a 3 m radius gives 3 m/s. Positions are
    // worked out from the centre and the absolute time, so no error builds up over many frames.
    for (std::size_t i = 0; i < objects.size(); ++i) {
      float a = phases[i] + time;
      objects[i]->transform()->SetPosition(centres[i] + Vector3{3 * std::cos(a), 0, 3 * std::sin(a)});
    }
  }
  // The three lists run in parallel: index i is the same mover in each, so they must grow
  // together.
  std::vector<GameObject*> objects;
  std::vector<Vector3> centres;
  std::vector<float> phases;
};

void BM_StepWithMovingTriggers(benchmark::State& state) {
  Engine engine;
  Level level(static_cast<int>(state.range(0)));
  float time = 0;
  for (auto _ : state) {
    time += kStep;
    level.Move(time);
    // The timed part covers moving the capsules as well as the engine's frame.
    engine.Frame(kStep);
  }
  state.counters["trigger_pairs"] = PhysicsWorld::Current()->triggerPairCount();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWithMovingTriggers)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Raycasts(benchmark::State& state) {
  Engine engine;
  Level level(2000);
  // The scene is placed and stepped once here and then left still, so the timed loop measures
  // queries alone.
  level.Move(0);
  engine.Frame(kStep);
  // Seeding again makes the origins independent of how many numbers the level drew.
  Random::InitState(99);
  std::vector<Vector3> origins;
  for (int i = 0; i < 1024; ++i)
    origins.push_back(
        {Random::Range(-kLevelHalfSize, kLevelHalfSize), 0, Random::Range(-kLevelHalfSize, kLevelHalfSize)});
  const int kind = static_cast<int>(state.range(0));
  const int mask = Physics::kAllLayers;
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // The mask wraps the index after 1023 back to 0. It works only while the number of origins is
    // a power of two and the mask is one less.
    Vector3 o = origins[i++ & 1023];
    RaycastHit hit;
    bool found = false;
    if (kind == 0) {  // along the ground, a weapon's look-ahead
      found = Physics::Raycast(o + Vector3{0, 1, 0}, {1, 0, 0.3f}, 30, hit, mask);
    } else if (kind == 1) {  // straight down from high above
      found = Physics::Raycast(o + Vector3{0, 200, 0}, Vector3::down(), 2000, hit, mask);
    } else {  // from a camera behind and above, down to the ground
      // The direction is the exact opposite of the offset, so the ray passes through the ground
      // point o after about 21.3 m, well within its 100 m reach.
      found = Physics::Raycast(o + Vector3{0, 14.31f, -15.83f}, Vector3{0, -14.31f, 15.83f}, 100, hit, mask);
    }
    hits += found;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycasts)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"kind"});

// A fight: ground, 64 buildings, 2,000 zombies (solid capsules that follow their transforms and
// ignore each other) and a squad of 10 units, each a search trigger with a body capsule inside.
constexpr int kPlayer = 10;
constexpr int kTransport = 12;
constexpr int kObstacle = 14;
constexpr int kZombies = 2000;
constexpr int kSquad = 10;
constexpr float kSightRange = 30.0f;

struct Battlefield {
  Battlefield() {
    // Layer rules are set through static calls, not on this object, so the constructor starts from
    // a clean table and the destructor clears the enemy rule before another benchmark runs.
    Physics::ResetLayerCollisions();
    Physics::IgnoreLayerCollision(kEnemy, kEnemy);
    AddBlock({0, -1, 0}, {2 * kLevelHalfSize, 1, 2 * kLevelHalfSize}, kGround);
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j) AddBlock({-84.0f + 24.0f * i, 0, -84.0f + 24.0f * j}, {8, 10, 8}, kBuilding);
    Random::InitState(4321);
    for (int i = 0; i < kZombies; ++i) {
      GameObject* go = GameObject::Create("zombie");
      go->SetLayer(kEnemy);
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.4f);
      capsule->SetHeight(1.8f);
      capsule->SetCenter({0, 0.9f, 0});
      zombies.push_back(go);
      centres.push_back(
          {Random::Range(-kLevelHalfSize, kLevelHalfSize), 0, Random::Range(-kLevelHalfSize, kLevelHalfSize)});
      phases.push_back(Random::Range(0.0f, 6.28f));
    }
    for (int i = 0; i < kSquad; ++i) {
      GameObject* root = GameObject::Create("unit");
      root->SetLayer(kPlayer);
      auto* search = root->AddComponent<CapsuleCollider>();
      search->SetIsTrigger(true);
      search->SetRadius(7.2f);
      search->SetHeight(4.0f);
      search->SetCenter({0, 1, 0});
      GameObject* body = GameObject::Create("body");
      body->SetLayer(kPlayer);
      // The body is a child of the unit's root, so Move needs to place only the root, and only
      // roots are kept in the squad list.
      body->transform()->SetParent(root->transform(), false);
      auto* capsule = body->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.5f);
      capsule->SetHeight(2.0f);
      capsule->SetCenter({0, 1, 0});
      squad.push_back(root);
    }
    Move(0);
  }
  ~Battlefield() { Physics::ResetLayerCollisions(); }

  // Zombies walk on circles of 3 m at about 3 m/s; the squad walks to and fro in the middle.
  void Move(float time) {
    for (std::size_t i = 0; i < zombies.size(); ++i) {
      float a = phases[i] + time;
      zombies[i]->transform()->SetPosition(centres[i] + Vector3{3 * std::cos(a), 0, 3 * std::sin(a)});
    }
    // The units stand in a row 1.5 m apart, from x = -6 to 7.5 at time 0. The whole row swings 8 m
    // either way in x and 4 m in z.
    for (std::size_t i = 0; i < squad.size(); ++i)
      squad[i]->transform()->SetPosition(
          {-6.0f + 1.5f * static_cast<float>(i) + 8.0f * std::sin(0.3f * time), 0, 4.0f * std::sin(0.5f * time)});
  }

  // One line-of-sight ray per zombie, at height 1 towards its target, at most kSightRange long.
  void AimSightRays() {
    // Clearing keeps the vector's capacity, so later frames refill it without growing it. Call
    // this again after each Move, or the rays start from old positions.
    sights.clear();
    for (std::size_t i = 0; i < zombies.size(); ++i) {
      Vector3 from = zombies[i]->transform()->position();
      // Targets are dealt out in turn: zombies 0, 10, 20 and so on look at unit 0, which gives 200
      // zombies to a unit. The direction keeps its full length; a target 50 m away gets a 30 m
      // ray, one 12 m away a 12 m ray.
      Vector3 direction = squad[i % squad.size()]->transform()->position() - from;
      sights.push_back({from + Vector3{0, 1, 0}, direction, std::min(direction.magnitude(), kSightRange)});
    }
  }
  int CastSightRays(int mask) const {
    int hits = 0;
    for (const Sight& sight : sights) {
      RaycastHit hit;
      hits += Physics::Raycast(sight.origin, sight.direction, sight.length, hit, mask);
      benchmark::DoNotOptimize(hit);
    }
    return hits;
  }

  struct Sight {
    Vector3 origin;
    Vector3 direction;
    float length;
  };
  std::vector<Sight> sights;
  std::vector<GameObject*> zombies;
  std::vector<Vector3> centres;
  std::vector<float> phases;
  std::vector<GameObject*> squad;
};

// One physics step (with its trigger delivery) after every zombie and unit has moved.
void BM_CombatStep(benchmark::State& state) {
  Engine engine;
  Battlefield field;
  engine.Frame(kStep);
  PhysicsWorld* world = PhysicsWorld::Current();
  float time = 0;
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    time += kStep;
    field.Move(time);
    // The count is read after the move, so allocations made by moving the objects are left out.
    const long long before = AllocationCounter::allocations();
    state.ResumeTiming();
    // The world is stepped directly instead of through the engine's frame, which keeps the frame's
    // other work out of the timing.
    world->OnPhysicsStep(kStep);
    world->OnAfterPhysicsStep();
    allocations += AllocationCounter::allocations() - before;
  }
  state.counters["trigger_pairs"] = world->triggerPairCount();
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CombatStep)->Unit(benchmark::kMicrosecond);

// A frame's line-of-sight rays: the zombies' own layer left out of the mask, or included. Each
// frame (not timed) moves the zombies and the squad, steps the world and aims the rays.
void BM_CombatSightRays(benchmark::State& state) {
  Engine engine;
  Battlefield field;
  float time = 0;
  auto frame = [&] {
    time += kStep;
    field.Move(time);
    engine.Frame(kStep);
  };
  for (int i = 0; i < 10; ++i) frame();
  int mask = LayerMask::MaskOf(kPlayer) | LayerMask::MaskOf(kBuilding) | LayerMask::MaskOf(kTransport) |
             LayerMask::MaskOf(kObstacle);
  // The ground is in neither mask, and no object in this scene is on the transport or obstacle
  // layers. Argument 1 adds the zombies' layer.
  if (state.range(0) != 0) mask |= LayerMask::MaskOf(kEnemy);
  int hits = 0;
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frame();
    field.AimSightRays();
    const long long before = AllocationCounter::allocations();
    state.ResumeTiming();
    hits = field.CastSightRays(mask);
    allocations += AllocationCounter::allocations() - before;
  }
  // The hit count is overwritten each frame, so this share describes the last frame's 2,000 rays,
  // not an average.
  state.counters["hit_share"] = static_cast<double>(hits) / kZombies;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kZombies);
}
BENCHMARK(BM_CombatSightRays)->Arg(0)->Arg(1)->ArgNames({"enemies"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
