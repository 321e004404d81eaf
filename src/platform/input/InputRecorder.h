#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/math/Vector2.h"

// Writes the input of a run as an input script (format in InputScript.h): one line for every
// frame in which input arrived or the scripted axes changed, with the first enabled joystick's
// axes at the end of that frame. Recording allocates while it writes a line; it is a tool for
// development runs and tests.
class InputRecorder {
 public:
  // False (logged) when the file cannot be opened for writing.
  bool Open(const std::filesystem::path& file);
  void Close();
  bool isOpen() const { return _out.is_open(); }

  // Records what Input applied in frame `frame`; call once per frame, at its end.
  void RecordFrame(uint64_t frame);

 private:
  std::ofstream _out;
  std::optional<Vector2> _lastAxes;
};
