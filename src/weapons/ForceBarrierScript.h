#pragma once

#include <array>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "weapons/ForceBarrierData.h"

class EnemyUnitScript;
class MeshRenderer;
class SphereCollider;
class Transform;

// A pooled ring of force of one of two kinds (its template says which):
//   barrier        a ring round what it follows (the squad): every 0.5 s every zombie inside
//                  takes its damage, and while inside a zombie moves at the barrier's share of
//                  its speed; it lasts until hidden;
//   wave of fire   a ring that spreads from a point to its radius and is gone: every zombie it
//                  passes takes its damage once.
// Distances given to the zombie registry are squared; the template's radius is a true distance.
class ForceBarrierScript : public Behaviour {
 public:
  static constexpr int kRingParts = 2;

  ForceBarrierScript() = default;
  explicit ForceBarrierScript(const ForceBarrierData& data) : _data(data) {}

  // A barrier round `follow`: `damageValue` every 0.5 s to the zombies inside (none at 0), and
  // zombies inside slowed to `slowPercentage` percent of their speed (none at 0). Set again, it
  // takes the new values.
  void SetBarrier(Transform* follow, float damageValue, float slowPercentage);
  // A wave of fire spreading from `center`.
  void SetWaveOfFire(Vector3 center);
  // Gives back every zombie's speed and returns to the pool.
  void Hide();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  bool IsWaveOfFire() const { return _data._waveOfFire; }
  float DamageValue() const { return _damageValue; }
  float SlowPercentage() const { return _slowPercentage; }
  // The wave's radius so far (true distance); the barrier's radius.
  float CurrentRadius() const { return _currentRadius; }
  const std::vector<Ref<EnemyUnitScript>>& SlowedEnemies() const { return _slowedEnemies; }
  const ForceBarrierData& Data() const { return _data; }

 private:
  friend class ForceBarrierBuilder;

  Routine DealingDamage();
  void SpreadWave(float dt);
  void PaintRings(Color color);
  void ReleaseSlowedEnemies();

  ForceBarrierData _data;
  Ref<Transform> _follow;
  Ref<Transform> _rings;  // scaled to the current radius
  std::array<Ref<MeshRenderer>, kRingParts> _ringRenderers;
  Ref<SphereCollider> _trigger;
  float _damageValue = 0.0f;
  float _slowPercentage = 0.0f;
  float _currentRadius = 0.0f;
  float _waveTime = 0.0f;
  bool _spreading = false;
  std::vector<Ref<EnemyUnitScript>> _slowedEnemies;
  RoutineHandle _damageRoutine;
};
