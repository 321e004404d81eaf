/*
 * Runs one spawn point as a small state machine driven by the squad's distance. The per-frame tick
 * compares that distance with two radii and starts, pauses, resumes, finishes or re-arms the
 * point, while a routine spawns the batches. Each zombie spawned is listed and subscribed to, and
 * its death or despawn takes it off the list, which is what lets a later batch through.
 * SetSpawnPoint has to come first: without the player transform it stores, the tick does nothing.
 */
#include "enemies/EnemiesSpawnPointScript.h"

#include <algorithm>

#include "core/Helper.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"
#include "squad/PlayerControllerScript.h"

namespace {

// Spawn candidates are drawn in a square of this half side, then spread by kSpread.
constexpr float kCandidateRange = 4.99f;
// Stretches the drawn offset, so a zombie can appear up to 4.99 * 1.2 = 5.988 units from the point
// along each axis.
constexpr float kSpread = 1.2f;
// A candidate needs walkable mesh within this distance.
constexpr float kSampleDistance = 1.2f;
// Multiplies a squared radius, so the pause distance is about 1.095 times the start distance, not
// 1.2 times.
constexpr float kPauseRadiusFactor = 1.2f;

}  // namespace

void EnemiesSpawnPointScript::SetSpawnPoint(Vector3 evacuationPointPosition) {
  ResetSpawnPoint();
  _distanceToEvacuationPoint = Helper::GetDistance(evacuationPointPosition, transform()->position());
  if (PlayerControllerScript* player = PlayerControllerScript::Instance) _player = player->transform();
  // A local scale x of 20 gives half = 10, a start threshold of 100 and a pause threshold of 120,
  // which is about 10.95 units.
  const float half = 0.5f * transform()->localScale().x;
  _requiredDistanceToPlayerForStart = half * half;
  _requiredDistanceToPlayerForPause = kPauseRadiusFactor * _requiredDistanceToPlayerForStart;
}

void EnemiesSpawnPointScript::ResetSpawnPoint() {
  _isStarted = false;
  _isPaused = false;
  _isFinised = false;
  _isEvacuationWave = false;
  _lifetime = 0.0f;
}

void EnemiesSpawnPointScript::UpdateVoid() {
  Transform* player = _player.get();
  if (!player) return;
  const float d = Helper::GetDistance(player->position(), transform()->position());
  _currentDistanceToPlayer = d;
  if (_isFinised) {
    // Clears the finished and started flags together, so the next approach begins a new run with a
    // lifetime of zero.
    if (d >= _requiredDistanceToPlayerForPause) ResetSpawnPoint();
    return;
  }
  if (!_isStarted) {
    if (d <= _requiredDistanceToPlayerForStart) StartSpawn();
    return;
  }
  // Between the two radii neither branch runs and the point keeps its state, so a squad standing
  // on the edge does not toggle it.
  if (!_isEvacuationWave) {
    if (d >= _requiredDistanceToPlayerForPause) {
      PauseSpawn();
    } else if (d <= _requiredDistanceToPlayerForStart) {
      ResumeSpawn();
    }
  }
  // Paused time does not count: a point with a duration of 10 that is paused after 6 seconds still
  // has 4 to run.
  if (_isPaused) return;
  _lifetime += Time::deltaTime();
  if (_lifetime >= _spawnDuration) FinishSpawn();
}

void EnemiesSpawnPointScript::StartSpawn() {
  _isFinised = false;
  _lifetime = 0.0f;
  _isStarted = true;
  _isPaused = false;
  _spawnWait = WaitForSeconds{_spawnPeriodicity};
  RestartSpawnRoutine();
}

void EnemiesSpawnPointScript::StartEvacuationWave() {
  // StartSpawn leaves this flag alone, and the tick then skips the distance checks until the
  // duration runs out.
  _isEvacuationWave = true;
  StartSpawn();
}

void EnemiesSpawnPointScript::PauseSpawn() {
  // The started flag and the lifetime stay as they are, so the tick later resumes this run instead
  // of beginning another.
  _isPaused = true;
  StopRoutine(_spawnRoutine);
}

void EnemiesSpawnPointScript::ResumeSpawn() {
  _isPaused = false;
  RestartSpawnRoutine();
}

