#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

// Scene-wide lighting the game may tune: a hemisphere of ambient light (sky above, ground below)
// and the sun used while no directional Light is enabled.
struct RenderSettings {
  static inline Color ambientSky = Color::FromBytes(168, 184, 212);
  static inline Color ambientGround = Color::FromBytes(96, 88, 84);
  static inline Vector3 defaultSunDirection{0.35f, -0.85f, 0.4f};  // the way the light travels
  static inline Color defaultSunColor = Color::FromBytes(255, 246, 230);
  static inline float defaultSunIntensity = 0.75f;
};
