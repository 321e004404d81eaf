#pragma once

#include "core/Layers.h"
#include "platform/physics/LayerMask.h"

class GameObject;
class TemplateReader;

// The "Level" template kind: a level layout ("Levels/Level1" ... "Levels/Level5").
//
// File format (JSON; lengths in world units, y up, the ground in the x-z plane, angles in
// degrees about y, times in seconds; "!" marks a required field; a point is [x, y, z]):
//
//   "kind"!                 "Level"
//   "ground"!               {"center"!, "size"! (each extent up to 400), "color"}: the walkable
//                           box; its top is the floor
//   "buildings", "walls", "props"
//                           [{"center"!, "size"!, "yaw", "color"}]: solid boxes tagged "Building"
//                           on the Building layer; the navigation mesh keeps clear of them
//   "roads"                 [{"center"!, "size"!, "yaw", "color"}]: markings, no collider
//   "spawnPoint"!           the squad's start point
//   "scenarioStages"!       [{"stageType"!: "NewUnit" | "Transport" | "Evacuation", "point"!}]
//                           in order; the last and only the last is "Evacuation"
//   "newUnitsTypes"         ["Pistol" | "Shotgun" | "Automat" | "Grenade" | "Rifle", ...]: one
//                           per "NewUnit" stage at least
//   "enemiesSpawnPoints"    [{"position"!, "activationDiameter"! (2..200), "enemyType"!
//                           (BaseZombie, SmallZombie, Tank, FastZombie, Strongman, Shooter,
//                           BulldemonBoss), "enemiesCount"! (1..50), "spawnPeriodicity"!
//                           (0.1..120), "spawnDuration"! (1..600), "hPMultiplier" (1; 0.1..100),
//                           "minLeftEnemies" (0; 0..100)}]
//   "transportSpawnPoints"  [{"position"!}]: places for spare vehicles
//   "destructionBlocks"     [{"center"!, "size"!, "yaw", "destroyedOnlyByTransport" (false),
//                           "forceValue" (300; 0..100000), "radiusValue" (5; 0..100),
//                           "obstacle" (true): carve the block out of the navigation mesh,
//                           "color" (of every piece),
//                           "pieces"! [{"center"! (in the block's space), "size"!, "yaw",
//                           "mass" (5; 0.01..10000)}]}]; the block's trigger reaches
//                           kBlockTriggerMargin beyond its size on every side, so that units
//                           kept off the carved hole still touch it
//   "lootableObjects"       [{"position"!, "lootUnits"! [{"itemType"!, "level" (1), "amount"!
//                           (1..100)}], "zoneRadius" (2.5; 0.5..20), "loadingTime" (2; 0.1..60),
//                           "dropItemMaxRadius" (3; 0.5..30), "dropPoint" ([0, 1, 0], in the
//                           container's space), "offsetForCanvas" ([0, 3, 0]),
//                           "offsetForDropOffRaycast" ([0, 200, 0]; y > 0),
//                           "raycastMaxDistance" (2000; 1..100000), "lightInitialIntensity"
//                           (1; 0..100), "lightDisablingDuration" (1; 0..60)}]
//   "initialDroppedItems"   [{"itemType"!, "level" (1), "point"!}]
//   "evacuationPointScale"! size multiplier of the evacuation zone (0.2..5)
//
// Colours are [r, g, b] in 0..1 or "#rrggbb"; without one each kind takes LevelLook's. Item
// types are "Skull" (level 1-3, or 4 for the experience chest), "Coin" (level = value,
// 1..1000), "HealthUp", "Magnet" and "Token" (level 1..1000, unused). A field the format does
// not name is a problem too. Every point (start, stages, spawn points, spare-vehicle points,
// containers, items) must lie within kMaxDistanceToMesh of the walkable navigation mesh, with
// the destructible blocks carved out, and the start must reach every stage, spawn point,
// spare-vehicle point and container on foot.
//
// The ground is on the Ground layer, blocks and their pieces on the Obstacle layer.
//
// The layout object holds LevelSampleScript; its children are the ground, the scenery, the
// points (stage and item points as bare transforms), the spawn points, the blocks and the
// containers, and last the "NavMesh" object whose LevelGeometry builds the navigation mesh
// when the layout is switched on.
class LevelLayoutBuilder {
 public:
  static constexpr float kMaxDistanceToMesh = 1.0f;
  static constexpr float kBlockTriggerMargin = 1.0f;
  // What rays straight down hit in a layout (containers' item landing): ground and scenery.
  static constexpr int kLandingRayMask = LayerMask::MaskOf(Layers::Ground) | LayerMask::MaskOf(Layers::Building);

  // The kind's builder: the layout object, inactive; nullptr when the file has any problem
  // (the catalogue logs them).
  static GameObject* Build(const TemplateReader& data);
  // The kind's checker: builds the layout aside, reports every problem and throws it away.
  // Runs an engine of its own when none is running.
  static void Check(const TemplateReader& data);

 private:
  class Assembly;
};
