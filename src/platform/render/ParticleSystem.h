#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/render/EnabledList.h"

// Simple particles for hits, blasts, sparks and zone effects. Particles live in world space from
// the moment they are emitted; the emitter's shape follows its transform (a cone opens along the
// transform's forward: turn it -90 degrees about x to emit upwards). They show as soft round dots
// facing the camera. The pool holds maxParticles; emission beyond it is dropped.
// EffectSystem advances every enabled system once per frame, in game time unless useRealTime.
class ParticleSystem : public Behaviour {
 public:
  enum class Shape : uint8_t { Cone, Sphere };
  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
  };
  static constexpr int kMaxBursts = 4;
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // Cycle
  float duration = 1.0f;     // seconds of one emission cycle
  bool loop = true;          // a looping system starts its cycle again; otherwise it stops emitting
  bool playOnAwake = true;   // plays whenever it becomes enabled
  bool useRealTime = false;  // advance in real time (effects that play while the game is paused)
  // Each particle
  Color startColor = Color::white();
  float startSize = 0.25f;     // world units (diameter)
  float startSpeed = 3.0f;     // units per second; each particle draws 50..100 % of it
  float startLifetime = 0.8f;  // seconds; each particle draws 70..100 % of it
  float gravity = 0.0f;        // downward acceleration, units per second squared
  float drag = 0.0f;           // fraction of the speed lost per second
  float endSize = 0.3f;        // size at the end of life, as a fraction of the start size
  float endAlpha = 0.0f;       // alpha at the end of life, as a fraction of the start alpha
  bool additive = false;       // adds light instead of covering (sparks, souls, glows)
  // Shape
  Shape shape = Shape::Cone;
  float coneAngle = 25.0f;  // degrees from the axis
  float radius = 0.1f;      // emission radius about the position
  // Emission
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::array<Burst, kMaxBursts> bursts{};
  int burstCount = 0;
  int maxParticles = 200;  // pool capacity, reserved when the system wakes or first plays

  // Starts a cycle from its beginning (again if it was playing); living particles stay.
  void Play();
  // Stops emitting; living particles fade out as usual unless clear is set.
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  // Emits count particles now, playing or not. Returns how many fitted in the pool.
  int Emit(int count);
  void AddBurst(float time, int count);

  // Emitting, or a finished non-looping cycle whose particles still live.
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }

  // One simulation step of dt seconds (game or real, as the system asks).
  void Simulate(float dt);

  static const std::vector<ParticleSystem*>& enabledSystems() { return s_enabled.items(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Reserve();
  void EmitOne();
  float NextUnit();  // 0..1

  std::vector<Particle> _particles;  // living particles, packed
  float _cycleTime = 0.0f;
  float _emitDebt = 0.0f;
  uint32_t _burstsDone = 0;  // bit per burst fired this cycle
  uint32_t _random;
  bool _playing = false;
  bool _emitting = false;
  int _enabledIndex = -1;
  static inline EnabledList<ParticleSystem, &ParticleSystem::_enabledIndex> s_enabled;
};
