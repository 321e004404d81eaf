#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Vector2.h"

class EnemiesController;

// The zombies around the squad as the bot sees them at one moment: where each one in play
// stands on the ground plane (x, z) and how much it weighs (its health left, in base zombies of
// 100 health, at least half a zombie). From that: how crowded a place is, and what it costs the
// squad to stand there.
class BotThreatMap {
 public:
  // A zombie closer than this to a place makes it costly; with a squad that is outnumbered the
  // distance grows by up to kCautionReach (keep away from a horde while the soldiers shoot).
  static constexpr float kKeepAway = 4.5f;
  static constexpr float kCautionReach = 4.0f;
  // Closer than this a zombie is about to strike, and a soldier's bullets start past it: such a
  // place costs kCloseWeight times more again.
  static constexpr float kPersonalSpace = 2.5f;
  static constexpr float kCloseWeight = 3.0f;

  // Room for this many zombies is made at once, so that a growing horde does not send a frame
  // to the heap (a larger one still fits: the list grows).
  static constexpr std::size_t kExpectedZombies = 512;

  BotThreatMap() { _zombies.reserve(kExpectedZombies); }

  // Every zombie of the registry that is neither killed nor despawned.
  void Observe(const EnemiesController* registry);
  void Clear() { _zombies.clear(); }
  void Add(Vector2 ground, float weight) { _zombies.push_back({ground, weight}); }

  // The weight of the zombies within `radius` of `at`.
  float PressureAt(Vector2 at, float radius) const;
  // The cost of standing at `at` for a squad whose `danger` is the pressure around it over what
  // it can hold (0 none, 1 as many as it can hold, more when outnumbered): each zombie closer
  // than the keep-away distance adds its weight times the square of how far inside it is (0..1),
  // and the same again for the personal space, kCloseWeight times.
  float CostAt(Vector2 at, float danger) const;
  // The distance to the nearest zombie, or a large number when there is none.
  float NearestDistance(Vector2 at) const;
  bool empty() const { return _zombies.empty(); }

 private:
  struct Zombie {
    Vector2 ground;
    float weight;
  };
  std::vector<Zombie> _zombies;
};
