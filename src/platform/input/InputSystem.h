#pragma once

#include "platform/object/EngineSystem.h"

class InputRecorder;
class InputSource;

// Input's part of the frame; the engine runs it before every system that reads input (the interface).
//   OnInput: the source (if any: an input script, the player bot) queues its input for this
//            frame, then Input applies every queued event (Input::BeginFrame).
//   OnEndOfFrame: the recorder (if any) writes what this frame received.
// Frames are numbered by Time::frameCount(). Neither source nor recorder is owned.
class InputSystem : public EngineSystem {
 public:
  void SetSource(InputSource* source) { _source = source; }
  void SetRecorder(InputRecorder* recorder) { _recorder = recorder; }

  void OnInput() override;
  void OnEndOfFrame() override;

 private:
  InputSource* _source = nullptr;
  InputRecorder* _recorder = nullptr;
};
