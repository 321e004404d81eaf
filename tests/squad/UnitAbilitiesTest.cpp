/*
 * Puts real squad members in front of real zombies, activates abilities on them and checks the
 * results: what the shots carry, which drones, saws and barriers appear, how much damage is taken
 * or healed. Armed starts a new level with one unit and its abilities, WatchFirstShot steps the
 * engine and picks out the projectiles that unit fired, and StandDown takes the unit out again.
 * The table-driven tests run all their cases in one scene, so each case has to clear its unit away
 * before the next begins. Most waits are set just past a timer's due moment, which makes their
 * lengths part of the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/Helper.h"
#include "platform/math/Mathf.h"
#include "platform/object/ObjectRegistry.h"
#include "squad/SquadTestScene.h"
#include "weapons/BulletScript.h"
#include "weapons/DroneSawScript.h"
#include "weapons/DroneSawTriggerScript.h"
#include "weapons/DroneShooterScript.h"
#include "weapons/ForceBarrierScript.h"
#include "weapons/GrenadeScript.h"

namespace {

using U = UnitAbilityType;
using Trail = BulletScript::AbilityTrail;

struct UnitAbilitiesTest : SquadTestScene {
  // What a unit's first shot put in the air.
  struct Fired {
    // The first new bullet of the watched kind to be seen; null for a grenade watch and when
    // nothing was fired in time.
    BulletScript* bullet = nullptr;
    int firstVolley = 0;  // projectiles of its kind in the air on the frame the first one left
    int mostInAir = 0;    // within 0.2 s of it
    GrenadeScript* grenade = nullptr;
  };

  // Objects inactive in the hierarchy are skipped, so a projectile that has been switched off is
  // not counted as being in the air.
  template <class T>
  std::vector<T*> Active() const {
    std::vector<T*> found;
    ObjectRegistry::Current()->ForEachObject([&](GameObject* o) {
      if (T* t = o->GetComponent<T>(); t && o->activeInHierarchy()) found.push_back(t);
    });
    return found;
  }
  // The abilities are activated in list order, after the unit has joined and three frames have
  // run. The order matters where a later ability replaces an earlier one, as cluster does with
  // shrapnel.
  PlayerUnitScript* Armed(WeaponType type, const std::vector<UnitAbilityType>& abilities) {
    NewLevel();
    PlayerUnitScript* unit = Join(type);
    RunFrames(3);
    for (UnitAbilityType a : abilities) unit->ActivateUnitAbility(a);
    return unit;
  }
  // Win takes the unit's abilities away, and the second that follows gives shots still in flight
  // time to end. A shot that outlasts it is left out by WatchFirstShot's snapshot.
  void StandDown(PlayerUnitScript* unit) {
    unit->Win();
    unit->gameObject()->SetActive(false);
    RunSeconds(1.0);
  }
  // Projectiles already in the air (leftovers of an earlier shot) are not the unit's.
  Fired WatchFirstShot(WeaponType kind, double seconds) {
    Fired fired;
    // Taken before the first frame is stepped and compared by pointer, so whatever is active now
    // stays excluded for the whole watch.
    const std::vector<BulletScript*> oldBullets = Active<BulletScript>();
    const std::vector<GrenadeScript*> oldGrenades = Active<GrenadeScript>();
    const auto isNew = [](const auto& old, const auto* p) { return std::find(old.begin(), old.end(), p) == old.end(); };
    double first = -1.0;
    const double end = Time::time() + seconds;
    // Ends after `seconds`, or 0.2 s after the first bullets were seen. With a limit of 2.5 s and
    // a first shot at 1.0 s, the watch stops at about 1.2 s.
    while (Time::time() < end && (first < 0.0 || Time::time() - first < 0.2)) {
      engine.Frame(kFrame);
      if (kind == WeaponType::Grenade) {
        if (!fired.grenade)
          for (GrenadeScript* g : Active<GrenadeScript>())
            if (isNew(oldGrenades, g)) fired.grenade = g;
        // This skips the volley counting and leaves `first` negative, so a grenade watch always
        // lasts the full `seconds`.
        continue;
      }
      int inAir = 0;
      for (BulletScript* b : Active<BulletScript>())
        if (b->BulletType() == kind && isNew(oldBullets, b)) {
          ++inAir;
          if (!fired.bullet) fired.bullet = b;
        }
      // Only the first frame with a new bullet sets the volley size. A double shot therefore reads
      // 6 here, and 12 in mostInAir once the second volley joins the first.
      if (inAir > 0 && first < 0.0) {
        first = Time::time();
        fired.firstVolley = inAir;
      }
      // Bullets can land during the 0.2 s and lower the count, so the peak is kept rather than the
      // last value.
      fired.mostInAir = std::max(fired.mostInAir, inAir);
    }
    return fired;
  }
};

TEST_F(UnitAbilitiesTest, EachClassAbilityChangesWhatTheUnitsShotsCarry) {
  struct Case {
    const char* name;
    WeaponType type;
    std::vector<UnitAbilityType> abilities;
    std::function<void(const Fired&, const PlayerUnitScript&)> check;
  };
  const auto pistol = [](float freeze, float aoe, float ricochet, float multi) {
    // The expected values are captured by copy, because the checker runs long after the factory
    // call that made it. A failed ASSERT returns from the checker alone, so the case loop still
    // removes the zombie and the unit.
    return [=](const Fired& f, const PlayerUnitScript&) {
      ASSERT_NE(f.bullet, nullptr);
      EXPECT_EQ(f.bullet->PistolFreezeShotProbability(), freeze);
      EXPECT_EQ(f.bullet->PistolAoeFreezeShotProbability(), aoe);
      EXPECT_EQ(f.bullet->PistolRicochetShotProbability(), ricochet);
      EXPECT_EQ(f.bullet->PistolMultiRicochetShotProbability(), multi);
    };
  };
  const auto shotgun = [](int firstVolley, int inAir, float bonusDamage, float impulse) {
    return [=](const Fired& f, const PlayerUnitScript&) {
      ASSERT_NE(f.bullet, nullptr);
      EXPECT_EQ(f.firstVolley, firstVolley);
      EXPECT_EQ(f.mostInAir, inAir);
      EXPECT_EQ(f.bullet->ShotgunIncreasedDamage(), bonusDamage);
      EXPECT_FLOAT_EQ(f.bullet->ShotgunImpulseValue(), impulse);
      // The base damage is 50 in every shotgun case: the finisher's extra 100 travels in its own
      // field and is not added to the base.
      EXPECT_EQ(f.bullet->BaseDamageValue(), 50.0f);
    };
  };
  const auto rifle = [](float damage, float limit, float aimed, float aimedCritical, std::vector<Trail> trails) {
    return [=](const Fired& f, const PlayerUnitScript&) {
      ASSERT_NE(f.bullet, nullptr);
      // A fast bullet may have arrived by the end of the frame it left in.
      const float carried = f.bullet->WasHit()
                                ? f.bullet->FinalDamageValue() / (f.bullet->IsCriticalHit() ? 2.0f : 1.0f)
                                : f.bullet->BaseDamageValue();
      // For a bullet that has hit, the carried damage is worked back from the final one by halving
      // a critical hit: 760 / 2 gives the plain rifle's 380.
      EXPECT_EQ(carried, damage);
      EXPECT_EQ(f.bullet->RifleMaxTargetsAmount(), limit);
      EXPECT_EQ(f.bullet->RifleIncreaseDamagePercentageForSpecialEnemies(), aimed);
      EXPECT_FLOAT_EQ(f.bullet->RifleIncreasedCriticalHitProbabilityForSpecialEnemies(), aimedCritical);
      // All four trails are compared both ways, so a trail shown for an ability the unit lacks
      // fails as well as one that is missing.
      for (Trail t : {Trail::Penetration, Trail::PenetrationUp, Trail::AimedShot, Trail::AimedShotUp}) {
        const bool wanted = std::find(trails.begin(), trails.end(), t) != trails.end();
        EXPECT_EQ(f.bullet->IsAbilityTrailShown(t), wanted) << static_cast<int>(t);
      }
    };
  };
  const auto grenade = [](GrenadeType type, float notElite, float elite) {
    return [=](const Fired& f, const PlayerUnitScript&) {
      ASSERT_NE(f.grenade, nullptr);
      EXPECT_EQ(f.grenade->GetGrenadeType(), type);
      EXPECT_FLOAT_EQ(f.grenade->StunTimeForNotElite(), notElite);
      EXPECT_FLOAT_EQ(f.grenade->StunTimeForElite(), elite);
    };
  };
  // The plain entry of each class gives the baseline for those after it. Buckshot doubles the
  // volley itself (12 and 12), while double tap adds a second one (6, then 12). Armour-piercing
  // carries 380 x 2.2 = 836 with a target limit of -1, where piercing only raises the limit from 1
  // to 2. Paralysis lengthens the stun of ordinary zombies from 2 to 3 but cuts that of elite ones
  // to 0.25.
  const Case cases[] = {
      {"pistol", WeaponType::Pistol, {}, pistol(0, 0, 0, 0)},
      {"freeze", WeaponType::Pistol, {U::Pistol_FreezeShot}, pistol(1, 0, 0, 0)},
      {"both freezes", WeaponType::Pistol, {U::Pistol_FreezeShot, U::Pistol_AoeFreezeShot}, pistol(1, 1, 0, 0)},
      {"ricochets", WeaponType::Pistol, {U::Pistol_RicochetShot, U::Pistol_MultiRicochetShot}, pistol(0, 0, 1, 1)},
      {"another class's abilities",
       WeaponType::Pistol,
       {U::Shotgun_IncreaseMagazine, U::Rifle_Penetration},
       pistol(0, 0, 0, 0)},
      {"shotgun", WeaponType::Shotgun, {}, shotgun(6, 6, 0, 0)},
      {"knock-back", WeaponType::Shotgun, {U::Shotgun_IncreaseImpulse}, shotgun(6, 6, 0, 3)},
      {"finisher", WeaponType::Shotgun, {U::Shotgun_IncreaseDamage}, shotgun(6, 6, 100, 0)},
      {"buckshot", WeaponType::Shotgun, {U::Shotgun_IncreaseMagazine}, shotgun(12, 12, 0, 0)},
      {"double tap", WeaponType::Shotgun, {U::Shotgun_DoubleShot}, shotgun(6, 12, 0, 0)},
      {"rifle", WeaponType::Rifle, {}, rifle(380, 1, 0, 0, {})},
      {"piercing", WeaponType::Rifle, {U::Rifle_Penetration}, rifle(380, 2, 0, 0, {Trail::Penetration})},
      {"armour-piercing", WeaponType::Rifle, {U::Rifle_PenetrationUp}, rifle(836, -1, 0, 0, {Trail::PenetrationUp})},
      {"aimed shots",
       WeaponType::Rifle,
       {U::Rifle_AimedShot, U::Rifle_AimedShotUp},
       rifle(380, 1, 20, 0.5f, {Trail::AimedShot, Trail::AimedShotUp})},
      {"grenade", WeaponType::Grenade, {}, grenade(GrenadeType::Standart, 0, 0)},
      {"shrapnel", WeaponType::Grenade, {U::Grenade_Shrapnel}, grenade(GrenadeType::Shrapnel, 0, 0)},
      {"cluster replaces shrapnel",
       WeaponType::Grenade,
       {U::Grenade_Shrapnel, U::Grenade_Cluster},
       grenade(GrenadeType::Cluster, 0, 0)},
      {"stun", WeaponType::Grenade, {U::Grenade_Stun}, grenade(GrenadeType::Standart, 2, 2)},
      {"paralysis",
       WeaponType::Grenade,
       {U::Grenade_Stun, U::Grenade_StunUp},
       grenade(GrenadeType::Standart, 3, 0.25f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerUnitScript* unit = Armed(c.type, c.abilities);
    // Each activation is worth a tier, even one that does nothing for the class: the pistol given
    // a shotgun and a rifle ability is at tier 3 with unchanged shots.
    EXPECT_EQ(unit->Tier(), 1 + static_cast<int>(c.abilities.size()));
    // The large health keeps the target alive through the watch; even an 836 damage rifle hit
    // takes less than a hundredth of it.
    EnemyUnitScript* zombie = SpawnZombie(unit->transform()->position() + Vector3{0, 0, 5}, 100000);
    const Fired fired = WatchFirstShot(c.type, 2.5);
    c.check(fired, *unit);
    // Each case spawns its own zombie, so this one must not be left as a target for the next unit.
    zombie->RemoveUnit();
    StandDown(unit);
  }
}

TEST_F(UnitAbilitiesTest, TwoAutomatsEachKeepShooterDronesOfTheirOwnThatFollowThem) {
  PlayerUnitScript* first = Armed(WeaponType::Automat, {U::Automat_DroneShooter});
  // Armed would begin another level, so the second unit joins directly and shares the squad with
  // the first.
  PlayerUnitScript* second = Join(WeaponType::Automat);
  RunFrames(3);
  second->ActivateUnitAbility(U::Automat_DroneShooter);
  // These have to stop the test on failure, because the comparison below indexes the first drone
  // of each list.
  ASSERT_EQ(first->Abilities().ShooterDronesAmount(), 1);
  ASSERT_EQ(second->Abilities().ShooterDronesAmount(), 1);
  EXPECT_NE(first->Abilities().ShooterDrones()[0].get(), second->Abilities().ShooterDrones()[0].get());

  first->ActivateUnitAbility(U::Automat_DroneShooterUp);
  ASSERT_EQ(first->Abilities().ShooterDronesAmount(), 2);
  // The upgrade reaches only the unit it was activated on: the second keeps one drone at level 1.
  EXPECT_EQ(second->Abilities().ShooterDronesAmount(), 1);
  EXPECT_EQ(first->Abilities().DroneShooterLevel(), UnitAbilities::kUpgradedDroneLevel);
  EXPECT_EQ(second->Abilities().DroneShooterLevel(), 1);
  EXPECT_EQ(first->Tier(), 3);

  // The squad has to be moving, or drones that merely stayed where they were created would pass
  // the distance check.
  HoldJoystick({1, 0});
  RunSeconds(1.0);
  struct Expected {
    const PlayerUnitScript* unit;
    float radius, damage;
  };
  // The upgraded unit's drones circle at 3 with 15 damage, the other's at 2 with 10.
  for (const Expected& e : {Expected{first, 3, 15}, Expected{second, 2, 10}}) {
    const Vector3 at = e.unit->transform()->position();
    for (const Ref<DroneShooterScript>& ref : e.unit->Abilities().ShooterDrones()) {
      const DroneShooterScript* drone = ref.get();
      ASSERT_NE(drone, nullptr);
      // On its own unit, as the unit stood when it placed it this frame (before its agent moved it).
      const float step = e.unit->SpeedValue() * kFrame;
      // The root is needed because GetDistance yields a square. The drone may lag its unit by one
      // frame of travel, with a tenth added as margin.
      EXPECT_LE(std::sqrt(Helper::GetDistance(drone->transform()->position(), at)), step * 1.1f);
      const Transform* model = drone->Model();
      ASSERT_NE(model, nullptr);
      // The distance is a flat one: the model also hangs 3.55 above its pivot, more than either
      // radius, and that height does not enter here.
      EXPECT_NEAR(std::sqrt(Helper::GetDistance(model->position(), drone->transform()->position())), e.radius, 1e-3f);
      EXPECT_NEAR(model->position().y - drone->transform()->position().y, 3.55f, 1e-3f);
      EXPECT_EQ(drone->DamageValue(), e.damage);
      EXPECT_EQ(drone->Target(), e.unit->transform());
    }
  }
  ReleaseJoystick();
  // The follow-up's two drones sit opposite each other.
  const auto& pair = first->Abilities().ShooterDrones();
  const Transform* modelA = pair[0] ? pair[0]->Model() : nullptr;
  const Transform* modelB = pair[1] ? pair[1]->Model() : nullptr;
  ASSERT_TRUE(modelA && modelB);
  const Vector3 a = Helper::GetDirection(modelA->position(), pair[0]->transform()->position());
  const Vector3 b = Helper::GetDirection(modelB->position(), pair[1]->transform()->position());
  // Each direction runs from a drone's pivot out to its model; for unit vectors a dot product of
  // -1 means they are 180 degrees apart.
  EXPECT_NEAR(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1e-3f);
}

TEST_F(UnitAbilitiesTest, SawsLeaveEveryTwoSecondsTowardTheTargetAndNeverWithoutOne) {
  PlayerUnitScript* unit = Armed(WeaponType::Automat, {});
  EnemyUnitScript* zombie = SpawnZombie(unit->transform()->position() + Vector3{3, 0, 4}, 100000);
  // The unit gets time to pick its target first, so the saw timer measured below starts with a
  // target already held.
  RunSeconds(0.5);
  ASSERT_EQ(unit->CurrentTargetEnemy(), zombie->transform());
  unit->ActivateUnitAbility(U::Automat_DroneSaw);
  EXPECT_TRUE(unit->Abilities().IsLaunchingSaws());
  EXPECT_EQ(unit->Abilities().DroneSawAmount(), 2.0f);
  std::vector<DroneSawScript*> launched;
  double firstLaunch = -1.0;
  // The list and the first launch time carry over between calls. Frames stepped outside this
  // lambda are not searched, so a launch during them would go unrecorded.
  const auto watch = [&](double seconds) {
    const double end = Time::time() + seconds;
    // The small margin keeps rounding in the summed frame times from adding one more frame.
    while (Time::time() < end - 1e-9) {
      engine.Frame(kFrame);
      // A saw launched this frame has not flown yet (a pooled one may be launched again).
      for (DroneSawScript* saw : Active<DroneSawScript>())
        if (!saw->TimeIsOver() && saw->DroneLifetime() == 0.0f) {
          launched.push_back(saw);
          if (firstLaunch < 0.0) firstLaunch = Time::time();
        }
    }
  };
  const double activated = Time::time();
  watch(1.0);
  unit->ActivateUnitAbility(U::Automat_DroneSaw);  // the routine runs already: no second one
  watch(3.1);
  // 4.1 s have been watched since the activation, which covers launches at 2 s and 4 s. A second
  // routine begun at 1 s would have added one at 3 s.
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_NEAR(firstLaunch - activated, 2.0, 1.5 * kFrame);
  const Vector3 toZombie = Helper::GetDirection(zombie->transform()->position(), unit->transform()->position());
  // A dot product above 0.98 allows the saw to be about 11 degrees off the line to the zombie.
  EXPECT_GT(Vector3::Dot(launched[0]->transform()->forward(), toZombie.normalized()), 0.98f);
  EXPECT_FALSE(launched[0]->IsUpgraded());

  unit->ActivateUnitAbility(U::Automat_DroneSawUp);
  watch(2.0);
  // The watch now reaches 6.1 s, just past the third launch at 6 s, and that saw already has the
  // upgrade.
  ASSERT_EQ(launched.size(), 3u);
  EXPECT_TRUE(launched[2]->IsUpgraded());
  EXPECT_FLOAT_EQ(launched[2]->Trigger()->DamageValue(), 38.0f);

  zombie->RemoveUnit();
  RunSeconds(0.5);
  ASSERT_EQ(unit->CurrentTargetEnemy(), nullptr);
  // From about 6.6 s to 10.6 s: the launches due at 8 s and 10 s must both stay away without a
  // target.
  watch(4.0);
  EXPECT_EQ(launched.size(), 3u);
}

TEST_F(UnitAbilitiesTest, ZeroingTakesEveryAbilityAway) {
  struct Case {
    const char* name;
    WeaponType type;
    std::vector<UnitAbilityType> abilities;
  };
  // Some upgrades stand here without their base ability, such as Grenade_StunUp and
  // Medic_ForceBarrierUp, so zeroing is also checked for those activated alone.
  const Case cases[] = {
      {"automat",
       WeaponType::Automat,
       {U::Automat_DroneSaw, U::Automat_DroneShooter, U::Automat_DroneShooterUp, U::Automat_ForceBarrier}},
      {"pistol", WeaponType::Pistol, {U::Pistol_FreezeShot, U::Pistol_AoeFreezeShot, U::Pistol_RicochetShot}},
      {"shotgun",
       WeaponType::Shotgun,
       {U::Shotgun_IncreaseMagazine, U::Shotgun_DoubleShot, U::Shotgun_IncreaseImpulse}},
      {"rifle", WeaponType::Rifle, {U::Rifle_PenetrationUp, U::Rifle_AimedShot, U::Rifle_AimedShotUp}},
      {"grenade", WeaponType::Grenade, {U::Grenade_Cluster, U::Grenade_StunUp}},
      {"medic", WeaponType::Medic, {U::Medic_AutoHealing, U::Medic_Defibrillator, U::Medic_ForceBarrierUp}},
      {"arsonist", WeaponType::Pistol, {U::Arsonist_Molotov}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerUnitScript* unit = Armed(c.type, c.abilities);
    // The drone and barrier objects are noted before Win, because afterwards the unit no longer
    // gives access to them.
    std::vector<GameObject*> objects;
    for (const Ref<DroneShooterScript>& drone : unit->Abilities().ShooterDrones())
      if (drone) objects.push_back(drone->gameObject());
    for (const ForceBarrierScript* barrier : {unit->Abilities().ForceBarrier(), unit->Abilities().MedicBarrier()})
      if (barrier) objects.push_back(barrier->gameObject());
    RunSeconds(0.5);
    unit->Win();
    EXPECT_EQ(unit->Tier(), 1);
    // Goes through every ability type, not just those of the case, so a level left under another
    // class would show too.
    for (int t = 0; t < AbilityCatalogue::kUnitAbilityTypes; ++t)
      EXPECT_EQ(unit->Abilities().UnitAbilityLevel(static_cast<UnitAbilityType>(t)), 0) << t;
    const UnitAbilities& abilities = unit->Abilities();
    EXPECT_EQ(abilities.ShooterDronesAmount(), 0);
    EXPECT_TRUE(abilities.ShooterDrones().empty());
    EXPECT_FALSE(abilities.IsLaunchingSaws());
    EXPECT_EQ(abilities.ForceBarrier(), nullptr);
    EXPECT_EQ(abilities.MedicBarrier(), nullptr);
    EXPECT_FALSE(abilities.IsThrowingMolotovs());
    EXPECT_FALSE(abilities.IsHealing());
    EXPECT_FALSE(unit->IsHasDefibrillator());
    const UnitWeapon& weapon = unit->Weapon();
    // The chances are summed to check them in one go; as none is negative, a sum of zero means
    // that each is zero.
    EXPECT_EQ(weapon.PistolFreezeShotProbability() + weapon.PistolAoeFreezeShotProbability() +
                  weapon.PistolRicochetShotProbability() + weapon.PistolMultiRicochetShotProbability(),
              0.0f);
    // Zeroing restores the weapon's starting values, which are not all zero: 6 for the magazine
    // here and 1 for the rifle's target limit below.
    EXPECT_EQ(weapon.ShotgunMagazineSize(), 6);
    EXPECT_EQ(weapon.ShotgunDoubleShotProbability() + weapon.ShotgunImpulseValue() + weapon.ShotgunIncreasedDamage(),
              0.0f);
    EXPECT_EQ(weapon.RifleMaxTargetsAmount(), 1.0f);
    EXPECT_EQ(weapon.RifleIncreaseDamagePercentageForSpecialEnemies() +
                  weapon.RifleIncreasedCriticalHitProbabilityForSpecialEnemies(),
              0.0f);
    EXPECT_EQ(weapon.GetGrenadeType(), GrenadeType::Standart);
    EXPECT_EQ(weapon.GrenadeStunDurationForNotEliteEnemies() + weapon.GrenadeStunDurationForEliteEnemies(), 0.0f);
    // The objects may take a moment to disappear after the unit has let go of them, so they are
    // checked only now.
    RunSeconds(0.8);
    for (const GameObject* object : objects) EXPECT_FALSE(object->activeSelf()) << object->name();
    // The rest of StandDown's steps; its Win has already run above.
    unit->gameObject()->SetActive(false);
    RunSeconds(1.0);
  }
}

TEST_F(UnitAbilitiesTest, AbilitiesNoLevelUpOffersTakeEffectWhenActivatedOnAUnit) {
  // A medic's shots carry no damage: what the zombies take comes from the abilities.
  PlayerUnitScript* medic = Armed(WeaponType::Medic, {U::Automat_ForceBarrier});
  // The two zombies lie on either side of the barrier's edge, one 3 away from the squad and the
  // other 6.
  EnemyUnitScript* inside = SpawnZombie(squad->transform()->position() + Vector3{0, 0, 3}, 100000);
  EnemyUnitScript* outside = SpawnZombie(squad->transform()->position() + Vector3{0, 0, -6}, 100000);
  ASSERT_NE(medic->Abilities().ForceBarrier(), nullptr);
  RunSeconds(1.05);
  EXPECT_EQ(inside->ReceivedDamageValue(), 50.0f);  // 25 every 0.5 s
  EXPECT_EQ(outside->ReceivedDamageValue(), 0.0f);
  medic->ActivateUnitAbility(U::Automat_ForceBarrier);  // the second time is worth 50
  RunSeconds(0.5);
  // By now 1.55 s have passed, so one more hit has landed, at 1.5 s: 50 + 50 = 100.
  EXPECT_EQ(inside->ReceivedDamageValue(), 100.0f);
  medic->ActivateUnitAbility(U::Grenade_Multicast);  // a tier, nothing more
  // Three activations on top of the first tier, the repeated barrier counting again: 1 + 3 = 4.
  EXPECT_EQ(medic->Tier(), 4);

  // The slowing barrier, then the one that also burns.
  const float normalSpeed = outside->CurrentSpeed();
  medic->ActivateUnitAbility(U::Medic_ForceBarrier);
  RunFrames(3);
  EXPECT_FLOAT_EQ(inside->CurrentSpeed(), normalSpeed * 0.5f);
  EXPECT_FLOAT_EQ(outside->CurrentSpeed(), normalSpeed);
  medic->ActivateUnitAbility(U::Medic_ForceBarrierUp);
  RunFrames(3);
  // The upgrade's factor takes the place of the first one; multiplied together they would give
  // 0.15.
  EXPECT_FLOAT_EQ(inside->CurrentSpeed(), normalSpeed * 0.3f);

  // The defibrillator is charged; the most hurt member is healed by 5 % every 5 s.
  medic->ActivateUnitAbility(U::Medic_Defibrillator);
  EXPECT_TRUE(medic->IsHasDefibrillator());
  PlayerUnitScript* hurt = Join(WeaponType::Pistol);
  RunFrames(3);
  hurt->GetDamage(100, false);
  // Activated after the wound, so the first 5 s run with someone to heal. The two waits below
  // straddle that moment at 4.9 s and 5.1 s.
  medic->ActivateUnitAbility(U::Medic_AutoHealing);
  RunSeconds(4.9);
  EXPECT_EQ(hurt->ReceivedDamageValue(), 100.0f);
  RunSeconds(0.2);
  // 5 % of the pistol unit's 200 health is 10, which brings the damage from 100 down to 90.
  EXPECT_EQ(hurt->ReceivedDamageValue(), 90.0f);

  // The arsonist's kit: every 5 s three molotovs and a wave of fire that burns what it passes once.
  inside->RemoveUnit();
  outside->RemoveUnit();
  hurt->gameObject()->SetActive(false);
  medic->Win();
  medic->gameObject()->SetActive(false);
  RunSeconds(1.0);
  PlayerUnitScript* arsonist = Armed(WeaponType::Medic, {U::Arsonist_Molotov});
  EXPECT_TRUE(arsonist->Abilities().IsThrowingMolotovs());
  // These distances bracket the wave's reach: 8.8 must be burnt and 9.6 must not.
  EnemyUnitScript* nearWave = SpawnZombie(arsonist->transform()->position() + Vector3{0, 0, 8.8f}, 100000);
  EnemyUnitScript* beyond = SpawnZombie(arsonist->transform()->position() + Vector3{0, 0, -9.6f}, 100000);
  // Stops 0.1 s after the volley is due, while the molotovs are still flying and can be counted.
  RunSeconds(5.1);
  int molotovs = 0;
  for (GrenadeScript* g : Active<GrenadeScript>())
    if (g->GetGrenadeType() == GrenadeType::Molotov && g->IsFlying()) ++molotovs;
  EXPECT_EQ(molotovs, UnitAbilities::kMolotovsPerVolley);
  RunSeconds(1.0);
  // Exactly one burn of 50: a wave that hurt the zombie on each frame of its passing would give
  // more.
  EXPECT_EQ(nearWave->ReceivedDamageValue(), 50.0f);
  EXPECT_EQ(beyond->ReceivedDamageValue(), 0.0f);
}

}  // namespace
