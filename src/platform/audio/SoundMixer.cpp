/*
 * Turns registered samples into blocks of 16-bit stereo. Play asks the voice table for a slot and
 * fills a Playback that points into the stored samples; MixBlock then sums the voices, the tails
 * of stopped voices and the two music decks into _accumulator, limits the sum and writes it out.
 * Gain setters only store targets, and the next block ramps to them from the values last heard.
 * FadeOut has to run before a live slot is reused.
 */
#include "platform/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioFormat.h"
#include "platform/math/Mathf.h"

namespace {

constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr float kFrac = 1.0f / 4294967296.0f;
constexpr float kLimiterKnee = 0.8f;  // the sum is left alone below this, then bent under 1

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

// Adds `frames` frames of a mono voice into an interleaved stereo accumulator, its gains moving
// linearly from `from` to `to`. Returns false when a sound that does not loop has ended.
bool RenderVoice(const int16_t* samples, uint32_t length, bool loop, uint64_t& position, uint64_t step, float* acc,
                 int frames, StereoGain from, StereoGain to) {
  const float inv = 1.0f / static_cast<float>(frames);
  const float dl = (to.left - from.left) * inv;
  const float dr = (to.right - from.right) * inv;
  float l = from.left;
  float r = from.right;
  const uint64_t end = static_cast<uint64_t>(length) << 32;
  for (int i = 0; i < frames; ++i) {
    if (position >= end) {
      if (!loop) return false;
      // The remainder keeps the overshoot, so a loop holds its pitch: with length 100, position
      // 100.5 goes on at 0.5.
      position %= end;
    }
    // The high 32 bits pick the sample and the low 32 the blend to the next one: position 1.5
    // gives halfway between samples 1 and 2. At the last sample, at + 1 reads the guard.
    const uint32_t at = static_cast<uint32_t>(position >> 32);
    const float a = samples[at];
    const float b = samples[at + 1];
    const float s = (a + (b - a) * (static_cast<float>(static_cast<uint32_t>(position)) * kFrac)) * kSampleScale;
    acc[2 * i] += s * l;
    acc[2 * i + 1] += s * r;
    l += dl;
    r += dr;
    position += step;
  }
  return position < end || loop;
}

// tanh starts with slope 1, so the curve joins smoothly at the knee and stays within 1: an input
// of 1.0 becomes about 0.952.
float Limit(float x) {
  const float magnitude = std::fabs(x);
  if (magnitude <= kLimiterKnee) return x;
  const float bent =
      kLimiterKnee + (1.0f - kLimiterKnee) * std::tanh((magnitude - kLimiterKnee) / (1.0f - kLimiterKnee));
  return std::copysign(bent, x);
}

// The limited sample as 16 bits, rounded to the nearest.
int16_t ToSample(float x) {
  const float scaled = Limit(x) * 32767.0f;
  return static_cast<int16_t>(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);
}

}  // namespace

SoundId SoundMixer::AddSound(const SoundDef& def, std::vector<int16_t> samples) {
  // The count limit keeps the index within int16_t. Refusing empty samples gives each sound at
  // least one variant, which the modulo in Play needs.
  if (samples.empty() || _sounds.size() >= 32767) return {};
  Sound sound;
  sound.def = def;
  sound.def.maxVoices = Mathf::Clamp(def.maxVoices, 1, kVoices);
  _sounds.push_back(std::move(sound));
  const SoundId id{static_cast<int16_t>(_sounds.size() - 1)};
  AddVariant(id, std::move(samples));
  return id;
}

bool SoundMixer::AddVariant(SoundId sound, std::vector<int16_t> samples) {
  if (!sound.valid() || Index(sound.index) >= _sounds.size() || samples.empty()) return false;
  Sound& s = _sounds[Index(sound.index)];
  samples.push_back(s.def.loop ? samples.front() : 0);  // the guard sample that interpolation reads
  // Growing these vectors moves the inner ones but not their sample storage, so the pointers held
  // by playing voices stay valid.
  s.variants.push_back(std::move(samples));
  return true;
}

MusicId SoundMixer::AddMusic(std::vector<int16_t> stereoSamples) {
  if (stereoSamples.size() < 2 || _music.size() >= 32767) return {};
  stereoSamples.resize(stereoSamples.size() & ~std::size_t{1});
  _music.push_back(std::move(stereoSamples));
  return {static_cast<int16_t>(_music.size() - 1)};
}

