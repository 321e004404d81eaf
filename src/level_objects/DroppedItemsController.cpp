/*
 * Keeps the list of a level's pick-ups and drives them. The single instance survives scene
 * changes; StartLevel begins the target search, dropped items join through AddItem, Update steps
 * the listed items, and StopLevel empties the list and parks the object until Prepare brings it
 * back. Collected items stay listed until then, since they ignore updates until dropped again, and
 * the list holds handles that are checked for null before use.
 */
#include "level_objects/DroppedItemsController.h"

#include "core/Helper.h"
#include "core/SceneLoaderScript.h"
#include "level_objects/DroppedItemScript.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "services/AssetsManager.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"

namespace {

constexpr float kMagnetSpeedMultiplier = 2.5f;

}  // namespace

void DroppedItemsController::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void DroppedItemsController::Start() {
  if (Instance != this) return;
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&DroppedItemsController::StopLevel>(this);
  SceneLoaderScript::onLoadGameplayScene.Subscribe<&DroppedItemsController::Prepare>(this);
}

void DroppedItemsController::OnDestroy() {
  // A duplicate rejected in Awake also ends here and must not unsubscribe or clear the real
  // instance.
  if (Instance != this) return;
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&DroppedItemsController::StopLevel>(this);
  SceneLoaderScript::onLoadGameplayScene.Unsubscribe<&DroppedItemsController::Prepare>(this);
  Instance = nullptr;
}

void DroppedItemsController::Prepare() {
  transform()->SetParent(nullptr);
  gameObject()->SetActive(true);
}

void DroppedItemsController::StartLevel() {
  gameObject()->SetActive(true);
  _playerController = PlayerControllerScript::Instance;
  // Forgets the raise gained in the previous level.
  _requiredDistanceToTarget = _initialRequiredDistanceToTarget;
  // A restart without StopLevel would otherwise leave two searches running.
  StopRoutine(_findTargetRoutine);
  _findTargetRoutine = StartRoutine(FindNearestTarget());
}

void DroppedItemsController::StopLevel() {
  _droppedItems.clear();
  StopRoutine(_findTargetRoutine);
  if (AssetsManager* catalogue = AssetsManager::Instance) transform()->SetParent(catalogue->transform());
  gameObject()->SetActive(false);
}

void DroppedItemsController::AddItem(DroppedItemScript* item) {
  // Before the duplicate test, because a reused item that is still listed may carry an outdated
  // distance.
  item->SetRequiredDistanceToTarget(_requiredDistanceToTarget);
  for (const Ref<DroppedItemScript>& listed : _droppedItems)
    if (listed.get() == item) return;
  _droppedItems.push_back(item);
}

void DroppedItemsController::DropItem(DroppedItemScript* item, Vector3 startPos, Vector3 placePos,
                                      float jumpMultiplier) {
  if (!item) return;
  AddItem(item);
  item->Drop(startPos, placePos, jumpMultiplier);
}

void DroppedItemsController::AddDropWithoutAnimation(DroppedItemScript* item, Vector3 pos) {
  if (!item) return;
  AddItem(item);
  item->DropWithoutAnimation(pos);
}

// Runs inside Update's loop over the same list when a magnet is collected, so it must not add or
// remove entries.
void DroppedItemsController::MoveAllActiveItemsToPlayer() {
  for (const Ref<DroppedItemScript>& listed : _droppedItems) {
    DroppedItemScript* item = listed.get();
    if (!item || item->ItemType() == DroppedItemType::HealthUp || item->ItemType() == DroppedItemType::Magnet) continue;
    item->Attract(kMagnetSpeedMultiplier);
  }
}

void DroppedItemsController::AbilityButtonVoid_IncreaseDistanceForDrop(
    float abilityCurrentValue_IncreasedDistanceForDrop) {
  // Rounded to a whole number, halves to even: 50 percent of 7 is 3.5 and raises by 4. Starting
  // from the initial distance each time keeps repeated upgrades from adding up.
  const float raise = static_cast<float>(
      Mathf::RoundToEven(abilityCurrentValue_IncreasedDistanceForDrop / 100.0 * _initialRequiredDistanceToTarget));
  _requiredDistanceToTarget = _initialRequiredDistanceToTarget + raise;
  for (const Ref<DroppedItemScript>& listed : _droppedItems)
    if (DroppedItemScript* item = listed.get()) item->SetRequiredDistanceToTarget(_requiredDistanceToTarget);
}

void DroppedItemsController::Update() {
  for (const Ref<DroppedItemScript>& listed : _droppedItems)
    if (DroppedItemScript* item = listed.get()) item->ItemUpdateVoid();
}

Routine DroppedItemsController::FindNearestTarget() {
  while (true) {
    // Waiting at the top also keeps the loop from spinning without a pause when there is no
    // player.
    co_await _waitTimeFor_FindNearestTarget;
    PlayerControllerScript* player = _playerController.get();
    if (!player) continue;
    for (const Ref<DroppedItemScript>& listed : _droppedItems) {
      DroppedItemScript* item = listed.get();
      if (!item || !item->gameObject()->activeSelf()) continue;
      _nearestPlayer = nullptr;
      // -1 means no candidate yet, so the first living unit is taken at whatever distance.
      float best = -1.0f;
      const Vector3 at = item->transform()->position();
      for (PlayerUnitScript* unit : player->PlayerArmy()) {
        if (!unit || unit->WasKilled()) continue;
        const float d = Helper::GetDistance(unit->transform()->position(), at);
        if (best <= 0.0f || d <= best) {
          best = d;
          _nearestPlayer = unit;
        }
      }
      // With no living unit the item keeps its earlier target.
      if (_nearestPlayer) item->SetTarget(_nearestPlayer);
    }
  }
}
