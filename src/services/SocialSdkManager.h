#pragma once

#include "platform/object/Behaviour.h"

// Initialises the social SDK at launch and tells it that the app is active.
class SocialSdkManager : public Behaviour {
 public:
  static inline SocialSdkManager* Instance = nullptr;
  static constexpr const char* kOwnEventSystemTag = "MyEventSystem";

  void Awake() override;
  void OnDestroy() override;

  void InitCallback();
  void DisableEventSystems();
  // The SDK's overlay hid the game (false) or showed it again (true).
  void OnHideGame(bool isGameShown);
};
