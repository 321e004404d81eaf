/*
 * Reads the saw drone's template into a DroneSawData, starting from the defaults in the struct and
 * passing each one on as the fallback for its field.
 */
#include "weapons/DroneSawData.h"

#include "platform/assets/TemplateReader.h"

DroneSawData DroneSawData::Read(const TemplateReader& data) {
  DroneSawData d;
  // A new field has to be listed here as well as read below. The kind is listed but not stored.
  data.CheckKnownFields({"kind", "offset", "initialMovementSpeed", "initialDamageValue", "impulseValue",
                         "rotationSpeed", "triggerRadius", "baseDroneColor", "upgradedDroneColor", "yellowTrailColor",
                         "upgradedTrailColor"});
  d._offset = data.Vec3("offset", d._offset);
  d._initialMovementSpeed = data.Float("initialMovementSpeed", d._initialMovementSpeed, 0.0f, 1000.0f);
  d._initialDamageValue = data.Float("initialDamageValue", d._initialDamageValue, 0.0f);
  d._impulseValue = data.Float("impulseValue", d._impulseValue, 0.0f, 100.0f);
  // This is the time of one turn, so the lower limit keeps it above zero.
  d._rotationSpeed = data.Float("rotationSpeed", d._rotationSpeed, 0.01f, 60.0f);
  d._triggerRadius = data.Float("triggerRadius", d._triggerRadius, 0.05f, 10.0f);
  d._baseDroneColor = data.Colour("baseDroneColor", d._baseDroneColor);
  d._upgradedDroneColor = data.Colour("upgradedDroneColor", d._upgradedDroneColor);
  d._yellowTrailColor = data.Colour("yellowTrailColor", d._yellowTrailColor);
  d._upgradedTrailColor = data.Colour("upgradedTrailColor", d._upgradedTrailColor);
  return d;
}
