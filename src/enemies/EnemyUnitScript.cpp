/*
 * Runs one zombie from set-up to its removal. Each frame it casts a ray towards its target, stores
 * the distance and whether the target is in sight, and from these either runs or attacks; an
 * attack is a chain of routines that tests the same stored values again before each swing. Damage
 * adds up until Death raises OnKilled, drops the loot and starts the sinking that deactivates the
 * object. Freezes, stuns and barriers share one speed factor, which also stretches the attack
 * timings. UnitSetup must run before each use, since it undoes what the previous life left behind.
 */
#include "enemies/EnemyUnitScript.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/Helper.h"
#include "enemies/EnemiesController.h"
#include "enemies/ZombieLoot.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "services/AssetsManager.h"
#include "services/EffectScript.h"
#include "services/GameSoundBank.h"
#include "services/SplashTextScript.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "squad/UnitsCanvasScript.h"

namespace {

// Attack timings in seconds at normal speed. The routines divide them by the speed factor, so at
// 50 percent the strike lands after 0.4165 / 0.5 = 0.833 s.
constexpr float kStartAttackDelay = 0.5f;
constexpr float kStrikeDelay = 0.4165f;
constexpr float kAfterStrike = 0.7165f;
constexpr float kAfterSwing = 0.001f;
constexpr WaitForSeconds kFreezeDuration{1.0f};
constexpr WaitForSeconds kSinkDelay{1.0f};
constexpr WaitForSeconds kSinkDelayAfterVehicle{2.0f};
constexpr WaitForSeconds kSinkTime{1.0f};
constexpr WaitForSeconds kImpulseCooldown{0.275f};
constexpr float kSinkDepth = -2.0f;
// The share of normal speed that is left, not the share taken away.
constexpr float kSlowedPercentage = 50.0f;
constexpr float kIceEffectScale = 0.65f;
constexpr float kImpulseDuration = 0.25f;
constexpr float kTurnRate = 3.0f;
}  // namespace

void EnemyUnitScript::Awake() {
  _agent = GetComponent<NavMeshAgent>();
  _collider = GetComponent<CapsuleCollider>();
}

void EnemyUnitScript::OnDisable() {
  // The stun effect is a child of the zombie while it plays. It is detached here so that it does
  // not stay attached to a zombie that is later set up again.
  if (EffectScript* stun = _effect_Stun.get()) {
    stun->Stop();
    stun->transform()->SetParent(nullptr);
    stun->gameObject()->SetActive(false);
  }
  _effect_Stun = nullptr;
  // A tween left running would go on moving the transform after the zombie has been placed
  // somewhere else.
  _impulseTween.Kill();
  _sinkTween.Kill();
}

void EnemyUnitScript::UnitSetup(float HPMultiplier, bool isLastEnemy, float experienceChestValue) {
  // The next line overwrites the template health with the scaled one, so the original is kept on
  // first use. Without it multipliers would compound: 100 health set up twice at 1.5 would reach
  // 225 instead of 150.
  if (_defaultHealthValue == 0.0f) _defaultHealthValue = _data._initialHealthValue;
  _data._initialHealthValue = _defaultHealthValue * HPMultiplier;
  _experienceChestValue = experienceChestValue;
  if (PlayerControllerScript* player = PlayerControllerScript::Instance) _playerTransform = player->transform();

  _wasKilled = false;
  _isStopped = false;
  _wasStartShooting = false;
  _isShooting = false;
  _isFreezing = false;
  _isStunned = false;
  _isDecelerated = false;
  _isDeceleratedByBarrier = false;
  _wasDisabled = false;
  _wasStartMovement = false;
  _receivedDamageValue = 0.0f;
  // Must stay above zero, because the attack routines divide their waits by it.
  _unitProcessesSpeed = 1.0f;
  _deceleratedByBarrierPercentageValue = 0.0f;
  // Death and despawning both disable the agent, and death the collider too, so a reused zombie
  // needs them switched back on.
  if (NavMeshAgent* agent = _agent.get()) {
    agent->SetEnabled(true);
    agent->SetSpeed(_data._speedValue);
  }
  if (CapsuleCollider* collider = _collider.get()) collider->SetEnabled(true);
  _animator.ResetAll();
  _animator.SetSpeed(1.0f);
  _sinkRoutine = {};
  _unitCanvas = nullptr;
  _effect_Stun = nullptr;

  // Only melee sets the reach here; for other weapons the field keeps the value it has.
  if (_data._currentWeaponType == WeaponType::Melee) _requiredDistanceToTarget = kMeleeRequiredDistance;
  if (_data._isElite) TakeUnitCanvas();

  _isLastEnemy = isLastEnemy;
  // Activated once the state has been reset, so the object does not become active with flags from
  // its previous life.
  gameObject()->SetActive(true);
  _animator.SetBool(ZombieAnimator::IdleOf(_data._currentWeaponType), true);
}

