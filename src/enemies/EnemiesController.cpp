/*
 * Owns the list of zombies in play and runs them for the duration of a level. The gameplay hook
 * reactivates the object, StartLevel starts the periodic target search, and the squad's first
 * movement opens the gate in Update, which then drives spawn points and zombies each frame.
 * Weapons and abilities query or hit the same list by distance, and all these distances are
 * squared. Ending a level or loading the lobby empties both lists and parks the object, inactive,
 * for the next one.
 */
#include "enemies/EnemiesController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/SceneLoaderScript.h"
#include "enemies/EnemiesSpawnPointScript.h"
#include "enemies/EnemyUnitScript.h"
#include "platform/core/Random.h"
#include "platform/core/WorkerPool.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"
#include "services/GameSoundBank.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"

namespace {

// Zombies a thread looks ahead for before it takes the next run of them.
constexpr int kZombiesPerRun = 64;

}  // namespace

// A duplicate leaves before subscribing to anything. That is why Start and OnDestroy compare with
// Instance first: the duplicate has nothing to subscribe or unsubscribe.
void EnemiesController::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  GameManager::onLevelEnded.Subscribe<&EnemiesController::LevelIsEnd>(this);
}

void EnemiesController::Start() {
  if (Instance != this) return;
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&EnemiesController::StopLevel>(this);
  SceneLoaderScript::onLoadGameplayScene.Subscribe<&EnemiesController::Prepare>(this);
  PlayerControllerScript::onPlayerStartedMovementOnLevel.Subscribe<&EnemiesController::PlayerStartedLevel>(this);
  _camera = Camera::main();
}

void EnemiesController::OnDestroy() {
  if (Instance != this) return;
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&EnemiesController::StopLevel>(this);
  SceneLoaderScript::onLoadGameplayScene.Unsubscribe<&EnemiesController::Prepare>(this);
  PlayerControllerScript::onPlayerStartedMovementOnLevel.Unsubscribe<&EnemiesController::PlayerStartedLevel>(this);
  GameManager::onLevelEnded.Unsubscribe<&EnemiesController::LevelIsEnd>(this);
  Instance = nullptr;
}

// Undoes what StopLevel did to the object: detaches it from the asset manager's transform and
// makes it active again.
void EnemiesController::Prepare() {
  transform()->SetParent(nullptr);
  gameObject()->SetActive(true);
}

void EnemiesController::StartLevel() {
  gameObject()->SetActive(true);
  _playerController = PlayerControllerScript::Instance;
  // Stopping first keeps a repeated call from leaving two search loops running. Zombies do not
  // move through Update yet; that waits for PlayerStartedLevel.
  StopTargetSearch();
  _findTargetRoutine = StartRoutine(FindNearestTargetForEnemy());
}

void EnemiesController::PlayerStartedLevel() { _levelStarted = true; }

void EnemiesController::LevelIsEnd() {
  StopTargetSearch();
  // Must come before StopLevel, which empties the list: afterwards there would be no zombies left
  // to tell about the end.
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    EnemyUnitScript* enemy = entry.get();
    if (enemy && !enemy->WasKilled() && !enemy->WasDisabled()) enemy->Win();
  }
  StopLevel();
}

// Reached both from the end of a level and from the lobby hook, so it may run twice in a row; the
// second pass finds empty lists and changes nothing more.
void EnemiesController::StopLevel() {
  StopTargetSearch();
  _killedEnemiesAmount = 0;
  _levelStarted = false;
  // The spawn points clean up their zombies while they are still listed here; once the list is
  // cleared they can no longer be reached.
  for (const Ref<EnemiesSpawnPointScript>& entry : _enemiesSpawnPoints)
    if (EnemiesSpawnPointScript* point = entry.get()) point->CleatSpawnedEnemies();
  _enemiesArmy.clear();
  _enemiesSpawnPoints.clear();
  if (AssetsManager* catalogue = AssetsManager::Instance) transform()->SetParent(catalogue->transform());
  gameObject()->SetActive(false);
}

