/*
 * Drives a ring that either stays round a target or spreads once from a point. For a barrier, a
 * routine deals damage by distance while trigger events slow zombies and record them in a list.
 * For a wave, Update grows the radius and damages those the front has just crossed, then hides the
 * ring. Hide ends both modes and gives back the speed of the zombies still in the list.
 */
#include "weapons/ForceBarrierScript.h"

#include <algorithm>

#include "core/GameConstValues.h"
#include "core/Helper.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace {

// Zombies a barrier slows at once without its list growing (more still fit).
constexpr std::size_t kSlowedEnemiesReserve = 128;

}  // namespace

void ForceBarrierScript::Awake() { _slowedEnemies.reserve(kSlowedEnemiesReserve); }

// Positions, sizes and paints the ring before activating it. Damage and slowing are independent: a
// positive damage starts the routine, a positive slow share enables the trigger.
void ForceBarrierScript::SetBarrier(Transform* follow, float damageValue, float slowPercentage) {
  _follow = follow;
  _damageValue = damageValue;
  _currentRadius = _data._radius;
  if (follow) transform()->SetPosition(follow->position());
  if (Transform* rings = _rings.get()) rings->SetLocalScale({2.0f * _currentRadius, 1.0f, 2.0f * _currentRadius});
  // A barrier that both damages and slows takes the damaging colour.
  PaintRings(damageValue > 0.0f ? _data._color : _data._slowColor);
  if (SphereCollider* trigger = _trigger.get()) {
    trigger->SetRadius(_currentRadius);
    trigger->SetEnabled(slowPercentage > 0.0f);
  }
  if (slowPercentage != _slowPercentage) {
    // Zombies already inside take the new share at once.
    _slowPercentage = slowPercentage;
    for (const Ref<EnemyUnitScript>& ref : _slowedEnemies)
      if (EnemyUnitScript* enemy = ref.get()) enemy->BeDeceleratedByForceBarrier(_slowPercentage);
  }
  gameObject()->SetActive(true);
  // The old loop is stopped even when the new damage is zero. A restarted loop begins with its
  // wait, so setting the barrier again also delays the next damage.
  StopRoutine(_damageRoutine);
  if (damageValue > 0.0f) _damageRoutine = StartRoutine(DealingDamage());
}

// Clearing the followed transform keeps LateUpdate from dragging the wave off its centre, and a
// zero slow share makes OnTriggerEnter return at once. No damage routine is started, since
// SpreadWave deals the damage.
void ForceBarrierScript::SetWaveOfFire(Vector3 center) {
  _follow = nullptr;
  _damageValue = _data._damageValue;
  _slowPercentage = 0.0f;
  _currentRadius = 0.0f;
  _waveTime = 0.0f;
  _spreading = true;
  transform()->SetPosition(center);
  if (Transform* rings = _rings.get()) rings->SetLocalScale({0.0f, 1.0f, 0.0f});
  PaintRings(_data._color);
  if (SphereCollider* trigger = _trigger.get()) trigger->SetEnabled(false);
  StopRoutine(_damageRoutine);
  gameObject()->SetActive(true);
}

void ForceBarrierScript::Hide() {
  StopRoutine(_damageRoutine);
  // Emptying the list here means that a later exit event finds no entry and does not give the
  // speed back twice.
  ReleaseSlowedEnemies();
  _spreading = false;
  gameObject()->SetActive(false);
}

// Position, radius and damage are read afresh at each tick, so a moving barrier hits where it
// stands then. A radius of 4.5 is passed as 20.25.
Routine ForceBarrierScript::DealingDamage() {
  while (true) {
    co_await GameConstValues::WaitTimeFor_ForceBarrierDealingDamage;
    if (EnemiesController* registry = EnemiesController::Instance)
      registry->MakeDamageByDistance(transform()->position(), _currentRadius * _currentRadius, _damageValue);
  }
}

void ForceBarrierScript::Update() {
  if (_spreading) SpreadWave(Time::deltaTime());
}

