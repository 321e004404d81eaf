/*
 * Turns a unit template into a filled PlayerUnitData, checking the fields on the way. Each value
 * starts from the default in the struct, which is passed to the reader as the fallback, so a
 * template has to name only its weapon type and what differs. The hit mask is the exception: it
 * comes from SquadLayers and cannot be set in a template.
 */
#include "squad/PlayerUnitData.h"

#include "platform/assets/TemplateReader.h"
#include "squad/SquadLayers.h"

PlayerUnitData PlayerUnitData::Read(const TemplateReader& data) {
  PlayerUnitData d;
  // A field read below must also be named here, otherwise a template that uses it counts as having
  // an unknown field. The keys are not always spelled like the members they fill, so search by
  // key.
  data.CheckKnownFields({"kind",
                         "weaponType",
                         "unitType",
                         "offsetForRayCast",
                         "offsetForDownRaycast",
                         "offsetForUnitCanvas",
                         "raycastMaxDistance",
                         "navMeshAgentsStoppingDistance",
                         "initialSpeedValue",
                         "initialBulletSpeedValue",
                         "initialRifleBulletSpeedValue",
                         "initialGrenadeSpeedValue",
                         "grenadeInitialJumpPowerValue",
                         "shotgunInitialMagazineSize",
                         "shotgunInitialImpulseValue",
                         "shotgunInitialDoubleShotProbability",
                         "bodyRadius",
                         "bodyHeight",
                         "agentRadius",
                         "agentAcceleration",
                         "bodyColor",
                         "classColor",
                         "skinColor",
                         "muzzleOffset"});
  if (!data.Has("weaponType")) data.Problem("weaponType", "is required");
  // The position in the list is cast straight to the enum, so the names must stay in the order of
  // WeaponType: "Rifle" gives 3. The fallback 1 is "Pistol", the same as the struct's default. The
  // unit type below works the same way.
  d._currentWeaponType =
      static_cast<WeaponType>(data.Choice("weaponType",
                                          {"Melee", "Pistol", "Automat", "Rifle", "Shotgun", "Grenade", "DroneShooter",
                                           "Grenade_Shrapnel", "Medic", "Free"},
                                          1));
  d._unitType =
      static_cast<UnitType>(data.Choice("unitType", {"Player", "Enemy", "Transport", "Transport_Abandoned"}, 0));
  d._hitLayerMask = SquadLayers::UnitHitMask();
  d._offsetForRayCast = data.Vec3("offsetForRayCast", d._offsetForRayCast);
  d._offsetForDownRaycast = data.Vec3("offsetForDownRaycast", d._offsetForDownRaycast);
  d._offsetForUnitCanvas = data.Vec3("offsetForUnitCanvas", d._offsetForUnitCanvas);
  d._raycastMaxDistance = data.Float("raycastMaxDistance", d._raycastMaxDistance, 0.0f);
  d._navMeshAgentsStoppingDistance =
      data.Float("navMeshAgentsStoppingDistance", d._navMeshAgentsStoppingDistance, 0.0f);
  d._initialSpeedValue = data.Float("initialSpeedValue", d._initialSpeedValue, 0.0f, 1000.0f);
  d._initialBulletSpeedValue = data.Float("initialBulletSpeedValue", d._initialBulletSpeedValue, 0.0f);
  d._initialRifleBulletSpeedValue = data.Float("initialRifleBulletSpeedValue", d._initialRifleBulletSpeedValue, 0.0f);
  // This is a flight time despite its name, and the lower limit of 0.01 keeps it above zero.
  d._initialGrenadeSpeedValue = data.Float("initialGrenadeSpeedValue", d._initialGrenadeSpeedValue, 0.01f, 100.0f);
  d._grenadeinitialJumpPowerValue = data.Float("grenadeInitialJumpPowerValue", d._grenadeinitialJumpPowerValue, 0.0f);
  d._shorgun_InitialMagazineSize = data.Int("shotgunInitialMagazineSize", d._shorgun_InitialMagazineSize, 0, 100);
  d._shotgun_InitialImpulseValue = data.Float("shotgunInitialImpulseValue", d._shotgun_InitialImpulseValue, 0.0f);
  d._shotgun_InitialDoubleShotProbability =
      data.Float("shotgunInitialDoubleShotProbability", d._shotgun_InitialDoubleShotProbability, 0.0f, 1.0f);
  // The lower limits of the sizes and of the acceleration are above zero, so neither the capsule
  // nor the agent is set up with an empty extent.
  d._bodyRadius = data.Float("bodyRadius", d._bodyRadius, 0.05f, 5.0f);
  d._bodyHeight = data.Float("bodyHeight", d._bodyHeight, 0.1f, 10.0f);
  d._agentRadius = data.Float("agentRadius", d._agentRadius, 0.05f, 5.0f);
  d._agentAcceleration = data.Float("agentAcceleration", d._agentAcceleration, 0.1f, 1000.0f);
  d._bodyColor = data.Colour("bodyColor", d._bodyColor);
  d._classColor = data.Colour("classColor", d._classColor);
  d._skinColor = data.Colour("skinColor", d._skinColor);
  d._muzzleOffset = data.Vec3("muzzleOffset", d._muzzleOffset);
  return d;
}
