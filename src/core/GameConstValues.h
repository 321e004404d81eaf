/*
 * Supplies fixed poses, numbers, waits and strings to the code that includes it, with no state and
 * nothing to initialise first. As static constexpr members they exist once in the program and need
 * no separate definition, but Vector3 and WaitForSeconds must stay constructible at compile time.
 * Many durations appear twice, as a plain float and as a wait object, and the language does not
 * link the two: a change to one has to be repeated in the other.
 */
#pragma once

#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"

// The shared tuning constants: weapon poses in the hand, sensing radii, shot phase durations,
// the shared pre-built waits, animation parameter names, tags, store keys and analytics event
// names. Data only; it never changes.
struct GameConstValues {
  // Weapon models relative to a unit's weapon attachment point.
  static constexpr Vector3 _weaponLocalPosition_Pistol{0.053f, 0.056f, 0.064f};
  // Three angles in degrees, one per axis. Position, rotation and scale of a weapon belong
  // together, so a replaced model usually needs all three set again.
  static constexpr Vector3 _weaponLocalRotation_Pistol{-83.976f, -59.27f, 137.618f};
  // Each weapon scale uses the same factor on all three axes; unequal factors would stretch the
  // model.
  static constexpr Vector3 _weaponLocalScale_Pistol{1.7f, 1.7f, 1.7f};
  static constexpr Vector3 _weaponLocalPosition_Automat{0.05f, 0.071f, 0.052f};
  static constexpr Vector3 _weaponLocalRotation_Automat{-77.868f, 19.091f, 80.779f};
  static constexpr Vector3 _weaponLocalScale_Automat{1.6f, 1.6f, 1.6f};
  static constexpr Vector3 _weaponLocalPosition_Shotgun{-0.014f, -0.258f, 0.001f};
  static constexpr Vector3 _weaponLocalRotation_Shotgun{-75.782f, 55.957f, 40.649f};
  static constexpr Vector3 _weaponLocalScale_Shotgun{2.0f, 2.0f, 2.0f};
  static constexpr Vector3 _weaponLocalPosition_Grenade{-0.002f, 0.002f, 0.163f};
  static constexpr Vector3 _weaponLocalRotation_Grenade{-76.692f, 35.097f, 49.548f};
  static constexpr Vector3 _weaponLocalScale_Grenade{2.66f, 2.66f, 2.66f};
  static constexpr Vector3 _weaponLocalPosition_Rifle{0.054f, 0.06f, 0.043f};
  static constexpr Vector3 _weaponLocalRotation_Rifle{-74.749f, 51.431f, 44.068f};
  static constexpr Vector3 _weaponLocalScale_Rifle{1.9f, 1.9f, 1.9f};
  // The axe has a pose, but no sensing radius, FOV scale or reloading duration of its own further
  // down.
  static constexpr Vector3 _weaponLocalPosition_Axe{0.251f, 0.063f, 0.108f};
  static constexpr Vector3 _weaponLocalRotation_Axe{-85.126f, 22.245f, 56.356f};
  static constexpr Vector3 _weaponLocalScale_Axe{1.6f, 1.6f, 1.6f};
  // A scale alone, without a matching position or rotation, and not a weapon pose like the values
  // above it.
  static constexpr Vector3 EffectInitialScale_IceStun{0.65f, 0.65f, 0.65f};

