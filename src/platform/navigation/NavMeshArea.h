#pragma once

// Navigation areas. A polygon belongs to one area (an index 0..kCount-1); queries take a mask
// with one bit per area, so the walkable area alone is mask 1 and every area is kAllAreas.
namespace NavMeshArea {

constexpr int kWalkable = 0;
constexpr int kCount = 16;
constexpr int kAllAreas = -1;

constexpr int Mask(int area) { return 1 << area; }

}  // namespace NavMeshArea
