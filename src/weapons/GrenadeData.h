#pragma once

#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class TemplateReader;

// The designer-set fields of a grenade kind (assets/templates/Bullets/Grenade*.json).
struct GrenadeData {
  GrenadeType _grenadeType = GrenadeType::Standart;
  Vector3 _offsetForShrapnel{0.0f, 0.5f, 0.0f};
  float _grenadeHitAreaRadius = 6.25f;  // squared
  float _projectileSpeedValue = 15.0f;  // speed of shrapnel bullets
  float _fireDamageValue = 20.0f;       // a molotov's fire, every 0.5 s to each zombie in the blast radius
  // Look.
  Color _color{0.45f, 0.5f, 0.2f, 1.0f};
  float _size = 0.3f;
  Color _areaColor{1.0f, 0.35f, 0.1f, 0.35f};
  Color _blastColor{1.0f, 0.6f, 0.2f, 1.0f};
  Color _trailColor{0.9f, 0.9f, 0.8f, 0.6f};
  Color _fireColor{1.0f, 0.45f, 0.1f, 1.0f};

  static GrenadeData Read(const TemplateReader& data);
};
