/*
 * Runs one pooled particle effect from its start to the moment it switches its own object off.
 * Read turns a template into the effect's settings, and Play and Stop then drive the particle
 * system found in Awake. Both keep their delayed switch-off in one shared routine handle and
 * cancel the old routine before starting another, so a replay is not cut short by an earlier
 * countdown.
 */
#include "services/EffectScript.h"

#include "platform/assets/TemplateReader.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {

// A stopped effect lets its last particles fade for this long before it returns to its pool.
constexpr WaitForSeconds kFadeOut{0.3f};

}  // namespace

// Each read passes the struct's current default along with the field name, so the defaults in
// EffectData have one home. A new field must also be added to the known-field list.
EffectData EffectData::Read(const TemplateReader& data) {
  EffectData d;
  // "name" is the object's name, which the builder reads.
  data.CheckKnownFields({"kind", "name", "effectType", "enemyType", "duration", "startColor", "particleCount", "speed",
                         "size", "gravity", "additive", "isDecal"});
  // The number Choice returns is cast straight to the enum, so the order of these names has to
  // match the enum's values.
  d._effectType = static_cast<EffectType>(data.Choice(
      "effectType",
      {"ZombieHit", "IceStun", "IceExplosion", "Healing", "Soul", "Stun", "BloodPuddle", "UnitAbility", "ArmyAbility"},
      static_cast<int>(d._effectType)));
  d._enemyType = static_cast<EnemyType>(data.Choice(
      "enemyType",
      {"None", "BaseZombie", "SmallZombie", "Tank", "FastZombie", "Strongman", "Boss", "Shooter", "BulldemonBoss"},
      static_cast<int>(d._enemyType)));
  d._duration = data.Float("duration", d._duration, 0.0f, 60.0f);
  d._startColor = data.Colour("startColor", d._startColor);
  d._particleCount = data.Int("particleCount", d._particleCount, 0, 256);
  d._speed = data.Float("speed", d._speed, 0.0f, 50.0f);
  d._size = data.Float("size", d._size, 0.0f, 20.0f);
  d._gravity = data.Float("gravity", d._gravity, -100.0f, 100.0f);
  d._additive = data.Bool("additive", d._additive);
  d._isDecal = data.Bool("isDecal", d._isDecal);
  return d;
}

void EffectScript::Awake() { _particles = GetComponent<ParticleSystem>(); }

// The colour is stored even when there is no particle system, so StartColor still reports it.
void EffectScript::SetStartColor(Color color) {
  _startColor = color;
  if (ParticleSystem* particles = _particles.get()) particles->startColor = color;
}

void EffectScript::Play() {
  _isPlaying = true;
  if (ParticleSystem* particles = _particles.get()) particles->Play();
  // A fade-out left over from Stop would otherwise deactivate the effect 0.3 seconds into its new
  // play.
  StopRoutine(_returnRoutine);
  // A duration of 0 schedules nothing, so the effect runs until Stop.
  if (_data._duration > 0.0f && gameObject()->activeInHierarchy()) _returnRoutine = StartRoutine(ReturnAfterDuration());
}

void EffectScript::Stop() {
  _isPlaying = false;
  if (ParticleSystem* particles = _particles.get()) particles->Stop();
  StopRoutine(_returnRoutine);
  // An inactive object has nothing left to fade, so no routine is started for it.
  if (gameObject()->activeInHierarchy()) _returnRoutine = StartRoutine(FadeOut());
}

// Covers deactivation from outside as well, so a pooled effect does not still report that it is
// playing.
void EffectScript::OnDisable() { _isPlaying = false; }

Routine EffectScript::FadeOut() {
  co_await kFadeOut;
  gameObject()->SetActive(false);
}

Routine EffectScript::ReturnAfterDuration() {
  co_await WaitForSeconds{_data._duration};
  _isPlaying = false;
  gameObject()->SetActive(false);
}