void EnemiesSpawnPointScript::FinishSpawn() {
  _isFinised = true;
  StopRoutine(_spawnRoutine);
}

void EnemiesSpawnPointScript::RestartSpawnRoutine() {
  // Stopping the old routine first keeps a single one spawning for this point.
  StopRoutine(_spawnRoutine);
  if (gameObject()->activeInHierarchy()) _spawnRoutine = StartRoutine(SpawnRoutine());
}

Routine EnemiesSpawnPointScript::SpawnRoutine() {
  while (true) {
    // The count is tested once per batch, not per zombie: with a minimum of 2 and a batch of 5 the
    // point can hold 7.
    if (static_cast<int>(_spawnedEnemies.size()) <= _minLeftEnemies)
      for (int i = 0; i < _enemiesCount; ++i) SpawnEnemy();
    co_await _spawnWait;
  }
}

void EnemiesSpawnPointScript::SpawnEnemy() {
  const Vector3 offset{Random::Range(-kCandidateRange, kCandidateRange), 0.0f,
                       Random::Range(-kCandidateRange, kCandidateRange)};
  const Vector3 candidate = transform()->position() + offset * kSpread;
  NavMeshHit hit;
  // A candidate off the walkable mesh is dropped without another draw, so a batch can come out
  // smaller than its count.
  if (!NavMesh::SamplePosition(candidate, hit, kSampleDistance, NavMeshArea::Mask(NavMeshArea::kWalkable))) return;
  AssetsManager* catalogue = AssetsManager::Instance;
  EnemyUnitScript* enemy = catalogue ? catalogue->GetAvailableEnemyUnit(_enemyType) : nullptr;
  if (!enemy) return;
  enemy->transform()->SetPosition(candidate);
  // Set-up activates the zombie, so it is moved into place beforehand.
  enemy->UnitSetup(_hPMultiplier, false, 0.0f);
  _spawnedEnemies.push_back(enemy);
  if (EnemiesController* registry = EnemiesController::Instance) registry->AddEnemyToArmyList(enemy);
  enemy->OnKilled.Subscribe<&EnemiesSpawnPointScript::OnEnemyKilled>(this);
  enemy->OnDisabled.Subscribe<&EnemiesSpawnPointScript::OnEnemyDisabled>(this);
}

// Drops both subscriptions, whichever event fired, so a zombie set up again later does not still
// report to this point. The handlers call it while the event is being raised.
void EnemiesSpawnPointScript::Forget(EnemyUnitScript* enemy) {
  enemy->OnKilled.Unsubscribe<&EnemiesSpawnPointScript::OnEnemyKilled>(this);
  enemy->OnDisabled.Unsubscribe<&EnemiesSpawnPointScript::OnEnemyDisabled>(this);
}

bool EnemiesSpawnPointScript::RemoveFromSpawned(EnemyUnitScript* enemy) {
  auto it = std::find_if(_spawnedEnemies.begin(), _spawnedEnemies.end(),
                         [enemy](const Ref<EnemyUnitScript>& e) { return e.get() == enemy; });
  if (it == _spawnedEnemies.end()) return false;
  _spawnedEnemies.erase(it);
  return true;
}

void EnemiesSpawnPointScript::OnEnemyKilled(EnemyUnitScript* enemy) {
  Forget(enemy);
  // The kill is reported only if the zombie was still listed, so one zombie cannot count twice.
  if (RemoveFromSpawned(enemy))
    if (EnemiesController* registry = EnemiesController::Instance) registry->WasKilledEnemy();
}

void EnemiesSpawnPointScript::OnEnemyDisabled(EnemyUnitScript* enemy) {
  Forget(enemy);
  RemoveFromSpawned(enemy);
}

void EnemiesSpawnPointScript::CleatSpawnedEnemies() {
  StopRoutine(_spawnRoutine);
  // Walks backwards so that erasing an entry does not shift those still to be visited.
  for (std::size_t i = _spawnedEnemies.size(); i-- > 0;) {
    EnemyUnitScript* enemy = _spawnedEnemies[i].get();
    if (!enemy) break;
    Forget(enemy);
    _spawnedEnemies.erase(_spawnedEnemies.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
