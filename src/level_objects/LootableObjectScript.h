#pragma once

#include <vector>

#include "level_objects/LootUnit.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"

class Collider;
class Transform;

// A loot container of a level layout: a child object of the layout with a trigger zone (a
// sphere collider on the same object) the squad stands in to open it, and the contents it
// throws around itself. The fields are the layout's authored values.
class LootableObjectScript : public Behaviour {
 public:
  // The contents, dropped in this order.
  const std::vector<LootUnit>& LootUnits() const { return _lootUnits; }
  // The opening zone (a trigger).
  Collider* ZoneCollider() const { return _collider; }
  // Where thrown items start (a child of the container).
  Transform* DropPoint() const { return _dropPoint; }
  // Position of the fill panel relative to the container.
  Vector3 OffsetForCanvas() const { return _offsetForCanvas; }
  // Landing rays start this far above a candidate point.
  Vector3 OffsetForDropOffRaycast() const { return _offsetForDropOffRaycast; }
  // Seconds the squad must stand in the zone.
  float LoadingTime() const { return _loadingTime; }
  // Half side of the square around the container in which items land.
  float DropItemMaxRadius() const { return _dropItemMaxRadius; }
  float LightInitialIntensity() const { return _lightInitialIntensity; }
  float RaycastMaxDistance() const { return _raycastMaxDistance; }
  // Seconds the marker light takes to fade after opening.
  float LightDisablingDuration() const { return _lightDisablingDuration; }
  // Layers the landing rays hit.
  int HitLayerMask() const { return _hitLayerMask; }

 private:
  friend class LevelLayoutBuilder;

  std::vector<LootUnit> _lootUnits;
  Collider* _collider = nullptr;
  Transform* _dropPoint = nullptr;
  Vector3 _offsetForCanvas{0.0f, 3.0f, 0.0f};
  Vector3 _offsetForDropOffRaycast{0.0f, 200.0f, 0.0f};
  float _loadingTime = 2.0f;
  float _dropItemMaxRadius = 3.0f;
  float _lightInitialIntensity = 1.0f;
  float _raycastMaxDistance = 2000.0f;
  float _lightDisablingDuration = 1.0f;
  int _hitLayerMask = 0;
};
