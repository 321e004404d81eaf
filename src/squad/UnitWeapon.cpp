/*
 * Runs a unit's fire as a loop of routines on that unit. StartShooting waits briefly, Shooting
 * starts the routine for the weapon class, and each shot routine ends in FinishShotCycle, which
 * looks for enemies again and calls Shooting. CanEngage decides whether the loop goes on,
 * StopShooting ends it and a finished reload may start it again. _wasStartShooting covers the
 * whole loop, _isShooting part of one shot. The upgrade methods change values that later shots
 * hand to their projectiles; they work from the base values that Prepare stores, so Prepare comes
 * first.
 */
#include "squad/UnitWeapon.h"

#include "core/GameConstValues.h"
#include "core/Helper.h"
#include "core/WeaponClassValues.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "services/AssetsManager.h"
#include "services/GameSoundBank.h"
#include "squad/PlayerUnitScript.h"
#include "squad/RifleScript.h"
#include "squad/UnitAnimator.h"
#include "squad/UnitsCanvasScript.h"
#include "weapons/BulletScript.h"
#include "weapons/GrenadeScript.h"

namespace {

float RoundedHalfEven(double value) { return static_cast<float>(Mathf::RoundToEven(value)); }

// v percent of a base value, rounded halves to even, added to it.
float Raised(float base, float percentage) { return base + RoundedHalfEven(percentage / 100.0 * base); }

}  // namespace

// Either pointer may be null; the code checks before each use, so a weapon without a flash or
// sight still fires.
void UnitWeapon::Equip(ParticleSystem* muzzleFlash, RifleScript* rifleSight) {
  _shotEffect = muzzleFlash;
  _weaponScript = rifleSight;
}

WeaponType UnitWeapon::Type() const { return _unit.Type(); }

const PlayerUnitData& UnitWeapon::Data() const { return _unit.Data(); }

void UnitWeapon::Prepare(float baseDamage) {
  _wasStartShooting = _isShooting = _aimRifleToTarget = false;
  const WeaponType type = Type();
  // The initial value stays as the base for percentages, while _damageValue carries the upgrades.
  // The projectile speed is kept in the same two forms.
  _initialDamageValue = _damageValue = baseDamage;
  _criticalHitProbability = kCriticalHitProbability;
  _criticalHitMultiplier = kCriticalHitMultiplier;
  _weaponMagazineSize = WeaponClassValues::Of(type).magazineSize;
  // Starts with a full magazine, so the size has to be read first.
  _currentWeaponBulletsAmount = _weaponMagazineSize;
  switch (type) {
    case WeaponType::Rifle: _initialProjectileSpeedValue = Data()._initialRifleBulletSpeedValue; break;
    case WeaponType::Grenade: _initialProjectileSpeedValue = Data()._initialGrenadeSpeedValue; break;
    default: _initialProjectileSpeedValue = Data()._initialBulletSpeedValue; break;
  }
  _projectileSpeedValue = _initialProjectileSpeedValue;
  ResetAbilities();
  if (type == WeaponType::Rifle)
    if (RifleScript* rifle = _weaponScript.get()) rifle->HideLazer();
}

// Puts the ability values back to their state before any upgrade. Most go to zero, but the rifle
// keeps one target, and the shotgun's pellet count and double shot chance return to the unit
// data's own starting values.
void UnitWeapon::ResetAbilities() {
  _pistol_FreezeShotProbability = _pistol_AoeFreezeShotProbability = 0.0f;
  _pistol_RicochetShotProbability = _pistol_MultiRicochetShotProbability = 0.0f;
  _rifle_MaxTargetsAmount = 1.0f;
  _rifle_IncreaseDamagePercentage = 0.0f;
  _rifle_IncreaseDamagePercentageForSpecialEnemies = 0.0f;
  _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies = 0.0f;
  _shotgun_MagazineSize = Data()._shorgun_InitialMagazineSize;
  _shotgun_DoubleShotProbability = Data()._shotgun_InitialDoubleShotProbability;
  _shotgun_IncreaseDamagePercentage = 0.0f;
  _shotgun_IncreasedDamage = 0.0f;
  _shotgun_ImpulseValue = 0.0f;
  _unitAbilityCurrentValue_Shotgun_IncreaseImpulse = _unitAbilityCurrentValue_Shotgun_IncreaseDamage = 0.0f;
  _unitAbilityCurrentValue_Shotgun_IncreaseMagazine = _unitAbilityCurrentValue_Shotgun_DoubleShot = 0.0f;
  _grenadeType = GrenadeType::Standart;
  _grenade_StunDurationForNotEliteEnemies = 0.0f;
  _grenade_StunDurationForEliteEnemies = 0.0f;
}

