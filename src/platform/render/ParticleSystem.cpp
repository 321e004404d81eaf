/*
 * Runs a pool of particles from emission to death. Simulate first ages and moves the living ones
 * and then emits, so a new particle is first moved in the following step. Elapsed cycle time
 * becomes bursts and whole particles, which pass through Emit, where the pool limit is applied, to
 * EmitOne. Play resets the cycle state that Simulate advances.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {
// Particles take their randomness from a stream of their own: effects do not disturb the game's
// seeded source, and a run stays reproducible.
uint32_t s_nextSeed = 0x9E3779B9u;
}  // namespace

void ParticleSystem::Awake() {
  // Each system takes the current seed and steps it for the next one, so its sequence depends on
  // the order in which systems wake.
  _random = s_nextSeed;
  s_nextSeed = s_nextSeed * 1664525u + 1013904223u;
  Reserve();
}

void ParticleSystem::OnEnable() {
  s_enabled.Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  s_enabled.Remove(this);
  Stop(true);
}

void ParticleSystem::Reserve() {
  // A negative limit would turn into a huge size in the cast below.
  maxParticles = std::max(maxParticles, 0);
  _particles.reserve(static_cast<std::size_t>(maxParticles));
}

void ParticleSystem::Play() {
  Reserve();
  _playing = true;
  _emitting = true;
  _cycleTime = 0.0f;
  _emitDebt = 0.0f;
  _burstsDone = 0;
}

void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  _playing = false;
  if (clear) Clear();
}

void ParticleSystem::AddBurst(float time, int count) {
  if (burstCount >= kMaxBursts) return;
  bursts[static_cast<std::size_t>(burstCount++)] = {time, count};
}

int ParticleSystem::Emit(int count) {
  int emitted = 0;
  for (; emitted < count && static_cast<int>(_particles.size()) < maxParticles; ++emitted) EmitOne();
  return emitted;
}

// A xorshift step, whose state must not be zero or it would stay zero. The top 24 bits fit a float
// exactly, so the result stays below 1.
float ParticleSystem::NextUnit() {
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::EmitOne() {
  const Transform* t = transform();
  Vector3 direction;
  Vector3 offset;
  if (shape == Shape::Sphere) {
    // A uniform direction on the sphere.
    const float z = NextUnit() * 2.0f - 1.0f;
    const float a = NextUnit() * 2.0f * Mathf::PI;
    // Radius of the sphere's circle at height z: 0.6 gives 0.8. The max keeps rounding from
    // putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {r * std::cos(a), r * std::sin(a), z};
    offset = direction * (radius * NextUnit());
  } else {
    // Within coneAngle of the forward axis, from a disc of the emission radius.
    const float a = NextUnit() * 2.0f * Mathf::PI;
    // The square root spreads directions evenly over the cone's cross-section instead of crowding
    // the axis.
    const float spread = std::sin(coneAngle * Mathf::Deg2Rad) * std::sqrt(NextUnit());
    const Vector3 side{std::cos(a), std::sin(a), 0.0f};
    direction = (Vector3::forward() + side * spread).normalized();
    // Uses the same side as the direction, so particles move away from the axis and do not cross
    // it.
    offset = side * (radius * std::sqrt(NextUnit()));
  }
  const Quaternion rotation = t->rotation();
  Particle p;
  p.position = t->position() + rotation * offset;
  p.velocity = rotation * direction * (startSpeed * (0.5f + 0.5f * NextUnit()));
  p.color = startColor;
  p.size = startSize;
  p.lifetime = std::max(startLifetime * (0.7f + 0.3f * NextUnit()), 1e-3f);
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  // Age and move the living particles; the dead leave the pool.
  const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so it is still handled in this step. The
      // pool's order is not kept.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    // A drag of 2 over 0.1 s keeps 0.8 of the velocity; the floor at 0 stops a long step from
    // reversing it.
    p.velocity *= keep;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!_emitting) {
    if (_playing && _particles.empty()) _playing = false;
    return;
  }
  // Emission over the cycle: bursts once each, the rate as a running debt.
  const float cycleEnd = std::max(duration, 1e-3f);
  float remaining = dt;
  // One pass per cycle touched: a step of 2.5 s with a duration of 1 s runs passes of 1, 1 and 0.5
  // s.
  while (_emitting) {
    const float step = std::min(remaining, cycleEnd - _cycleTime);
    const float from = _cycleTime;
    _cycleTime += step;
    for (int b = 0; b < burstCount; ++b) {
      const Burst& burst = bursts[static_cast<std::size_t>(b)];
      const uint32_t bit = 1u << b;
      // Both ends count, so a burst at time 0 fires; the bit stops one on the border of two steps
      // from firing twice.
      if (!(_burstsDone & bit) && burst.time >= from && burst.time <= _cycleTime) {
        _burstsDone |= bit;
        Emit(burst.count);
      }
    }
    _emitDebt += rateOverTime * step;
    // At 10 per second, steps of 0.016 s add 0.16 each: the seventh reaches 1.12, emits one and
    // carries 0.12 over.
    const int whole = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(whole);
    Emit(whole);
    remaining -= step;
    if (_cycleTime < cycleEnd) break;
    if (loop) {
      _cycleTime = 0.0f;
      _burstsDone = 0;
      if (remaining <= 0.0f) break;
    } else {
      _emitting = false;
      if (_particles.empty()) _playing = false;
    }
  }
}