  // Sensing and counts.
  static constexpr int _numberOfShotgunCartridges = 6;
  static constexpr float _playerSphereRadiusWithWeapon_Pistol = 7.2f;
  static constexpr float _playerSphereRadiusWithWeapon_Automat = 7.2f;
  static constexpr float _playerSphereRadiusWithWeapon_Shotgun = 7.2f;
  static constexpr float _playerSphereRadiusWithWeapon_Grenade = 7.2f;
  // More than three times the 7.2 of the other weapons. A circle of this radius covers about 10.7
  // times the ground, so a search with it can meet far more objects.
  static constexpr float _playerSphereRadiusWithWeapon_Rifle = 23.59f;
  // The order differs from the radii above: here the rifle comes before the grenade. Take care
  // when copying values across by position.
  static constexpr float _FOVScaleWithWeapon_Pistol = 1.32f;
  static constexpr float _FOVScaleWithWeapon_Automat = 0.92f;
  static constexpr float _FOVScaleWithWeapon_Shotgun = 0.79f;
  static constexpr float _FOVScaleWithWeapon_Rifle = 3.04f;
  static constexpr float _FOVScaleWithWeapon_Grenade = 1.79f;
  // Agrees with the five weapons that have a radius, an FOV scale, a reloading duration and a unit
  // level key. Nothing checks this, so a sixth type needs an entry in each group.
  static constexpr int PlayerUnitTypesAmount = 5;
  // Agrees with the keys for places 0 to 2 below; a fourth place would need a key of its own.
  static constexpr int PlayerArmyCompositionPlacesAmount = 3;
  // The pistol has no unlock level here, and no unlock status key either. These numbers are
  // separate from the unlock levels in AbilityCatalogue, which are class levels 2, 5, 8 and 10.
  static constexpr int UnlockLevel_Shotgun = 1;
  static constexpr int UnlockLevel_Automat = 2;
  static constexpr int UnlockLevel_Grenade = 3;
  static constexpr int UnlockLevel_Rifle = 4;

  // Shot phase durations, seconds of game time.
  static constexpr float _shotDurationValue_MeleeBefore = 0.4165f;
  // Together with the part before it, a whole melee attack takes 0.4165 + 0.7165 = 1.133 seconds.
  static constexpr float _shotDurationValue_MeleeAfter = 0.7165f;
  static constexpr float _shotDurationValue_Pistol = 0.23325f;
  // Exactly twice the plain pistol value: 2 x 0.23325.
  static constexpr float _shotDurationValue_PistolEnemy = 0.4665f;
  // Just under five frames of 1/60 second, which make 0.0833. A value above that would reach into
  // a sixth frame at this rate.
  static constexpr float _shotDurationValue_Automat = 0.083f;
  static constexpr float _shotDurationValue_ShotgunBeforeShot = 0.366f;
  static constexpr float _shotDurationValue_ShotgunAfterShot = 0.366f;
  static constexpr float _shotDurationValue_GrenadeBeforeThrow = 0.73f;
  static constexpr float _shotDurationValue_GrenadeAfterThrow = 1.47f;
  static constexpr float _shotDurationValue_RifleBeforeShot = 1.0f;
  static constexpr float _shotDurationValue_RifleShot = 0.183f;
  static constexpr float _shotDurationValue_RifleAfterShot = 0.366f;
  static constexpr float ReloadingDuration_Pistol = 1.0f;
  static constexpr float ReloadingDuration_Automat = 0.5f;
  // The sum of the two shotgun phases, 0.366 + 0.366. The rifle's 1.549 is likewise 1.0 + 0.183 +
  // 0.366, and the grenade's 2.2 is 0.73 + 1.47. Only the results are written, so a changed phase
  // must be added up again by hand.
  static constexpr float ReloadingDuration_Shotgun = 0.732f;
  static constexpr float ReloadingDuration_Rifle = 1.549f;
  static constexpr float ReloadingDuration_Grenade = 2.2f;
  static constexpr float DurationValue_DelayBeforeAttack = 0.5f;
  // Far shorter than a frame of 1/60 second, so at that rate raising it by a few thousandths still
  // keeps it within one frame.
  static constexpr float DurationValue_DelayAfterAttack = 0.001f;
  // The wait _waitTimeFor_ImpulsingBack is 0.275, slightly longer than this. If both start
  // together, the wait ends 0.025 seconds after the push; keep that order when changing either.
  static constexpr float _DurationValue_ImpulseBack = 0.25f;
  // Has its twin in the wait of the same name below. The general _waitTimeFor_MoveToUnderground is
  // a separate value of 1 second.
  static constexpr float MoveEnemyToUndergroundAfterHitByCar = 2.0f;
  static constexpr float DurationValue_DropOffFromTransport = 0.2f;
  static constexpr float DurationValue_DisableDestroyedColliders = 0.5f;

