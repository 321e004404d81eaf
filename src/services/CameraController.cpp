/*
 * Moves the camera once per frame toward a target point chosen by one of two modes, army or
 * direction, each with its own eased speed. Setup supplies the references first; without a player,
 * LateUpdate and SetPosition leave the camera where it is.
 */
#include "services/CameraController.h"

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "services/CameraTarget.h"

void CameraController::Setup(CameraTarget* player, Camera* camera, Transform* movementDirectionPoint) {
  _player = player;
  _cameraComponent = camera;
  _playerMovementDirectionPoint = movementDirectionPoint;
}

void CameraController::LateUpdate() {
  CameraTarget* player = _player.get();
  if (!player) return;
  const float dt = Time::deltaTime();
  // A vehicle without steering input still uses the army mode, but with the larger transport
  // offset.
  if (player->InTransport() && player->WasStartMovement()) {
    _cameraSpeedForFocusOnArmy = 0.0f;
    FocusOnMovementDirection(*player, dt);
  } else {
    _cameraSpeedForFocusOnDirection = 0.0f;
    FocusOnArmy(*player, dt);
  }
}

void CameraController::FocusOnArmy(const CameraTarget& player, float dt) {
  const Vector3 offset = player.InTransport() ? _offsetToMovingPlayerInTransport : _offsetToMovingPlayer;
  cameraTragetPos = player.transform()->position() + offset;
  // The speed closes part of its gap to the maximum each frame: from 0 with dt 0.02 it becomes 4 *
  // 0.026 = 0.104.
  _cameraSpeedForFocusOnArmy = Mathf::Lerp(_cameraSpeedForFocusOnArmy, _cameraMaxSpeedForFocusOnArmy, dt * 1.3f);
  const Vector3 p = transform()->position();
  // The clamp prevents overshoot on long frames: speed 4 with dt 0.3 gives 1.2, cut to 1, which
  // lands exactly on the target.
  transform()->SetPosition(p + (cameraTragetPos - p) * Mathf::Clamp01(_cameraSpeedForFocusOnArmy * dt));
}

void CameraController::FocusOnMovementDirection(const CameraTarget& player, float dt) {
  // Replaces the initial x of -4, so the sideways lead follows the steering and stays within 1
  // unit for a unit direction.
  _offsetToMovementDirection.x = _offsetToMovementDirectionX * player.Direction().x;
  const Transform* point = _playerMovementDirectionPoint.get();
  const Vector3 anchor = point ? point->position() : player.transform()->position();
  cameraTragetPos = anchor + _offsetToMovementDirection;
  _cameraSpeedForFocusOnDirection =
      Mathf::Lerp(_cameraSpeedForFocusOnDirection, _cameraMaxSpeedForFocusOnDirection, dt * 0.65f);
  const Vector3 p = transform()->position();
  transform()->SetPosition(p + (cameraTragetPos - p) * Mathf::Clamp01(_cameraSpeedForFocusOnDirection * dt));
}

// Jumps to the on-foot offset without easing and leaves both speeds as they were.
void CameraController::SetPosition() {
  const CameraTarget* player = _player.get();
  if (!player) return;
  cameraTragetPos = player->transform()->position() + _offsetToMovingPlayer;
  transform()->SetPosition(cameraTragetPos);
}

void CameraController::Prepare() {
  transform()->SetParent(nullptr);
  if (Camera* camera = _cameraComponent.get()) camera->SetEnabled(true);
  gameObject()->SetActive(true);
}

void CameraController::Hide(Transform* player) {
  _isPlayerMoving = false;
  transform()->SetParent(player, false);
  transform()->SetLocalPosition(_offsetToMovingPlayer);
  if (Camera* camera = _cameraComponent.get()) camera->SetEnabled(false);
  gameObject()->SetActive(false);
}
