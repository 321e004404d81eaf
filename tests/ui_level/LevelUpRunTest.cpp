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

// A new player walks up to the first spawn point, holds it, then turns into the next street,
// while tapping the middle of the screen now and then: once the squad levels up, one of those
// taps lands on the middle card as soon as the cards take input.
std::string WalkAndTapScript() {
  std::string script =
      "{\"frame\":30,\"axes\":[0,1]}\n{\"frame\":250,\"axes\":[0,0]}\n{\"frame\":1400,\"axes\":[0,1]}\n"
      "{\"frame\":1460,\"axes\":[1,0]}\n{\"frame\":1700,\"axes\":[0,0]}\n";
  for (int frame = 1300; frame < 3300; frame += 10)
    script += "{\"frame\":" + std::to_string(frame) +
              ",\"events\":[{\"type\":\"down\",\"x\":270,\"y\":480},{\"type\":\"up\",\"x\":270,\"y\":480}]}\n";
  return script;
}

TEST(LevelUpRun, TheSquadLevelsUpInLevelOneAndATappedCardIsAppliedAndReported) {
  TempDir dir;
  dir.Write("walk.jsonl", WalkAndTapScript());
  const std::string cmd = std::string(EVACSQUAD_BINARY) + " --headless --seconds 60 --data-dir '" +
                          (dir / "D").string() + "' --report '" + (dir / "R.json").string() + "' --input '" +
                          (dir / "walk.jsonl").string() + "' 2>/dev/null";
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "R.json"), nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_GE(report["level"]["squadLevel"].get<int>(), 2);
  // The pick resumed the game: its clock ran to the end of the run.
  EXPECT_GT(report["gameSeconds"].get<double>(), 59.0);

  const std::string outbox = ReadFile(dir / "D/analytics/service-a.log");
  const std::string line = "\nSquad level up:Level 1:Squad level 2:Ability ";
  const std::size_t at = outbox.find(line);
  ASSERT_NE(at, std::string::npos) << outbox;
  const std::string title = outbox.substr(at + line.size(), outbox.find('\n', at + 1) - at - line.size());
  EXPECT_FALSE(title.empty()) << "the middle card offers a squad ability, which has a title";
  EXPECT_NE(
      ReadFile(dir / "D/analytics/service-b.jsonl")
          .find("{\"event\":\"Squad level up\",\"params\":\"{\\\"Level 1\\\":{\\\"Squad level 2\\\":\\\"Ability " +
                title + "\\\"}}\"}"),
      std::string::npos);
}

}  // namespace