void UnitWeapon::ResetToClassDamage() {
  const WeaponType type = Type();
  // A class without a weapon number has no damage looked up in the class table; its present damage
  // then becomes the base.
  if (Helper::GetWeaponNumberByType(type) > 0) _damageValue = static_cast<float>(WeaponClassValues::Of(type).damage);
  _initialDamageValue = _damageValue;
}

// The one test for both starting and continuing to fire: a target, a living unit, no revival in
// progress and at least one round left.
bool UnitWeapon::CanEngage() const {
  return _unit.CurrentTargetEnemy() && !_unit.WasKilled() && !_unit.IsRevived() && _currentWeaponBulletsAmount > 0;
}

void UnitWeapon::StartShooting() {
  // The loop is already running, and a second start would restart its opening delay.
  if (_wasStartShooting) return;
  if (!CanEngage()) {
    StopShooting();
    return;
  }
  _wasStartShooting = true;
  _unit.StopRoutine(_startShootingRoutine);
  _startShootingRoutine = _unit.StartRoutine(StartShootingRoutine());
}

Routine UnitWeapon::StartShootingRoutine() {
  _animator.SetIdlePose(Type(), false);
  _animator.SetBool(UnitAnimator::ShootingBool, true);
  co_await GameConstValues::_smallDelayBeforeAttack;
  // Shooting tests CanEngage again, because the target may be lost or the unit killed during the
  // delay.
  Shooting();
}

void UnitWeapon::Shooting() {
  if (!CanEngage()) {
    StopShooting();
    return;
  }
  // When called from FinishShotCycle, this handle belongs to the shot routine that is just ending.
  // FinishShotCycle is therefore the last step of each shot routine, and nothing placed after it
  // could be relied on to run.
  _unit.StopRoutine(_shootingRoutine);
  switch (Type()) {
    case WeaponType::Pistol:
    case WeaponType::Medic: _shootingRoutine = _unit.StartRoutine(PistolShotRoutine()); break;
    case WeaponType::Automat: _shootingRoutine = _unit.StartRoutine(AutomatShotRoutine()); break;
    case WeaponType::Rifle: _shootingRoutine = _unit.StartRoutine(RifleShotRoutine()); break;
    case WeaponType::Shotgun: _shootingRoutine = _unit.StartRoutine(ShotgunShotRoutine()); break;
    case WeaponType::Grenade: _shootingRoutine = _unit.StartRoutine(GrenadeShotRoutine()); break;
    default: StopShooting(); break;
  }
}

void UnitWeapon::StopShooting() {
  // Makes repeated calls harmless: without a running loop there is nothing to undo, and a reload
  // in progress is not restarted.
  if (!_wasStartShooting) return;
  StopCycles();
  // A stopped routine no longer reaches its own line that clears the shot bool, so it is cleared
  // here. Left set, it would keep the next shot from restarting the animator's shot clock.
  _animator.SetBool(UnitAnimator::ShotOf(Type()), false);
  _animator.SetBool(UnitAnimator::ShootingBool, false);
  _animator.SetIdlePose(Type(), false);
  _wasStartShooting = false;
  _isShooting = false;
  if (RifleScript* rifle = _weaponScript.get()) rifle->HideLazer();
  _aimRifleToTarget = false;
  if (_currentWeaponBulletsAmount <= 0) StartWeaponReloading();
}

// Leaves the reload routine alone, so a reload goes on after the fire has stopped.
void UnitWeapon::StopCycles() {
  _unit.StopRoutine(_startShootingRoutine);
  _unit.StopRoutine(_shootingRoutine);
}

void UnitWeapon::StartWeaponReloading() {
  // FinishShotCycle and StopShooting can both ask for a reload of the same empty magazine;
  // stopping the earlier routine keeps it to one at a time.
  _unit.StopRoutine(_reloadingRoutine);
  _reloadingRoutine = _unit.StartRoutine(WeaponReloadingRoutine());
}

