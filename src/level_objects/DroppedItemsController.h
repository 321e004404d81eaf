#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class DroppedItemScript;
class PlayerControllerScript;
class PlayerUnitScript;

// Tracks every item dropped in the current level: gives each its nearest squad member as target
// every 0.15 s and updates every item each frame. It survives scene loads: switched on for each
// level and parked under the asset catalogue for the lobby.
class DroppedItemsController : public Behaviour {
 public:
  static inline DroppedItemsController* Instance = nullptr;
  static constexpr WaitForSeconds _waitTimeFor_FindNearestTarget{0.15f};
  static constexpr float _initialRequiredDistanceToTarget = 7.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Prepare();
  void StartLevel();
  void StopLevel();

  void DropItem(DroppedItemScript* item, Vector3 startPos, Vector3 placePos, float jumpMultiplier);
  void AddDropWithoutAnimation(DroppedItemScript* item, Vector3 pos);
  void MoveAllActiveItemsToPlayer();
  void AbilityButtonVoid_IncreaseDistanceForDrop(float abilityCurrentValue_IncreasedDistanceForDrop);

  float RequiredDistanceToTarget() const { return _requiredDistanceToTarget; }
  const std::vector<Ref<DroppedItemScript>>& DroppedItems() const { return _droppedItems; }

 private:
  void AddItem(DroppedItemScript* item);
  Routine FindNearestTarget();

  std::vector<Ref<DroppedItemScript>> _droppedItems;
  Ref<PlayerControllerScript> _playerController;
  PlayerUnitScript* _nearestPlayer = nullptr;
  float _requiredDistanceToTarget = _initialRequiredDistanceToTarget;
  RoutineHandle _findTargetRoutine;
};
