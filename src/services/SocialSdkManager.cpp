/*
 * Starts the social SDK when the object awakes, or just activates the app if the SDK is already
 * initialised, and stops game time while the SDK's overlay covers the game.
 */
#include "services/SocialSdkManager.h"

#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/time/Time.h"

void SocialSdkManager::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
  } else {
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
  }
  SocialSdk& sdk = OutsideWorld::Social();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  // The SDK may call back after this object is gone: the handles read empty then.
  Debug::Log("Social SDK initialising");
  Ref<SocialSdkManager> self = this;
  sdk.Init(
      [self] {
        if (self) self->InitCallback();
      },
      [self](bool shown) {
        if (self) self->OnHideGame(shown);
      });
}

void SocialSdkManager::OnDestroy() {
  // Leaves Instance alone when another manager holds it, so destroying a duplicate does not clear
  // the survivor.
  if (Instance == this) Instance = nullptr;
}

void SocialSdkManager::InitCallback() {
  SocialSdk& sdk = OutsideWorld::Social();
  // The callback carries no result, so the SDK is asked again whether it started.
  if (!sdk.IsInitialized()) return;
  sdk.ActivateApp();
  Debug::Log("Social SDK initialised");
}

void SocialSdkManager::OnHideGame(bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }
