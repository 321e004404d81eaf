#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/CombatScene.h"

namespace {

// The squad firing at a horde of a few hundred that keeps coming, with drops, hit bursts and
// damage numbers: once the fight has settled and the pools are filled, its frames take nothing
// from the heap and give nothing back.
TEST(SteadyCombat, AFrameOfTheSquadFightingAHordeAllocatesNothingOnceWarmedUp) {
  CombatScene scene(300);
  for (int i = 0; i < 600; ++i) scene.Frame();
  scene.CountKills();
  const int killsBefore = scene.Kills();
  const long long allocations = AllocationCounter::allocations();
  const long long releases = AllocationCounter::releases();
  for (int i = 0; i < 240; ++i) scene.Frame();
  const long long allocated = AllocationCounter::allocations() - allocations;
  const long long released = AllocationCounter::releases() - releases;
  scene.CountKills();
  EXPECT_GT(scene.Kills(), killsBefore + 10);  // the frames were a fight: zombies died and were replaced
  EXPECT_EQ(allocated, 0);
  EXPECT_EQ(released, 0);
}

}  // namespace
