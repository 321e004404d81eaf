#pragma once

#include "platform/object/EngineSystem.h"

class InputPlayer;
class InputRecorder;

// Input's part of the frame; the engine runs it before every system that reads input (the interface).
//   OnInput: the player (if any) queues the script's events for this frame, then Input applies
//            every queued event (Input::BeginFrame).
//   OnEndOfFrame: the recorder (if any) writes what this frame received.
// Frames are numbered by Time::frameCount(). Neither player nor recorder is owned.
class InputSystem : public EngineSystem {
 public:
  void SetPlayer(InputPlayer* player) { _player = player; }
  void SetRecorder(InputRecorder* recorder) { _recorder = recorder; }

  void OnInput() override;
  void OnEndOfFrame() override;

 private:
  InputPlayer* _player = nullptr;
  InputRecorder* _recorder = nullptr;
};
