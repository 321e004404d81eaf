/*
 * Each request is settled in one pass over a fixed array: Allocate only chooses a voice, and Take
 * writes the new owner into it. Take and Release both advance the entry's generation, which is how
 * a handle from HandleOf stops matching in Holds once its sound is gone. A handle must therefore
 * be made after Allocate has returned. Nothing here locks, so calls must not overlap.
 */
#include "platform/audio/VoiceTable.h"

namespace {

// Whether voice a should be taken over before voice b: lower priority, then quieter, then older.
bool GoesBefore(const VoiceTable::Entry& a, const VoiceTable::Entry& b) {
  if (a.priority != b.priority) return a.priority < b.priority;
  if (a.loudness != b.loudness) return a.loudness < b.loudness;
  return a.startedAt < b.startedAt;
}

}  // namespace

VoiceTable::Grant VoiceTable::Allocate(const VoiceRequest& request, uint64_t now) {
  if (!request.sound.valid() || request.maxVoices <= 0) return {};
  int own = 0;
  int ownVictim = -1;
  int freeVoice = -1;
  int poolVictim = -1;
  for (int i = 0; i < kCapacity; ++i) {
    const Entry& e = _entries[static_cast<std::size_t>(i)];
    if (!e.active) {
      if (freeVoice < 0) freeVoice = i;
      continue;
    }
    // The subtraction is unsigned, so `now` must not run behind startedAt, or the difference wraps
    // and the guard is lost. At 48 kHz the guard is 1440 frames: a voice started at frame 1000 can
    // be taken from frame 2440.
    const bool guarded = now - e.startedAt < kGuardFrames;
    if (e.sound == request.sound) {
      ++own;
      if (!guarded && e.loudness <= request.loudness && (ownVictim < 0 || GoesBefore(e, entry(ownVictim))))
        ownVictim = i;
    }
    const bool yields =
        e.priority < request.priority || (e.priority == request.priority && e.loudness <= request.loudness);
    if (!guarded && yields && (poolVictim < 0 || GoesBefore(e, entry(poolVictim)))) poolVictim = i;
  }
  // The sound's own limit is tested before free voices, so a sound at its limit is dropped or
  // replaces itself even while other voices stand idle.
  if (own >= request.maxVoices) return ownVictim >= 0 ? Take(ownVictim, request, now, true) : Grant{};
  if (freeVoice >= 0) return Take(freeVoice, request, now, false);
  return poolVictim >= 0 ? Take(poolVictim, request, now, true) : Grant{};
}

VoiceTable::Grant VoiceTable::Take(int voice, const VoiceRequest& request, uint64_t now, bool replaced) {
  Entry& e = _entries[static_cast<std::size_t>(voice)];
  e.sound = request.sound;
  e.priority = request.priority;
  e.loudness = request.loudness;
  e.startedAt = now;
  ++e.generation;
  e.active = true;
  return {voice, replaced};
}

void VoiceTable::Release(int voice) {
  if (voice < 0 || voice >= kCapacity) return;
  Entry& e = _entries[static_cast<std::size_t>(voice)];
  // A repeated release stops here and leaves the generation alone.
  if (!e.active) return;
  e.active = false;
  ++e.generation;
}

void VoiceTable::ReleaseAll() {
  for (int i = 0; i < kCapacity; ++i) Release(i);
}

void VoiceTable::SetLoudness(int voice, float loudness) {
  if (voice >= 0 && voice < kCapacity) _entries[static_cast<std::size_t>(voice)].loudness = loudness;
}

bool VoiceTable::Holds(VoiceHandle handle) const {
  if (handle.voice < 0 || handle.voice >= kCapacity) return false;
  const Entry& e = entry(handle.voice);
  return e.active && e.generation == handle.generation;
}

VoiceHandle VoiceTable::HandleOf(int voice) const { return {static_cast<int16_t>(voice), entry(voice).generation}; }

int VoiceTable::ActiveCount() const {
  int n = 0;
  for (const Entry& e : _entries) n += e.active ? 1 : 0;
  return n;
}

int VoiceTable::CountOf(SoundId sound) const {
  int n = 0;
  for (const Entry& e : _entries) n += e.active && e.sound == sound ? 1 : 0;
  return n;
}