void EnemyUnitScript::TakeUnitCanvas() {
  AssetsManager* catalogue = AssetsManager::Instance;
  UnitsCanvasScript* canvas = catalogue ? catalogue->GetAvailableUnitCanvas(UnitType::Enemy) : nullptr;
  // With no canvas to be had the zombie goes without a bar, and GetDamage asks again on an elite's
  // next hit.
  if (!canvas) return;
  _unitCanvas = canvas;
  canvas->SetCanvasAroundUnit(transform(), UnitType::Enemy, _data._initialHealthValue, 1);
}

void EnemyUnitScript::ReleaseUnitCanvas() {
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) {
    canvas->HideCanvas();
    canvas->DisableCanvas();
  }
  _unitCanvas = nullptr;
}

PlayerUnitScript* EnemyUnitScript::CurrentTargetScript() const { return _currentTargetScript.get(); }
Transform* EnemyUnitScript::CurrentTargetTransform() const { return _currentTargetTransform.get(); }

float EnemyUnitScript::CurrentSpeed() const {
  NavMeshAgent* agent = _agent.get();
  return agent ? agent->speed() : 0.0f;
}

// Losing the target ends both attack and movement. Changing to another target interrupts neither,
// so a swing already under way hits whoever is the target when the strike lands.
void EnemyUnitScript::SetTarget(PlayerUnitScript* unit, TransportScript* /*transport*/) {
  _currentTargetScript = unit;
  if (unit) {
    _currentTargetTransform = unit->transform();
  } else {
    _currentTargetTransform = nullptr;
    if (_wasStartShooting) StopShooting();
    if (_wasStartMovement) StopMovement();
  }
}

void EnemyUnitScript::UnitUpdateVoid() {
  if (!ActsThisFrame()) return;
  const Vector3 self = transform()->position();
  if (Transform* target = _currentTargetTransform.get()) {
    _destinationPoint = target->position();
    _directionToTarget = Helper::GetDirection(_destinationPoint, self);

    // Line of sight: the first collider along the ground towards the target.
    RaycastHit hit;
    // When the ray meets nothing, the distances and the sight flag keep their values from the last
    // frame that had a hit.
    if (LookAlongGround(self + _data._offsetForRayCast, hit)) {
      const GameObject* seen = hit.collider->gameObject();
      // Whatever carries the squad's body tag counts as seen, even if it is not the chosen target.
      // Any other collider blocks the view.
      if (_currentTargetScript.get() && seen->CompareTag(PlayerUnitScript::kBodyTag)) {
        _canHitTarget = true;
        // Measured to the point that was hit, so reach runs to the body's surface and not to its
        // centre.
        _distanceToTarget = Helper::GetDistance(hit.point, self);
        _distanceToPlayer = _distanceToTarget;
      } else {
        // An unreachable distance makes the zombie keep running towards a target it cannot see.
        _distanceToTarget = std::numeric_limits<float>::max();
        _canHitTarget = false;
        Transform* player = _playerTransform.get();
        // Without a player the distance is 0, which keeps the zombie from being despawned.
        _distanceToPlayer = player ? Helper::GetDistance(player->position(), self) : 0.0f;
      }
    }

    // A zombie in the middle of an attack does not give chase. If the target steps away, the check
    // before the next swing ends the attack, and running resumes on a later frame.
    if (_distanceToTarget > _requiredDistanceToTarget && !_wasStartShooting) {
      if (!_wasStartMovement) StartMovement();
      if (NavMeshAgent* agent = _agent.get()) agent->SetDestination(_destinationPoint);
    } else {
      UnitIsWorth();
      if (!_wasStartShooting) StartShooting();
    }
  } else {
    _canHitTarget = false;
    UnitIsWorth();
  }
  if (UnitsCanvasScript* canvas = _unitCanvas.get())
    canvas->SetPosition(transform()->position() + _data._offsetForUnitCanvas);
  // Comes last because despawning deactivates the object and releases the canvas used just above.
  if (_distanceToPlayer > _data._maxDistanceToPlayer) Despawn();
}

