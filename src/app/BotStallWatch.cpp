/*
 * Counts a drop in the distance to the goal as progress, so that a squad still closing in never
 * stalls.
 */
#include "app/BotStallWatch.h"

void BotStallWatch::Distance(float distance, double now) {
  // The first distance after a new goal only sets the mark to beat; it is not progress.
  if (_bestDistance == std::numeric_limits<float>::max()) {
    _bestDistance = distance;
    return;
  }
  if (distance > _bestDistance - kCloser) return;
  _bestDistance = distance;
  Progress(now);
}
