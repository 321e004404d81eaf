#pragma once

#include <box2d/box2d.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

#include "platform/physics/LayerMask.h"
#include "platform/physics/detail/ColliderTree.h"

struct ColliderSlot;

// The colliders as queries see them: a tree per layer for solid colliders and another for
// triggers, so that a query walks only the layers of its mask, and triggers only when it asks
// for them. A collider is one leaf, boxing all its pieces. Items are collider slot ids.
class QueryTrees {
 public:
  QueryTrees();
  QueryTrees(const QueryTrees&) = delete;
  QueryTrees& operator=(const QueryTrees&) = delete;
  ~QueryTrees();

  // Puts the collider of slot `id` with bounds `box` in the tree of its layer and kind, or
  // moves it there.
  void Place(uint32_t id, ColliderSlot& slot, const b2AABB& box);
  void Remove(ColliderSlot& slot);

  // Brings every tree up to date, after which walks only read them until the next change.
  void RefreshAll();

  // Calls visit(tree) for each tree holding colliders of a layer in `layerMask`, in the order of
  // the layers, solid before trigger; triggers only with `triggers`. Stops when visit returns
  // false.
  template <typename Visit>
  void Walk(int layerMask, bool triggers, Visit&& visit) {
    for (uint64_t trees = _occupied & TreesOf(layerMask, triggers); trees != 0; trees &= trees - 1) {
      ColliderTree& tree = *_trees[static_cast<std::size_t>(std::countr_zero(trees))];
      tree.Refresh();
      if (!visit(static_cast<const ColliderTree&>(tree))) return;
    }
  }

 private:
  static constexpr int kTreeCount = 2 * LayerMask::kLayerCount;

  // Tree 2·layer holds the layer's solid colliders, tree 2·layer + 1 its triggers.
  static int TreeOf(const ColliderSlot& slot);
  static uint64_t TreesOf(int layerMask, bool triggers);

  std::array<std::unique_ptr<ColliderTree>, kTreeCount> _trees;
  uint64_t _occupied = 0;  // bit t: tree t holds a collider
};
