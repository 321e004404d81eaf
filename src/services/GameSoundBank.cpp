/*
 * Makes the game's sounds and music from code at start-up and plays them on request. The
 * constructor synthesizes samples for each kind and track, hands them to the audio engine and
 * keeps the returned ids. The static play functions reach those ids through Instance and do
 * nothing useful without a bank, so callers need not check for one. Button clicks and scene loads
 * are wired to sounds and music by events. Each sound's seed depends only on the bank's seed and
 * its own number, which makes the result independent of the order of work.
 */
#include "services/GameSoundBank.h"

#include <algorithm>

#include "core/SceneLoaderScript.h"
#include "platform/core/WorkerPool.h"
#include "platform/ui/Button.h"
#include "services/AudioSettings.h"
#include "services/MusicSynthesizer.h"
#include "services/SoundSynthesizer.h"

namespace {

constexpr float kEffectPeak = 0.89f;  // about -1 dBFS; the kinds' volumes set their balance
constexpr float kMusicPeak = 0.5f;    // music sits under the effects

// A row that stops after the volume plays at a constant pitch and does not loop.
SoundDef Def(SoundBus bus, int priority, int maxVoices, float volume, float pitchVariation = 0.0f, bool loop = false) {
  SoundDef def;
  def.bus = bus;
  def.priority = priority;
  def.maxVoices = maxVoices;
  def.volume = volume;
  def.pitchVariation = pitchVariation;
  def.loop = loop;
  return def;
}

// Priorities: what the player must hear wins a voice (his own squad, objectives, interface);
// the crowd's groans give way first.
const std::array<SoundDef, kGameSoundKinds> kDefinitions{
    Def(SoundBus::World, 2, 4, 0.55f, 0.05f),       // ShotPistol
    Def(SoundBus::World, 2, 5, 0.45f, 0.06f),       // ShotAutomat
    Def(SoundBus::World, 3, 3, 0.60f, 0.04f),       // ShotRifle
    Def(SoundBus::World, 3, 3, 0.65f, 0.04f),       // ShotShotgun
    Def(SoundBus::World, 3, 2, 0.50f, 0.05f),       // GrenadeLaunch
    Def(SoundBus::World, 5, 3, 0.90f, 0.06f),       // GrenadeBlast
    Def(SoundBus::World, 1, 4, 0.35f, 0.10f),       // HitZombie
    Def(SoundBus::World, 4, 2, 0.60f, 0.06f),       // HitSoldier
    Def(SoundBus::World, 0, 3, 0.40f, 0.08f),       // ZombieGroan
    Def(SoundBus::World, 1, 4, 0.45f, 0.08f),       // ZombieDeath
    Def(SoundBus::World, 2, 3, 0.35f, 0.03f),       // PickUpExperience
    Def(SoundBus::World, 3, 2, 0.45f),              // PickUpCoin
    Def(SoundBus::World, 3, 2, 0.50f),              // PickUpToken
    Def(SoundBus::World, 4, 1, 0.55f),              // PickUpHealth
    Def(SoundBus::World, 4, 1, 0.55f),              // PickUpMagnet
    Def(SoundBus::Interface, 8, 1, 0.70f),          // SquadLevelUp
    Def(SoundBus::Interface, 8, 2, 0.60f),          // CardPick
    Def(SoundBus::World, 6, 1, 0.65f),              // SurvivorFreed
    Def(SoundBus::World, 7, 1, 0.40f, 0.0f, true),  // VehicleEngine
    Def(SoundBus::World, 6, 1, 0.80f),              // VehicleCrash
    Def(SoundBus::World, 7, 1, 0.35f, 0.0f, true),  // EvacuationSiren
    Def(SoundBus::World, 6, 1, 0.55f),              // CountdownTick
    Def(SoundBus::Interface, 9, 2, 0.50f),          // InterfaceClick
};

// The values fill ShotRecipe by position, so this order must follow the order of its fields.
ShotRecipe Shot(float seconds, float crack, float cutoffStart, float cutoffEnd, float decay, float thumpStart,
                float thumpEnd, float thumpDecay, float thumpLevel, float tail, float tailDecay, float tailCutoff) {
  return {seconds,  crack,      cutoffStart, cutoffEnd, decay,     thumpStart,
          thumpEnd, thumpDecay, thumpLevel,  tail,      tailDecay, tailCutoff};
}

// Mixes b into a, sample by sample. The result is as long as the longer input: with 3 samples in a
// and 5 in b, a is padded with two zeros and the last two samples come from b alone.
std::vector<float> Sum(std::vector<float> a, const std::vector<float>& b, float gainB) {
  a.resize(std::max(a.size(), b.size()), 0.0f);
  for (std::size_t i = 0; i < b.size(); ++i) a[i] += b[i] * gainB;
  return a;
}

// Draws a new random voice on each call. The order of the draws is part of the result: moving or
// adding one changes the groans a given seed produces.
VoiceRecipe Groan(SynthRandom& random) {
  VoiceRecipe r;
  r.seconds = random.Range(0.7f, 1.1f);
  r.pitchHz = random.Range(70.0f, 105.0f);
  // The end pitch is a share of the start pitch, so the voice falls: 100 Hz with a factor of 0.8
  // ends at 80 Hz.
  r.pitchEndHz = r.pitchHz * random.Range(0.75f, 0.95f);
  r.formant1 = random.Range(450.0f, 700.0f);
  r.formant2 = random.Range(850.0f, 1250.0f);
  r.vibratoHz = random.Range(3.5f, 6.0f);
  return r;
}

// The takes of one kind; kinds with several takes vary between plays.
std::vector<std::vector<float>> Takes(GameSoundKind kind, SoundSynthesizer& s) {
  using K = GameSoundKind;
  // Each case returns a list with at least one take, and a case that lists several gives the kind
  // its variants.
  switch (kind) {
    case K::ShotPistol: {
      const ShotRecipe r = Shot(0.3f, 0.5f, 7000, 900, 0.035f, 180, 70, 0.04f, 0.45f, 0.15f, 0.12f, 2000);
      return {s.Shot(r), s.Shot(r)};
    }
    case K::ShotAutomat: {
      const ShotRecipe r = Shot(0.22f, 0.4f, 6000, 1100, 0.025f, 200, 90, 0.03f, 0.35f, 0.1f, 0.08f, 2200);
      return {s.Shot(r), s.Shot(r)};
    }
    case K::ShotRifle: {
      const ShotRecipe r = Shot(0.6f, 0.9f, 9000, 700, 0.05f, 140, 50, 0.06f, 0.5f, 0.25f, 0.25f, 1800);
      return {s.Shot(r), s.Shot(r)};
    }
    case K::ShotShotgun: {
      const ShotRecipe r = Shot(0.55f, 0.6f, 4500, 400, 0.07f, 110, 45, 0.08f, 0.8f, 0.22f, 0.22f, 1200);
      return {s.Shot(r), s.Shot(r)};
    }
    case K::GrenadeLaunch:
      return {s.Shot(Shot(0.35f, 0.15f, 2500, 300, 0.04f, 110, 50, 0.07f, 0.9f, 0.1f, 0.12f, 900))};
    case K::GrenadeBlast: {
      BlastRecipe r;
      r.debrisLevel = 0.3f;
      return {s.Blast(r), s.Blast(r)};
    }
    case K::HitZombie: {
      ImpactRecipe r;
      r.squelchLevel = 0.5f;
      return {s.Impact(r), s.Impact(r)};
    }
    case K::HitSoldier: {
      // A hit on a soldier is a body impact with a short falling grunt from 150 to 120 Hz mixed in
      // at 0.8 of its level.
      ImpactRecipe r{0.2f, 180.0f, 110.0f, 0.5f, 1200.0f, 0.4f, 0.04f, 0.0f};
      VoiceRecipe grunt;
      grunt.seconds = 0.18f;
      grunt.pitchHz = 150.0f;
      grunt.pitchEndHz = 120.0f;
      grunt.formant1 = 700.0f;
      grunt.formant2 = 1200.0f;
      grunt.attack = 0.015f;
      grunt.release = 0.1f;
      return {Sum(s.Impact(r), s.Voice(grunt), 0.8f)};
    }
    // Calls inside a braced list run from left to right, so the three groans take their random
    // values in a fixed order.
    case K::ZombieGroan: return {s.Voice(Groan(s.random())), s.Voice(Groan(s.random())), s.Voice(Groan(s.random()))};
    case K::ZombieDeath: {
      // Starts from a random groan and overrides its length, pitch and envelope, while the
      // formants and vibrato stay random. The start pitch of 70 to 105 Hz is raised by 1.15 to
      // about 80 to 121 Hz, and then drops to 45 Hz.
      VoiceRecipe fall = Groan(s.random());
      fall.seconds = 0.75f;
      fall.pitchHz *= 1.15f;
      fall.pitchEndHz = 45.0f;
      fall.attack = 0.03f;
      fall.release = 0.45f;
      ImpactRecipe thud{0.3f, 90.0f, 50.0f, 0.7f, 500.0f, 0.6f, 0.06f, 0.3f};
      return {Sum(s.Voice(fall), s.Impact(thud), 0.7f)};
    }
    case K::PickUpExperience:
      return {s.Chime({{{0.0f, 660.0f, 1.0f}, {0.05f, 990.0f, 0.8f}}, ChimeTimbre::Soft, 0.08f, 1.0f, 0.0f, 0.3f})};
    case K::PickUpCoin:
      return {s.Chime({{{0.0f, 987.8f, 0.8f}, {0.07f, 1318.5f, 1.0f}}, ChimeTimbre::Bell, 0.12f, 0.6f, 0.0f, 0.45f})};
    case K::PickUpToken:
      return {s.Chime({{{0.0f, 784.0f, 0.8f}, {0.06f, 1174.7f, 0.9f}, {0.12f, 1568.0f, 1.0f}},
                       ChimeTimbre::Bell,
                       0.18f,
                       1.2f,
                       0.2f,
                       0.7f})};
    case K::PickUpHealth:
      return {s.Chime({{{0.0f, 523.3f, 0.8f}, {0.07f, 659.3f, 0.9f}, {0.14f, 784.0f, 1.0f}},
                       ChimeTimbre::Soft,
                       0.2f,
                       1.0f,
                       0.1f,
                       0.7f})};
    case K::PickUpMagnet: return {s.Sweep({0.45f, 300.0f, 1600.0f, 0.6f, 0.35f})};
    case K::SquadLevelUp:
      return {s.Chime({{{0.0f, 523.3f, 0.7f}, {0.09f, 659.3f, 0.8f}, {0.18f, 784.0f, 0.9f}, {0.27f, 1046.5f, 1.0f}},
                       ChimeTimbre::Bell,
                       0.35f,
                       0.8f,
                       0.3f,
                       1.3f})};
    case K::CardPick:
      return {
          Sum(s.Chime({{{0.0f, 880.0f, 0.8f}, {0.04f, 1318.5f, 1.0f}}, ChimeTimbre::Soft, 0.09f, 1.0f, 0.0f, 0.35f}),
              s.Tick({0.03f, 2400.0f, 0.005f, 0.4f}), 0.5f)};
    case K::SurvivorFreed:
      return {s.Chime({{{0.0f, 392.0f, 0.7f}, {0.1f, 523.3f, 0.8f}, {0.2f, 659.3f, 0.9f}, {0.3f, 784.0f, 1.0f}},
                       ChimeTimbre::Pluck,
                       0.3f,
                       1.0f,
                       0.15f,
                       1.2f})};
    // Empty braces take the recipe's own defaults.
    case K::VehicleEngine: return {s.EngineLoop({})};
    case K::VehicleCrash:
      return {s.Blast({1.3f, 5000.0f, 300.0f, 0.25f, 90.0f, 40.0f, 0.6f, 0.3f, 0.5f, 420.0f, 0.6f})};
    case K::EvacuationSiren: return {s.SirenLoop({2.0f, 1, 720.0f, 200.0f})};
    case K::CountdownTick: return {s.Tick({0.08f, 1400.0f, 0.015f, 0.3f})};
    case K::InterfaceClick: return {s.Tick({0.04f, 2200.0f, 0.006f, 0.4f})};
    case K::Count: break;
  }
  // Reached for Count, which is no sound. The constructor uses the first take without checking, so
  // a new kind needs a case here that returns one.
  return {};
}

// The lobby overrides the defaults with its own tempo, register and levels and has no drums; the
// other music uses the recipe as it is.
MusicRecipe RecipeOf(GameMusic music) {
  MusicRecipe r;
  if (music == GameMusic::Lobby) {
    r.bpmLow = 84.0f;
    r.bpmHigh = 94.0f;
    r.minorKey = false;
    r.drums = false;
    r.sixteenthArpeggio = false;
    r.bellArpeggio = true;
    r.rootLow = 48;
    r.rootHigh = 53;
    r.padLevel = 0.38f;
    r.bassLevel = 0.35f;
    r.arpLevel = 0.2f;
  }
  return r;
}

// Each kind and track draws from a source of its own, so adding one changes no other.
uint64_t SeedOf(uint64_t seed, uint64_t salt) {
  // Adding 1 keeps a seed or salt of 0 from multiplying to 0 and dropping out. The arithmetic
  // wraps at 64 bits, and since the second factor is odd, different salts under one seed always
  // give different results. Changing either constant changes all the sounds.
  return (seed + 1) * 0x9E3779B97F4A7C15ULL ^ (salt + 1) * 0xBF58476D1CE4E5B9ULL;
}

}  // namespace

