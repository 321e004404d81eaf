/*
 * Supplies the valid layout that the layout tests build as it is or corrupt one field at a time.
 * Each call parses the text again, so a caller owns its copy and may change it freely. The tests
 * probe fixed coordinates, so moving anything here means adjusting the expectations there.
 */
#pragma once

#include <nlohmann/json.hpp>

// A small valid layout: 60 x 60 ground, a building at (10, 10), a walled pocket round
// (-15, -15) that cannot be entered, and one of everything a layout holds.
inline nlohmann::json SmallLayout() {
  // The ground is 1 thick and centred at -0.5, which puts its surface at 0, the height of the
  // authored points. The pocket's walls are 11 long but only 10 apart, so they overlap at the
  // corners and leave no gap; inside, x and z run from -19.5 to -10.5.
  return nlohmann::json::parse(R"({
    "kind": "Level",
    "ground": {"center": [0, -0.5, 0], "size": [60, 1, 60]},
    "buildings": [{"center": [10, 3, 10], "size": [8, 6, 8], "yaw": 15}],
    "walls": [
      {"center": [-15, 1, -20], "size": [11, 2, 1]}, {"center": [-15, 1, -10], "size": [11, 2, 1]},
      {"center": [-20, 1, -15], "size": [1, 2, 11]}, {"center": [-10, 1, -15], "size": [1, 2, 11]}
    ],
    "props": [{"center": [-5, 0.75, 5], "size": [2, 1.5, 4.5]}],
    "roads": [{"center": [0, 0.01, 0], "size": [8, 0.02, 56]}],
    "spawnPoint": [-20, 0, 20],
    "scenarioStages": [
      {"stageType": "NewUnit", "point": [0, 0, 20]},
      {"stageType": "Transport", "point": [20, 0, -5]},
      {"stageType": "Evacuation", "point": [20, 0, -20]}
    ],
    "newUnitsTypes": ["Shotgun"],
    "enemiesSpawnPoints": [
      {"position": [0, 0, 0], "activationDiameter": 24, "enemyType": "FastZombie", "enemiesCount": 3,
       "spawnPeriodicity": 2.5, "spawnDuration": 20, "hPMultiplier": 1.5, "minLeftEnemies": 1}
    ],
    "transportSpawnPoints": [{"position": [-20, 0, 0]}],
    "destructionBlocks": [
      {"center": [0, 0.6, -10], "size": [4, 1.2, 2], "destroyedOnlyByTransport": true, "forceValue": 700,
       "radiusValue": 6, "pieces": [{"center": [-1, 0, 0], "size": [1.9, 1.2, 1.9], "yaw": 10, "mass": 2},
                                    {"center": [1, 0, 0], "size": [1.9, 1.2, 1.9]}]}
    ],
    "lootableObjects": [
      {"position": [5, 0, 25], "loadingTime": 3, "dropItemMaxRadius": 4, "zoneRadius": 2,
       "lootUnits": [{"itemType": "Coin", "level": 1, "amount": 5}, {"itemType": "Skull", "level": 2, "amount": 3}]}
    ],
    "initialDroppedItems": [{"itemType": "Skull", "level": 3, "point": [-5, 0, 15]}],
    "evacuationPointScale": 1.25
  })");
}
