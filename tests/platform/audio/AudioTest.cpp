/*
 * Plays generated tones through an offline Audio, renders the mix into a buffer and judges it by
 * its loudness. No device is involved, so audio time moves on as Listen renders; calls whose
 * result is ignored are there to let a fade or a sound run out. The silent output has a test of
 * its own, without the fixture.
 */
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioFormat.h"

namespace {

constexpr int kRate = AudioFormat::kSampleRate;

// Makes mono 16-bit samples. A sine of amplitude 0.5 has an RMS of about 0.35, which is why
// thresholds of 0.1 and 0.2 mean clearly audible.
std::vector<int16_t> Tone(float seconds, float hz, float amplitude) {
  std::vector<int16_t> out(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(amplitude * 32767.0f * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
  return out;
}

struct Level {
  double left = 0.0;
  double right = 0.0;
  double loudest() const { return std::max(left, right); }
};

// Mixes `seconds` and returns the RMS of each channel, 0..1.
Level Listen(Audio& audio, float seconds) {
  // Left and right samples alternate, so the buffer holds two per frame, while Render is given the
  // number of frames.
  std::vector<int16_t> out(2 * static_cast<std::size_t>(seconds * kRate));
  audio.Render(out.data(), static_cast<int>(out.size() / 2));
  double l = 0.0, r = 0.0;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    l += static_cast<double>(out[i]) * out[i];
    r += static_cast<double>(out[i + 1]) * out[i + 1];
  }
  const double frames = static_cast<double>(out.size() / 2);
  return {std::sqrt(l / frames) / 32768.0, std::sqrt(r / frames) / 32768.0};
}

SoundDef Def(SoundBus bus, bool loop = false) {
  SoundDef def;
  def.bus = bus;
  def.loop = loop;
  return def;
}

class AudioTest : public ::testing::Test {
 protected:
  // Declared before the sounds, because members are initialized in order and their initializers
  // call it.
  Audio audio{AudioOutput::Offline};
  // Loops, so it is still sounding however long a test listens; the two interface sounds end after
  // half a second.
  SoundId world = audio.AddSound(Def(SoundBus::World, true), Tone(1.0f, 440.0f, 0.5f));
  SoundId interface = audio.AddSound(Def(SoundBus::Interface), Tone(0.5f, 880.0f, 0.5f));
  // An interface sound of silence: what the world does under it is the ducking alone.
  SoundId quietInterface = audio.AddSound(Def(SoundBus::Interface), std::vector<int16_t>(kRate / 2, 0));
};

TEST_F(AudioTest, SoundSwitchStopsVoicesAndDropsRequests) {
  ASSERT_TRUE(audio.Play(world).valid());
  EXPECT_GT(Listen(audio, 0.1f).loudest(), 0.2);
  audio.SetSoundEnabled(false);
  Listen(audio, 0.02f);  // the voices fade out over one block
  EXPECT_EQ(Listen(audio, 0.1f).loudest(), 0.0);
  // A request made while sound is off is refused with an invalid handle and leaves no voice
  // behind.
  EXPECT_FALSE(audio.Play(world).valid());
  EXPECT_EQ(audio.ActiveVoices(), 0);
  audio.SetSoundEnabled(true);
  EXPECT_TRUE(audio.Play(world).valid());
  EXPECT_GT(Listen(audio, 0.1f).loudest(), 0.2);
}

TEST_F(AudioTest, PausedWorldStandsStillWhileInterfaceSoundsPlay) {
  audio.Play(world);
  Listen(audio, 0.1f);
  audio.SetWorldPaused(true);
  Listen(audio, 0.02f);
  EXPECT_EQ(Listen(audio, 0.2f).loudest(), 0.0) << "the world is silent while paused";
  const SoundId oneShot = audio.AddSound(Def(SoundBus::World), Tone(0.2f, 300.0f, 0.5f));
  EXPECT_FALSE(audio.Play(oneShot).valid()) << "a one-shot asked for during the pause is dropped";
  audio.Play(interface);
  EXPECT_GT(Listen(audio, 0.2f).loudest(), 0.1) << "interface sounds play through a pause";
  // With the 0.2 s above this makes 0.6 s, past the end of the 0.5 s interface tone, so what is
  // heard next is the world alone.
  Listen(audio, 0.4f);
  audio.SetWorldPaused(false);
  EXPECT_GT(Listen(audio, 0.1f).loudest(), 0.1) << "the world's loop goes on after the pause";
}

TEST_F(AudioTest, WorldIsDuckedUnderInterfaceSounds) {
  audio.Play(world);
  const double alone = Listen(audio, 0.2f).loudest();
  audio.Play(quietInterface);
  // Gives the duck time to settle. The next window runs from 0.2 to 0.4 s, still inside the half
  // second of silence that causes it.
  Listen(audio, 0.2f);
  const double ducked = Listen(audio, 0.2f).loudest();
  EXPECT_NEAR(ducked / alone, SoundMixer::kDuckLevel, 0.05);
  Listen(audio, 2.0f);  // the interface sound has ended and the duck has let go
  EXPECT_NEAR(Listen(audio, 0.2f).loudest() / alone, 1.0, 0.02);
}

TEST_F(AudioTest, PositionedSoundsArePannedAndFarOnesDropped) {
  const SoundId shot = audio.AddSound(Def(SoundBus::World), Tone(0.5f, 300.0f, 0.5f));
  audio.SetListener({{0, 0, 0}, Vector3::right()});
  ASSERT_TRUE(audio.PlayAt(shot, {6, 0, 0}).valid());
  const Level right = Listen(audio, 0.2f);
  // At 6 units to the side the pan is 0.6 * 6 / 8 = 0.45, which leaves the left at about 0.59
  // against 1 on the right, a ratio near 1.7.
  EXPECT_GT(right.right, 1.5 * right.left);
  EXPECT_FALSE(audio.PlayAt(shot, {0, 0, 50}).valid()) << "too far to be heard";
  EXPECT_TRUE(audio.PlayAt(world, {0, 0, 50}).valid()) << "a loop keeps its voice to be heard when near";
}

TEST_F(AudioTest, MusicLoopsWithoutGapsAndObeysItsSwitch) {
  std::vector<int16_t> stereo;
  // Music is stereo, so the mono samples are doubled into left and right pairs.
  for (int16_t s : Tone(0.25f, 220.0f, 0.4f)) stereo.insert(stereo.end(), {s, s});
  const MusicId track = audio.AddMusic(stereo);
  audio.PlayMusic(track, 0.0f);
  Listen(audio, 0.01f);
  // Forty windows of 25 ms cover one second, four passes of the 0.25 s track, so a gap where it
  // loops would show as a quiet window.
  for (int window = 0; window < 40; ++window) ASSERT_GT(Listen(audio, 0.025f).loudest(), 0.1) << window;
  audio.SetMusicEnabled(false);
  Listen(audio, 0.5f);
  EXPECT_EQ(Listen(audio, 0.1f).loudest(), 0.0);
  // PlayMusic is not called again: the track is remembered while music is off, and the wait gives
  // it time to return.
  audio.SetMusicEnabled(true);
  Listen(audio, 1.1f);
  EXPECT_GT(Listen(audio, 0.1f).loudest(), 0.1) << "music comes back when switched on";
}

TEST(AudioSilent, EveryCallIsANoOp) {
  Audio audio(AudioOutput::Silent);
  EXPECT_TRUE(audio.silent());
  const SoundId id = audio.AddSound({}, std::vector<int16_t>(100, 1000));
  EXPECT_FALSE(id.valid());
  EXPECT_FALSE(audio.Play(id).valid());
  EXPECT_FALSE(audio.PlayAt(SoundId{0}, {}).valid());
  audio.PlayMusic(audio.AddMusic(std::vector<int16_t>(100, 1000)));
  audio.SetSoundEnabled(false);
  audio.OnEndOfFrame();
  // Filled with a value other than zero, so the check shows that Render writes silence and does
  // not merely leave the buffer alone.
  std::vector<int16_t> out(64, 7);
  audio.Render(out.data(), 32);
  for (int16_t s : out) EXPECT_EQ(s, 0);
}

}  // namespace
