/*
 * Flies pooled bullets from launch to impact and back to the pool. ShotFromPlayer or ShotFromEnemy
 * resets the flight state, places the bullet and activates it; a squad shot can already hit inside
 * that call. FixedUpdate then casts a ray, moves the bullet and, on arrival, sets _wasHit and
 * calls Hit, which deals the damage. If _wasHit is still set afterwards, Hit starts the return;
 * RiflePenetration and Ricochet clear it to keep the bullet flying. A shot does not reset the
 * ability values, so they hold until set again.
 */
#include "weapons/BulletScript.h"

#include "core/GameConstValues.h"
#include "core/Helper.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "squad/PlayerUnitScript.h"

namespace {

// The look rotation along `direction`, reduced to its turn about the vertical axis.
Quaternion YawOnly(Quaternion rotation) {
  // With x and z gone, only the turn about the vertical axis is left, but the quaternion is then
  // shorter than one, so it has to be normalized to stay a pure rotation.
  rotation.x = 0.0f;
  rotation.z = 0.0f;
  return rotation.normalized();
}

Quaternion LookAlong(Vector3 direction) {
  return direction.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction) : Quaternion::identity();
}

// The point of the path from `from` to `to` whose ground position lies nearest `point`'s.
Vector3 NearestOnGroundPath(Vector3 from, Vector3 to, Vector3 point) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  // This is the squared length, so the division below gives a fraction of the path directly. From
  // (0,0,0) to (0,0,4) with a point at (1,0,3), t is 12 / 16 = 0.75 and the result is (0,0,3).
  const float length = dx * dx + dz * dz;
  if (length <= 1e-12f) return to;
  const float t = Mathf::Clamp01(((point.x - from.x) * dx + (point.z - from.z) * dz) / length);
  return from + (to - from) * t;
}

}  // namespace

// Set ability values before ShotFromPlayer: a point-blank shot runs Hit, which reads them, before
// that call returns.
void BulletScript::SetAdditionalParam_Shotgun(float damageValue, float inpulseValue) {
  _additionalParam_Shotgun_IncreasedDamage = damageValue;
  _additionalParam_Shotgun_ImpulseValue = inpulseValue;
}

void BulletScript::SetAdditionalParam_Pistol(float freezeShotProbability, float aoeFreezeShotProbability,
                                             float ricochetShotProbability, float multiRicochetShotProbability) {
  _additionalParam_Pistol_FreezeShotProbability = freezeShotProbability;
  _additionalParam_Pistol_AoeFreezeShotProbability = aoeFreezeShotProbability;
  _additionalParam_Pistol_RicochetShotProbability = ricochetShotProbability;
  _additionalParam_Pistol_MultiRicochetShotProbability = multiRicochetShotProbability;
}

// A negative target limit means no limit, and 1 stops the bullet at its first target. The damage
// bonus is a percentage; the critical bonus is added straight to the probability.
void BulletScript::SetAdditionalParam_Rifle(float maxTargetsAmount, float increasedDamagePercentageForSpecialEnemies,
                                            float increasedCriticalHitProbabilityForSpecialEnemies) {
  _additionalParam_Rifle_MaxTargetsAmount = maxTargetsAmount;
  _additionalParam_Rifle_IncreaseDamagePercentageForSpecialEnemies = increasedDamagePercentageForSpecialEnemies;
  _additionalParam_Rifle_IncreasedCriticalHitProbabilityForSpecialEnemies =
      increasedCriticalHitProbabilityForSpecialEnemies;
}

void BulletScript::ShotFromPlayer(Vector3 startPos, Vector3 direction, float speedValue, float damageValue,
                                  float criticalHitProbability, float criticalHitMultiplier, WeaponType type,
                                  int hitLayerMask, std::optional<float> sightHeight) {
  _isPlayerShot = true;
  _target = nullptr;
  _enemy = nullptr;
  _player = nullptr;
  _ricochetsAmount = 0;
  _bulletLifetime = 0.0f;
  _penetratedTargetsAmount = 0;
  _criticalHitProbability = criticalHitProbability;
  _criticalHitMultiplier = criticalHitMultiplier;
  _direction = direction;
  _bulletType = type;
  _hitLayerMask = hitLayerMask;
  _speedValue = speedValue;
  _baseDamageValue = damageValue;

  // A return still pending from the last flight would shrink and deactivate the bullet in the
  // middle of this one, so it is stopped before the scale is restored.
  StopRoutine(_returnRoutine);
  _shrinkTween.Kill();
  const Quaternion look = LookAlong(direction);
  transform()->SetPosition(startPos);
  transform()->SetRotation(type == WeaponType::DroneShooter ? look : YawOnly(look));
  transform()->SetLocalScale(Vector3::one());
  _wasHit = false;

  // A drone's shot is aimed in three dimensions and looks along its own path.
  _sightLift = type != WeaponType::DroneShooter && sightHeight ? *sightHeight - startPos.y : 0.0f;
  if (type != WeaponType::DroneShooter) {
    const Vector3 forward = transform()->forward();
    // With the muzzle at height 1.2 and the sight at 0.5, the lift is -0.7 and the rays start at
    // 0.5 while the bullet itself stays at 1.2.
    const Vector3 sight = startPos + Vector3{0.0f, _sightLift, 0.0f};
    // These rays find a zombie that the muzzle already overlaps or has passed: behind on the sight
    // line, under the muzzle from above, then close in front. The first success sets _target and
    // skips the remaining checks.
    if (StartCheck(sight, -forward, false) ||
        StartCheck(startPos + _data._offsetForRaycastFromUp, Vector3::down(), false) ||
        StartCheck(sight, forward, true)) {
      _wasHit = true;
      // Hit starts the return only for an active object that is marked as hit, so both are set
      // before the call.
      gameObject()->SetActive(true);
      Hit();
      return;
    }
  }
  gameObject()->SetActive(true);
  StartEffects();
}

