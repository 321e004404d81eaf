#pragma once

#include "core/SharedTypes.h"

class Transform;

// An item lying on the ground when a level starts, authored in the layout. The point is a child
// of the layout object and lives as long as the layout.
struct InitialDroppedItems {
  DroppedItemType ItemType = DroppedItemType::Skull;
  // The item level handed to the catalogue: skull variant 1-3 or chest 4; a coin's value.
  int Level = 1;
  Transform* Point = nullptr;
};