void EnemiesController::StopTargetSearch() { StopRoutine(_findTargetRoutine); }

void EnemiesController::AddEnemyToArmyList(EnemyUnitScript* enemy) {
  if (!enemy) return;
  const bool listed = std::any_of(_enemiesArmy.begin(), _enemiesArmy.end(),
                                  [enemy](const Ref<EnemyUnitScript>& e) { return e.get() == enemy; });
  if (!listed) _enemiesArmy.push_back(enemy);
  // The mark lets KnownEnemy answer without searching the list, which matters when it is asked
  // about single hits among thousands of zombies.
  enemy->_registered = true;
}

void EnemiesController::AddEnemiesSpawnPointToList(EnemiesSpawnPointScript* spawnPoint, bool isLastPoint) {
  if (spawnPoint) {
    const bool listed =
        std::any_of(_enemiesSpawnPoints.begin(), _enemiesSpawnPoints.end(),
                    [spawnPoint](const Ref<EnemiesSpawnPointScript>& p) { return p.get() == spawnPoint; });
    if (!listed) _enemiesSpawnPoints.push_back(spawnPoint);
  }
  // Sorting is left to the last registration so that it happens once. A null point with
  // isLastPoint set is not added but still triggers the sort.
  if (!isLastPoint) return;
  std::stable_sort(_enemiesSpawnPoints.begin(), _enemiesSpawnPoints.end(),
                   [](const Ref<EnemiesSpawnPointScript>& a, const Ref<EnemiesSpawnPointScript>& b) {
                     const EnemiesSpawnPointScript* pa = a.get();
                     const EnemiesSpawnPointScript* pb = b.get();
                     // Points that no longer exist sort to the end, and two of them compare as
                     // equal, which keeps the ordering valid for the sort. Distances 30, gone, 10
                     // come out as 10, 30, gone.
                     if (!pa || !pb) return pa != nullptr && pb == nullptr;
                     return pa->DistanceToEvacuationPoint() < pb->DistanceToEvacuationPoint();
                   });
}

// Gives null for a null transform, for an object without the zombie component and for a zombie
// that was never registered.
EnemyUnitScript* EnemiesController::GetEnemyComponent(const Transform* enemy) const {
  return KnownEnemy(enemy ? enemy->gameObject()->GetComponent<EnemyUnitScript>() : nullptr);
}

EnemyUnitScript* EnemiesController::KnownEnemy(EnemyUnitScript* enemy) const {
  return enemy && enemy->_registered ? enemy : nullptr;
}

void EnemiesController::WasKilledEnemy() {
  // Counted before the event fires, so listeners receive the total including this kill. StopLevel
  // resets it to 0.
  _killedEnemiesAmount += 1;
  if (onIncreasedKillsAmount.HasSubscribers()) onIncreasedKillsAmount.Invoke(_killedEnemiesAmount);
}

int EnemiesController::AliveEnemiesAmount() const {
  int alive = 0;
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    const EnemyUnitScript* enemy = entry.get();
    if (enemy && !enemy->WasKilled() && !enemy->WasDisabled()) ++alive;
  }
  return alive;
}

Transform* EnemiesController::GetNearestEnemyFromPoint(Vector3 startPos) {
  _nearestTarget = nullptr;
  // The negative start means nothing has been found yet, so the first living zombie is accepted at
  // whatever distance. Of two at the same positive distance the later in the list wins.
  float best = -1.0f;
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    EnemyUnitScript* enemy = entry.get();
    if (!enemy || enemy->WasKilled()) continue;
    const float d = Helper::GetDistance(enemy->transform()->position(), startPos);
    if (best <= 0.0f || d <= best) {
      best = d;
      _nearestTarget = enemy->transform();
    }
  }
  return _nearestTarget;
}

