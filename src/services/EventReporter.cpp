/*
 * Turns game happenings into analytics events and sends each one to two services. A public send
 * method fills the shared parameter strings, a build method joins them into the two formats, and
 * Send passes both on. The strings are members that the next event overwrites, so the parts must
 * be set before building and building must come before sending. The component also keeps one
 * instance across scenes and records when the game was first started.
 */
#include "services/EventReporter.h"

#include <charconv>

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/outside/LocalClock.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/store/PersistentStore.h"

void EventReporter::Awake() {
  // A second reporter removes itself before subscribing, otherwise each game start would be
  // reported twice.
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  GameManager::onGameStarted.Subscribe<&EventReporter::SendGameStartedEvent>(this);
  ReadFirstStartRecord();
}

void EventReporter::Start() {
  // A duplicate awaiting destruction must not initialize the service again.
  if (Instance == this) OutsideWorld::AnalyticsA().Initialize();
}

void EventReporter::OnDestroy() {
  // A duplicate never subscribed and does not own Instance, so it leaves both alone.
  if (Instance != this) return;
  GameManager::onGameStarted.Unsubscribe<&EventReporter::SendGameStartedEvent>(this);
  Instance = nullptr;
}

// Loads the tick count of the first start, or records the present one, and works out the day label
// from it.
void EventReporter::ReadFirstStartRecord() {
  std::string stored = PersistentStore::GetString(kFirstStartKey, "0");
  int64_t ticks = 0;
  auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
  // The whole text must be a non-negative number: "12x" parses as 12 but stops before the end, so
  // it is rejected.
  if (ec != std::errc() || end != stored.data() + stored.size() || ticks < 0) {
    Debug::Logf(Debug::Level::Warning, "store key ", kFirstStartKey, " holds '", Debug::Excerpt(stored),
                "', not a tick count; recording now");
    ticks = 0;
  }
  // Zero stands for "no record": it comes from the default for a missing key and from a rejected
  // value.
  if (ticks == 0) {
    ticks = LocalClock::NowTicks();
    PersistentStore::SetString(kFirstStartKey, std::to_string(ticks));
  }
  _startTime = ticks;
  // A difference of 3 days gives the label "D3".
  _day = "D" + std::to_string(LocalClock::DaysBetween(_startTime, LocalClock::NowTicks()));
}

void EventReporter::SetLevelPart() {
  // Without a game manager the level counts as 1.
  int level = GameManager::Instance ? GameManager::Instance->GetCurrentProgressionLevel() : 1;
  _param_1 = "Level " + std::to_string(level);
}

// For the name "Start" at level 3 this gives "Start:Level 3" and {"Level 3":""}.
void EventReporter::BuildOneLevel(std::string_view name) {
  _eventNameForServiceA.assign(name).append(":").append(_param_1);
  _eventJsonForServiceB = "{\"" + _param_1 + "\":\"\"}";
}

void EventReporter::BuildTwoLevels(std::string_view name) {
  _eventNameForServiceA.assign(name).append(":").append(_param_1).append(":").append(_param_2);
  _eventJsonForServiceB = "{\"" + _param_1 + "\":\"" + _param_2 + "\"}";
}

// The first part becomes the outer key and the second the inner one: parts A, B and C give
// name:A:B:C and {"A":{"B":"C"}}.
void EventReporter::BuildThreeLevels(std::string_view name) {
  _eventNameForServiceA.assign(name).append(":").append(_param_1).append(":").append(_param_2).append(":").append(
      _param_3);
  _eventJsonForServiceB = "{\"" + _param_1 + "\":{\"" + _param_2 + "\":\"" + _param_3 + "\"}}";
}

void EventReporter::Send(std::string_view name) {
  OutsideWorld::AnalyticsA().NewDesignEvent(_eventNameForServiceA);
  // Service B takes the bare name because its parameters travel in the JSON, while service A has
  // everything in the one string.
  OutsideWorld::AnalyticsB().ReportEvent(name, _eventJsonForServiceB);
}

void EventReporter::SendStandartEventWithLevel(std::string_view name) {
  SetLevelPart();
  BuildOneLevel(name);
  Send(name);
}

void EventReporter::SendGameStartedEvent() { SendStandartEventWithLevel(GameConstValues::EventParameter_GameStarted); }

void EventReporter::SendEventWithUnitType(std::string_view name, WeaponType unitType) {
  SetLevelPart();
  _param_2 = "Class " + Helper::GetWeaponTitle(unitType);
  BuildTwoLevels(name);
  Send(name);
}

void EventReporter::SendEventWithScenarioStage(std::string_view name, int objectiveNumber) {
  SetLevelPart();
  _param_2 = "Objective " + std::to_string(objectiveNumber);
  BuildTwoLevels(name);
  Send(name);
}

void EventReporter::SendEventWithTransportType(std::string_view name, TransportType transportType) {
  SetLevelPart();
  _param_2 = "Type " + Helper::GetTransportTitle(transportType);
  BuildTwoLevels(name);
  Send(name);
}

void EventReporter::SendEventWithLootableObject(std::string_view name, std::string_view containerName) {
  SetLevelPart();
  _param_2 = "Container " + std::string(containerName);
  BuildTwoLevels(name);
  Send(name);
}

void EventReporter::SendEventWithSquadLevelUp(std::string_view name, int squadLevel, std::string_view abilityName) {
  SetLevelPart();
  _param_2 = "Squad level " + std::to_string(squadLevel);
  _param_3 = "Ability " + std::string(abilityName);
  BuildThreeLevels(name);
  Send(name);
}

void EventReporter::SendEventWithClassLevelUp(std::string_view name, WeaponType unitType, int unitLevel) {
  SetLevelPart();
  _param_2 = "Class " + Helper::GetWeaponTitle(unitType);
  _param_3 = "Class level" + std::to_string(unitLevel);
  BuildThreeLevels(name);
  Send(name);
}

// Tutorial events carry the step in place of the level, so the strings are built here and the
// shared parameters stay untouched.
void EventReporter::SendTutorialEvent(std::string_view name, std::string_view stepName) {
  _eventNameForServiceA.assign(name).append(":").append(stepName);
  _eventJsonForServiceB = "{\"" + std::string(stepName) + "\":\"\"}";
  Send(name);
}
