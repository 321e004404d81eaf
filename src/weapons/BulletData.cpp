/*
 * Reads a bullet's template fields into a BulletData, passing the struct's own initial values as
 * the defaults and giving limits for the numeric fields.
 */
#include "weapons/BulletData.h"

#include "platform/assets/TemplateReader.h"

BulletData BulletData::Read(const TemplateReader& data) {
  BulletData d;
  // Must list every key read below, so a new field has to be added in both places.
  data.CheckKnownFields({"kind", "weaponType", "offsetForRaycastFromUp", "raycastMaxDistance", "color", "length",
                         "width", "trailColor", "trailTime", "trailWidth"});
  // The choice is cast straight to WeaponType, so the names must stay in the enum's order; index 1
  // is Pistol.
  d._bulletType = static_cast<WeaponType>(data.Choice("weaponType",
                                                      {"Melee", "Pistol", "Automat", "Rifle", "Shotgun", "Grenade",
                                                       "DroneShooter", "Grenade_Shrapnel", "Medic", "Free"},
                                                      1));
  d._offsetForRaycastFromUp = data.Vec3("offsetForRaycastFromUp", d._offsetForRaycastFromUp);
  d._raycastMaxDistance = data.Float("raycastMaxDistance", d._raycastMaxDistance, 0.0f);
  d._color = data.Colour("color", d._color);
  // The lower limit is above zero because length and width become the slug's scale.
  d._length = data.Float("length", d._length, 0.01f, 10.0f);
  d._width = data.Float("width", d._width, 0.01f, 10.0f);
  d._trailColor = data.Colour("trailColor", d._trailColor);
  d._trailTime = data.Float("trailTime", d._trailTime, 0.0f, 10.0f);
  d._trailWidth = data.Float("trailWidth", d._trailWidth, 0.0f, 10.0f);
  return d;
}
