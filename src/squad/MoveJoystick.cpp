#include "squad/MoveJoystick.h"

#include "core/GameConstValues.h"
#include "core/GameManager.h"

void MoveJoystick::Awake() {
  if (!Instance) Instance = this;
}

void MoveJoystick::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MoveJoystick::OnPointerDown(const PointerEventData& data) {
  DynamicJoystick::OnPointerDown(data);
  if (!IsTouched()) return;
  _isMouseDown = true;
  _isJoystickMoves = true;
}

void MoveJoystick::OnPointerUp(const PointerEventData& data) {
  if (!IsOwnPointer(data)) return;
  _isMouseDown = false;
  _isJoystickMoves = false;
  const bool paused = GameManager::Instance && GameManager::Instance->IsPaused();
  if (!paused) {
    DynamicJoystick::OnPointerUp(data);
    return;
  }
  // Paused: the input stays as it was and the autopilot carries it past the pause.
  EndTouch();
  if (Horizontal() == 0.0f && Vertical() == 0.0f) return;
  EnableAutopilot();
}

void MoveJoystick::EnableAutopilot() {
  _isAutopilotEnabled = true;
  StopRoutine(_autopilotRoutine);
  _autopilotRoutine = StartRoutine(Autopilot());
}

void MoveJoystick::DisableAutopilot() {
  _isAutopilotEnabled = false;
  StopRoutine(_autopilotRoutine);
}

Routine MoveJoystick::Autopilot() {
  // Game time: the wait only runs once the pause has ended.
  co_await GameConstValues::WaitTimeFor_AutoStopAfterLevelUp;
  if (!_isMouseDown) ResetInput();
  _isAutopilotEnabled = false;
}
