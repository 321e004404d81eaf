/*
 * Measures what a whole game frame costs in the middle of a steady fight, in time and in heap
 * allocations. Each benchmark builds one SquadFight, which starts an engine, the game's managers,
 * a squad and a ring of zombies and runs them until warm, then times single frames through
 * CountedFrame. The first benchmark leaves the squad standing, the second also steers it with
 * scripted axes. The store, random state, templates and input are reached through static calls, so
 * one fixture has to be gone before the next is built.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/Layers.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitBuilder.h"
#include "enemies/EnemyUnitScript.h"
#include "level/TemplateKinds.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/assets/TemplateReader.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMesh.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/PersistentStore.h"
#include "services/AssetsManager.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "support/AllocationCounter.h"
#include "ui_level/ChoosingPanelScript.h"
#include "ui_level/JoystickPanelScript.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUnits = 10;
// The fixture indexes this with i % 5, so a class added or removed here has to change that 5 too.
constexpr WeaponType kClasses[] = {WeaponType::Pistol, WeaponType::Shotgun, WeaponType::Automat, WeaponType::Grenade,
                                   WeaponType::Rifle};

// A level with a full squad of ten (two of each class) in the middle of a ring of zombies that
// cannot die and do not move: every unit scans, aims and fires, bullets and grenades fly and hit,
// health bars and damage texts update. Warmed up until every pool has what a steady fight needs.
struct SquadFight {
  // Members initialise in declaration order, so the recorders are installed before the engine is
  // constructed.
  OutsideWorld::Recorders recorders = OutsideWorld::InstallRecording();
  Engine engine;
  PlayerControllerScript* squad = nullptr;

  explicit SquadFight(int zombies) {
    Debug::SetEchoToStderr(false);
    PersistentStore::OpenInMemory();
    Random::InitState(7);
    TemplateKinds::RegisterAll();
    TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
    Layers::Register();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
    JoystickPanelScript::Create();
    ChoosingPanelScript* panel = ChoosingPanelScript::Create();
    squad = PlayerControllerScript::Create();
    auto* registry = GameObject::Create("EnemiesController")->AddComponent<EnemiesController>();
    GameObject::Create("DroppedItemsController")->AddComponent<DroppedItemsController>();

    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::Ground);
    // Half the slab's height of 1 below zero puts its top at y = 0, the height the zombies are
    // placed at.
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* box = ground->AddComponent<BoxCollider>();
    box->SetSize({120, 1, 120});
    box->SetIsStatic(true);
    NavMeshBuildInput level;
    NavMeshBox slab;
    // Same centre and size as the collider, so that walkable and solid ground coincide; change
    // both together.
    slab.center = {0, -0.5f, 0};
    slab.size = {120, 1, 120};
    level.ground.push_back(slab);
    if (!NavMesh::Build(level).ok()) Debug::LogError("bench_squad: no navigation mesh");
    engine.Frame(kFrame);
    squad->Prepare();

    for (int i = 0; i < kUnits; ++i) panel->AddNewUnit(kClasses[i % 5], true, nullptr);
    const nlohmann::json data = {{"kind", "EnemyUnit"}, {"enemyType", "BaseZombie"}, {"health", 1e9}};
    for (int i = 0; i < zombies; ++i) {
      // With 40 zombies, number 10 gets 2π * 10 / 40 = π/2 and a radius of 5 + 10 % 3 = 6, so it
      // stands near (0, 0, 6). The three radii stagger the ring.
      const float angle = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(zombies);
      const float radius = 5.0f + static_cast<float>(i % 3);
      GameObject* zombie = EnemyUnitBuilder::Build(TemplateReader(data, "bench zombie", nullptr));
      zombie->transform()->SetPosition({std::cos(angle) * radius, 0, std::sin(angle) * radius});
      zombie->SetActive(true);
      auto* enemy = zombie->GetComponent<EnemyUnitScript>();
      enemy->UnitSetup(1.0f, false, 0.0f);
      registry->AddEnemyToArmyList(enemy);
    }
    // 3,600 frames, one minute of game time, pass before anything is measured.
    for (int i = 0; i < 60 * 60; ++i) engine.Frame(kFrame);
  }
  // The objects go first, while the store and the outside services are still there for their
  // teardown. The engine itself is destroyed after this body, with the other members.
  ~SquadFight() {
    engine.objects().DestroyAll();
    PersistentStore::Close();
    OutsideWorld::Uninstall();
    Debug::SetEchoToStderr(true);
  }
};

// One frame, and the heap allocations made inside it (the benchmark's own bookkeeping between
// iterations is not counted).
long long CountedFrame(Engine& engine) {
  // The counter is a running total, so only the difference belongs to this frame: 500 before and
  // 503 after gives 3.
  const long long before = AllocationCounter::allocations();
  engine.Frame(kFrame);
  return AllocationCounter::allocations() - before;
}

void BM_SquadFiringAtATargetRing(benchmark::State& state) {
  SquadFight fight(static_cast<int>(state.range(0)));
  long long allocations = 0;
  for (auto _ : state) allocations += CountedFrame(fight.engine);
  // Divided as doubles to keep fractions: 600 allocations over 1,200 frames show as 0.5, where
  // integers would give 0.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["units"] = fight.squad->PlayerCrowdValue();
  state.SetItemsProcessed(state.iterations());
}
// A fixed iteration count spares the library's search for one, which would call the function again
// and repeat the long warm-up each time.
BENCHMARK(BM_SquadFiringAtATargetRing)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_SquadWalkingAndFiring(benchmark::State& state) {
  SquadFight fight(static_cast<int>(state.range(0)));
  // Back and forth across the ring, so that the squad stays among its targets; the first
  // rounds warm the pools up for the walk.
  int frame = 0;
  auto walk = [&frame] {
    // The second use of frame sees it already incremented: call 0 computes 1 / 120 = 0 and walks
    // forward, call 120 computes 121 / 120 = 1 and walks back. The axes hold in between, so a leg
    // lasts two seconds.
    if (frame++ % 120 == 0) Input::SetScriptedAxes(Vector2{0.0f, (frame / 120) % 2 == 0 ? 1.0f : -1.0f});
  };
  for (int i = 0; i < 60 * 90; ++i) {
    walk();
    fight.engine.Frame(kFrame);
  }
  long long allocations = 0;
  for (auto _ : state) {
    // The counter frame runs on from the warm-up, so the legs keep alternating; steering is timed
    // but its allocations are not counted.
    walk();
    allocations += CountedFrame(fight.engine);
  }
  // Scripted axes are static input state and would otherwise outlast this fixture.
  Input::SetScriptedAxes(std::nullopt);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SquadWalkingAndFiring)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
