#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Where a program keeps its files (the progress store, the analytics outboxes).
class DataFolder {
 public:
  // In order: the override when one is given and not empty; $XDG_DATA_HOME/<name> when
  // XDG_DATA_HOME is an absolute path; $HOME/.local/share/<name> when HOME is set;
  // ./<name>-data otherwise. `name` is the program's folder name (one path component).
  static std::filesystem::path Resolve(std::string_view name, std::optional<std::filesystem::path> override);
};
