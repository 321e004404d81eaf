#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class TemplateReader;

// The designer-set fields of the saw drone (assets/templates/Drones/Drone_Saw.json). Lengths are
// world units, speeds units per second, times seconds.
struct DroneSawData {
  Vector3 _offset{0.0f, 0.65f, 0.0f};  // launch point above the unit
  float _initialMovementSpeed = 10.0f;
  // The cutting trigger.
  float _initialDamageValue = 30.0f;  // per cut
  float _impulseValue = 1.0f;         // knock-back per cut
  float _rotationSpeed = 0.08f;       // seconds per blade turn
  float _triggerRadius = 0.6f;
  // Look: the blade of the plain and of the upgraded saw, and their trails.
  Color _baseDroneColor{0.78f, 0.8f, 0.84f, 1.0f};
  Color _upgradedDroneColor{1.0f, 0.42f, 0.18f, 1.0f};
  Color _yellowTrailColor{1.0f, 0.86f, 0.25f, 0.85f};
  Color _upgradedTrailColor{1.0f, 0.3f, 0.15f, 0.85f};

  static DroneSawData Read(const TemplateReader& data);
};
