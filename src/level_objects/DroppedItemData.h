#pragma once

#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class TemplateReader;

// The designer-set fields of one dropped-item template (assets/templates/DroppedItems/*.json).
struct DroppedItemData {
  DroppedItemType _itemType = DroppedItemType::Skull;
  int _itemLevel = 1;                  // skull 1-3, 4 = experience chest
  Vector3 _offset{0.0f, 0.75f, 0.0f};  // aim point above the target unit
  float _initialSpeedValue = 11.0f;    // flight speed when attracted, units per second
  float _jumpDuration = 0.85f;         // drop jump, seconds before the jump multiplier
  bool _hasLight = false;              // a glow that fades in on drop and out when attracted
  float _lightInitialIntensity = 33.54f;
  bool _hasParticle = false;                   // a sparkle while it waits
  float _baseDistanceToPlayer = 4.0f;          // squared attraction distance on foot
  float _distanceToPlayerInTransport = 64.0f;  // squared attraction distance in a vehicle

  // Look: a low-poly shape in strong colours that spins and bobs while it waits.
  Color _color{1.0f, 1.0f, 1.0f, 1.0f};
  Color _accentColor{0.1f, 0.1f, 0.1f, 1.0f};
  float _size = 0.5f;
  float _spinDegreesPerSecond = 120.0f;
  float _bobHeight = 0.12f;

  static DroppedItemData Read(const TemplateReader& data);
};
