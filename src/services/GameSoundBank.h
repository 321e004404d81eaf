#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioHandles.h"
#include "platform/audio/SoundDef.h"
#include "platform/math/Vector3.h"
#include "services/GameSoundKind.h"

constexpr std::size_t kGameSoundKinds = static_cast<std::size_t>(GameSoundKind::Count);
constexpr std::size_t kGameMusicTracks = static_cast<std::size_t>(GameMusic::Count);

// The samples of every sound (each with its variants, mono) and music loop (interleaved stereo).
struct GameSoundSamples {
  std::array<std::vector<std::vector<int16_t>>, kGameSoundKinds> sounds;
  std::array<std::vector<int16_t>, kGameMusicTracks> music;
};

// The game's sounds: made at start-up from a few numbers each, registered with the audio with
// each kind's voice limit and priority, and played through the static calls below, which do
// nothing while no bank exists (tests, tools). The same seed always gives the same samples.
class GameSoundBank {
 public:
  static constexpr uint64_t kSeed = 0x5EEDu;
  static inline GameSoundBank* Instance = nullptr;

  // Synthesises and registers everything (nothing when the audio is silent), then applies the
  // player's stored sound and music switches.
  explicit GameSoundBank(Audio& audio, uint64_t seed = kSeed);
  GameSoundBank(const GameSoundBank&) = delete;
  GameSoundBank& operator=(const GameSoundBank&) = delete;
  ~GameSoundBank();

  // A sound of the level at a world position: panned and faded by its distance from the camera.
  static VoiceHandle PlayAt(GameSoundKind kind, Vector3 position);
  // Unpositioned: interface sounds, and cues heard the same wherever they come from.
  static VoiceHandle Play(GameSoundKind kind);
  // Follows a moving looped sound (a vehicle's engine).
  static void Move(VoiceHandle voice, Vector3 position);
  static void Stop(VoiceHandle voice);
  static void PlayMusic(GameMusic music);
  static void StopMusic();

  // Bus, priority, voice limit, volume and loop of each kind.
  static SoundDef DefinitionOf(GameSoundKind kind);
  static std::vector<std::vector<int16_t>> SynthesizeSound(GameSoundKind kind, uint64_t seed);
  static std::vector<int16_t> SynthesizeMusic(GameMusic music, uint64_t seed);
  static GameSoundSamples SynthesizeAll(uint64_t seed);

  SoundId id(GameSoundKind kind) const { return _sounds[static_cast<std::size_t>(kind)]; }
  Audio& audio() const { return _audio; }

 private:
  // Every button's click; the music of the scene being loaded.
  static void OnAnyClick();
  static void OnLoadLobbyScene();
  static void OnLoadGameplayScene();

  Audio& _audio;
  std::array<SoundId, kGameSoundKinds> _sounds{};
  std::array<MusicId, kGameMusicTracks> _music{};
};
