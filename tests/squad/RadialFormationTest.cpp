/*
 * Checks that a formation turns a head count and ring settings into flat points around the origin.
 * Each test fills in a formation, calls EvaluatePoints on a vector and compares the result with
 * angles and distances worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "squad/RadialFormation.h"

namespace {

TEST(RadialFormation, LaysOutPointsOnRings) {
  struct Case {
    const char* name;
    int amount, rings;
    float radius, ringOffset, growth, spread;
    std::vector<Vector3> expected;
  };
  // The angle of point j is j * 2 pi / n plus 180 taken as radians.
  const float c = std::cos(180.0f), s = std::sin(180.0f);
  // Half a turn further on, so this is the first point mirrored through the root: about (0.60,
  // 0.80) against (-0.60, -0.80).
  const float c2 = std::cos(3.14159265f + 180.0f), s2 = std::sin(3.14159265f + 180.0f);
  // With growth 0.5, point 1 moves out to 1 + 0.5 * 1 = 1.5 and point 0 stays. Three units on two
  // rings give 3 / 2 = 1 point each; the second ring has radius 1 + 1 = 2 and starts at angle 0,
  // without the 180.
  const Case cases[] = {
      {"one unit stands on the root", 1, 1, 1, 1, 0, 1, {{0, 0, 0}}},
      {"zero is one point too", 0, 1, 1, 1, 0, 1, {{0, 0, 0}}},
      {"two on the default circle", 2, 1, 1, 1, 0, 1, {{c, 0, s}, {c2, 0, s2}}},
      {"spread scales every point", 2, 1, 1, 1, 0, 2, {{2 * c, 0, 2 * s}, {2 * c2, 0, 2 * s2}}},
      {"growth widens later points", 2, 1, 1, 1, 0.5f, 1, {{c, 0, s}, {1.5f * c2, 0, 1.5f * s2}}},
      {"an uneven split drops the rest", 3, 2, 1, 1, 0, 1, {{c, 0, s}, {2, 0, 0}}},
  };
  for (const Case& k : cases) {
    RadialFormation formation;
    formation._amount = k.amount;
    formation._rings = k.rings;
    formation._radius = k.radius;
    formation._ringOffset = k.ringOffset;
    formation._radiusGrowthMultiplier = k.growth;
    formation.Spread = k.spread;
    // Starts with a stray point, so the size check fails if EvaluatePoints appends instead of
    // replacing.
    std::vector<Vector3> points{{9, 9, 9}};
    formation.EvaluatePoints(points);
    ASSERT_EQ(points.size(), k.expected.size()) << k.name;
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].x, k.expected[i].x, 1e-4f) << k.name << " point " << i;
      EXPECT_NEAR(points[i].z, k.expected[i].z, 1e-4f) << k.name << " point " << i;
      EXPECT_EQ(points[i].y, 0.0f) << k.name;
    }
  }
}

TEST(RadialFormation, TenUnitsStandApartOnOneRing) {
  RadialFormation formation;
  formation.SetCrowdAmount(10);
  std::vector<Vector3> points;
  formation.EvaluatePoints(points);
  ASSERT_EQ(points.size(), 10u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].magnitude(), 1.0f, 1e-4f);
    // Neighbours on a ring of radius 1 are 2 * sin(18 degrees), about 0.618, apart, just over the
    // limit.
    for (std::size_t j = 0; j < i; ++j) EXPECT_GT((points[i] - points[j]).magnitude(), 0.6f) << i << " " << j;
  }
}

}  // namespace
