/*
 * Keeps one record per requested level and writes only to the last one. A scene request opens the
 * record as Playing, Observe stamps its start once the level shows and then refreshes the soldier
 * and drop counts each frame, and a win or loss counts the soldiers a last time and closes it.
 * Every writer goes through Current(), so events that arrive after the end change nothing.
 */
#include "app/LevelTally.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SceneLoaderScript.h"
#include "enemies/EnemiesController.h"
#include "level/LevelManager.h"
#include "level_objects/DroppedItemScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/time/Time.h"
#include "squad/PlayerControllerScript.h"

// Started at 12 and ended at 50 gives 38 whatever `now` is; still playing at 30 gives 18; never
// started gives 0.
double LevelTally::Level::GameSeconds(double now) const {
  if (startedAt < 0.0) return 0.0;
  return (endedAt >= 0.0 ? endedAt : now) - startedAt;
}

LevelTally::LevelTally() {
  SceneLoaderScript::onLoadGameplayScene.Subscribe<&LevelTally::OnGameplaySceneRequested>(this);
  PlayerControllerScript::onAddingNewUnit.Subscribe<&LevelTally::OnUnitJoining>(this);
  EnemiesController::onIncreasedKillsAmount.Subscribe<&LevelTally::OnKills>(this);
  GameManager::onLevelWon.Subscribe<&LevelTally::OnLevelWon>(this);
  GameManager::onLevelEnded.Subscribe<&LevelTally::OnLevelEnded>(this);
}

// The events are static and outlive this object, so each subscription of the constructor needs its
// match here, or an event would call into a destroyed tally.
LevelTally::~LevelTally() {
  SceneLoaderScript::onLoadGameplayScene.Unsubscribe<&LevelTally::OnGameplaySceneRequested>(this);
  PlayerControllerScript::onAddingNewUnit.Unsubscribe<&LevelTally::OnUnitJoining>(this);
  EnemiesController::onIncreasedKillsAmount.Unsubscribe<&LevelTally::OnKills>(this);
  GameManager::onLevelWon.Unsubscribe<&LevelTally::OnLevelWon>(this);
  GameManager::onLevelEnded.Unsubscribe<&LevelTally::OnLevelEnded>(this);
}

const char* LevelTally::ResultName(Result result) {
  switch (result) {
    case Result::Playing: return "unfinished";
    case Result::Won: return "won";
    case Result::Lost: return "lost";
  }
  return "unfinished";
}

// Null before the first request and once the last level has ended. The pointer goes into _levels,
// so it is good only until the next level is added.
LevelTally::Level* LevelTally::Current() {
  if (_levels.empty() || _levels.back().result != Result::Playing) return nullptr;
  return &_levels.back();
}

// A level left before its end keeps Playing and is reported as "unfinished".
void LevelTally::OnGameplaySceneRequested() {
  Level level;
  if (GameManager* game = GameManager::Instance) level.progressionLevel = game->GetCurrentProgressionLevel();
  _levels.push_back(level);
  // The marks go by position in the previous level's drop list and mean nothing for the new one.
  _dropWasHit.clear();
  _levelManager = nullptr;
}

void LevelTally::OnUnitJoining(WeaponType) {
  if (Level* level = Current()) level->soldiersJoined += 1;
}

void LevelTally::OnKills(int kills) {
  // The event's number is taken as a running total, not an increase: 3, 5, then 4 leaves 5.
  if (Level* level = Current()) level->kills = std::max(level->kills, kills);
}

void LevelTally::OnLevelWon() {
  if (Level* level = Current()) {
    CountSoldiers(*level);
    level->result = Result::Won;
    level->endedAt = Time::time();
  }
}

// After a win Current() is null, so a later end event cannot turn it into a loss.
void LevelTally::OnLevelEnded() {
  if (Level* level = Current()) {
    CountSoldiers(*level);
    level->result = Result::Lost;
    level->endedAt = Time::time();
  }
}

void LevelTally::CountSoldiers(Level& level) const {
  const PlayerControllerScript* squad = PlayerControllerScript::Instance;
  const int alive = squad ? squad->PlayerCrowdValue() : 0;
  // Worked out afresh on each call, not added up: 8 joined and 5 alive is 3 lost. With no squad,
  // all who joined count as lost.
  level.soldiersLost = std::max(level.soldiersJoined - alive, 0);
  if (squad) level.squadLevel = std::max(level.squadLevel, squad->PlayerArmyLevel());
}

void LevelTally::CountDrops(Level& level) {
  const DroppedItemsController* items = DroppedItemsController::Instance;
  if (!items) return;
  const auto& list = items->DroppedItems();
  if (_dropWasHit.size() < list.size()) _dropWasHit.resize(list.size(), 0);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DroppedItemScript* item = list[i].get();
    const uint8_t hit = item && item->WasHit() ? 1 : 0;
    // Only the change from not hit to hit counts, so a collected drop that stays listed is counted
    // once.
    if (hit && !_dropWasHit[i]) level.dropsCollected += 1;
    _dropWasHit[i] = hit;
  }
}

void LevelTally::Observe() {
  Level* level = Current();
  LevelManager* manager = LevelManager::Instance;
  if (!level || !manager || !manager->Level()) return;
  if (_levelManager.get() != manager) {
    _levelManager = manager;
    // The start is stamped once, even if another manager appears during the same record.
    if (level->startedAt < 0.0) level->startedAt = Time::time();
  }
  CountSoldiers(*level);
  CountDrops(*level);
}
