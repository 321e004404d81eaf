// One simulated combat frame of a level: a full squad of five firing at a horde of zombies that
// chase it over the navigation mesh, their bullets and grenades, the zombies' strikes, deaths,
// drops flying to the squad, and the registry's target search.
//
//   CombatFrame/<n>   n zombies kept chasing (every one killed is replaced on a ring round the
//                     squad). Per frame: frame_ms (the whole engine frame), raw_crowd_ms (Detour's
//                     crowd update alone for n agents chasing the same squad over the same frames
//                     on the same mesh, run after them in the same benchmark for comparison),
//                     allocs (heap allocations per steady frame)
//                     and, for the largest n, cost_ratio = frame_ms(2000) / frame_ms(200).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "AllocationCounter.h"

#include "core/GameManager.h"
#include "core/Layers.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "level/TemplateKinds.h"
#include "level_objects/DroppedItemScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/detail/NavMeshDetour.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/PersistentStore.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "services/SplashTextScript.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "ui_level/ChoosingPanelScript.h"
#include "ui_level/JoystickPanelScript.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 900;  // the horde reaches the squad and the pools settle
constexpr int kMeasuredFrames = 300;
constexpr float kRingInner = 9.0f;
constexpr float kRingOuter = 27.0f;  // inside the zombies' despawn distance from the squad

NavMeshBox Box(Vector3 center, Vector3 size) {
  NavMeshBox box;
  box.center = center;
  box.size = size;
  return box;
}

// 120 x 120 units of ground with a few buildings away from the fight.
NavMeshBuildInput Arena() {
  NavMeshBuildInput input;
  input.ground.push_back(Box({0, -0.5f, 0}, {120, 1, 120}));
  for (Vector3 c : {Vector3{-40, 3, -40}, Vector3{40, 3, -40}, Vector3{-40, 3, 40}, Vector3{40, 3, 40}})
    input.solids.push_back(Box(c, {10, 6, 10}));
  return input;
}

Vector3 RingPoint(const NavMeshData& mesh) {
  while (true) {
    const float angle = Random::Range(0.0f, 6.2831853f);
    const float radius = Random::Range(kRingInner, kRingOuter);
    NavMeshHit hit;
    if (mesh.SamplePosition({radius * std::cos(angle), 0, radius * std::sin(angle)}, hit, 1.0f, NavMesh::AllAreas))
      return hit.position;
  }
}

// Detour's crowd used directly: n agents asking for the squad's position every frame.
class RawCrowd {
 public:
  RawCrowd(const NavMeshBuildInput& input, int count) {
    (void)_mesh.Build(input, NavMeshBuildSettings{});
    _crowd = dtAllocCrowd();
    _crowd->init(_mesh.settings().maxAgents, _mesh.settings().maxAgentRadius, NavMeshDetour::Mesh(_mesh));
    NavMeshDetour::MakeFilter(NavMesh::AllAreas, *_crowd->getEditableFilter(0));
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 1.8f;
    params.maxAcceleration = 24.0f;
    params.maxSpeed = 3.4f;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 1;
    for (int i = 0; i < count; ++i) {
      const Vector3 p = RingPoint(_mesh);
      _crowd->addAgent(&p.x, &params);
    }
    _count = count;
  }
  ~RawCrowd() { dtFreeCrowd(_crowd); }

  void Frame(Vector3 target) {
    constexpr float kSearch[3] = {5.0f, 4.0f, 5.0f};
    dtPolyRef ref = 0;
    Vector3 nearest;
    NavMeshDetour::Query(_mesh)->findNearestPoly(&target.x, kSearch, _crowd->getFilter(0), &ref, &nearest.x);
    for (int i = 0; i < _count; ++i) {
      dtCrowdAgent* agent = _crowd->getEditableAgent(i);
      if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist2DSqr(agent->targetPos, &nearest.x) < 1e-4f)
        continue;
      if (ref) _crowd->requestMoveTarget(i, ref, &nearest.x);
    }
    _crowd->update(kFrame, nullptr);
    benchmark::DoNotOptimize(_crowd->getAgent(0)->npos);
  }

 private:
  NavMeshData _mesh;
  dtCrowd* _crowd = nullptr;
  int _count = 0;
};

