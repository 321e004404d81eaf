/*
 * Start records the offset once, so carTransform has to be set by then; each physics step turns
 * toward the car and closes part of the gap to the offset point.
 */
#include "services/CameraFollow.h"

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

void CameraFollow::Start() {
  if (Transform* car = carTransform.get()) absoluteInitCameraPosition = transform()->position() - car->position();
}

void CameraFollow::FixedUpdate() {
  Transform* car = carTransform.get();
  if (!car) return;
  const float dt = Time::fixedDeltaTime();
  const Vector3 toCar = car->position() - transform()->position();
  // With the camera on top of the car there is no direction to look along, so the rotation is
  // kept.
  if (toCar.sqrMagnitude() > 1e-12f)
    transform()->SetRotation(
        Quaternion::Lerp(transform()->rotation(), Quaternion::LookRotation(toCar, Vector3::up()), lookSpeed * dt));
  const Vector3 target = car->position() + absoluteInitCameraPosition;
  const Vector3 p = transform()->position();
  transform()->SetPosition(p + (target - p) * Mathf::Clamp01(followSpeed * dt));
}
