/*
 * Files collider leaves into trees and notes in each slot where its leaf is: queryTree and
 * queryLeaf must change together with the tree itself. The bits of _occupied follow which trees
 * hold leaves, so loops over them skip trees that were never created. Place and Remove raise
 * Physics::s_queryRevision when they change a tree.
 */
#include "platform/physics/detail/QueryTrees.h"

#include "platform/physics/Physics.h"
#include "platform/physics/detail/ColliderSlot.h"

QueryTrees::QueryTrees() = default;
QueryTrees::~QueryTrees() = default;

int QueryTrees::TreeOf(const ColliderSlot& slot) { return 2 * slot.effectiveLayer() + (slot.sensor ? 1 : 0); }

uint64_t QueryTrees::TreesOf(int layerMask, bool triggers) {
  // Spreads the 32 mask bits to the even bits of a 64-bit word.
  uint64_t solid = static_cast<uint32_t>(layerMask);
  // Mask 0b101 ends as 0x11, trees 0 and 4; with triggers it becomes 0x33, adding trees 1 and 5.
  solid = (solid | (solid << 16)) & 0x0000FFFF0000FFFFull;
  solid = (solid | (solid << 8)) & 0x00FF00FF00FF00FFull;
  solid = (solid | (solid << 4)) & 0x0F0F0F0F0F0F0F0Full;
  solid = (solid | (solid << 2)) & 0x3333333333333333ull;
  solid = (solid | (solid << 1)) & 0x5555555555555555ull;
  return triggers ? solid | (solid << 1) : solid;
}

void QueryTrees::Place(uint32_t id, ColliderSlot& slot, const b2AABB& box) {
  ++Physics::s_queryRevision;
  const int tree = TreeOf(slot);
  if (slot.queryTree == tree) {
    _trees[static_cast<std::size_t>(tree)]->Move(slot.queryLeaf, box);
    return;
  }
  // The layer or kind changed, or the slot had no leaf. The old leaf must go before queryTree and
  // queryLeaf are overwritten.
  Remove(slot);
  auto& t = _trees[static_cast<std::size_t>(tree)];
  if (!t) t = std::make_unique<ColliderTree>();
  slot.queryLeaf = t->Add(id, box);
  slot.queryTree = tree;
  _occupied |= uint64_t{1} << tree;
}

void QueryTrees::Remove(ColliderSlot& slot) {
  if (slot.queryTree < 0) return;
  ++Physics::s_queryRevision;
  ColliderTree& t = *_trees[static_cast<std::size_t>(slot.queryTree)];
  t.Remove(slot.queryLeaf);
  // The emptied tree stays allocated for the next Place.
  if (t.size() == 0) _occupied &= ~(uint64_t{1} << slot.queryTree);
  slot.queryTree = -1;
  slot.queryLeaf = ColliderTree::kNoLeaf;
}

void QueryTrees::RefreshAll() {
  for (uint64_t trees = _occupied; trees != 0; trees &= trees - 1)
    _trees[static_cast<std::size_t>(std::countr_zero(trees))]->Refresh();
}
