/*
 * Holds a four-way hierarchy of boxes over a changing set of leaves. Add, Move and Remove touch
 * only the leaf records, the loose list and the counters; Refresh later turns those changes into a
 * refit of the boxes or a full rebuild. Rebuild gathers the live leaves in _order, and Build
 * splits that range recursively, storing each node before its children. Refit relies on that order
 * to work from the last node back to the root. Leaf ids survive both, while node indices last only
 * until the next rebuild.
 */
#include "platform/physics/detail/ColliderTree.h"

namespace {

// At most this many colliders added since the last build are scanned one by one by queries.
constexpr std::size_t kMaxLoose = 8;
// A refit that grows the boxes of the hierarchy past this factor of their built size rebuilds it.
constexpr float kMaxLoosening = 2.0f;

// A removed leaf's box has its bounds reversed at the float limits, so the plain perimeter would
// overflow; it counts as 0 instead.
float PerimeterOf(const b2AABB& box) { return box.lowerBound.x <= box.upperBound.x ? box.GetPerimeter() : 0.0f; }

}  // namespace

uint32_t ColliderTree::Add(uint32_t item, const b2AABB& box) {
  uint32_t leaf;
  if (!_freeLeaves.empty()) {
    leaf = _freeLeaves.back();
    _freeLeaves.pop_back();
  } else {
    leaf = static_cast<uint32_t>(_leaves.size());
    _leaves.emplace_back();
  }
  // Taken only after emplace_back, which may move the leaves to new storage.
  Leaf& l = _leaves[leaf];
  l.box = box;
  l.item = item;
  l.live = true;
  l.loose = true;
  _loose.push_back(leaf);
  ++_liveCount;
  return leaf;
}

void ColliderTree::Move(uint32_t leaf, const b2AABB& box) {
  Leaf& l = _leaves[leaf];
  // An unchanged box leaves _moved alone, so colliders at rest cause no refit.
  if (l.box.lowerBound == box.lowerBound && l.box.upperBound == box.upperBound) return;
  l.box = box;
  if (!l.loose) _moved = true;
}

void ColliderTree::Remove(uint32_t leaf) {
  Leaf& l = _leaves[leaf];
  l.live = false;
  // The next refit copies this empty box into the parent node, so walks miss the leaf until a
  // rebuild drops it.
  l.box = EmptyBox();
  --_liveCount;
  if (l.loose) {
    l.loose = false;
    _loose.erase(std::find(_loose.begin(), _loose.end(), leaf));
    _freeLeaves.push_back(leaf);
  } else {
    // The hierarchy still names the leaf: it is reused only after the next build.
    ++_deadInHierarchy;
    _moved = true;
  }
}

void ColliderTree::Refresh() {
  // Counts the leaves the hierarchy names, live and removed. With 20 live, 4 of them loose, and 6
  // removed, held is 22; 6 * 4 = 24 exceeds it, so more than a quarter is dead and it is rebuilt.
  const int held = _liveCount - static_cast<int>(_loose.size()) + _deadInHierarchy;
  if (_loose.size() > kMaxLoose || _deadInHierarchy * 4 > held) {
    Rebuild();
  } else if (_moved) {
    Refit();
  }
}

// Unused children carry empty boxes, which change neither minimum nor maximum, so they need no
// test here.
b2AABB ColliderTree::BoxOf(const Node& node) {
  b2AABB box = EmptyBox();
  for (int i = 0; i < kWidth; ++i) {
    box.lowerBound = b2Min(box.lowerBound, b2Vec2(node.minX[i], node.minY[i]));
    box.upperBound = b2Max(box.upperBound, b2Vec2(node.maxX[i], node.maxY[i]));
  }
  return box;
}

void ColliderTree::SetChild(Node& node, int i, int32_t child, const b2AABB& box) {
  node.child[i] = child;
  node.minX[i] = box.lowerBound.x;
  node.minY[i] = box.lowerBound.y;
  node.maxX[i] = box.upperBound.x;
  node.maxY[i] = box.upperBound.y;
}

void ColliderTree::Refit() {
  _moved = false;
  float size = 0.0f;
  // Children lie after their parent, so going backwards each child node has its new boxes before
  // BoxOf reads it.
  for (std::size_t n = _nodes.size(); n-- > 0;) {
    Node& node = _nodes[n];
    for (int i = 0; i < kWidth; ++i) {
      const int32_t c = node.child[i];
      // kNone is a large positive number and would pass for a node index below.
      if (c == kNone) continue;
      // Leaf ids are stored inverted to stay negative: leaf 5 is held as -6, and ~(-6) gives 5
      // again.
      const b2AABB box = c < 0 ? _leaves[static_cast<std::size_t>(~c)].box : BoxOf(_nodes[static_cast<std::size_t>(c)]);
      SetChild(node, i, c, box);
      size += PerimeterOf(box);
    }
  }
  if (_root == kEmpty) return;
  _rootBox = _root < 0 ? _leaves[static_cast<std::size_t>(~_root)].box : BoxOf(_nodes[static_cast<std::size_t>(_root)]);
  // The floor of 1 keeps a hierarchy of very small boxes from being rebuilt at each slight move.
  if (size > kMaxLoosening * std::max(_builtSize, 1.0f)) Rebuild();
}

