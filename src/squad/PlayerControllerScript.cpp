/*
 * Runs the squad from joystick input to unit updates. In a frame, Update reads the joystick, turns
 * the root, moves it through Movement and passes the result on to the places, the marker and the
 * units. AddUnitToArmy and RemoveUnit keep the army list, the crowd count and the formation places
 * in step, with RelayFormation spreading the places for the new size. Ability values are stored as
 * well as applied, so that units joining later can receive them in AddToUnitActiveAbilities. Hide
 * packs the helper objects under the root for the lobby, and Prepare detaches them again and
 * clears the level state before units are added.
 */
#include "squad/PlayerControllerScript.h"

#include <cmath>

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/SceneLoaderScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMesh.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"
#include "services/CameraController.h"
#include "squad/MoveJoystick.h"
#include "squad/PlayerControllerCanvasScript.h"
#include "squad/PlayerUnitScript.h"
#include "squad/PlayerUnitsPlaceScript.h"
#include "squad/SquadLayers.h"
#include "squad/UnitAbilityPairs.h"

// Assembles the whole object tree while the root is inactive and switches it on last, when the
// references between the parts are already set.
PlayerControllerScript* PlayerControllerScript::Create() {
  GameObject* root = GameObject::Create("PlayerController", false);
  root->SetTag(GameConstValues::Tag_PlayerController);
  root->SetLayer(Layers::Player);
  auto* trigger = root->AddComponent<SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(kTriggerRadiusOnFoot);
  auto* controller = root->AddComponent<PlayerControllerScript>();
  controller->_sphereCollider = trigger;
  // Replaces the default mask, which has all layers set, so that Movement's downward ray only
  // meets the layers chosen for the ground check.
  controller->_hitLayerMask = SquadLayers::GroundCheckMask();
  // The formation spreads wider than the unit circle so that ten soldiers keep clear of each other.
  controller->_formationManager.Spread = 1.6f;

  GameObject* directionPoint = GameObject::Create("DirectionPointForCamera");
  directionPoint->transform()->SetParent(root->transform(), false);
  directionPoint->transform()->SetLocalPosition({0.0f, 0.0f, 6.0f});
  controller->_directionPointForCamera = directionPoint->transform();

  GameObject* places = GameObject::Create("PlayerUnitsPlaces");
  places->transform()->SetParent(root->transform(), false);
  auto* placesScript = places->AddComponent<PlayerUnitsPlaceScript>();
  placesScript->SetPlayer(root->transform());
  controller->_unitsPlacesManager = placesScript;

  PlayerControllerCanvasScript* marker = PlayerControllerCanvasScript::Create();
  marker->transform()->SetParent(root->transform(), false);
  controller->_playerControllerCanvasScript = marker;

  GameObject* cameraObject = GameObject::Create("SquadCamera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  cameraObject->transform()->SetParent(root->transform(), false);
  cameraObject->transform()->SetLocalPosition(CameraController::kOffsetToMovingPlayer);
  cameraObject->transform()->SetLocalRotation(Quaternion::Euler(42.0f, 0.0f, 0.0f));
  auto* camera = cameraObject->AddComponent<Camera>();
  // Wide enough in portrait to see a pistol's reach on both sides of the squad.
  camera->fieldOfView = 70.0f;
  auto* cameraController = cameraObject->AddComponent<CameraController>();
  cameraController->Setup(controller, camera, directionPoint->transform());
  controller->_cameraController = cameraController;

  root->SetActive(true);
  return controller;
}

// The first controller becomes the singleton and survives scene loads. A later one destroys itself
// before it subscribes to anything, so no event is handled twice.
void PlayerControllerScript::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  GameManager::onLevelWon.Subscribe<&PlayerControllerScript::WinLevel>(this);
  GameManager::onDamageSquadKeyPressed.Subscribe<&PlayerControllerScript::DamageUnits>(this);
  GameManager::onArmyAbilityActivated.Subscribe<&PlayerControllerScript::OnArmyAbilityActivated>(this);
  GameManager::onUnitAbilityActivated.Subscribe<&PlayerControllerScript::OnUnitAbilityActivated>(this);
  GameManager::onEvolutionAbilityActivated.Subscribe<&PlayerControllerScript::OnEvolutionAbilityActivated>(this);
}

