/*
 * Turns one health-bar template into the settings that UnitsCanvasScript lays out and colours a
 * bar with. The result starts from the header's defaults, and the optional values are read with
 * the current value as fallback, so a template has to name just what it changes.
 */
#include "squad/UnitsCanvasData.h"

#include <string>

#include "platform/assets/TemplateReader.h"

UnitsCanvasData UnitsCanvasData::Read(const TemplateReader& data) {
  UnitsCanvasData d;
  // Each field read below has to be listed here as well, or a template using it would hold an
  // unknown field.
  data.CheckKnownFields({"kind", "unitType", "playerUnitHealthBarSprites", "enemyUnitHealthBarSprite",
                         "playerUnitFillAmountColor", "enemyUnitFillAmountColor", "magazineFillColor",
                         "healthTextColor", "barSize", "magazineBarHeight", "fontSize", "playerBarScale",
                         "enemyBarScale", "attachHeight"});
  d._unitType =
      static_cast<UnitType>(data.Choice("unitType", {"Player", "Enemy", "Transport", "Transport_Abandoned"}, 0));
  const int tiers = data.ArraySize("playerUnitHealthBarSprites");
  // An absent or empty array keeps the five default colours. Entries past the fifth are not read.
  if (tiers > 0 && tiers < kTierCount) data.Problem("playerUnitHealthBarSprites", "needs one colour per tier (5)");
  for (int i = 0; i < tiers && i < kTierCount; ++i) {
    const TemplateReader tier = data.Element("playerUnitHealthBarSprites", i);
    tier.CheckKnownFields({"color"});
    d._playerUnitHealthBarSprites[static_cast<std::size_t>(i)] =
        tier.Colour("color", d._playerUnitHealthBarSprites[static_cast<std::size_t>(i)]);
  }
  d._enemyUnitHealthBarSprites = data.Colour("enemyUnitHealthBarSprite", d._enemyUnitHealthBarSprites);
  d._playerUnitFillAmountColor = data.Colour("playerUnitFillAmountColor", d._playerUnitFillAmountColor);
  d._enemyUnitFillAmountColor = data.Colour("enemyUnitFillAmountColor", d._enemyUnitFillAmountColor);
  d._magazineFillColor = data.Colour("magazineFillColor", d._magazineFillColor);
  d._healthTextColor = data.Colour("healthTextColor", d._healthTextColor);
  d._barSize = data.Vec2("barSize", d._barSize);
  // UnitsCanvasScript::Build divides by the height, so zero must not get through. The default
  // comes from a fresh object because d._barSize already holds the rejected pair: {200, 0} becomes
  // {120, 16}, width included.
  if (d._barSize.x <= 0.0f || d._barSize.y <= 0.0f) {
    data.Problem("barSize", "must be positive");
    d._barSize = UnitsCanvasData{}._barSize;
  }
  d._magazineBarHeight = data.Float("magazineBarHeight", d._magazineBarHeight, 0.0f, 1000.0f);
  d._fontSize = data.Float("fontSize", d._fontSize, 1.0f, 1000.0f);
  d._playerBarScale = data.Float("playerBarScale", d._playerBarScale, 1e-5f, 10.0f);
  d._enemyBarScale = data.Float("enemyBarScale", d._enemyBarScale, 1e-5f, 10.0f);
  d._attachHeight = data.Float("attachHeight", d._attachHeight);
  return d;
}
