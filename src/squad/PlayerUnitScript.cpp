/*
 * Carries a squad unit through set-up, the frame, vehicle seats, death and reuse. UnitSetup resets
 * the state, detaches the model and starts the scanning routine; UnitUpdateVoid then walks the
 * root, brings the model along and updates aim and overlays, while the routine picks targets and
 * starts the shooting. Zeroing ends this and hangs the model back under the root, and scanning
 * resumes only with the next UnitSetup. The flags _wasKilled, _inTransport and _isDriver decide
 * which steps run, and _speedValue governs both walking and turning.
 */
#include "squad/PlayerUnitScript.h"

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "squad/PlayerControllerScript.h"
#include "squad/UnitsCanvasScript.h"

namespace {

// v percent of a base value, rounded halves to even, added to it.
float Raised(float base, float percentage) {
  // With base 6, 25 percent is 1.5, rounds to 2 and returns 8; 75 percent is 4.5, rounds to 4 and
  // returns 10. A small rise can vanish: 5 percent is 0.3, rounds to 0 and leaves 6.
  return base + static_cast<float>(Mathf::RoundToEven(percentage / 100.0 * base));
}

}  // namespace

PlayerUnitScript::PlayerUnitScript(const PlayerUnitData& data) : _data(data) {}

void PlayerUnitScript::Awake() { _speedValue = _data._initialSpeedValue; }

void PlayerUnitScript::OnTriggerEnter(Collider* other) {
  // A killed unit takes in no new enemies, whereas OnTriggerExit has no such check and still
  // reports those who leave.
  if (_wasKilled || !other) return;
  _targeting.OnEnemyEntered(other);
}

void PlayerUnitScript::OnTriggerExit(Collider* other) {
  if (other) _targeting.OnEnemyLeft(other);
}

void PlayerUnitScript::UnitSetup(PlayerControllerScript* playerController, Transform* targetPositionTransform) {
  // Must come first: the canvas below is given the health set here, and the model has to be reset
  // before it is detached.
  BasicUnitPreparation();
  _playerController = playerController;
  _targetPositionTransform = targetPositionTransform;
  if (UnitsCanvasScript* old = _unitCanvas.get()) old->DisableCanvas();
  _unitCanvas = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableUnitCanvas(_data._unitType) : nullptr;
  if (UnitsCanvasScript* canvas = _unitCanvas.get())
    canvas->SetCanvasAroundUnit(transform(), _data._unitType, _health.HealthValue(), _tier);
  // Only a unit joining an empty squad is put straight on its place; the others walk there. This
  // happens before the detaching, so a model still under the root moves along.
  if (playerController && playerController->PlayerCrowdValue() == 0 && targetPositionTransform)
    transform()->SetPosition(targetPositionTransform->position());
  if (Transform* model = _unitModel.get()) {
    // The detached model outlives scene loads like its unit, which the catalogue keeps.
    model->SetParent(nullptr);
    GameObject::DontDestroyOnLoad(model->gameObject());
  }
  gameObject()->SetActive(true);
  if (Transform* weapon = _weaponObject.get()) weapon->gameObject()->SetActive(true);
  SwitchWeapon();
  // Stopping the earlier routine keeps a repeated set-up from leaving two scans running side by
  // side.
  StopRoutine(_findEnemiesRoutine);
  _findEnemiesRoutine = StartRoutine(FindEnemiesRoutine());
}

