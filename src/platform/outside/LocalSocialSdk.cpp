/*
 * Sets its state and hide callback before running onInitialized, so that callback already sees an
 * initialised SDK.
 */
#include "platform/outside/LocalSocialSdk.h"

void LocalSocialSdk::Init(Callback<void()> onInitialized, Callback<void(bool isGameShown)> onHideGame) {
  _initialized = true;
  _onHideGame = onHideGame;
  if (onInitialized) onInitialized();
}

void LocalSocialSdk::SimulateOverlay(bool isGameShown) {
  if (_onHideGame) _onHideGame(isGameShown);
}
