#include "core/Layers.h"

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

void Layers::Register() {
  LayerMask::SetLayerName(Ground, "Ground");
  LayerMask::SetLayerName(Building, "Building");
  LayerMask::SetLayerName(Player, "Player");
  LayerMask::SetLayerName(Enemy, "Enemy");
  LayerMask::SetLayerName(Transport, "Transport");
  LayerMask::SetLayerName(Item, "Item");
  LayerMask::SetLayerName(Obstacle, "Obstacle");
  LayerMask::SetLayerName(Platform, "Platform");
  // Zombies are kept apart by navigation; contacts among thousands of them would dominate the
  // physics step. Items are collected by distance and touch nothing.
  Physics::IgnoreLayerCollision(Enemy, Enemy, true);
  for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(Item, layer, true);
  // The ground is found by rays straight down; everything stands on it, inside its footprint, so
  // it touches nothing.
  for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(Ground, layer, true);
}
