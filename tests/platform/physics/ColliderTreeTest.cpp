/*
 * Compares ColliderTree with brute force. The randomised test applies the same adds, moves and
 * removals to the tree and to a plain list of boxes, calls Refresh, then checks that box queries
 * and ray walks report the same items as a scan of the list. The last test checks that a visitor's
 * return value can end either walk early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/physics/detail/ColliderTree.h"

namespace {

b2AABB BoxAt(b2Vec2 center, b2Vec2 half) {
  b2AABB box;
  box.lowerBound = center - half;
  box.upperBound = center + half;
  return box;
}

b2AABB RandomBox() {
  const b2Vec2 center(Random::Range(-50.0f, 50.0f), Random::Range(-50.0f, 50.0f));
  // Mostly small, a few large, as with a crowd among buildings.
  const float size = Random::value() < 0.1f ? 12.0f : 1.0f;
  return BoxAt(center, b2Vec2(Random::Range(0.05f, size), Random::Range(0.05f, size)));
}

// Where the segment p → q first touches the box (clipped to t ≥ 0), by clipping it against each slab.
bool Touches(const b2AABB& box, b2Vec2 p, b2Vec2 q, float& enter) {
  const b2Vec2 d = q - p;
  float t0 = 0.0f;
  float t1 = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = axis == 0 ? box.lowerBound.x : box.lowerBound.y;
    const float hi = axis == 0 ? box.upperBound.x : box.upperBound.y;
    const float from = p(axis);
    const float step = d(axis);
    // Parallel to this slab, so the division below is impossible: the segment lies between the two
    // sides for its whole length or misses the box. The axis-aligned rays in the test reach this
    // branch.
    if (step == 0.0f) {
      if (from < lo || from > hi) return false;
      continue;
    }
    float a = (lo - from) / step;
    float b = (hi - from) / step;
    // A segment running towards lower values meets the high side first. After the swap a is the
    // way in and b the way out: from 0 to 10 against a side pair of 2 and 4 gives 0.2 and 0.4.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  enter = t0;
  return true;
}

// The test's own copy of one leaf: item is what visitors receive, leaf is the handle from Add
// needed by Move and Remove, and box must be updated with every Move or the scan goes stale.
struct Entry {
  uint32_t item;
  uint32_t leaf;
  b2AABB box;
};

// Rounds of adds, small moves, removals and moves across the field (which loosen the hierarchy),
// each followed by walks compared with a scan of every live leaf.
TEST(ColliderTree, WalksMatchAScanOfTheLiveLeavesThroughAddsMovesAndRemovals) {
  // A fixed seed makes a failing round repeatable.
  Random::InitState(2024);
  ColliderTree tree;
  std::vector<Entry> live;
  uint32_t nextItem = 0;
  for (int round = 0; round < 48; ++round) {
    SCOPED_TRACE(round);
    switch (round % 4) {
      case 0:  // a few (left loose) or many (built in)
        for (int n = Random::Range(1, round % 8 == 0 ? 6 : 60); n > 0; --n) {
          const b2AABB box = RandomBox();
          live.push_back({nextItem, tree.Add(nextItem, box), box});
          ++nextItem;
        }
        break;
      case 1:
        for (Entry& e : live) {
          if (Random::value() < 0.5f) continue;
          const b2Vec2 shift(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f));
          e.box = BoxAt(e.box.GetCenter() + shift, e.box.GetExtents());
          tree.Move(e.leaf, e.box);
        }
        break;
      case 2:
        for (int n = Random::Range(0, static_cast<int>(live.size()) / 3 + 1); n > 0 && !live.empty(); --n) {
          // k indexes the list, so this relies on the integer Range leaving out its upper end.
          const auto k = static_cast<std::size_t>(Random::Range(0, static_cast<int>(live.size())));
          tree.Remove(live[k].leaf);
          live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        }
        break;
      default:
        for (Entry& e : live) {
          e.box = RandomBox();
          tree.Move(e.leaf, e.box);
        }
        break;
    }
    tree.Refresh();
    ASSERT_EQ(tree.size(), static_cast<int>(live.size()));

    for (int q = 0; q < 20; ++q) {
      const b2AABB area = BoxAt({Random::Range(-50.0f, 50.0f), Random::Range(-50.0f, 50.0f)},
                                {Random::Range(0.1f, 15.0f), Random::Range(0.1f, 15.0f)});
      // A multiset keeps duplicates, so an item visited twice fails the comparison where a set
      // would hide it.
      std::multiset<uint32_t> found;
      tree.Query(area, [&](uint32_t item) {
        found.insert(item);
        return true;
      });
      std::multiset<uint32_t> expected;
      for (const Entry& e : live)
        if (b2TestOverlap(e.box, area)) expected.insert(e.item);
      EXPECT_EQ(found, expected);
    }

    for (int r = 0; r < 20; ++r) {
      const b2Vec2 p(Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f));
      b2Vec2 q(Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f));
      if (r % 5 == 0) q.x = p.x;  // along an axis
      if (r % 5 == 1) q.y = p.y;
      std::multiset<uint32_t> crossed;
      // Returning 1 leaves the segment at full length, so the walk has to report every box it
      // crosses.
      tree.RayCast(p, q, 1.0f, [&](uint32_t item) {
        crossed.insert(item);
        return 1.0f;
      });
      std::multiset<uint32_t> expected;
      // 2 lies past the end of the segment and means no hit; best below starts from the same
      // value, so a ray that misses everything still compares equal.
      float nearest = 2.0f;
      for (const Entry& e : live) {
        float enter = 0.0f;
        if (!Touches(e.box, p, q, enter)) continue;
        expected.insert(e.item);
        nearest = std::min(nearest, enter);
      }
      EXPECT_EQ(crossed, expected);

      // Clipped to the nearest entry so far, the walk still ends on the nearest box.
      float best = 2.0f;
      tree.RayCast(p, q, 1.0f, [&](uint32_t item) {
        const auto it = std::find_if(live.begin(), live.end(), [item](const Entry& e) { return e.item == item; });
        float enter = 0.0f;
        if (Touches(it->box, p, q, enter)) best = std::min(best, enter);
        // Until something is hit best is 2, so it is capped to keep the segment from growing.
        return std::min(best, 1.0f);
      });
      EXPECT_EQ(best, nearest);
    }
  }
}

TEST(ColliderTree, StopsWhenTheVisitSaysSo) {
  ColliderTree tree;
  for (uint32_t i = 0; i < 20; ++i) tree.Add(i, BoxAt({static_cast<float>(i), 0.0f}, {0.4f, 0.4f}));
  tree.Refresh();
  int visits = 0;
  // The area spans x from -10 to 30 and overlaps all twenty boxes; the third visit returns false,
  // which stops the walk and becomes the result of Query.
  EXPECT_FALSE(tree.Query(BoxAt({10.0f, 0.0f}, {20.0f, 1.0f}), [&](uint32_t) { return ++visits < 3; }));
  EXPECT_EQ(visits, 3);
  visits = 0;
  tree.RayCast({-5.0f, 0.0f}, {30.0f, 0.0f}, 1.0f, [&](uint32_t) {
    ++visits;
    // A fraction of 0 leaves no segment to follow, so no second box is visited.
    return 0.0f;
  });
  EXPECT_EQ(visits, 1);
}

}  // namespace
