#pragma once

#include "enemies/EnemyUnitData.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class EnemyUnitScript;
class NavMeshAgent;
class Transform;

// How a zombie looks and moves: a low-poly figure (legs, torso, head with glowing eyes, arms
// reaching forward) in the template's colours and size. After the frame's update it poses the
// figure from the zombie's state: a bobbing, leg-swinging walk at the speed it moves, a lunge
// when it strikes, a wobble while stunned, a still pose while frozen, and on death a fall
// backwards over a spreading pool of blood that stays on the ground while the body sinks.
class ZombieLook : public Behaviour {
 public:
  // Builds the figure under `zombie` and attaches the look.
  static ZombieLook* Attach(GameObject* zombie, const EnemyUnitData& data);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  // Seconds since the current strike began, or a negative value while not striking.
  float StrikeTime() const { return _strikeTime; }
  float FallTime() const { return _fallTime; }

 private:
  void Walk(float dt, float speedShare);
  void Strike(float dt);
  void Fall(float dt);

  EnemyUnitData _data;
  Ref<EnemyUnitScript> _zombie;
  Ref<NavMeshAgent> _agent;
  Ref<Transform> _model;
  Ref<Transform> _hipLeft, _hipRight;
  Ref<Transform> _shoulderLeft, _shoulderRight;
  Ref<Transform> _blood;
  float _stepPhase = 0.0f;
  float _strikeTime = -1.0f;
  float _fallTime = -1.0f;
  float _stunTime = 0.0f;
  float _groundHeight = 0.0f;
};