GameSoundBank::GameSoundBank(Audio& audio, uint64_t seed) : _audio(audio) {
  // The event handlers are not bound to an object and find the bank through this pointer.
  Instance = this;
  Button::onAnyClick.Subscribe<&GameSoundBank::OnAnyClick>();
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&GameSoundBank::OnLoadLobbyScene>();
  SceneLoaderScript::onLoadGameplayScene.Subscribe<&GameSoundBank::OnLoadGameplayScene>();
  AudioSettings::ApplyTo(audio);
  // With silent audio the costly synthesis is skipped. Instance, the subscriptions and the
  // settings are already in place, so play calls still go through to the audio engine.
  if (audio.silent()) return;
  GameSoundSamples samples = SynthesizeAll(seed);
  for (std::size_t k = 0; k < kGameSoundKinds; ++k) {
    std::vector<std::vector<int16_t>>& takes = samples.sounds[k];
    // The first take creates the sound and gives it its id; the remaining ones are attached to
    // that id as variants. A kind with three takes makes one AddSound call and two AddVariant
    // calls. The samples are moved because they are not needed here again.
    _sounds[k] = audio.AddSound(DefinitionOf(static_cast<GameSoundKind>(k)), std::move(takes.front()));
    for (std::size_t t = 1; t < takes.size(); ++t) audio.AddVariant(_sounds[k], std::move(takes[t]));
  }
  for (std::size_t m = 0; m < kGameMusicTracks; ++m) _music[m] = audio.AddMusic(std::move(samples.music[m]));
}

