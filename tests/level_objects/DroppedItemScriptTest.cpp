/*
 * Lays items at chosen distances from a one-unit squad, runs game time and checks which of them
 * set off and what they give. An item comes from the catalogue and is handed to the item manager,
 * either laid down at once or dropped with a jump. WasTriggered turns true when it starts towards
 * a unit, WasHit when it arrives, so the waits between checks must cover the search interval and
 * the flight.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyTestWorld.h"

namespace {

// Items lying round a squad of one pistol unit at the origin.
struct DroppedItemScriptTest : EnemyTestWorld {
  DroppedItemScriptTest() {
    unit = Join(WeaponType::Pistol, {0, 0, 0});
    items->StartLevel();
  }
  DroppedItemScript* Lay(DroppedItemType type, int level, Vector3 at, float experience = 0.0f) {
    DroppedItemScript* item = catalogue->GetAvailableDroppedItem(type, level, experience);
    // A fatal assertion cannot be used in a function that returns a value, so a missing item is
    // recorded as a failure and null is returned to the caller.
    EXPECT_NE(item, nullptr);
    if (item) items->AddDropWithoutAnimation(item, at);
    return item;
  }
  PlayerUnitScript* unit = nullptr;
};

TEST_F(DroppedItemScriptTest, ItemsWithinTwoUnitsFlyToTheirUnitAndApplyTheirEffectOnce) {
  struct Case {
    DroppedItemType type;
    int level;
    float experience;
    float gainedExperience;
    float earnedCoins;
    float earnedTokens;
  };
  // Skulls of levels 1 to 3 give a fixed 2, 5 and 10 experience, while level 4 gives the amount
  // passed in, 25 or 0. The level 3 coin gives 3 coins.
  const Case cases[] = {
      {DroppedItemType::Skull, 1, 0, 2, 0, 0},  {DroppedItemType::Skull, 2, 0, 5, 0, 0},
      {DroppedItemType::Skull, 3, 0, 10, 0, 0}, {DroppedItemType::Skull, 4, 25, 25, 0, 0},
      {DroppedItemType::Skull, 4, 0, 0, 0, 0},  {DroppedItemType::Coin, 3, 0, 0, 3, 0},
      {DroppedItemType::Token, 1, 0, 0, 0, 1},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level));
    // The squad's totals grow from case to case, so the gains are measured as differences from
    // these.
    const float experience = squad->CurrentExperienceAmountForArmyLevelUp();
    const float coins = squad->GetValueOfEarnedCoins();
    const float tokens = squad->GetValueOfEarnedTokens();
    // 1.9 and 2.1 lie just inside and just outside the attraction radius of two units.
    DroppedItemScript* near = Lay(c.type, c.level, {1.9f, 0, 0}, c.experience);
    DroppedItemScript* far = Lay(DroppedItemType::Skull, 1, {0, 0, -2.1f});
    RunSeconds(0.1);
    // The time to the next search is known just after the level starts; later cases begin at some
    // other moment of the interval.
    if (first) {
      EXPECT_FALSE(near->WasTriggered());  // no target yet: the first search is at 0.15 s
    }
    first = false;
    RunSeconds(1.0);
    EXPECT_TRUE(near->WasHit());
    EXPECT_FALSE(far->WasTriggered());
    EXPECT_FLOAT_EQ(squad->CurrentExperienceAmountForArmyLevelUp() - experience, c.gainedExperience);
    EXPECT_FLOAT_EQ(squad->GetValueOfEarnedCoins() - coins, c.earnedCoins);
    EXPECT_FLOAT_EQ(squad->GetValueOfEarnedTokens() - tokens, c.earnedTokens);
    RunSeconds(0.7);
    EXPECT_FALSE(near->gameObject()->activeSelf());  // shrunk and back in its pool
    // The far skull was never picked up, so it is switched off to keep it out of the next cases.
    far->gameObject()->SetActive(false);
  }
}

TEST_F(DroppedItemScriptTest, AHealthPickUpWaitsOnTheGroundUntilAUnitIsHurt) {
  // Laid 0.4 above the ground; the height check below shows that it comes down to 0 while it
  // waits.
  DroppedItemScript* health = Lay(DroppedItemType::HealthUp, 1, {1.0f, 0.4f, 0});
  ASSERT_NE(health, nullptr);
  EXPECT_GE(health->HealingValue(), 20.0f);
  EXPECT_LE(health->HealingValue(), 50.0f);
  // One unit away is well within reach, so it is the lack of a hurt unit that keeps the item on
  // the ground.
  RunSeconds(1.0);
  EXPECT_FALSE(health->WasHit());
  EXPECT_FLOAT_EQ(health->transform()->position().y, 0.0f);
  unit->GetDamage(60.0f, false);
  RunSeconds(1.0);
  EXPECT_TRUE(health->WasHit());
  EXPECT_LT(unit->ReceivedDamageValue(), 60.0f);
}

TEST_F(DroppedItemScriptTest, AMagnetPullsEveryOtherItemFasterButNeverHealthOrMagnets) {
  DroppedItemScript* magnet = Lay(DroppedItemType::Magnet, 1, {1.5f, 0, 0});
  // The four other items lie about 17 units from the unit, far outside the normal radius, so just
  // the magnet can set them off.
  DroppedItemScript* skull = Lay(DroppedItemType::Skull, 1, {12, 0, 12});
  DroppedItemScript* coin = Lay(DroppedItemType::Coin, 1, {-12, 0, 12});
  DroppedItemScript* health = Lay(DroppedItemType::HealthUp, 1, {12, 0, -12});
  DroppedItemScript* otherMagnet = Lay(DroppedItemType::Magnet, 1, {-12, 0, -12});
  // Read before the magnet is picked up, to serve as the base for the speed-up.
  const float speed = skull->SpeedValue();
  RunSeconds(0.5);
  ASSERT_TRUE(magnet->WasHit());
  EXPECT_TRUE(skull->WasTriggered());
  EXPECT_TRUE(coin->WasTriggered());
  EXPECT_FALSE(health->WasTriggered());
  EXPECT_FALSE(otherMagnet->WasTriggered());
  EXPECT_GT(skull->SpeedValue(), speed * 2.5f);  // and accelerating 1 % a frame since
  RunSeconds(2.0);
  EXPECT_TRUE(skull->WasHit());
  EXPECT_TRUE(coin->WasHit());
}

TEST_F(DroppedItemScriptTest, ThePickUpAbilityWidensTheAttractionRadius) {
  struct Case {
    float ability;   // percent
    float required;  // 7 + round(7 * ability / 100), halves to even
    float reaches;   // a distance attracted at
    float misses;    // and one not
  };
  // At 50 percent, 7 * 50 / 100 = 3.5 rounds to 4, giving 11. The required value is not a distance
  // in world units: 7 goes with a reach between 1.9 and 2.1, and 14 with one between 3.9 and 4.1.
  const Case cases[] = {{0, 7, 1.9f, 2.1f}, {50, 11, 3.0f, 3.3f}, {100, 14, 3.9f, 4.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("ability " + std::to_string(c.ability));
    // The ability replaces the earlier one and does not add to it: 100 percent after 50 gives 14,
    // not 18.
    items->AbilityButtonVoid_IncreaseDistanceForDrop(c.ability);
    EXPECT_FLOAT_EQ(items->RequiredDistanceToTarget(), c.required);
    DroppedItemScript* near = Lay(DroppedItemType::Skull, 1, {c.reaches, 0, 0});
    DroppedItemScript* far = Lay(DroppedItemType::Skull, 1, {-c.misses, 0, 0});
    RunSeconds(0.3);
    EXPECT_TRUE(near->WasTriggered());
    EXPECT_FALSE(far->WasTriggered());
    RunSeconds(1.5);
    far->gameObject()->SetActive(false);
  }
}

TEST_F(DroppedItemScriptTest, ADroppedItemWaitsForItsJumpBeforeItCanFly) {
  DroppedItemScript* skull = catalogue->GetAvailableDroppedItem(DroppedItemType::Skull, 1, 0.0f);
  ASSERT_NE(skull, nullptr);
  items->DropItem(skull, {0, 1, 0}, {1.0f, 0, 0}, 1.0f);
  // The item starts its jump at scale zero.
  EXPECT_FLOAT_EQ(skull->transform()->localScale().x, 0.0f);
  EXPECT_GE(skull->JumpPower(), 2.5f);
  EXPECT_LE(skull->JumpPower(), 3.5f);
  RunSeconds(0.8);  // the jump lasts 0.85 s
  EXPECT_FALSE(skull->WasTriggered());
  // At 1.0 s the jump has been over for 0.15 s, which leaves time for one search.
  RunSeconds(0.2);
  EXPECT_TRUE(skull->WasTriggered());
}

}  // namespace
