/*
 * Runs the start-up scene with its services and checks which scene the player lands in, which
 * panels appear and how the loading screen behaves. The fixture registers scene 0 as the start-up,
 * 1 as the lobby and 2 as the level; Start loads scene 0 and runs two seconds, in which the
 * preload moves on to one of the others. Saved values have to be stored before Start, since they
 * steer that choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneLoaderScript.h"
#include "level/PreloadSceneManager.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/object/Ref.h"
#include "platform/time/ApplicationSettings.h"
#include "services/AssetsManager.h"
#include "services/EventReporter.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

// Panels keep themselves across scene loads.
GameObject* BuildPanel(const TemplateReader& data) {
  // The template's "name" field becomes the object's name, by which the tests look the panel up.
  GameObject* panel = GameObject::Create(data.String("name"), false);
  GameObject::DontDestroyOnLoad(panel);
  return panel;
}

// The start-up scene with its services, over a scratch assets folder whose panels build as
// plain objects.
struct StartupTest : GameFixture {
  TempDir assets;
  std::vector<int> hookOrder;

  StartupTest() {
    assets.Write("templates/CanvasPanels/NewUnitWasOpenPanel.json", R"({"kind": "Panel", "name": "new-unit"})");
    assets.Write("templates/CanvasPanels/TutorialPanelScript.json", R"({"kind": "Panel", "name": "tutorial"})");
    TemplateCatalogue::RegisterKind("Panel", &BuildPanel);
    TemplateCatalogue::SetAssetsRoot(assets.path());
    // The builder runs when scene 0 is loaded, not here. The preload manager is created last, when
    // the services already exist.
    engine.scenes().RegisterBuilder(0, [] {
      GameObject::Create("GameManager")->AddComponent<GameManager>();
      GameObject::Create("EventReporter")->AddComponent<EventReporter>();
      GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
      SceneLoaderScript::Create();
      GameObject::Create("Preload")->AddComponent<PreloadSceneManager>();
    });
    engine.scenes().RegisterBuilder(1, [] { GameObject::Create("lobby"); });
    engine.scenes().RegisterBuilder(2, [] { GameObject::Create("level"); });
  }
  // The assets root is static and outlives the fixture, so it is pointed back at the source assets
  // before the temporary folder is removed.
  ~StartupTest() override { TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS); }

  void Start() {
    engine.scenes().LoadScene(0);
    RunSeconds(2.0);
  }
};

TEST_F(StartupTest, NewPlayerGoesStraightIntoTheLevel) {
  Start();
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 2);
  EXPECT_EQ(recorders.analyticsA.Events().front(), "Game loaded:Level 1");
  // The panels are found although the level scene is now active, because BuildPanel marks them to
  // survive a scene load.
  EXPECT_NE(GameObject::Find("new-unit"), nullptr);
  EXPECT_NE(GameObject::Find("tutorial"), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.3f);
  EXPECT_EQ(ApplicationSettings::targetFrameRate(), 60);
  EXPECT_EQ(ApplicationSettings::sleepTimeout(), ApplicationSettings::kNeverSleep);
  EXPECT_FALSE(SceneLoaderScript::Instance->IsShown());
}

TEST_F(StartupTest, ReturningPlayerWithEveryClassGoesToTheLobbyWithoutPanels) {
  // The saved level 2 leads to the lobby instead of the level, and with the four unlock flags set
  // there is no new unit to announce.
  PersistentStore::SetInt("CurrentProgressionLevel", 2);
  for (const char* key : {"WeaponUnlockStatus_Shotgun", "WeaponUnlockStatus_Automat", "WeaponUnlockStatus_Grenade",
                          "WeaponUnlockStatus_Rifle"})
    PersistentStore::SetInt(key, 1);
  Start();
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 1);
  EXPECT_EQ(GameObject::Find("new-unit"), nullptr);
  EXPECT_EQ(GameObject::Find("tutorial"), nullptr);
}

int g_lobbyHookSceneIndex = -1;
void RecordSceneAtLobbyHook() { g_lobbyHookSceneIndex = SceneManager::Current()->activeSceneBuildIndex(); }

TEST_F(StartupTest, HooksRunBeforeTheLoadAndTheBarFillsAsItGoes) {
  Start();
  SceneLoaderScript* loader = SceneLoaderScript::Instance;
  // Start may already have raised hooks, so the index is reset to a value no scene has; a hook
  // that never runs then fails the check.
  g_lobbyHookSceneIndex = -1;
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&RecordSceneAtLobbyHook>();
  loader->LoadScene(1);
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&RecordSceneAtLobbyHook>();
  EXPECT_EQ(g_lobbyHookSceneIndex, 2);  // raised while the level was still loaded
  EXPECT_TRUE(loader->IsShown());
  EXPECT_FLOAT_EQ(loader->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(loader->LoadingBarFillAmount(), 0.0f);
  float lastFill = 0.0f;
  bool sawFull = false;
  // The fill may stand still between frames but not fall. Being full is remembered, since it need
  // be seen in just one of the six frames.
  for (int i = 0; i < 6; ++i) {
    RunFrames(1);
    EXPECT_GE(loader->LoadingBarFillAmount(), lastFill);
    lastFill = loader->LoadingBarFillAmount();
    sawFull = sawFull || lastFill == 1.0f;
  }
  EXPECT_TRUE(sawFull);
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 1);
  // Hidden 0.5 s of real time after activation, even while the game is paused.
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 40; ++i) RunFrames(1);
  EXPECT_FALSE(loader->IsShown());
}

}  // namespace
