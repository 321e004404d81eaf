#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"

class NavPolyGraph;

// Shortest distances over the polygon graph from every polygon to one goal point, and for each
// polygon the link to take towards it. Computed once for all the agents heading to that goal.
class FlowField {
 public:
  // Dijkstra from the goal over polygons whose flags meet includeFlags.
  void Compute(const NavPolyGraph& graph, int goalPoly, Vector3 goalPoint, uint16_t includeFlags);
  void Clear();

  bool computed() const { return _goalPoly >= 0; }
  int goalPoly() const { return _goalPoly; }
  Vector3 goalPoint() const { return _goalPoint; }
  bool Reaches(int poly) const { return _distance[static_cast<std::size_t>(poly)] < kUnreached; }
  // Path length estimate from the polygon's centre to the goal.
  float Distance(int poly) const { return _distance[static_cast<std::size_t>(poly)]; }
  // The link (in the graph) to follow from the polygon, -1 at the goal or when unreachable.
  int NextLink(int poly) const { return _nextLink[static_cast<std::size_t>(poly)]; }

  static constexpr float kUnreached = 1e30f;

 private:
  int _goalPoly = -1;
  Vector3 _goalPoint;
  std::vector<float> _distance;
  std::vector<int> _nextLink;
  std::vector<std::pair<float, int>> _heap;
};
