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
  if (player->InTransport() && player->WasStartMovement()) {
    _cameraSpeedForFocusOnArmy = 0.0f;
    FocusOnMovementDirection(dt);
  } else {
    _cameraSpeedForFocusOnDirection = 0.0f;
    FocusOnArmy(dt);
  }
}

void CameraController::FocusOnArmy(float dt) {
  const Vector3 offset = _player->InTransport() ? _offsetToMovingPlayerInTransport : _offsetToMovingPlayer;
  cameraTragetPos = _player->transform()->position() + offset;
  _cameraSpeedForFocusOnArmy = Mathf::Lerp(_cameraSpeedForFocusOnArmy, _cameraMaxSpeedForFocusOnArmy, dt * 1.3f);
  const Vector3 p = transform()->position();
  transform()->SetPosition(p + (cameraTragetPos - p) * Mathf::Clamp01(_cameraSpeedForFocusOnArmy * dt));
}

void CameraController::FocusOnMovementDirection(float dt) {
  _offsetToMovementDirection.x = _offsetToMovementDirectionX * _player->Direction().x;
  const Transform* point = _playerMovementDirectionPoint.get();
  const Vector3 anchor = point ? point->position() : _player->transform()->position();
  cameraTragetPos = anchor + _offsetToMovementDirection;
  _cameraSpeedForFocusOnDirection = Mathf::Lerp(_cameraSpeedForFocusOnDirection, _cameraMaxSpeedForFocusOnDirection, dt * 0.65f);
  const Vector3 p = transform()->position();
  transform()->SetPosition(p + (cameraTragetPos - p) * Mathf::Clamp01(_cameraSpeedForFocusOnDirection * dt));
}

void CameraController::SetPosition() {
  if (!_player) return;
  cameraTragetPos = _player->transform()->position() + _offsetToMovingPlayer;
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
