#pragma once

#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class LineRenderer;
class Transform;

// The rifleman's laser sight: a two-point line from the muzzle along its forward axis to what it
// points at, yellow while aiming and red in the last second before the shot.
class RifleScript : public Behaviour {
 public:
  static constexpr float kAimDuration = 2.0f;
  static constexpr float kRedAfter = 1.0f;  // the line turns red once the timer is at or below this

  void Setup(Transform* muzzle, LineRenderer* line, int hitLayerMask);

  void SetLazer(Transform* target);
  void HideLazer();
  // Every frame from the unit while it aims; nothing while not aiming.
  void UpdateVoid();

  bool StartAim() const { return _startAim; }
  float AimTimer() const { return _aimTimer; }
  Transform* Target() const { return _target.get(); }
  LineRenderer* Line() const { return _lineRenderer.get(); }
  Color YellowLine() const { return _yellowLine; }
  Color RedLine() const { return _redLine; }

 private:
  Ref<Transform> _muzzle;
  Ref<Transform> _target;
  Ref<LineRenderer> _lineRenderer;
  int _hitLayerMask = ~0;
  Color _yellowLine{1.0f, 0.9f, 0.2f, 0.9f};
  Color _redLine{1.0f, 0.15f, 0.1f, 0.95f};
  float _aimTimer = 0.0f;
  float _raycastMaxDistance = 200.0f;
  bool _startAim = false;
};
