#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMask.h"

class b2Body;
class b2Fixture;
class Collider;
class Transform;

// The physics world's record of an enabled collider.
struct ColliderSlot {
  // What the trigger pass reads of every collider it meets comes first, together.
  Collider* collider = nullptr;  // nullptr: the slot is free
  uint32_t rigidbodySlot = UINT32_MAX;
  bool ownBody = false;
  bool sensor = false;
  bool fixed = false;  // static
  // The root of its transform's hierarchy as of its last placing: colliders under different
  // roots are never one's ancestor of the other's.
  const Transform* root = nullptr;
  // The body's frame on the plane: position, angle and the angle's cosine and sine.
  Vector2 position;
  float angle = 0.0f;
  float cos = 1.0f;
  float sin = 0.0f;
  // The pieces as placed in the body's frame (the frame fields are unused), and the heights.
  ColliderShape applied;
  // Its rigid body's body, or its own; a follower has its own only while seated.
  b2Body* body = nullptr;
  // Piece by piece; a large box piece is cut into tiles, one fixture each.
  std::vector<b2Fixture*> fixtures;
  // Its leaf in the query trees (tree -1: none).
  int queryTree = -1;
  uint32_t queryLeaf = UINT32_MAX;
  int layer = 0;  // the object's layer as last seen (possibly out of range)
  // A follower (a solid collider on a body of its own that follows its transform): whether it
  // is seated (has a body in the simulation), and the last step it is needed there.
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