// A level's fight without a layout: the persistent services, an arena, the squad and the horde.
class CombatScene {
 public:
  explicit CombatScene(int zombies) : _zombies(zombies) {
    Debug::SetEchoToStderr(false);
    PersistentStore::OpenInMemory();
    OutsideWorld::InstallRecording();
    TemplateKinds::RegisterAll();
    TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
    Layers::Register();
    Input::Reset();
    Random::InitState(5);
    _engine = std::make_unique<Engine>();
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::Ground);
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* box = ground->AddComponent<BoxCollider>();
    box->SetSize({120, 1, 120});
    box->SetIsStatic(true);
    (void)NavMesh::Build(Arena());
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    _catalogue = GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
    JoystickPanelScript::Create();
    _panel = ChoosingPanelScript::Create();
    _squad = PlayerControllerScript::Create();
    _registry = GameObject::Create("EnemiesController")->AddComponent<EnemiesController>();
    _items = GameObject::Create("DroppedItemsController")->AddComponent<DroppedItemsController>();
    _engine->Frame(kFrame);
    _squad->Prepare();
    _squad->SetStartPosition({0, 0, 0});
    for (WeaponType type : {WeaponType::Pistol, WeaponType::Shotgun, WeaponType::Automat, WeaponType::Grenade,
                            WeaponType::Rifle})
      _panel->AddNewUnit(type, true, nullptr);
    _items->StartLevel();
    _registry->StartLevel();
    PlayerControllerScript::onPlayerStartedMovementOnLevel.Invoke();
    Time::SetTimeScale(GameManager::kNormalTimeScale);
    // The pool holds the horde and the bodies still sinking (a quarter more is plenty).
    std::vector<EnemyUnitScript*> warm;
    for (int i = 0; i < zombies + zombies / 4 + 20; ++i) {
      warm.push_back(_catalogue->GetAvailableEnemyUnit(EnemyType::BaseZombie));
      warm.back()->gameObject()->SetActive(true);
      // A zombie's event keeps its storage once it had a listener, as after its first spawn.
      warm.back()->OnKilled.Subscribe<&CombatScene::OnKilled>(this);
      warm.back()->OnKilled.Unsubscribe<&CombatScene::OnKilled>(this);
    }
    for (EnemyUnitScript* zombie : warm) zombie->gameObject()->SetActive(false);
    // Skulls from every kill, coins and tokens from a few in twenty.
    std::vector<DroppedItemScript*> drops;
    const auto warmDrops = [&](DroppedItemType type, int count) {
      for (int i = 0; i < count; ++i) {
        drops.push_back(_catalogue->GetAvailableDroppedItem(type, 1, 0.0f));
        drops.back()->gameObject()->SetActive(true);
      }
    };
    warmDrops(DroppedItemType::Skull, zombies / 2 + 50);
    warmDrops(DroppedItemType::Coin, zombies / 10 + 20);
    warmDrops(DroppedItemType::Token, zombies / 10 + 20);
    for (DroppedItemScript* drop : drops) drop->gameObject()->SetActive(false);
    // Hit bursts on zombies and damage numbers over soldiers.
    std::vector<GameObject*> shown;
    const auto warmShown = [&](GameObject* object) {
      object->SetActive(true);
      shown.push_back(object);
    };
    for (int i = 0; i < zombies / 10 + 40; ++i)
      warmShown(_catalogue->GetAvailableZombieHitEffect(EnemyType::BaseZombie)->gameObject());
    for (int i = 0; i < zombies / 2 + 40; ++i) warmShown(_catalogue->GetAvailableSplashText()->gameObject());
    for (GameObject* object : shown) object->SetActive(false);
    _horde.reserve(static_cast<std::size_t>(zombies));
    for (int i = 0; i < zombies; ++i) _horde.push_back(Spawn());
  }
  ~CombatScene() {
    _engine.reset();
    PersistentStore::Close();
    OutsideWorld::Uninstall();
  }

  void Frame() {
    // Once a second the squad pulls in what lies on the ground, as a collected magnet does, so
    // that drops come back to their pools while the squad holds its ground.
    if (++_frames % 60 == 0) _items->MoveAllActiveItemsToPlayer();
    // Every zombie killed or gone is replaced; the squad is kept alive.
    for (Ref<EnemyUnitScript>& slot : _horde) {
      EnemyUnitScript* zombie = slot.get();
      if (!zombie || zombie->WasKilled() || zombie->WasDisabled()) slot = Spawn();
    }
    for (const Ref<PlayerUnitScript>& unit : _squad->PlayerArmy())
      if (unit) unit->RestoringHealth(100.0f, false);
    _engine->Frame(kFrame);
  }

  Vector3 SquadPosition() const { return _squad->transform()->position(); }
  int Kills() const { return _kills; }
  void CountKills() { _kills = _registry->KilledEnemiesAmount(); }

 private:
  EnemyUnitScript* Spawn() {
    EnemyUnitScript* zombie = _catalogue->GetAvailableEnemyUnit(EnemyType::BaseZombie);
    if (!zombie) return nullptr;  // none to be had: the slot tries again next frame
    zombie->transform()->SetPosition(RingPoint(*NavMesh::Current()));
    zombie->UnitSetup(1.0f, false, 0.0f);
    _registry->AddEnemyToArmyList(zombie);
    // Kills counted as a spawn point counts them (once per zombie, also one that despawned).
    zombie->OnKilled.Unsubscribe<&CombatScene::OnKilled>(this);
    zombie->OnKilled.Subscribe<&CombatScene::OnKilled>(this);
    return zombie;
  }
  void OnKilled(EnemyUnitScript* zombie) {
    zombie->OnKilled.Unsubscribe<&CombatScene::OnKilled>(this);
    _registry->WasKilledEnemy();
  }

  int _zombies;
  int _kills = 0;
  int _frames = 0;
  std::unique_ptr<Engine> _engine;
  AssetsManager* _catalogue = nullptr;
  ChoosingPanelScript* _panel = nullptr;
  PlayerControllerScript* _squad = nullptr;
  EnemiesController* _registry = nullptr;
  DroppedItemsController* _items = nullptr;
  std::vector<Ref<EnemyUnitScript>> _horde;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::map<int, double> g_frameMs;

