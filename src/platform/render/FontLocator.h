#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Finds the interface font at run time (the game ships no font files): the file named by the
// program's font variable, when it set one and the variable names a file (its "-Bold" sibling for
// bold, else itself), otherwise DejaVu Sans in the usual system folders.
class FontLocator {
 public:
  // The environment variable that may name the font file; empty (the default) for none.
  static void SetEnvironmentVariable(std::string_view name);
  static const std::string& environmentVariable();

  static std::optional<std::filesystem::path> Find(bool bold);
};
