#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class Canvas;
class GraphicRaycaster;
class MoveJoystick;

// The canvas that hosts the movement joystick of a level. Modal panels close it while shown.
class JoystickPanelScript : public Behaviour {
 public:
  static inline JoystickPanelScript* Instance = nullptr;
  static constexpr int kSortingOrder = 10;

  // Builds the panel: a full-screen canvas whose lower part is the joystick's input area.
  static JoystickPanelScript* Create();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OpenPanel();
  void ClosePanel();
  void Hide() { ClosePanel(); }
  MoveJoystick* GetMoveJoystick() const { return _moveJoystick.get(); }
  bool IsJoystickMoves() const;

 private:
  Ref<Canvas> _canvasComponent;
  Ref<GraphicRaycaster> _graphicRaycasterComponent;
  Ref<MoveJoystick> _moveJoystick;
};