void BM_CombatFrame(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  CombatScene scene(zombies);
  RawCrowd raw(Arena(), zombies);
  // Where the squad stands frame by frame, for the raw crowd to chase afterwards.
  std::vector<Vector3> squadPath;
  squadPath.reserve(static_cast<std::size_t>(kWarmUpFrames + kMeasuredFrames));
  for (int i = 0; i < kWarmUpFrames; ++i) {
    scene.Frame();
    squadPath.push_back(scene.SquadPosition());
  }
  double frameSeconds = 0.0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    scene.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += AllocationCount() - before;
    squadPath.push_back(scene.SquadPosition());
    frameSeconds += Seconds(t1 - t0);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  // The raw crowd chases the same squad over the same frames in a loop of its own, so that
  // neither update finds its data pushed out of the caches by the other's.
  const double frames = static_cast<double>(state.iterations());
  double rawSeconds = 0.0;
  for (std::size_t i = 0; i < squadPath.size(); ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    raw.Frame(squadPath[i]);
    if (i >= static_cast<std::size_t>(kWarmUpFrames)) rawSeconds += Seconds(std::chrono::steady_clock::now() - t0);
  }
  scene.CountKills();
  const double frameMs = frameSeconds / frames * 1e3;
  g_frameMs[zombies] = frameMs;
  state.counters["frame_ms"] = frameMs;
  state.counters["raw_crowd_ms"] = rawSeconds / frames * 1e3;
  state.counters["allocs"] = static_cast<double>(allocations) / frames;
  state.counters["kills"] = scene.Kills();
  if (g_frameMs.count(200) && zombies == 2000) state.counters["cost_ratio"] = frameMs / g_frameMs[200];
}
BENCHMARK(BM_CombatFrame)
    ->ArgName("zombies")
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
