/*
 * Checks how pooled game objects are handed out, reused and kept across scene loads, and how their
 * JSON templates are read. The fixture writes a small template for each resource path into a
 * scratch folder, so a pooled object's name tells which template it came from. Getters return idle
 * instances without switching them on; a test marks one as taken with SetActive(true) and gives it
 * back with SetActive(false). The template root and the registered kinds are static state shared
 * between tests, so tests that use a scratch folder set the root back to the source assets. The
 * later tests work on TemplateCatalogue directly, with the source assets or with broken and
 * partial templates.
 */
#include <gtest/gtest.h>

#include "core/SceneLoaderScript.h"
#include "enemies/EnemyUnitScript.h"
#include "level/TemplateKinds.h"
#include "level_objects/DroppedItemScript.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/object/Ref.h"
#include "services/AssetsManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "weapons/BulletScript.h"
#include "weapons/GrenadeScript.h"

namespace {

// Builder for the TestThing kind. The name falls back to "thing", which the test of a wrongly
// typed field relies on.
GameObject* BuildTestThing(const TemplateReader& data) {
  GameObject* thing = GameObject::Create(data.String("name", "thing"), false);
  // The bullet getter hands out the bullet component of its pooled objects.
  if (thing->name().starts_with("Bullets/Bullet_")) thing->AddComponent<BulletScript>();
  return thing;
}

// Turns the component into its object so that tests can compare identity, name and active state,
// and passes a missing bullet on as null. The bullet stays idle, so two calls in a row give the
// same object.
GameObject* BulletObject(AssetsManager* catalogue) {
  BulletScript* bullet = catalogue->GetAvailableBullet(WeaponType::Pistol);
  return bullet ? bullet->gameObject() : nullptr;
}

// The kind a getter's script needs at a path; every other path is a plain named object.
std::string KindFor(const std::string& path) {
  // rfind with position 0 can match only at the start, so this is a prefix test.
  if (path.rfind("EnemyUnitsPrefabs/", 0) == 0) return "EnemyUnit";
  if (path.rfind("DroppedItems/", 0) == 0) return "DroppedItem";
  if (path.rfind("Effects/", 0) == 0) return "Effect";
  if (path == "SplashTexts/SplashText") return "SplashText";
  return "TestThing";
}

// Every template is built from a scratch assets folder, named after its path.
struct AssetsManagerTest : GameFixture {
  TempDir assets;
  AssetsManager* catalogue = nullptr;

  // The files and kinds have to be in place and the root set before the manager is created, so
  // that whatever it loads comes from the scratch folder.
  AssetsManagerTest() {
    for (const std::string& path : AssetsManager::AllResourcePaths())
      assets.Write("templates/" + path + ".json", R"({"kind": ")" + KindFor(path) + R"(", "name": ")" + path + "\"}");
    TemplateKinds::RegisterAll();
    TemplateCatalogue::RegisterKind("TestThing", &BuildTestThing);
    TemplateCatalogue::SetAssetsRoot(assets.path());
    catalogue = GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
  }
  // The destructor body runs before the members are destroyed, so the root has left the scratch
  // folder before its TempDir goes.
  ~AssetsManagerTest() override { TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS); }
};

TEST_F(AssetsManagerTest, IdleInstancesAreReusedAndPoolsGrowByOne) {
  GameObject* a = BulletObject(catalogue);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->name(), "Bullets/Bullet_Pistol");
  EXPECT_EQ(BulletObject(catalogue), a);  // not switched on: same one

  // The pool already holds one bullet here, and 13 is the total with that one included.
  catalogue->InitBulletPool(WeaponType::Pistol);
  catalogue->InitBulletPool(WeaponType::Pistol);  // pre-warms once
  EXPECT_EQ(catalogue->PoolSize("Bullets/Bullet_Pistol"), 13u);
  // Each pass takes an idle bullet and switches it on, so 13 passes use up the pool and the next
  // request has to add a fourteenth.
  for (int i = 0; i < 13; ++i) BulletObject(catalogue)->SetActive(true);
  GameObject* extra = BulletObject(catalogue);
  EXPECT_EQ(catalogue->PoolSize("Bullets/Bullet_Pistol"), 14u);
  // With the extra bullet in use too, the one given back below is the only idle one, so the getter
  // has just one right answer.
  extra->SetActive(true);
  a->SetActive(false);  // giving one back
  EXPECT_EQ(BulletObject(catalogue), a);
  EXPECT_EQ(catalogue->PoolSize("Bullets/Bullet_Pistol"), 14u);  // never shrinks, no growth on reuse
}

