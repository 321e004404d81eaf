#pragma once

#include <vector>

#include "platform/math/Vector3.h"

// A uniform grid over the ground plane for finding the agents near a point. Rebuilt each frame
// by counting sort: Begin, Insert every agent, then Finish. Finish sorts the agents into slots,
// cell by cell in rows of cells, each cell's in the order they were inserted; the cells of one
// row that a search touches are then one run of consecutive slots, so data kept by slot is read
// in sequence. Memory is kept between frames.
class AgentGrid {
 public:
  void Configure(Vector3 boundsMin, Vector3 boundsMax, float cellSize);
  void Begin();
  void Insert(Vector3 position);
  void Finish();

  int count() const { return static_cast<int>(_items.size()); }
  // The insertion index of the agent in a slot, and the slot of an insertion index.
  int ItemAt(int slot) const { return _items[static_cast<std::size_t>(slot)]; }
  int SlotOf(int index) const { return _slotOf[static_cast<std::size_t>(index)]; }

  // Calls visit(begin, end) with the slots [begin, end) of the cells that touch the square of
  // half-size range, one run per row of cells, rows in order.
  template <class Visit>
  void ForEachRunNear(Vector3 position, float range, Visit&& visit) const {
    const int x0 = CellX(position.x - range), x1 = CellX(position.x + range);
    const int z0 = CellZ(position.z - range), z1 = CellZ(position.z + range);
    for (int z = z0; z <= z1; ++z) {
      const std::size_t row = static_cast<std::size_t>(z * _width);
      const int begin = _cellStart[row + static_cast<std::size_t>(x0)];
      const int end = _cellStart[row + static_cast<std::size_t>(x1) + 1];
      if (begin < end) visit(begin, end);
    }
  }

 private:
  int CellX(float x) const;
  int CellZ(float z) const;

  float _originX = 0.0f, _originZ = 0.0f, _inverseCell = 1.0f;
  int _width = 1, _height = 1;
  std::vector<int> _cellOf;     // per inserted agent
  std::vector<int> _cellStart;  // per cell, plus one
  std::vector<int> _items;      // per slot
  std::vector<int> _slotOf;     // per inserted agent
};
