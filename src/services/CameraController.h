#pragma once

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class Camera;
class CameraTarget;
class Transform;

// The level camera: it trails the squad from a fixed offset above and behind it, easing toward
// its target with a speed that itself ramps up, and looks ahead of a vehicle the squad drives.
// A change of mode restarts the new mode's easing from speed 0. Moves in game time only.
class CameraController : public Behaviour {
 public:
  static constexpr Vector3 kOffsetToMovingPlayer{0.0f, 14.31f, -15.83f};
  static constexpr Vector3 kOffsetToMovingPlayerInTransport{0.0f, 19.76961f, -22.70984f};
  static constexpr Vector3 kOffsetToMovementDirection{-4.0f, 19.76961f, -22.70984f};

  void Setup(CameraTarget* player, Camera* camera, Transform* movementDirectionPoint);

  void LateUpdate() override;

  void SetPosition();
  void Prepare();
  void Hide(Transform* player);
  void PlayerStartMovement() { _isPlayerMoving = true; }
  void PlayerStopMovement() { _isPlayerMoving = false; }

  float CameraSpeedForFocusOnArmy() const { return _cameraSpeedForFocusOnArmy; }
  float CameraSpeedForFocusOnDirection() const { return _cameraSpeedForFocusOnDirection; }
  float CameraMaxSpeedForFocusOnArmy() const { return _cameraMaxSpeedForFocusOnArmy; }
  float CameraMaxSpeedForFocusOnDirection() const { return _cameraMaxSpeedForFocusOnDirection; }
  Vector3 CameraTargetPos() const { return cameraTragetPos; }
  Camera* CameraComponent() const { return _cameraComponent.get(); }

 private:
  void FocusOnArmy(const CameraTarget& player, float dt);
  void FocusOnMovementDirection(const CameraTarget& player, float dt);

  Ref<CameraTarget> _player;
  Ref<Camera> _cameraComponent;
  Ref<Transform> _playerMovementDirectionPoint;
  Vector3 _offsetToMovingPlayer = kOffsetToMovingPlayer;
  Vector3 _offsetToMovingPlayerInTransport = kOffsetToMovingPlayerInTransport;
  Vector3 _offsetToMovementDirection = kOffsetToMovementDirection;
  float _offsetToMovementDirectionX = 1.0f;
  float _cameraMaxSpeedForFocusOnArmy = 4.0f;
  float _cameraMaxSpeedForFocusOnDirection = 2.0f;
  float _cameraSpeedForFocusOnArmy = 0.0f;
  float _cameraSpeedForFocusOnDirection = 0.0f;
  Vector3 cameraTragetPos;
  bool _isPlayerMoving = false;
};
