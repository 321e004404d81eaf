#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

// Runs the game binary headless on level 1 for 30 s of game time and reads its report.
nlohmann::json RunLevel1(const TempDir& dir, const std::string& extra) {
  const std::string cmd = std::string(EVACSQUAD_BINARY) + " --headless --seconds 30 --seed 7 --data-dir '" +
                          (dir / "D").string() + "' --report '" + (dir / "R.json").string() + "' " + extra + " 2>'" +
                          (dir / "log.txt").string() + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  std::ifstream in(dir / "R.json");
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(Level1Run, ZombiesWaitForTheSquadsFirstStep) {
  TempDir dir;
  const nlohmann::json report = RunLevel1(dir, "");
  ASSERT_TRUE(report.contains("level"));
  EXPECT_EQ(report["level"]["zombiesAlive"], 0);
  EXPECT_EQ(report["level"]["kills"], 0);
  const auto events = report["analyticsEvents"].get<std::vector<std::string>>();
  EXPECT_EQ(events.at(1), "Level started:Level 1:Class Stormtrooper");
  EXPECT_EQ(events.at(2), "Objective started:Level 1:Objective 1");
}

TEST(Level1Run, AtTheFirstSpawnPointTheSquadKillsAndCollects) {
  TempDir dir;
  // North from the start at (-53, -53) for 220 frames (about 29 units at the game's speed), then
  // standing about 8 units south of the first spawn point, inside its 15-unit start radius.
  dir.Write("walk.jsonl", "{\"frame\":30,\"axes\":[0,1]}\n{\"frame\":250,\"axes\":[0,0]}\n");
  const nlohmann::json report = RunLevel1(dir, "--input '" + (dir / "walk.jsonl").string() + "'");
  ASSERT_TRUE(report.contains("level"));
  const nlohmann::json& level = report["level"];
  EXPECT_GT(level["kills"].get<int>(), 0);
  EXPECT_GT(level["experienceTotal"].get<float>(), 0.0f);
  EXPECT_EQ(level["squadSize"], 1);
  EXPECT_EQ(level["stage"], 1);
}

}  // namespace
