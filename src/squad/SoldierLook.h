#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class Light;
class PlayerUnitScript;
class Transform;

// Poses a soldier's figure every frame from its unit's animation parameters: legs swing while it
// walks, the weapon kicks back on a shot, the arm waves while it waits for rescue, and the figure
// falls over when it dies. The muzzle light flares for a moment after each shot.
class SoldierLook : public Behaviour {
 public:
  struct Parts {
    Transform* pose = nullptr;  // everything of the figure; tilted when it falls
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
    Transform* leftArm = nullptr;
    Transform* rightArm = nullptr;
    Transform* weapon = nullptr;
    Light* muzzleLight = nullptr;
  };

  void Setup(PlayerUnitScript* unit, const Parts& parts);
  void LateUpdate() override;

 private:
  Ref<PlayerUnitScript> _unit;
  Ref<Transform> _pose, _leftLeg, _rightLeg, _leftArm, _rightArm, _weapon;
  Ref<Light> _muzzleLight;
  Vector3 _weaponRest;
  float _walkPhase = 0.0f;
  float _fall = 0.0f;
};