TEST_F(AssetsManagerTest, KeysWithoutPoolsReturnNothing) {
  EXPECT_EQ(catalogue->GetAvailableGrenade(GrenadeType::Stun), nullptr);
  EXPECT_EQ(catalogue->GetAvailableBullet(WeaponType::Melee), nullptr);
  EXPECT_EQ(catalogue->GetAvailableDroppedItem(DroppedItemType::Skull, 5, 0), nullptr);
  EXPECT_EQ(catalogue->GetAvailableDroppedItem(DroppedItemType::Skull, 0, 0), nullptr);
  EXPECT_EQ(catalogue->GetAvailableEnemyUnit(EnemyType::Boss), nullptr);
  EXPECT_EQ(catalogue->GetAvailableEnemyUnit(EnemyType::None), nullptr);
  EXPECT_EQ(catalogue->GetAvailableZombieHitEffect(EnemyType::Shooter), nullptr);
  EXPECT_EQ(catalogue->GetAvailablePlayerUnitInLobby(WeaponType::Medic), nullptr);
  // The cast passes a bare number in place of a named type; it has to end in null like the other
  // keys.
  EXPECT_EQ(catalogue->GetAvailableTransport(static_cast<TransportType>(5)), nullptr);
  // For a skull the second argument selects the object: 4 gives the chest, which carries the third
  // argument as its experience, while 0 and 5 give nothing. For a coin the same argument is the
  // value, so 7 is accepted and read back.
  DroppedItemScript* chest = catalogue->GetAvailableDroppedItem(DroppedItemType::Skull, 4, 50.0f);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->gameObject()->name(), "DroppedItems/DroppedItem_Chest");
  EXPECT_EQ(chest->ExperienceChestValue(), 50.0f);
  DroppedItemScript* coin = catalogue->GetAvailableDroppedItem(DroppedItemType::Coin, 7, 0);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->gameObject()->name(), "DroppedItems/DroppedItem_Coin");
  EXPECT_EQ(coin->CoinValue(), 7.0f);
}

TEST_F(AssetsManagerTest, LayoutsCycleThroughTwoToFiveAndAreReused) {
  // From level 2 on the pairs fit 2 + (level - 2) % 4: level 9 gives 2 + 7 % 4 = 5 and level 10
  // gives 2 + 8 % 4 = 2. Layout 1 is left out of the cycle and serves level 1.
  const std::pair<int, int> mapping[] = {{1, 1}, {5, 5}, {6, 2}, {9, 5}, {10, 2}, {13, 5}};
  for (auto [level, layout] : mapping) EXPECT_EQ(AssetsManager::LayoutNumberForLevel(level), layout) << level;
  GameObject* two = catalogue->GetAvailableLevel(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->name(), "Levels/Level2");
  EXPECT_FALSE(two->activeSelf());
  // Levels 6 and 10 both map to layout 2, and the first instance was never switched on, so it is
  // handed out again.
  EXPECT_EQ(catalogue->GetAvailableLevel(6), two);
  EXPECT_EQ(catalogue->GetAvailableLevel(10), two);
}

TEST_F(AssetsManagerTest, FloatingTextOrderCyclesOneToNinetyNine) {
  for (int i = 0; i < 99; ++i) catalogue->GetAvailableSplashText();
  EXPECT_EQ(catalogue->OrderInlayerForSplashTexts, 99);
  // The hundredth call wraps from 99 to 1, so the order takes neither 100 nor 0.
  catalogue->GetAvailableSplashText();
  EXPECT_EQ(catalogue->OrderInlayerForSplashTexts, 1);
}

TEST_F(AssetsManagerTest, StrongmenDrawEveryVariantNeverTheSameTwiceInARow) {
  std::string previous;
  bool seen[AssetsManager::StrongmanVariantsAmount] = {};
  // The empty starting name lets the first draw pass. With 200 draws, a variant that can be drawn
  // at all is very unlikely to be missed.
  for (int i = 0; i < 200; ++i) {
    const EnemyUnitScript* strongman = catalogue->GetAvailableEnemyUnit(EnemyType::Strongman);
    ASSERT_NE(strongman, nullptr);
    const GameObject* s = strongman->gameObject();
    EXPECT_NE(s->name(), previous);
    previous = s->name();
    // The last character of the name is the index, so a name ending in 3 marks seen[3]. This holds
    // only while variant names end in a single digit below StrongmanVariantsAmount.
    seen[s->name().back() - '0'] = true;
  }
  for (bool v : seen) EXPECT_TRUE(v);
}

