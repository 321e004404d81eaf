#pragma once

#include <vector>

#include "platform/math/Vector3.h"

// A uniform grid over the ground plane for finding the agents near a point. Rebuilt each frame
// by counting sort: Begin, Insert every agent, then Finish; queries return indices in the order
// they were inserted. Memory is kept between frames.
class AgentGrid {
 public:
  void Configure(Vector3 boundsMin, Vector3 boundsMax, float cellSize);
  void Begin();
  void Insert(Vector3 position);
  void Finish();

  // Calls visit(index) for every agent whose cell touches the square of half-size range.
  template <class Visit>
  void ForEachNear(Vector3 position, float range, Visit&& visit) const {
    int x0 = CellX(position.x - range), x1 = CellX(position.x + range);
    int z0 = CellZ(position.z - range), z1 = CellZ(position.z + range);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        int cell = z * _width + x;
        for (int i = _cellStart[static_cast<std::size_t>(cell)]; i < _cellStart[static_cast<std::size_t>(cell) + 1];
             ++i)
          visit(_items[static_cast<std::size_t>(i)]);
      }
  }

 private:
  int CellX(float x) const;
  int CellZ(float z) const;

  float _originX = 0.0f, _originZ = 0.0f, _inverseCell = 1.0f;
  int _width = 1, _height = 1;
  std::vector<int> _cellOf;     // per inserted agent
  std::vector<int> _cellStart;  // per cell, plus one
  std::vector<int> _items;
};
