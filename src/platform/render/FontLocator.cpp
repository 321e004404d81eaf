#include "platform/render/FontLocator.h"

#include <array>
#include <cstdlib>
#include <system_error>

#include "platform/core/Debug.h"

namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

constexpr std::array<const char*, 4> kSystemFolders = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts"};

}  // namespace

std::optional<std::filesystem::path> FontLocator::Find(bool bold) {
  if (const char* overridden = std::getenv(kEnvironmentVariable); overridden && *overridden) {
    const std::filesystem::path path(overridden);
    if (IsFile(path)) {
      if (bold) {
        std::filesystem::path sibling = path;
        sibling.replace_filename(path.stem().string() + "-Bold" + path.extension().string());
        if (IsFile(sibling)) return sibling;
      }
      return path;
    }
    Debug::Logf(Debug::Level::Warning, "Font: ", kEnvironmentVariable, "=", overridden,
                " is not a file; looking in the system folders");
  }
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* folder : kSystemFolders) {
    std::filesystem::path path = std::filesystem::path(folder) / name;
    if (IsFile(path)) return path;
  }
  return std::nullopt;
}