// Brings the unit back to its starting state, both for a new set-up and at the end of
// SinkingRoutine. The tier is not touched here; Zeroing resets it.
void PlayerUnitScript::BasicUnitPreparation() {
  _wasKilled = _inTransport = _isDriver = _wasStartMovement = false;
  _speedValue = _data._initialSpeedValue;
  const WeaponType type = _data._currentWeaponType;
  GameManager* game = GameManager::Instance;
  // Without a GameManager health falls back to the class table, while the damage passed to the
  // weapon at the end falls back to 0.
  _health.Prepare(static_cast<float>(game ? game->GetUnitBaseHealthValue(type) : WeaponClassValues::Of(type).health));

  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) {
    agent->SetEnabled(true);
    agent->SetSpeed(_speedValue);
  }
  if (CapsuleCollider* c = _searchingCapsuleCollider.get()) c->SetEnabled(true);
  if (CapsuleCollider* c = _unitCapsuleCollider.get()) c->SetEnabled(true);
  if (Transform* model = _unitModel.get()) {
    // A zero local pose puts the model on the root only while it is the root's child. UnitSetup
    // therefore calls this before detaching it, and SinkingRoutine after Zeroing has attached it
    // again.
    model->SetLocalPosition(Vector3::zero());
    model->SetLocalRotation(Quaternion::identity());
  }
  _unitAnimator.SetBool(UnitAnimator::Death, false);
  _targeting.Clear();

  _weapon.Prepare(game ? static_cast<float>(game->GetUnitBaseDamageValue(type)) : 0.0f);
}

void PlayerUnitScript::UpdateValues() {
  _weapon.ResetToClassDamage();
  // The base comes from the class table here, not from the GameManager as in BasicUnitPreparation.
  _health.ResetToBase(static_cast<float>(WeaponClassValues::Of(_data._currentWeaponType).health));
}

// Puts the unit into the idle stance of its class. The old shot and idle flags are cleared before
// the new pose is set, and ending the waving undoes what PrepareNewFreeUnit began.
void PlayerUnitScript::SwitchWeapon() {
  Transform* weapon = _weaponObject.get();
  if (weapon) weapon->gameObject()->SetActive(false);
  ClearCurrentAnimations();
  _unitAnimator.SetBool(UnitAnimator::ShootingBool, false);
  if (CapsuleCollider* search = _searchingCapsuleCollider.get())
    search->SetRadius(WeaponClassValues::Of(_data._currentWeaponType).detectionRadius);
  if (weapon) weapon->gameObject()->SetActive(true);
  _unitAnimator.SetIdlePose(_data._currentWeaponType, true);
  _unitAnimator.SetBool(UnitAnimator::Waving, false);
}

void PlayerUnitScript::ClearCurrentAnimations() {
  _unitAnimator.SetBool(UnitAnimator::ShotOf(_data._currentWeaponType), false);
  _unitAnimator.SetBool(UnitAnimator::IdleOf(_data._currentWeaponType), false);
}

// The order counts: walking sets the model's position, turning measures the target's direction
// from it, and the overlays follow last. A passenger skips the walk but still turns and aims,
// while a driver, a killed or a revived unit skips the whole frame.
void PlayerUnitScript::UnitUpdateVoid() {
  if (_wasKilled || _health.IsRevived() || _isDriver) return;
  const float dt = Time::deltaTime();
  _unitAnimator.Advance(dt);
  if (!_inTransport) WalkToPlace();
  TurnModel(dt);
  _weapon.UpdateAim();
  PlaceOverlays();
  _isNeedHealing = _health.ReceivedDamageValue() > 0.0f;
}