TEST_F(AssetsManagerTest, StartUpPrewarmsUnderTheCatalogueAndSinglesStaySingle) {
  // The pools are filled at start-up, so a frame has to pass before their sizes are read.
  RunFrames(1);
  EXPECT_EQ(catalogue->PoolSize("SplashTexts/SplashText"), 5u);
  EXPECT_EQ(catalogue->PoolSize("PlayerUnitsPlaces/UnitPlace"), 1u);
  Transform* place = catalogue->GetAvailablePlayerUnitPlace();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->parent(), catalogue->transform());
  GameObject* panel = catalogue->GetTutorialPanel();
  EXPECT_EQ(catalogue->GetTutorialPanel(), panel);
  EXPECT_NE(catalogue->GetNewUnitWasOpenPanel(), panel);
}

TEST_F(AssetsManagerTest, LobbyLoadParksPooledObjectsSoTheySurviveTheLevelScene) {
  // Empty builders make both scenes loadable without adding objects of their own.
  engine.scenes().RegisterBuilder(1, [] {});
  engine.scenes().RegisterBuilder(2, [] {});
  EnemyUnitScript* zombieUnit = catalogue->GetAvailableEnemyUnit(EnemyType::BaseZombie);
  ASSERT_NE(zombieUnit, nullptr);
  GameObject* zombie = zombieUnit->gameObject();
  zombie->SetActive(true);
  GameObject* layout = catalogue->GetAvailableLevel(1);
  layout->SetActive(true);
  // A Ref turns false once its object is destroyed, so survival can be tested without following a
  // pointer that may dangle.
  Ref<GameObject> zombieRef = zombie, layoutRef = layout;
  // This unpooled object is the control: it has to die in the load, which shows that the old scene
  // really was cleared.
  GameObject* sceneThing = GameObject::Create("level-scene-object");
  Ref<GameObject> sceneRef = sceneThing;

  SceneLoaderScript::onLoadLobbyScene.Invoke();  // the loader raises it before loading
  EXPECT_FALSE(zombie->activeSelf());
  EXPECT_FALSE(layout->activeSelf());
  EXPECT_EQ(zombie->transform()->parent(), catalogue->transform());
  engine.scenes().LoadScene(1);
  EXPECT_TRUE(zombieRef);
  EXPECT_TRUE(layoutRef);
  EXPECT_FALSE(sceneRef);

  // This event undoes the parking: the objects leave the manager's hierarchy but stay idle until
  // someone takes them.
  SceneLoaderScript::onLoadGameplayScene.Invoke();
  EXPECT_EQ(zombie->transform()->parent(), nullptr);
  EXPECT_FALSE(zombie->activeSelf());  // released, not switched on
  engine.scenes().LoadScene(2);
  EXPECT_TRUE(zombieRef);  // still in the surviving scene
}

TEST(AssetsCatalogue, EveryPathOfTheTablesHasATemplateNamingItsKind) {
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
  for (const std::string& path : AssetsManager::AllResourcePaths()) {
    if (path.rfind("Levels/", 0) == 0) continue;  // layouts are checked with the level data
    EXPECT_TRUE(std::filesystem::exists(TemplateCatalogue::FileFor(path))) << path;
    EXPECT_FALSE(TemplateCatalogue::KindOf(path).empty()) << path;
  }
  // Skin numbers start at 0, so each number below the amount needs a template of kind Material.
  for (int n = 0; n < AssetsManager::BuggyMaterialsAmount; ++n)
    EXPECT_EQ(TemplateCatalogue::KindOf("Transports/Buggy/Buggy_" + std::to_string(n)), "Material");
  for (int n = 0; n < AssetsManager::PickupMaterialsAmount; ++n)
    EXPECT_EQ(TemplateCatalogue::KindOf("Transports/Pickup/Pickup_" + std::to_string(n)), "Material");
}