GameSoundBank::~GameSoundBank() {
  Button::onAnyClick.Unsubscribe<&GameSoundBank::OnAnyClick>();
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&GameSoundBank::OnLoadLobbyScene>();
  SceneLoaderScript::onLoadGameplayScene.Unsubscribe<&GameSoundBank::OnLoadGameplayScene>();
  // Another bank may have taken over Instance since, and it must not be cleared by the old one.
  if (Instance == this) Instance = nullptr;
}

void GameSoundBank::OnAnyClick() { Play(GameSoundKind::InterfaceClick); }

void GameSoundBank::OnLoadLobbyScene() { PlayMusic(GameMusic::Lobby); }

void GameSoundBank::OnLoadGameplayScene() { PlayMusic(GameMusic::Level); }

SoundDef GameSoundBank::DefinitionOf(GameSoundKind kind) {
  const auto k = static_cast<std::size_t>(kind);
  // A kind outside the table, such as Count, gets a default definition instead of a read past the
  // end.
  return k < kGameSoundKinds ? kDefinitions[k] : SoundDef{};
}

std::vector<std::vector<int16_t>> GameSoundBank::SynthesizeSound(GameSoundKind kind, uint64_t seed) {
  // One synthesizer makes all takes of the kind, so they share a single random source. Adding a
  // take to this kind leaves the other kinds unchanged.
  SoundSynthesizer synth(SeedOf(seed, static_cast<uint64_t>(kind)));
  std::vector<std::vector<int16_t>> takes;
  for (const std::vector<float>& take : Takes(kind, synth))
    takes.push_back(SoundSynthesizer::ToPcm16(take, kEffectPeak));
  return takes;
}

