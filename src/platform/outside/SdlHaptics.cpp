/*
 * Plays each haptic type as a simple SDL rumble with a strength and length from a fixed table. The
 * constructor keeps a device only once its rumble is initialised, so a non-null _device is all
 * that Play and StopAll need to check.
 */
#include "platform/outside/SdlHaptics.h"

#include <SDL.h>

#include "platform/core/Debug.h"

SdlHaptics::SdlHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Debug::Logf(Debug::Level::Info, "Haptics unavailable: ", SDL_GetError());
    return;
  }
  // Tracked apart from _device: the subsystem must be quit even when no usable device was found.
  _subsystemStarted = true;
  if (SDL_NumHaptics() < 1) return;
  SDL_Haptic* device = SDL_HapticOpen(0);
  if (device == nullptr) return;
  if (SDL_HapticRumbleSupported(device) != SDL_TRUE || SDL_HapticRumbleInit(device) != 0) {
    // The handle is not stored yet, so the destructor would not close it.
    SDL_HapticClose(device);
    return;
  }
  _device = device;
  const char* name = SDL_HapticName(0);
  Debug::Logf(Debug::Level::Info, "Haptics on ", name != nullptr ? name : "haptic device 0");
}

SdlHaptics::~SdlHaptics() {
  // The device is stopped and closed before its subsystem goes down.
  if (_device) {
    SDL_HapticRumbleStop(_device);
    SDL_HapticClose(_device);
  }
  if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(HapticType type) {
  const Rumble rumble = RumbleFor(type);
  if (_device && rumble.strength > 0.0f) SDL_HapticRumblePlay(_device, rumble.strength, rumble.lengthMs);
}

void SdlHaptics::StopAll() {
  if (_device) SDL_HapticRumbleStop(_device);
}

SdlHaptics::Rumble SdlHaptics::RumbleFor(HapticType type) {
  // Selections are the faintest ticks, impacts grow with their weight, rigid is short and hard,
  // soft is long and gentle; the notification kinds rise from success to failure.
  switch (type) {
    case HapticType::Selection: return {0.20f, 15};
    case HapticType::Success: return {0.45f, 60};
    case HapticType::Warning: return {0.65f, 80};
    case HapticType::Failure: return {0.85f, 110};
    case HapticType::LightImpact: return {0.30f, 20};
    case HapticType::MediumImpact: return {0.55f, 30};
    case HapticType::HeavyImpact: return {0.90f, 45};
    case HapticType::RigidImpact: return {1.00f, 12};
    case HapticType::SoftImpact: return {0.40f, 55};
  }
  // Reached only by a value outside the enum; strength 0 makes Play skip it.
  return {};
}