TEST(AssetsCatalogue, BadTemplatesAreNoTemplateNeverACrash) {
  Engine engine;
  TempDir assets;
  assets.Write("templates/A/NotJson.json", "{ this is not json");
  assets.Write("templates/A/NoKind.json", R"({"name": "x"})");
  assets.Write("templates/A/UnknownKind.json", R"({"kind": "NoSuchKind"})");
  // The kind is valid and only the field has the wrong type, so unlike the other templates this
  // one still yields an object.
  assets.Write("templates/A/BadField.json", R"({"kind": "TestThing", "name": 5})");
  TemplateCatalogue::RegisterKind("TestThing", &BuildTestThing);
  TemplateCatalogue::SetAssetsRoot(assets.path());
  // The last two paths lead out of the templates folder; they have to fail like a missing file,
  // with null and a reported problem.
  for (const char* path : {"A/Missing", "A/NotJson", "A/NoKind", "A/UnknownKind", "../escape", "/etc/passwd"}) {
    EXPECT_EQ(TemplateCatalogue::Instantiate(path, {}, {}), nullptr) << path;
    EXPECT_FALSE(TemplateCatalogue::Check(path).empty()) << path;
  }
  // A field of the wrong type takes its default and is reported with the field's name.
  GameObject* o = TemplateCatalogue::Instantiate("A/BadField", {}, {});
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "thing");
  EXPECT_TRUE(o->activeSelf());
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
}

}  // namespace

namespace {

TEST(AssetsCatalogue, VehicleSkinsAreReadOnceFromTheirTemplates) {
  Engine engine;
  TempDir assets;
  assets.Write("templates/Transports/Buggy/Buggy_2.json", R"({"kind": "Material", "colour": [0.5, 0.25, 1.0]})");
  assets.Write("templates/Transports/Pickup/Pickup_0.json", R"({"kind": "Material", "colour": "not a colour"})");
  // A material is no game object, so the kind has no builder, only a function that checks its
  // fields.
  TemplateCatalogue::RegisterKind("Material", nullptr, &AssetsManager::CheckMaterial);
  TemplateCatalogue::SetAssetsRoot(assets.path());
  auto* catalogue = GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
  const Material* skin = catalogue->GetTransportMaterial(TransportType::Buggy, 2);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->color, Color(0.5f, 0.25f, 1.0f));
  // With the file gone, a second read would fail, so getting the same pointer again proves that
  // the skin was kept.
  std::filesystem::remove(assets / "templates/Transports/Buggy/Buggy_2.json");
  EXPECT_EQ(catalogue->GetTransportMaterial(TransportType::Buggy, 2), skin);     // kept in its slot
  EXPECT_EQ(catalogue->GetTransportMaterial(TransportType::Buggy, 3), nullptr);  // no file
  EXPECT_EQ(catalogue->GetTransportMaterial(TransportType::Buggy, 5), nullptr);  // beyond the slots
  EXPECT_EQ(catalogue->GetTransportMaterial(static_cast<TransportType>(7), 0), nullptr);
  // A malformed colour falls back to white and is reported.
  EXPECT_EQ(catalogue->GetTransportMaterial(TransportType::Pickup, 0)->color, Color::white());
  EXPECT_TRUE(TemplateCatalogue::Check("Transports/Pickup/Pickup_0").Mentions("colour"));
  // Only one pickup template exists in this folder, so the amount does not depend on the files
  // present.
  EXPECT_EQ(catalogue->GetTransportMaterialAmount(TransportType::Pickup), 4);
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
}

TEST(AssetsCatalogue, KindsWithoutABuilderInThisBuildAreNotCheckedButUnknownKindsAreProblems) {
  Engine engine;
  TempDir assets;
  assets.Write("templates/A/Later.json", R"({"kind": "BuiltLater"})");
  assets.Write("templates/A/Typo.json", R"({"kind": "BuiltLatr"})");
  // Declaring the kind is what separates a template that cannot be built here from a misspelt one,
  // which is reported.
  TemplateCatalogue::DeclareKindWithoutBuilder("BuiltLater");
  TemplateCatalogue::SetAssetsRoot(assets.path());
  bool unchecked = false;
  EXPECT_TRUE(TemplateCatalogue::Check("A/Later", &unchecked).empty());
  EXPECT_TRUE(unchecked);
  // The flag is still true from the call before, so the false expected below shows that Check
  // writes it on each of these calls.
  EXPECT_TRUE(TemplateCatalogue::Check("A/Typo", &unchecked).Mentions("kind"));
  EXPECT_FALSE(unchecked);
  EXPECT_EQ(TemplateCatalogue::Instantiate("A/Later", {}, {}), nullptr);  // still no object
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
}

}  // namespace
