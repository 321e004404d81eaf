#include "platform/audio/VoiceTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SoundId kShot{1};
constexpr SoundId kGroan{2};
constexpr SoundId kSiren{3};
constexpr uint64_t kLater = VoiceTable::kGuardFrames;

VoiceRequest Request(SoundId sound, int priority, int maxVoices, float loudness) {
  return {sound, priority, maxVoices, loudness};
}

// A burst of 500 shots in one frame, over a table that already holds a siren and some groans:
// the shots get their limit and no more, the siren keeps its voice, and a later burst takes over
// the shots' own oldest voices instead of growing.
TEST(VoiceTable, BurstOfShotsStaysWithinItsLimitAndSparesHigherPriorities) {
  VoiceTable table;
  const VoiceTable::Grant siren = table.Allocate(Request(kSiren, 7, 1, 0.5f), 0);
  for (int i = 0; i < 10; ++i) table.Allocate(Request(kGroan, 0, 30, 0.3f), 0);
  const VoiceHandle sirenHandle = table.HandleOf(siren.voice);

  int granted = 0;
  for (int i = 0; i < 500; ++i) granted += table.Allocate(Request(kShot, 2, 4, 0.6f), kLater).voice >= 0 ? 1 : 0;
  EXPECT_EQ(granted, 4) << "the first four play; the rest find every shot voice too young to take over";
  EXPECT_EQ(table.CountOf(kShot), 4);
  EXPECT_EQ(table.CountOf(kGroan), 10);
  EXPECT_TRUE(table.Holds(sirenHandle));

  std::vector<VoiceHandle> firstShots;
  for (int v = 0; v < VoiceTable::kCapacity; ++v)
    if (table.entry(v).active && table.entry(v).sound == kShot) firstShots.push_back(table.HandleOf(v));
  int replaced = 0;
  for (int i = 0; i < 500; ++i) replaced += table.Allocate(Request(kShot, 2, 4, 0.6f), 2 * kLater).replaced ? 1 : 0;
  EXPECT_EQ(replaced, 4);
  EXPECT_EQ(table.CountOf(kShot), 4);
  for (const VoiceHandle& h : firstShots) EXPECT_FALSE(table.Holds(h)) << "the older shots gave their voices over";
  EXPECT_EQ(table.ActiveCount(), 15);
}

// A full table decides by priority, then loudness, then age; what it cannot take over, it drops.
TEST(VoiceTable, FullTableTakesTheLowestPriorityThenQuietestThenOldest) {
  struct Occupant {
    int priority;
    float loudness;
    uint64_t startedAt;
  };
  struct Case {
    const char* what;
    std::vector<Occupant> special;  // on voices 0..; every other voice: priority 4, loudness 0.9, at 0
    VoiceRequest request;
    int expectedVoice;  // -1: dropped
  };
  const std::vector<Case> cases = {
      {"lower priority goes first, whatever its loudness", {{1, 0.9f, 0}, {2, 0.1f, 0}}, Request(kShot, 3, 8, 0.2f), 0},
      {"among equal low priorities the quietest", {{1, 0.9f, 0}, {1, 0.2f, 0}}, Request(kShot, 3, 8, 0.2f), 1},
      {"among equally quiet the oldest", {{1, 0.5f, 40}, {1, 0.5f, 10}}, Request(kShot, 3, 8, 0.2f), 1},
      {"equal priority yields only to a request as loud", {{4, 0.3f, 0}}, Request(kShot, 4, 8, 0.3f), 0},
      {"equal priority and quieter request: dropped", {}, Request(kShot, 4, 8, 0.5f), -1},
      {"every voice of higher priority: dropped", {}, Request(kShot, 3, 8, 1.0f), -1},
      {"a voice younger than the guard is kept", {{0, 0.1f, 2 * kLater - 1}}, Request(kShot, 3, 8, 1.0f), -1},
  };
  for (const Case& c : cases) {
    VoiceTable table;
    for (int v = 0; v < VoiceTable::kCapacity; ++v) {
      const auto at = static_cast<std::size_t>(v);
      const Occupant o = at < c.special.size() ? c.special[at] : Occupant{4, 0.9f, 0};
      table.Allocate(Request(SoundId{static_cast<int16_t>(10 + v)}, o.priority, 1, o.loudness), o.startedAt);
    }
    const VoiceTable::Grant grant = table.Allocate(c.request, 2 * kLater);
    EXPECT_EQ(grant.voice, c.expectedVoice) << c.what;
    EXPECT_EQ(grant.replaced, grant.voice >= 0) << c.what;
  }
}

// At its limit a sound only takes over its own quietest voice, even with free voices around, and
// never one louder than the request.
TEST(VoiceTable, SoundAtItsLimitTakesOverOnlyItsOwnQuieterVoice) {
  VoiceTable table;
  table.Allocate(Request(kGroan, 0, 2, 0.8f), 0);
  const VoiceTable::Grant quiet = table.Allocate(Request(kGroan, 0, 2, 0.2f), 0);
  EXPECT_EQ(table.Allocate(Request(kGroan, 0, 2, 0.1f), kLater).voice, -1) << "a farther groan than both is dropped";
  const VoiceTable::Grant nearer = table.Allocate(Request(kGroan, 0, 2, 0.5f), kLater);
  EXPECT_EQ(nearer.voice, quiet.voice);
  EXPECT_TRUE(nearer.replaced);
  EXPECT_EQ(table.CountOf(kGroan), 2);
  EXPECT_EQ(table.ActiveCount(), 2);
}

TEST(VoiceTable, ReleasedAndTakenOverHandlesReadAsStopped) {
  VoiceTable table;
  const VoiceTable::Grant g = table.Allocate(Request(kShot, 1, 1, 1.0f), 0);
  const VoiceHandle first = table.HandleOf(g.voice);
  EXPECT_TRUE(table.Holds(first));
  table.Release(g.voice);
  EXPECT_FALSE(table.Holds(first));
  const VoiceHandle second = table.HandleOf(table.Allocate(Request(kShot, 1, 1, 1.0f), 0).voice);
  EXPECT_EQ(second.voice, first.voice);
  EXPECT_FALSE(table.Holds(first)) << "a reused voice does not answer to the old handle";
  EXPECT_TRUE(table.Holds(second));
  EXPECT_FALSE(table.Holds(VoiceHandle{}));
}

}  // namespace
