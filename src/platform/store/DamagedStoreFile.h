#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Moves a store file that cannot be used out of the way, together with its -wal and -shm
// companions, so that a fresh store can take its place and the old bytes stay for inspection.
class DamagedStoreFile {
 public:
  struct Result {
    bool moved = false;
    std::filesystem::path target;  // where the file now is, when moved
    std::string error;             // why nothing was moved, otherwise
  };

  // Renames `file` to "<file name>.damaged-<unixSeconds>", adding "-2", "-3", ... when a file of
  // that name (or of its companions) already exists: nothing is ever overwritten. Either every
  // present file is moved or, on failure, every one is left where it was.
  static Result SetAside(const std::filesystem::path& file, int64_t unixSeconds);

  static constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};
  static constexpr int kMaxNameAttempts = 1000;
};
