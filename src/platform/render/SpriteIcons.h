#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/ui/UiDrawList.h"

// The icon sprites' shapes, which the program registers at start-up under icon ids of its own:
// each a signed distance function over the square -1..1 (y up), negative inside, positive outside
// (SpriteShapes has the pieces to build one from). The renderer rasterises every registered icon
// into its sprite atlas when it starts, so icons are registered before that.
class SpriteIcons {
 public:
  using Shape = float (*)(Vector2 p);

  static constexpr int kMaxIcons = 64;

  // The sprite of icon number `index`, 0 <= index < kMaxIcons.
  static constexpr UiSprite Icon(int index) {
    return static_cast<UiSprite>(static_cast<int>(UiSprite::FirstIcon) + index);
  }
  // The icon number of an icon sprite, or -1 for a basic sprite or one past the last icon.
  static int IndexOf(UiSprite sprite);

  // Gives an icon its shape (a later call replaces it). False, logged, for a basic sprite, an id
  // past the last icon or no shape.
  static bool Register(UiSprite icon, Shape shape);
  // The icon's shape, or nullptr when none is registered.
  static Shape ShapeOf(UiSprite icon);
  // Forgets every shape (tests).
  static void Clear();
};
