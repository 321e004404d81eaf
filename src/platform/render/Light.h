#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/render/EnabledList.h"

// A light. The first enabled directional light shades the scene (along its transform's forward)
// in place of RenderSettings' default sun (white at intensity 0.55 matches that sun); a point light shows as a glow at
// its position whose size follows the range and whose brightness follows the intensity (0 shows nothing, so fading the
// intensity fades the glow).
class Light : public Behaviour {
 public:
  enum class Type : uint8_t { Directional, Point };

  Type type = Type::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 3.0f;  // world units: the glow's radius

  void SetIntensity(float value) { intensity = value; }

  static const std::vector<Light*>& enabledLights() { return s_enabled.items(); }

  void OnEnable() override { s_enabled.Add(this); }
  void OnDisable() override { s_enabled.Remove(this); }

 private:
  int _enabledIndex = -1;
  static inline EnabledList<Light, &Light::_enabledIndex> s_enabled;
};
