/*
 * Turns window events into a quit flag, muted audio and a game pause for as long as an instance
 * lives. Handlers and flags are static, so the constructor clears what an earlier instance left
 * before it subscribes.
 */
#include "app/AppLifecycle.h"

#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/input/WindowEvents.h"
#include "services/VibrationHandler.h"

AppLifecycle::AppLifecycle() {
  s_quit = false;
  s_pausedByFocus = false;
  WindowEvents::onQuitRequested.Subscribe<&AppLifecycle::OnQuitRequested>();
  WindowEvents::onFocusChanged.Subscribe<&AppLifecycle::OnFocusChanged>();
}

AppLifecycle::~AppLifecycle() {
  WindowEvents::onQuitRequested.Unsubscribe<&AppLifecycle::OnQuitRequested>();
  WindowEvents::onFocusChanged.Unsubscribe<&AppLifecycle::OnFocusChanged>();
}

void AppLifecycle::OnQuitRequested() { s_quit = true; }

void AppLifecycle::OnFocusChanged(bool focused) {
  // A window in the background is silent, music too.
  if (Audio* audio = Audio::Current()) audio->SetSuspended(!focused);
  GameManager* game = GameManager::Instance;
  if (!game) return;
  if (!focused) {
    if (VibrationHandler::Instance) VibrationHandler::Instance->StopHaptic();
    if (!game->IsPaused()) {
      game->SetPause(true, false);
      // Set only for a pause made here, so regained focus never lifts one that was already there.
      s_pausedByFocus = true;
    }
  } else if (s_pausedByFocus) {
    s_pausedByFocus = false;
    game->SetPause(false, false);
  }
}