bool BulletScript::StartCheck(Vector3 origin, Vector3 direction, bool withinMuzzleReach) {
  RaycastHit hit;
  if (!Physics::Raycast(origin, direction, Physics::kMaxRayDistance, hit)) return false;
  Transform* found = hit.collider->transform();
  if (!hit.collider->gameObject()->CompareTag(kEnemyTag)) return false;
  // The distance runs between the two transforms, not to the hit point, and 1.1 squared units is
  // about 1.05 units. It relies on the bullet having been moved to its start position already.
  if (withinMuzzleReach && Helper::GetDistance(found->position(), transform()->position()) > kMuzzleHitDistance)
    return false;
  _target = found;
  return true;
}

// Unlike a squad shot, this one makes no start checks and looks ahead at its own height. The
// player to damage is passed in, so Hit needs no lookup from the collider.
void BulletScript::ShotFromEnemy(Vector3 startPos, Vector3 direction, float speedValue, float damageValue,
                                 PlayerUnitScript* playerScript, int targetLayer) {
  _isPlayerShot = false;
  _target = nullptr;
  _enemy = nullptr;
  _player = playerScript;
  _sightLift = 0.0f;
  _bulletLifetime = 0.0f;
  _speedValue = speedValue;
  _baseDamageValue = damageValue;
  _direction = direction;
  _hitLayerMask = targetLayer;
  StopRoutine(_returnRoutine);
  _shrinkTween.Kill();
  transform()->SetPosition(startPos);
  transform()->SetRotation(YawOnly(LookAlong(direction)));
  transform()->SetLocalScale(Vector3::one());
  _wasHit = false;
  gameObject()->SetActive(true);
}

void BulletScript::StartEffects() {
  if (TrailRenderer* trail = _particleFX.get()) {
    // The bullet has just jumped to a new muzzle; without clearing, the trail could stretch from
    // the place where it last flew.
    trail->Clear();
    trail->SetEmitting(true);
  }
  if (_bulletType == WeaponType::Rifle) {
    // Showing skips the trails that are not wanted instead of turning them off, so all are hidden
    // first. Otherwise a trail from an earlier shot with other values could stay on.
    ShowAbilityTrails(false);
    ShowAbilityTrails(true);
  }
}

bool BulletScript::IsAbilityTrailShown(AbilityTrail trail) const {
  const TrailRenderer* renderer = _abilityTrails[static_cast<std::size_t>(trail)].get();
  return renderer && renderer->emitting;
}

void BulletScript::ShowAbilityTrails(bool shown) {
  // Each trail shows an ability the rifle's values carry: a limited or an unlimited penetration,
  // the bonus damage and the bonus critical chance against special zombies.
  const float limit = _additionalParam_Rifle_MaxTargetsAmount;
  const bool penetrates = limit > 1.0f;
  const bool penetratesAll = limit < 0.0f;
  const bool aimed = _additionalParam_Rifle_IncreaseDamagePercentageForSpecialEnemies > 0.0f;
  const bool aimedCritical = _additionalParam_Rifle_IncreasedCriticalHitProbabilityForSpecialEnemies > 0.0f;
  // The order must match the AbilityTrail enumerators, because the loop uses one index for both
  // arrays.
  const bool wanted[] = {penetrates, penetratesAll, aimed, aimedCritical};
  for (std::size_t i = 0; i < _abilityTrails.size(); ++i) {
    TrailRenderer* trail = _abilityTrails[i].get();
    if (!trail || (shown && !wanted[i])) continue;
    trail->Clear();
    trail->SetEmitting(shown);
  }
}

