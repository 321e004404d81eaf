#pragma once

#include "platform/math/Vector3.h"

// An agent as others see it when keeping clear: where it stands and how wide it is.
struct AgentDisc {
  Vector3 position;
  float radius = 0.5f;
};
