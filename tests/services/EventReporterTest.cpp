/*
 * Sends events through the reporter and compares what the two recording analytics services
 * received. Service A gets one string with its parts joined by colons, service B an event name
 * with JSON parameters, and both are checked for the same call. The other tests cover the first
 * start time kept in PersistentStore, the day counted from it, when service A becomes initialised,
 * and the single event for the first press of a run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConstValues.h"
#include "platform/input/Input.h"
#include "platform/outside/LocalClock.h"
#include "platform/store/StoreTestSupport.h"
#include "services/EventReporter.h"
#include "support/GameFixture.h"

namespace {

// Members are built in the order they are declared, after the GameFixture base, so the game
// manager already exists when the reporter component is added.
struct EventReporterTest : GameFixture {
  GameManager* game = MakeGameManager();
  EventReporter* reporter = GameObject::Create("EventReporter")->AddComponent<EventReporter>();

  // Looks only at the newest entry of each recorder, so call it right after each send. The ASSERT
  // lines keep back() from being called on an empty list; they leave this helper only, and the
  // calling test goes on.
  void ExpectLast(const std::string& designEvent, const std::string& name, const std::string& json) {
    ASSERT_FALSE(recorders.analyticsA.Events().empty());
    EXPECT_EQ(recorders.analyticsA.Events().back(), designEvent);
    ASSERT_FALSE(recorders.analyticsB.Reports().empty());
    EXPECT_EQ(recorders.analyticsB.Reports().back().eventName, name);
    EXPECT_EQ(recorders.analyticsB.Reports().back().jsonParams, json);
  }
};

TEST_F(EventReporterTest, EveryOperationBuildsBothShapesExactly) {
  // Level 3 differs from the starting level, which the last test sees as Level 1, so the expected
  // texts prove that the current level is read.
  game->SetCurrentProgressionLevel(3);
  reporter->SendStandartEventWithLevel("Game loaded");
  ExpectLast("Game loaded:Level 3", "Game loaded", R"({"Level 3":""})");
  reporter->SendEventWithUnitType("Level started", WeaponType::Pistol);
  ExpectLast("Level started:Level 3:Class Stormtrooper", "Level started", R"({"Level 3":"Class Stormtrooper"})");
  // Melee adds no class name, and the text then ends in "Class " with its trailing space in both
  // shapes.
  reporter->SendEventWithUnitType("Level started", WeaponType::Melee);
  ExpectLast("Level started:Level 3:Class ", "Level started", R"({"Level 3":"Class "})");
  reporter->SendEventWithScenarioStage("Objective started", 2);
  ExpectLast("Objective started:Level 3:Objective 2", "Objective started", R"({"Level 3":"Objective 2"})");
  reporter->SendEventWithTransportType("Transport boarded", TransportType::Pickup);
  ExpectLast("Transport boarded:Level 3:Type Pickup", "Transport boarded", R"({"Level 3":"Type Pickup"})");
  reporter->SendEventWithLootableObject("Loot collected", "Crate \"big\"");  // inserted unescaped
  ExpectLast("Loot collected:Level 3:Container Crate \"big\"", "Loot collected",
             "{\"Level 3\":\"Container Crate \"big\"\"}");
  // With two details after the level, the JSON nests one object deeper, while the colon form just
  // gains another part.
  reporter->SendEventWithSquadLevelUp("Squad level up", 4, "Medkit");
  ExpectLast("Squad level up:Level 3:Squad level 4:Ability Medkit", "Squad level up",
             R"({"Level 3":{"Squad level 4":"Ability Medkit"}})");
  reporter->SendEventWithClassLevelUp("Class level up", WeaponType::Pistol, 10);
  ExpectLast("Class level up:Level 3:Class Stormtrooper:Class level10", "Class level up",
             R"({"Level 3":{"Class Stormtrooper":"Class level10"}})");
  // Tutorial events leave the level out. With an empty step name the colon stays at the end of the
  // string and the JSON key is empty.
  reporter->SendTutorialEvent("Tutorial step started", "Movement");
  ExpectLast("Tutorial step started:Movement", "Tutorial step started", R"({"Movement":""})");
  reporter->SendTutorialEvent("Tutorial started", "");
  ExpectLast("Tutorial started:", "Tutorial started", R"({"":""})");
}

TEST_F(EventReporterTest, FirstStartIsRecordedOnceAndTheDayCountsFromIt) {
  const int64_t recorded = reporter->startTime();
  EXPECT_GT(recorded, 0);
  EXPECT_EQ(PersistentStore::GetString(EventReporter::kFirstStartKey), std::to_string(recorded));
  EXPECT_EQ(reporter->day(), "D0");
  // A later launch three days on keeps the first record.
  LocalClock::SetFixedNow(recorded + 3 * LocalClock::kTicksPerDay + 5);
  GameObject::Destroy(reporter->gameObject());
  RunFrames(1);
  auto* later = GameObject::Create("EventReporter")->AddComponent<EventReporter>();
  EXPECT_EQ(later->startTime(), recorded);
  EXPECT_EQ(later->day(), "D3");
  // Drops the fixed time, so that the tests that follow do not inherit it.
  LocalClock::SetFixedNow(std::nullopt);
}

TEST_F(EventReporterTest, AnUnreadableFirstStartRecordIsLoggedAsABoundedExcerpt) {
  // 10 * 1024 * 1024 sevens and one x make 10485761 bytes, the length looked for in the warning.
  // The x at the end keeps the text from being a number.
  PersistentStore::SetString(EventReporter::kFirstStartKey, std::string(10 * 1024 * 1024, '7') + "x");
  GameObject::Destroy(reporter->gameObject());
  RunFrames(1);
  // Capturing starts once the fixture's own reporter is gone, so the one warning counted below
  // comes from the new reporter.
  store_test::LogCapture log;
  GameObject::Create("EventReporter")->AddComponent<EventReporter>();
  const auto warnings = log.At(Debug::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_LT(warnings.front().text.size(), 400u);
  EXPECT_NE(warnings.front().text.find("(10485761 bytes)"), std::string::npos) << warnings.front().text;
}

TEST_F(EventReporterTest, ServiceAIsInitialisedBeforeTheFirstFrame) {
  // Adding the component is not enough to initialise service A; one frame has to run.
  EXPECT_FALSE(recorders.analyticsA.IsInitialized());
  RunFrames(1);
  EXPECT_TRUE(recorders.analyticsA.IsInitialized());
}

TEST_F(EventReporterTest, TheRunsFirstPressReportsGameStartedOnce) {
  Input::Reset();
  RunFrames(1);
  // Removes what the start and the first frame reported, so that the exact comparison at the end
  // sees only what the presses caused.
  recorders.analyticsA.Clear();
  // Down and up get a frame each, so these are two complete presses, yet a single event is
  // expected.
  for (int press = 0; press < 2; ++press) {
    Input::QueuePointerDown(0, {10, 10});
    RunFrames(1);
    Input::QueuePointerUp(0, {10, 10});
    RunFrames(1);
  }
  Input::Reset();
  EXPECT_EQ(recorders.analyticsA.Events(), (std::vector<std::string>{"Game started:Level 1"}));
}

}  // namespace
