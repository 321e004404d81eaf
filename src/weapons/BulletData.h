#pragma once

#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class TemplateReader;

// The designer-set fields of a bullet kind (assets/templates/Bullets/Bullet_*.json).
struct BulletData {
  WeaponType _bulletType = WeaponType::Pistol;
  Vector3 _offsetForRaycastFromUp{0.0f, 5.0f, 0.0f};
  float _raycastMaxDistance = 2000.0f;
  // Look: the slug and its trail.
  Color _color{1.0f, 0.85f, 0.4f, 1.0f};
  float _length = 0.35f;
  float _width = 0.08f;
  Color _trailColor{1.0f, 0.8f, 0.3f, 0.8f};
  float _trailTime = 0.12f;
  float _trailWidth = 0.07f;

  static BulletData Read(const TemplateReader& data);
};