void PlayerUnitScript::WalkToPlace() {
  Transform* place = _targetPositionTransform.get();
  if (!place) return;
  // Over a roof or a vehicle the place is out of reach: the unit heads for the squad's root.
  _destinationPoint = place->position();
  RaycastHit hit;
  _hitColliderTag = "";
  // With the defaults the ray starts 200 above the place and is 200 long, so it finds what stands
  // over the place and ends at the place's own height.
  if (Physics::Raycast(_destinationPoint + _data._offsetForDownRaycast, Vector3::down(), _data._raycastMaxDistance, hit,
                       _data._hitLayerMask)) {
    GameObject* hitObject = hit.collider->gameObject();
    _hitColliderTag = hitObject->CompareTag(GameConstValues::Tag_Building)    ? GameConstValues::Tag_Building
                      : hitObject->CompareTag(GameConstValues::Tag_Transport) ? GameConstValues::Tag_Transport
                                                                              : "";
    if (*_hitColliderTag && _playerController) _destinationPoint = _playerController->transform()->position();
  }
  _distanceToUnitPlace = Helper::GetDistance(_destinationPoint, transform()->position());
  Transform* model = _unitModel.get();
  NavMeshAgent* agent = _playerNavMeshAgent.get();
  // Both sides are squared: the default threshold of 0.1 means about 0.32 units.
  if (_distanceToUnitPlace >= _data._navMeshAgentsStoppingDistance) {
    if (!_wasStartMovement) StartWalking();
    if (agent && agent->isActiveAndEnabled()) agent->SetDestination(_destinationPoint);
    // The model may face a target while the root walks elsewhere. If their headings differ by more
    // than a right angle, the dot product is negative and the walk is played backwards.
    const bool forward =
        !model || Vector3::Dot(transform()->forward().normalized(), model->forward().normalized()) >= 0.0f;
    _unitAnimator.SetVertical(forward ? 1.0f : -1.0f);
  } else if (_wasStartMovement) {
    StopWalking();
  }
  // The detached model does not follow the root by itself, so without this it would stay behind.
  if (model) model->SetPosition(transform()->position());
}

void PlayerUnitScript::TurnModel(float dt) {
  Transform* model = _unitModel.get();
  if (!model) return;
  // Toward the target, or back to the root's heading without one.
  Transform* target = CurrentTargetEnemy();
  const Vector3 toTarget = target ? Helper::GetDirection(target->position(), model->position()) : Vector3::zero();
  // A target at practically the model's own position gives no direction to look in; neither branch
  // then runs and the rotation is kept.
  if (target && toTarget.sqrMagnitude() > 1e-8f) {
    // The share turned per frame grows with speed: at speed 6 and 60 frames a second it is 6 * 3 /
    // 60 = 0.3 toward a target, and 0.175 back to the root's heading.
    model->SetRotation(
        Quaternion::Lerp(model->rotation(), Quaternion::LookRotation(toTarget), _speedValue * kFaceTargetFactor * dt));
  } else if (!target) {
    model->SetRotation(
        Quaternion::Lerp(model->rotation(), transform()->rotation(), _speedValue * kFaceRootFactor * dt));
  }
}

void PlayerUnitScript::PlaceOverlays() {
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) {
    const float bodyScale = _unitCapsuleCollider ? _unitCapsuleCollider->transform()->localScale().y : 1.0f;
    // At body scale 1 the correction is 0.25, so the default offset of 2 puts the canvas 2.25
    // above the root; scale 1.5 raises it to 2.75.
    canvas->SetPosition(transform()->position() + _data._offsetForUnitCanvas + Vector3{0.0f, bodyScale - 0.75f, 0.0f});
  }
  _health.FollowUnit();
  _abilities.FollowUnit(transform()->position());
}

void PlayerUnitScript::StartWalking() {
  _wasStartMovement = true;
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) {
    agent->SetStopped(false);
    agent->SetSpeed(_speedValue);
  }
}

void PlayerUnitScript::StopWalking() {
  _wasStartMovement = false;
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) {
    agent->SetStopped(true);
    agent->SetSpeed(0.0f);
  }
  _unitAnimator.SetVertical(0.0f);
}

// Has no end of its own: it runs until Zeroing or the next UnitSetup stops it.
Routine PlayerUnitScript::FindEnemiesRoutine() {
  while (true) {
    FindEnemies();
    co_await GameConstValues::_waitTimeFor_FindEnemies;
  }
}

void PlayerUnitScript::FindEnemies() {
  // No scan takes place during a shot, so the target is not picked anew here until the shot is
  // over.
  if (_wasKilled || _weapon.IsShooting() || _health.IsRevived() || _isDriver) return;
  const bool inSight = _targeting.Scan(_data._currentWeaponType, transform()->position(), _data);
  if (inSight && !_weapon.WasStartShooting() && _weapon.CurrentWeaponBulletsAmount() > 0) StartShooting();
}

