/*
 * Fills a GrenadeData from a template, starting from a default-built struct and handing the reader
 * each field's own default beside its key, so those defaults live in the header alone.
 */
#include "weapons/GrenadeData.h"

#include "platform/assets/TemplateReader.h"

GrenadeData GrenadeData::Read(const TemplateReader& data) {
  GrenadeData d;
  data.CheckKnownFields({"kind", "grenadeType", "offsetForShrapnel", "grenadeHitAreaRadius", "projectileSpeedValue",
                         "fireDamageValue", "color", "size", "areaColor", "blastColor", "trailColor", "fireColor"});
  // The choice is cast straight to GrenadeType, so the order of these names must follow the enum's
  // values; a new kind has to be added at the matching place in both.
  d._grenadeType = static_cast<GrenadeType>(
      data.Choice("grenadeType", {"Standart", "Shrapnel", "Molotov", "Cluster", "ShrapnelMini", "Stun"}, 0));
  d._offsetForShrapnel = data.Vec3("offsetForShrapnel", d._offsetForShrapnel);
  d._grenadeHitAreaRadius = data.Float("grenadeHitAreaRadius", d._grenadeHitAreaRadius, 0.0f);
  d._projectileSpeedValue = data.Float("projectileSpeedValue", d._projectileSpeedValue, 0.0f);
  d._fireDamageValue = data.Float("fireDamageValue", d._fireDamageValue, 0.0f);
  d._color = data.Colour("color", d._color);
  d._size = data.Float("size", d._size, 0.01f, 10.0f);
  d._areaColor = data.Colour("areaColor", d._areaColor);
  d._blastColor = data.Colour("blastColor", d._blastColor);
  d._trailColor = data.Colour("trailColor", d._trailColor);
  d._fireColor = data.Colour("fireColor", d._fireColor);
  return d;
}