std::vector<int16_t> GameSoundBank::SynthesizeMusic(GameMusic music, uint64_t seed) {
  // The offset of 100 keeps the tracks' salts apart from the kinds' salts, which start at 0, as
  // long as there are fewer than 100 kinds.
  MusicSynthesizer synth(SeedOf(seed, 100 + static_cast<uint64_t>(music)));
  return SoundSynthesizer::ToPcm16(synth.Loop(RecipeOf(music)), kMusicPeak);
}

// Can run without a bank or an audio engine, since it depends on the seed alone.
GameSoundSamples GameSoundBank::SynthesizeAll(uint64_t seed) {
  GameSoundSamples all;
  // One job per track and per kind, each with a source of its own, so the shared worker threads
  // can make them side by side with the same result; the long music loops go first.
  constexpr int kJobs = static_cast<int>(kGameMusicTracks + kGameSoundKinds);
  // Jobs are numbered with the tracks first and the kinds after them: with two tracks, job 1 is
  // the second track and job 2 is kind 0. Each job writes only its own slot, so the threads need
  // no lock. The lambda refers to the local result, so all runs must have finished before this
  // function returns.
  auto run = [&all, seed](int begin, int end, int) {
    for (int job = begin; job < end; ++job) {
      const auto j = static_cast<std::size_t>(job);
      if (j < kGameMusicTracks)
        all.music[j] = SynthesizeMusic(static_cast<GameMusic>(j), seed);
      else
        all.sounds[j - kGameMusicTracks] = SynthesizeSound(static_cast<GameSoundKind>(j - kGameMusicTracks), seed);
    }
  };
  // Without a shared pool, the same function makes all jobs in one run on the calling thread.
  if (WorkerPool* workers = WorkerPool::Shared())
    workers->RunInRuns(kJobs, 1, run);
  else
    run(0, kJobs, 0);
  return all;
}

VoiceHandle GameSoundBank::PlayAt(GameSoundKind kind, Vector3 position) {
  // Without a bank the caller gets a default handle, which it can keep like any other.
  return Instance ? Instance->_audio.PlayAt(Instance->id(kind), position) : VoiceHandle{};
}

VoiceHandle GameSoundBank::Play(GameSoundKind kind) {
  return Instance ? Instance->_audio.Play(Instance->id(kind)) : VoiceHandle{};
}

void GameSoundBank::Move(VoiceHandle voice, Vector3 position) {
  // Lets a caller move a voice it started earlier, such as a looping one that follows an object.
  if (Instance) Instance->_audio.MoveVoice(voice, position);
}

void GameSoundBank::Stop(VoiceHandle voice) {
  if (Instance) Instance->_audio.Stop(voice);
}

void GameSoundBank::PlayMusic(GameMusic music) {
  // The track's number picks the id that the constructor stored at the same index.
  if (Instance) Instance->_audio.PlayMusic(Instance->_music[static_cast<std::size_t>(music)]);
}

void GameSoundBank::StopMusic() {
  if (Instance) Instance->_audio.StopMusic();
}