void PlayerControllerScript::Start() {
  // A duplicate that is waiting for its destruction must not take the joystick or hear the scene
  // events.
  if (Instance != this) return;
  TakeJoystick();
  // These subscriptions last until OnDestroy and not just while the object is active, so Prepare
  // can be reached after Hide has switched the squad off.
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&PlayerControllerScript::Hide>(this);
  SceneLoaderScript::onLoadGameplayScene.Subscribe<&PlayerControllerScript::Prepare>(this);
}

void PlayerControllerScript::OnDestroy() {
  // A rejected duplicate never subscribed and does not own Instance, so it must leave both alone.
  // The live controller removes the same seven handlers that Awake and Start added.
  if (Instance != this) return;
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&PlayerControllerScript::Hide>(this);
  SceneLoaderScript::onLoadGameplayScene.Unsubscribe<&PlayerControllerScript::Prepare>(this);
  GameManager::onLevelWon.Unsubscribe<&PlayerControllerScript::WinLevel>(this);
  GameManager::onDamageSquadKeyPressed.Unsubscribe<&PlayerControllerScript::DamageUnits>(this);
  GameManager::onArmyAbilityActivated.Unsubscribe<&PlayerControllerScript::OnArmyAbilityActivated>(this);
  GameManager::onUnitAbilityActivated.Unsubscribe<&PlayerControllerScript::OnUnitAbilityActivated>(this);
  GameManager::onEvolutionAbilityActivated.Unsubscribe<&PlayerControllerScript::OnEvolutionAbilityActivated>(this);
  Instance = nullptr;
}

// Called from Start and again from Prepare, because the joystick behind MoveJoystick::Instance can
// be a different one after a scene change. Without a joystick the input reads as zero.
void PlayerControllerScript::TakeJoystick() { _moveJoystick = MoveJoystick::Instance; }

void PlayerControllerScript::Update() {
  // The early return also leaves the last input and the walking flags as they were, so a walk that
  // spans a pause does not count as a stop and a new start.
  if (GameManager::Instance && GameManager::Instance->IsPaused()) return;
  MoveJoystick* joystick = _moveJoystick.get();
  _hor = joystick ? joystick->Horizontal() : 0.0f;
  _ver = joystick ? joystick->Vertical() : 0.0f;
  const bool autopilot = joystick && joystick->IsAutopilotEnabled();

  // Zero input alone does not end a walk while the autopilot is on; the squad stops once both are
  // gone.
  if (_hor == 0.0f && _ver == 0.0f && !autopilot) {
    _isRunning = false;
    // The flag remembers the previous frame's state, so StopMovement runs once per walk and not on
    // each idle frame.
    if (_wasStartMovement) {
      _wasStartMovement = false;
      StopMovement();
    }
  } else {
    // Raised once per level: the flag stays set until Prepare clears it.
    if (!_isPlayerStartedMovementOnLevel) {
      _isPlayerStartedMovementOnLevel = true;
      onPlayerStartedMovementOnLevel.Invoke();
    }
    _isRunning = true;
    if (!_wasStartMovement) {
      _wasStartMovement = true;
      StartMovement();
    }
    // Normalizing drops the stick's deflection, so a slight push and a full push walk at the same
    // speed. The horizontal axis maps to world x and the vertical axis to world z.
    _direction = Vector3{_hor, 0.0f, _ver}.normalized();
    // With the autopilot on and no input the direction is zero, which gives no heading to look
    // along; the old rotation then stays.
    if (_direction != Vector3::zero()) transform()->SetRotation(Quaternion::LookRotation(_direction));
    // In a vehicle the root still turns with the stick, but it takes no walking steps of its own.
    if (!_inTransport) Movement();
  }

  if (PlayerUnitsPlaceScript* places = _unitsPlacesManager.get()) places->UnitsPlaceUpdateVoid();
  // Prepare detaches the marker from the root, so it has to be given the position and heading
  // after the step has been taken.
  if (PlayerControllerCanvasScript* marker = _playerControllerCanvasScript.get())
    marker->UpdateVoid(transform()->position(), transform()->eulerAngles());
  // Rebuilt from scratch in each unpaused frame: one unit in need is enough to set it.
  _isNeedHealing = false;
  // Both bounds are read again on each pass, so the index stays in range if the army shrinks while
  // a unit updates.
  for (int i = 0; i < _playerCrowdValue && i < static_cast<int>(_playerArmy.size()); ++i) {
    PlayerUnitScript* unit = _playerArmy[static_cast<std::size_t>(i)].get();
    if (!unit) continue;
    unit->UnitUpdateVoid();
    if (unit->IsNeedHealing()) _isNeedHealing = true;
  }
}

