#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

// Scene-wide lighting the game may tune: a hemisphere of ambient light (sky above, ground below)
// and the sun used while no directional Light is enabled.
struct RenderSettings {
  // Tuned so that faces turned up show their colour at about full strength, faces towards the
  // camera a little darker and faces away darker still.
  static inline Color ambientSky = Color::FromBytes(140, 148, 166);
  static inline Color ambientGround = Color::FromBytes(92, 87, 84);
  static inline Vector3 defaultSunDirection{0.3f, -0.8f, 0.5f};  // the way the light travels
  static inline Color defaultSunColor = Color::FromBytes(255, 247, 235);
  static inline float defaultSunIntensity = 0.55f;
};