  // Shared waits, seconds of game time; every routine that pauses on one uses the same object.
  static constexpr WaitForSeconds WaitTimeFor_SquadVisibilityCheck{0.25f};
  // A routine that pauses on this between searches makes fewer than seven of them per second of
  // game time (1 / 0.15 is about 6.7).
  static constexpr WaitForSeconds _waitTimeFor_FindEnemies{0.15f};
  static constexpr WaitForSeconds _waitTimeFor_MeleeAttackBefore{0.4165f};
  static constexpr WaitForSeconds _waitTimeFor_MeleeAttackAfter{0.7165f};
  static constexpr WaitForSeconds _waitTimeFor_PistolShot{0.23325f};
  static constexpr WaitForSeconds _waitTimeFor_PistolShotEnemy{0.4665f};
  // Sets a ceiling on the rate: a routine that pauses on this once per shot cannot exceed about 12
  // shots a second (1 / 0.083).
  static constexpr WaitForSeconds _waitTimeFor_AutomatShot{0.083f};
  static constexpr WaitForSeconds _waitTimeFor_ShotgunShotBefore{0.366f};
  static constexpr WaitForSeconds _waitTimeFor_ShotgunShotAfter{0.366f};
  static constexpr WaitForSeconds _waitTimeFor_GrenadeShotBeforeThrow{0.73f};
  static constexpr WaitForSeconds _waitTimeFor_GrenadeShotAfterThrow{1.47f};
  static constexpr WaitForSeconds _waitTimeFor_RifleShotBefore{1.0f};
  static constexpr WaitForSeconds _waitTimeFor_RifleShot{0.183f};
  static constexpr WaitForSeconds _waitTimeFor_RifleShotAfter{0.366f};
  // Only the pistol and the automat have a reloading wait. For the other three weapons the
  // reloading duration equals the sum of the shot phases, whose waits stand above.
  static constexpr WaitForSeconds _waitTimeFor_WeaponReloading_Pistol{1.0f};
  static constexpr WaitForSeconds _waitTimeFor_WeaponReloading_Automat{0.5f};
  static constexpr WaitForSeconds WaitTimeFor_ShotgunDoubleShot{0.1f};
  static constexpr WaitForSeconds _smallDelayBeforeAttack{0.5f};
  static constexpr WaitForSeconds _smallDelayAfterAttack{0.001f};
  static constexpr WaitForSeconds _smallDelayAfterSwitchWeapon{0.001f};
  static constexpr WaitForSeconds _waitTimeFor_GrenadeDisabling{1.0f};
  static constexpr WaitForSeconds _waitTimeFor_Freezing{1.0f};
  static constexpr WaitForSeconds _waitTimeFor_ImpulsingBack{0.275f};
  static constexpr WaitForSeconds _waitTimeFor_HideSplashText{1.0f};
  static constexpr WaitForSeconds _waitTimeFor_MoveToUnderground{1.0f};
  static constexpr WaitForSeconds WaitTimeFor_MoveEnemyToUndergroundAfterHitByCar{2.0f};
  // The regeneration text in AbilityCatalogue says "every 5 seconds" as fixed text, so a new
  // period here would have to be written there too.
  static constexpr WaitForSeconds _waitTimeFor_AutomaticHealing{5.0f};
  static constexpr WaitForSeconds WaitTimeFor_ReturnBulletBackToPool{0.5f};
  static constexpr WaitForSeconds WaitTimeFor_DefibrillatorReloading{30.0f};
  static constexpr WaitForSeconds WaitTimeFor_MedicAutoHealingReloading{5.0f};
  static constexpr WaitForSeconds WaitTimeFor_ShooterDroneShot{0.2f};
  static constexpr WaitForSeconds WaitTimeFor_ForceBarrierDealingDamage{0.5f};
  static constexpr WaitForSeconds WaitTimeFor_MedicForceBarrierDealingDamage{0.5f};
  static constexpr WaitForSeconds WaitTimeFor_MolotovDealingDamage{0.5f};
  static constexpr WaitForSeconds WaitTimeFor_MolotovDisabling{2.0f};
  static constexpr WaitForSeconds WaitTimeFor_MolotovShot{5.0f};
  static constexpr WaitForSeconds WaitTimeFor_WaveOfFireShot{5.0f};
  static constexpr WaitForSeconds WaitTimeFor_DroneSawShot{2.0f};
  static constexpr WaitForSeconds WaitTimeFor_SpawnNewFreeUnit{0.25f};
  static constexpr WaitForSeconds WaitTimeFor_TransportDestroying{0.5f};
  static constexpr WaitForSeconds WaitTimeFor_AutoStopAfterLevelUp{1.0f};
  static constexpr WaitForSeconds WaitTimeFor_StartDisablingDestroyedColliders{2.0f};
  static constexpr WaitForSeconds WaitTimeFor_DisableDestroyedColliders{0.5f};
  static constexpr WaitForSeconds WaitTimeFor_DropItemsFromCrate{0.25f};
  // The same type as the quarter-second wait above, so a routine can be handed either one without
  // other changes.
  static constexpr WaitForSeconds WaitTimeFor_DropItemsWithoutDelay{0.0f};
  static constexpr WaitForSeconds WaitTimeFor_HideDroppedItem{0.5f};

