/*
 * Lists the JSON files under the templates folder, runs the catalogue's check on each, then looks
 * up each required path in that list. Files are checked whether or not the game requests them; the
 * required paths only add problems for files that are absent.
 */
#include "platform/assets/DataChecker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/assets/TemplateCatalogue.h"

std::vector<std::string> DataChecker::TemplatePaths() {
  namespace fs = std::filesystem;
  const fs::path templates = TemplateCatalogue::AssetsRoot() / "templates";
  std::vector<std::string> paths;
  std::error_code error;
  // The error_code overloads end the walk on a missing folder or a failed step instead of
  // throwing, so the list can come back empty or partial.
  for (fs::recursive_directory_iterator it(templates, error), end; !error && it != end; it.increment(error)) {
    // Anything but a folder is listed, so that the check names a .json that is not a regular file.
    if (it->is_directory(error) || it->path().extension() != ".json") continue;
    fs::path relative = it->path().lexically_relative(templates);
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

DataProblems DataChecker::CheckAll(const std::vector<std::string>& requiredPaths, std::vector<std::string>* unchecked) {
  DataProblems problems;
  const std::vector<std::string> present = TemplatePaths();
  if (present.empty()) {
    problems.Add((TemplateCatalogue::AssetsRoot() / "templates").string(), "folder", "no template files found");
  }
  for (const std::string& path : present) {
    bool notChecked = false;
    problems.Append(TemplateCatalogue::Check(path, &notChecked));
    if (notChecked && unchecked) unchecked->push_back(path);
  }
  for (const std::string& path : requiredPaths) {
    // The binary search depends on the order TemplatePaths sorted by; the match is exact,
    // including case.
    if (std::binary_search(present.begin(), present.end(), path)) continue;
    const std::filesystem::path file = TemplateCatalogue::FileFor(path);
    problems.Add(file.empty() ? path : file.string(), "file", "the game requests this template but there is no file");
  }
  return problems;
}