void ColliderTree::Rebuild() {
  _order.clear();
  // The free list is made anew from all dead leaves, which now include those the old hierarchy
  // still named.
  _freeLeaves.clear();
  for (uint32_t i = 0; i < _leaves.size(); ++i) {
    Leaf& l = _leaves[i];
    l.loose = false;
    if (l.live) {
      _order.push_back({i, l.box.GetCenter()});
    } else {
      _freeLeaves.push_back(i);
    }
  }
  _loose.clear();
  _nodes.clear();
  _deadInHierarchy = 0;
  _moved = false;
  _builtSize = 0.0f;
  if (_order.empty()) {
    _root = kEmpty;
    _rootBox = EmptyBox();
    return;
  }
  _root = Build(0, _order.size(), _rootBox);
  for (const Node& node : _nodes)
    for (int i = 0; i < kWidth; ++i)
      if (node.child[i] != kNone) _builtSize += 2.0f * (node.maxX[i] - node.minX[i] + node.maxY[i] - node.minY[i]);
}

// Orders the range about its median centre along the longer side of the spread of its centres;
// returns where the upper half starts.
std::size_t ColliderTree::SplitAtMedian(std::size_t begin, std::size_t end) {
  b2Vec2 lower(b2_maxFloat, b2_maxFloat);
  b2Vec2 upper(-b2_maxFloat, -b2_maxFloat);
  for (std::size_t i = begin; i < end; ++i) {
    lower = b2Min(lower, _order[i].center);
    upper = b2Max(upper, _order[i].center);
  }
  const bool alongX = upper.x - lower.x >= upper.y - lower.y;
  const std::size_t mid = begin + (end - begin) / 2;
  const auto first = _order.begin();
  // Only the halves matter, so a partial ordering is enough. The cut goes by count, so leaves that
  // share one centre are still divided and the recursion ends.
  std::nth_element(first + static_cast<std::ptrdiff_t>(begin), first + static_cast<std::ptrdiff_t>(mid),
                   first + static_cast<std::ptrdiff_t>(end), [alongX](const Building& a, const Building& b) {
                     return alongX ? a.center.x < b.center.x : a.center.y < b.center.y;
                   });
  return mid;
}

// Cuts the range into up to four parts, halving the largest part each time: the hierarchy is
// balanced.
int32_t ColliderTree::Build(std::size_t begin, std::size_t end, b2AABB& box) {
  if (end - begin == 1) {
    const uint32_t leaf = _order[begin].leaf;
    box = _leaves[leaf].box;
    return ~static_cast<int32_t>(leaf);
  }
  // Part p spans bounds[p] to bounds[p + 1]. Ten leaves go from {0, 10} to {0, 5, 10}, {0, 2, 5,
  // 10} and {0, 2, 5, 7, 10}: parts of 2, 3, 2 and 3.
  std::size_t bounds[kWidth + 1] = {begin, end};
  int parts = 1;
  while (parts < kWidth) {
    int largest = 0;
    for (int p = 1; p < parts; ++p)
      if (bounds[p + 1] - bounds[p] > bounds[largest + 1] - bounds[largest]) largest = p;
    if (bounds[largest + 1] - bounds[largest] < 2) break;
    const std::size_t mid = SplitAtMedian(bounds[largest], bounds[largest + 1]);
    for (int p = parts; p > largest; --p) bounds[p + 1] = bounds[p];
    bounds[largest + 1] = mid;
    ++parts;
  }
  // The node takes its place before the recursion, which puts it ahead of its children as Refit
  // needs.
  const auto index = static_cast<int32_t>(_nodes.size());
  _nodes.emplace_back();
  int32_t children[kWidth];
  b2AABB boxes[kWidth];
  for (int p = 0; p < kWidth; ++p) {
    if (p < parts) {
      children[p] = Build(bounds[p], bounds[p + 1], boxes[p]);
    } else {
      children[p] = kNone;
      boxes[p] = EmptyBox();
    }
  }
  // Looked up by index only now, since the recursive calls append to _nodes and may move it.
  Node& node = _nodes[static_cast<std::size_t>(index)];
  for (int p = 0; p < kWidth; ++p) SetChild(node, p, children[p], boxes[p]);
  box = BoxOf(node);
  return index;
}