// distanceValue is a squared radius: pass 25 to count zombies within 5 units. One standing 3 along
// x and 4 along z from the point gives 9 + 16 = 25 and is still counted.
int EnemiesController::GetAmountOfEnemiesByDistance(Vector3 startPos, float distanceValue) const {
  int amount = 0;
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    const EnemyUnitScript* enemy = entry.get();
    if (enemy && !enemy->WasKilled() && Helper::GetDistance(enemy->transform()->position(), startPos) <= distanceValue)
      ++amount;
  }
  return amount;
}

Transform* EnemiesController::GetNearestEnemyWithMinHealth(Vector3 startPos, float distanceValue) {
  _nearestTarget = nullptr;
  float best = -1.0f;
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    EnemyUnitScript* enemy = entry.get();
    if (!enemy || enemy->WasKilled()) continue;
    // Distance only admits a zombie here; among those admitted the lowest current health decides.
    // The result is null when nobody is in range.
    if (Helper::GetDistance(enemy->transform()->position(), startPos) > distanceValue) continue;
    const float health = enemy->EnemyCurrentHealthValue();
    if (best <= 0.0f || health <= best) {
      best = health;
      _nearestTarget = enemy->transform();
    }
  }
  return _nearestTarget;
}

void EnemiesController::FreezeByDistance(Vector3 startPos, float distanceValue) {
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    EnemyUnitScript* enemy = entry.get();
    // Immune zombies are left out of freezing completely, while MakeStunByDistance still stuns
    // them, with a duration of their own.
    if (!enemy || enemy->WasKilled() || enemy->CCImmune()) continue;
    if (Helper::GetDistance(enemy->transform()->position(), startPos) <= distanceValue) enemy->Freeze();
  }
}

void EnemiesController::MakeStunByDistance(Vector3 startPos, float distanceValue, float durationForNotElite,
                                           float durationForElite) {
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    EnemyUnitScript* enemy = entry.get();
    if (!enemy || enemy->WasKilled()) continue;
    if (Helper::GetDistance(enemy->transform()->position(), startPos) <= distanceValue)
      enemy->Stun(enemy->CCImmune() ? durationForElite : durationForNotElite);
  }
}

void EnemiesController::MakeDamageByDistance(Vector3 startPos, float distanceValue, float damageValue) {
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    EnemyUnitScript* enemy = entry.get();
    if (!enemy || enemy->WasKilled()) continue;
    if (Helper::GetDistance(enemy->transform()->position(), startPos) <= distanceValue)
      enemy->GetDamage(damageValue, false, false);
  }
}

void EnemiesController::MakeDamageByDistanceWithProbability(Vector3 startPos, float distanceValue,
                                                            float baseDamageValue, float criticalHitProbability,
                                                            float criticalHitMultiplier) {
  for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
    EnemyUnitScript* enemy = entry.get();
    if (!enemy || enemy->WasKilled()) continue;
    if (Helper::GetDistance(enemy->transform()->position(), startPos) > distanceValue) continue;
    // Each zombie in range gets its own draw, taken after the distance check, so those out of
    // range use up no random numbers. With base 40, multiplier 2 and probability 0.25, a draw of
    // 0.1 deals 80 and a draw of 0.6 deals 40.
    const bool isCritical = criticalHitProbability >= Random::Range(0.0f, 1.0f);
    enemy->GetDamage(isCritical ? baseDamageValue * criticalHitMultiplier : baseDamageValue, isCritical, false);
  }
}

void EnemiesController::AssignNearestTarget(EnemyUnitScript* enemy) {
  _nearestPlayer = nullptr;
  PlayerControllerScript* player = _playerController.get();
  // While the squad rides, the vehicle is the target for every zombie and the units are not
  // examined.
  if (player && player->InTransport()) {
    enemy->SetTarget(nullptr, player->CurrentTransport());
    return;
  }
  if (player) {
    float best = -1.0f;
    const Vector3 at = enemy->transform()->position();
    for (PlayerUnitScript* unit : player->PlayerArmy()) {
      if (!unit || unit->WasKilled() || unit->IsRevived()) continue;
      const float d = Helper::GetDistance(unit->transform()->position(), at);
      if (best <= 0.0f || d <= best) {
        best = d;
        _nearestPlayer = unit;
      }
    }
  }
  // With no controller or no eligible unit this passes null for both, which clears the zombie's
  // target instead of keeping a stale one.
  enemy->SetTarget(_nearestPlayer, nullptr);
}

