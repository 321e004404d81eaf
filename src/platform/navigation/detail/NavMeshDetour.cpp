/*
 * Turns the low 16 bits of an area mask into Detour include flags, excluding nothing.
 */
#include "platform/navigation/detail/NavMeshDetour.h"

#include <recastnavigation/DetourNavMeshQuery.h>

void NavMeshDetour::MakeFilter(int areaMask, dtQueryFilter& filter) {
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
}
