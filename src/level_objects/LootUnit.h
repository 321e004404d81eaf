#pragma once

#include "core/SharedTypes.h"

// One line of a container's contents: Amount items of ItemType at Level (skull variant 1-4, a
// coin's value).
struct LootUnit {
  DroppedItemType ItemType = DroppedItemType::Coin;
  int Level = 1;
  int Amount = 1;
};