void PlayerControllerScript::StartMovement() {
  if (PlayerControllerCanvasScript* marker = _playerControllerCanvasScript.get()) marker->EnableDirectionPoint();
}

void PlayerControllerScript::StopMovement() {
  // The vehicle's hit flag does not outlast the movement that earned it.
  _enoughSpeedToHitZombiesOnTransport = false;
  if (PlayerControllerCanvasScript* marker = _playerControllerCanvasScript.get()) marker->DisableDirectionPoint();
}

// Tries one step and either takes it whole or leaves the root where it is. At speed 6 and a frame
// of 1/60 s the candidate lies 0.1 units ahead. The facing was already set in Update, so a blocked
// squad still turns.
void PlayerControllerScript::Movement() {
  const Vector3 position = transform()->position();
  const Vector3 candidate = position + _direction * _speedValue * Time::deltaTime();
  NavMeshHit navHit;
  // The nearest walkable point replaces the candidate, which lets the squad slide along the edge
  // of the mesh instead of leaving it.
  if (!NavMesh::SamplePosition(candidate, navHit, kMovementSampleDistance, NavMeshArea::Mask(NavMeshArea::kWalkable)))
    return;
  // At an edge the sampled point can fall back almost onto the current position; such a remainder
  // is dropped.
  if (Vector3::Distance(navHit.position, position) < kMinimalStep) return;
  RaycastHit groundHit;
  // The ray starts 200 units above the sampled point and looks down, so it meets a roof before the
  // ground below it. Finding nothing also refuses the step.
  if (!Physics::Raycast(navHit.position + _offsetForDropOffRaycast, Vector3::down(), _raycastMaxDistance, groundHit,
                        _hitLayerMask))
    return;
  // Walkable mesh under a building does not count: if the topmost hit is tagged as a building, the
  // squad stays out.
  if (groundHit.collider->gameObject()->CompareTag(GameConstValues::Tag_Building)) return;
  transform()->SetPosition(navHit.position);
}

// Spreads the existing places over a formation of `count` points. Place i gets point i, so the
// order of the places decides who stands where.
void PlayerControllerScript::RelayFormation(int count) {
  _formationManager.SetCrowdAmount(count);
  _formationManager.EvaluatePoints(_formationPoints);
  PlayerUnitsPlaceScript* places = _unitsPlacesManager.get();
  if (!places) return;
  _formationPointsTransforms = places->Places();
  // The two lists can differ in length; only the pairs that exist in both are moved.
  const std::size_t n = std::min(_formationPointsTransforms.size(), _formationPoints.size());
  for (std::size_t i = 0; i < n; ++i) {
    Transform* place = _formationPointsTransforms[i].get();
    if (!place) continue;
    // The place manager is told the new offset as well as the transform, so that both hold the
    // same position.
    places->UpdatePlacesPositions(place, _formationPoints[i]);
    place->SetLocalPosition(_formationPoints[i]);
  }
}

