/*
 * Carries one pooled grenade from its throw to the moment it goes inactive again. ShotFromPlayer
 * resets what the last throw left behind and starts the tweens; the end of the arc calls Hit,
 * which deals damage and stun, swaps the mesh for the blast and scatters bullets or small grenades
 * by type. Hit then starts one closing routine, Burning for a molotov and Disabling for the rest,
 * and that routine deactivates the object. The small grenades of a cluster go through the same
 * path on their own objects.
 */
#include "weapons/GrenadeScript.h"

#include "core/GameConstValues.h"
#include "enemies/EnemiesController.h"
#include "platform/core/Random.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"
#include "services/AssetsManager.h"
#include "services/GameSoundBank.h"
#include "weapons/BulletScript.h"

// These values outlast a throw, since ShotFromPlayer leaves them alone. Hit tests only the
// non-elite time, so an elite time with a zero non-elite time stuns nobody.
void GrenadeScript::SetAdditionalParam_Stun(float stunTimeValueForNotEliteEnemies, float stunTimeValueForEliteEnemies) {
  _stunTimeValueForNotEliteEnemies = stunTimeValueForNotEliteEnemies;
  _stunTimeValueForEliteEnemies = stunTimeValueForEliteEnemies;
}

bool GrenadeScript::IsFlying() const { return _arcSequence.IsActive(); }

void GrenadeScript::ShotFromPlayer(Transform* startPos, Vector3 targetPos, float speedValue,
                                   float grenadeJumpPowerValue, float damageValue, float criticalHitProbability,
                                   float criticalHitMultiplier, int hitLayerMask) {
  _isPlayerShot = true;
  _isBurning = false;
  if (startPos) GameSoundBank::PlayAt(GameSoundKind::GrenadeLaunch, startPos->position());
  // A molotov can be thrown again before Burning has run out, and stopping that routine skips its
  // own clean-up, so the fire is hidden here.
  if (Transform* fire = _fireArea.get()) fire->gameObject()->SetActive(false);
  _targetPos = targetPos;
  if (Transform* area = _grenadeArea.get()) {
    // The marker starts at nothing and its tween lasts as long as the flight, so it reaches
    // kAreaMarkerScale just as the grenade lands.
    area->SetLocalScale(Vector3::zero());
    area->gameObject()->SetActive(true);
  }
  if (Transform* mesh = _grenadeMesh.get()) mesh->gameObject()->SetActive(true);
  if (startPos) transform()->SetPositionAndRotation(startPos->position(), startPos->rotation());
  _criticalHitProbability = criticalHitProbability;
  _criticalHitMultiplier = criticalHitMultiplier;
  _hitLayerMask = hitLayerMask;
  _grenadeJumpPowerValue = grenadeJumpPowerValue;
  _baseDamageValue = damageValue;
  // Despite its name, speedValue is the duration of the flight: 2 makes the grenade fly twice as
  // long as 1, whatever the distance.
  _grenadeFlightTimeValue = speedValue;
  // A closing routine still waiting from the last throw would deactivate the grenade in
  // mid-flight.
  StopRoutine(_disablingRoutine);
  if (TrailRenderer* trail = _trail.get()) trail->SetEmitting(true);
  gameObject()->SetActive(true);

  // An arc left over from an earlier throw would still move the grenade and call Hit a second
  // time.
  KillTweens();
  _arcSequence = Sequence::Create()
                     .Append(Tweens::DoJump(transform(), targetPos, _grenadeJumpPowerValue, 1, _grenadeFlightTimeValue)
                                 .SetEase(Ease::Linear))
                     .AppendCallback([this] { Hit(); });
  // The tumble loops without end and so never finishes by itself; KillTweens, called from Hit, is
  // what stops it.
  if (Transform* mesh = _grenadeMesh.get())
    _tumbleTween = Tweens::DoLocalRotate(mesh, {360.0f, -360.0f, 360.0f}, kTumblePeriod, RotateMode::LocalAxisAdd)
                       .SetLoops(-1, LoopType::Restart)
                       .SetEase(Ease::Linear);
  if (Transform* area = _grenadeArea.get())
    _areaTween = Tweens::DoScale(area, kAreaMarkerScale, _grenadeFlightTimeValue).SetEase(Ease::Linear);
}

void GrenadeScript::LateUpdate() {
  // The area marker lies on the ground where the grenade will land, not on the flying grenade.
  Transform* area = _grenadeArea.get();
  if (area && area->gameObject()->activeSelf()) area->SetPositionAndRotation(_targetPos, Quaternion::identity());
}

void GrenadeScript::KillTweens() {
  _arcSequence.Kill();
  _tumbleTween.Kill();
  _areaTween.Kill();
}

