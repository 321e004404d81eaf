#pragma once

#include <memory>
#include <string>

#include "enemies/EnemyUnitData.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class EnemyUnitScript;
class Mesh;
class MeshRenderer;
class NavMeshAgent;
class Transform;
class ZombieFigure;

// How a zombie looks and moves: its template's figure (ZombieFigure) on one child object.
// After the frame's update it poses the figure from the zombie's state: a bobbing walk whose
// steps follow the speed it moves at, a lunge when it strikes, a wobble while stunned, a still
// pose while frozen, and on death a fall backwards over a spreading pool of blood that stays on
// the ground while the body sinks. Poses are set concurrently with other zombies'; the fall, which
// shows the blood, on the main thread.
class ZombieLook : public Behaviour {
 public:
  // Adds the figure of the template named `templateKey` under `zombie` and attaches the look.
  static ZombieLook* Attach(GameObject* zombie, const EnemyUnitData& data, const std::string& templateKey);

  void Awake() override;
  void OnEnable() override;
  bool LateUpdateConcurrently() override;
  void LateUpdate() override;

  // Seconds since the current strike began, or a negative value while not striking.
  float StrikeTime() const { return _strikeTime; }
  // Seconds since the zombie fell, or a negative value while it stands.
  float FallTime() const { return _fallTime; }

 private:
  // The seconds the pose advances by this frame.
  static float PoseDelta(const EnemyUnitScript& zombie);
  // The pose functions work on the figure's model and renderer, checked alive by the caller.
  static void ShowPose(MeshRenderer& renderer, const std::shared_ptr<Mesh>& pose);
  void Walk(Transform& model, MeshRenderer& renderer, float dt, float speedShare);
  void Strike(Transform& model, MeshRenderer& renderer, float dt);
  void Fall(Transform& model, MeshRenderer& renderer, float dt);

  EnemyUnitData _data;
  const ZombieFigure* _figure = nullptr;
  Ref<EnemyUnitScript> _zombie;
  Ref<NavMeshAgent> _agent;
  Ref<Transform> _model;
  Ref<MeshRenderer> _renderer;
  Ref<Transform> _blood;
  float _stepPhase = 0.0f;
  float _strikeTime = -1.0f;
  float _fallTime = -1.0f;
  float _stunTime = 0.0f;
  float _groundHeight = 0.0f;
};