void ForceBarrierScript::SpreadWave(float dt) {
  const float before = _currentRadius;
  _waveTime += dt;
  const float progress = Mathf::Clamp01(_waveTime / _data._expandDuration);
  _currentRadius = _data._radius * progress;
  if (Transform* rings = _rings.get()) rings->SetLocalScale({2.0f * _currentRadius, 1.0f, 2.0f * _currentRadius});
  // Fades slowly at first and faster near the end: halfway out, an alpha of 0.75 has dropped to
  // about 0.56, and at full radius it is zero.
  PaintRings(_data._color.WithAlpha(_data._color.a * (1.0f - progress * progress)));
  // Every zombie the front passed this frame, each once: inside now, not inside before.
  if (EnemiesController* registry = EnemiesController::Instance) {
    const Vector3 center = transform()->position();
    const float inner = before * before, outer = _currentRadius * _currentRadius;
    for (const Ref<EnemyUnitScript>& ref : registry->EnemiesArmy()) {
      EnemyUnitScript* enemy = ref.get();
      if (!enemy || enemy->WasKilled()) continue;
      const float d = Helper::GetDistance(enemy->transform()->position(), center);
      // Distances are squared on both sides. The test for a zero start takes in a zombie exactly
      // at the centre, which the strict comparison would leave out.
      if (d <= outer && (d > inner || before == 0.0f)) enemy->GetDamage(_damageValue, false, false);
    }
  }
  // Hiding comes after the damage pass, so the last stretch up to the full radius still counts.
  if (progress >= 1.0f) Hide();
}

// Copies the position but not the rotation; with nothing to follow, the ring stays where it was
// put.
void ForceBarrierScript::LateUpdate() {
  if (Transform* follow = _follow.get()) transform()->SetPosition(follow->position());
}

void ForceBarrierScript::OnTriggerEnter(Collider* other) {
  if (_slowPercentage <= 0.0f || !other || !other->gameObject()->CompareTag(EnemyUnitScript::kTag)) return;
  EnemiesController* registry = EnemiesController::Instance;
  EnemyUnitScript* enemy = registry ? registry->GetEnemyComponent(other->transform()) : nullptr;
  if (!enemy) return;
  enemy->BeDeceleratedByForceBarrier(_slowPercentage);
  // Recorded so that OnTriggerExit or Hide can undo the slowing.
  _slowedEnemies.emplace_back(enemy);
}

void ForceBarrierScript::OnTriggerExit(Collider* other) {
  if (!other) return;
  EnemiesController* registry = EnemiesController::Instance;
  EnemyUnitScript* enemy = registry ? registry->GetEnemyComponent(other->transform()) : nullptr;
  if (!enemy) return;
  // Zombies that were not slowed are absent from the list and keep their speed untouched. A found
  // entry is overwritten by the last one, which is then dropped: removing A from A, B, C leaves C,
  // B, so the list has no fixed order.
  const auto found = std::find_if(_slowedEnemies.begin(), _slowedEnemies.end(),
                                  [enemy](const Ref<EnemyUnitScript>& ref) { return ref.get() == enemy; });
  if (found == _slowedEnemies.end()) return;
  *found = _slowedEnemies.back();
  _slowedEnemies.pop_back();
  enemy->ReturnSpeedByForceBarrier();
}

// References whose zombie no longer exists yield null and are skipped, then dropped with the rest.
void ForceBarrierScript::ReleaseSlowedEnemies() {
  for (const Ref<EnemyUnitScript>& ref : _slowedEnemies)
    if (EnemyUnitScript* enemy = ref.get()) enemy->ReturnSpeedByForceBarrier();
  _slowedEnemies.clear();
}

void ForceBarrierScript::PaintRings(Color color) {
  for (const Ref<MeshRenderer>& ref : _ringRenderers)
    if (MeshRenderer* ring = ref.get()) ring->SetMaterial(Material::Glowing(color, 0.9f));
}
