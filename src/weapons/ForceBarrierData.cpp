/*
 * Reads a barrier's settings from its template, with the struct's defaults as fallbacks and bounds
 * on the numbers.
 */
#include "weapons/ForceBarrierData.h"

#include "platform/assets/TemplateReader.h"

ForceBarrierData ForceBarrierData::Read(const TemplateReader& data) {
  ForceBarrierData d;
  data.CheckKnownFields({"kind", "waveOfFire", "radius", "damageValue", "expandDuration", "color", "slowColor"});
  d._waveOfFire = data.Bool("waveOfFire", d._waveOfFire);
  d._radius = data.Float("radius", d._radius, 0.5f, 100.0f);
  d._damageValue = data.Float("damageValue", d._damageValue, 0.0f);
  // SpreadWave divides by this duration, so the lower bound keeps it above zero.
  d._expandDuration = data.Float("expandDuration", d._expandDuration, 0.05f, 60.0f);
  d._color = data.Colour("color", d._color);
  d._slowColor = data.Colour("slowColor", d._slowColor);
  return d;
}
