#pragma once

#include "core/Layers.h"
#include "platform/physics/LayerMask.h"

// The masks of the squad's rays over the game's layers.
namespace SquadLayers {

// The walking step's ground check: what the squad may stand on or must not enter.
constexpr int GroundCheckMask() { return LayerMask::MaskOf(Layers::Ground) | LayerMask::MaskOf(Layers::Building); }
// A unit's line-of-sight and ground rays, handed on to its bullets and grenades.
constexpr int UnitHitMask() {
  return LayerMask::MaskOf(Layers::Ground) | LayerMask::MaskOf(Layers::Building) | LayerMask::MaskOf(Layers::Enemy) |
         LayerMask::MaskOf(Layers::Transport) | LayerMask::MaskOf(Layers::Obstacle);
}

}  // namespace SquadLayers