const SoundDef* SoundMixer::Definition(SoundId sound) const {
  if (!sound.valid() || Index(sound.index) >= _sounds.size()) return nullptr;
  return &_sounds[Index(sound.index)].def;
}

VoiceHandle SoundMixer::Play(SoundId sound, StereoGain gain, float rate) {
  if (!Definition(sound)) return {};
  Sound& s = _sounds[Index(sound.index)];
  const VoiceTable::Grant grant = _table.Allocate({sound, s.def.priority, s.def.maxVoices, gain.loudest()}, _clock);
  if (grant.voice < 0) return {};
  // The old sound is copied to _tails before the slot is overwritten below.
  if (grant.replaced) FadeOut(grant.voice);
  const std::vector<int16_t>& take = s.variants[s.nextVariant++ % s.variants.size()];
  Playback& p = _voices[Index(grant.voice)];
  p.samples = take.data();
  p.length = static_cast<uint32_t>(take.size() - 1);
  p.position = 0;
  p.step = static_cast<uint64_t>(std::llround(static_cast<double>(std::clamp(rate, 0.25f, 4.0f)) * 4294967296.0));
  p.loop = s.def.loop;
  p.bus = s.def.bus;
  p.gain = gain;
  const float bus = _busHeard[static_cast<std::size_t>(p.bus)];
  // Starting at the full gain keeps the sound's attack from being softened by a ramp. Once a
  // paused world has faded out the bus part is 0, so a loop started then fades in on resume.
  p.heard = {gain.left * bus, gain.right * bus};
  p.active = true;
  return _table.HandleOf(grant.voice);
}

void SoundMixer::SetGain(VoiceHandle voice, StereoGain gain) {
  if (!_table.Holds(voice)) return;
  _voices[Index(voice.voice)].gain = gain;
  _table.SetLoudness(voice.voice, gain.loudest());
}

void SoundMixer::Stop(VoiceHandle voice) {
  if (!_table.Holds(voice)) return;
  FadeOut(voice.voice);
  _table.Release(voice.voice);
}

void SoundMixer::StopAll() {
  for (int i = 0; i < kVoices; ++i)
    if (_voices[Index(i)].active) FadeOut(i);
  _table.ReleaseAll();
}

// A slot has one tail, which MixBlock renders for one block. Copying heard along lets the fade
// begin at the level last put out.
void SoundMixer::FadeOut(int voice) {
  Playback& p = _voices[Index(voice)];
  if (p.active) _tails[Index(voice)] = p;
  p.active = false;
}

void SoundMixer::PlayMusic(MusicId music, float fadeSeconds) {
  if (!music.valid() || Index(music.index) >= _music.size()) return;
  if (music == _currentMusic && _decks[Index(_currentDeck)].active) return;
  // A fade of 1 s gives 1/48000 per frame; zero or less is held at 1 per frame, which reaches full
  // gain within one block.
  const float fadePerFrame = 1.0f / std::max(fadeSeconds * AudioFormat::kSampleRate, 1.0f);
  // Must come before the deck switch, as it fades whichever deck is current, and before
  // _currentMusic is set, as it clears that.
  StopMusic(fadeSeconds);
  _currentDeck = 1 - _currentDeck;
  const std::vector<int16_t>& track = _music[Index(music.index)];
  _decks[Index(_currentDeck)] = {track.data(), static_cast<uint32_t>(track.size() / 2), 0, 0.0f, 1.0f, fadePerFrame,
                                 true};
  _currentMusic = music;
}

void SoundMixer::StopMusic(float fadeSeconds) {
  MusicDeck& deck = _decks[Index(_currentDeck)];
  deck.target = 0.0f;
  deck.fadePerFrame = 1.0f / std::max(fadeSeconds * AudioFormat::kSampleRate, 1.0f);
  _currentMusic = {};
}

void SoundMixer::SetBusGain(SoundBus bus, float gain) {
  _busTarget[static_cast<std::size_t>(bus)] = Mathf::Clamp01(gain);
}
void SoundMixer::SetMusicGain(float gain) { _musicTarget = Mathf::Clamp01(gain); }
void SoundMixer::SetOutputGain(float gain) { _outputTarget = Mathf::Clamp01(gain); }

