// One simulated combat frame of a level with the squad's class abilities at work, against the same
// fight without them, both in the same run: the squad of five (pistol, shotgun, automat, grenade,
// rifle) holds its ground against a horde kept chasing it (tests/support/CombatScene.h).
//
//   AbilitiesFrame/<n>/abilities:<0|1>   n zombies; with abilities, after the set-up the pistol
//                     freezes an area round every hit and ricochets, the shotgun fires double
//                     volleys of twelve stronger, knock-back pellets, the automat launches upgraded
//                     saws every 2 s and keeps two shooter drones, throws molotovs and a wave of
//                     fire every 5 s and holds a force barrier round the squad, the rifle pierces
//                     every zombie it kills, the grenadier throws stunning cluster grenades.
//                     Per frame: frame_p50_ms, frame_p99_ms and frame_max_ms (the median, 99th
//                     percentile and longest engine frame), frame_ms (their mean) and allocs (heap
//                     allocations per steady frame). The scene fills its pools up front for the
//                     fight without abilities; the fight with them kills faster and freezes crowds,
//                     so their pools (bodies, ice, stun and hit effects, damage numbers, the tween
//                     engine's lists) are filled further up front to the peaks such a fight reaches. The frames
//                     measured follow a warm-up in which the horde reaches the squad and the pools settle; the set-up,
//                     the warm-up and the rendering (a headless engine) are left out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "enemies/EnemyUnitScript.h"
#include "platform/core/Debug.h"
#include "platform/tween/Tweens.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "services/SplashTextScript.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "support/AllocationCounter.h"
#include "support/CombatScene.h"

namespace {

constexpr int kWarmUpFrames = 900;
constexpr int kMeasuredFrames = 600;

using U = UnitAbilityType;

// The abilities each class takes, in the order a level would offer them.
void ActivateAbilities() {
  for (const Ref<PlayerUnitScript>& ref : PlayerControllerScript::Instance->PlayerArmy()) {
    PlayerUnitScript* unit = ref.get();
    if (!unit) continue;
    std::vector<UnitAbilityType> abilities;
    switch (unit->Type()) {
      case WeaponType::Pistol:
        abilities = {U::Pistol_FreezeShot, U::Pistol_RicochetShot, U::Pistol_MultiRicochetShot,
                     U::Pistol_AoeFreezeShot};
        break;
      case WeaponType::Shotgun:
        abilities = {U::Shotgun_IncreaseImpulse, U::Shotgun_IncreaseMagazine, U::Shotgun_IncreaseDamage,
                     U::Shotgun_DoubleShot};
        break;
      case WeaponType::Automat:
        abilities = {U::Automat_DroneSaw,       U::Automat_DroneShooter, U::Automat_DroneSawUp,
                     U::Automat_DroneShooterUp, U::Arsonist_Molotov,     U::Automat_ForceBarrier};
        break;
      case WeaponType::Rifle: abilities = {U::Rifle_Penetration, U::Rifle_AimedShot, U::Rifle_PenetrationUp}; break;
      case WeaponType::Grenade: abilities = {U::Grenade_Shrapnel, U::Grenade_Stun, U::Grenade_Cluster}; break;
      default: break;
    }
    for (UnitAbilityType ability : abilities) unit->ActivateUnitAbility(ability);
  }
}

// Zombie events keep their listeners' storage once they had one, as after a zombie's first spawn.
struct KillListener {
  void OnKilled(EnemyUnitScript*) {}
};

// Makes the catalogue hold at least `count` objects of a kind besides those in use: takes them all
// at once, then gives them back.
template <class Take>
void Prewarm(int count, Take take) {
  std::vector<GameObject*> taken;
  for (int i = 0; i < count; ++i) {
    GameObject* object = take();
    if (!object) break;
    object->SetActive(true);
    taken.push_back(object);
  }
  for (GameObject* object : taken) object->SetActive(false);
}

void PrewarmForAbilities(int zombies) {
  AssetsManager* catalogue = AssetsManager::Instance;
  KillListener listener;
  Prewarm(zombies / 2, [&]() -> GameObject* {
    EnemyUnitScript* zombie = catalogue->GetAvailableEnemyUnit(EnemyType::BaseZombie);
    if (!zombie) return nullptr;
    zombie->OnKilled.Subscribe<&KillListener::OnKilled>(&listener);
    zombie->OnKilled.Unsubscribe<&KillListener::OnKilled>(&listener);
    return zombie->gameObject();
  });
  const auto effects = [&](EffectType type) {
    return [=]() -> GameObject* {
      EffectScript* effect = catalogue->GetAvailableEffect(type);
      return effect ? effect->gameObject() : nullptr;
    };
  };
  Prewarm(zombies / 3, effects(EffectType::IceStun));
  Prewarm(zombies / 20, effects(EffectType::Stun));
  Prewarm(zombies * 7 / 10, [&]() -> GameObject* {
    EffectScript* effect = catalogue->GetAvailableZombieHitEffect(EnemyType::BaseZombie);
    return effect ? effect->gameObject() : nullptr;
  });
  Prewarm(zombies * 9 / 10, [&]() -> GameObject* {
    SplashTextScript* text = catalogue->GetAvailableSplashText();
    return text ? text->gameObject() : nullptr;
  });
  // The tween engine's lists grow to the most tweens that ever end in one frame; so many end at
  // once here.
  GameObject* holder = GameObject::Create("TweenWarmUp");
  for (int i = 0; i < zombies * 2; ++i) Tweens::DoScale(holder->transform(), 1.0f, 1.0f);
  Tween::KillAll(holder);
  GameObject::Destroy(holder);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_AbilitiesFrame(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  const bool abilities = state.range(1) != 0;
  Debug::SetEchoToStderr(false);
  CombatScene scene(zombies);
  if (abilities) {
    PrewarmForAbilities(zombies);
    ActivateAbilities();
  }
  for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();
  std::vector<double> frameTimes;
  frameTimes.reserve(kMeasuredFrames);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = AllocationCounter::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    scene.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += AllocationCounter::allocations() - before;
    frameTimes.push_back(Seconds(t1 - t0));
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double frames = static_cast<double>(state.iterations());
  double total = 0.0;
  for (double t : frameTimes) total += t;
  std::sort(frameTimes.begin(), frameTimes.end());
  const auto at = [&](double share) {
    return frameTimes[static_cast<std::size_t>(share * static_cast<double>(frameTimes.size() - 1))] * 1e3;
  };
  scene.CountKills();
  state.counters["frame_ms"] = total / frames * 1e3;
  state.counters["frame_p50_ms"] = at(0.5);
  state.counters["frame_p99_ms"] = at(0.99);
  state.counters["frame_max_ms"] = frameTimes.back() * 1e3;
  state.counters["allocs"] = static_cast<double>(allocations) / frames;
  state.counters["kills"] = scene.Kills();
}
BENCHMARK(BM_AbilitiesFrame)
    ->ArgNames({"zombies", "abilities"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
