#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A headless run of the game binary in `dir`; returns its exit code.
int RunGame(const TempDir& dir, const std::string& options) {
  const std::string cmd = std::string(EVACSQUAD_BINARY) + " --headless --data-dir '" + (dir / "D").string() +
                          "' --report '" + (dir / "R.json").string() + "' " + options + " 2>'" +
                          (dir / "log.txt").string() + "'";
  return WEXITSTATUS(std::system(cmd.c_str()));
}

nlohmann::json Report(const TempDir& dir) { return nlohmann::json::parse(ReadFile(dir / "R.json"), nullptr, false); }

// The report without what the wall clock decides.
std::string Timeless(nlohmann::json report) {
  report.erase("realSeconds");
  return report.dump();
}

// A fresh store that starts the game at progression level `level`, as scripts/balance makes it.
void StartAtLevel(const TempDir& dir, int level) {
  std::filesystem::create_directories(dir / "D");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "D/progress.db").c_str(), &db), SQLITE_OK);
  const std::string sql =
      "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value NOT NULL);"
      "INSERT OR REPLACE INTO store VALUES('CurrentProgressionLevel', " +
      std::to_string(level) + ");";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST(PlayerBotRun, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
  TempDir runs[3];
  for (TempDir& dir : runs) ASSERT_EQ(RunGame(dir, "--autoplay --seconds 60 --seed 11"), 0);
  const std::string report = Timeless(Report(runs[0]));
  ASSERT_NE(report, "null");
  for (const TempDir& dir : runs) {
    EXPECT_EQ(Timeless(Report(dir)), report);
    EXPECT_EQ(ReadFile(dir / "D/analytics/service-a.log"), ReadFile(runs[0] / "D/analytics/service-a.log"));
    EXPECT_EQ(ReadFile(dir / "D/analytics/service-b.jsonl"), ReadFile(runs[0] / "D/analytics/service-b.jsonl"));
  }
  TempDir other;
  ASSERT_EQ(RunGame(other, "--autoplay --seconds 60 --seed 12"), 0);
  EXPECT_NE(Timeless(Report(other)), report);
}

// The bot plays only through the input: its recorded input, replayed without it, plays the same
// level to the same end.
TEST(PlayerBotRun, ItsRecordedInputReplaysWithoutItToTheSameLevel) {
  TempDir played, replayed;
  ASSERT_EQ(RunGame(played, "--autoplay --seconds 60 --seed 3 --record '" + (played / "bot.jsonl").string() + "'"), 0);
  ASSERT_EQ(RunGame(replayed, "--seconds 60 --seed 3 --input '" + (played / "bot.jsonl").string() + "'"), 0);
  const nlohmann::json a = Report(played);
  const nlohmann::json b = Report(replayed);
  ASSERT_TRUE(a.is_object() && b.is_object());
  EXPECT_GT(a["level"]["kills"].get<int>(), 0);
  EXPECT_EQ(a["squad"], b["squad"]);
  EXPECT_EQ(a["level"], b["level"]);
  EXPECT_EQ(a["levels"], b["levels"]);
}

// On the first layout the bot reaches the first objective's point, fights, gathers and answers the
// level-up cards by tapping one.
TEST(PlayerBotRun, ReachesTheFirstObjectiveKillsAndCollectsOnTheFirstLayout) {
  for (const int seed : {1, 2, 3}) {
    TempDir dir;
    ASSERT_EQ(RunGame(dir, "--autoplay --seconds 150 --seed " + std::to_string(seed)), 0);
    const nlohmann::json report = Report(dir);
    ASSERT_TRUE(report.is_object()) << seed;
    const nlohmann::json& level = report["levels"][0];
    EXPECT_EQ(level["progressionLevel"], 1) << seed;
    EXPECT_GT(level["kills"].get<int>(), 5) << seed;
    EXPECT_GT(level["dropsCollected"].get<int>(), 5) << seed;
    ASSERT_FALSE(report["bot"]["objectivePointsReached"].empty()) << seed;
    EXPECT_EQ(report["bot"]["objectivePointsReached"][0]["stage"], 1) << seed;
    EXPECT_EQ(report["bot"]["finish"], "") << seed;
    EXPECT_NE(ReadFile(dir / "D/analytics/service-a.log").find("Squad level up:Level 1:Squad level 2:Ability "),
              std::string::npos)
        << seed;
  }
}

// Past the first level the game starts in the lobby, which has no way into a level yet: the
// bot's run ends by itself, saying why, instead of standing there until the time limit.
TEST(PlayerBotRun, ARunItCannotPlayOnEndsSayingWhy) {
  TempDir dir;
  StartAtLevel(dir, 2);
  ASSERT_EQ(RunGame(dir, "--autoplay --seconds 600"), 0);
  const nlohmann::json report = Report(dir);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], 1);
  EXPECT_EQ(report["progressionLevel"], 2);
  EXPECT_EQ(report["bot"]["finish"], "no way on from the lobby");
  EXPECT_LT(report["gameSeconds"].get<double>(), 60.0);
}

TEST(PlayerBotRun, AutoplayAndAnInputScriptTogetherAreRefused) {
  TempDir dir;
  dir.Write("in.jsonl", "{\"frame\":1,\"axes\":[0,1]}\n");
  EXPECT_EQ(RunGame(dir, "--autoplay --input '" + (dir / "in.jsonl").string() + "'"), 2);
  EXPECT_NE(ReadFile(dir / "log.txt").find("--autoplay"), std::string::npos);
}

}  // namespace
