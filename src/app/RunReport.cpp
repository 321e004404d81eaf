#include "app/RunReport.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

bool RunReport::Write(const std::filesystem::path& file) const {
  nlohmann::json j;
  j["frames"] = frames;
  j["gameSeconds"] = gameSeconds;
  j["realSeconds"] = realSeconds;
  j["scene"] = scene;
  j["progressionLevel"] = progressionLevel;
  j["balances"] = {{"coins", coins}, {"tokens", tokens}};
  j["analyticsEvents"] = analyticsEvents;
  if (level.present) {
    j["level"] = {{"zombiesAlive", level.zombiesAlive},   {"kills", level.kills},
                  {"squadSize", level.squadSize},         {"squadLevel", level.squadLevel},
                  {"experience", level.experience},       {"experienceTotal", level.experienceTotal},
                  {"earnedCoins", level.earnedCoins},     {"earnedTokens", level.earnedTokens},
                  {"stage", level.stage}};
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file);
  if (!out) {
    Debug::Logf(Debug::Level::Error, "cannot write the report to ", file.string());
    return false;
  }
  out << j.dump(2) << "\n";
  return static_cast<bool>(out);
}
