#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/PlayerBot.h"
#include "core/Layers.h"
#include "core/SceneLoaderScript.h"
#include "enemies/EnemiesController.h"
#include "level/TemplateKinds.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "services/GameIcons.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"

namespace {

// Feeds the bot and counts the heap traffic of its part of each frame alone.
struct CountedBot : InputSource {
  explicit CountedBot(Engine& engine) : bot(engine, 5) {}
  void Feed(uint64_t frame) override {
    const long long allocations = AllocationCounter::allocations();
    const long long releases = AllocationCounter::releases();
    bot.Feed(frame);
    allocated += AllocationCounter::allocations() - allocations;
    released += AllocationCounter::releases() - releases;
  }
  PlayerBot bot;
  long long allocated = 0;
  long long released = 0;
};

// The whole game, its scenes built as the program builds them, played by the bot: once it is in
// the fight, looking at the squad, the horde, the drops and the buttons and steering takes
// nothing from the heap and gives nothing back.
TEST_F(GameFixture, APlayerBotFrameInAFightAllocatesNothingOnceWarmedUp) {
  TemplateKinds::RegisterAll();
  Layers::Register();
  GameIcons::Register();
  Input::Reset();
  CountedBot counted(engine);
  engine.input().SetSource(&counted);
  GameScenes::Register(engine.scenes());
  engine.scenes().LoadScene(SceneLoaderScript::kStartupScene);
  RunSeconds(40.0);
  const EnemiesController* registry = EnemiesController::Instance;
  ASSERT_NE(registry, nullptr);
  const int killsBefore = registry->KilledEnemiesAmount();
  counted.allocated = counted.released = 0;
  RunSeconds(40.0);
  EXPECT_GT(registry->KilledEnemiesAmount(), killsBefore + 5);  // the frames were a fight
  EXPECT_EQ(counted.allocated, 0);
  EXPECT_EQ(counted.released, 0);
  EXPECT_FALSE(counted.bot.finished()) << counted.bot.finish();
  engine.input().SetSource(nullptr);
  Input::Reset();
}

}  // namespace