// Casts in advance the ray that UnitUpdateVoid would cast this frame. The result goes into _sight
// alone, and the decisions are left to the normal update.
void EnemyUnitScript::LookAhead() {
  if (!ActsThisFrame()) return;
  Transform* target = _currentTargetTransform.get();
  if (!target) return;
  const Vector3 self = transform()->position();
  _sight.origin = self + _data._offsetForRayCast;
  _sight.direction = Helper::GetDirection(target->position(), self);
  _sight.found = Physics::RaycastConcurrently(_sight.origin, _sight.direction, _data._raycastMaxDistance, _sight.hit,
                                              _data._hitLayerMask);
  // Marks the state of the physics world that the answer belongs to, so LookAlongGround can tell
  // when it is out of date.
  _sight.revision = Physics::QueryRevision();
}

bool EnemyUnitScript::LookAlongGround(Vector3 origin, RaycastHit& hit) {
  // The stored answer is used only for the very same ray. Exact comparison works because both
  // sides compute origin and direction with the same expressions; if the zombie or its target has
  // moved since, the ray is cast again.
  if (_sight.revision == Physics::QueryRevision() && _sight.origin == origin &&
      _sight.direction == _directionToTarget) {
    if (_sight.found) hit = _sight.hit;
    return _sight.found;
  }
  return Physics::Raycast(origin, _directionToTarget, _data._raycastMaxDistance, hit, _data._hitLayerMask);
}

void EnemyUnitScript::UnitIsWorth() {
  if (_wasStartMovement) StopMovement();
  Transform* target = _currentTargetTransform.get();
  if (!target) return;
  const Vector3 look = Helper::GetDirection(target->position(), transform()->position());
  // A target at the same ground position gives no direction to look in, so the current rotation is
  // kept.
  if (look.sqrMagnitude() < 1e-8f) return;
  const Quaternion wanted = Quaternion::LookRotation(look);
  // Turns by a fraction of the remaining angle, and faster zombies turn faster: speed 3.5 at 60
  // frames per second gives 3.5 * 3 / 60 = 0.175 per frame.
  transform()->SetRotation(
      Quaternion::Lerp(transform()->rotation(), wanted, _data._speedValue * kTurnRate * Time::deltaTime()));
}

void EnemyUnitScript::StartMovement() {
  if (NavMeshAgent* agent = _agent.get()) {
    agent->SetStopped(false);
    agent->SetSpeed(_data._speedValue);
  }
  // Cancels a pending wind-up or swing so that no strike lands while the zombie is running.
  StopAttackRoutines();
  _animator.SetBool(ZombieAnimator::AttackOf(_data._currentWeaponType), false);
  _animator.SetBool(ZombieAnimator::ShootingBool, false);
  _animator.SetBool(ZombieAnimator::IdleOf(_data._currentWeaponType), false);
  _animator.SetBool(ZombieAnimator::RunBool, true);
  _wasStartMovement = true;
}

void EnemyUnitScript::StopMovement() {
  if (NavMeshAgent* agent = _agent.get()) {
    // Both the stop flag and the zero speed have to be undone to walk again, which StartMovement
    // does.
    agent->SetStopped(true);
    agent->SetSpeed(0.0f);
  }
  _animator.SetBool(ZombieAnimator::RunBool, false);
  _animator.SetBool(ZombieAnimator::IdleOf(_data._currentWeaponType), true);
  _wasStartMovement = false;
}

void EnemyUnitScript::StopAttackRoutines() {
  StopRoutine(_startShootingRoutine);
  StopRoutine(_shootingRoutine);
}

