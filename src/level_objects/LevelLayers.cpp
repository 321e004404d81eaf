/*
 * Names the two scenery layers and stops the ground layer colliding with every layer, itself
 * included, writing only settings that differ.
 */
#include "level_objects/LevelLayers.h"

#include "platform/physics/Physics.h"

void LevelLayers::Apply() {
  if (LayerMask::LayerToName(kGround) != kGroundName) LayerMask::SetLayerName(kGround, kGroundName);
  if (LayerMask::LayerToName(kBuilding) != kBuildingName) LayerMask::SetLayerName(kBuilding, kBuildingName);
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
    if (!Physics::GetIgnoreLayerCollision(kGround, layer)) Physics::IgnoreLayerCollision(kGround, layer);
  }
}
