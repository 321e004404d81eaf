#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Audio.h"
#include "services/GameSoundBank.h"
#include "squad/SquadTestScene.h"

namespace {

struct SquadSoundTest : SquadTestScene {
  // The loudness of the next tenth of a second of the mix.
  static double Loudness(Audio& audio) {
    std::vector<int16_t> mix(4800 * 2);
    audio.Render(mix.data(), 4800);
    double sum = 0.0;
    for (int16_t s : mix) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(mix.size())) / 32768.0;
  }
};

// A fight is heard: the soldier's shots and the zombie's hits reach the mix; a quiet squad is silent.
TEST_F(SquadSoundTest, AFightIsHeardAndAQuietSquadIsNot) {
  Audio audio(AudioOutput::Offline);
  GameSoundBank bank(audio);
  PlayerUnitScript* unit = Join(WeaponType::Pistol);
  ASSERT_NE(unit, nullptr);
  RunSeconds(1.0);
  EXPECT_EQ(Loudness(audio), 0.0);
  SpawnZombie(unit->transform()->position() + Vector3{0, 0, 4}, 100000.0f);
  RunSeconds(1.0);
  EXPECT_GT(Loudness(audio), 0.001);
}

}  // namespace
