/*
 * Starts the built game binary headless through the shell and judges each run by the JSON report
 * it leaves behind. RunLevelOne writes the input script into a temporary directory, runs the
 * binary with its data folder there and hands back the parsed report. A separate directory for
 * each run keeps stored progress and output apart, which the comparison of a recorded run with its
 * replay depends on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json RunLevelOne(const TempDir& dir, const std::string& script, const std::string& more = "") {
  std::string extra = more;
  if (!script.empty()) {
    dir.Write("walk.jsonl", script);
    extra += " --input '" + (dir / "walk.jsonl").string() + "'";
  }
  const std::string cmd = std::string(EVACSQUAD_BINARY) + " --headless --seconds 40 --data-dir '" +
                          (dir / "D").string() + "' --report '" + (dir / "R.json").string() + "'" + extra +
                          " 2>/dev/null";
  // A fatal ASSERT_ cannot be used in a function that returns a value, so a failed run is noted
  // here and execution goes on to the parse.
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  // With exceptions turned off, a missing or broken report parses to a discarded value, which the
  // callers' is_object checks catch.
  return nlohmann::json::parse(ReadFile(dir / "R.json"), nullptr, false);
}

// A new player walks up the first street towards the first spawn point and stands there.
TEST(LevelOneRun, ZombiesComeTheSquadShootsAndTheDropsAreCollected) {
  TempDir dir;
  const nlohmann::json report = RunLevelOne(dir, "{\"frame\":30,\"axes\":[0,1]}\n{\"frame\":250,\"axes\":[0,0]}\n");
  ASSERT_TRUE(report.is_object());
  EXPECT_GT(report["level"]["kills"].get<int>(), 0);
  EXPECT_GT(report["level"]["experience"].get<double>(), 0.0);
  EXPECT_EQ(report["squad"]["units"].size(), 1u);
  EXPECT_EQ(report["squad"]["units"][0]["class"], "Pistol");
  const std::string outbox = ReadFile(dir / "D/analytics/service-a.log");
  EXPECT_NE(outbox.find("Level started:Level 1:Class Stormtrooper\n"), std::string::npos);
  EXPECT_NE(outbox.find("Objective started:Level 1:Objective 1\n"), std::string::npos);
}

TEST(LevelOneRun, WithoutInputNothingSpawnsBeforeTheSquadsFirstStep) {
  TempDir dir;
  const nlohmann::json report = RunLevelOne(dir, "");
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["level"]["zombiesAlive"], 0);
  EXPECT_EQ(report["level"]["kills"], 0);
}

// A recorded run replays to the same fight, unit for unit, from the same seed.
TEST(LevelOneRun, ARecordedRunReplaysToTheSameResult) {
  TempDir first, second;
  const nlohmann::json recorded =
      RunLevelOne(first, "{\"frame\":30,\"axes\":[0.3,1]}\n{\"frame\":200,\"axes\":[0,0]}\n",
                  " --record '" + (first / "rec.jsonl").string() + "'");
  // The recording's text becomes the second directory's walk.jsonl, so the replay takes the same
  // path as a handwritten script.
  const nlohmann::json replayed = RunLevelOne(second, ReadFile(first / "rec.jsonl"));
  ASSERT_TRUE(recorded.is_object() && replayed.is_object());
  EXPECT_EQ(recorded["squad"], replayed["squad"]);
  EXPECT_EQ(recorded["level"], replayed["level"]);
}

}  // namespace
