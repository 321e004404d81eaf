/*
 * Sorts agents into ground cells by counting: Insert tallies each cell, then Finish turns the
 * tallies into slot ranges. Configure must come before the first Insert, and Begin must clear the
 * tallies before each rebuild, because Finish leaves slot starts in the same array.
 */
#include "platform/navigation/AgentGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxCellsPerSide = 1024;

}  // namespace

void AgentGrid::Configure(Vector3 boundsMin, Vector3 boundsMax, float cellSize) {
  const float spanX = std::max(boundsMax.x - boundsMin.x, 0.0f), spanZ = std::max(boundsMax.z - boundsMin.z, 0.0f);
  const float maxCells = static_cast<float>(kMaxCellsPerSide - 1);
  // Large bounds get larger cells, keeping each side within kMaxCellsPerSide.
  cellSize = std::max({cellSize, 0.1f, spanX / maxCells, spanZ / maxCells});
  _originX = boundsMin.x;
  _originZ = boundsMin.z;
  _inverseCell = 1.0f / cellSize;
  _width = static_cast<int>(std::ceil(spanX * _inverseCell)) + 1;
  _height = static_cast<int>(std::ceil(spanZ * _inverseCell)) + 1;
  _cellStart.assign(static_cast<std::size_t>(_width * _height) + 1, 0);
}

int AgentGrid::CellX(float x) const {
  // Positions outside the bounds fall into the border cells.
  return std::clamp(static_cast<int>((x - _originX) * _inverseCell), 0, _width - 1);
}

int AgentGrid::CellZ(float z) const {
  return std::clamp(static_cast<int>((z - _originZ) * _inverseCell), 0, _height - 1);
}

void AgentGrid::Begin() {
  _cellOf.clear();
  std::fill(_cellStart.begin(), _cellStart.end(), 0);
}

void AgentGrid::Insert(Vector3 position) {
  const int cell = CellZ(position.z) * _width + CellX(position.x);
  _cellOf.push_back(cell);
  ++_cellStart[static_cast<std::size_t>(cell)];
}

void AgentGrid::Finish() {
  // Counts become each cell's end; filling every cell from its end backwards leaves its start.
  for (std::size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
  _items.resize(_cellOf.size());
  _slotOf.resize(_cellOf.size());
  // Going backwards keeps insertion order within a cell. Counts 2, 0, 1 become ends 2, 2, 3, then
  // starts 0, 2, 2; the extra last entry stays at 3, the total.
  for (std::size_t i = _cellOf.size(); i-- > 0;) {
    const int slot = --_cellStart[static_cast<std::size_t>(_cellOf[i])];
    _items[static_cast<std::size_t>(slot)] = static_cast<int>(i);
    _slotOf[i] = slot;
  }
}
