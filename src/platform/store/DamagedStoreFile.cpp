/*
 * Renames a store file and its companions to a shared new name, as one group. It first looks for a
 * name that is free for the whole group, then moves the files one by one, and a failed move
 * triggers renaming the earlier ones back.
 */
#include "platform/store/DamagedStoreFile.h"

#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The link itself is examined, not its target, so a dangling symbolic link also counts as present.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// Checked up front because a rename can silently replace an existing file.
bool NameIsFree(const fs::path& target) {
  if (Exists(target)) return false;
  for (const char* suffix : DamagedStoreFile::kCompanionSuffixes) {
    if (Exists(WithSuffix(target, suffix))) return false;
  }
  return true;
}

}  // namespace

DamagedStoreFile::Result DamagedStoreFile::SetAside(const fs::path& file, int64_t unixSeconds) {
  Result result;
  const fs::path base = WithSuffix(file, (".damaged-" + std::to_string(unixSeconds)).c_str());
  for (int attempt = 1; attempt <= kMaxNameAttempts && result.target.empty(); ++attempt) {
    fs::path candidate = attempt == 1 ? base : WithSuffix(base, ("-" + std::to_string(attempt)).c_str());
    if (NameIsFree(candidate)) result.target = std::move(candidate);
  }
  if (result.target.empty()) {
    result.error = "no free name beside " + base.string();
    return result;
  }

  std::vector<std::pair<fs::path, fs::path>> moves;
  moves.emplace_back(file, result.target);
  for (const char* suffix : kCompanionSuffixes) {
    fs::path companion = WithSuffix(file, suffix);
    // The suffix is kept at the end of the new name, since SQLite finds a database's log by
    // appending "-wal" to the database's name.
    if (Exists(companion)) moves.emplace_back(std::move(companion), WithSuffix(result.target, suffix));
  }

  for (std::size_t i = 0; i < moves.size(); ++i) {
    std::error_code ec;
    fs::rename(moves[i].first, moves[i].second, ec);
    if (!ec) continue;
    result.error = "cannot move " + moves[i].first.string() + ": " + ec.message();
    // Walks back from the move before the failed one: if index 2 fails, 1 and then 0 are renamed
    // back.
    for (std::size_t undo = i; undo-- > 0;) {
      std::error_code ignored;
      fs::rename(moves[undo].second, moves[undo].first, ignored);
    }
    result.target.clear();
    return result;
  }
  result.moved = true;
  return result;
}
