/*
 * Keeps one path over the navigation mesh and turns it into a walking direction. RouteDirection
 * refreshes the path and moves _corner along it; RemainingDistance only reads that state, so its
 * answer reflects the latest RouteDirection call. FreeDistance asks the mesh directly and ignores
 * the path.
 */
#include "app/BotNavigator.h"

#include <algorithm>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshArea.h"

namespace {

constexpr int kWalkable = NavMeshArea::Mask(NavMeshArea::kWalkable);
// A goal that moves by less than this keeps its path.
constexpr float kGoalMoved = 0.5f;

Vector2 Ground(Vector3 v) { return {v.x, v.z}; }

// The distance from `p` to the segment a-b, on the ground plane.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float length2 = ab.sqrMagnitude();
  // Clamping keeps the nearest point on the leg itself, and a leg of zero length uses t = 0
  // instead of dividing by zero.
  const float t = length2 > 0.0f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).magnitude();
}

}  // namespace

float BotNavigator::GroundDistance(Vector3 a, Vector3 b) { return (Ground(a) - Ground(b)).magnitude(); }

void BotNavigator::Repath(Vector3 from, Vector3 goal, double now) {
  _goal = goal;
  _pathTime = now;
  // Starting at 1 gives the stray test a previous corner to measure the leg from. A failed search
  // leaves no corners, which sends callers straight at the goal, and its time still counts, so it
  // is not retried every frame.
  _corner = 1;
  if (!NavMesh::CalculatePath(from, goal, kWalkable, _path)) _path.Clear();
}

Vector2 BotNavigator::RouteDirection(Vector3 from, Vector3 goal, float arrival, double now) {
  if (GroundDistance(from, goal) <= arrival) return {};
  // The goal is compared with the one the path was made for, so slow drift adds up until it passes
  // the limit.
  const bool stale = _pathTime < 0.0 || now - _pathTime >= kRepathSeconds || GroundDistance(goal, _goal) > kGoalMoved;
  if (stale) Repath(from, goal, now);
  const std::vector<Vector3>& corners = _path.corners;
  while (_corner < corners.size() && GroundDistance(from, corners[_corner]) < kCornerReach) ++_corner;
  if (_corner < corners.size() &&
      DistanceToSegment(Ground(from), Ground(corners[_corner - 1]), Ground(corners[_corner])) > kStrayDistance) {
    Repath(from, goal, now);
    while (_corner < corners.size() && GroundDistance(from, corners[_corner]) < kCornerReach) ++_corner;
  }
  const Vector3 next = _corner < corners.size() ? corners[_corner] : goal;
  return (Ground(next) - Ground(from)).normalized();
}

float BotNavigator::RemainingDistance(Vector3 from, Vector3 goal) const {
  const std::vector<Vector3>& corners = _path.corners;
  if (_corner >= corners.size() || GroundDistance(goal, _goal) > kGoalMoved) return GroundDistance(from, goal);
  float length = GroundDistance(from, corners[_corner]);
  for (std::size_t i = _corner + 1; i < corners.size(); ++i) length += GroundDistance(corners[i - 1], corners[i]);
  return length;
}

float BotNavigator::FreeDistance(Vector3 from, Vector2 direction, float length) {
  // The direction's y is the world's z; the height stays that of `from`.
  const Vector3 to{from.x + direction.x * length, from.y, from.z + direction.y * length};
  NavMeshHit hit;
  if (!NavMesh::Raycast(from, to, hit, kWalkable)) return length;
  return std::min(GroundDistance(from, hit.position), length);
}
