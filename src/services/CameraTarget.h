#pragma once

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"

// What the level camera follows (the squad controller): a behaviour whose object it trails, that
// may ride in a vehicle and steers along a direction on the ground.
class CameraTarget : public Behaviour {
 public:
  virtual bool InTransport() const = 0;
  // Being steered: the joystick (or its autopilot) gives input.
  virtual bool WasStartMovement() const = 0;
  // The last steering direction on the ground plane, unit length (zero until the first steer of
  // a level).
  virtual Vector3 Direction() const = 0;
};
