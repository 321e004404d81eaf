#pragma once

#include "platform/outside/SocialSdk.h"

// The SDK on a device with no social service: Init succeeds at once and calls onInitialized
// before it returns. Observable, so tests use it directly.
class LocalSocialSdk final : public SocialSdk {
 public:
  bool IsInitialized() const override { return _initialized; }
  // A later Init replaces the callbacks and calls the new onInitialized.
  void Init(Callback<void()> onInitialized, Callback<void(bool isGameShown)> onHideGame) override;
  void ActivateApp() override { ++_activateAppCount; }

  int ActivateAppCount() const { return _activateAppCount; }
  // Raises the hide callback as the SDK's overlay would; nothing before Init.
  void SimulateOverlay(bool isGameShown);

 private:
  bool _initialized = false;
  int _activateAppCount = 0;
  Callback<void(bool)> _onHideGame;
};
