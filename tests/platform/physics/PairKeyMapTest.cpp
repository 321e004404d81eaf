#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "platform/physics/PairKeyMap.h"

namespace {

// Random inserts and erases over a small key range keep long probe runs that wrap around the
// table and are cut by erases; every key must still be found (or not) as a plain map says.
TEST(PairKeyMap, AgreesWithAPlainMapThroughGrowthAndErases) {
  std::mt19937 random(7);
  std::uniform_int_distribution<uint32_t> id(0, 60);
  PairKeyMap map;
  std::unordered_map<uint64_t, uint32_t> expected;
  for (uint32_t step = 0; step < 20000; ++step) {
    uint64_t key = (uint64_t{id(random)} << 32) | id(random);
    if (expected.count(key)) {
      if (step % 3 != 0) {
        map.Erase(key);
        expected.erase(key);
      }
    } else {
      map.Insert(key, step);
      expected[key] = step;
    }
    if (step % 97 == 0) {
      for (uint32_t a = 0; a <= 60; ++a) {
        for (uint32_t b = 0; b <= 60; b += 7) {
          uint64_t probe = (uint64_t{a} << 32) | b;
          auto it = expected.find(probe);
          ASSERT_EQ(map.Find(probe), it == expected.end() ? PairKeyMap::kNone : it->second) << step;
        }
      }
    }
  }
  EXPECT_EQ(map.size(), expected.size());
  map.Clear();
  EXPECT_EQ(map.Find(expected.begin()->first), PairKeyMap::kNone);
}

}  // namespace
