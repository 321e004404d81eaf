#include "squad/PlayerUnitScript.h"

#include <algorithm>

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/WeaponClassValues.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "squad/PlayerControllerScript.h"
#include "squad/RifleScript.h"
#include "squad/UnitsCanvasScript.h"
#include "weapons/BulletScript.h"
#include "weapons/GrenadeScript.h"

PlayerUnitScript::PlayerUnitScript(const PlayerUnitData& data) : _data(data) {}

void PlayerUnitScript::Awake() { _speedValue = _data._initialSpeedValue; }

void PlayerUnitScript::OnTriggerEnter(Collider* other) {
  if (_wasKilled || !other || !other->gameObject()->CompareTag(EnemyUnitScript::kTag)) return;
  Transform* enemy = other->transform();
  for (const EnemyAround& entry : _enemiesAroundPlayer)
    if (entry.transform.Is(enemy)) return;
  _enemiesAroundPlayer.push_back({enemy, enemy->gameObject()->GetComponent<EnemyUnitScript>()});
}

void PlayerUnitScript::OnTriggerExit(Collider* other) {
  if (!other) return;
  Transform* enemy = other->transform();
  for (std::size_t i = 0; i < _enemiesAroundPlayer.size(); ++i) {
    if (_enemiesAroundPlayer[i].transform.Is(enemy)) {
      _enemiesAroundPlayer.erase(_enemiesAroundPlayer.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void PlayerUnitScript::UnitSetup(PlayerControllerScript* playerController, Transform* targetPositionTransform) {
  BasicUnitPreparation();
  _playerController = playerController;
  _targetPositionTransform = targetPositionTransform;
  if (UnitsCanvasScript* old = _unitCanvas.get()) old->DisableCanvas();
  _unitCanvas = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableUnitCanvas(_data._unitType) : nullptr;
  if (UnitsCanvasScript* canvas = _unitCanvas.get())
    canvas->SetCanvasAroundUnit(transform(), _data._unitType, _healthValue, _tier);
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
  StopRoutine(_findEnemiesRoutine);
  _findEnemiesRoutine = StartRoutine(FindEnemiesRoutine());
}

void PlayerUnitScript::BasicUnitPreparation() {
  _wasStartShooting = _isShooting = _wasKilled = _inTransport = _isDriver = _isRevived = _wasStartMovement = false;
  _aimRifleToTarget = false;
  _receivedDamageValue = 0.0f;
  _armorValue = 1.0f;
  _speedValue = _data._initialSpeedValue;
  const WeaponType type = _data._currentWeaponType;
  GameManager* game = GameManager::Instance;
  const WeaponClassValues& base = WeaponClassValues::Of(type);
  _initialHealhtvalue = _healthValue = static_cast<float>(game ? game->GetUnitBaseHealthValue(type) : base.health);

  if (NavMeshAgent* agent = _playerNavMeshAgent.get()) {
    agent->SetEnabled(true);
    agent->SetSpeed(_speedValue);
  }
  if (CapsuleCollider* c = _searchingCapsuleCollider.get()) c->SetEnabled(true);
  if (CapsuleCollider* c = _unitCapsuleCollider.get()) c->SetEnabled(true);
  if (Transform* model = _unitModel.get()) {
    model->SetLocalPosition(Vector3::zero());
    model->SetLocalRotation(Quaternion::identity());
  }
  _unitAnimator.SetBool(UnitAnimator::Death, false);
  _enemiesAroundPlayer.clear();

  _initialDamageValue = _damageValue = game ? static_cast<float>(game->GetUnitBaseDamageValue(type)) : 0.0f;
  _criticalHitProbability = kCriticalHitProbability;
  _criticalHitMultiplier = kCriticalHitMultiplier;
  _weaponMagazineSize = base.magazineSize;
  _currentWeaponBulletsAmount = _weaponMagazineSize;
  switch (type) {
    case WeaponType::Rifle: _initialProjectileSpeedValue = _data._initialRifleBulletSpeedValue; break;
    case WeaponType::Grenade: _initialProjectileSpeedValue = _data._initialGrenadeSpeedValue; break;
    default: _initialProjectileSpeedValue = _data._initialBulletSpeedValue; break;
  }
  _projectileSpeedValue = _initialProjectileSpeedValue;
  ResetAbilities();
  if (type == WeaponType::Rifle)
    if (RifleScript* rifle = _weaponScript.get()) rifle->HideLazer();
}

void PlayerUnitScript::ResetAbilities() {
  _pistol_FreezeShotProbability = _pistol_AoeFreezeShotProbability = 0.0f;
  _pistol_RicochetShotProbability = _pistol_MultiRicochetShotProbability = 0.0f;
  _rifle_MaxTargetsAmount = 1.0f;
  _rifle_IncreaseDamagePercentage = 0.0f;
  _rifle_IncreaseDamagePercentageForSpecialEnemies = 0.0f;
  _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies = 0.0f;
  _shotgun_MagazineSize = _data._shorgun_InitialMagazineSize;
  _shotgun_DoubleShotProbability = _data._shotgun_InitialDoubleShotProbability;
  _shotgun_IncreaseDamagePercentage = 0.0f;
  _shotgun_IncreasedDamage = 0.0f;
  _shotgun_ImpulseValue = 0.0f;
  _grenadeType = GrenadeType::Standart;
  _grenade_StunDurationForNotEliteEnemies = 0.0f;
  _grenade_StunDurationForEliteEnemies = 0.0f;
}

void PlayerUnitScript::UpdateValues() {
  const WeaponType type = _data._currentWeaponType;
  const WeaponClassValues& base = WeaponClassValues::Of(type);
  // The five playable classes return to their base damage; the others keep theirs.
  if (Helper::GetWeaponNumberByType(type) > 0) _damageValue = static_cast<float>(base.damage);
  _initialDamageValue = _damageValue;
  // The share of the maximum stays; the maximum returns to the base health.
  const float baseHealth = static_cast<float>(base.health);
  _healthValue = _initialHealhtvalue > 0.0f ? _healthValue * baseHealth / _initialHealhtvalue : baseHealth;
  _initialHealhtvalue = baseHealth;
}

float PlayerUnitScript::DetectionRadius() const { return WeaponClassValues::Of(_data._currentWeaponType).detectionRadius; }

void PlayerUnitScript::SwitchWeapon() {
  Transform* weapon = _weaponObject.get();
  if (weapon) weapon->gameObject()->SetActive(false);
  ClearCurrentAnimations();
  _unitAnimator.SetBool(UnitAnimator::ShootingBool, false);
  if (CapsuleCollider* search = _searchingCapsuleCollider.get()) search->SetRadius(DetectionRadius());
  if (weapon) weapon->gameObject()->SetActive(true);
  SetIdlePose(true);
  _unitAnimator.SetBool(UnitAnimator::Waving, false);
}

void PlayerUnitScript::SetIdlePose(bool isSwitch) {
  const uint32_t idle = UnitAnimator::IdleOf(_data._currentWeaponType);
  _unitAnimator.SetVertical(0.0f);
  _unitAnimator.SetBool(idle, true);
  if (isSwitch) _unitAnimator.Play(idle);
}

void PlayerUnitScript::ClearCurrentAnimations() {
  _unitAnimator.SetBool(UnitAnimator::ShotOf(_data._currentWeaponType), false);
  _unitAnimator.SetBool(UnitAnimator::IdleOf(_data._currentWeaponType), false);
}

void PlayerUnitScript::UnitUpdateVoid() {
  if (_wasKilled || _isRevived || _isDriver) return;
  const float dt = Time::deltaTime();
  _unitAnimator.Advance(dt);
  Transform* model = _unitModel.get();
  Transform* place = _targetPositionTransform.get();
  if (!_inTransport && place) {
    _destinationPoint = place->position();
    RaycastHit hit;
    _hitColliderTag = "";
    if (Physics::Raycast(_destinationPoint + _data._offsetForDownRaycast, Vector3::down(), _data._raycastMaxDistance, hit,
                         _data._hitLayerMask)) {
      GameObject* hitObject = hit.collider->gameObject();
      _hitColliderTag = hitObject->CompareTag(GameConstValues::Tag_Building)    ? GameConstValues::Tag_Building
                        : hitObject->CompareTag(GameConstValues::Tag_Transport) ? GameConstValues::Tag_Transport
                                                                                : "";
      if (*_hitColliderTag && _playerController) _destinationPoint = _playerController->transform()->position();
    }
    _distanceToUnitPlace = Helper::GetDistance(_destinationPoint, transform()->position());
    NavMeshAgent* agent = _playerNavMeshAgent.get();
    if (_distanceToUnitPlace >= _data._navMeshAgentsStoppingDistance) {
      if (!_wasStartMovement) StartWalking();
      if (agent && agent->isActiveAndEnabled()) agent->SetDestination(_destinationPoint);
      const bool forward =
          !model || Vector3::Dot(transform()->forward().normalized(), model->forward().normalized()) >= 0.0f;
      _unitAnimator.SetVertical(forward ? 1.0f : -1.0f);
    } else if (_wasStartMovement) {
      StopWalking();
    }
    if (model) model->SetPosition(transform()->position());
  }

  if (model) {
    Transform* target = _currentTargetEnemy.get();
    const Vector3 toTarget = target ? Helper::GetDirection(target->position(), model->position()) : Vector3::zero();
    if (target && toTarget.sqrMagnitude() > 1e-8f) {
      model->SetRotation(Quaternion::Lerp(model->rotation(), Quaternion::LookRotation(toTarget),
                                          _speedValue * kFaceTargetFactor * dt));
    } else if (!target) {
      model->SetRotation(Quaternion::Lerp(model->rotation(), transform()->rotation(), _speedValue * kFaceRootFactor * dt));
    }
  }
  if (_aimRifleToTarget)
    if (RifleScript* rifle = _weaponScript.get()) rifle->UpdateVoid();

  if (UnitsCanvasScript* canvas = _unitCanvas.get()) {
    const float bodyScale = _unitCapsuleCollider ? _unitCapsuleCollider->transform()->localScale().y : 1.0f;
    canvas->SetPosition(transform()->position() + _data._offsetForUnitCanvas + Vector3{0.0f, bodyScale - 0.75f, 0.0f});
  }
  if (EffectScript* healing = _effect_Healing.get()) healing->transform()->SetPosition(transform()->position());
  _isNeedHealing = _receivedDamageValue > 0.0f;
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

Routine PlayerUnitScript::FindEnemiesRoutine() {
  while (true) {
    FindEnemies();
    co_await GameConstValues::_waitTimeFor_FindEnemies;
  }
}

void PlayerUnitScript::FindEnemies() {
  if (_wasKilled || _isShooting || _isRevived || _isDriver) return;
  EnemiesController* registry = EnemiesController::Instance;
  for (std::size_t i = _enemiesAroundPlayer.size(); i-- > 0;) {
    const EnemyAround& around = _enemiesAroundPlayer[i];
    EnemyUnitScript* enemy = registry && around.transform.get() ? registry->KnownEnemy(around.zombie) : nullptr;
    if (enemy && enemy->WasKilled()) _enemiesAroundPlayer.erase(_enemiesAroundPlayer.begin() + static_cast<std::ptrdiff_t>(i));
  }
  _canHitEnemy = false;
  if (_enemiesAroundPlayer.empty()) {
    if (_currentTargetEnemy) _currentTargetEnemy = nullptr;
    _nearestTargetIndicatorStatus = false;
    return;
  }

  // The nearest zombie whose ray meets it first (the grenadier needs no line of sight), or for
  // the rifle the healthiest whose ray meets anything; ties go to the later entry. Candidates are
  // ranked first so that rays are cast only until one is accepted.
  const WeaponType type = _data._currentWeaponType;
  const Vector3 self = transform()->position();
  const Vector3 origin = self + _data._offsetForRayCast;
  _candidates.clear();
  for (std::size_t i = 0; i < _enemiesAroundPlayer.size(); ++i) {
    const EnemyAround& around = _enemiesAroundPlayer[i];
    Transform* entry = around.transform.get();
    if (!entry) continue;
    float rank;
    if (type == WeaponType::Rifle) {
      EnemyUnitScript* enemy = registry ? registry->KnownEnemy(around.zombie) : nullptr;
      rank = -(enemy ? enemy->EnemyCurrentHealthValue() : 0.0f);
    } else {
      rank = Helper::GetDistance(entry->position(), self);
    }
    _candidates.push_back({rank, static_cast<int>(i), entry});
  }
  // A heap gives the candidates most wanted first; the first ray usually accepts, so sorting all
  // of them would be wasted.
  const auto lessWanted = [](const Candidate& x, const Candidate& y) {
    return x.rank != y.rank ? x.rank > y.rank : x.entry < y.entry;
  };
  std::make_heap(_candidates.begin(), _candidates.end(), lessWanted);
  const bool needsSight = type != WeaponType::Rifle && type != WeaponType::Grenade;
  const auto accepts = [&](Transform* enemy) {
    RaycastHit hit;
    const Vector3 direction = Helper::GetDirection(enemy->position(), self);
    if (!Physics::Raycast(origin, direction, _data._raycastMaxDistance, hit, _data._hitLayerMask)) return false;
    return !needsSight || hit.collider->transform() == enemy;
  };
  bool inSight = false;
  for (auto end = _candidates.end(); end != _candidates.begin(); --end) {
    std::pop_heap(_candidates.begin(), end, lessWanted);
    Transform* enemy = (end - 1)->enemy;
    if (!accepts(enemy)) continue;
    _nearestTargetEnemy = enemy;
    inSight = true;
    break;
  }

  // With none accepted, the last choice stays the candidate if it is still there.
  Transform* candidate = _nearestTargetEnemy.get();
  if (!candidate) return;
  if (!inSight) inSight = accepts(candidate);
  if (inSight) {
    _canHitEnemy = true;
    _currentTargetEnemy = candidate;
    _nearestTargetIndicatorStatus = true;
    if (!_wasStartShooting && _currentWeaponBulletsAmount > 0) StartShooting();
  } else {
    _currentTargetEnemy = nullptr;
    _nearestTargetIndicatorStatus = false;
  }
}

bool PlayerUnitScript::TargetExists() const { return _currentTargetEnemy.get() != nullptr; }

bool PlayerUnitScript::CanEngage() const {
  return TargetExists() && !_wasKilled && !_isRevived && _currentWeaponBulletsAmount > 0;
}

void PlayerUnitScript::StartShooting() {
  if (_wasStartShooting) return;
  if (!CanEngage()) {
    StopShooting();
    return;
  }
  _wasStartShooting = true;
  StopRoutine(_startShootingRoutine);
  _startShootingRoutine = StartRoutine(StartShootingRoutine());
}

Routine PlayerUnitScript::StartShootingRoutine() {
  SetIdlePose(false);
  _unitAnimator.SetBool(UnitAnimator::ShootingBool, true);
  co_await GameConstValues::_smallDelayBeforeAttack;
  Shooting();
}

void PlayerUnitScript::Shooting() {
  if (!CanEngage()) {
    StopShooting();
    return;
  }
  StopRoutine(_shootingRoutine);
  switch (_data._currentWeaponType) {
    case WeaponType::Pistol:
    case WeaponType::Medic: _shootingRoutine = StartRoutine(PistolShotRoutine()); break;
    case WeaponType::Automat: _shootingRoutine = StartRoutine(AutomatShotRoutine()); break;
    case WeaponType::Rifle: _shootingRoutine = StartRoutine(RifleShotRoutine()); break;
    case WeaponType::Shotgun: _shootingRoutine = StartRoutine(ShotgunShotRoutine()); break;
    case WeaponType::Grenade: _shootingRoutine = StartRoutine(GrenadeShotRoutine()); break;
    default: StopShooting(); break;
  }
}

void PlayerUnitScript::StopShooting() {
  if (!_wasStartShooting) return;
  StopRoutine(_startShootingRoutine);
  StopRoutine(_shootingRoutine);
  _unitAnimator.SetBool(UnitAnimator::ShotOf(_data._currentWeaponType), false);
  _unitAnimator.SetBool(UnitAnimator::ShootingBool, false);
  SetIdlePose(false);
  _wasStartShooting = false;
  _isShooting = false;
  if (RifleScript* rifle = _weaponScript.get()) rifle->HideLazer();
  _aimRifleToTarget = false;
  if (_currentWeaponBulletsAmount <= 0) StartWeaponReloading();
}

void PlayerUnitScript::StartWeaponReloading() {
  StopRoutine(_reloadingRoutine);
  _reloadingRoutine = StartRoutine(WeaponReloadingRoutine());
}

Routine PlayerUnitScript::WeaponReloadingRoutine() {
  const WeaponType type = _data._currentWeaponType;
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->WeaponReloading(Helper::GetWeaponReloadingDuration(type));
  co_await Helper::GetWeaponReloadingDelay(type);
  _currentWeaponBulletsAmount = _weaponMagazineSize;
  if (!_wasStartShooting) StartShooting();
}

void PlayerUnitScript::FinishShotCycle() {
  _isShooting = false;
  FindEnemies();
  if (_currentWeaponBulletsAmount <= 0) StartWeaponReloading();
  Shooting();
}

Vector3 PlayerUnitScript::GroundDirectionToTarget() const {
  Transform* target = _currentTargetEnemy.get();
  Transform* model = _unitModel.get();
  if (!target) return model ? model->forward() : transform()->forward();
  return Helper::GetDirection(target->position(), model ? model->position() : transform()->position());
}

void PlayerUnitScript::FaceTarget() {
  Transform* model = _unitModel.get();
  if (!model || !TargetExists()) return;
  const Vector3 direction = GroundDirectionToTarget();
  if (direction.sqrMagnitude() > 1e-8f) model->SetRotation(Quaternion::LookRotation(direction));
}

Vector3 PlayerUnitScript::MuzzlePosition() const {
  if (Transform* muzzle = _weaponMuzzle.get()) return muzzle->position();
  return transform()->position() + _data._offsetForRayCast;
}

void PlayerUnitScript::RoundShot() {
  _currentWeaponBulletsAmount -= 1;
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->WasShot(_weaponMagazineSize, _currentWeaponBulletsAmount);
}

void PlayerUnitScript::FireBullet(Vector3 direction) {
  const WeaponType type = _data._currentWeaponType;
  const WeaponType kind = type == WeaponType::Medic ? WeaponType::Pistol : type;
  BulletScript* bullet = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableBullet(kind) : nullptr;
  if (!bullet) return;
  switch (kind) {
    case WeaponType::Pistol:
      bullet->SetAdditionalParam_Pistol(_pistol_FreezeShotProbability, _pistol_AoeFreezeShotProbability,
                                        _pistol_RicochetShotProbability, _pistol_MultiRicochetShotProbability);
      break;
    case WeaponType::Rifle:
      bullet->SetAdditionalParam_Rifle(_rifle_MaxTargetsAmount, _rifle_IncreaseDamagePercentageForSpecialEnemies,
                                       _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies);
      break;
    case WeaponType::Shotgun: bullet->SetAdditionalParam_Shotgun(_shotgun_IncreasedDamage, _shotgun_ImpulseValue); break;
    default: break;
  }
  bullet->ShotFromPlayer(MuzzlePosition(), direction, _projectileSpeedValue, _damageValue, _criticalHitProbability,
                         _criticalHitMultiplier, type, _data._hitLayerMask);
}

Routine PlayerUnitScript::PistolShotRoutine() {
  _unitAnimator.SetBool(UnitAnimator::ShotOf(_data._currentWeaponType), true);
  _isShooting = true;
  if (TargetExists()) {
    FaceTarget();
    FireBullet(GroundDirectionToTarget());
    PlayShotEffect();
    RoundShot();
  }
  co_await GameConstValues::_waitTimeFor_PistolShot;
  _unitAnimator.SetBool(UnitAnimator::ShotOf(_data._currentWeaponType), false);
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

Routine PlayerUnitScript::AutomatShotRoutine() {
  _unitAnimator.SetBool(UnitAnimator::AutomatShot, true);
  _isShooting = true;
  FaceTarget();
  const float spread = Random::Range(-kAutomatSpread, kAutomatSpread);
  Transform* model = _unitModel.get();
  const Vector3 euler = model ? model->eulerAngles() : transform()->eulerAngles();
  FireBullet(Quaternion::Euler(euler.x, euler.y + spread, euler.z) * Vector3::forward());
  PlayShotEffect();
  RoundShot();
  co_await GameConstValues::_waitTimeFor_AutomatShot;
  _unitAnimator.SetBool(UnitAnimator::AutomatShot, false);
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

Routine PlayerUnitScript::RifleShotRoutine() {
  RifleScript* rifle = _weaponScript.get();
  if (Transform* target = _currentTargetEnemy.get()) {
    if (rifle) rifle->SetLazer(target);
    _aimRifleToTarget = true;
  }
  co_await GameConstValues::_waitTimeFor_RifleShotBefore;
  _isShooting = true;
  if (Transform* target = _currentTargetEnemy.get()) {
    FaceTarget();
    _unitAnimator.SetBool(UnitAnimator::RifleShot, true);
    Vector3 direction = GroundDirectionToTarget();
    const Vector3 from = _unitModel ? _unitModel->position() : transform()->position();
    if (Helper::GetDistance(target->position(), from) < kRifleCloseTargetDistance) direction -= target->forward();
    FireBullet(direction);
    PlayShotEffect();
    if (UnitsCanvasScript* canvas = _unitCanvas.get())
      canvas->WeaponReloading(Helper::GetWeaponReloadingDuration(WeaponType::Rifle));
    _aimRifleToTarget = false;
  }
  if (rifle) rifle->HideLazer();
  co_await GameConstValues::_waitTimeFor_RifleShot;
  _isShooting = false;
  _unitAnimator.SetBool(UnitAnimator::RifleShot, false);
  co_await GameConstValues::_waitTimeFor_RifleShotAfter;
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

void PlayerUnitScript::ShotgunShot() {
  Transform* model = _unitModel.get();
  const Vector3 euler = model ? model->eulerAngles() : transform()->eulerAngles();
  for (int i = 0; i < _shotgun_MagazineSize; ++i) {
    const float offset = i < 6 ? kShotgunFan[i] : Random::Range(-kShotgunRandomSpread, kShotgunRandomSpread);
    FireBullet(Quaternion::Euler(euler.x, euler.y + offset, euler.z) * Vector3::forward());
  }
  PlayShotEffect();
  if (UnitsCanvasScript* canvas = _unitCanvas.get())
    canvas->WeaponReloading(Helper::GetWeaponReloadingDuration(WeaponType::Shotgun));
}

Routine PlayerUnitScript::ShotgunShotRoutine() {
  _isShooting = true;
  FaceTarget();
  if (_shotgun_DoubleShotProbability > 0.0f && Helper::GetRandomProbability01() <= _shotgun_DoubleShotProbability) {
    ShotgunShot();
    co_await GameConstValues::WaitTimeFor_ShotgunDoubleShot;
    _unitAnimator.SetBool(UnitAnimator::ShotgunShot, true);
    ShotgunShot();
  } else {
    _unitAnimator.SetBool(UnitAnimator::ShotgunShot, true);
    ShotgunShot();
  }
  co_await GameConstValues::_waitTimeFor_ShotgunShotBefore;
  _isShooting = false;
  _unitAnimator.SetBool(UnitAnimator::ShotgunShot, false);
  co_await GameConstValues::_waitTimeFor_ShotgunShotAfter;
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

Routine PlayerUnitScript::GrenadeShotRoutine() {
  _unitAnimator.SetBool(UnitAnimator::GrenadeShot, true);
  co_await GameConstValues::_waitTimeFor_GrenadeShotBeforeThrow;
  _isShooting = true;
  Transform* weapon = _weaponObject.get();
  if (Transform* target = _currentTargetEnemy.get()) {
    FaceTarget();
    GrenadeScript* grenade = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableGrenade(_grenadeType) : nullptr;
    if (grenade) {
      grenade->SetAdditionalParam_Stun(_grenade_StunDurationForNotEliteEnemies, _grenade_StunDurationForEliteEnemies);
      grenade->ShotFromPlayer(weapon ? weapon : transform(), target->position(), _projectileSpeedValue,
                              _data._grenadeinitialJumpPowerValue, _damageValue, _criticalHitProbability,
                              _criticalHitMultiplier, _data._hitLayerMask);
    }
    if (UnitsCanvasScript* canvas = _unitCanvas.get())
      canvas->WeaponReloading(Helper::GetWeaponReloadingDuration(WeaponType::Grenade));
    if (weapon) weapon->gameObject()->SetActive(false);
  }
  co_await GameConstValues::_waitTimeFor_GrenadeShotAfterThrow;
  if (weapon) weapon->gameObject()->SetActive(true);
  _unitAnimator.SetBool(UnitAnimator::GrenadeShot, false);
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

void PlayerUnitScript::PlayShotEffect() {
  if (ParticleSystem* flash = _shotEffect.get()) flash->Play();
}
