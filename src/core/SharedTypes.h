/*
 * Holds the integer identities that the other modules switch on, convert and index by. Each value
 * is written out so that inserting or moving a name does not silently renumber the rest.
 */
#pragma once

#include <cstdint>

// The enumerations shared across the game. Stored values are these integers.

// The weapon class of a squad unit and a few projectile kinds.
enum class WeaponType : int32_t {
  // The integer is also the row index in the table of WeaponClassValues.cpp, so changing a number
  // here means moving the row there.
  Melee = 0,
  Pistol = 1,
  Automat = 2,
  Rifle = 3,
  Shotgun = 4,
  Grenade = 5,
  DroneShooter = 6,
  Grenade_Shrapnel = 7,
  Medic = 8,
  // Must remain the highest value: the table's size check counts rows as Free plus one, and a type
  // added after it would silently get the fallback values.
  Free = 9,
};

// Who a health bar or floating text belongs to.
enum class UnitType : int32_t { Player = 0, Enemy = 1, Transport = 2, Transport_Abandoned = 3 };

enum class EnemyType : int32_t {
  None = 0,
  BaseZombie = 1,
  SmallZombie = 2,
  Tank = 3,
  FastZombie = 4,
  Strongman = 5,
  Boss = 6,
  Shooter = 7,
  BulldemonBoss = 8,
};

// Abilities of one weapon class.
enum class UnitAbilityType : int32_t {
  // The prefix in a name is not evaluated by code. Helper::GetWeaponTypeByUnitAbility ties
  // abilities to classes by explicit cases, so a new ability must be added there too.
  Shotgun_IncreaseImpulse = 0,
  Shotgun_IncreaseDamage = 1,
  Shotgun_IncreaseMagazine = 2,
  Shotgun_DoubleShot = 3,
  Automat_DroneSaw = 4,
  Automat_DroneShooter = 5,
  Automat_DroneSawUp = 6,
  Automat_DroneShooterUp = 7,
  Automat_ForceBarrier = 8,
  Grenade_Shrapnel = 9,
  Grenade_Molotov = 10,
  Grenade_Multicast = 11,
  Grenade_Cluster = 12,
  Grenade_Stun = 13,
  Grenade_StunUp = 14,
  Pistol_FreezeShot = 15,
  Pistol_AoeFreezeShot = 16,
  Pistol_RicochetShot = 17,
  Pistol_MultiRicochetShot = 18,
  Rifle_Penetration = 19,
  Rifle_PenetrationUp = 20,
  Rifle_AimedShot = 21,
  Rifle_AimedShotUp = 22,
  Medic_AutoHealing = 23,
  Medic_Defibrillator = 24,
  Medic_ForceBarrier = 25,
  Medic_ForceBarrierUp = 26,
  Arsonist_Molotov = 27,
};

// Abilities of the whole squad.
enum class ArmyAbilityType : int32_t {
  AutoHealing = 0,
  IncreaseMaxHealth = 1,
  IncreaseDamage = 2,
  IncreaseArmor = 3,
  IncreaseSpeed = 4,
  IncreaseProjectileSpeed = 5,
  IncreaseGainedExperience = 6,
  IncreaseGainedCoins = 7,
  IncreaseDistanceForDrop = 8,
};

enum class EvolutionAbilityType : int32_t { Defibrillator = 0, DronesUpgrade = 1 };

enum class DroppedItemType : int32_t { Skull = 0, Coin = 1, HealthUp = 2, Magnet = 3, Token = 4 };

// Pooled particle effects.
enum class EffectType : int32_t {
  ZombieHit = 0,
  IceStun = 1,
  IceExplosion = 2,
  Healing = 3,
  Soul = 4,
  Stun = 5,
  BloodPuddle = 6,
  UnitAbility = 7,
  ArmyAbility = 8,
};

// Numbered independently of the grenade abilities: Cluster is 3 here and 12 in UnitAbilityType, so
// convert by name and not by cast.
enum class GrenadeType : int32_t { Standart = 0, Shrapnel = 1, Molotov = 2, Cluster = 3, ShrapnelMini = 4, Stun = 5 };

enum class TransportType : int32_t { Buggy = 0, Pickup = 1 };

// Kind of a level objective.
enum class ScenarioStageType : int32_t { NewUnit = 0, Transport = 1, Evacuation = 2 };

enum class WarningColor : int32_t { Green = 0, Blue = 1, Red = 2 };

enum class TutorialStep : int32_t {
  Started = 0,
  Movement = 1,
  Shooting = 2,
  Objectives = 3,
  Transport = 4,
  LevelUp = 5,
  Completed = 6,
};

// Counts from 0, while Helper::GetLobbySectionNumberByType counts from 1: Garage is 3 here and
// section 4 there.
enum class LobbySectionType : int32_t { Shop = 0, Squad = 1, Mission = 2, Garage = 3, Contracts = 4 };
