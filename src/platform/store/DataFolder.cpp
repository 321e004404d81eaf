#include "platform/store/DataFolder.h"

#include <cstdlib>

namespace {

// An unset variable and an empty one mean the same.
std::optional<std::filesystem::path> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::optional<std::filesystem::path> override) {
  if (override && !override->empty()) return *override;
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  if (auto xdgDataHome = Variable("XDG_DATA_HOME"); xdgDataHome && xdgDataHome->is_absolute()) {
    return *xdgDataHome / kFolderName;
  }
  if (auto home = Variable("HOME")) return *home / ".local" / "share" / kFolderName;
  return std::filesystem::path(".") / "evacsquad-data";
}
