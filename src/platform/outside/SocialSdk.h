#pragma once

#include "platform/core/Callback.h"

// The social SDK: initialised once at launch, then told that the app is active.
class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // onInitialized runs once the SDK is ready; onHideGame(isGameShown) runs when the SDK's
  // overlay hides the game (false) and when the game shows again (true).
  virtual void Init(Callback<void()> onInitialized, Callback<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
};
