#pragma once

#include <cstddef>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

// The bot's route over the walkable navigation mesh: a path from the squad to its goal, walked
// corner by corner. The path is computed again when the goal moves, every kRepathSeconds, when
// the squad strays from it, and when asked (the squad got stuck). Directions are unit vectors on
// the ground plane (x, z); distances are world units.
class BotNavigator {
 public:
  static constexpr float kRepathSeconds = 0.5f;
  // A corner closer than this counts as passed.
  static constexpr float kCornerReach = 0.6f;
  // Farther than this from the route's next leg, the squad has strayed.
  static constexpr float kStrayDistance = 2.5f;
  // Room for a path of this many corners is made at once (a longer one still fits).
  static constexpr std::size_t kExpectedCorners = 256;

  BotNavigator() { _path.corners.reserve(kExpectedCorners); }

  // The direction to walk from `from` toward `goal` at game time `now`: along the route, straight
  // at the goal when the mesh gives no route, zero within `arrival` of the goal.
  Vector2 RouteDirection(Vector3 from, Vector3 goal, float arrival, double now);
  // Forgets the path: the next call computes it again.
  void Invalidate() { _pathTime = -1.0; }
  // The length of the route left from `from` to `goal` (straight to it without a route to it).
  float RemainingDistance(Vector3 from, Vector3 goal) const;

  // How far the squad could walk from `from` along `direction` before a wall, up to `length`.
  static float FreeDistance(Vector3 from, Vector2 direction, float length);

 private:
  void Repath(Vector3 from, Vector3 goal, double now);
  static float GroundDistance(Vector3 a, Vector3 b);

  NavMeshPath _path;
  Vector3 _goal;
  double _pathTime = -1.0;
  std::size_t _corner = 1;
};
