#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/SharedTypes.h"
#include "platform/object/Behaviour.h"

// The single sender of analytics events: each operation builds the event twice, as a
// colon-separated design event for service A and as an event name with a JSON parameter string
// for service B, and sends both.
class EventReporter : public Behaviour {
 public:
  static inline EventReporter* Instance = nullptr;
  static constexpr const char* kFirstStartKey = "DataFirstStartGame";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SendStandartEventWithLevel(std::string_view name);
  void SendEventWithUnitType(std::string_view name, WeaponType unitType);
  void SendEventWithScenarioStage(std::string_view name, int objectiveNumber);
  void SendEventWithTransportType(std::string_view name, TransportType transportType);
  void SendEventWithLootableObject(std::string_view name, std::string_view containerName);
  void SendEventWithSquadLevelUp(std::string_view name, int squadLevel, std::string_view abilityName);
  void SendEventWithClassLevelUp(std::string_view name, WeaponType unitType, int unitLevel);
  void SendTutorialEvent(std::string_view name, std::string_view stepName);
  // "Game started" with the progression level.
  void SendGameStartedEvent();

  int64_t startTime() const { return _startTime; }
  const std::string& day() const { return _day; }
  const std::string& EventNameForServiceA() const { return _eventNameForServiceA; }
  const std::string& EventJsonForServiceB() const { return _eventJsonForServiceB; }

 private:
  void ReadFirstStartRecord();
  void SetLevelPart();
  void Send(std::string_view name);
  void BuildOneLevel(std::string_view name);
  void BuildTwoLevels(std::string_view name);
  void BuildThreeLevels(std::string_view name);

  int64_t _startTime = 0;
  std::string _day;
  std::string _eventNameForServiceA;
  std::string _eventJsonForServiceB;
  std::string _param_1;
  std::string _param_2;
  std::string _param_3;
};
