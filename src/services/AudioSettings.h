#pragma once

class Audio;

// The player's sound and music switches, kept in the progress store (on until first switched
// off) and applied to the running audio.
class AudioSettings {
 public:
  static constexpr const char* kSoundEnabledKey = "SoundEnabled";
  static constexpr const char* kMusicEnabledKey = "MusicEnabled";

  static bool SoundEnabled();
  static bool MusicEnabled();
  // Stores the switch (saved at once) and applies it to Audio::Current() when there is one.
  static void SetSoundEnabled(bool enabled);
  static void SetMusicEnabled(bool enabled);
  static void SwitchSound() { SetSoundEnabled(!SoundEnabled()); }
  static void SwitchMusic() { SetMusicEnabled(!MusicEnabled()); }
  // Both stored switches, onto the given audio.
  static void ApplyTo(Audio& audio);
};
