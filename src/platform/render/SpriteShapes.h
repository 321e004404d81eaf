#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/UiDrawList.h"

// The icon sprites as signed distance fields: Distance(sprite, p) is negative inside the shape,
// positive outside, in the units of p, for p in the square -1..1 (y up). The basic sprites
// (Solid, RoundedRect, Circle, Ring, Gradient) keep their proportions in any rectangle, so the
// shader draws those itself; IsIcon tells the two groups apart.
class SpriteShapes {
 public:
  static bool IsIcon(UiSprite sprite) {
    return sprite >= UiSprite::Skull && sprite < UiSprite::Count;
  }
  static float Distance(UiSprite sprite, Vector2 p);
};
