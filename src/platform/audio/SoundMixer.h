#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioHandles.h"
#include "platform/audio/SoundDef.h"
#include "platform/audio/SpatialAudio.h"
#include "platform/audio/VoiceTable.h"

// Mixes the voices and the music into 16-bit stereo at AudioFormat's rate, giving voices out by
// VoiceTable's rule. Every gain change ramps across one block of at most kBlockFrames, and a
// voice that is stopped or taken over fades out over the next block, so nothing clicks. The
// world bus is ducked while an interface sound plays; a paused world fades out and then stands
// still, to go on where it was. The sum is soft-limited below full scale.
//
// Not thread-safe (Audio guards it). Registering sounds allocates; playing and mixing do not.
class SoundMixer {
 public:
  static constexpr int kVoices = VoiceTable::kCapacity;
  static constexpr int kBlockFrames = 256;
  static constexpr float kDuckLevel = 0.4f;            // world gain under an interface sound
  static constexpr float kDuckAttackSeconds = 0.04f;   // time constant going down
  static constexpr float kDuckReleaseSeconds = 0.35f;  // and coming back
  static constexpr float kHeadroom = 0.7f;             // the sum's gain before the limiter

  // Mono samples at AudioFormat's rate. An empty buffer registers nothing (invalid id).
  SoundId AddSound(const SoundDef& def, std::vector<int16_t> samples);
  // Another take of the same sound; plays take turns through the variants.
  bool AddVariant(SoundId sound, std::vector<int16_t> samples);
  // Interleaved stereo samples; a track loops end to start.
  MusicId AddMusic(std::vector<int16_t> stereoSamples);
  const SoundDef* Definition(SoundId sound) const;

  // Starts a sound at the given gains (its definition's volume included) and playback rate, or
  // drops the request under the voice rule (invalid handle).
  VoiceHandle Play(SoundId sound, StereoGain gain, float rate);
  // New gains for a playing voice; they also become its loudness for the voice rule.
  void SetGain(VoiceHandle voice, StereoGain gain);
  void Stop(VoiceHandle voice);
  void StopAll();
  bool IsPlaying(VoiceHandle voice) const { return _table.Holds(voice); }
  const VoiceTable& voices() const { return _table; }

  // Fades the playing track out and this one in, from its start, over fadeSeconds. The track
  // already playing is left as it is.
  void PlayMusic(MusicId music, float fadeSeconds);
  void StopMusic(float fadeSeconds);
  MusicId currentMusic() const { return _currentMusic; }

  void SetBusGain(SoundBus bus, float gain);
  void SetMusicGain(float gain);
  void SetOutputGain(float gain);
  void SetWorldPaused(bool paused) { _worldPaused = paused; }
  bool worldPaused() const { return _worldPaused; }

  // Frames mixed so far.
  uint64_t clock() const { return _clock; }
  // Writes `frames` frames of interleaved stereo.
  void Mix(int16_t* out, int frames);

 private:
  struct Sound {
    SoundDef def;
    std::vector<std::vector<int16_t>> variants;  // each with one guard sample past its end
    uint32_t nextVariant = 0;
  };
  struct Playback {
    const int16_t* samples = nullptr;
    uint32_t length = 0;    // frames, without the guard sample
    uint64_t position = 0;  // frames, 32.32 fixed point
    uint64_t step = 0;      // rate, 32.32 fixed point
    bool loop = false;
    bool active = false;
    SoundBus bus = SoundBus::World;
    StereoGain gain;   // as asked, before the bus
    StereoGain heard;  // at the end of the last block, bus included
  };
  struct MusicDeck {
    const int16_t* samples = nullptr;
    uint32_t frames = 0;
    uint32_t position = 0;
    float gain = 0.0f;
    float target = 0.0f;
    float fadePerFrame = 1.0f;
    bool active = false;
  };

  void MixBlock(int16_t* out, int frames);
  void UpdateDucking(int frames);
  void MixMusic(int frames, float from, float to);
  void FadeOut(int voice);

  std::vector<Sound> _sounds;
  std::vector<std::vector<int16_t>> _music;
  VoiceTable _table;
  std::array<Playback, kVoices> _voices{};
  std::array<Playback, kVoices> _tails{};  // voices fading out after a stop or a take-over
  std::array<MusicDeck, 2> _decks{};
  int _currentDeck = 0;
  MusicId _currentMusic;
  std::array<float, 2> _busTarget{1.0f, 1.0f};
  std::array<float, 2> _busHeard{1.0f, 1.0f};
  float _duck = 1.0f;
  float _musicTarget = 1.0f;
  float _musicHeard = 1.0f;
  float _outputTarget = 1.0f;
  float _outputHeard = 1.0f;
  bool _worldPaused = false;
  uint64_t _clock = 0;
  std::array<float, kBlockFrames * 2> _accumulator{};
};
