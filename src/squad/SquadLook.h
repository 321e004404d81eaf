#pragma once

#include "squad/PlayerUnitData.h"

class GameObject;
class LineRenderer;
class ParticleSystem;
class PlayerUnitScript;
class Transform;

// The procedural look of the squad's objects: low-poly soldiers whose trim and weapon carry the
// class colour, and the ground marker under the squad.
class SquadLook {
 public:
  struct SoldierParts {
    Transform* weapon = nullptr;
    Transform* muzzle = nullptr;
    ParticleSystem* muzzleFlash = nullptr;
    LineRenderer* laser = nullptr;  // riflemen only
  };

  // Builds the figure under `model` (feet at its origin, facing +z) with a pose driver that reads
  // the unit's animation parameters.
  static SoldierParts DressSoldier(GameObject* model, PlayerUnitScript* unit, const PlayerUnitData& data);
  // The marker's ring and direction point.
  static void DressMarker(GameObject* ring, GameObject* point);
  static void SetMarkerPointVisible(GameObject* point, bool visible);
};
