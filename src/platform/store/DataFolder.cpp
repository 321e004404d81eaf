#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <string>

namespace {

// An unset variable and an empty one mean the same.
std::optional<std::filesystem::path> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::string_view name, std::optional<std::filesystem::path> override) {
  if (override && !override->empty()) return *override;
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  if (auto xdgDataHome = Variable("XDG_DATA_HOME"); xdgDataHome && xdgDataHome->is_absolute()) {
    return *xdgDataHome / name;
  }
  if (auto home = Variable("HOME")) return *home / ".local" / "share" / name;
  return std::filesystem::path(".") / (std::string(name) + "-data");
}
