#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/math/Vector2.h"

// Feeds an input script (format in InputScript.h) into Input at the frames it names, so that a
// recorded run replays exactly, windowed or headless. Reading allocates; feeding does not.
class InputPlayer : public InputSource {
 public:
  // Reads a script file; false (logged) when the file cannot be read. Unreadable lines are
  // logged with their number and skipped.
  bool Load(const std::filesystem::path& file);
  // Reads a script from text; `source` names it in log lines.
  void Parse(std::string_view text, std::string_view source);

  // Queues into Input everything the script holds for frames up to `frame` not yet fed; call
  // once per frame, before Input::BeginFrame.
  void Feed(uint64_t frame) override;

  bool finished() const { return _next >= _entries.size(); }
  // Line numbers (from 1) that were skipped.
  const std::vector<int>& skippedLines() const { return _skippedLines; }

 private:
  struct Entry {
    enum class Kind : uint8_t { Event, HoldAxes, ReleaseAxes };
    uint64_t frame = 0;
    Kind kind = Kind::Event;
    InputEvent event;
    Vector2 axes;
  };

  // Appends the entries of one line; false with a reason when the line is not usable.
  bool ParseLine(std::string_view line, std::vector<Entry>& out, std::string& reason) const;

  std::vector<Entry> _entries;
  std::size_t _next = 0;
  std::vector<int> _skippedLines;
};
