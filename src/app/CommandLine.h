#pragma once

#include <string>

#include "app/RunOptions.h"

// Parses the command line. Unknown options and malformed values are errors with a message.
class CommandLine {
 public:
  enum class Action { Run, Help, Version, Error };
  struct Result {
    Action action = Action::Run;
    RunOptions options;
    std::string message;  // the error, for Action::Error
  };

  static Result Parse(int argc, const char* const* argv);
  static std::string HelpText();
};
