/*
 * Turns a filled-in run summary into one JSON object and saves it as indented text. The whole tree
 * is built in memory before the file is opened. The squad, level and bot sections are added only
 * when their present flag is set, so a reader of the report must test for those keys, while
 * "levels" is written even when no level was played.
 */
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
  // The JSON library reads a braced list as an object when every element is a pair starting with a
  // string, and as an array otherwise: this becomes an object, while the three floats of a
  // position below stay an array.
  j["balances"] = {{"coins", coins}, {"tokens", tokens}};
  j["analyticsEvents"] = analyticsEvents;
  if (squad.present) {
    // Made an array explicitly: a default json value is null, so a squad without units would give
    // null instead of [].
    nlohmann::json units = nlohmann::json::array();
    for (const SquadUnitReport& u : squad.units)
      units.push_back({{"class", u.weaponClass},
                       {"health", u.health},
                       {"maxHealth", u.maxHealth},
                       {"position", {u.x, u.y, u.z}},
                       {"roundsLeft", u.roundsLeft},
                       {"magazineSize", u.magazineSize},
                       {"killed", u.killed}});
    j["squad"] = {{"position", {squad.x, squad.y, squad.z}},
                  {"level", squad.level},
                  {"experience", squad.experience},
                  {"requiredExperience", squad.requiredExperience},
                  {"coins", squad.coins},
                  {"tokens", squad.tokens},
                  {"units", units}};
  }
  if (level.present) {
    j["level"] = {{"zombiesAlive", level.zombiesAlive},
                  {"kills", level.kills},
                  {"squadSize", level.squadSize},
                  {"squadLevel", level.squadLevel},
                  {"experience", level.experience},
                  {"experienceTotal", level.experienceTotal},
                  {"earnedCoins", level.earnedCoins},
                  {"earnedTokens", level.earnedTokens},
                  {"stage", level.stage}};
  }
  nlohmann::json played = nlohmann::json::array();
  for (const LevelResultReport& l : levels)
    played.push_back({{"progressionLevel", l.progressionLevel},
                      {"result", l.result},
                      {"gameSeconds", l.gameSeconds},
                      {"kills", l.kills},
                      {"squadLevel", l.squadLevel},
                      {"soldiersJoined", l.soldiersJoined},
                      {"soldiersLost", l.soldiersLost},
                      {"dropsCollected", l.dropsCollected}});
  j["levels"] = played;
  if (bot.present) {
    nlohmann::json reached = nlohmann::json::array();
    for (const BotReport::Reached& r : bot.objectivePointsReached)
      reached.push_back({{"level", r.level}, {"stage", r.stage}, {"gameSeconds", r.gameSeconds}});
    j["bot"] = {{"finish", bot.finish},
                {"taps", bot.taps},
                {"unansweredButtons", bot.unansweredButtons},
                {"objectivePointsReached", reached}};
  }
  // With an error code the call reports a failure instead of throwing. The code is not read,
  // because a folder that is still missing makes the open below fail, and that is logged.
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
