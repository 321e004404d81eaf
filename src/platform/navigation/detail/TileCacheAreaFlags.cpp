/*
 * Decodes stored polygon areas in place, repairing out-of-range ones before flags are derived from
 * them.
 */
#include "platform/navigation/detail/TileCacheAreaFlags.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include "platform/navigation/NavMeshArea.h"

void TileCacheAreaFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    int area = polyAreas[i] - 1;
    // A stored 0 gives -1 here and ends up walkable too.
    if (area < 0 || area >= NavMeshArea::kCount) {
      area = NavMeshArea::kWalkable;
      polyAreas[i] = LayerArea(area);
    }
    polyFlags[i] = static_cast<unsigned short>(NavMeshArea::Mask(area));
  }
}
