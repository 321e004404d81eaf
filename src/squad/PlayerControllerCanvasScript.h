#pragma once

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

class Transform;

// The ground marker under the squad's root point: a ring (the interaction area, larger in a
// vehicle) and a direction point shown while the squad walks.
class PlayerControllerCanvasScript : public Behaviour {
 public:
  static constexpr float kRingOnFoot = 42.0f;
  static constexpr float kRingInTransport = 168.0f;
  static constexpr float kRingTweenDuration = 0.25f;
  // World units per ring unit: a ring of 42 spans the interaction radius on foot.
  static constexpr float kRingWorldScale = 2.0f * 2.0f / 42.0f;

  // Builds the marker object (ring, direction point) as a child of nothing.
  static PlayerControllerCanvasScript* Create();

  void UpdateVoid(Vector3 pos, Vector3 eulerAngle);
  void EnableDirectionPoint();
  void DisableDirectionPoint();
  void IncreaseTriggerArea();
  void DecreaseTriggerArea();
  void ToStartPos(Transform* player);

  // The ring's scale in ring units (42 on foot, 168 in a vehicle, once its tween ended).
  float TriggerAreaScale() const;
  bool IsDirectionPointShown() const;
  bool IsDirectionPointImageEnabled() const { return _directionPointImageEnabled; }

 private:
  void ScaleRing(float ringUnits);
  void SetDirectionPointImage(bool enabled);

  Ref<Transform> _triggerArea;
  Ref<Transform> _directionPoint;
  Tween _ringTween;
  bool _directionPointImageEnabled = true;
};
