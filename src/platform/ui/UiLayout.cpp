/*
 * Reads a rotation angle and an enclosing box from a layout's axes.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

float UiLayout::rotationDegrees() const {
  // An axis pointing left, such as (-1, 0), goes on to atan2 and gives 180 degrees.
  if (axisX.y == 0.0f && axisX.x >= 0.0f) return 0.0f;
  return std::atan2(axisX.y, axisX.x) * Mathf::Rad2Deg;
}

UiRect UiLayout::ScreenBounds() const {
  const Vector2 corners[4] = {LocalToScreen(rectMin), LocalToScreen({rectMin.x + size.x, rectMin.y}),
                              LocalToScreen({rectMin.x, rectMin.y + size.y}), LocalToScreen(rectMin + size)};
  // Starting from a corner, not zero, keeps the origin out of the box.
  Vector2 lo = corners[0];
  Vector2 hi = corners[0];
  for (const Vector2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