PlayerUnitScript* PlayerControllerScript::AddNewUnit(WeaponType type, bool isFirstLevelUp, PlayerUnitScript* unit) {
  onAddingNewUnit.Invoke(type);
  AssetsManager* assets = AssetsManager::Instance;
  const bool shoots = type == WeaponType::Pistol || type == WeaponType::Automat || type == WeaponType::Rifle ||
                      type == WeaponType::Shotgun;
  // Only these four classes get a bullet pool here, and only on the class's first level-up; for
  // the others the flag has no effect.
  if (isFirstLevelUp && shoots && assets) assets->InitBulletPool(type);
  if (!unit) {
    unit = assets ? assets->GetAvailablePlayerUnit(type) : nullptr;
    // Only a unit fetched here is moved to the squad. A unit handed in by the caller keeps its
    // position.
    if (unit) unit->transform()->SetPosition(transform()->position());
  }
  if (!unit) {
    Debug::LogError("PlayerControllerScript: no squad unit of this class can be made");
    return nullptr;
  }
  AddUnitToArmy(unit, nullptr);
  return unit;
}

// Joins a unit at the end of the army. With 3 units present, the formation is evaluated for 4
// points and the newcomer takes index 3, the last one. A null unit or a missing place manager
// leaves the squad unchanged.
void PlayerControllerScript::AddUnitToArmy(PlayerUnitScript* newUnit, Cell* /*cell*/) {
  PlayerUnitsPlaceScript* places = _unitsPlacesManager.get();
  if (!newUnit || !places) return;
  const int n = _playerCrowdValue;
  _formationManager.SetCrowdAmount(n + 1);
  _formationManager.EvaluatePoints(_formationPoints);
  // Index n must exist before it is read below. Nothing has been added yet at this point, so the
  // refusal leaves list, count and places as they were.
  if (static_cast<int>(_formationPoints.size()) <= n) {
    Debug::LogError("PlayerControllerScript: the formation yields fewer points than the squad has units");
    return;
  }
  _placeForNewUnit = places->CreateUnitPlace(_formationPoints[static_cast<std::size_t>(n)]);
  // The place has to exist first, because the unit is given it during its setup.
  newUnit->UnitSetup(this, _placeForNewUnit.get());
  AddToUnitActiveAbilities(newUnit);
  _playerArmy.push_back(newUnit);
  // The formation for n + 1 points can differ from the one for n, so the older places are moved
  // too.
  RelayFormation(n + 1);
  // List and count have both grown by the time the event is raised, so listeners that read either
  // see the new size.
  _playerCrowdValue += 1;
  onChangedArmySize.Invoke();
}

// Takes a unit out of the squad and closes the gap in the formation. A null or unknown unit is
// ignored, so reporting the same unit twice lowers the count only once.
void PlayerControllerScript::RemoveUnit(PlayerUnitScript* killedUnit, bool /*isDeath*/, int /*tier*/) {
  std::size_t index = _playerArmy.size();
  for (std::size_t i = 0; i < _playerArmy.size(); ++i)
    if (_playerArmy[i].get() == killedUnit) index = i;
  // The null test is needed besides the index: a null argument could match an entry whose
  // reference has gone null.
  if (!killedUnit || index == _playerArmy.size()) return;
  _playerCrowdValue -= 1;
  // The place is looked up through the unit and removed before the formation is spread again, so
  // the remaining places line up with the smaller set of points.
  if (PlayerUnitsPlaceScript* places = _unitsPlacesManager.get()) places->RemoveUnitPlace(killedUnit->UnitPlace());
  _playerArmy.erase(_playerArmy.begin() + static_cast<std::ptrdiff_t>(index));
  // Must follow the erase: the class check searches the army and would otherwise find the leaving
  // unit itself.
  RemoveUnitFromArmy(killedUnit);
  // Losing the last unit ends the level, and onChangedArmySize is not raised for that change.
  if (_playerCrowdValue <= 0) {
    LoseLevel();
    return;
  }
  RelayFormation(_playerCrowdValue);
  onChangedArmySize.Invoke();
}

void PlayerControllerScript::RemoveUnitFromArmy(PlayerUnitScript* killedUnit) {
  DisableAbilityFromUnit(killedUnit->Type());
}

