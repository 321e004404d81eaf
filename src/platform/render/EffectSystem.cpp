/*
 * Steps each enabled particle system by game time, or by unscaled time where useRealTime is set,
 * then has each enabled trail sample at Time::time().
 */
#include "platform/render/EffectSystem.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"

void EffectSystem::OnAnimate(float gameDelta) {
  const float realDelta = Time::unscaledDeltaTime();
  for (ParticleSystem* system : ParticleSystem::enabledSystems())
    system->Simulate(system->useRealTime ? realDelta : gameDelta);
  const double now = Time::time();
  for (TrailRenderer* trail : TrailRenderer::enabledTrails()) trail->Sample(now);
}
