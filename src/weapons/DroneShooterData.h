#pragma once

#include "core/Layers.h"
#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

class TemplateReader;

// The designer-set fields of the shooter drone (assets/templates/Drones/Drone_Shooter.json).
// Lengths are world units, speeds units per second, times seconds.
struct DroneShooterData {
  WeaponType _bulletType = WeaponType::Automat;         // the bullet pool it draws from
  WeaponType _shootingType = WeaponType::DroneShooter;  // the kind its bullets are fired as
  // Layers its bullets' rays see: zombies, and the ground and scenery that stop them.
  int _hitLayerMask = LayerMask::MaskOf(Layers::Ground) | LayerMask::MaskOf(Layers::Building) |
                      LayerMask::MaskOf(Layers::Enemy) | LayerMask::MaskOf(Layers::Obstacle);
  Vector3 _droneInitialPos{2.0f, 3.55f, 0.0f};  // the model relative to its unit; x × 1.5 upgraded
  float _initialRotationSpeed = 4.0f;           // seconds per circle
  float _initialDamageValue = 10.0f;
  float _projectileSpeedValue = 25.0f;
  float _propellerSpeedValue = 0.15f;  // seconds per propeller turn
  // Look: the body of the plain and of the upgraded drone.
  Color _baseDroneColor{0.18f, 0.8f, 0.36f, 1.0f};
  Color _upgradedDroneColor{1.0f, 0.62f, 0.12f, 1.0f};

  static DroneShooterData Read(const TemplateReader& data);
};
