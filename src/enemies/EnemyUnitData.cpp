/*
 * Turns a zombie template into an EnemyUnitData. Reading starts from the struct's own defaults and
 * passes each current value as the fallback, so an absent field keeps its default. Problems are
 * reported through the reader and the read carries on, so one pass covers the whole template.
 * Checks that a plain range cannot express, such as strictly positive values and layer names, are
 * made by the helpers or in the reader function itself.
 */
#include "enemies/EnemyUnitData.h"

#include <string>

#include "core/Layers.h"
#include "platform/assets/TemplateReader.h"
#include "platform/core/Debug.h"
#include "platform/physics/LayerMask.h"

namespace {

// Pairs a layer name as templates spell it with its layer index, which ReadLayerMask turns into a
// mask bit.
struct NamedLayer {
  std::string_view name;
  int layer;
};

// Names are compared exactly, including case, and a layer has to be listed here before a template
// can name it.
constexpr NamedLayer kLayers[] = {{"Default", LayerMask::kDefaultLayer},
                                  {"Ground", Layers::Ground},
                                  {"Building", Layers::Building},
                                  {"Player", Layers::Player},
                                  {"Enemy", Layers::Enemy},
                                  {"Transport", Layers::Transport},
                                  {"Item", Layers::Item},
                                  {"Obstacle", Layers::Obstacle},
                                  {"Platform", Layers::Platform}};

// A mask from an array of the game's layer names; unknown names are reported and add nothing.
int ReadLayerMask(const TemplateReader& data, std::string_view field, int defaultMask) {
  // An absent field and an empty array differ: the first keeps the default mask, the second gives
  // 0, a ray that hits nothing.
  if (!data.Has(field)) return defaultMask;
  int mask = 0;
  const int count = data.ArraySize(field);
  for (int i = 0; i < count; ++i) {
    const std::string name = data.StringAt(field, i);
    const NamedLayer* found = nullptr;
    for (const NamedLayer& known : kLayers)
      if (known.name == name) found = &known;
    if (!found) {
      data.Problem(field, "unknown layer \"" + Debug::Excerpt(name) + "\"");
      continue;
    }
    // Bits are merged with OR, so the order of the names does not matter and a repeated name
    // changes nothing.
    mask |= LayerMask::MaskOf(found->layer);
  }
  return mask;
}

// A zombie with no health, speed or size is no zombie: 0 is refused and the default kept.
float Positive(const TemplateReader& data, std::string_view field, float value, float defaultValue) {
  // Written as a test for greater than zero so that a NaN fails it as well and falls back to the
  // default.
  if (value > 0.0f) return value;
  data.Problem(field, "must be greater than 0");
  return defaultValue;
}

}  // namespace