// Judges by the distance and sight stored in the last update and casts no ray of its own.
bool EnemyUnitScript::CanStrike() const {
  return _distanceToTarget <= _requiredDistanceToTarget && _canHitTarget && !_wasKilled && !_wasDisabled;
}

void EnemyUnitScript::StartShooting() {
  if (_wasStartShooting) return;
  // Set before the check because StopShooting returns at once when the flag is clear. If the check
  // fails, StopShooting clears it again and the next update may retry.
  _wasStartShooting = true;
  if (!CanStrike()) {
    StopShooting();
    return;
  }
  StopRoutine(_startShootingRoutine);
  _startShootingRoutine = StartRoutine(StartShootingRoutine());
}

Routine EnemyUnitScript::StartShootingRoutine() {
  _animator.SetBool(ZombieAnimator::IdleOf(_data._currentWeaponType), true);
  _animator.SetBool(ZombieAnimator::ShootingBool, true);
  co_await WaitForSeconds{kStartAttackDelay / _unitProcessesSpeed};
  // The target may have left during the wind-up, so Shooting checks again before the first swing.
  Shooting();
}

void EnemyUnitScript::Shooting() {
  if (!CanStrike()) {
    StopShooting();
    return;
  }
  // AttackRoutine ends by calling this method, so the routine stopped here can be the caller
  // itself. That call must therefore remain its last statement.
  StopRoutine(_shootingRoutine);
  _shootingRoutine = StartRoutine(AttackRoutine());
}

// One swing and its follow-up: the strike lands at 0.4165 s, the animation flag drops at 1.133 s
// and the next swing is considered at 1.134 s, all at normal speed.
Routine EnemyUnitScript::AttackRoutine() {
  const uint16_t attack = ZombieAnimator::AttackOf(_data._currentWeaponType);
  _isShooting = true;
  _animator.SetBool(attack, true);
  co_await WaitForSeconds{kStrikeDelay / _unitProcessesSpeed};
  // Reach and sight are tested again at the moment of impact, so a target that has backed off
  // takes no damage although the swing plays out.
  if (_distanceToTarget <= _requiredDistanceToTarget && _canHitTarget) {
    if (PlayerUnitScript* unit = _currentTargetScript.get()) unit->GetDamage(_data._damageValue, false);
  }
  co_await WaitForSeconds{kAfterStrike / _unitProcessesSpeed};
  _animator.SetBool(attack, false);
  _isShooting = false;
  co_await WaitForSeconds{kAfterSwing / _unitProcessesSpeed};
  Shooting();
}

void EnemyUnitScript::StopShooting() {
  if (!_wasStartShooting) return;
  _wasStartShooting = false;
  _isShooting = false;
  _animator.SetBool(ZombieAnimator::AttackOf(_data._currentWeaponType), false);
  _animator.SetBool(ZombieAnimator::ShootingBool, false);
  _animator.SetBool(ZombieAnimator::IdleOf(_data._currentWeaponType), true);
  StopAttackRoutines();
}

float EnemyUnitScript::EnemyCurrentHealthValue() const {
  const float left = _data._initialHealthValue - _receivedDamageValue;
  return left > 0.0f ? left : 0.0f;
}

void EnemyUnitScript::GetDamage(float damageValue, bool isCriticalHit, bool isHitFromTransport) {
  if (_wasKilled || _wasDisabled) return;
  AssetsManager* catalogue = AssetsManager::Instance;
  _receivedDamageValue += damageValue;
  GameSoundBank::PlayAt(GameSoundKind::HitZombie, transform()->position());
  if (SplashTextScript* text = catalogue ? catalogue->GetAvailableSplashText() : nullptr) {
    char buffer[24];
    buffer[0] = '-';
    // Cuts the fraction off for display, so 12.9 shows as -12 while the full value is still
    // subtracted from health.
    const double shown = std::trunc(static_cast<double>(damageValue));
    // Converting a double outside the range of long long is undefined, so huge values and NaN are
    // shown as 0. At most 19 digits and two signs fit the buffer.
    const long long whole = std::fabs(shown) < 9e18 ? static_cast<long long>(shown) : 0;
    auto [end, ec] = std::to_chars(buffer + 1, buffer + sizeof buffer, whole);
    text->ShowSplashText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), transform(), _data._unitType,
                         isCriticalHit);
  }
  if (_data._isElite && !_unitCanvas.get()) TakeUnitCanvas();
  if (UnitsCanvasScript* canvas = _unitCanvas.get()) canvas->GetDamage(_data._initialHealthValue, _receivedDamageValue);
  if (EffectScript* hit = catalogue ? catalogue->GetAvailableZombieHitEffect(_data._enemyType) : nullptr) {
    hit->transform()->SetPosition(transform()->position() + _data._offsetHitEffect);
    hit->gameObject()->SetActive(true);
    hit->Play();
  }
  // Damage equal to the health is enough to kill. The check comes last so that the text, the bar
  // and the hit effect are handled before Death releases the canvas.
  if (_data._initialHealthValue <= _receivedDamageValue) Death(isHitFromTransport);
}

