/*
 * Moves a due time forward one period per call; a negative value means no schedule yet.
 */
#include "platform/render/FramePacer.h"

double FramePacer::Wait(double now, int targetFps) {
  if (targetFps <= 0) {
    _due = -1.0;
    return 0.0;
  }
  const double period = 1.0 / targetFps;
  _due = (_due < 0.0 ? now : _due) + period;
  if (_due <= now) {
    _due = now;
    return 0.0;
  }
  return _due - now;
}
