/*
 * Picks a font path by trying the file named in the configured environment variable first, then a
 * fixed list of folders in order. The variable's name is shared by the whole program and must be
 * set before Find for it to count.
 */
#include "platform/render/FontLocator.h"

#include <array>
#include <cstdlib>
#include <system_error>

#include "platform/core/Debug.h"

namespace {

bool IsFile(const std::filesystem::path& path) {
  // The error_code overload reports a failed lookup as false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

constexpr std::array<const char*, 4> kSystemFolders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                                       "/usr/share/fonts/dejavu", "/usr/local/share/fonts"};

std::string& Variable() {
  static std::string name;
  return name;
}

}  // namespace

void FontLocator::SetEnvironmentVariable(std::string_view name) { Variable() = name; }

const std::string& FontLocator::environmentVariable() { return Variable(); }

std::optional<std::filesystem::path> FontLocator::Find(bool bold) {
  const char* overridden = Variable().empty() ? nullptr : std::getenv(Variable().c_str());
  // A variable that is set but empty counts as unset and gives no warning.
  if (overridden && *overridden) {
    const std::filesystem::path path(overridden);
    if (IsFile(path)) {
      if (bold) {
        std::filesystem::path sibling = path;
        // For example, Game.ttf gives Game-Bold.ttf in the same folder.
        sibling.replace_filename(path.stem().string() + "-Bold" + path.extension().string());
        if (IsFile(sibling)) return sibling;
      }
      return path;
    }
    Debug::Logf(Debug::Level::Warning, "Font: ", Variable(), "=", overridden,
                " is not a file; looking in the system folders");
  }
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* folder : kSystemFolders) {
    std::filesystem::path path = std::filesystem::path(folder) / name;
    if (IsFile(path)) return path;
  }
  return std::nullopt;
}
