#pragma once

#include "platform/math/Color.h"

// How a surface looks. Materials are plain values: a renderer holds its own copy, and swapping a
// skin is assigning another material.
struct Material {
  Color color = Color::white();     // albedo; its alpha is used when transparent
  Color emission = Color::black();  // added after lighting (rgb); makes zone rings and pickups glow
  bool transparent = false;         // blended and drawn back to front after every opaque surface

  static constexpr Material Opaque(Color color) { return {color, Color::black(), false}; }
  static constexpr Material Transparent(Color color) { return {color, Color::black(), true}; }
  // Lit lightly, mostly its own colour: reads as a light source.
  static constexpr Material Glowing(Color color, float strength = 0.8f) {
    return {color, color * strength, color.a < 1.0f};
  }
};