void PlayerUnitScript::Death(bool isWin) {
  PlayerControllerScript* controller = _playerController.get();
  // Checked before isWin, so a squad with a defibrillator revives the unit in either case and
  // Zeroing is not reached.
  if (controller && controller->IsHasDefibrillator()) {
    Revival();
    return;
  }
  if (!isWin) {
    // The tier has to be handed over before Zeroing sets it back to 1.
    if (controller) controller->RemoveUnit(this, true, _tier);
    _unitAnimator.SetBool(UnitAnimator::Death, true);
    _health.PlaySoulEffect();
    StopRoutine(_sinkingRoutine);
    _sinkingRoutine = StartRoutine(SinkingRoutine());
  }
  Zeroing();
}

// Lowers the root after a first wait, and the model goes down with it because Zeroing has attached
// it again. After the second wait the tween is killed, so it cannot go on pulling at a unit that
// is being reused, and the state is reset before the object is switched off.
Routine PlayerUnitScript::SinkingRoutine() {
  co_await GameConstValues::_waitTimeFor_MoveToUnderground;
  _sinkTween = Tweens::DoLocalMoveY(transform(), kSinkDepth, kSinkDuration).SetEase(Ease::Linear);
  co_await GameConstValues::_waitTimeFor_MoveToUnderground;
  _sinkTween.Kill();
  BasicUnitPreparation();
  gameObject()->SetActive(false);
}

// Takes the unit out of action after death or a win. Setting _wasKilled blocks the frame, the scan
// and new trigger entries, and the canvas is let go because UnitSetup asks for another.
void PlayerUnitScript::Zeroing() {
  _tier = 1;
  _abilities.DisableAbilityFromUnit();
  _health.StandDown();
  _inTransport = _isDriver = false;
  _wasKilled = true;
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) {
    // A seated unit's agent is already disabled; it is switched on briefly so that the stop and
    // the zero speed reach an enabled agent.
    if (!agent->enabled()) agent->SetEnabled(true);
    agent->SetStopped(true);
    agent->SetSpeed(0.0f);
    agent->SetEnabled(false);
  }
  if (CapsuleCollider* c = _searchingCapsuleCollider.get()) c->SetEnabled(false);
  if (CapsuleCollider* c = _unitCapsuleCollider.get()) c->SetEnabled(false);
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->HideCanvas();
  _unitCanvas = nullptr;
  if (Transform* model = _unitModel.get()) model->SetParent(transform());
  _weapon.StopCycles();
  StopRoutine(_findEnemiesRoutine);
  _weapon.ResetAbilities();
  _abilities.ResetAbilities();
}

void PlayerUnitScript::IncreaseSpeed(float percentage) {
  // Starts from the template's speed, not the current one, so calls do not add up: 25 percent and
  // then 50 percent of 6 ends at 9.
  _speedValue = Raised(_data._initialSpeedValue, percentage);
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetSpeed(_speedValue);
}

void PlayerUnitScript::PlayAbilityEffect(EffectType type) {
  _effect_Ability = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableEffect(type) : nullptr;
  EffectScript* effect = _effect_Ability.get();
  if (!effect) return;
  effect->gameObject()->SetActive(true);
  effect->transform()->SetParent(transform(), false);
  effect->transform()->SetLocalPosition(Vector3::zero());
  effect->Play();
}

void PlayerUnitScript::ActivateUnitAbility(UnitAbilityType abilityType) {
  // Raised before the bar is updated, so the first ability already shows tier 2.
  _tier += 1;
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->ChangePlayerHealthBarImage(_tier);
  PlayAbilityEffect(EffectType::UnitAbility);
  _abilities.ActivateUnitAbility(abilityType);
}

