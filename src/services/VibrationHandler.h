#pragma once

#include "platform/object/Behaviour.h"
#include "platform/outside/Haptics.h"

// Short haptic pulses, honouring the player's on/off setting. The light pulse that comes with
// damage is spaced at least 0.15 s of game time apart so a burst of hits is not one long buzz.
class VibrationHandler : public Behaviour {
 public:
  static inline VibrationHandler* Instance = nullptr;
  static constexpr const char* kVibrationsKey = "Vibrations";
  static constexpr float kPulseTrainInterval = 0.12f;  // seconds of real time

  bool UseHaptic = true;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SwitchVibration();
  void LightImpactHaptic();
  void MediumImpactHaptic();
  void SelectionHaptic(bool continuous);
  void SuccessHaptic() { PlayUnlessTrain(HapticType::Success); }
  void WarningHaptic() { PlayUnlessTrain(HapticType::Warning); }
  void FailureHaptic() { PlayUnlessTrain(HapticType::Failure); }
  void HeavyImpactHaptic() { PlayUnlessTrain(HapticType::HeavyImpact); }
  void RigidImpactHaptic() { PlayUnlessTrain(HapticType::RigidImpact); }
  void SoftImpactHaptic() { PlayUnlessTrain(HapticType::SoftImpact); }
  void ContinuousLightHaptic(bool value);
  void StopHaptic();

  bool vibroReady() const { return _vibroReady; }
  bool vibrationIsStarted() const { return _vibrationIsStarted; }

 private:
  void LoadSetting();
  void PlayUnlessTrain(HapticType type);
  Routine PulseTrain();

  bool _vibroReady = true;
  float _vibroDelay = 0.15f;
  float _currentDelay = 0.0f;
  bool _vibrationIsStarted = false;
  RoutineHandle _continuousHaptic;
};
