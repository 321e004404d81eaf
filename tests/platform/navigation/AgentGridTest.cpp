/*
 * The grid is filled in one pass of Begin, Insert and Finish, then searched, and the results are
 * compared with a brute-force distance test over all points. A search hands out runs of slots, and
 * ItemAt turns a slot into the insertion index. Runs may include agents out of range, but must not
 * miss one in range or visit one twice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/navigation/AgentGrid.h"

namespace {

constexpr float kCell = 1.0f;
const Vector3 kMin{-10.0f, 0.0f, -10.0f}, kMax{10.0f, 0.0f, 10.0f};

// A crowd with agents sharing cells and positions, on cell borders and off the grid.
std::vector<Vector3> Crowd(int randomCount) {
  std::vector<Vector3> points = {{0.5f, 0, 0.5f},     {0.2f, 0, 0.7f},  {0.5f, 0, 0.5f},    {1.0f, 0, 1.0f},
                                 {-10.0f, 0, -10.0f}, {14.0f, 0, 3.0f}, {-3.0f, 0, -25.0f}, {0.9f, 0, 0.1f}};
  // The fixed seed makes each call start the same sequence, so a failure can be repeated.
  Random::InitState(11);
  for (int i = 0; i < randomCount; ++i)
    points.push_back({Random::Range(-11.0f, 11.0f), 0, Random::Range(-11.0f, 11.0f)});
  return points;
}

void Fill(AgentGrid& grid, const std::vector<Vector3>& points) {
  grid.Begin();
  for (Vector3 p : points) grid.Insert(p);
  grid.Finish();
}

TEST(AgentGrid, SearchesFindEveryAgentInRangeOnceInCellAndInsertionOrder) {
  AgentGrid grid;
  grid.Configure(kMin, kMax, kCell);
  // A fuller frame first: the grid must hold nothing of it afterwards.
  Fill(grid, Crowd(400));
  const std::vector<Vector3> points = Crowd(250);
  Fill(grid, points);
  ASSERT_EQ(grid.count(), static_cast<int>(points.size()));
  // SlotOf and ItemAt must undo each other for every agent.
  for (int i = 0; i < grid.count(); ++i) EXPECT_EQ(grid.ItemAt(grid.SlotOf(i)), i);

  struct Query {
    Vector3 at;
    float range;
  };
  // The range of 30 about the origin reaches even the point at -3, -25, about 25.2 away, so it
  // must find the whole crowd.
  const Query queries[] = {{{0.5f, 0, 0.5f}, 0.3f},  {{0.0f, 0, 0.0f}, 1.05f},  {{-9.8f, 0, -9.9f}, 2.0f},
                           {{12.0f, 0, 2.0f}, 3.0f}, {{3.3f, 0, -4.7f}, 0.95f}, {{0.0f, 0, 0.0f}, 30.0f}};
  for (const Query& q : queries) {
    std::vector<int> seen(points.size(), 0);
    int lastSlot = -1;
    grid.ForEachRunNear(q.at, q.range, [&](int begin, int end) {
      // A run covers begin up to but not including end, so the next may start right at the last
      // end; starting at -1 lets the first begin at slot 0.
      EXPECT_GT(begin, lastSlot) << "runs overlap or go backwards";
      lastSlot = end - 1;
      for (int s = begin; s < end; ++s) {
        ++seen[static_cast<std::size_t>(grid.ItemAt(s))];
        // Agents of one cell keep the order they were inserted in.
        if (s > begin) {
          const Vector3 a = points[static_cast<std::size_t>(grid.ItemAt(s - 1))];
          const Vector3 b = points[static_cast<std::size_t>(grid.ItemAt(s))];
          // Flooring gives the cell because cells are one unit wide and the grid starts at a whole
          // number. Points on or past the border are left out of this check.
          const bool sameCell = std::floor(a.x) == std::floor(b.x) && std::floor(a.z) == std::floor(b.z) &&
                                std::abs(a.x) < 10.0f && std::abs(a.z) < 10.0f && std::abs(b.x) < 10.0f &&
                                std::abs(b.z) < 10.0f;
          if (sameCell) {
            EXPECT_LT(grid.ItemAt(s - 1), grid.ItemAt(s));
          }
        }
      }
    });
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_LE(seen[i], 1) << "agent " << i << " visited twice";
      const float dx = points[i].x - q.at.x, dz = points[i].z - q.at.z;
      if (dx * dx + dz * dz <= q.range * q.range) {
        EXPECT_EQ(seen[i], 1) << "agent " << i << " in range of (" << q.at.x << ", " << q.at.z << ") missed";
      }
    }
  }
}

}  // namespace
