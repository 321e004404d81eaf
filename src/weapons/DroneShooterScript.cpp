/*
 * Runs the drone from SetShooter to the end of its closing routine. SetShooter resets the state,
 * starts the circling and propeller tweens and launches the shooting loop, which calls Fire at a
 * fixed interval. The owner moves the root through UpdateVoid while the circling tween turns it,
 * and the offset model is thereby carried round. Hide swaps the shooting loop for the closing one,
 * which shrinks the model and then deactivates the object.
 */
#include "weapons/DroneShooterScript.h"

#include "core/GameConstValues.h"
#include "enemies/EnemiesController.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "services/AssetsManager.h"
#include "weapons/BulletScript.h"

namespace {

// Shared by the tween and the first wait in ClosingRoutine, so that wait lasts as long as the
// shrinking.
constexpr float kShrinkDuration = 0.25f;
constexpr WaitForSeconds kShrinking{kShrinkDuration};
constexpr WaitForSeconds kGoneAfterShrink{0.5f};

// A full turn about the local vertical axis every `period` seconds, for ever.
Tween Spin(Transform* transform, float period) {
  return Tweens::DoLocalRotate(transform, {0.0f, -360.0f, 0.0f}, period, RotateMode::LocalAxisAdd)
      .SetLoops(-1, LoopType::Restart)
      .SetEase(Ease::Linear);
}

}  // namespace

// Can be called on a drone that is idle, running or closing: old tweens and routines are ended
// before their successors start.
void DroneShooterScript::SetShooter(Transform* target, float YAngle, float /*lifetimeValue*/,
                                    float increasedPercentageForDamage, bool isUpgraded) {
  _circlingTween.Pause();
  _target = target;
  Transform* model = _drone.get();
  if (model) model->SetLocalScale(Vector3::one());
  transform()->SetRotation(Quaternion::Euler(0.0f, YAngle, 0.0f));
  _timeIsOver = false;
  _endlessLifetime = true;
  if (Transform* gun = _droneWeapon.get()) gun->SetLocalEulerAngles({kGunPitch, 0.0f, 0.0f});
  _isUpgraded = isUpgraded;
  _rotationSpeed = _data._initialRotationSpeed;

  Vector3 place = _data._droneInitialPos;
  // The model's x is its distance from the turning root, so 2 becomes 3 while the height stays the
  // same.
  if (isUpgraded) place.x *= kUpgradedRadiusMultiplier;
  if (model) model->SetLocalPosition(place);
  const Color hull = isUpgraded ? _data._upgradedDroneColor : _data._baseDroneColor;
  for (const Ref<MeshRenderer>& part : _meshesWithMaterials)
    if (MeshRenderer* renderer = part.get()) renderer->SetMaterial(Material::Opaque(hull));
  // With 10 initial damage, 25 percent adds 2.5, rounded to the even 2, so bullets deal 12.
  _damageValue = _data._initialDamageValue +
                 static_cast<float>(Mathf::RoundToEven(static_cast<double>(increasedPercentageForDamage) / 100.0 *
                                                       static_cast<double>(_data._initialDamageValue)));
  if (target) transform()->SetPosition(target->position());

  // A closing routine left running would deactivate the drone after this restart, and the shrink
  // tween would keep pulling the scale to zero.
  StopRoutine(_closingRoutine);
  _shrinkTween.Kill();
  gameObject()->SetActive(true);
  if (ParticleSystem* effect = _effect.get()) effect->Play();
  _propellerTweenL.Kill();
  _propellerTweenR.Kill();
  if (Transform* propeller = _propellerL.get()) _propellerTweenL = Spin(propeller, _data._propellerSpeedValue);
  if (Transform* propeller = _propellerR.get()) _propellerTweenR = Spin(propeller, _data._propellerSpeedValue);
  _circlingTween.Kill();
  _circlingTween = Spin(transform(), _rotationSpeed);
  // A second loop beside the old one would double the rate of fire.
  StopRoutine(_shootingRoutine);
  _shootingRoutine = StartRoutine(ShootingRoutine());
}

// Sets the position alone; the rotation belongs to the circling tween.
void DroneShooterScript::UpdateVoid(Vector3 playerControllerPos) { transform()->SetPosition(playerControllerPos); }

// Fires before its first wait; an attempt that finds no target still costs a full wait.
Routine DroneShooterScript::ShootingRoutine() {
  while (true) {
    Fire();
    co_await GameConstValues::WaitTimeFor_ShooterDroneShot;
  }
}

void DroneShooterScript::Fire() {
  Transform* model = _drone.get();
  EnemiesController* registry = EnemiesController::Instance;
  if (!model || !registry) return;
  // The range is measured from the model, not the root. The result is stored even when null, so
  // TargetEnemy does not report an old target.
  _targetEnemy = registry->GetNearestEnemyWithMinHealth(model->position(), kTargetDistance);
  Transform* enemy = _targetEnemy.get();
  if (!enemy) return;
  // Nothing is taken from the pool without a zombie to fire at.
  BulletScript* bullet =
      AssetsManager::Instance ? AssetsManager::Instance->GetAvailableBullet(_data._bulletType) : nullptr;
  if (!bullet) return;
  Transform* gun = _droneWeapon.get();
  if (gun) {
    // LookAt supplies the heading, then the pitch is put back to its fixed angle. This comes
    // before the muzzle is read, since the muzzle moves with the gun.
    gun->LookAt(enemy->position());
    gun->SetLocalEulerAngles({kGunPitch, gun->localEulerAngles().y, 0.0f});
  }
  Transform* muzzle = _weaponMuzzle.get();
  const Vector3 from = muzzle ? muzzle->position() : model->position();
  // The shot is directed from the muzzle to the aim point, so its slope can differ from the gun's
  // fixed pitch. The vector is not normalised here.
  const Vector3 aim = enemy->position() + Vector3{0.0f, kAimHeight, 0.0f};
  bullet->ShotFromPlayer(from, aim - from, _data._projectileSpeedValue, _damageValue, 0.0f, 0.0f, _data._shootingType,
                         _data._hitLayerMask);
}

// A repeated call on an active drone restarts the closing from its beginning; an inactive one has
// nothing to shrink and starts no routine.
void DroneShooterScript::Hide(bool /*willReturn*/) {
  _timeIsOver = true;
  StopRoutine(_shootingRoutine);
  StopRoutine(_closingRoutine);
  if (gameObject()->activeInHierarchy()) _closingRoutine = StartRoutine(ClosingRoutine());
}

Routine DroneShooterScript::ClosingRoutine() {
  _shrinkTween.Kill();
  if (Transform* model = _drone.get()) _shrinkTween = Tweens::DoScale(model, 0.0f, kShrinkDuration);
  co_await kShrinking;
  co_await kGoneAfterShrink;
  // Circling and propellers run on through the shrink and stop just before deactivation;
  // SetShooter later replaces the paused tweens.
  PauseTweens();
  gameObject()->SetActive(false);
}

void DroneShooterScript::PauseTweens() {
  _circlingTween.Pause();
  _propellerTweenL.Pause();
  _propellerTweenR.Pause();
}