  // Animation controller parameters.
  static constexpr const char* Anim_RunBool = "RunBool";
  // As with the other parameters, the text has to match the controller's parameter exactly,
  // including case. A misspelling still compiles.
  static constexpr const char* Anim_Death = "Death";
  static constexpr const char* Anim_Horizontal = "Horizontal";
  static constexpr const char* Anim_Vertical = "Vertical";
  static constexpr const char* Anim_ShootingBool = "ShootingBool";
  static constexpr const char* Anim_MeleeAttack = "MeleeAttack";
  static constexpr const char* Anim_PistolShot = "PistolShot";
  static constexpr const char* Anim_AutomatShot = "AutomatShot";
  static constexpr const char* Anim_ShotgunShot = "ShotgunShot";
  static constexpr const char* Anim_RifleShot = "RifleShot";
  static constexpr const char* Anim_GrenadeShot = "GrenadeShot";
  // There is an idle parameter for each of the six attack parameters above. The melee attack is
  // "MeleeAttack" and not "MeleeShot", so attack names cannot be built by adding "Shot" to a
  // weapon name.
  static constexpr const char* Anim_MeleeIdle = "MeleeIdle";
  static constexpr const char* Anim_PistolIdle = "PistolIdle";
  static constexpr const char* Anim_AutomatIdle = "AutomatIdle";
  static constexpr const char* Anim_ShotgunIdle = "ShotgunIdle";
  static constexpr const char* Anim_RifleIdle = "RifleIdle";
  static constexpr const char* Anim_GrenadeIdle = "GrenadeIdle";
  static constexpr const char* Anim_StunBool = "StunBool";
  static constexpr const char* Anim_Waving = "Waving";
  static constexpr const char* Anim_Taunt = "Taunt";
  static constexpr const char* Anim_RunFast = "RunFast";

  // Object tags.
  static constexpr const char* Tag_Untagged = "Untagged";
  // These are plain character pointers: comparing two with == compares addresses, so a tag has to
  // be compared by its text.
  static constexpr const char* Tag_Building = "Building";
  static constexpr const char* Tag_Transport = "Transport";
  static constexpr const char* Tag_PlayerController = "PlayerController";
  // The three squad panel tags shorten "SquadPanel" to "Sp" in the text. Objects must carry the
  // short form, not the constant's name.
  static constexpr const char* Tag_SquadPanelMainPlatform = "SpMainPlatform";
  static constexpr const char* Tag_SquadPanelInventoryPlatform = "SpInventoryPlatform";
  static constexpr const char* Tag_SquadPanelFreeUnit = "SpFreeUnit";

