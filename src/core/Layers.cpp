#include "core/Layers.h"

#include "platform/physics/LayerMask.h"

void Layers::Register() {
  LayerMask::SetLayerName(Ground, "Ground");
  LayerMask::SetLayerName(Building, "Building");
  LayerMask::SetLayerName(Player, "Player");
  LayerMask::SetLayerName(Enemy, "Enemy");
  LayerMask::SetLayerName(Transport, "Transport");
  LayerMask::SetLayerName(Item, "Item");
  LayerMask::SetLayerName(Obstacle, "Obstacle");
  LayerMask::SetLayerName(Platform, "Platform");
}
