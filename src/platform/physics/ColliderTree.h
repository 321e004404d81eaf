#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

// A bounding-box hierarchy over the colliders of one layer and kind, for queries.
//
// Boxes are tight. Moving a collider rewrites its leaf; the hierarchy is refitted before the
// next query. Colliders added since the last build wait in a short list that queries scan; the
// hierarchy is rebuilt when that list or the share of removed leaves grows, or when refitting
// has loosened it to twice its built size. Walks are iterative and allocate nothing.
class ColliderTree {
 public:
  static constexpr uint32_t kNoLeaf = UINT32_MAX;

  // A new leaf for `item`; its id stays until Remove.
  uint32_t Add(uint32_t item, const b2AABB& box);
  void Move(uint32_t leaf, const b2AABB& box);
  void Remove(uint32_t leaf);
  int size() const { return _liveCount; }

  // Brings the hierarchy up to date with the changes since the last call; walks need it.
  void Refresh();

  // Calls visit(item) for each leaf whose box the segment p1 + t·(p2 − p1), 0 ≤ t ≤ maxFraction,
  // crosses; visit returns the new maxFraction, which clips the rest of the walk (0 ends it).
  // Nearer boxes come first.
  template <typename Visit>
  void RayCast(b2Vec2 p1, b2Vec2 p2, float maxFraction, Visit&& visit) const;

  // Calls visit(item) for each leaf whose box overlaps `box`, until visit returns false; returns
  // false when it was stopped.
  template <typename Visit>
  bool Query(const b2AABB& box, Visit&& visit) const;

 private:
  // A child is a node index (>= 0) or ~leaf id (< 0).
  struct Node {
    b2AABB box[2];
    int32_t child[2];
  };
  struct Leaf {
    b2AABB box;
    uint32_t item = 0;
    bool live = false;
    bool loose = false;  // waiting in _loose, outside the hierarchy
  };
  static constexpr int32_t kEmpty = INT32_MAX;
  // A built hierarchy is balanced; this bounds its depth for any leaf count that fits in memory.
  static constexpr int kMaxDepth = 64;

  static float InverseOf(float d) { return std::fabs(d) > 1e-30f ? 1.0f / d : 1e30f; }
  // Where the segment p + t·d, with inv the inverse of d, enters the box; false when it misses
  // it for 0 ≤ t ≤ maxFraction. An empty box (lower above upper) is always missed.
  static bool Enters(const b2AABB& box, b2Vec2 p, b2Vec2 inv, float maxFraction, float& enter) {
    const float nearX = ((inv.x >= 0.0f ? box.lowerBound.x : box.upperBound.x) - p.x) * inv.x;
    const float farX = ((inv.x >= 0.0f ? box.upperBound.x : box.lowerBound.x) - p.x) * inv.x;
    const float nearY = ((inv.y >= 0.0f ? box.lowerBound.y : box.upperBound.y) - p.y) * inv.y;
    const float farY = ((inv.y >= 0.0f ? box.upperBound.y : box.lowerBound.y) - p.y) * inv.y;
    enter = std::max(nearX, nearY);
    const float exit = std::min(farX, farY);
    return enter <= exit && exit >= 0.0f && enter <= maxFraction;
  }
  // The smallest box holding both; an empty box adds nothing.
  static b2AABB Union(const b2AABB& a, const b2AABB& b) {
    b2AABB box;
    box.Combine(a, b);
    return box;
  }
  static b2AABB EmptyBox() {
    b2AABB box;
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    return box;
  }

  void Rebuild();
  int32_t Build(std::size_t begin, std::size_t end, b2AABB& box);
  void Refit();

  std::vector<Leaf> _leaves;
  std::vector<uint32_t> _freeLeaves;
  std::vector<uint32_t> _loose;
  std::vector<Node> _nodes;     // each node before its children
  std::vector<uint32_t> _order;  // leaves being built
  int32_t _root = kEmpty;
  b2AABB _rootBox{};
  int _liveCount = 0;
  int _deadInHierarchy = 0;  // removed leaves the hierarchy still holds
  float _builtSize = 0.0f;   // sum of node perimeters when built
  bool _moved = false;       // a leaf of the hierarchy moved since the last refit
};

template <typename Visit>
void ColliderTree::RayCast(b2Vec2 p1, b2Vec2 p2, float maxFraction, Visit&& visit) const {
  const b2Vec2 d = p2 - p1;
  const b2Vec2 inv(InverseOf(d.x), InverseOf(d.y));
  float enter = 0.0f;
  for (uint32_t leaf : _loose) {
    if (!Enters(_leaves[leaf].box, p1, inv, maxFraction, enter)) continue;
    maxFraction = visit(_leaves[leaf].item);
    if (maxFraction == 0.0f) return;
  }
  if (_root == kEmpty || !Enters(_rootBox, p1, inv, maxFraction, enter)) return;
  if (_root < 0) {
    visit(_leaves[static_cast<std::size_t>(~_root)].item);
    return;
  }
  int32_t stack[kMaxDepth + 1];
  int count = 0;
  stack[count++] = _root;
  while (count > 0) {
    const Node& node = _nodes[static_cast<std::size_t>(stack[--count])];
    float enters[2];
    bool hits[2] = {Enters(node.box[0], p1, inv, maxFraction, enters[0]),
                    Enters(node.box[1], p1, inv, maxFraction, enters[1])};
    const int first = hits[0] && hits[1] && enters[1] < enters[0] ? 1 : 0;
    // Leaves are visited at once, nearer first; nodes are stacked so that the nearer comes off first.
    for (int k = 0; k < 2; ++k) {
      const int i = k == 0 ? first : 1 - first;
      if (!hits[i] || node.child[i] >= 0) continue;
      if (enters[i] > maxFraction) continue;
      maxFraction = visit(_leaves[static_cast<std::size_t>(~node.child[i])].item);
      if (maxFraction == 0.0f) return;
    }
    for (int k = 1; k >= 0; --k) {
      const int i = k == 0 ? first : 1 - first;
      if (hits[i] && node.child[i] >= 0 && enters[i] <= maxFraction) {
        assert(count < kMaxDepth + 1);
        stack[count++] = node.child[i];
      }
    }
  }
}

template <typename Visit>
bool ColliderTree::Query(const b2AABB& box, Visit&& visit) const {
  for (uint32_t leaf : _loose)
    if (b2TestOverlap(_leaves[leaf].box, box) && !visit(_leaves[leaf].item)) return false;
  if (_root == kEmpty || !b2TestOverlap(_rootBox, box)) return true;
  if (_root < 0) return visit(_leaves[static_cast<std::size_t>(~_root)].item);
  int32_t stack[kMaxDepth + 1];
  int count = 0;
  stack[count++] = _root;
  while (count > 0) {
    const Node& node = _nodes[static_cast<std::size_t>(stack[--count])];
    for (int i = 0; i < 2; ++i) {
      if (!b2TestOverlap(node.box[i], box)) continue;
      if (node.child[i] >= 0) {
        assert(count < kMaxDepth + 1);
        stack[count++] = node.child[i];
      } else if (!visit(_leaves[static_cast<std::size_t>(~node.child[i])].item)) {
        return false;
      }
    }
  }
  return true;
}
