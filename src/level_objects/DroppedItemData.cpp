/*
 * Reads one dropped-item template into a DroppedItemData, starting from the struct's defaults and
 * passing each as the fallback for its own field, so a template needs to state just what differs.
 */
#include "level_objects/DroppedItemData.h"

#include "platform/assets/TemplateReader.h"

DroppedItemData DroppedItemData::Read(const TemplateReader& data) {
  DroppedItemData d;
  // "name" is the object's name, which the builder reads.
  data.CheckKnownFields({"kind", "name", "itemType", "level", "offset", "initialSpeed", "jumpDuration", "hasLight",
                         "lightIntensity", "hasParticle", "baseDistanceToPlayer", "distanceToPlayerInTransport",
                         "color", "accentColor", "size", "spinDegreesPerSecond", "bobHeight"});
  // The choice is cast straight to the enum, so the word list has to stay in the enum's numeric
  // order.
  d._itemType = static_cast<DroppedItemType>(
      data.Choice("itemType", {"Skull", "Coin", "HealthUp", "Magnet", "Token"}, static_cast<int>(d._itemType)));
  d._itemLevel = data.Int("level", d._itemLevel, 0, 100);
  d._offset = data.Vec3("offset", d._offset);
  d._initialSpeedValue = data.Float("initialSpeed", d._initialSpeedValue, 0.0f, 1000.0f);
  d._jumpDuration = data.Float("jumpDuration", d._jumpDuration, 0.0f, 10.0f);
  d._hasLight = data.Bool("hasLight", d._hasLight);
  d._lightInitialIntensity = data.Float("lightIntensity", d._lightInitialIntensity, 0.0f, 1000.0f);
  d._hasParticle = data.Bool("hasParticle", d._hasParticle);
  // Squared distances: the default 4 means a radius of 2 units, and 64 means 8.
  d._baseDistanceToPlayer = data.Float("baseDistanceToPlayer", d._baseDistanceToPlayer, 0.0f);
  d._distanceToPlayerInTransport = data.Float("distanceToPlayerInTransport", d._distanceToPlayerInTransport, 0.0f);
  d._color = data.Colour("color", d._color);
  d._accentColor = data.Colour("accentColor", d._accentColor);
  // The lower bound keeps the size above zero; the spin below may be negative, which turns the
  // item the other way.
  d._size = data.Float("size", d._size, 0.01f, 10.0f);
  d._spinDegreesPerSecond = data.Float("spinDegreesPerSecond", d._spinDegreesPerSecond, -3600.0f, 3600.0f);
  d._bobHeight = data.Float("bobHeight", d._bobHeight, 0.0f, 5.0f);
  return d;
}
