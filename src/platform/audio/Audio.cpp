/*
 * Puts a locked front on SoundMixer: main-thread calls check the output mode and the switches,
 * then take _mutex to reach the mixer, while the audio thread pulls frames through MixFromDevice.
 * Start turns a request into gains and a rate and records positioned voices in _positioned. At the
 * end of a frame the listener moves to the main camera's ground point, the pause state is
 * refreshed and those voices get new gains. _mutex is not recursive, so a method that locks it
 * must not be called with it held.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/detail/AudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace {

constexpr float kInaudible = 1.0f / 1024.0f;  // below this a one-shot is not worth a voice
constexpr float kSwitchFadeSeconds = 0.3f;

}  // namespace

// Remembers the former current audio, for the destructor to put back. If the device can't open,
// the output becomes Silent and later requests return invalid ids and handles.
Audio::Audio(AudioOutput output) : _previous(s_current), _output(output) {
  s_current = this;
  if (_output != AudioOutput::Device) return;
  _device = std::make_unique<AudioDevice>();
  if (!_device->Open(&Audio::MixFromDevice, this)) {
    Debug::Log("Sound is off: no audio device (" + _device->error() + ")");
    _device.reset();
    _output = AudioOutput::Silent;
    return;
  }
  Debug::Log("Sound plays through the " + _device->driverName() + " audio driver");
}

Audio::~Audio() {
  _device.reset();  // the audio thread stops before the mixer goes
  if (s_current == this) s_current = _previous;
}

void Audio::MixFromDevice(void* self, int16_t* out, int frames) {
  auto* audio = static_cast<Audio*>(self);
  std::lock_guard lock(audio->_mutex);
  audio->_mixer.Mix(out, frames);
}

SoundId Audio::AddSound(const SoundDef& def, std::vector<int16_t> monoSamples) {
  if (silent()) return {};
  std::lock_guard lock(_mutex);
  return _mixer.AddSound(def, std::move(monoSamples));
}

bool Audio::AddVariant(SoundId sound, std::vector<int16_t> monoSamples) {
  if (silent()) return false;
  std::lock_guard lock(_mutex);
  return _mixer.AddVariant(sound, std::move(monoSamples));
}

MusicId Audio::AddMusic(std::vector<int16_t> stereoSamples) {
  if (silent()) return {};
  std::lock_guard lock(_mutex);
  return _mixer.AddMusic(std::move(stereoSamples));
}

VoiceHandle Audio::Play(SoundId sound) { return Start(sound, false, {}); }

VoiceHandle Audio::PlayAt(SoundId sound, Vector3 position) { return Start(sound, true, position); }

VoiceHandle Audio::Start(SoundId sound, bool positioned, Vector3 position) {
  if (silent() || !_soundEnabled) return {};
  std::lock_guard lock(_mutex);
  const SoundDef* def = _mixer.Definition(sound);
  if (!def) return {};
  // A one-shot asked for while the world stands still would only be heard, stale, on resume.
  if (def->bus == SoundBus::World && !def->loop && _mixer.worldPaused()) return {};
  const StereoGain gain = positioned ? GainAt(def->volume, position) : StereoGain{def->volume, def->volume};
  // A quiet loop still gets its voice, since the listener or the sound may come closer later; a
  // one-shot may be over by then.
  if (!def->loop && gain.loudest() < kInaudible) return {};
  const VoiceHandle voice = _mixer.Play(sound, gain, NextRate(def->pitchVariation));
  // The slot's entry is rewritten on each successful play, so an unpositioned sound clears the
  // position a former voice left there.
  if (voice.valid())
    _positioned[static_cast<std::size_t>(voice.voice)] =
        positioned ? PositionedVoice{voice, position, def->volume} : PositionedVoice{};
  return voice;
}

void Audio::MoveVoice(VoiceHandle voice, Vector3 position) {
  if (silent() || !voice.valid() || voice.voice >= SoundMixer::kVoices) return;
  std::lock_guard lock(_mutex);
  PositionedVoice& entry = _positioned[static_cast<std::size_t>(voice.voice)];
  // The slot may belong to a newer voice by now. Unpositioned voices have an empty entry and are
  // refused too.
  if (entry.handle != voice || !_mixer.IsPlaying(voice)) return;
  entry.position = position;
  _mixer.SetGain(voice, GainAt(entry.volume, position));
}

void Audio::Stop(VoiceHandle voice) {
  if (silent()) return;
  std::lock_guard lock(_mutex);
  _mixer.Stop(voice);
}

void Audio::StopAllSounds() {
  if (silent()) return;
  std::lock_guard lock(_mutex);
  _mixer.StopAll();
}

bool Audio::IsPlaying(VoiceHandle voice) const {
  if (silent()) return false;
  std::lock_guard lock(_mutex);
  return _mixer.IsPlaying(voice);
}

void Audio::PlayMusic(MusicId music, float fadeSeconds) {
  // Remembered even while music is off, so SetMusicEnabled can start this track later.
  _music = music;
  _musicFade = fadeSeconds;
  if (silent() || !_musicEnabled) return;
  std::lock_guard lock(_mutex);
  _mixer.PlayMusic(music, fadeSeconds);
}

void Audio::StopMusic(float fadeSeconds) {
  _music = {};
  if (silent()) return;
  std::lock_guard lock(_mutex);
  _mixer.StopMusic(fadeSeconds);
}

void Audio::SetListener(const AudioListener& listener) { _listener = listener; }

void Audio::SetMasterVolume(float volume) {
  _masterVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void Audio::SetSoundVolume(float volume) {
  _soundVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void Audio::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void Audio::SetSoundEnabled(bool enabled) {
  if (_soundEnabled == enabled) return;
  _soundEnabled = enabled;
  // Takes the lock itself, like ApplyVolumes, so neither call may be made under it. Stopped loops
  // are not restarted when sound comes back on.
  if (!enabled) StopAllSounds();
  ApplyVolumes();
}

void Audio::SetMusicEnabled(bool enabled) {
  if (_musicEnabled == enabled) return;
  _musicEnabled = enabled;
  if (silent()) return;
  std::lock_guard lock(_mutex);
  if (!enabled)
    _mixer.StopMusic(kSwitchFadeSeconds);
  else if (_music.valid())
    _mixer.PlayMusic(_music, _musicFade);
}

void Audio::ApplyVolumes() {
  if (silent()) return;
  // With master 0.5 and sound 0.8 both buses get 0.4. The music switch plays no part here because
  // SetMusicEnabled stops the track instead.
  const float sound = _soundEnabled ? _masterVolume * _soundVolume : 0.0f;
  std::lock_guard lock(_mutex);
  _mixer.SetBusGain(SoundBus::World, sound);
  _mixer.SetBusGain(SoundBus::Interface, sound);
  _mixer.SetMusicGain(_masterVolume * _musicVolume);
}

void Audio::SetWorldPaused(bool paused) {
  _pausedByCall = paused;
  if (silent()) return;
  std::lock_guard lock(_mutex);
  ApplyWorldPause();
}

// The caller holds _mutex. Either cause alone is enough, so SetWorldPaused(false) does not resume
// the world while the time scale is 0.
void Audio::ApplyWorldPause() { _mixer.SetWorldPaused(_pausedByCall || Time::timeScale() <= 0.0f); }

void Audio::SetSuspended(bool suspended) {
  if (silent()) return;
  std::lock_guard lock(_mutex);
  _mixer.SetOutputGain(suspended ? 0.0f : 1.0f);
}

void Audio::Render(int16_t* out, int frames) {
  // For other outputs the buffer gets silence and the mixer does not advance, so the call can't
  // use up frames meant for the device.
  if (_output != AudioOutput::Offline) {
    std::fill_n(out, static_cast<std::size_t>(frames) * 2, int16_t{0});
    return;
  }
  std::lock_guard lock(_mutex);
  _mixer.Mix(out, frames);
}

int Audio::ActiveVoices() const {
  std::lock_guard lock(_mutex);
  return _mixer.voices().ActiveCount();
}

int Audio::VoicesOf(SoundId sound) const {
  std::lock_guard lock(_mutex);
  return _mixer.voices().CountOf(sound);
}

void Audio::OnEndOfFrame() {
  if (silent()) return;
  FollowMainCamera();
  std::lock_guard lock(_mutex);
  ApplyWorldPause();
  RespatializeVoices();
}

void Audio::FollowMainCamera() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Transform* t = camera->transform();
  const Vector3 eye = t->position();
  const Vector3 forward = t->forward();
  Vector3 focus = eye;
  // Follows the view line down to y = 0: an eye at height 10 with forward.y -0.5 goes 20 units
  // along. A level or rising view falls back to the point below the eye.
  if (forward.y < -1e-3f) focus = eye + forward * (-eye.y / forward.y);
  focus.y = 0.0f;
  _listener = {focus, t->right()};
}

// The caller holds _mutex; entries of ended or replaced voices are skipped by their handle.
void Audio::RespatializeVoices() {
  for (PositionedVoice& entry : _positioned)
    if (entry.handle.valid() && _mixer.IsPlaying(entry.handle))
      _mixer.SetGain(entry.handle, GainAt(entry.volume, entry.position));
}

StereoGain Audio::GainAt(float volume, Vector3 position) const {
  const StereoGain g = SpatialAudio::Gains(_listener, position, _range);
  return {g.left * volume, g.right * volume};
}

float Audio::NextRate(float variation) {
  if (variation <= 0.0f) return 1.0f;
  // A counter hashed to 0..1, so that repeats differ without touching the game's random source.
  uint32_t h = ++_plays * 0x9E3779B9u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  // The top 24 bits fit a float exactly, giving 0 up to just under 1. With variation 0.05, a unit
  // of 0.75 yields a rate of 1.025.
  const float unit = static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
  return 1.0f + variation * (2.0f * unit - 1.0f);
}
