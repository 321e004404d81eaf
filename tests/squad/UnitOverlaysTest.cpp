/*
 * Checks what is drawn over and around units: the health bars, the rifle's aiming line and the
 * marker ring of the squad. The overlays are mostly driven through their own methods, and frames
 * are stepped where a fill, a colour or a scale changes with time. Each test builds its own scene,
 * so a claimed bar or a resized ring does not carry over to the next.
 */
#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "squad/PlayerControllerCanvasScript.h"
#include "squad/RifleScript.h"
#include "squad/SquadTestScene.h"
#include "squad/UnitsCanvasScript.h"

namespace {

using UnitOverlaysTest = SquadTestScene;

TEST_F(UnitOverlaysTest, AHealthBarShowsHealthMagazineAndTier) {
  UnitsCanvasScript* bar = assets->GetAvailableUnitCanvas(UnitType::Player);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsHasTarget());
  GameObject* unit = GameObject::Create("Unit");
  unit->transform()->SetPosition({3, 0, -2});
  bar->SetCanvasAroundUnit(unit->transform(), UnitType::Player, 200, 3);
  EXPECT_TRUE(bar->IsHasTarget());
  EXPECT_EQ(bar->transform()->position(), (Vector3{3, 2.5f, -2}));
  EXPECT_EQ(bar->SpriteIndex(), 2);
  EXPECT_EQ(bar->HealthText(), "200");
  EXPECT_NE(assets->GetAvailableUnitCanvas(UnitType::Player), bar);  // claimed

  // Takes the full health and the damage received so far: 200 - 50 leaves 150, and 150 / 200 fills
  // 0.75.
  bar->GetDamage(200, 50);
  EXPECT_FLOAT_EQ(bar->HealthFill(), 0.75f);
  EXPECT_EQ(bar->HealthText(), "150");
  bar->UpdateCanvas(200, 49.5f);
  EXPECT_EQ(bar->HealthText(), "150.5");
  bar->WasShot(30, 18);
  // 18 rounds left of 30.
  EXPECT_FLOAT_EQ(bar->MagazineFill(), 0.6f);
  bar->WeaponReloading(1.0f);
  EXPECT_FLOAT_EQ(bar->MagazineFill(), 0.0f);
  RunSeconds(0.5);
  // The magazine refills evenly over the 1 s reload; the tolerance covers the frame on which the
  // wait ends.
  EXPECT_NEAR(bar->MagazineFill(), 0.5f, 0.03f);
  RunSeconds(0.55);
  EXPECT_FLOAT_EQ(bar->MagazineFill(), 1.0f);

  // A hidden bar stays claimed until the pool's clean-up frees it.
  bar->HideCanvas();
  EXPECT_NE(assets->GetAvailableUnitCanvas(UnitType::Player), bar);
  bar->DisableCanvas();
  EXPECT_EQ(assets->GetAvailableUnitCanvas(UnitType::Player), bar);

  // The index is the tier less one, held between 0 and 4: tier 9 still gives 4, and tier 0 gives
  // 0.
  const std::pair<int, int> tiers[] = {{1, 0}, {5, 4}, {9, 4}, {0, 0}};
  for (auto [tier, index] : tiers) {
    bar->ChangePlayerHealthBarImage(tier);
    EXPECT_EQ(bar->SpriteIndex(), index) << tier;
  }
}

TEST_F(UnitOverlaysTest, AZombieBarIsSmallAndShowsNoNumber) {
  UnitsCanvasScript* bar = assets->GetAvailableUnitCanvas(UnitType::Enemy);
  ASSERT_NE(bar, nullptr);
  GameObject* zombie = GameObject::Create("Zombie");
  bar->SetCanvasAroundUnit(zombie->transform(), UnitType::Enemy, 500, 1);
  EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.002f);
  EXPECT_FALSE(bar->IsHealthTextShown());
  bar->UpdateCanvas(500, 125);
  EXPECT_FLOAT_EQ(bar->HealthFill(), 0.75f);
}

TEST_F(UnitOverlaysTest, TheLaserAimsYellowAndWouldTurnRedInItsLastSecond) {
  PlayerUnitScript* rifle = Join(WeaponType::Rifle);
  RifleScript* laser = rifle->WeaponScript();
  ASSERT_NE(laser, nullptr);
  const LineRenderer* line = laser->Line();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->enabled());
  SpawnZombie({0, 0, 12}, 5000);
  // Waits up to 120 frames for the rifle to begin aiming by itself, and stops on that frame so
  // that the times below count from it.
  for (int i = 0; i < 120 && !laser->StartAim(); ++i) engine.Frame(kFrame);
  ASSERT_TRUE(laser->StartAim());
  EXPECT_TRUE(line->enabled());
  RunSeconds(0.5);
  EXPECT_EQ(line->color, laser->YellowLine());
  EXPECT_GT(line->GetPosition(1).z, 10.0f);  // reaches the zombie
  // 0.95 s into the aim, just short of the shot; the next wait passes it at 1.05 s.
  RunSeconds(0.45);
  EXPECT_EQ(line->color, laser->YellowLine());
  // The shot comes one second after the aim began, before the two-second timer could turn red.
  RunSeconds(0.1);
  EXPECT_FALSE(laser->StartAim());
  EXPECT_FALSE(line->enabled());

  // Held longer than the rifle ever aims, the line turns red once a second is left.
  laser->SetLazer(rifle->transform());
  // The test updates the line itself here, long enough to take the two-second timer past its first
  // second.
  for (int i = 0; i < 66; ++i) {
    engine.Frame(kFrame);
    laser->UpdateVoid();
  }
  EXPECT_EQ(line->color, laser->RedLine());
  laser->HideLazer();
  // A hidden line has both ends on one point, so it has no length.
  EXPECT_EQ(line->GetPosition(0), line->GetPosition(1));
}

TEST_F(UnitOverlaysTest, TheMarkerRingGrowsForAVehicleAndShrinksBack) {
  PlayerControllerCanvasScript* marker = squad->ControllerCanvas();
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(marker->TriggerAreaScale(), 42.0f);
  marker->IncreaseTriggerArea();
  EXPECT_FALSE(marker->IsDirectionPointImageEnabled());
  RunSeconds(0.3);
  // Four times the resting scale of 42.
  EXPECT_FLOAT_EQ(marker->TriggerAreaScale(), 168.0f);
  marker->DecreaseTriggerArea();
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(marker->TriggerAreaScale(), 42.0f);
  EXPECT_TRUE(marker->IsDirectionPointImageEnabled());
  marker->UpdateVoid({4, 0, 1}, {30, 90, 10});
  EXPECT_EQ(marker->transform()->position(), (Vector3{4, 0, 1}));
  // Of the rotation passed in, the marker takes the 90 degree turn and drops the 30 degree tilt,
  // which keeps it flat.
  EXPECT_NEAR(marker->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(marker->transform()->eulerAngles().x, 0.0f, 1e-3f);
}

}  // namespace