void EnemyUnitScript::Death(bool isDeathFromTransport) {
  // Keeps the kill from being announced twice. Listeners run while the flag is still false, as it
  // is set further down.
  if (!_wasKilled) {
    OnKilled.Invoke(this);
    GameSoundBank::PlayAt(GameSoundKind::ZombieDeath, transform()->position());
  }
  // Zero means no slowing, so the death animation plays at normal speed even on a slowed or frozen
  // zombie.
  DecelerateSpeed(0.0f);
  AssetsManager* catalogue = AssetsManager::Instance;
  if (isDeathFromTransport) {
    if (EffectScript* puddle = catalogue ? catalogue->GetAvailableEffect(EffectType::BloodPuddle) : nullptr) {
      // Raised slightly so that the puddle does not coincide with the ground surface.
      puddle->transform()->SetPosition(transform()->position() + Vector3{0.0f, 0.01f, 0.0f});
      puddle->transform()->SetLocalScale(transform()->localScale());
      puddle->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
      puddle->gameObject()->SetActive(true);
      puddle->Play();
    }
  }
  _wasKilled = true;
  if (NavMeshAgent* agent = _agent.get()) {
    agent->SetStopped(true);
    agent->SetEnabled(false);
  }
  // With its collider off, the corpse no longer blocks the line of sight of zombies behind it.
  if (CapsuleCollider* collider = _collider.get()) collider->SetEnabled(false);
  ReleaseUnitCanvas();
  StopAttackRoutines();
  _animator.SetBool(ZombieAnimator::Death, true);
  ZombieLoot::Drop(_data, _isLastEnemy, _experienceChestValue, transform()->position());
  // A frozen or fully stunned body stays up for now; the freeze or stun routine starts the sinking
  // when it ends.
  if (!_isFreezing && !_isStunned) StartSinking(isDeathFromTransport);
}

void EnemyUnitScript::StartSinking(bool isDeathFromTransport) {
  if (!gameObject()->activeInHierarchy()) return;
  StopRoutine(_sinkRoutine);
  _sinkRoutine = StartRoutine(SinkRoutine(isDeathFromTransport));
}

// Takes 2 seconds in all, or 3 after a vehicle kill, where the body lies for one second longer.
// Deactivating the object at the end leads to OnDisable, which kills the tween.
Routine EnemyUnitScript::SinkRoutine(bool isDeathFromTransport) {
  co_await (isDeathFromTransport ? kSinkDelayAfterVehicle : kSinkDelay);
  _sinkTween = Tweens::DoLocalMoveY(transform(), kSinkDepth, kSinkTime.seconds).SetEase(Ease::Linear);
  co_await kSinkTime;
  gameObject()->SetActive(false);
}

void EnemyUnitScript::DecelerateSpeed(float percentageValue) {
  // The argument is the percentage of speed that remains: 50 gives 0.5. Zero or less means full
  // speed, which also keeps the factor usable as a divisor.
  _unitProcessesSpeed = percentageValue > 0.0f ? percentageValue / 100.0f : 1.0f;
  ApplySpeed();
}

void EnemyUnitScript::ApplySpeed() {
  _animator.SetSpeed(_unitProcessesSpeed);
  if (NavMeshAgent* agent = _agent.get()) agent->SetSpeed(_data._speedValue * _unitProcessesSpeed);
}