Routine UnitWeapon::WeaponReloadingRoutine() {
  const WeaponType type = Type();
  ShowReload(Helper::GetWeaponReloadingDuration(type));
  co_await Helper::GetWeaponReloadingDelay(type);
  _currentWeaponBulletsAmount = _weaponMagazineSize;
  // An empty magazine ended the loop, so the reload has to start it again. StartShooting still
  // checks for a target, and without one the unit just stays loaded.
  if (!_wasStartShooting) StartShooting();
}

void UnitWeapon::FinishShotCycle() {
  _isShooting = false;
  // Done before Shooting, so that the next shot is decided on a fresh target. If the magazine is
  // empty, CanEngage fails there and the loop ends while the reload runs.
  _unit.FindEnemies();
  if (_currentWeaponBulletsAmount <= 0) StartWeaponReloading();
  Shooting();
}

void UnitWeapon::UpdateAim() {
  // Set from the moment the rifle starts aiming until it fires or stops, so the sight is updated
  // only in that span.
  if (_aimRifleToTarget)
    if (RifleScript* rifle = _weaponScript.get()) rifle->UpdateVoid();
}

// Drives the bar on the canvas and nothing else; the rounds come back in WeaponReloadingRoutine.
void UnitWeapon::ShowReload(float duration) {
  if (UnitsCanvasScript* canvas = _unit.UnitCanvas()) canvas->WeaponReloading(duration);
}

Vector3 UnitWeapon::GroundDirectionToTarget() const {
  Transform* target = _unit.CurrentTargetEnemy();
  Transform* model = _unit.UnitModel();
  // Without a target the direction is straight ahead, so callers get a usable vector in either
  // case.
  if (!target) return model ? model->forward() : _unit.transform()->forward();
  return Helper::GetDirection(target->position(), model ? model->position() : _unit.transform()->position());
}

void UnitWeapon::FaceTarget() {
  Transform* model = _unit.UnitModel();
  if (!model || !_unit.CurrentTargetEnemy()) return;
  const Vector3 direction = GroundDirectionToTarget();
  // A target on the same spot gives no direction to look along, so the model keeps its rotation.
  // The limit is on the squared length: 1e-8 stands for a length of 0.0001.
  if (direction.sqrMagnitude() > 1e-8f) model->SetRotation(Quaternion::LookRotation(direction));
}

Vector3 UnitWeapon::ModelEulerAngles() const {
  Transform* model = _unit.UnitModel();
  return model ? model->eulerAngles() : _unit.transform()->eulerAngles();
}

GameSoundKind UnitWeapon::ShotSoundOf(WeaponType type) {
  switch (type) {
    case WeaponType::Automat: return GameSoundKind::ShotAutomat;
    case WeaponType::Rifle: return GameSoundKind::ShotRifle;
    case WeaponType::Shotgun: return GameSoundKind::ShotShotgun;
    // Covers the medic, who fires pistol bullets. The grenade routine does not come here, as it
    // plays no shot effect.
    default: return GameSoundKind::ShotPistol;
  }
}

Vector3 UnitWeapon::MuzzlePosition() const {
  if (Transform* muzzle = _unit.WeaponMuzzle()) return muzzle->position();
  // Without a muzzle the shot starts from the same offset that the targeting rays use.
  return _unit.transform()->position() + Data()._offsetForRayCast;
}

void UnitWeapon::RoundShot() {
  // The pistol and automat routines count their rounds here. The rifle, shotgun and grenade
  // routines do not: they show the reload bar after each shot and are paced by their waits.
  _currentWeaponBulletsAmount -= 1;
  if (UnitsCanvasScript* canvas = _unit.UnitCanvas()) canvas->WasShot(_weaponMagazineSize, _currentWeaponBulletsAmount);
}

void UnitWeapon::FireBullet(Vector3 direction) {
  const WeaponType type = Type();
  // A medic's shot uses a pistol bullet and the pistol's ability values, but the unit's real type
  // is still passed to ShotFromPlayer below.
  const WeaponType kind = type == WeaponType::Medic ? WeaponType::Pistol : type;
  BulletScript* bullet = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableBullet(kind) : nullptr;
  if (!bullet) return;
  // The ability values go out with each shot, so an upgrade taken in the middle of a fight counts
  // from the next bullet.
  switch (kind) {
    case WeaponType::Pistol:
      bullet->SetAdditionalParam_Pistol(_pistol_FreezeShotProbability, _pistol_AoeFreezeShotProbability,
                                        _pistol_RicochetShotProbability, _pistol_MultiRicochetShotProbability);
      break;
    case WeaponType::Rifle:
      bullet->SetAdditionalParam_Rifle(_rifle_MaxTargetsAmount, _rifle_IncreaseDamagePercentageForSpecialEnemies,
                                       _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies);
      break;
    case WeaponType::Shotgun:
      bullet->SetAdditionalParam_Shotgun(_shotgun_IncreasedDamage, _shotgun_ImpulseValue);
      break;
    default: break;
  }
  // The bullet looks for its hit along the soldier's sight line, which found the target.
  const float sightHeight = _unit.transform()->position().y + Data()._offsetForRayCast.y;
  bullet->ShotFromPlayer(MuzzlePosition(), direction, _projectileSpeedValue, _damageValue, _criticalHitProbability,
                         _criticalHitMultiplier, type, Data()._hitLayerMask, sightHeight);
}

