#include "platform/audio/detail/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioFormat.h"

namespace {

constexpr int kDeviceBufferFrames = 1024;  // about 21 ms at 48 kHz

}  // namespace

bool AudioDevice::Open(MixFunction mix, void* context) {
  Close();
  _error.clear();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _error = SDL_GetError();
    return false;
  }
  _subsystemStarted = true;
  // No format change is allowed: SDL converts whatever the card wants from this one.
  if (Mix_OpenAudioDevice(AudioFormat::kSampleRate, AUDIO_S16SYS, AudioFormat::kOutputChannels, kDeviceBufferFrames,
                          nullptr, 0) != 0) {
    _error = Mix_GetError();
    Close();
    return false;
  }
  _mix = mix;
  _context = context;
  _open = true;
  Mix_AllocateChannels(0);  // SDL_mixer's own channels stay unused: every sound goes through `mix`
  Mix_HookMusic(&AudioDevice::Fill, this);
  return true;
}

void AudioDevice::Close() {
  if (_open) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    _open = false;
  }
  if (_subsystemStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemStarted = false;
  }
}

std::string AudioDevice::driverName() const {
  const char* name = _open ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

void AudioDevice::Fill(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  constexpr int kFrameBytes = AudioFormat::kOutputChannels * static_cast<int>(sizeof(int16_t));
  device->_mix(device->_context, reinterpret_cast<int16_t*>(stream), bytes / kFrameBytes);
}
