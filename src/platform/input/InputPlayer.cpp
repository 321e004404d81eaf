/*
 * Parses an input script into a list of entries sorted by frame and plays them into Input. Load
 * reads the whole file and passes it to Parse, which has ParseLine check each line that is not
 * blank and keeps its entries only when the whole line is usable. Feed then moves _next forward
 * through the list, queuing events and setting scripted axes as their frames come due. Parse
 * replaces the list and returns _next to the start, so it must run before the frames it is meant
 * to drive.
 */
#include "platform/input/InputPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace {

using nlohmann::json;

// A number that fits a float: 1e300 would become infinity, and a touch there would make every
// distance to it infinite.
bool ReadNumber(const json& object, const char* key, float* out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return false;
  const double value = it->get<double>();
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return false;
  *out = static_cast<float>(value);
  return true;
}

// Held axes are what a joystick could give: inside the unit disc, as DynamicJoystick keeps them.
// They are brought inside it before they become floats, which numbers such as 1e300 overflow.
bool ReadAxes(const json& value, Vector2* out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  double x = value[0].get<double>();
  double y = value[1].get<double>();
  // std::hypot does not overflow where squaring would: [1e300, 1e300] has a length of about
  // 1.41e300 and comes out as about (0.71, 0.71).
  const double length = std::hypot(x, y);
  if (length > 1.0) {
    x /= length;
    y /= length;
  }
  *out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// The type is read first because it decides which other fields matter: key events need a known key
// name, pointer events need x and y. On failure reason is set and out is left untouched.
bool ReadEvent(const json& item, InputEvent* out, std::string& reason) {
  using namespace InputScript;
  if (!item.is_object()) {
    reason = "an event is not an object";
    return false;
  }
  auto type = item.find(kType);
  if (type == item.end() || !type->is_string()) {
    reason = "an event has no \"type\"";
    return false;
  }
  const std::string& name = type->get_ref<const std::string&>();
  if (name == kKeyDown || name == kKeyUp) {
    auto key = item.find(kKey);
    KeyCode code =
        key != item.end() && key->is_string() ? KeyCodeFromName(key->get_ref<const std::string&>()) : KeyCode::None;
    if (code == KeyCode::None) {
      reason = "a key event has no known \"key\"";
      return false;
    }
    *out = {name == kKeyDown ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, code};
    return true;
  }
  InputEvent e;
  if (name == kDown) {
    e.type = InputEvent::Type::PointerDown;
  } else if (name == kMove) {
    e.type = InputEvent::Type::PointerMove;
  } else if (name == kUp) {
    e.type = InputEvent::Type::PointerUp;
  } else {
    reason = "unknown event type \"" + Debug::Excerpt(name) + "\"";
    return false;
  }
  if (!ReadNumber(item, kX, &e.position.x) || !ReadNumber(item, kY, &e.position.y)) {
    reason = "a pointer event needs numbers \"x\" and \"y\" that fit a float";
    return false;
  }
  auto id = item.find(kPointerId);
  // Without an "id" the event keeps pointer 0.
  if (id != item.end()) {
    // Ids past int would wrap onto another touch's.
    if (!id->is_number_integer() || (id->is_number_unsigned() && id->get<uint64_t>() > INT_MAX) ||
        (!id->is_number_unsigned() && (id->get<int64_t>() < INT_MIN || id->get<int64_t>() > INT_MAX))) {
      reason = "\"id\" is not an integer that fits an int";
      return false;
    }
    e.pointerId = id->get<int>();
  }
  *out = e;
  return true;
}

}  // namespace

// Returns true once the file is open, even if Parse skips lines; skippedLines tells those. On
// failure the entries and position of an earlier script stay as they were.
bool InputPlayer::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Debug::Logf(Debug::Level::Error, "Input script ", file.string(), ": cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Parse(text.str(), file.string());
  return true;
}

void InputPlayer::Parse(std::string_view text, std::string_view source) {
  _entries.clear();
  _next = 0;
  _skippedLines.clear();
  std::vector<Entry> lineEntries;
  std::string reason;
  int lineNumber = 0;
  std::size_t start = 0;
  // The bound includes text.size(), so text that ends in a newline gets one more, empty pass,
  // which the blank check drops. For "a\n" start goes 0, 2, 3 and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Blank lines are counted before they are skipped, so logged numbers match the file. Accepting
    // '\r' lets blank lines with Windows line endings pass as blank.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    lineEntries.clear();
    // ParseLine may have appended axes and some events before it meets a bad one. Collecting them
    // in lineEntries keeps half a line out of _entries.
    if (ParseLine(line, lineEntries, reason)) {
      _entries.insert(_entries.end(), lineEntries.begin(), lineEntries.end());
    } else {
      _skippedLines.push_back(lineNumber);
      Debug::Logf(Debug::Level::Warning, "Input script ", source, " line ", lineNumber, ": ", reason, "; line skipped");
    }
  }
  // The sort must be stable: entries of one frame have to keep file order, or a release could be
  // fed before its press.
  std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
}

bool InputPlayer::ParseLine(std::string_view line, std::vector<Entry>& out, std::string& reason) const {
  using namespace InputScript;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  json object = json::parse(line.begin(), line.end(), nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    reason = "not a JSON object";
    return false;
  }
  auto frame = object.find(kFrame);
  // A frame written as 12.0 is a float to the library and is refused. Unsigned values past the
  // int64_t range turn negative in this conversion and are refused as well.
  if (frame == object.end() || !frame->is_number_integer() || frame->get<int64_t>() < 0) {
    reason = "no \"frame\" number of 0 or more";
    return false;
  }
  Entry entry;
  entry.frame = frame->get<uint64_t>();

  // Axes are appended before the line's events, and the same entry is then reused for each event
  // with its kind changed. A line with neither field is valid and adds nothing.
  auto axes = object.find(kAxes);
  if (axes != object.end()) {
    if (axes->is_null()) {
      entry.kind = Entry::Kind::ReleaseAxes;
    } else if (ReadAxes(*axes, &entry.axes)) {
      entry.kind = Entry::Kind::HoldAxes;
    } else {
      reason = "\"axes\" is neither null nor two numbers";
      return false;
    }
    out.push_back(entry);
  }

  auto events = object.find(kEvents);
  if (events != object.end()) {
    if (!events->is_array()) {
      reason = "\"events\" is not a list";
      return false;
    }
    entry.kind = Entry::Kind::Event;
    for (const json& item : *events) {
      if (!ReadEvent(item, &entry.event, reason)) return false;
      out.push_back(entry);
    }
  }
  return true;
}

void InputPlayer::Feed(uint64_t frame) {
  // Comparing with <= catches up when frames were passed over: after Feed(9), Feed(12) also
  // delivers entries for 10 and 11. All those events then share one frame's queue and its limit.
  // Advancing _next as an entry is read means it is fed once.
  while (_next < _entries.size() && _entries[_next].frame <= frame) {
    const Entry& e = _entries[_next++];
    switch (e.kind) {
      case Entry::Kind::Event: Input::QueueEvent(e.event); break;
      case Entry::Kind::HoldAxes: Input::SetScriptedAxes(e.axes); break;
      case Entry::Kind::ReleaseAxes: Input::SetScriptedAxes(std::nullopt); break;
    }
  }
}
