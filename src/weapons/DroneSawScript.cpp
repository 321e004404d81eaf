/*
 * Launches a pooled saw, flies it for a fixed time and puts it away again. SetSaw resets and
 * activates it, Update moves it until the time is over, and ReturnToPool then shrinks and
 * deactivates it. _timeIsOver separates flight from return and starts out true, so a saw that was
 * never launched does not move.
 */
#include "weapons/DroneSawScript.h"

#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "weapons/DroneSawTriggerScript.h"

namespace {

constexpr float kShrinkDuration = 0.25f;
// Built from the tween's duration so that the wait always covers the whole shrink.
constexpr WaitForSeconds kShrinking{kShrinkDuration};
constexpr WaitForSeconds kStandingAfterShrink{0.5f};

}  // namespace

void DroneSawScript::SetSaw(Vector3 startPos, Vector3 direction, float increasedPercentageForDamage, bool isUpgraded) {
  _isUpgraded = isUpgraded;
  const Color blade = isUpgraded ? _data._upgradedDroneColor : _data._baseDroneColor;
  for (const Ref<MeshRenderer>& part : _meshesWithMaterials)
    if (MeshRenderer* renderer = part.get()) renderer->SetMaterial(Material::Opaque(blade));
  // Plain, 10 units a second for 1.5 s covers 15 units; upgraded, 15 a second covers 22.5.
  _movementSpeed = _data._initialMovementSpeed * (isUpgraded ? kUpgradedSpeedMultiplier : 1.0f);
  const Color trail = isUpgraded ? _data._upgradedTrailColor : _data._yellowTrailColor;
  if (TrailRenderer* renderer = _trailRenderer.get()) {
    renderer->startColor = trail;
    renderer->endColor = trail.WithAlpha(0.0f);
  }
  _droneLifetime = 0.0f;
  _timeIsOver = false;

  // Dropping the height keeps the flight level. A direction straight up or down leaves nothing to
  // look along, so the saw then takes the identity rotation.
  const Vector3 ground{direction.x, 0.0f, direction.z};
  transform()->SetRotation(ground.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(ground) : Quaternion::identity());
  transform()->SetPosition(startPos + _data._offset);
  transform()->SetLocalScale(Vector3::zero());
  // A return left over from the last flight would hide the saw in the middle of this one.
  StopRoutine(_returnRoutine);
  gameObject()->SetActive(true);
  _scaleTween.Kill();
  _scaleTween = Tweens::DoScale(transform(), 1.0f, kGrowDuration);
  if (TrailRenderer* renderer = _trailRenderer.get()) {
    renderer->Clear();
    renderer->SetEmitting(true);
  }
  if (DroneSawTriggerScript* trigger = _triggerScript.get()) trigger->SetSaw(increasedPercentageForDamage);
}

void DroneSawScript::Update() {
  if (_timeIsOver) return;
  const float dt = Time::deltaTime();
  _droneLifetime += dt;
  transform()->SetPosition(transform()->position() + transform()->forward() * (_movementSpeed * dt));
  if (_droneLifetime >= kFlightTime) {
    // Set first so that Update stops moving the saw and starts the return just once.
    _timeIsOver = true;
    StopRoutine(_returnRoutine);
    _returnRoutine = StartRoutine(ReturnToPool());
  }
}

Routine DroneSawScript::ReturnToPool() {
  if (TrailRenderer* renderer = _trailRenderer.get()) renderer->SetEmitting(false);
  _scaleTween.Kill();
  _scaleTween = Tweens::DoScale(transform(), 0.0f, kShrinkDuration);
  co_await kShrinking;
  co_await kStandingAfterShrink;
  if (DroneSawTriggerScript* trigger = _triggerScript.get()) trigger->Hide();
  gameObject()->SetActive(false);
}