void BulletScript::FixedUpdate() {
  if (_wasHit) return;
  const float step = Time::fixedDeltaTime();
  RaycastHit hit;
  // The ray is cast again every step, so the hit point follows targets that move. The scenery
  // layers are added to the mask so that walls are found even when the shooter's mask leaves them
  // out.
  if (Physics::Raycast(transform()->position() + Vector3{0.0f, _sightLift, 0.0f}, _direction, _data._raycastMaxDistance,
                       hit, _hitLayerMask | kEnvironmentLayers)) {
    GameObject* hitObject = hit.collider->gameObject();
    if (IsEnvironment(hitObject) || hitObject->CompareTag(_isPlayerShot ? kEnemyTag : kPlayerTag))
      _target = hit.collider->transform();
    _hitPoint = hit.point;
  } else {
    // With nothing ahead, the old target is dropped so that the bullet cannot arrive at an
    // outdated hit point.
    _target = nullptr;
  }
  _bulletLifetime += step;
  const Vector3 from = transform()->position();
  const Vector3 to = from + transform()->forward() * (_speedValue * step);
  transform()->SetPosition(to);
  if (_target) {
    // The step's path on the ground against the hit point: where it passes nearest.
    const Vector3 nearest = NearestOnGroundPath(from, to, _hitPoint);
    _currentDist = Helper::GetDistance(_hitPoint, nearest);
    if (_currentDist <= kArrivalDistance) {
      // A bullet that went past within one step arrives where it passed nearest.
      if (Helper::GetDistance(_hitPoint, to) > kArrivalDistance) transform()->SetPosition(nearest);
      // Set before Hit, not after, because Hit may clear it again for a bullet that flies on.
      _wasHit = true;
      Hit();
    }
    _previousDist = _currentDist;
  }
  // A penetrating rifle bullet restarts this clock and so gets a fresh 0.6 s after each kill; a
  // ricochet does not, so all its legs share the same time.
  if (!_wasHit && _bulletLifetime >= kMaxLifetime) {
    _wasHit = true;
    ReturnToPool();
  }
}

bool BulletScript::IsEnvironment(const GameObject* object) {
  return object->CompareTag(kEnvironmentTag) || (LayerMask::MaskOf(object->layer()) & kEnvironmentLayers) != 0;
}

void BulletScript::Hit() {
  Transform* target = _target.get();
  if (target && !IsEnvironment(target->gameObject())) {
    if (!_isPlayerShot) {
      _finalDamageValue = _baseDamageValue;
      if (PlayerUnitScript* player = _player.get()) player->GetDamage(_baseDamageValue, _isCriticalHit);
    } else {
      _enemy = EnemiesController::Instance ? EnemiesController::Instance->GetEnemyComponent(target) : nullptr;
      if (EnemyUnitScript* enemy = _enemy.get()) {
        switch (_bulletType) {
          case WeaponType::Shotgun:
            // The increased damage replaces the base damage instead of adding to it, and it is set
            // before the roll so that a critical hit multiplies it too.
            if (_additionalParam_Shotgun_IncreasedDamage > 0.0f && (enemy->IsStunned() || enemy->IsFreezing()))
              _baseDamageValue = _additionalParam_Shotgun_IncreasedDamage;
            CriticalRollAndDamage(enemy, _criticalHitProbability);
            if (!enemy->CCImmune()) enemy->ImpulseBack(_additionalParam_Shotgun_ImpulseValue);
            break;
          case WeaponType::Rifle: RiflePenetration(enemy); break;
          case WeaponType::Pistol:
            CriticalRollAndDamage(enemy, _criticalHitProbability);
            PistolEffects(enemy);
            break;
          default: CriticalRollAndDamage(enemy, _criticalHitProbability); break;
        }
      }
    }
  }
  // Scenery, or a target that no longer exists, deals no damage but still ends the flight here.
  if (gameObject()->activeInHierarchy() && _wasHit) ReturnToPool();
}

void BulletScript::CriticalRollAndDamage(EnemyUnitScript* enemy, float criticalHitProbability) {
  const float r = Helper::GetRandomProbability01();
  // With base damage 20, multiplier 2 and probability 0.3, a roll of 0.25 deals 40 and a roll of
  // 0.5 deals 20.
  const bool critical = criticalHitProbability >= r;
  _finalDamageValue = critical ? _baseDamageValue * _criticalHitMultiplier : _baseDamageValue;
  _isCriticalHit = critical;
  enemy->GetDamage(_finalDamageValue, critical, false);
}

