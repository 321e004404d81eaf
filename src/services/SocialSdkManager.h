#pragma once

#include "platform/object/Behaviour.h"

// Initialises the social SDK at launch and tells it that the app is active.
class SocialSdkManager : public Behaviour {
 public:
  static inline SocialSdkManager* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The SDK is ready: tell it the app is active. (The interface has one input router, owned by
  // the engine, so there are no extra event systems to switch off.)
  void InitCallback();
  // The SDK's overlay hid the game (false) or showed it again (true).
  void OnHideGame(bool isGameShown);
};
