/*
 * Writes applied input as JSON Lines that InputPlayer can read back. RecordFrame takes its events
 * from Input::frameEvents, so it must run after BeginFrame and before the next one, and it sees
 * moves already merged and contradictory events already gone. It keeps the last scripted axes in
 * _lastAxes to notice changes, and a frame with neither events nor such a change writes no line.
 */
#include "platform/input/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/input/DynamicJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace {

nlohmann::ordered_json EventToJson(const InputEvent& e) {
  using namespace InputScript;
  // The ordered variant keeps fields in the order they are inserted, so "type" comes first.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  switch (e.type) {
    case InputEvent::Type::PointerDown: j[kType] = kDown; break;
    case InputEvent::Type::PointerMove: j[kType] = kMove; break;
    case InputEvent::Type::PointerUp: j[kType] = kUp; break;
    case InputEvent::Type::KeyDown: j[kType] = kKeyDown; break;
    case InputEvent::Type::KeyUp: j[kType] = kKeyUp; break;
  }
  if (e.isPointer()) {
    j[kPointerId] = e.pointerId;
    j[kX] = e.position.x;
    j[kY] = e.position.y;
  } else {
    j[kKey] = std::string(KeyCodeName(e.key));
  }
  return j;
}

}  // namespace

bool InputRecorder::Open(const std::filesystem::path& file) {
  // Opening a stream that is already open fails, so an earlier recording is closed first.
  Close();
  _out.open(file, std::ios::out | std::ios::trunc);
  if (!_out.is_open()) {
    Debug::Logf(Debug::Level::Error, "Input recording: cannot write ", file.string());
    return false;
  }
  _lastAxes = Input::scriptedAxes();
  return true;
}

void InputRecorder::Close() {
  if (_out.is_open()) _out.close();
}

void InputRecorder::RecordFrame(uint64_t frame) {
  if (!_out.is_open()) return;
  std::span<const InputEvent> events = Input::frameEvents();
  std::optional<Vector2> axes = Input::scriptedAxes();
  // Going from no axes to (0, 0) counts as a change, since held zeros still override the
  // joysticks. The values are compared only when both sides hold one.
  bool axesChanged = axes.has_value() != _lastAxes.has_value() || (axes && !(*axes == *_lastAxes));
  if (events.empty() && !axesChanged) return;
  _lastAxes = axes;

  using namespace InputScript;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line[kFrame] = frame;
  if (!events.empty()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const InputEvent& e : events) list.push_back(EventToJson(e));
    line[kEvents] = std::move(list);
  }
  if (axesChanged)
    line[kAxes] = axes ? nlohmann::ordered_json::array({axes->x, axes->y}) : nlohmann::ordered_json(nullptr);
  if (const DynamicJoystick* joystick = DynamicJoystick::Active()) {
    Vector2 read = joystick->Direction();
    line[kJoystick] = nlohmann::ordered_json::array({read.x, read.y});
  }
  _out << line.dump() << '\n';
}