// Ends a slow from a freeze or stun. A zombie still inside a barrier goes back to the barrier's
// percentage, others to full speed.
void EnemyUnitScript::RestoreSpeedAfterSlow() {
  DecelerateSpeed(_isDeceleratedByBarrier ? _deceleratedByBarrierPercentageValue : 0.0f);
}

void EnemyUnitScript::BeDeceleratedByForceBarrier(float deceleratePercentageValue) {
  // Stored before the early return, so that RestoreSpeedAfterSlow can apply it once the other slow
  // has ended.
  _deceleratedByBarrierPercentageValue = deceleratePercentageValue;
  _isDeceleratedByBarrier = true;
  if (_isDecelerated && _unitProcessesSpeed > deceleratePercentageValue / 100.0f) return;
  DecelerateSpeed(deceleratePercentageValue);
}

void EnemyUnitScript::ReturnSpeedByForceBarrier() {
  _isDeceleratedByBarrier = false;
  // If a freeze or stun is still slowing the zombie, its routine restores the speed later, and
  // finds the barrier flag already cleared.
  if (!_isDecelerated) DecelerateSpeed(0.0f);
}

void EnemyUnitScript::Freeze() {
  if (_wasKilled || _wasDisabled) return;
  // A second freeze replaces the first, so the full second starts over instead of adding up.
  StopRoutine(_freezeRoutine);
  _freezeRoutine = StartRoutine(FreezeRoutine());
}

Routine EnemyUnitScript::FreezeRoutine() {
  if (_data._isElite) {
    _isDecelerated = true;
    // An elite already slowed by a barrier keeps the barrier's speed; the two do not multiply.
    if (!(_isDeceleratedByBarrier && _deceleratedByBarrierPercentageValue > 0.0f)) DecelerateSpeed(kSlowedPercentage);
  } else {
    _isFreezing = true;
    if (_isShooting) StopShooting();
    if (_wasStartMovement) StopMovement();
    if (NavMeshAgent* agent = _agent.get()) {
      agent->SetStopped(true);
      agent->SetSpeed(0.0f);
    }
    _animator.SetSpeed(0.0f);
    AssetsManager* catalogue = AssetsManager::Instance;
    if (EffectScript* ice = catalogue ? catalogue->GetAvailableEffect(EffectType::IceStun) : nullptr) {
      ice->transform()->SetPosition(transform()->position());
      ice->transform()->SetLocalScale(Vector3::one() * kIceEffectScale);
      ice->gameObject()->SetActive(true);
      ice->Play();
    }
  }
  co_await kFreezeDuration;
  _isFreezing = false;
  if (_data._isElite) {
    _isDecelerated = false;
    RestoreSpeedAfterSlow();
  } else {
    _animator.SetSpeed(1.0f);
    // Death skipped the sinking because the zombie was frozen, so it begins here. A living one
    // walks again through StartMovement on a later update, since its movement flag was cleared.
    if (_wasKilled) StartSinking(false);
  }
}

void EnemyUnitScript::Stun(float durationValue) {
  if (_wasKilled || durationValue <= 0.0f || _wasDisabled) return;
  StopRoutine(_stunRoutine);
  // An elite is merely slowed, except for a duration of exactly 1.0, which stuns it in full.
  _stunRoutine = StartRoutine(StunRoutine(durationValue, _data._isElite && durationValue != 1.0f));
}

void EnemyUnitScript::ShowStunEffect() {
  // A stun renewed while the effect is still held reuses it instead of taking a second one.
  EffectScript* effect = _effect_Stun.get();
  if (!effect) {
    AssetsManager* catalogue = AssetsManager::Instance;
    effect = catalogue ? catalogue->GetAvailableEffect(EffectType::Stun) : nullptr;
    if (!effect) return;
    _effect_Stun = effect;
  }
  const float s = transform()->localScale().y;
  Transform* t = effect->transform();
  t->SetEulerAngles({-90.0f, 0.0f, 0.0f});
  t->SetLocalScale(Vector3::one() * s);
  // The offset grows with the body: at a height scale of 1.5 the default offset of 2 becomes 3
  // units.
  t->SetPosition(transform()->position() + _data.stunEffectPositionOffset * s);
  t->SetParent(transform());
  effect->gameObject()->SetActive(true);
  effect->Play();
}