void PlayerUnitScript::LandingToTransport(Transform* seat, bool isDriver) {
  _isDriver = isDriver;
  // Set at once, not when the seat is reached, so that WalkToPlace no longer moves the unit while
  // the model shrinks.
  _inTransport = true;
  StopWalking();
  StopShooting();
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetEnabled(false);
  _teleportationAnimation.Kill();
  Transform* model = _unitModel.get();
  if (!model || !seat) {
    MoveIntoSeat(seat);
    return;
  }
  Ref<Transform> seatRef = seat;
  // The model shrinks for 0.2 s, the unit changes place while it has no size, and it grows back in
  // another 0.2 s, which hides the jump. The seat is looked up again when the callback runs, and
  // MoveIntoSeat does nothing if it is gone.
  _teleportationAnimation = Sequence::Create()
                                .Append(Tweens::DoScale(model, 0.0f, kSeatScaleDuration).SetEase(Ease::Linear))
                                .AppendCallback([this, seatRef] { MoveIntoSeat(seatRef.get()); })
                                .Append(Tweens::DoScale(model, 1.0f, kSeatScaleDuration).SetEase(Ease::Linear));
}

void PlayerUnitScript::MoveIntoSeat(Transform* seat) {
  if (!seat) return;
  transform()->SetPosition(seat->position());
  // As a child of the seat the root travels with the vehicle, and the model, hung under the root
  // below, needs no copying of positions.
  transform()->SetParent(seat);
  if (Transform* model = _unitModel.get()) {
    model->SetPosition(seat->position());
    model->SetParent(transform());
    model->SetLocalEulerAngles(seat->localEulerAngles());
  }
  transform()->SetLocalEulerAngles(seat->localEulerAngles());
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->HideCanvas();
}

// Mirrors the boarding: _inTransport stays set until MoveOutOfSeat runs, so walking resumes only
// once the unit stands on the ground. Killing the earlier sequence keeps a boarding still under
// way from seating the unit afterwards.
void PlayerUnitScript::DropOffFromTransport() {
  _teleportationAnimation.Kill();
  Transform* model = _unitModel.get();
  if (!model) {
    MoveOutOfSeat();
    return;
  }
  _teleportationAnimation = Sequence::Create()
                                .Append(Tweens::DoScale(model, 0.0f, kSeatScaleDuration).SetEase(Ease::Linear))
                                .AppendCallback([this] { MoveOutOfSeat(); })
                                .Append(Tweens::DoScale(model, 1.0f, kSeatScaleDuration).SetEase(Ease::Linear));
}

void PlayerUnitScript::MoveOutOfSeat() {
  // Without a formation place the unit gets out where it is.
  const Vector3 placePosition =
      _targetPositionTransform ? _targetPositionTransform->position() : transform()->position();
  transform()->SetParent(nullptr);
  transform()->SetPosition(placePosition);
  if (Transform* model = _unitModel.get()) {
    // Detached again as in UnitSetup, since WalkToPlace and TurnModel steer root and model
    // separately.
    model->SetParent(nullptr);
    model->SetPosition(placePosition);
  }
  // Enabled only after the move, so the agent starts from the new position and not from the seat.
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetEnabled(true);
  _inTransport = _isDriver = false;
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->ShowCanvas();
}

// Shows the unit standing unarmed and waving. A later UnitSetup reverses this, enabling the agent,
// showing the weapon and ending the waving.
void PlayerUnitScript::PrepareNewFreeUnit() {
  gameObject()->SetActive(true);
  if (Transform* model = _unitModel.get()) model->SetLocalEulerAngles(Vector3::zero());
  if (Transform* weapon = _weaponObject.get()) weapon->gameObject()->SetActive(false);
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetEnabled(false);
  _unitAnimator.SetBool(UnitAnimator::Waving, true);
}

// The detection volume stays as it is; BasicUnitPreparation enables both the agent and the body
// collider again.
void PlayerUnitScript::OffCollider() {
  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) agent->SetEnabled(false);
  if (CapsuleCollider* c = _unitCapsuleCollider.get()) c->SetEnabled(false);
}
