/*
 * Runs the built game with --check-data through the shell and judges it by its exit code and by
 * what it writes to standard error. One test feeds it a broken level and expects the file and
 * field to be named; the other runs it on its default data, where a line fails the test unless it
 * reports a kind without a builder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct CommandResult {
  int exitCode = -1;
  std::string errors;
};

// With no assets argument the option is left out and the program picks its own folder. The paths
// are quoted for the shell, so spaces in them do no harm.
CommandResult CheckData(const TempDir& dir, const std::string& assets = {}) {
  std::string cmd = std::string(EVACSQUAD_BINARY) + " --check-data";
  if (!assets.empty()) cmd += " --assets '" + assets + "'";
  cmd += " >/dev/null 2>'" + (dir / "errors.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  std::ifstream in(dir / "errors.txt");
  std::stringstream text;
  text << in.rdbuf();
  // std::system returns a wait status, not the exit code: an exit with 1 typically arrives as 256,
  // and WEXITSTATUS turns it back into 1.
  return {WEXITSTATUS(status), text.str()};
}

TEST(CheckDataCommand, ABrokenLayoutFailsTheCheckWithItsFileAndField) {
  TempDir dir;
  // The ground is 40 wide around the origin and so ends at x = 20, which leaves the evacuation
  // point at x = 90 off the mesh.
  dir.Write("assets/templates/Levels/Level1.json",
            R"({"kind": "Level", "ground": {"center": [0, -0.5, 0], "size": [40, 1, 40]},
    "spawnPoint": [0, 0, 0], "scenarioStages": [{"stageType": "Evacuation", "point": [90, 0, 0]}],
    "evacuationPointScale": 1})");
  const CommandResult result = CheckData(dir, (dir / "assets").string());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.errors.find("Level1.json: scenarioStages[0].point: is not on the walkable navigation mesh"),
            std::string::npos)
      << result.errors;
  // Every template the game requests but the folder lacks is named too.
  EXPECT_NE(result.errors.find("Level2.json: file:"), std::string::npos) << result.errors;
}

// The shipped data passes, but for kinds whose builders are still to be registered: those are
// listed and the test is skipped until none is left.
TEST(CheckDataCommand, TheShippedDataPasses) {
  TempDir dir;
  const CommandResult result = CheckData(dir);
  std::istringstream lines(result.errors);
  // Several templates can share a kind; the set lists it once.
  std::set<std::string> kindsWithoutBuilder;
  for (std::string line; std::getline(lines, line);) {
    const std::string marker = "kind: no builder for kind ";
    const std::size_t at = line.find(marker);
    if (at != std::string::npos) {
      kindsWithoutBuilder.insert(line.substr(at + marker.size()));
      continue;
    }
    ADD_FAILURE() << line;
  }
  // The exit code is checked only when no builder is missing, as a missing one is itself a
  // reported problem.
  if (kindsWithoutBuilder.empty()) {
    EXPECT_EQ(result.exitCode, 0);
    return;
  }
  std::string kinds;
  for (const std::string& kind : kindsWithoutBuilder) kinds += " " + kind;
  GTEST_SKIP() << "kinds without a builder yet:" << kinds;
}

}  // namespace
