#pragma once

#include <string>
#include <vector>

#include "platform/assets/DataProblems.h"

// Checks the game's data files: every template under <assets>/templates (its file, its JSON,
// its kind and the kind's own checks) and that every resource path the game requests has one.
class DataChecker {
 public:
  // The resource path of every template file under the assets root, sorted
  // ("Levels/Level1" for <assets>/templates/Levels/Level1.json).
  static std::vector<std::string> TemplatePaths();
  // Every problem of every template, then one for each required path without a file. Templates
  // of kinds declared without a builder are listed in `unchecked` instead.
  static DataProblems CheckAll(const std::vector<std::string>& requiredPaths,
                               std::vector<std::string>* unchecked = nullptr);
};
