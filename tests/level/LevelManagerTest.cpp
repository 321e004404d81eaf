/*
 * Builds a level from a JSON layout, lets a LevelManager component start it for one frame and
 * checks the outcome: the squad, the analytics events, the scenario stages and the points taken
 * from the layout. The constructor writes a three-stage Level 1, so a test that needs another
 * layout must call WriteLevel1 again before StartLevelScene. The squad, the game manager and the
 * recorders are inherited and keep their state within a test, so the loops over cases reset them
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Helper.h"
#include "core/SceneLoaderScript.h"
#include "enemies/LayoutTestWorld.h"
#include "level/LevelManager.h"

namespace {

// Level 1 on a layout with a survivor, an objective vehicle and the evacuation.
struct LevelManagerTest : LayoutTestWorld {
  LevelManagerTest() {
    nlohmann::json layout = OpenLayout();
    // Stages are numbered from 1 in this order: 1 is NewUnit, 2 is Transport and 3 is Evacuation.
    // The stage tests below depend on that order.
    layout["scenarioStages"] = nlohmann::json::parse(R"([
      {"stageType": "NewUnit", "point": [0, 0, 10]},
      {"stageType": "Transport", "point": [10, 0, -10]},
      {"stageType": "Evacuation", "point": [20, 0, 20]}
    ])");
    layout["newUnitsTypes"] = {"Shotgun"};
    WriteLevel1(layout);
    // Cleared last, so that a test compares events from its own actions and not from the set-up.
    recorders.analyticsA.Clear();
  }
  // The level is built during the one frame run here, so callers can read the squad and the layout
  // as soon as this returns.
  LevelManager* StartLevelScene() {
    LevelManager* starter = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    RunFrames(1);
    return starter;
  }
  std::vector<WeaponType> SquadClasses() const {
    std::vector<WeaponType> classes;
    // A reference whose unit is gone yields null and is skipped. Army order is kept, so
    // comparisons with the result depend on order.
    for (const Ref<PlayerUnitScript>& unit : squad->PlayerArmy())
      if (const PlayerUnitScript* alive = unit.get()) classes.push_back(alive->Type());
    return classes;
  }
};

TEST_F(LevelManagerTest, TheSquadIsRebuiltFromTheSavedCompositionAndTheLastClassIsReported) {
  struct Case {
    int places[3];
    std::vector<WeaponType> squadClasses;
    const char* reported;
  };
  // A place holding 0 adds no unit. {2, 0, 5} gives Shotgun then Rifle, and the event names the
  // class of the last one, Sniper. With no units the event is still sent, with nothing after
  // "Class ".
  const Case cases[] = {
      {{0, 1, 0}, {WeaponType::Pistol}, "Level started:Level 1:Class Stormtrooper"},
      {{2, 0, 5}, {WeaponType::Shotgun, WeaponType::Rifle}, "Level started:Level 1:Class Sniper"},
      {{0, 0, 0}, {}, "Level started:Level 1:Class "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    // Resets the squad between cases, so that SquadClasses sees the units of this case alone.
    squad->Hide();
    squad->Prepare();
    recorders.analyticsA.Clear();
    for (int place = 0; place < 3; ++place) game->SetPlayerArmyComposition(place, c.places[place]);
    LevelManager* starter = StartLevelScene();
    EXPECT_EQ(SquadClasses(), c.squadClasses);
    const std::vector<std::string> expected = {c.reported, "Objective started:Level 1:Objective 1"};
    EXPECT_EQ(recorders.analyticsA.Events(), expected);
    // The squad itself is moved to the layout's start at x = -20 even when the composition is
    // empty.
    EXPECT_NEAR(squad->transform()->position().x, -20.0f, 1e-3f);
    EXPECT_EQ(game->CurrentLevelLayout(), starter->Level());
    EXPECT_TRUE(registry->gameObject()->activeSelf());
    // The old starter goes, and a frame runs, before the next case creates its own LevelManager.
    GameObject::Destroy(starter->gameObject());
    RunFrames(1);
  }
}

TEST_F(LevelManagerTest, CompletingStagesReportsThemAndStartsTheNext) {
  StartLevelScene();
  LevelSampleScript* level = LevelManager::Instance->Level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetCurrenScenarioStage(), 1);
  EXPECT_EQ(level->NewUnitNumber(), 1);
  // The question looks one stage ahead: true at stage 1 because stage 2 is Transport, false at
  // stage 2 because stage 3 is Evacuation.
  EXPECT_TRUE(level->isNextScenarioStageIsTransport());
  recorders.analyticsA.Clear();
  level->CompleteScenarioStage();
  EXPECT_EQ(level->GetCurrenScenarioStage(), 2);
  EXPECT_EQ(game->GetCurrentLevelObjectiveNumber(), 2);  // the game manager reads the layout in play
  EXPECT_FALSE(level->isNextScenarioStageIsTransport());
  level->CompleteScenarioStage();
  // A completion reports the finished objective first and the newly started one second, so two
  // completions give four events.
  const std::vector<std::string> expected = {
      "Objective completed:Level 1:Objective 1", "Objective started:Level 1:Objective 2",
      "Objective completed:Level 1:Objective 2", "Objective started:Level 1:Objective 3"};
  EXPECT_EQ(recorders.analyticsA.Events(), expected);
  EXPECT_EQ(level->GetCurrenScenarioStage(), 3);
  const Transform* evacuation = level->EvacuationPoint();
  ASSERT_NE(evacuation, nullptr);
  EXPECT_EQ(evacuation->position(), Vector3(20, 0, 20));
}

TEST_F(LevelManagerTest, TheSpareVehiclePointIsTheNearestOffScreenOneAndTheLaterOnATie) {
  nlohmann::json layout = OpenLayout();
  // One point beside the squad's start, two far ones the same distance from it.
  layout["transportSpawnPoints"] = nlohmann::json::parse(R"([
    {"position": [-20, 0, 3]}, {"position": [20, 0, -20]}, {"position": [20, 0, 20]}
  ])");
  WriteLevel1(layout);
  StartLevelScene();
  RunFrames(5);  // the camera settles over the squad
  LevelSampleScript* level = LevelManager::Instance->Level();
  ASSERT_NE(level, nullptr);
  const std::vector<Transform*>& points = level->TransportSpawnPoints();
  ASSERT_EQ(points.size(), 3u);
  // The expected answers hold only if the first point is in view and the other two are not, so a
  // different camera view stops the test here.
  ASSERT_TRUE(Helper::IsPositionWithinScreenBounds(points[0]->position()));
  ASSERT_FALSE(Helper::IsPositionWithinScreenBounds(points[1]->position()));
  ASSERT_FALSE(Helper::IsPositionWithinScreenBounds(points[2]->position()));

  // Both far points are 40 along x and 20 along z away, about 44.7, so the tie goes to the later
  // one.
  EXPECT_EQ(level->GetNearestTransportSpawnPointOffScreen({-20, 0, 0}), points[2]);
  // Here points[1] is 5 away and points[2] is 45, which shows that distance decides before
  // position in the list.
  EXPECT_EQ(level->GetNearestTransportSpawnPointOffScreen({20, 0, -25}), points[1]);
  // The point in view is never taken, however near.
  EXPECT_EQ(level->GetNearestTransportSpawnPointOffScreen({-20, 0, 3}), points[2]);
}

TEST_F(LevelManagerTest, ASurvivorBringsTheFirstMissingClassWhenTheSquadHasTheRequestedOne) {
  struct Case {
    std::vector<WeaponType> squadClasses;
    WeaponType requested;
    WeaponType brought;
  };
  // A requested class the squad lacks is returned as it is. Otherwise the first missing class is
  // taken: with Pistol and Shotgun present, a request for Shotgun brings Automat.
  const Case cases[] = {
      {{}, WeaponType::Shotgun, WeaponType::Shotgun},
      {{WeaponType::Pistol}, WeaponType::Pistol, WeaponType::Shotgun},
      {{WeaponType::Pistol, WeaponType::Shotgun}, WeaponType::Shotgun, WeaponType::Automat},
      {{WeaponType::Pistol, WeaponType::Shotgun, WeaponType::Automat, WeaponType::Grenade},
       WeaponType::Rifle,
       WeaponType::Rifle},
  };
  for (const Case& c : cases) {
    squad->Hide();
    squad->Prepare();
    for (WeaponType type : c.squadClasses) panel->AddNewUnit(type, true, nullptr);
    EXPECT_EQ(LevelSampleScript::ChooseNewUnitType(c.requested), c.brought) << static_cast<int>(c.requested);
  }
}

TEST_F(LevelManagerTest, ALayoutThatCannotBeBuiltSendsThePlayerBackToTheLobby) {
  // The text parses as JSON but gives little more than a ground centre, so it is building the
  // level that fails, not parsing.
  WriteLevel1(nlohmann::json::parse(R"({"kind": "Level", "ground": {"center": [0, 0, 0]}})"));
  struct Listener {
    int lobbyLoads = 0;
    void OnLobby() { ++lobbyLoads; }
  } listener;
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&Listener::OnLobby>(&listener);
  engine.scenes().RegisterBuilder(SceneLoaderScript::kLobbyScene, [] {});
  GameObject::Create("SceneLoader")->AddComponent<SceneLoaderScript>();
  // Taking the message also clears it. This call discards one left by an earlier test, and the
  // second take below finds nothing.
  LevelManager::TakeLobbyMessage();
  LevelManager* starter = StartLevelScene();
  // The event is static and holds a pointer to the local listener, so it must be unsubscribed
  // before the listener goes out of scope.
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&Listener::OnLobby>(&listener);
  EXPECT_EQ(starter->Level(), nullptr);
  EXPECT_EQ(listener.lobbyLoads, 1);
  EXPECT_EQ(LevelManager::TakeLobbyMessage(), LevelManager::kMissingLayoutMessage);
  EXPECT_EQ(LevelManager::TakeLobbyMessage(), "");
  // A level that was not built reports no start.
  EXPECT_TRUE(recorders.analyticsA.Events().empty());
}

}  // namespace