// Looks for a remaining member of the class and reports the class as gone only when the search
// finds none. With two medics, the first loss is silent and the second raises the event.
void PlayerControllerScript::DisableAbilityFromUnit(WeaponType type) {
  for (int i = 0; i < _playerCrowdValue && i < static_cast<int>(_playerArmy.size()); ++i) {
    PlayerUnitScript* unit = _playerArmy[static_cast<std::size_t>(i)].get();
    if (unit && unit->Type() == type) return;
  }
  onRemovedLastUnitOfClass.Invoke(type);
}

// The threshold depends on squad size: below 5 units one member is enough, from 5 on it takes two.
// A single medic counts in a squad of 4 but not in a squad of 5.
bool PlayerControllerScript::IsPlayerHaveUnitWithThisClass(WeaponType type) const {
  int count = 0;
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit && unit->Type() == type) ++count;
  return _playerCrowdValue < 5 ? count > 0 : count > 1;
}

// Only units already in the army are refreshed; the tier argument is not used.
void PlayerControllerScript::UpUnits(WeaponType type, int /*tier*/) {
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit && unit->Type() == type) unit->UpdateValues();
}

void PlayerControllerScript::DamageUnits() {
  if (_playerArmy.empty()) return;
  // The front of the list is the unit that has been in the squad longest, so repeated calls work
  // through the army in joining order.
  if (PlayerUnitScript* first = _playerArmy.front().get()) first->GetDamage(kDamageUnitsValue, false);
}

// Not a plain query: a true result means a charge has been spent, so call it only when the revival
// will be used.
bool PlayerControllerScript::IsHasDefibrillator() {
  for (const Ref<PlayerUnitScript>& unit : _playerArmy) {
    if (unit && unit->Type() == WeaponType::Medic && unit->IsHasDefibrillator()) {
      unit->UseDefibrillator();
      return true;
    }
  }
  return false;
}

void PlayerControllerScript::SetStartPosition(Vector3 pos) {
  transform()->SetPosition(pos);
  // During a level the places object is not a child of the root and would stay behind if only the
  // root moved.
  if (PlayerUnitsPlaceScript* places = _unitsPlacesManager.get()) places->transform()->SetPosition(pos);
  // Comes after the root has moved, so the camera is positioned for the new spot.
  if (CameraController* camera = _cameraController.get()) camera->SetPosition();
}

void PlayerControllerScript::WinLevel() {
  // The units stay in the army list after a win; Prepare is what empties it.
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit) unit->Zeroing();
}

void PlayerControllerScript::LoseLevel() {
  if (GameManager::Instance) GameManager::Instance->LoseLevel();
}

// Sets the physical trigger and the drawn ring together. The ring's scale of 4 world units is the
// diameter of the trigger's radius of 2.
void PlayerControllerScript::DecreaseTriggerArea() {
  if (SphereCollider* trigger = _sphereCollider.get()) trigger->SetRadius(kTriggerRadiusOnFoot);
  if (PlayerControllerCanvasScript* marker = _playerControllerCanvasScript.get()) marker->DecreaseTriggerArea();
}

// Resets the squad for a new level. Units must be added afterwards, because the list and count are
// emptied here without raising the removal or size events. The healing counter is deliberately not
// among the fields reset.
void PlayerControllerScript::Prepare() {
  _currentTransport = nullptr;
  _newUnlockedUnitType = WeaponType::Free;
  _enoughSpeedToHitZombiesOnTransport = false;
  _inTransport = false;
  _isPlayerStartedMovementOnLevel = false;
  _wasStartMovement = false;
  _isRunning = false;
  _direction = Vector3::zero();
  _playerCrowdValue = 0;
  _playerArmy.clear();
  _speedValue = _initialSpeedValue;
  ResetLevelProgress();
  TakeJoystick();
  // Detached so that moving and turning the root does not carry the places along; Update drives
  // them from then on. Hide puts them back.
  if (PlayerUnitsPlaceScript* places = _unitsPlacesManager.get()) places->transform()->SetParent(nullptr);
  if (PlayerControllerCanvasScript* marker = _playerControllerCanvasScript.get())
    marker->transform()->SetParent(nullptr);
  if (CameraController* camera = _cameraController.get()) camera->Prepare();
  DecreaseTriggerArea();
  transform()->SetParent(nullptr);
  transform()->SetPosition(Vector3::zero());
  transform()->SetRotation(Quaternion::identity());
  gameObject()->SetActive(true);
}

