/*
 * Fills the drone's settings from a template, handing each read the struct's default and, for
 * numbers, its bounds. The bullet types and hit layers are not read, so they keep their defaults.
 */
#include "weapons/DroneShooterData.h"

#include "platform/assets/TemplateReader.h"

DroneShooterData DroneShooterData::Read(const TemplateReader& data) {
  DroneShooterData d;
  data.CheckKnownFields({"kind", "droneInitialPos", "initialRotationSpeed", "initialDamageValue",
                         "projectileSpeedValue", "propellerSpeedValue", "baseDroneColor", "upgradedDroneColor"});
  d._droneInitialPos = data.Vec3("droneInitialPos", d._droneInitialPos);
  // This and the propeller value become tween durations, hence lower bounds above zero.
  d._initialRotationSpeed = data.Float("initialRotationSpeed", d._initialRotationSpeed, 0.1f, 600.0f);
  d._initialDamageValue = data.Float("initialDamageValue", d._initialDamageValue, 0.0f);
  d._projectileSpeedValue = data.Float("projectileSpeedValue", d._projectileSpeedValue, 0.1f, 1000.0f);
  d._propellerSpeedValue = data.Float("propellerSpeedValue", d._propellerSpeedValue, 0.01f, 60.0f);
  d._baseDroneColor = data.Colour("baseDroneColor", d._baseDroneColor);
  d._upgradedDroneColor = data.Colour("upgradedDroneColor", d._upgradedDroneColor);
  return d;
}
