#pragma once

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class Transform;

// A chase camera for one vehicle: keeps the world-space offset it had from the vehicle before its
// first frame and turns toward the vehicle, easing both every physics step.
class CameraFollow : public Behaviour {
 public:
  Ref<Transform> carTransform;
  float followSpeed = 2.0f;
  float lookSpeed = 5.0f;

  void Start() override;
  void FixedUpdate() override;

  Vector3 AbsoluteInitCameraPosition() const { return absoluteInitCameraPosition; }

 private:
  Vector3 absoluteInitCameraPosition;
};
