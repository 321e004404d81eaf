#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioHandles.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundDef.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SpatialAudio.h"
#include "platform/math/Vector3.h"
#include "platform/object/EngineSystem.h"

class AudioDevice;

// The game's sound: registered sounds played on a limited set of voices (see VoiceTable for who
// gets a voice), world sounds panned and faded by their distance from the listener, interface
// sounds that duck the world, one looping music track, volumes and on/off switches.
//
// The world's sounds pause while the game is paused (time scale 0) and go on where they were;
// interface sounds and music go on playing through a pause. With sound off every voice stops
// and requests are dropped; with music off the track fades out and comes back from its start
// when music is on again. As an engine system it follows the main camera each frame: the
// listener is the point on the ground the camera looks at.
//
// Main thread only; the audio thread mixes under a lock of its own. Playing allocates nothing.
class Audio : public EngineSystem {
 public:
  explicit Audio(AudioOutput output);
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;
  ~Audio() override;

  // The audio constructed last that still lives, else nullptr.
  static Audio* Current() { return s_current; }
  // No output at all: registering and playing do nothing.
  bool silent() const { return _output == AudioOutput::Silent; }

  SoundId AddSound(const SoundDef& def, std::vector<int16_t> monoSamples);
  bool AddVariant(SoundId sound, std::vector<int16_t> monoSamples);
  MusicId AddMusic(std::vector<int16_t> stereoSamples);

  // Unpositioned: heard in the middle at the sound's own volume (interface sounds, cues).
  VoiceHandle Play(SoundId sound);
  // At a point of the world: panned and faded by its distance from the listener. A sound that
  // does not loop and would not be heard there is dropped.
  VoiceHandle PlayAt(SoundId sound, Vector3 position);
  // Moves a positioned voice (a driving vehicle's engine).
  void MoveVoice(VoiceHandle voice, Vector3 position);
  void Stop(VoiceHandle voice);
  void StopAllSounds();
  bool IsPlaying(VoiceHandle voice) const;

  void PlayMusic(MusicId music, float fadeSeconds = 1.0f);
  void StopMusic(float fadeSeconds = 1.0f);

  void SetListener(const AudioListener& listener);
  const AudioListener& listener() const { return _listener; }
  void SetSpatialRange(const SpatialRange& range) { _range = range; }

  // Volumes 0..1: master scales everything, sound the world and interface sounds, music the track.
  void SetMasterVolume(float volume);
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  void SetSoundEnabled(bool enabled);
  void SetMusicEnabled(bool enabled);
  bool soundEnabled() const { return _soundEnabled; }
  bool musicEnabled() const { return _musicEnabled; }
  // Pauses the world's sounds whatever the time scale (they also pause while it is 0).
  void SetWorldPaused(bool paused);
  // Everything fades to silence and back (the program went to the background).
  void SetSuspended(bool suspended);

  // Offline output only: mixes the next `frames` frames of interleaved stereo into `out`.
  void Render(int16_t* out, int frames);
  // The voice table as the mixer sees it (tests, the report).
  int ActiveVoices() const;
  int VoicesOf(SoundId sound) const;

  void OnEndOfFrame() override;

 private:
  static void MixFromDevice(void* self, int16_t* out, int frames);
  void ApplyVolumes();
  void ApplyWorldPause();
  void FollowMainCamera();
  void RespatializeVoices();
  StereoGain GainAt(float volume, Vector3 position) const;
  float NextRate(float variation);
  VoiceHandle Start(SoundId sound, bool positioned, Vector3 position);

  static inline Audio* s_current = nullptr;
  Audio* _previous = nullptr;
  AudioOutput _output;
  mutable std::mutex _mutex;  // the mixer, between this thread and the audio thread
  SoundMixer _mixer;
  std::unique_ptr<AudioDevice> _device;
  AudioListener _listener;
  SpatialRange _range;
  struct PositionedVoice {
    VoiceHandle handle;
    Vector3 position;
    float volume = 0.0f;
  };
  std::array<PositionedVoice, SoundMixer::kVoices> _positioned{};
  MusicId _music;  // the track asked for, kept while music is off
  float _musicFade = 1.0f;
  float _masterVolume = 1.0f;
  float _soundVolume = 1.0f;
  float _musicVolume = 1.0f;
  bool _soundEnabled = true;
  bool _musicEnabled = true;
  bool _pausedByCall = false;
  uint32_t _plays = 0;
};