void SoundMixer::Mix(int16_t* out, int frames) {
  while (frames > 0) {
    // _accumulator holds one block, so 600 frames are mixed as 256, 256 and 88.
    const int block = std::min(frames, kBlockFrames);
    MixBlock(out, block);
    out += 2 * block;
    frames -= block;
  }
}

void SoundMixer::UpdateDucking(int frames) {
  bool interfacePlaying = false;
  for (const Playback& p : _voices) interfacePlaying |= p.active && p.bus == SoundBus::Interface;
  const float target = interfacePlaying ? kDuckLevel : 1.0f;
  const float seconds = target < _duck ? kDuckAttackSeconds : kDuckReleaseSeconds;
  // Counting the block's frames keeps the speed the same for short blocks. Going down from 1, 256
  // frames cover about 12.5% of the way to 0.4, giving 0.925.
  _duck += (target - _duck) * (1.0f - std::exp(-static_cast<float>(frames) / (seconds * AudioFormat::kSampleRate)));
}

void SoundMixer::MixBlock(int16_t* out, int frames) {
  UpdateDucking(frames);
  const std::array<float, 2> busTo{_worldPaused ? 0.0f : _busTarget[0] * _duck, _busTarget[1]};
  // The first paused block still plays, ramping to 0; from the next one on, world voices are
  // skipped and their positions hold.
  const bool worldStill = _worldPaused && _busHeard[0] == 0.0f;
  float* acc = _accumulator.data();
  std::fill_n(acc, 2 * frames, 0.0f);

  for (int i = 0; i < kVoices; ++i) {
    Playback& p = _voices[Index(i)];
    if (!p.active || (p.bus == SoundBus::World && worldStill)) continue;
    const float bus = busTo[static_cast<std::size_t>(p.bus)];
    const StereoGain to{p.gain.left * bus, p.gain.right * bus};
    if (!RenderVoice(p.samples, p.length, p.loop, p.position, p.step, acc, frames, p.heard, to)) {
      p.active = false;
      _table.Release(i);
    }
    p.heard = to;
  }
  for (Playback& t : _tails) {
    if (!t.active) continue;
    RenderVoice(t.samples, t.length, t.loop, t.position, t.step, acc, frames, t.heard, {0.0f, 0.0f});
    t.active = false;
  }
  MixMusic(frames, _musicHeard, _musicTarget);

  const float outDelta = kHeadroom * (_outputTarget - _outputHeard) / static_cast<float>(frames);
  float gain = kHeadroom * _outputHeard;
  for (int i = 0; i < frames; ++i) {
    out[2 * i] = ToSample(acc[2 * i] * gain);
    out[2 * i + 1] = ToSample(acc[2 * i + 1] * gain);
    gain += outDelta;
  }
  // These must match the ends of the ramps just rendered, or the next block would start with a
  // jump.
  _busHeard = busTo;
  _musicHeard = _musicTarget;
  _outputHeard = _outputTarget;
  _clock += static_cast<uint64_t>(frames);
}

void SoundMixer::MixMusic(int frames, float from, float to) {
  float* acc = _accumulator.data();
  for (MusicDeck& deck : _decks) {
    if (!deck.active) continue;
    const float start = deck.gain * from;
    // Moves by a whole block at once, and the loop below ramps to it: a 1 s fade advances by
    // 256/48000, about 0.0053, per full block.
    deck.gain = Mathf::MoveTowards(deck.gain, deck.target, deck.fadePerFrame * static_cast<float>(frames));
    const float end = deck.gain * to;
    const float delta = (end - start) / static_cast<float>(frames);
    float g = start * kSampleScale;
    const float dg = delta * kSampleScale;
    for (int i = 0; i < frames; ++i) {
      const int16_t* frame = deck.samples + 2 * static_cast<std::size_t>(deck.position);
      acc[2 * i] += static_cast<float>(frame[0]) * g;
      acc[2 * i + 1] += static_cast<float>(frame[1]) * g;
      g += dg;
      if (++deck.position >= deck.frames) deck.position = 0;
    }
    if (deck.gain <= 0.0f && deck.target <= 0.0f) deck.active = false;
  }
}
