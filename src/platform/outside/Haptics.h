#pragma once

// The pulse kinds of the haptics device.
enum class HapticType {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};

// Short haptic pulses. On a device without haptics every call does nothing.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticType type) = 0;
  virtual void StopAll() = 0;
};
