/*
 * Keeps items' boxes in a binary tree that stays usable while the boxes change. Add, Move and
 * Remove only edit leaves and note what changed; Refresh, which has to run before a walk, then
 * either refits the boxes in place or rebuilds the whole tree. New leaves sit in the loose list
 * until a rebuild takes them in. Leaf ids index _leaves and survive rebuilds, because Build
 * reorders only _order.
 */
#include "platform/physics/ColliderTree.h"

namespace {

// At most this many colliders added since the last build are scanned one by one by queries.
constexpr std::size_t kMaxLoose = 8;
// A refit that grows the boxes of the hierarchy past this factor of their built size rebuilds it.
constexpr float kMaxLoosening = 2.0f;

// An empty box has its lower bound above its upper one and would give a negative perimeter;
// counting it as zero keeps removed leaves out of the size sums.
float PerimeterOf(const b2AABB& box) {
  return box.lowerBound.x <= box.upperBound.x ? box.GetPerimeter() : 0.0f;
}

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
  l.box = box;
  // Walks read a loose leaf's box directly, so only a leaf inside the hierarchy leaves ancestor
  // boxes stale.
  if (!l.loose) _moved = true;
}

void ColliderTree::Remove(uint32_t leaf) {
  Leaf& l = _leaves[leaf];
  l.live = false;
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
  const int held = _liveCount - static_cast<int>(_loose.size()) + _deadInHierarchy;
  // held counts the hierarchy's leaves, live and dead. With 30 live, 2 of them loose, and 10 dead,
  // held is 38 and 10 * 4 = 40 exceeds it, so the tree is rebuilt.
  if (_loose.size() > kMaxLoose || _deadInHierarchy * 4 > held) {
    Rebuild();
  } else if (_moved) {
    Refit();
  }
}

void ColliderTree::Refit() {
  _moved = false;
  float size = 0.0f;
  // Build stores a node before its children, so going backwards finds both child boxes already
  // refitted.
  for (std::size_t n = _nodes.size(); n-- > 0;) {
    Node& node = _nodes[n];
    for (int i = 0; i < 2; ++i) {
      const int32_t c = node.child[i];
      const auto index = static_cast<std::size_t>(c < 0 ? ~c : c);
      node.box[i] = c < 0 ? _leaves[index].box : Union(_nodes[index].box[0], _nodes[index].box[1]);
      size += PerimeterOf(node.box[i]);
    }
  }
  if (_root == kEmpty) return;
  _rootBox = _root < 0 ? _leaves[static_cast<std::size_t>(~_root)].box
                       : Union(_nodes[static_cast<std::size_t>(_root)].box[0], _nodes[static_cast<std::size_t>(_root)].box[1]);
  // The floor of 1 keeps a tree of tiny boxes from being rebuilt over growth that is small in
  // absolute terms.
  if (size > kMaxLoosening * std::max(_builtSize, 1.0f)) Rebuild();
}

void ColliderTree::Rebuild() {
  _order.clear();
  _freeLeaves.clear();
  for (uint32_t i = 0; i < _leaves.size(); ++i) {
    Leaf& l = _leaves[i];
    l.loose = false;
    if (l.live) {
      _order.push_back(i);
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
  for (const Node& node : _nodes) _builtSize += PerimeterOf(node.box[0]) + PerimeterOf(node.box[1]);
}

// Splits the leaves at the median of their centres along the longer side of the spread of the
// centres: the hierarchy is balanced.
int32_t ColliderTree::Build(std::size_t begin, std::size_t end, b2AABB& box) {
  if (end - begin == 1) {
    const uint32_t leaf = _order[begin];
    box = _leaves[leaf].box;
    return ~static_cast<int32_t>(leaf);
  }
  b2AABB centres = EmptyBox();
  for (std::size_t i = begin; i < end; ++i) {
    const b2Vec2 c = _leaves[_order[i]].box.GetCenter();
    centres.lowerBound = b2Min(centres.lowerBound, c);
    centres.upperBound = b2Max(centres.upperBound, c);
  }
  const b2Vec2 spread = centres.upperBound - centres.lowerBound;
  const int axis = spread.x >= spread.y ? 0 : 1;
  const std::size_t mid = begin + (end - begin) / 2;
  // Splitting by position rather than by coordinate gives both halves at least one leaf even when
  // all centres coincide, so the recursion ends.
  std::nth_element(_order.begin() + static_cast<std::ptrdiff_t>(begin), _order.begin() + static_cast<std::ptrdiff_t>(mid),
                   _order.begin() + static_cast<std::ptrdiff_t>(end), [this, axis](uint32_t a, uint32_t b) {
                     const b2Vec2 ca = _leaves[a].box.GetCenter();
                     const b2Vec2 cb = _leaves[b].box.GetCenter();
                     return axis == 0 ? ca.x < cb.x : ca.y < cb.y;
                   });
  const auto index = static_cast<int32_t>(_nodes.size());
  _nodes.emplace_back();
  b2AABB first;
  b2AABB second;
  const int32_t a = Build(begin, mid, first);
  const int32_t b = Build(mid, end, second);
  // Taken only after both recursive calls, since their emplace_back can move _nodes and leave an
  // earlier reference dangling.
  Node& node = _nodes[static_cast<std::size_t>(index)];
  node.box[0] = first;
  node.box[1] = second;
  node.child[0] = a;
  node.child[1] = b;
  box = Union(first, second);
  return index;
}
