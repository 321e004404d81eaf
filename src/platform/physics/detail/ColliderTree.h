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
// has loosened it to twice its built size. Each node has up to four children; a build splits the
// leaves at the median of their centres, so the hierarchy is balanced. Walks are iterative and
// allocate nothing.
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
  static constexpr int kWidth = 4;
  // A node holds the boxes of up to four children, axis by axis so that they are tested together.
  // A child is a node index (>= 0), ~leaf id (< 0) or kNone, whose box is empty.
  struct Node {
    float minX[kWidth];
    float minY[kWidth];
    float maxX[kWidth];
    float maxY[kWidth];
    int32_t child[kWidth];
  };
  struct Leaf {
    b2AABB box;
    uint32_t item = 0;
    bool live = false;
    bool loose = false;  // waiting in _loose, outside the hierarchy
  };
  // A leaf being built into the hierarchy, with its centre.
  struct Building {
    uint32_t leaf;
    b2Vec2 center;
  };
  static constexpr int32_t kNone = INT32_MAX;
  static constexpr int32_t kEmpty = INT32_MIN;  // the root of a hierarchy without leaves
  // Every split at least halves the leaves, so a hierarchy of any leaf count that fits in memory
  // is at most this deep.
  static constexpr int kMaxDepth = 32;
  static constexpr int kStackSize = (kWidth - 1) * kMaxDepth + 1;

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
  static b2AABB EmptyBox() {
    b2AABB box;
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    return box;
  }
  static b2AABB BoxOf(const Node& node);
  static void SetChild(Node& node, int i, int32_t child, const b2AABB& box);

  void Rebuild();
  int32_t Build(std::size_t begin, std::size_t end, b2AABB& box);
  std::size_t SplitAtMedian(std::size_t begin, std::size_t end);
  void Refit();

  std::vector<Leaf> _leaves;
  std::vector<uint32_t> _freeLeaves;
  std::vector<uint32_t> _loose;
  std::vector<Node> _nodes;  // each node before its children
  std::vector<Building> _order;
  int32_t _root = kEmpty;
  b2AABB _rootBox{};
  int _liveCount = 0;
  int _deadInHierarchy = 0;  // removed leaves the hierarchy still holds
  float _builtSize = 0.0f;   // sum of child box perimeters when built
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
  const bool rightward = inv.x >= 0.0f;
  const bool upward = inv.y >= 0.0f;
  int32_t stack[kStackSize];
  int count = 0;
  stack[count++] = _root;
  while (count > 0) {
    const Node& node = _nodes[static_cast<std::size_t>(stack[--count])];
    const float* nearX = rightward ? node.minX : node.maxX;
    const float* farX = rightward ? node.maxX : node.minX;
    const float* nearY = upward ? node.minY : node.maxY;
    const float* farY = upward ? node.maxY : node.minY;
    float enters[kWidth];
    bool hits[kWidth];
    for (int i = 0; i < kWidth; ++i) {
      const float inX = (nearX[i] - p1.x) * inv.x;
      const float outX = (farX[i] - p1.x) * inv.x;
      const float inY = (nearY[i] - p1.y) * inv.y;
      const float outY = (farY[i] - p1.y) * inv.y;
      enters[i] = inX > inY ? inX : inY;
      const float exit = outX < outY ? outX : outY;
      hits[i] = (enters[i] <= exit) & (exit >= 0.0f) & (enters[i] <= maxFraction);
    }
    // The children hit, nearest first: leaves are visited in that order, nodes stacked so that
    // the nearest comes off first.
    int order[kWidth];
    int hitCount = 0;
    for (int i = 0; i < kWidth; ++i) {
      if (!hits[i]) continue;
      int k = hitCount++;
      for (; k > 0 && enters[order[k - 1]] > enters[i]; --k) order[k] = order[k - 1];
      order[k] = i;
    }
    for (int k = 0; k < hitCount; ++k) {
      const int i = order[k];
      if (node.child[i] >= 0 || enters[i] > maxFraction) continue;
      maxFraction = visit(_leaves[static_cast<std::size_t>(~node.child[i])].item);
      if (maxFraction == 0.0f) return;
    }
    for (int k = hitCount - 1; k >= 0; --k) {
      const int i = order[k];
      if (node.child[i] < 0 || enters[i] > maxFraction) continue;
      assert(count < kStackSize);
      stack[count++] = node.child[i];
    }
  }
}

template <typename Visit>
bool ColliderTree::Query(const b2AABB& box, Visit&& visit) const {
  for (uint32_t leaf : _loose)
    if (b2TestOverlap(_leaves[leaf].box, box) && !visit(_leaves[leaf].item)) return false;
  if (_root == kEmpty || !b2TestOverlap(_rootBox, box)) return true;
  if (_root < 0) return visit(_leaves[static_cast<std::size_t>(~_root)].item);
  int32_t stack[kStackSize];
  int count = 0;
  stack[count++] = _root;
  while (count > 0) {
    const Node& node = _nodes[static_cast<std::size_t>(stack[--count])];
    for (int i = 0; i < kWidth; ++i) {
      if (node.minX[i] > box.upperBound.x || node.maxX[i] < box.lowerBound.x || node.minY[i] > box.upperBound.y ||
          node.maxY[i] < box.lowerBound.y) {
        continue;
      }
      if (node.child[i] >= 0) {
        assert(count < kStackSize);
        stack[count++] = node.child[i];
      } else if (!visit(_leaves[static_cast<std::size_t>(~node.child[i])].item)) {
        return false;
      }
    }
  }
  return true;
}
