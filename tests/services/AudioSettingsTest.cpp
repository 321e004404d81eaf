#include "services/AudioSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/store/PersistentStore.h"
#include "platform/store/StoreTestSupport.h"
#include "services/GameSoundBank.h"

namespace {

namespace fs = std::filesystem;
using namespace store_test;

class AudioSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { PersistentStore::Close(); }
  fs::path StoreFile() const { return _dir.Path() / PersistentStore::kFileName; }
  std::vector<std::string> Stored(const char* key) const {
    return QueryRaw(StoreFile(), std::string("SELECT value FROM store WHERE key='") + key + "'");
  }
  TempDir _dir;
};

TEST_F(AudioSettingsTest, SwitchesAreOnUntilSwitchedAndStoredAcrossRuns) {
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  EXPECT_TRUE(AudioSettings::SoundEnabled());
  EXPECT_TRUE(AudioSettings::MusicEnabled());
  {
    Audio audio(AudioOutput::Offline);
    AudioSettings::SwitchSound();
    AudioSettings::SetMusicEnabled(false);
    EXPECT_FALSE(audio.soundEnabled()) << "the running audio obeys at once";
    EXPECT_FALSE(audio.musicEnabled());
  }
  PersistentStore::Close();
  EXPECT_EQ(Stored(AudioSettings::kSoundEnabledKey), std::vector<std::string>{"0"});
  EXPECT_EQ(Stored(AudioSettings::kMusicEnabledKey), std::vector<std::string>{"0"});

  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  Audio audio(AudioOutput::Offline);
  GameSoundBank bank(audio);  // a new run applies what was stored
  EXPECT_FALSE(audio.soundEnabled());
  EXPECT_FALSE(audio.musicEnabled());
  AudioSettings::SwitchMusic();
  EXPECT_TRUE(audio.musicEnabled());
  EXPECT_FALSE(audio.soundEnabled());
  PersistentStore::Close();
  EXPECT_EQ(Stored(AudioSettings::kMusicEnabledKey), std::vector<std::string>{"1"});
}

// Sums of the squares of a 16-bit stereo file: its RMS (0..1) and whether any sample is not 0.
struct FileLevel {
  double rms = 0.0;
  bool anySound = false;
  std::size_t frames = 0;
};

// The level of the mix from `skipBytes` on.
FileLevel Measure(const fs::path& file, std::uintmax_t skipBytes) {
  const std::string all = ReadBytes(file);
  const std::string bytes = skipBytes < all.size() ? all.substr(skipBytes) : std::string();
  FileLevel level;
  const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
  const std::size_t count = bytes.size() / sizeof(int16_t);
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
    level.anySound |= samples[i] != 0;
  }
  level.frames = count / 2;
  level.rms = count ? std::sqrt(sum / static_cast<double>(count)) / 32768.0 : 0.0;
  return level;
}

// The game's sound on SDL's disk driver, which writes the mix to a file as a card would play
// it: a fight's sounds and the level's music with the stored switches on, silence with them off.
TEST_F(AudioSettingsTest, DiskDriverFileHoldsSoundWithTheSwitchesOnAndSilenceWithThemOff) {
  for (const bool on : {true, false}) {
    ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
    PersistentStore::SetInt(AudioSettings::kSoundEnabledKey, on ? 1 : 0);
    PersistentStore::SetInt(AudioSettings::kMusicEnabledKey, on ? 1 : 0);
    const fs::path file = _dir.Path() / (on ? "on.raw" : "off.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::uintmax_t before = 0;
    {
      Audio audio(AudioOutput::Device);
      if (audio.silent()) GTEST_SKIP() << "this SDL has no disk audio driver";
      GameSoundBank bank(audio);
      // The driver writes silence in real time from the moment it opens, while the sounds are
      // made (slow under the sanitizers): a second of the mix is waited for from here.
      std::error_code ec;
      before = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
      GameSoundBank::PlayMusic(GameMusic::Level);
      GameSoundBank::Play(GameSoundKind::InterfaceClick);
      for (int i = 0; i < 200; ++i) GameSoundBank::PlayAt(GameSoundKind::ShotAutomat, {2, 0, 3});
      GameSoundBank::PlayAt(GameSoundKind::GrenadeBlast, {-4, 0, 2});
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (std::chrono::steady_clock::now() < deadline && fs::file_size(file, ec) < before + 48000u * 4u) {
        ec.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    PersistentStore::Close();
    const FileLevel level = Measure(file, before);
    ASSERT_GE(level.frames, 48000u) << file;
    if (on) {
      EXPECT_GT(level.rms, 0.02) << "the mix holds the sounds";
    } else {
      EXPECT_FALSE(level.anySound) << "with sound and music off the mix is silence";
    }
  }
}

}  // namespace
