#pragma once

#include "platform/physics/LayerMask.h"

// The physics layers of a level layout's scenery. Rays straight down (the squad's walking check,
// item landing, vehicle drop-off) hit both and read the "Building" tag of what they find.
class LevelLayers {
 public:
  // The walkable ground: found by queries, touches no other collider.
  static constexpr int kGround = 8;
  // Buildings, walls and props: solid boxes tagged "Building".
  static constexpr int kBuilding = 9;
  static constexpr const char* kGroundName = "Ground";
  static constexpr const char* kBuildingName = "Building";
  static constexpr int kGroundAndBuildingsMask = LayerMask::MaskOf(kGround) | LayerMask::MaskOf(kBuilding);

  // Names both layers and takes the ground out of every contact. Cheap when already applied.
  static void Apply();
};