// Zero marks an army ability as not taken, so clearing these values keeps one level's abilities
// from reaching the next level's newcomers. The walking speed is restored separately in Prepare.
void PlayerControllerScript::ResetLevelProgress() {
  _progress.Reset();
  _armyAbilityCurrentValue_AutoHealing = 0.0f;
  _armyAbilityCurrentValue_IncreasedMaxHealth = 0.0f;
  _armyAbilityCurrentValue_IncreasedDamage = 0.0f;
  _armyAbilityCurrentValue_IncreasedSpeed = 0.0f;
  _armyAbilityCurrentValue_IncreasedArmor = 0.0f;
  _armyAbilityCurrentValue_IncreasedProjectileSpeed = 0.0f;
}

// Gathers places, marker and camera under the root before the root itself is parented and switched
// off, so the whole set goes into the lobby as one tree.
void PlayerControllerScript::Hide() {
  StopAllRoutines();
  if (PlayerUnitsPlaceScript* places = _unitsPlacesManager.get()) places->ToStartPos(transform());
  if (PlayerControllerCanvasScript* marker = _playerControllerCanvasScript.get()) marker->ToStartPos(transform());
  if (CameraController* camera = _cameraController.get()) camera->Hide(transform());
  if (AssetsManager::Instance) transform()->SetParent(AssetsManager::Instance->transform());
  gameObject()->SetActive(false);
}

// One call raises onArmyLevelUp at most once, with the level reached after the gain. Listeners of
// the second event therefore read the amounts as they stand after the level-up.
void PlayerControllerScript::IncreaseExperienceAmount(float increasingValue) {
  if (_progress.IncreaseExperienceAmount(increasingValue)) onArmyLevelUp.Invoke(_progress.PlayerArmyLevel());
  if (onIncreasedExperienceAmount.HasSubscribers())
    onIncreasedExperienceAmount.Invoke(_progress.RequiredExperienceAmountForArmyLevelUp(),
                                       _progress.CurrentExperienceAmountForArmyLevelUp(), _progress.PlayerArmyLevel());
}

void PlayerControllerScript::IncreaseCoinsAmount(float increasingValue) {
  _progress.IncreaseCoinsAmount(increasingValue);
  if (onIncreasedCoinsAmount.HasSubscribers()) onIncreasedCoinsAmount.Invoke(_progress.EarnedCoinsAmount());
}

void PlayerControllerScript::HealingOfArmy(float percentageOfMaxHealth) {
  // Cleared at once so that readers later in this frame do not ask for healing again; the next
  // unpaused Update works it out anew.
  _isNeedHealing = false;
  // The very first heal of the game restores half; the counter lives as long as the squad.
  const float percentage = _healingCounter == 0 ? kFirstHealingPercentage : percentageOfMaxHealth;
  // Counts calls, not healed units. If the first call passes 10, the army gets 50 percent; a
  // second call with 10 gives 10 percent.
  _healingCounter += 1;
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit) unit->RestoringHealth(percentage, false);
}

// Heals one living, not revived unit by 5 percent. Equal health goes to the later unit: with 30,
// 10 and 10 the third is picked. If no unit qualifies, nothing happens.
void PlayerControllerScript::HealUnitWithMinHealth() {
  PlayerUnitScript* pick = nullptr;
  float pickHealth = 0.0f;
  for (const Ref<PlayerUnitScript>& ref : _playerArmy) {
    PlayerUnitScript* unit = ref.get();
    if (!unit || unit->WasKilled() || unit->IsRevived()) continue;
    const float health = unit->CurrentHealthValue();
    if (!pick || pickHealth <= 0.0f || pickHealth >= health) {
      pick = unit;
      pickHealth = health;
    }
  }
  if (pick) pick->RestoringHealth(5.0f, false);
}

