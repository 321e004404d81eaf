// The command line of any arguments: the bytes split at zero bytes, one argument each.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "app/CommandLine.h"

// Builds an argument list as main would receive it and checks what Parse promises about the
// result. The bytes "ab", zero, zero, "c" become evacsquad, ab, an empty argument and c.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"evacsquad"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  // The last argument needs no closing zero, and a closing zero adds no empty argument after it.
  if (!current.empty()) arguments.push_back(current);
  std::vector<const char*> argv;
  // These pointers lead into the strings, so the argument list has to be complete before they are
  // taken.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  // The closing null follows the convention for argv and is left out of the count passed to Parse.
  argv.push_back(nullptr);

  const CommandLine::Result result = CommandLine::Parse(static_cast<int>(arguments.size()), argv.data());
  const RunOptions& o = result.options;
  // Options of a refused command line carry no promise, so only the message is checked.
  if (result.action == CommandLine::Action::Error) {
    fuzz::Require(!result.message.empty(), "a refused command line says why");
    return 0;
  }
  if (o.frames) fuzz::Require(*o.frames >= 0, "a frame count is not negative");
  if (o.seconds) fuzz::Require(std::isfinite(*o.seconds) && *o.seconds >= 0, "seconds are finite, not negative");
  if (o.frameTime) fuzz::Require(*o.frameTime >= 0.0001f && *o.frameTime <= 1.0f, "the frame time is sane");
  fuzz::Require(o.windowWidth >= 64 && o.windowWidth <= 16384 && o.windowHeight >= 64 && o.windowHeight <= 16384,
                "the window size is sane");
  for (const auto* path : {&o.dataDir, &o.assetsDir, &o.report, &o.screenshot, &o.record, &o.input})
    if (*path) fuzz::Require(!(*path)->empty(), "a path option holds a path");
  return 0;
}
