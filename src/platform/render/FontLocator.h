#pragma once

#include <filesystem>
#include <optional>

// Finds the interface font at run time (the game ships no font files): the file named by the
// EVACSQUAD_FONT environment variable if it exists (its "-Bold" sibling for bold, else itself),
// otherwise DejaVu Sans in the usual system folders.
class FontLocator {
 public:
  static constexpr const char* kEnvironmentVariable = "EVACSQUAD_FONT";

  static std::optional<std::filesystem::path> Find(bool bold);
};