Routine EnemyUnitScript::StunRoutine(float durationValue, bool onlySlowed) {
  if (onlySlowed) {
    _isDecelerated = true;
    if (!(_isDeceleratedByBarrier && _deceleratedByBarrierPercentageValue > 0.0f)) DecelerateSpeed(kSlowedPercentage);
  } else {
    _isStunned = true;
    if (_isShooting) StopShooting();
    if (_wasStartMovement) StopMovement();
    _animator.SetBool(ZombieAnimator::StunBool, true);
    if (NavMeshAgent* agent = _agent.get()) {
      agent->SetStopped(true);
      agent->SetSpeed(0.0f);
    }
  }
  ShowStunEffect();
  co_await WaitForSeconds{durationValue};
  if (EffectScript* effect = _effect_Stun.get()) {
    effect->Stop();
    // Detached so that the effect no longer follows the zombie, and the reference is dropped so
    // that the next stun takes an effect afresh.
    effect->transform()->SetParent(nullptr);
  }
  _effect_Stun = nullptr;
  _isStunned = false;
  if (onlySlowed) {
    _isDecelerated = false;
    RestoreSpeedAfterSlow();
  } else {
    _animator.SetBool(ZombieAnimator::StunBool, false);
    // Covers a zombie killed while stunned, whose sinking Death had put off.
    if (_wasKilled) StartSinking(false);
  }
}

void EnemyUnitScript::ImpulseBack(float impulseValue) {
  // Shoves do not stack: another one is ignored until the cooldown of 0.275 s is over.
  if (_wasKilled || _isFreezing || _isStunned || _wasDisabled || _isImpulsingBack) return;
  StopRoutine(_impulseRoutine);
  _impulseRoutine = StartRoutine(ImpulseBackRoutine(impulseValue));
}

Routine EnemyUnitScript::ImpulseBackRoutine(float impulseValue) {
  _isImpulsingBack = true;
  // Stronger shoves last longer: a value of 4 gives 0.25 + 0.0625 * 4 = 0.5 s. Above 1 the move
  // outlasts the cooldown, so the next shove may cut it short, which is why the old tween is
  // killed first.
  const float duration =
      impulseValue > 1.0f ? kImpulseDuration + kImpulseDuration * kImpulseDuration * impulseValue : kImpulseDuration;
  _impulseTween.Kill();
  _impulseTween =
      Tweens::DoMove(transform(), transform()->position() - transform()->forward() * impulseValue, duration);
  co_await kImpulseCooldown;
  _isImpulsingBack = false;
}

// Takes a living zombie out of play without loot or a kill. OnDisabled is raised after the object
// is inactive, and the spawn point then frees its place in the population.
void EnemyUnitScript::Despawn() {
  if (_wasKilled) return;
  _wasDisabled = true;
  if (NavMeshAgent* agent = _agent.get()) {
    agent->SetStopped(true);
    agent->SetEnabled(false);
  }
  ReleaseUnitCanvas();
  gameObject()->SetActive(false);
  OnDisabled.Invoke(this);
}

// Removes the zombie at once, with no loot, sound or sinking. OnKilled is still raised, so a spawn
// point that lists it reports a kill.
void EnemyUnitScript::RemoveUnit() {
  if (!_wasKilled) OnKilled.Invoke(this);
  _wasKilled = true;
  if (NavMeshAgent* agent = _agent.get()) {
    agent->SetStopped(true);
    agent->SetEnabled(false);
  }
  if (CapsuleCollider* collider = _collider.get()) collider->SetEnabled(false);
  ReleaseUnitCanvas();
  StopAttackRoutines();
  _animator.SetBool(ZombieAnimator::Death, true);
  gameObject()->SetActive(false);
}

void EnemyUnitScript::Win() {
  _isStopped = true;
  _currentTargetScript = nullptr;
  _currentTargetTransform = nullptr;
  // Called without a test because StopShooting checks its own flag, while StopMovement does not.
  // It also cancels a strike that has not landed yet.
  StopShooting();
  if (_wasStartMovement) StopMovement();
}
