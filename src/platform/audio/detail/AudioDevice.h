#pragma once

#include <cstdint>
#include <string>

// The sound card, opened through SDL_mixer at AudioFormat's format (SDL converts when the card
// wants another). SDL_mixer's audio thread asks `mix` for every buffer it sends, through the
// hook SDL_mixer offers for audio a program makes itself. Which driver SDL uses follows SDL's
// own settings (SDL_AUDIODRIVER; "disk" writes the stream to SDL_DISKAUDIOFILE).
class AudioDevice {
 public:
  // Called on the audio thread: write `frames` frames of interleaved stereo to `out`.
  using MixFunction = void (*)(void* context, int16_t* out, int frames);

  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice() { Close(); }

  // Opens the default device and starts it; false (the reason in error()) when there is none.
  bool Open(MixFunction mix, void* context);
  // Stops the audio thread; no call of `mix` runs after it returns.
  void Close();
  bool isOpen() const { return _open; }
  const std::string& error() const { return _error; }
  // The SDL driver in use ("pulseaudio", "alsa", "disk", ...), or "" when closed.
  std::string driverName() const;

 private:
  static void Fill(void* self, uint8_t* stream, int bytes);

  MixFunction _mix = nullptr;
  void* _context = nullptr;
  bool _open = false;
  bool _subsystemStarted = false;
  std::string _error;
};
