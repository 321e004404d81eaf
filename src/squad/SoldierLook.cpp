/*
 * Each frame the unit's animator state is turned into local transforms for the figure's parts.
 * Setup stores the parts and must run first, because LateUpdate does nothing without a unit, while
 * a part left null is just skipped. Walking, arm, recoil and fall are computed separately, and
 * only the walk phase and the fall amount carry over between frames.
 */
#include "squad/SoldierLook.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"
#include "squad/PlayerUnitScript.h"

namespace {

constexpr float kStepsPerSecond = 2.2f;
constexpr float kLegSwing = 32.0f;        // degrees
constexpr float kRecoilDistance = 0.12f;  // world units
constexpr float kRecoilTime = 0.09f;      // seconds
constexpr float kFallTime = 0.35f;        // seconds to fall over
constexpr float kFlashTime = 0.07f;       // seconds the muzzle light lasts

}  // namespace

void SoldierLook::Setup(PlayerUnitScript* unit, const Parts& parts) {
  _unit = unit;
  _pose = parts.pose;
  _leftLeg = parts.leftLeg;
  _rightLeg = parts.rightLeg;
  _leftArm = parts.leftArm;
  _rightArm = parts.rightArm;
  _weapon = parts.weapon;
  _muzzleLight = parts.muzzleLight;
  if (parts.weapon) _weaponRest = parts.weapon->localPosition();
}

void SoldierLook::LateUpdate() {
  PlayerUnitScript* unit = _unit.get();
  if (!unit) return;
  const UnitAnimator& animator = unit->Animator();
  const float dt = Time::deltaTime();

  const float walking = animator.Vertical();
  // The phase is in radians and runs backwards when the unit walks backwards. Standing still
  // resets it to 0, so the legs hang straight and the bob returns to height 0.
  if (walking != 0.0f)
    _walkPhase += dt * kStepsPerSecond * Mathf::PI * 2.0f * (walking > 0.0f ? 1.0f : -1.0f);
  else
    _walkPhase = 0.0f;
  const float swing = std::sin(_walkPhase) * kLegSwing;
  if (_leftLeg) _leftLeg->SetLocalRotation(Quaternion::Euler(swing, 0.0f, 0.0f));
  if (_rightLeg) _rightLeg->SetLocalRotation(Quaternion::Euler(-swing, 0.0f, 0.0f));
  if (_pose) _pose->SetLocalPosition({0.0f, std::fabs(std::sin(_walkPhase)) * 0.06f, 0.0f});

  const bool waving = animator.GetBool(UnitAnimator::Waving);
  if (_leftArm)
    _leftArm->SetLocalRotation(
        waving ? Quaternion::Euler(0.0f, 0.0f, 150.0f + std::sin(animator.stateTime() * 9.0f) * 25.0f)
               : Quaternion::Euler(-70.0f, 0.0f, 0.0f));

  // The kick is 1 at the shot and 0 from 0.09 s on; at 0.045 s it is 0.5, which puts the weapon
  // 0.06 units behind its rest position.
  const float kick = 1.0f - Mathf::Clamp01(animator.shotTime() / kRecoilTime);
  if (_weapon) _weapon->SetLocalPosition(_weaponRest - Vector3{0.0f, 0.0f, kRecoilDistance * kick});
  if (Light* light = _muzzleLight.get())
    light->SetIntensity(animator.shotTime() < kFlashTime ? 1.6f * (1.0f - animator.shotTime() / kFlashTime) : 0.0f);

  const bool dead = animator.GetBool(UnitAnimator::Death);
  // Falling takes 0.35 s and getting up a quarter of that, as the step back is four times larger.
  _fall = Mathf::Clamp01(_fall + (dead ? dt : -dt * 4.0f) / kFallTime);
  if (_pose) _pose->SetLocalRotation(Quaternion::Euler(-85.0f * _fall, 0.0f, 0.0f));
}