EnemyUnitData EnemyUnitData::Read(const TemplateReader& data) {
  EnemyUnitData d;
  // "name" is the object's name, which the builder reads.
  data.CheckKnownFields({"kind",
                         "name",
                         "enemyType",
                         "weaponType",
                         "speed",
                         "damage",
                         "health",
                         "isElite",
                         "isBoss",
                         "ccImmune",
                         "raycastMaxDistance",
                         "offsetForRayCast",
                         "offsetHitEffect",
                         "offsetForUnitCanvas",
                         "stunEffectPositionOffset",
                         "dropItemMaxRadius",
                         "maxDistanceToPlayer",
                         "hitLayers",
                         "unitType",
                         "colliderRadius",
                         "colliderHeight",
                         "agentRadius",
                         "bodyScale",
                         "skinColor",
                         "clothesColor",
                         "gaitBobHeight",
                         "gaitStepsPerSecond"});
  // The chosen name's position in the list is cast straight to the enum, so the list must follow
  // the enum's order: "Tank" is the fourth name and becomes 3. A name inserted in the middle of
  // one but not the other would shift all those after it. The same holds for the weapon and unit
  // types below.
  d._enemyType = static_cast<EnemyType>(data.Choice(
      "enemyType",
      {"None", "BaseZombie", "SmallZombie", "Tank", "FastZombie", "Strongman", "Boss", "Shooter", "BulldemonBoss"},
      static_cast<int>(d._enemyType)));
  d._currentWeaponType =
      static_cast<WeaponType>(data.Choice("weaponType",
                                          {"Melee", "Pistol", "Automat", "Rifle", "Shotgun", "Grenade", "DroneShooter",
                                           "Grenade_Shrapnel", "Medic", "Free"},
                                          static_cast<int>(d._currentWeaponType)));
  // The range check lets 0 through and Positive then refuses it. The fallback is still the default
  // because the field is assigned last: a speed of 0 is reported and 3.5 stays.
  d._speedValue = Positive(data, "speed", data.Float("speed", d._speedValue, 0.0f, 100.0f), d._speedValue);
  d._damageValue = data.Float("damage", d._damageValue, 0.0f);
  d._initialHealthValue =
      Positive(data, "health", data.Float("health", d._initialHealthValue, 0.0f), d._initialHealthValue);
  d._isElite = data.Bool("isElite", d._isElite);
  d._isBoss = data.Bool("isBoss", d._isBoss);
  d._ccImmune = data.Bool("ccImmune", d._ccImmune);
  // The default, the largest float, also serves as the upper limit, so the range only rules out
  // negative lengths.
  d._raycastMaxDistance = data.Float("raycastMaxDistance", d._raycastMaxDistance, 0.0f, d._raycastMaxDistance);
  d._offsetForRayCast = data.Vec3("offsetForRayCast", d._offsetForRayCast);
  d._offsetHitEffect = data.Vec3("offsetHitEffect", d._offsetHitEffect);
  d._offsetForUnitCanvas = data.Vec3("offsetForUnitCanvas", d._offsetForUnitCanvas);
  d.stunEffectPositionOffset = data.Vec3("stunEffectPositionOffset", d.stunEffectPositionOffset);
  d._dropItemMaxRadius = data.Float("dropItemMaxRadius", d._dropItemMaxRadius, 0.0f, 50.0f);
  // Compared with a squared distance, so the default of 1000 means about 31.6 units.
  d._maxDistanceToPlayer = data.Float("maxDistanceToPlayer", d._maxDistanceToPlayer, 0.0f);
  d._hitLayerMask = ReadLayerMask(data, "hitLayers", d._hitLayerMask);
  d._unitType = static_cast<UnitType>(
      data.Choice("unitType", {"Player", "Enemy", "Transport", "Transport_Abandoned"}, static_cast<int>(d._unitType)));
  d._colliderRadius = data.Float("colliderRadius", d._colliderRadius, 0.05f, 5.0f);
  d._colliderHeight = data.Float("colliderHeight", d._colliderHeight, 0.1f, 20.0f);
  d._agentRadius = data.Float("agentRadius", d._agentRadius, 0.05f, 1.5f);
  d._bodyScale = data.Vec3("bodyScale", d._bodyScale);
  // Stating the valid case and negating it also catches NaN. One bad extent replaces the whole
  // vector: {1, 0, 2} becomes {1, 1, 1}, not {1, 1, 2}.
  if (!(d._bodyScale.x > 0.0f && d._bodyScale.y > 0.0f && d._bodyScale.z > 0.0f)) {
    data.Problem("bodyScale", "every extent must be greater than 0");
    d._bodyScale = EnemyUnitData{}._bodyScale;
  }
  d._skinColor = data.Colour("skinColor", d._skinColor);
  d._clothesColor = data.Colour("clothesColor", d._clothesColor);
  d._gaitBobHeight = data.Float("gaitBobHeight", d._gaitBobHeight, 0.0f, 2.0f);
  d._gaitStepsPerSecond = data.Float("gaitStepsPerSecond", d._gaitStepsPerSecond, 0.0f, 20.0f);
  return d;
}
