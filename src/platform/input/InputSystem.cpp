/*
 * Feeds the source ahead of Input::BeginFrame, so that its events take effect this frame instead
 * of the next.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSource.h"
#include "platform/time/Time.h"

void InputSystem::OnInput() {
  if (_source) _source->Feed(Time::frameCount());
  Input::BeginFrame();
}

void InputSystem::OnEndOfFrame() {
  if (_recorder) _recorder->RecordFrame(Time::frameCount());
}
