#pragma once

#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class ParticleSystem;
class TemplateReader;

// The designer-set fields of a pooled effect (assets/templates/Effects/*.json).
struct EffectData {
  EffectType _effectType = EffectType::ZombieHit;
  EnemyType _enemyType = EnemyType::None;  // the zombie kind a hit burst belongs to
  float _duration = 0.6f;                  // seconds of game time it plays before it returns to its pool; 0 loops
  Color _startColor{0.55f, 0.05f, 0.05f, 1.0f};
  int _particleCount = 12;  // particles per burst
  float _speed = 3.0f;      // initial particle speed, units per second
  float _size = 0.15f;      // particle size, units; the mark's diameter for a decal
  float _gravity = 0.0f;    // downward pull on the particles, units per second squared (negative rises)
  bool _additive = false;   // particles add light (sparks, stars, souls)
  bool _isDecal = false;    // a flat mark on the ground (blood puddle) instead of particles

  static EffectData Read(const TemplateReader& data);
};

// A pooled particle effect (hit bursts, ice, stun stars, blood puddles, ability flashes). Its
// user places it, activates it and plays it; a timed effect switches itself off when its
// duration is over, which returns it to its pool; a looping one plays until stopped. A stopped
// effect fades out briefly and then returns to its pool.
class EffectScript : public Behaviour {
 public:
  EffectScript() = default;
  explicit EffectScript(const EffectData& data) : _data(data) {}

  void Play();
  void Stop();
  bool IsPlaying() const { return _isPlaying; }
  void SetStartColor(Color color);
  Color StartColor() const { return _startColor; }
  const EffectData& Data() const { return _data; }

  void Awake() override;
  void OnDisable() override;

 private:
  Routine ReturnAfterDuration();
  Routine FadeOut();

  EffectData _data;
  Ref<ParticleSystem> _particles;
  Color _startColor = _data._startColor;
  bool _isPlaying = false;
  RoutineHandle _returnRoutine;
};
