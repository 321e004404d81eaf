/*
 * Plays haptic pulses through the device in OutsideWorld for one shared instance. Two pieces of
 * state decide whether a pulse plays: the cooldown that Update runs for the light impact, and the
 * flag that marks a running pulse train, to which most single pulses give way.
 */
#include "services/VibrationHandler.h"

#include "platform/object/GameObject.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/store/PersistentStore.h"
#include "platform/time/Time.h"

void VibrationHandler::Awake() {
  if (Instance && Instance != this) {
    LoadSetting();
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  LoadSetting();
}

// With nothing stored the default of 1 leaves vibration on.
void VibrationHandler::LoadSetting() { UseHaptic = PersistentStore::GetInt(kVibrationsKey, 1) != 0; }

void VibrationHandler::OnDisable() { StopHaptic(); }

void VibrationHandler::OnDestroy() {
  StopHaptic();
  // A duplicate being destroyed must not clear the surviving instance.
  if (Instance == this) Instance = nullptr;
}

void VibrationHandler::Update() {
  if (!UseHaptic || _vibroReady) return;
  // The test comes before the addition, so with frames of 0.1 s the delay is reached on the second
  // and the pulse is ready on the third.
  if (_currentDelay >= _vibroDelay) {
    _currentDelay = 0.0f;
    _vibroReady = true;
  } else {
    _currentDelay += Time::deltaTime();
  }
}

void VibrationHandler::SwitchVibration() {
  UseHaptic = !UseHaptic;
  PersistentStore::SetInt(kVibrationsKey, UseHaptic ? 1 : 0);
  PersistentStore::Save();
}

void VibrationHandler::LightImpactHaptic() {
  // Checked before StopHaptic, which would cut into the train.
  if (_vibrationIsStarted) return;
  StopHaptic();
  if (UseHaptic && _vibroReady) {
    OutsideWorld::HapticsDevice().Play(HapticType::LightImpact);
    _vibroReady = false;
  }
}

void VibrationHandler::MediumImpactHaptic() {
  StopHaptic();
  if (UseHaptic) OutsideWorld::HapticsDevice().Play(HapticType::MediumImpact);
}

void VibrationHandler::SelectionHaptic(bool continuous) {
  // PulseTrain passes true to get past this guard.
  if (_vibrationIsStarted && !continuous) return;
  StopHaptic();
  if (UseHaptic) OutsideWorld::HapticsDevice().Play(HapticType::Selection);
}

void VibrationHandler::PlayUnlessTrain(HapticType type) {
  if (_vibrationIsStarted) return;
  StopHaptic();
  if (UseHaptic) OutsideWorld::HapticsDevice().Play(type);
}

void VibrationHandler::ContinuousLightHaptic(bool value) {
  StopHaptic();
  // The old routine is stopped first so that two trains cannot run together.
  StopRoutine(_continuousHaptic);
  _vibrationIsStarted = false;
  if (value) {
    _vibrationIsStarted = true;
    _continuousHaptic = StartRoutine(PulseTrain());
  }
}

Routine VibrationHandler::PulseTrain() {
  while (true) {
    co_await WaitForSecondsRealtime{kPulseTrainInterval};
    // Read again before each pulse, so switching vibration off ends the train; switching it back
    // on does not restart it.
    if (!UseHaptic) {
      StopHaptic();
      _vibrationIsStarted = false;
      co_return;
    }
    SelectionHaptic(true);
  }
}

void VibrationHandler::StopHaptic() { OutsideWorld::HapticsDevice().StopAll(); }
