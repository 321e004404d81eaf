#pragma once

#include <cstdint>

// Every sound effect of the game; each is synthesised at start-up by GameSoundBank.
enum class GameSoundKind : uint8_t {
  ShotPistol = 0,
  ShotAutomat = 1,
  ShotRifle = 2,
  ShotShotgun = 3,
  GrenadeLaunch = 4,
  GrenadeBlast = 5,
  HitZombie = 6,
  HitSoldier = 7,
  ZombieGroan = 8,
  ZombieDeath = 9,
  PickUpExperience = 10,
  PickUpCoin = 11,
  PickUpToken = 12,
  PickUpHealth = 13,
  PickUpMagnet = 14,
  SquadLevelUp = 15,
  CardPick = 16,
  SurvivorFreed = 17,
  VehicleEngine = 18,
  VehicleCrash = 19,
  EvacuationSiren = 20,
  CountdownTick = 21,
  InterfaceClick = 22,
  Count = 23,
};

// The music loops.
enum class GameMusic : uint8_t {
  Level = 0,
  Lobby = 1,
  Count = 2,
};
