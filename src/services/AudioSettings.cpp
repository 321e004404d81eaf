/*
 * Reads and writes both switches as integers in the persistent store, where a missing key counts
 * as 1, and passes each change on to the current audio.
 */
#include "services/AudioSettings.h"

#include "platform/audio/Audio.h"
#include "platform/store/PersistentStore.h"

bool AudioSettings::SoundEnabled() { return PersistentStore::GetInt(kSoundEnabledKey, 1) != 0; }

bool AudioSettings::MusicEnabled() { return PersistentStore::GetInt(kMusicEnabledKey, 1) != 0; }

void AudioSettings::SetSoundEnabled(bool enabled) {
  PersistentStore::SetInt(kSoundEnabledKey, enabled ? 1 : 0);
  // Saved before the audio lookup, so the choice is kept even when no audio is running.
  PersistentStore::Save();
  if (Audio* audio = Audio::Current()) audio->SetSoundEnabled(enabled);
}

void AudioSettings::SetMusicEnabled(bool enabled) {
  PersistentStore::SetInt(kMusicEnabledKey, enabled ? 1 : 0);
  PersistentStore::Save();
  if (Audio* audio = Audio::Current()) audio->SetMusicEnabled(enabled);
}

void AudioSettings::ApplyTo(Audio& audio) {
  audio.SetSoundEnabled(SoundEnabled());
  audio.SetMusicEnabled(MusicEnabled());
}
