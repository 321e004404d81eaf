/*
 * Spreads outwards from the goal polygon by Dijkstra's algorithm, so one run gives each reachable
 * polygon its distance and the link to follow. Compute overwrites the results of the run before
 * and settles polygons from a min-heap. The stored indices are meaningful just for the graph that
 * was passed in.
 */
#include "platform/navigation/FlowField.h"

#include <algorithm>
#include <functional>

#include "platform/navigation/NavPolyGraph.h"

void FlowField::Clear() {
  _goalPoly = -1;
  _distance.clear();
  _nextLink.clear();
}

void FlowField::Compute(const NavPolyGraph& graph, int goalPoly, Vector3 goalPoint, uint16_t includeFlags) {
  const auto count = static_cast<std::size_t>(graph.polyCount());
  _distance.assign(count, kUnreached);
  _nextLink.assign(count, -1);
  _goalPoly = goalPoly;
  _goalPoint = goalPoint;
  // Without a valid goal, computed() is false and each polygon reads as unreached.
  if (goalPoly < 0 || static_cast<std::size_t>(goalPoly) >= count) {
    _goalPoly = -1;
    return;
  }
  _heap.clear();
  _distance[static_cast<std::size_t>(goalPoly)] = 0.0f;
  _heap.emplace_back(0.0f, goalPoly);
  auto later = std::greater<std::pair<float, int>>();

  while (!_heap.empty()) {
    std::pop_heap(_heap.begin(), _heap.end(), later);
    auto [cost, poly] = _heap.back();
    _heap.pop_back();
    // A shorter way was found after this entry was pushed; outdated entries stay in the heap until
    // popped.
    if (cost > _distance[static_cast<std::size_t>(poly)]) continue;
    // Where a walker in this polygon stands on its way: the goal itself, else the centre.
    const Vector3 from = poly == goalPoly ? goalPoint : graph.Center(poly);
    for (int l = graph.FirstLink(poly); l < graph.EndLink(poly); ++l) {
      const NavPolyGraph::Link& link = graph.LinkAt(l);
      const int next = link.to;
      // The search runs against the walking direction, so a walker in next needs the reverse link.
      if (link.reverse < 0 || !(graph.Flags(next) & includeFlags)) continue;
      const Vector3 mid = (link.left + link.right) * 0.5f;
      const float step = Vector3::Distance(graph.Center(next), mid) + Vector3::Distance(mid, from);
      const float total = cost + step;
      if (total < _distance[static_cast<std::size_t>(next)]) {
        _distance[static_cast<std::size_t>(next)] = total;
        _nextLink[static_cast<std::size_t>(next)] = link.reverse;
        _heap.emplace_back(total, next);
        std::push_heap(_heap.begin(), _heap.end(), later);
      }
    }
  }
}