  // Persistent-store keys.
  static constexpr const char* Key_FirstStartParamsInit = "FirstStartParamsInit";
  // The text is what identifies a stored value. Changing it leaves the value saved under the old
  // key unread, and the game sees the new key as never set.
  static constexpr const char* Key_CurrentProgressionLevel = "CurrentProgressionLevel";
  // Places are numbered from 0, so the last of the three is Place_2.
  static constexpr const char* Key_PlayerArmyComposition_Place_0 = "PlayerArmyComposition_Place_0";
  static constexpr const char* Key_PlayerArmyComposition_Place_1 = "PlayerArmyComposition_Place_1";
  static constexpr const char* Key_PlayerArmyComposition_Place_2 = "PlayerArmyComposition_Place_2";
  static constexpr const char* Key_WeaponUnlockStatus_Shotgun = "WeaponUnlockStatus_Shotgun";
  static constexpr const char* Key_WeaponUnlockStatus_Automat = "WeaponUnlockStatus_Automat";
  static constexpr const char* Key_WeaponUnlockStatus_Grenade = "WeaponUnlockStatus_Grenade";
  static constexpr const char* Key_WeaponUnlockStatus_Rifle = "WeaponUnlockStatus_Rifle";
  // Unlike the unlock status keys, the level keys include the pistol, which makes five of them.
  static constexpr const char* Key_UnitLevel_Pistol = "UnitLevel_Pistol";
  static constexpr const char* Key_UnitLevel_Shotgun = "UnitLevel_Shotgun";
  static constexpr const char* Key_UnitLevel_Automat = "UnitLevel_Automat";
  static constexpr const char* Key_UnitLevel_Grenade = "UnitLevel_Grenade";
  static constexpr const char* Key_UnitLevel_Rifle = "UnitLevel_Rifle";
  static constexpr const char* Key_TutorialStarted = "TutorialStarted";
  static constexpr const char* Key_TutorialCompleted = "TutorialCompleted";
  static constexpr const char* Key_TutorialStepStartedPrefix = "TutorialStepStarted_";
  static constexpr const char* Key_TutorialStepCompletedPrefix = "TutorialStepCompleted_";
  static constexpr const char* Key_TutorialStep_Movement = "TutorialStep_";
  static constexpr const char* Key_TutorialStep_Shooting = "TutorialStep_Shooting";
  static constexpr const char* Key_TutorialStep_Objectives = "TutorialStep_Objectives";
  static constexpr const char* Key_TutorialStep_Transport = "TutorialStep_Transport";
  static constexpr const char* Key_TutorialStep_LevelUp = "TutorialStep_LevelUp";
  static constexpr const char* Key_CoinsBalance = "CoinsBalance";
  static constexpr const char* Key_TokensBalance = "TokensBalance";

  // Analytics event names.
  static constexpr const char* EventParameter_GameLoaded = "Game loaded";
  // The text itself is the event's name, so rewording it makes earlier and later events count as
  // two different ones.
  static constexpr const char* EventParameter_LobbyLoaded = "Lobby loaded";
  static constexpr const char* EventParameter_GameStarted = "Game started";
  static constexpr const char* EventParameter_LevelStarted = "Level started";
  static constexpr const char* EventParameter_LevelCompleted = "Level completed";
  static constexpr const char* EventParameter_LevelFailed = "Level failed";
  static constexpr const char* EventParameter_ObjectiveStarted = "Objective started";
  static constexpr const char* EventParameter_ObjectiveCompleted = "Objective completed";
  static constexpr const char* EventParameter_TransportBoarded = "Transport boarded";
  static constexpr const char* EventParameter_TransportExit = "Transport exit";
  static constexpr const char* EventParameter_TransportDestroyed = "Transport destroyed";
  static constexpr const char* EventParameter_LootCollected = "Loot collected";
  static constexpr const char* EventParameter_SquadLevelUp = "Squad level up";
  // Kept apart from the squad's level up: a class level belongs to one kind of unit, the squad
  // level to the whole squad.
  static constexpr const char* EventParameter_ClassLevelUp = "Class level up";
};