Routine EnemiesController::FindNearestTargetForEnemy() {
  while (true) {
    // The wait comes first, so the first targets are assigned one period after StartLevel. It also
    // stands outside the loop over the zombies: the routine never pauses in the middle of the
    // list, where a change to it would break the iteration.
    co_await _waitTimeFor_FindNearestTargetForEnemy;
    for (const Ref<EnemyUnitScript>& entry : _enemiesArmy) {
      EnemyUnitScript* enemy = entry.get();
      if (enemy && !enemy->WasKilled()) AssignNearestTarget(enemy);
    }
  }
}

void EnemiesController::LookAhead() {
  WorkerPool* workers = WorkerPool::Shared();
  // Small crowds skip the pass, as does a run without a worker pool; the zombies still get their
  // ordinary update afterwards.
  if (!workers || static_cast<int>(_enemiesArmy.size()) < _threadingThreshold) return;
  // Done once on this thread before the workers start, since the zombies' look-ahead may query
  // physics from several threads.
  Physics::PrepareQueries();
  // Each worker handles a half-open range of indices, so no zombie is handled twice. The list
  // itself is shared and must not grow or shrink while the workers read it.
  workers->RunInRuns(static_cast<int>(_enemiesArmy.size()), kZombiesPerRun, [this](int begin, int end, int) {
    for (auto i = static_cast<std::size_t>(begin); i < static_cast<std::size_t>(end); ++i)
      if (EnemyUnitScript* enemy = _enemiesArmy[i].get()) enemy->LookAhead();
  });
}

void EnemiesController::Update() {
  if (!_levelStarted) return;
  // Spawn points go first, so zombies they register this frame are already in the list for the
  // look-ahead and the update.
  for (std::size_t i = 0; i < _enemiesSpawnPoints.size(); ++i)
    if (EnemiesSpawnPointScript* point = _enemiesSpawnPoints[i].get()) point->UpdateVoid();
  LookAhead();
  // Index loop: a spawn point or a zombie may register new zombies during the pass.
  for (std::size_t i = 0; i < _enemiesArmy.size(); ++i) {
    // The size and the entry are read anew on each step, so a list that grows, and possibly
    // reallocates, does no harm, and newcomers are updated in the same frame.
    EnemyUnitScript* enemy = _enemiesArmy[i].get();
    if (enemy && !enemy->WasKilled() && !enemy->WasDisabled()) enemy->UnitUpdateVoid();
  }
  Groan();
}

void EnemiesController::Groan() {
  if (!GameSoundBank::Instance || _enemiesArmy.empty() || Time::time() < _nextGroanTime) return;
  // Set before a zombie is picked: if the pick turns out dead or disabled, this period stays
  // silent and no other is tried.
  _nextGroanTime = Time::time() + kGroanPeriod;
  // A zombie picked by stepping through the list, so that the game's random draws stay the same
  // whether the sound is on or off.
  _groanStep += 7919;
  // The remainder turns the growing step into a valid index, and the check for an empty list above
  // prevents a division by zero. With 10 zombies a step of 7919 picks index 9, and the next,
  // 15838, picks index 8.
  const EnemyUnitScript* enemy = _enemiesArmy[_groanStep % _enemiesArmy.size()].get();
  if (enemy && !enemy->WasKilled() && !enemy->WasDisabled())
    GameSoundBank::PlayAt(GameSoundKind::ZombieGroan, enemy->transform()->position());
}
