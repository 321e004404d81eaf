#pragma once

#include "platform/object/EngineSystem.h"

// Advances particles and samples trails once per frame, after animation-affecting passes and
// before rendering. Runs in headless and windowed runs alike, so effects behave the same in both.
class EffectSystem : public EngineSystem {
 public:
  void OnAnimate(float gameDelta) override;
};
