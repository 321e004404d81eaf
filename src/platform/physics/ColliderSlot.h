#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMask.h"

class b2Body;
class b2Fixture;
class Collider;

// The physics world's record of an enabled collider.
struct ColliderSlot {
  Collider* collider = nullptr;  // nullptr: the slot is free
  b2Body* body = nullptr;        // its own body, or its rigid body's
  bool ownBody = false;
  uint32_t rigidbodySlot = UINT32_MAX;
  // Piece by piece; a large box piece is cut into tiles, one fixture each.
  std::vector<b2Fixture*> fixtures;
  // The pieces as placed in the body's frame (the frame fields are unused), and the heights.
  ColliderShape applied;
  // Its leaf in the query trees (tree -1: none).
  int queryTree = -1;
  uint32_t queryLeaf = UINT32_MAX;
  int layer = 0;  // the object's layer as last seen (possibly out of range)
  bool sensor = false;
  // A solid collider that follows its transform: whether its body is in the simulation, and the
  // last step it is needed there (a trigger or simulated body came near).
  bool seated = false;
  uint32_t neededUntil = 0;

  // Empties the record for reuse; the fixture list keeps its storage.
  void Reset() {
    std::vector<b2Fixture*> keep;
    keep.swap(fixtures);
    keep.clear();
    *this = ColliderSlot{};
    fixtures.swap(keep);
  }

  // Out-of-range layers count as the default layer.
  int effectiveLayer() const { return LayerMask::IsValidLayer(layer) ? layer : LayerMask::kDefaultLayer; }
};
