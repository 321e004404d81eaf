#include "enemies/EnemiesController.h"

#include "enemies/EnemyUnitScript.h"
#include "platform/object/GameObject.h"

void EnemiesController::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void EnemiesController::Start() {}
void EnemiesController::Update() {}

void EnemiesController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EnemiesController::Prepare() {}
void EnemiesController::StartLevel() {}
void EnemiesController::PlayerStartedLevel() { _levelStarted = true; }
void EnemiesController::LevelIsEnd() {}
void EnemiesController::StopLevel() {}
void EnemiesController::AddEnemyToArmyList(EnemyUnitScript*) {}
void EnemiesController::AddEnemiesSpawnPointToList(EnemiesSpawnPointScript*, bool) {}

EnemyUnitScript* EnemiesController::GetEnemyComponent(const Transform* enemy) const {
  auto it = _pairsOfEnemiesAndScripts.find(enemy);
  return it == _pairsOfEnemiesAndScripts.end() ? nullptr : it->second;
}

void EnemiesController::WasKilledEnemy() {}
Transform* EnemiesController::GetNearestEnemyFromPoint(Vector3) { return nullptr; }
int EnemiesController::GetAmountOfEnemiesByDistance(Vector3, float) const { return 0; }
Transform* EnemiesController::GetNearestEnemyWithMinHealth(Vector3, float) { return nullptr; }
void EnemiesController::FreezeByDistance(Vector3, float) {}
void EnemiesController::MakeStunByDistance(Vector3, float, float, float) {}
void EnemiesController::MakeDamageByDistance(Vector3, float, float) {}
void EnemiesController::MakeDamageByDistanceWithProbability(Vector3, float, float, float, float) {}
int EnemiesController::AliveEnemiesAmount() const { return 0; }
Routine EnemiesController::FindNearestTargetForEnemy() { co_return; }
void EnemiesController::AssignNearestTarget(EnemyUnitScript*) {}
void EnemiesController::StopTargetSearch() { StopRoutine(_findTargetRoutine); }