void GrenadeScript::Hit() {
  const Vector3 position = transform()->position();
  if (_baseDamageValue > 0.0f) GameSoundBank::PlayAt(GameSoundKind::GrenadeBlast, position);
  if (EnemiesController* registry = EnemiesController::Instance) {
    // A grenade thrown without damage (a molotov that only burns) deals none on landing.
    if (_baseDamageValue > 0.0f)
      registry->MakeDamageByDistanceWithProbability(position, _data._grenadeHitAreaRadius, _baseDamageValue,
                                                    _criticalHitProbability, _criticalHitMultiplier);
    if (_stunTimeValueForNotEliteEnemies > 0.0f)
      registry->MakeStunByDistance(position, _data._grenadeHitAreaRadius, _stunTimeValueForNotEliteEnemies,
                                   _stunTimeValueForEliteEnemies);
  }
  // The grenade stays active for a while after landing, so the endless tumble has to be ended here
  // and not left to deactivation.
  KillTweens();
  if (Transform* area = _grenadeArea.get()) area->gameObject()->SetActive(false);
  if (Transform* mesh = _grenadeMesh.get()) mesh->gameObject()->SetActive(false);
  if (ParticleSystem* blast = _explosionEffect.get()) {
    blast->transform()->SetRotation(Quaternion::identity());
    blast->Play();
  }
  switch (_grenadeType) {
    case GrenadeType::Shrapnel: ShrapnelBurst(); break;
    case GrenadeType::Cluster: ClusterBurst(); break;
    default: break;
  }
  // Both closing routines share this handle, so at most one is pending and the next throw can
  // cancel it, whichever it was.
  StopRoutine(_disablingRoutine);
  if (gameObject()->activeInHierarchy())
    _disablingRoutine = StartRoutine(_grenadeType == GrenadeType::Molotov ? Burning() : Disabling());
}

// Six bullets at steps of 60 degrees make a full circle from a random heading: with a = 50 they
// leave at 50, 110, 170, 230, 290 and 350 degrees.
void GrenadeScript::ShrapnelBurst() {
  _shrapnelBulletsAmount = static_cast<float>(kShrapnelBulletsAmount);
  _shrapnelBulletsDamageValue = kShrapnelBulletsDamage;
  const int a = Random::Range(0, 360);
  const Vector3 start = transform()->position() + _data._offsetForShrapnel;
  for (int k = 0; k < kShrapnelBulletsAmount; ++k) {
    BulletScript* bullet =
        AssetsManager::Instance ? AssetsManager::Instance->GetAvailableBullet(WeaponType::Grenade_Shrapnel) : nullptr;
    // With no bullet to be had the rest of the burst is dropped; those already fired fly on.
    if (!bullet) return;
    const Vector3 direction = Quaternion::Euler(0.0f, static_cast<float>(a + 60 * k), 0.0f) * Vector3::forward();
    bullet->ShotFromPlayer(start, direction, _data._projectileSpeedValue, _shrapnelBulletsDamageValue, 0.0f, 0.0f,
                           WeaponType::Automat, _hitLayerMask);
  }
}

// Three grenades at steps of 120 degrees land kClusterDistance from the blast: a = 30 gives 30,
// 150 and 270 degrees. They are of type ShrapnelMini, which Hit's switch sends to its default, so
// they do not scatter in turn.
void GrenadeScript::ClusterBurst() {
  const int a = Random::Range(0, 360);
  for (int i = 0; i < kClusterGrenadesAmount; ++i) {
    GrenadeScript* grenade =
        AssetsManager::Instance ? AssetsManager::Instance->GetAvailableGrenade(GrenadeType::ShrapnelMini) : nullptr;
    if (!grenade) return;
    const Vector3 direction = Quaternion::Euler(0.0f, static_cast<float>(a + 120 * i), 0.0f) * Vector3::forward();
    grenade->ShotFromPlayer(transform(), transform()->position() + direction * kClusterDistance, kClusterFlightTime,
                            kClusterJumpPower, kClusterDamage, 0.0f, 0.0f, _hitLayerMask);
  }
}

// Hit has already hidden the mesh and marker; the wait keeps the object active so that the blast
// can be seen before it goes.
Routine GrenadeScript::Disabling() {
  co_await GameConstValues::_waitTimeFor_GrenadeDisabling;
  if (TrailRenderer* trail = _trail.get()) trail->SetEmitting(false);
  gameObject()->SetActive(false);
}

Routine GrenadeScript::Burning() {
  _isBurning = true;
  if (Transform* fire = _fireArea.get()) {
    fire->SetPositionAndRotation(transform()->position(), Quaternion::identity());
    fire->gameObject()->SetActive(true);
  }
  if (ParticleSystem* flames = _fireEffect.get()) flames->Play();
  // Each tick waits first and burns afterwards, so landing itself deals no fire damage. With the
  // default 20 per tick, a zombie that stays inside for all four ticks is dealt 80.
  for (int tick = 0; tick < kFireTicks; ++tick) {
    co_await GameConstValues::WaitTimeFor_MolotovDealingDamage;
    // The controller is looked up anew after each wait, as it may have gone in the meantime; the
    // fire then burns on without dealing damage.
    if (EnemiesController* registry = EnemiesController::Instance)
      registry->MakeDamageByDistance(transform()->position(), _data._grenadeHitAreaRadius, _data._fireDamageValue);
  }
  _isBurning = false;
  if (ParticleSystem* flames = _fireEffect.get()) flames->Stop();
  if (Transform* fire = _fireArea.get()) fire->gameObject()->SetActive(false);
  if (TrailRenderer* trail = _trail.get()) trail->SetEmitting(false);
  gameObject()->SetActive(false);
}
