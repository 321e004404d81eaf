#pragma once

#include <cstdint>

#include "platform/outside/Haptics.h"

struct _SDL_Haptic;

// Haptics through SDL's rumble on the first haptic device. Without a device (or without
// rumble support) every call does nothing. Destroy it before Platform::Shutdown.
class SdlHaptics final : public Haptics {
 public:
  // A rumble of `strength` (0..1) for `lengthMs` milliseconds; strength 0 plays nothing.
  struct Rumble {
    float strength = 0.0f;
    uint32_t lengthMs = 0;
  };

  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Play(HapticType type) override;
  void StopAll() override;

  bool HasDevice() const { return _device != nullptr; }
  static Rumble RumbleFor(HapticType type);

 private:
  bool _subsystemStarted = false;
  _SDL_Haptic* _device = nullptr;
};
