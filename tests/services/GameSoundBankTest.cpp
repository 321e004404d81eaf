/*
 * Synthesises the game's sounds and music and checks the raw samples, then plays them through the
 * audio system. The sample tests look at repeatability from a seed, at loudness and at the joins
 * where clicks would be heard. The playback tests create an Audio and a bank on top of it, after
 * which the bank's static calls reach that bank through its Instance.
 */
#include "services/GameSoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/core/Random.h"

namespace {

// Widening to int before taking the absolute value matters for -32768, whose positive counterpart
// does not fit in 16 bits.
int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// The largest step between neighbouring samples of one channel (stride 1 mono, 2 stereo).
int LargestStep(const std::vector<int16_t>& s, std::size_t channel, std::size_t stride) {
  // Starts at the channel's second sample, since each step looks back by one stride: for the right
  // channel of a stereo track the first step is s[3] - s[1]. Fewer than two samples give 0.
  int largest = 0;
  for (std::size_t i = channel + stride; i < s.size(); i += stride)
    largest = std::max(largest, std::abs(s[i] - s[i - stride]));
  return largest;
}

TEST(GameSoundBank, SameSeedSameSamplesOtherSeedOtherSamplesAndTheGamesRandomUntouched) {
  Random::InitState(5);
  const uint32_t expected = Random::NextUInt();
  // Seeding again with 5 rewinds the generator. If synthesis drew even one number from it, the
  // next draw would no longer be the one noted above.
  Random::InitState(5);
  const GameSoundSamples a = GameSoundBank::SynthesizeAll(7);
  EXPECT_EQ(Random::NextUInt(), expected) << "synthesis draws nothing from the game's random source";

  const GameSoundSamples b = GameSoundBank::SynthesizeAll(7);
  const GameSoundSamples c = GameSoundBank::SynthesizeAll(8);
  // Pure tones without noise or random phases sound the same from any seed.
  const std::set<GameSoundKind> tonal{GameSoundKind::PickUpExperience, GameSoundKind::PickUpCoin,
                                      GameSoundKind::EvacuationSiren};
  for (std::size_t k = 0; k < kGameSoundKinds; ++k) {
    EXPECT_EQ(a.sounds[k], b.sounds[k]) << "kind " << k;
    // Tonal kinds are only exempt from having to differ between seeds 7 and 8; they must still
    // repeat for the same seed.
    if (!tonal.count(static_cast<GameSoundKind>(k))) {
      EXPECT_NE(a.sounds[k], c.sounds[k]) << "kind " << k;
    }
  }
  for (std::size_t m = 0; m < kGameMusicTracks; ++m) {
    EXPECT_EQ(a.music[m], b.music[m]) << "track " << m;
    EXPECT_NE(a.music[m], c.music[m]) << "track " << m;
  }
}

// Every take is under full scale; one-shots start and end at silence, and loops join end to
// start with no larger step than they take anywhere inside.
TEST(GameSoundBank, EverySoundIsUnderFullScaleAndFreeOfClicksAtItsEnds) {
  const GameSoundSamples all = GameSoundBank::SynthesizeAll(GameSoundBank::kSeed);
  for (std::size_t k = 0; k < kGameSoundKinds; ++k) {
    const SoundDef def = GameSoundBank::DefinitionOf(static_cast<GameSoundKind>(k));
    // A kind without takes would skip the inner loop and pass unchecked.
    ASSERT_FALSE(all.sounds[k].empty()) << "kind " << k;
    for (const std::vector<int16_t>& take : all.sounds[k]) {
      ASSERT_GT(take.size(), 1000u) << "kind " << k;
      // Together with the next check this keeps the peak between about 61 and 90 percent of the
      // 16-bit maximum of 32767.
      EXPECT_GT(Peak(take), 20000) << "kind " << k << " is normalised";
      EXPECT_LE(Peak(take), 29500) << "kind " << k;
      // A loop jumps from its last sample to its first, so that jump is measured against the steps
      // inside the take. A one-shot has silence on either side, so both of its ends must lie
      // within 64 of zero, about 0.2 percent of full scale.
      if (def.loop) {
        EXPECT_LE(std::abs(take.front() - take.back()), LargestStep(take, 0, 1)) << "kind " << k;
      } else {
        EXPECT_LE(std::abs(take.front()), 64) << "kind " << k;
        EXPECT_LE(std::abs(take.back()), 64) << "kind " << k;
      }
    }
  }
  for (std::size_t m = 0; m < kGameMusicTracks; ++m) {
    const std::vector<int16_t>& track = all.music[m];
    // That is more than 384000 values, or 192000 for each of the two channels.
    ASSERT_GT(track.size(), 2u * 48000u * 4u) << "track " << m << " lasts a few bars";
    EXPECT_LE(Peak(track), 17000) << "track " << m;
    // Left and right alternate in the track, so each channel's first sample is at ch and its last
    // at size - 2 + ch. Each channel is compared with its own steps.
    for (std::size_t ch = 0; ch < 2; ++ch)
      EXPECT_LE(std::abs(track[ch] - track[track.size() - 2 + ch]), LargestStep(track, ch, 2)) << "track " << m;
  }
}

TEST(GameSoundBank, RegistersEveryKindAndKeepsItsVoiceLimit) {
  {
    // The inner block ends the bank's life before the checks on Instance below. Audio is declared
    // first and therefore destroyed last, so it outlives the bank that refers to it.
    Audio audio(AudioOutput::Offline);
    GameSoundBank bank(audio);
    for (std::size_t k = 0; k < kGameSoundKinds; ++k) EXPECT_TRUE(bank.id(static_cast<GameSoundKind>(k)).valid()) << k;
    // Far more requests than the limit allows; exactly maxVoices of them may still be sounding.
    for (int i = 0; i < 500; ++i) GameSoundBank::PlayAt(GameSoundKind::ShotPistol, {1, 0, 2});
    EXPECT_EQ(audio.VoicesOf(bank.id(GameSoundKind::ShotPistol)),
              GameSoundBank::DefinitionOf(GameSoundKind::ShotPistol).maxVoices);
    const VoiceHandle engine = GameSoundBank::PlayAt(GameSoundKind::VehicleEngine, {0, 0, 5});
    EXPECT_TRUE(audio.IsPlaying(engine));
    GameSoundBank::Stop(engine);
    EXPECT_FALSE(audio.IsPlaying(engine));
  }
  // The static calls must cope with having no bank: Play then returns an invalid handle.
  EXPECT_EQ(GameSoundBank::Instance, nullptr);
  EXPECT_FALSE(GameSoundBank::Play(GameSoundKind::InterfaceClick).valid()) << "no bank, no sound, no crash";
}

TEST(GameSoundBank, SilentAudioMakesNothing) {
  Audio audio(AudioOutput::Silent);
  GameSoundBank bank(audio);
  EXPECT_FALSE(bank.id(GameSoundKind::ShotRifle).valid());
  EXPECT_FALSE(GameSoundBank::PlayAt(GameSoundKind::ShotRifle, {}).valid());
}

}  // namespace