// Reaches only the units present now. Those who join later get the ability from the levels kept by
// the game manager, in AddToUnitActiveAbilities.
void PlayerControllerScript::ActivateUnitAbility(UnitAbilityType type) {
  const WeaponType weapon = Helper::GetWeaponTypeByUnitAbility(type);
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit && unit->Type() == weapon) unit->ActivateUnitAbility(type);
}

void PlayerControllerScript::AddToUnitActiveAbilities(PlayerUnitScript* newUnit) {
  if (_armyAbilityCurrentValue_IncreasedMaxHealth > 0.0f)
    newUnit->IncreaseMaxHealth(_armyAbilityCurrentValue_IncreasedMaxHealth);
  if (_armyAbilityCurrentValue_IncreasedDamage > 0.0f)
    newUnit->IncreaseDamage(_armyAbilityCurrentValue_IncreasedDamage);
  // Armour is stored in percent but handed over as the remaining share: 20 percent becomes a
  // factor of 0.8.
  if (_armyAbilityCurrentValue_IncreasedArmor > 0.0f)
    newUnit->SetArmorValue(1.0f - _armyAbilityCurrentValue_IncreasedArmor / 100.0f);
  if (_armyAbilityCurrentValue_IncreasedProjectileSpeed > 0.0f)
    newUnit->IncreaseProjectileSpeed(_armyAbilityCurrentValue_IncreasedProjectileSpeed);

  const UnitAbilityPairs::ClassPairs* pairs = UnitAbilityPairs::Of(newUnit->Type());
  const GameManager* game = GameManager::Instance;
  // The army abilities above are already applied here, so a class without pairs or a missing game
  // manager costs only the unit abilities.
  if (!pairs || !game) return;
  for (const UnitAbilityPair& pair : *pairs) {
    // A follow-up is looked at only when its base has a level, so it is never activated alone.
    if (game->UnitAbilityLevel(pair.base) <= 0) continue;
    newUnit->ActivateUnitAbility(pair.base);
    if (game->UnitAbilityLevel(pair.followUp) > 0) newUnit->ActivateUnitAbility(pair.followUp);
  }
}

namespace {

// v percent of a base value, rounded halves to even, added to it.
float Raised(float base, float percentage) {
  // With a base of 6, 20 percent is 1.2 and gives 7; 25 percent is 1.5 and gives 8; 75 percent is
  // 4.5, which rounds to the even 4 and gives 10. An increase of 5 percent is 0.3 and leaves 6.
  return base + static_cast<float>(Mathf::RoundToEven(static_cast<double>(percentage) / 100.0 * base));
}

}  // namespace

void PlayerControllerScript::PlayArmyAbilityEffect() {
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit) unit->PlayAbilityEffect(EffectType::ArmyAbility);
}

// Loops until it is stopped from outside. The stored value is read on each round, so a new ability
// level takes effect at the next round without a restart.
Routine PlayerControllerScript::AutoHealingOfArmy() {
  while (true) {
    for (const Ref<PlayerUnitScript>& unit : _playerArmy)
      if (unit) unit->AutoHealing(_armyAbilityCurrentValue_AutoHealing);
    co_await GameConstValues::_waitTimeFor_AutomaticHealing;
  }
}

void PlayerControllerScript::AbilityButtonVoid_AutoHealingOfArmy(float value) {
  _armyAbilityCurrentValue_AutoHealing = value;
  // The routine stops with the squad's routines in the lobby; a later level that takes the
  // ability again starts it again.
  if (!Behaviour::IsRunning(_autoHealingRoutine)) _autoHealingRoutine = StartRoutine(AutoHealingOfArmy());
  PlayArmyAbilityEffect();
}

void PlayerControllerScript::AbilityButtonVoid_IncreaseMaxHeath(float value) {
  _armyAbilityCurrentValue_IncreasedMaxHealth = value;
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit) unit->IncreaseMaxHealth(value);
  PlayArmyAbilityEffect();
}

