#pragma once

#include "platform/input/DynamicJoystick.h"

// The movement joystick: the platform's dynamic joystick plus a touched flag and an autopilot
// that keeps the squad walking in its last direction for a moment after a finger was lifted
// while the game was paused (a level-up choice).
class MoveJoystick : public DynamicJoystick {
 public:
  // The squad's joystick: the first one created (the joystick panel hosts it) until it is destroyed.
  static inline MoveJoystick* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  bool IsJoystickMoves() const { return _isJoystickMoves; }
  bool IsMouseDown() const { return _isMouseDown; }
  bool IsAutopilotEnabled() const { return _isAutopilotEnabled; }

  void EnableAutopilot();
  void DisableAutopilot();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 private:
  Routine Autopilot();

  bool _isJoystickMoves = false;
  bool _isMouseDown = false;
  bool _isAutopilotEnabled = false;
  RoutineHandle _autopilotRoutine;
};
