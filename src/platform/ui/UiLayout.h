#pragma once

#include <cmath>

#include "platform/math/Vector2.h"
#include "platform/ui/UiDrawList.h"

// Where a laid-out rectangle sits on the screen. Local coordinates are reference pixels measured
// from the rectangle's pivot; a local point q lands on the screen at origin + axisX q.x + axisY q.y.
// The axes carry the canvas scale and every scale and rotation down the hierarchy.
struct UiLayout {
  Vector2 origin;             // the pivot, in screen pixels
  Vector2 axisX{1.0f, 0.0f};  // screen pixels per local unit along local x
  Vector2 axisY{0.0f, 1.0f};
  Vector2 rectMin;  // the rectangle's lower-left corner, local (-pivot * size)
  Vector2 size;     // in reference pixels

  Vector2 LocalToScreen(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }

  // False when the axes are degenerate (a zero scale): nothing maps back.
  bool ScreenToLocal(Vector2 screen, Vector2* local) const {
    float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (det == 0.0f || std::isnan(det)) return false;
    Vector2 d = screen - origin;
    *local = {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    return true;
  }

  bool Contains(Vector2 screen) const {
    Vector2 q;
    if (!ScreenToLocal(screen, &q)) return false;
    return q.x >= rectMin.x && q.x <= rectMin.x + size.x && q.y >= rectMin.y && q.y <= rectMin.y + size.y;
  }

  Vector2 ScreenCenter() const { return LocalToScreen(rectMin + size * 0.5f); }

  // The rectangle as the renderer takes it: unrotated size in pixels about the centre, plus the
  // rotation of the local x axis.
  UiRect DrawRect() const {
    Vector2 c = ScreenCenter();
    float w = axisX.magnitude() * size.x;
    float h = axisY.magnitude() * size.y;
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  }
  float rotationDegrees() const;

  // The axis-aligned screen rectangle that holds the (possibly rotated) rectangle.
  UiRect ScreenBounds() const;
};