void PlayerControllerScript::AbilityButtonVoid_IncreaseDamage(float value) {
  _armyAbilityCurrentValue_IncreasedDamage = value;
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit) unit->IncreaseDamage(value);
  PlayArmyAbilityEffect();
}

void PlayerControllerScript::AbilityButtonVoid_IncreaseArmor(float value) {
  _armyAbilityCurrentValue_IncreasedArmor = value;
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit) unit->SetArmorValue(1.0f - value / 100.0f);
  PlayArmyAbilityEffect();
}

// Raises the root's walking speed and the units' own speeds from the same percentage. The root
// starts from its initial speed each time: 25 percent gives 8, and a later 50 percent gives 9, not
// 12.
void PlayerControllerScript::AbilityButtonVoid_IncreaseSpeed(float value) {
  _armyAbilityCurrentValue_IncreasedSpeed = value;
  _speedValue = Raised(_initialSpeedValue, value);
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit) unit->IncreaseSpeed(value);
  PlayArmyAbilityEffect();
}

// The multiplier lives in the level's progress and not in the units, so newcomers need nothing
// from it. The coin ability works the same way.
void PlayerControllerScript::AbilityButtonVoid_IncreaseGainedExperience(float value) {
  _progress.SetExperienceMultiplier(value);
  PlayArmyAbilityEffect();
}

void PlayerControllerScript::AbilityButtonVoid_IncreaseProjectileSpeed(float value) {
  _armyAbilityCurrentValue_IncreasedProjectileSpeed = value;
  for (const Ref<PlayerUnitScript>& unit : _playerArmy)
    if (unit) unit->IncreaseProjectileSpeed(value);
  PlayArmyAbilityEffect();
}

void PlayerControllerScript::AbilityButtonVoid_IncreaseGainedCoins(float value) {
  _progress.SetCoinsMultiplier(value);
  PlayArmyAbilityEffect();
}

void PlayerControllerScript::AbilityButtonVoid_IncreaseDistanceForDrop() { PlayArmyAbilityEffect(); }

// Routes an ability to its handler. There is no default case, so a new ability type does nothing
// here until it gets a case of its own.
void PlayerControllerScript::OnArmyAbilityActivated(ArmyAbilityType type, float value) {
  switch (type) {
    case ArmyAbilityType::AutoHealing: AbilityButtonVoid_AutoHealingOfArmy(value); break;
    case ArmyAbilityType::IncreaseMaxHealth: AbilityButtonVoid_IncreaseMaxHeath(value); break;
    case ArmyAbilityType::IncreaseDamage: AbilityButtonVoid_IncreaseDamage(value); break;
    case ArmyAbilityType::IncreaseArmor: AbilityButtonVoid_IncreaseArmor(value); break;
    case ArmyAbilityType::IncreaseSpeed: AbilityButtonVoid_IncreaseSpeed(value); break;
    case ArmyAbilityType::IncreaseProjectileSpeed: AbilityButtonVoid_IncreaseProjectileSpeed(value); break;
    case ArmyAbilityType::IncreaseGainedExperience: AbilityButtonVoid_IncreaseGainedExperience(value); break;
    case ArmyAbilityType::IncreaseGainedCoins: AbilityButtonVoid_IncreaseGainedCoins(value); break;
    case ArmyAbilityType::IncreaseDistanceForDrop:
      // The pick-up radius belongs to the dropped items; the squad only shows the effect.
      if (DroppedItemsController* items = DroppedItemsController::Instance)
        items->AbilityButtonVoid_IncreaseDistanceForDrop(value);
      AbilityButtonVoid_IncreaseDistanceForDrop();
      break;
  }
}

void PlayerControllerScript::OnEvolutionAbilityActivated(EvolutionAbilityType type) {
  switch (type) {
    case EvolutionAbilityType::Defibrillator: AbilityButtonVoid_EvolutionAbility_Defibrillator(); break;
    case EvolutionAbilityType::DronesUpgrade: AbilityButtonVoid_EvolutionAbility_DronesUpgrade(); break;
  }
}
