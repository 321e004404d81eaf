#pragma once

#include <filesystem>
#include <optional>

// Where the game keeps its files (the progress store, the analytics outboxes).
class DataFolder {
 public:
  static constexpr const char* kFolderName = "evacsquad";

  // In order: the override when one is given and not empty; $XDG_DATA_HOME/evacsquad when
  // XDG_DATA_HOME is an absolute path; $HOME/.local/share/evacsquad when HOME is set;
  // ./evacsquad-data otherwise.
  static std::filesystem::path Resolve(std::optional<std::filesystem::path> override);
};
