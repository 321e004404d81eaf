#pragma once

#include <string>
#include <utility>

#include "core/SharedTypes.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class LevelSampleScript;

// The level scene's starter. On the scene's first frame it fetches the layout of the current
// progression level, places the squad, recreates it from the saved composition, reports the
// level start and starts the layout's objectives, the dropped items and the zombie registry.
// A layout that cannot be built sends the player back to the lobby with a message.
class LevelManager : public Behaviour {
 public:
  static inline LevelManager* Instance = nullptr;
  static constexpr const char* kMissingLayoutMessage = "This level cannot be loaded. Back to the lobby.";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  LevelSampleScript* Level() const { return _level.get(); }
  WeaponType StartUnitType() const { return startUnitType; }
  // The message the lobby owes the player after a level could not start; empty when none.
  // Taking it clears it.
  static std::string TakeLobbyMessage() { return std::exchange(s_lobbyMessage, {}); }

 private:
  void StartGameplay();
  void ReturnToLobby(int level);

  static inline std::string s_lobbyMessage;

  Ref<LevelSampleScript> _level;
  WeaponType startUnitType = WeaponType::Melee;
};