void BulletScript::RiflePenetration(EnemyUnitScript* enemy) {
  _penetratedTargetsAmount += 1;
  const float p = static_cast<float>(_penetratedTargetsAmount);
  const float health = enemy->EnemyCurrentHealthValue();
  const float limit = _additionalParam_Rifle_MaxTargetsAmount;
  // The bullet stops here if its damage does not exceed the zombie's health or the target count
  // has reached the limit. With a limit of 3, the third zombie takes all the remaining damage; a
  // negative limit leaves only the health test.
  if (_baseDamageValue <= health || (limit >= 0.0f && limit <= p)) {
    float probability = _criticalHitProbability;
    if (enemy->CCImmune()) {
      // A 25 percent bonus on 30 damage is 7.5, which rounds to 8 and gives 38. It comes after the
      // penetration test, so it cannot turn a stopping hit into a piercing one.
      const float bonus = _additionalParam_Rifle_IncreaseDamagePercentageForSpecialEnemies;
      if (bonus > 0.0f)
        _baseDamageValue +=
            static_cast<float>(Mathf::RoundToEven(static_cast<double>(bonus) / 100.0 * _baseDamageValue));
      const float criticalBonus = _additionalParam_Rifle_IncreasedCriticalHitProbabilityForSpecialEnemies;
      if (criticalBonus > 0.0f) probability += criticalBonus;
    }
    CriticalRollAndDamage(enemy, probability);
    _baseDamageValue = 0.0f;
    return;
  }
  // The bullet carries more than the zombie has: it kills it and flies on with the rest.
  enemy->GetDamage(health, _isCriticalHit, false);
  // Damage 50 against health 20 leaves 30, and the bullet flies on. A remainder that rounds to 0,
  // such as 20.4 against 20, leaves _wasHit set, so Hit returns the bullet.
  _baseDamageValue = static_cast<float>(Mathf::RoundToEven(static_cast<double>(_baseDamageValue) - health));
  if (_baseDamageValue > 0.0f) {
    _target = nullptr;
    _bulletLifetime = 0.0f;
    _wasHit = false;
  }
}

void BulletScript::PistolEffects(EnemyUnitScript* enemy) {
  // The values act as switches here: anything above zero turns the effect on without a roll. The
  // area freeze takes precedence over the single one.
  if (_additionalParam_Pistol_AoeFreezeShotProbability > 0.0f) {
    EffectScript* effect =
        AssetsManager::Instance ? AssetsManager::Instance->GetAvailableEffect(EffectType::IceExplosion) : nullptr;
    if (effect) {
      effect->transform()->SetPosition(transform()->position());
      effect->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
      effect->gameObject()->SetActive(true);
      effect->Play();
    }
    if (EnemiesController::Instance)
      EnemiesController::Instance->FreezeByDistance(transform()->position(), kAoeFreezeDistance);
  } else if (_additionalParam_Pistol_FreezeShotProbability > 0.0f) {
    enemy->Freeze();
  }
  // Only the multiple ricochet rolls, with a chance that depends on the ricochets already made.
  // Past its limit the other branch cannot take over, since it needs a count of zero.
  if (_additionalParam_Pistol_MultiRicochetShotProbability > 0.0f && _ricochetsAmount <= kMaxRicochets) {
    if (Helper::GetRandomProbability01() <= Helper::PistolMultiRicochetShotProbability(_ricochetsAmount)) Ricochet();
  } else if (_additionalParam_Pistol_RicochetShotProbability > 0.0f && _ricochetsAmount == 0) {
    Ricochet();
  }
}

void BulletScript::Ricochet() {
  _target = nullptr;
  _ricochetsAmount += 1;
  _wasHit = false;
  Transform* next = EnemiesController::Instance
                        ? EnemiesController::Instance->GetNearestEnemyFromPoint(transform()->position())
                        : nullptr;
  if (!next) {
    // With nobody left to fly to, the hit is marked again so that Hit returns the bullet.
    _wasHit = true;
    return;
  }
  transform()->SetRotation(YawOnly(LookAlong(next->position() - transform()->position())));
}

void BulletScript::ReturnToPool() {
  StopRoutine(_returnRoutine);
  _returnRoutine = StartRoutine("ReturnBulletBackToPool", ReturnBulletBackToPool());
}

Routine BulletScript::ReturnBulletBackToPool() {
  // _wasHit stays set during the shrink, so FixedUpdate leaves the bullet where it is. The object
  // is deactivated last, after the wait and once its trails are off.
  _shrinkTween.Kill();
  _shrinkTween = Tweens::DoScale(transform(), 0.0f, kShrinkDuration);
  co_await GameConstValues::WaitTimeFor_ReturnBulletBackToPool;
  if (TrailRenderer* trail = _particleFX.get()) trail->SetEmitting(false);
  ShowAbilityTrails(false);
  gameObject()->SetActive(false);
}