void UnitWeapon::PlayShotEffect() {
  if (ParticleSystem* flash = _shotEffect.get()) flash->Play();
  GameSoundBank::PlayAt(ShotSoundOf(Type()), MuzzlePosition());
}

Routine UnitWeapon::PistolShotRoutine() {
  _animator.SetBool(UnitAnimator::ShotOf(Type()), true);
  _isShooting = true;
  // Without a target no round is spent, yet the waits below still run and FinishShotCycle decides
  // what comes next.
  if (_unit.CurrentTargetEnemy()) {
    FaceTarget();
    FireBullet(GroundDirectionToTarget());
    PlayShotEffect();
    RoundShot();
  }
  co_await GameConstValues::_waitTimeFor_PistolShot;
  // Cleared before the next cycle, so that setting it again restarts the animator's shot clock.
  _animator.SetBool(UnitAnimator::ShotOf(Type()), false);
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

Routine UnitWeapon::AutomatShotRoutine() {
  _animator.SetBool(UnitAnimator::AutomatShot, true);
  _isShooting = true;
  // Must come before the angles are read, because the bullet's direction is built from the model's
  // rotation. With the model at a yaw of 90 and a roll of 2, the bullet flies at 92 degrees.
  FaceTarget();
  const float spread = Random::Range(-kAutomatSpread, kAutomatSpread);
  const Vector3 euler = ModelEulerAngles();
  FireBullet(Quaternion::Euler(euler.x, euler.y + spread, euler.z) * Vector3::forward());
  PlayShotEffect();
  RoundShot();
  co_await GameConstValues::_waitTimeFor_AutomatShot;
  _animator.SetBool(UnitAnimator::AutomatShot, false);
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

Routine UnitWeapon::RifleShotRoutine() {
  RifleScript* rifle = _weaponScript.get();
  if (Transform* target = _unit.CurrentTargetEnemy()) {
    if (rifle) rifle->SetLazer(target);
    // Lets UpdateAim move the sight during the wait that follows.
    _aimRifleToTarget = true;
  }
  co_await GameConstValues::_waitTimeFor_RifleShotBefore;
  _isShooting = true;
  // Asked for again after the wait, since the target seen before it may be gone or replaced.
  if (Transform* target = _unit.CurrentTargetEnemy()) {
    FaceTarget();
    _animator.SetBool(UnitAnimator::RifleShot, true);
    Vector3 direction = GroundDirectionToTarget();
    Transform* model = _unit.UnitModel();
    const Vector3 from = model ? model->position() : _unit.transform()->position();
    // Taking off the target's forward vector shifts the aim towards its back. For a close target
    // facing the unit, it lengthens the vector along the same line: (0, 0, 1) minus (0, 0, -1)
    // gives (0, 0, 2).
    if (Helper::GetDistance(target->position(), from) < kRifleCloseTargetDistance) direction -= target->forward();
    FireBullet(direction);
    PlayShotEffect();
    ShowReload(Helper::GetWeaponReloadingDuration(WeaponType::Rifle));
    _aimRifleToTarget = false;
  }
  // Outside the target check, so the beam also goes out when the target was lost while aiming.
  if (rifle) rifle->HideLazer();
  co_await GameConstValues::_waitTimeFor_RifleShot;
  _isShooting = false;
  _animator.SetBool(UnitAnimator::RifleShot, false);
  co_await GameConstValues::_waitTimeFor_RifleShotAfter;
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

void UnitWeapon::ShotgunShot() {
  const Vector3 euler = ModelEulerAngles();
  // Here the magazine size is the number of pellets in one shot, apart from the rounds in
  // _currentWeaponBulletsAmount. The first six take the fixed fan and the rest a random angle:
  // with 8 pellets, numbers 6 and 7 are random.
  for (int i = 0; i < _shotgun_MagazineSize; ++i) {
    const float offset = i < 6 ? kShotgunFan[i] : Random::Range(-kShotgunRandomSpread, kShotgunRandomSpread);
    FireBullet(Quaternion::Euler(euler.x, euler.y + offset, euler.z) * Vector3::forward());
  }
  // Once for the whole volley, not for each pellet.
  PlayShotEffect();
  ShowReload(Helper::GetWeaponReloadingDuration(WeaponType::Shotgun));
}

Routine UnitWeapon::ShotgunShotRoutine() {
  _isShooting = true;
  FaceTarget();
  // The first test matters when the chance is zero: a roll of exactly 0 would pass the "<=" alone.
  if (_shotgun_DoubleShotProbability > 0.0f && Helper::GetRandomProbability01() <= _shotgun_DoubleShotProbability) {
    ShotgunShot();
    co_await GameConstValues::WaitTimeFor_ShotgunDoubleShot;
    // In a double shot the animation starts with the second volley; the first one goes off without
    // it.
    _animator.SetBool(UnitAnimator::ShotgunShot, true);
    ShotgunShot();
  } else {
    _animator.SetBool(UnitAnimator::ShotgunShot, true);
    ShotgunShot();
  }
  co_await GameConstValues::_waitTimeFor_ShotgunShotBefore;
  _isShooting = false;
  _animator.SetBool(UnitAnimator::ShotgunShot, false);
  co_await GameConstValues::_waitTimeFor_ShotgunShotAfter;
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

Routine UnitWeapon::GrenadeShotRoutine() {
  _animator.SetBool(UnitAnimator::GrenadeShot, true);
  // The throw comes part of the way into the animation, so the target is read after this wait, not
  // before it.
  co_await GameConstValues::_waitTimeFor_GrenadeShotBeforeThrow;
  _isShooting = true;
  Transform* weapon = _unit.WeaponObject();
  if (Transform* target = _unit.CurrentTargetEnemy()) {
    FaceTarget();
    GrenadeScript* grenade =
        AssetsManager::Instance ? AssetsManager::Instance->GetAvailableGrenade(_grenadeType) : nullptr;
    if (grenade) {
      // Both durations are zero until a stun ability is taken, and go to grenades of each type.
      grenade->SetAdditionalParam_Stun(_grenade_StunDurationForNotEliteEnemies, _grenade_StunDurationForEliteEnemies);
      grenade->ShotFromPlayer(weapon ? weapon : _unit.transform(), target->position(), _projectileSpeedValue,
                              Data()._grenadeinitialJumpPowerValue, _damageValue, _criticalHitProbability,
                              _criticalHitMultiplier, Data()._hitLayerMask);
    }
    ShowReload(Helper::GetWeaponReloadingDuration(WeaponType::Grenade));
    // The weapon disappears from the unit once it is thrown and is shown again after the next
    // wait.
    if (weapon) weapon->gameObject()->SetActive(false);
  }
  co_await GameConstValues::_waitTimeFor_GrenadeShotAfterThrow;
  if (weapon) weapon->gameObject()->SetActive(true);
  _animator.SetBool(UnitAnimator::GrenadeShot, false);
  co_await GameConstValues::_smallDelayAfterAttack;
  FinishShotCycle();
}

void UnitWeapon::IncreaseDamage(float percentage) {
  // Starts from the base damage, so a new percentage replaces the last one. That also wipes out
  // the rifle's own bonus and leaves the shotgun's value outdated, which is why both are worked
  // out again below.
  _damageValue = Raised(_initialDamageValue, percentage);
  if (Type() == WeaponType::Rifle && _rifle_IncreaseDamagePercentage > 0.0f)
    Count_RifleIncreasedDamage(_rifle_IncreaseDamagePercentage);
  if (Type() == WeaponType::Shotgun && _shotgun_IncreaseDamagePercentage > 0.0f)
    Count_ShotgunIncreasedDamage(_shotgun_IncreaseDamagePercentage);
}

void UnitWeapon::IncreaseProjectileSpeed(float percentage) {
  // A grenade's value is its flight time: faster means shorter.
  _projectileSpeedValue = Type() == WeaponType::Grenade ? _initialProjectileSpeedValue / (1.0f + percentage / 100.0f)
                                                        : Raised(_initialProjectileSpeedValue, percentage);
}

void UnitWeapon::Count_ShotgunIncreasedDamage(float increasePercentage) {
  // Kept beside _damageValue instead of replacing it: 120 damage with 50 percent gives 180 here,
  // and the bullet is handed both.
  _shotgun_IncreasedDamage = Raised(_damageValue, increasePercentage);
}

void UnitWeapon::Count_RifleIncreasedDamage(float increasePercentage) {
  // Doubles the damage and adds the percentage: 120 with 50 percent gives 240 + 60 = 300. It
  // changes _damageValue in place, so it needs a value that does not yet contain this bonus.
  _damageValue = 2.0f * _damageValue + RoundedHalfEven(increasePercentage / 100.0 * _damageValue);
}

// The meaning of `v` depends on the ability: a percentage for chances and damage, where 25 becomes
// 0.25 as a chance, a count for targets and pellets, and unused for the grenade abilities. Values
// are set, not added to what an earlier call stored, apart from the rifle damage.
void UnitWeapon::ApplyUnitAbility(UnitAbilityType abilityType, float v) {
  using U = UnitAbilityType;
  switch (abilityType) {
    case U::Pistol_FreezeShot: _pistol_FreezeShotProbability = v / 100.0f; break;
    case U::Pistol_AoeFreezeShot: _pistol_AoeFreezeShotProbability = v / 100.0f; break;
    case U::Pistol_RicochetShot: _pistol_RicochetShotProbability = v / 100.0f; break;
    case U::Pistol_MultiRicochetShot: _pistol_MultiRicochetShotProbability = v / 100.0f; break;
    case U::Shotgun_IncreaseImpulse:
      _unitAbilityCurrentValue_Shotgun_IncreaseImpulse = v;
      // Each percent counts double: at 50 the impulse is twice its initial value.
      _shotgun_ImpulseValue = Data()._shotgun_InitialImpulseValue * (1.0f + 2.0f * v / 100.0f);
      break;
    case U::Shotgun_IncreaseDamage:
      _unitAbilityCurrentValue_Shotgun_IncreaseDamage = v;
      _shotgun_IncreaseDamagePercentage = v;
      Count_ShotgunIncreasedDamage(v);
      break;
    case U::Shotgun_IncreaseMagazine:
      _unitAbilityCurrentValue_Shotgun_IncreaseMagazine = v;
      // Added to the initial size, so a higher level replaces the lower one. Halves go to even:
      // 2.5 adds 2 pellets.
      _shotgun_MagazineSize = Data()._shorgun_InitialMagazineSize + Mathf::RoundToEven(v);
      break;
    case U::Shotgun_DoubleShot:
      _unitAbilityCurrentValue_Shotgun_DoubleShot = v;
      _shotgun_DoubleShotProbability = v / 100.0f;
      break;
    case U::Rifle_Penetration: _rifle_MaxTargetsAmount = v; break;
    case U::Rifle_PenetrationUp:
      _rifle_MaxTargetsAmount = -1.0f;
      // Stored so that a later IncreaseDamage can apply the bonus again to the new damage.
      _rifle_IncreaseDamagePercentage = v;
      Count_RifleIncreasedDamage(v);
      break;
    case U::Rifle_AimedShot: _rifle_IncreaseDamagePercentageForSpecialEnemies = v; break;
    case U::Rifle_AimedShotUp: _rifle_IncreasedCriticalHitProbabilityForSpecialEnemies = v / 100.0f; break;
    // There is a single grenade type, so the ability applied last decides which grenade is thrown.
    // The stun durations are separate and stay with it.
    case U::Grenade_Shrapnel: _grenadeType = GrenadeType::Shrapnel; break;
    case U::Grenade_Cluster: _grenadeType = GrenadeType::Cluster; break;
    case U::Grenade_Molotov: _grenadeType = GrenadeType::Molotov; break;
    case U::Grenade_Stun: SetStunDurations(kStunDuration, kStunDuration); break;
    // Overwrites both durations of the base stun and sets them apart for elite and other enemies.
    case U::Grenade_StunUp: SetStunDurations(kStunUpDurationForNotElite, kStunUpDurationForElite); break;
    default: break;
  }
}

void UnitWeapon::SetStunDurations(float notElite, float elite) {
  _grenade_StunDurationForNotEliteEnemies = notElite;
  _grenade_StunDurationForEliteEnemies = elite;
}
