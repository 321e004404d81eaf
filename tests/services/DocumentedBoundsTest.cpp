/*
 * Feeds templates to the template checker and reads back the problems it lists. Both tests write
 * one JSON template at a time into a temporary folder, point TemplateCatalogue at that folder,
 * clear its cache and call Check. The first puts a field exactly on its documented minimum and
 * then just under it; the second makes a single change to a template that has just passed. The
 * assets root and the echo to stderr are static settings, so the closing lines of each test set
 * them again for whatever runs next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Layers.h"
#include "level/LevelLayoutTestData.h"
#include "level/TemplateKinds.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Reads from the source assets directly, so it still finds the shipped templates while the
// catalogue's root points at the temporary folder. If the file can't be opened, json::parse gets
// no input and throws, which fails the test.
json ShippedTemplate(const std::string& resourcePath) {
  std::ifstream in(std::string(EVACSQUAD_SOURCE_ASSETS) + "/templates/" + resourcePath + ".json");
  return json::parse(in);
}

// Each problem starts with its own line break, so the result can be appended straight to a failure
// message; without problems it is an empty string.
std::string Describe(const DataProblems& problems) {
  std::string text;
  for (const DataProblem& p : problems.all()) text += "\n  " + p.field + ": " + p.reason;
  return text;
}

// Every float field whose documented bound is not exact in binary (0.05, 0.1, 0.2), written at
// that bound, is accepted by its kind's reader; just below it, it is refused.
TEST(DocumentedBounds, FieldsAtTheirDocumentedMinimumAreAccepted) {
  struct Case {
    const char* kind;     // the template the field is put in
    const char* pointer;  // JSON pointer to the field
    // Kept as a double because that is what the JSON text carries. The float nearest to 0.1 is
    // about 0.1000000015, a little above the double 0.1, so a reader that compared the raw double
    // with a float bound would refuse the bound itself.
    double minimum;
    const char* field;  // as problems name it
  };
  const Case cases[] = {
      {"Level", "/enemiesSpawnPoints/0/spawnPeriodicity", 0.1, "enemiesSpawnPoints[0].spawnPeriodicity"},
      {"Level", "/enemiesSpawnPoints/0/hPMultiplier", 0.1, "enemiesSpawnPoints[0].hPMultiplier"},
      {"Level", "/evacuationPointScale", 0.2, "evacuationPointScale"},
      {"Level", "/lootableObjects/0/loadingTime", 0.1, "lootableObjects[0].loadingTime"},
      {"EnemyUnitsPrefabs/01_BaseZombie", "/colliderRadius", 0.05, "colliderRadius"},
      {"EnemyUnitsPrefabs/01_BaseZombie", "/colliderHeight", 0.1, "colliderHeight"},
      {"EnemyUnitsPrefabs/01_BaseZombie", "/agentRadius", 0.05, "agentRadius"},
      {"PlayerUnitsPrefabs/PlayerUnit_Pistol", "/bodyRadius", 0.05, "bodyRadius"},
      {"PlayerUnitsPrefabs/PlayerUnit_Pistol", "/bodyHeight", 0.1, "bodyHeight"},
      {"PlayerUnitsPrefabs/PlayerUnit_Pistol", "/agentRadius", 0.05, "agentRadius"},
      {"PlayerUnitsPrefabs/PlayerUnit_Pistol", "/agentAcceleration", 0.1, "agentAcceleration"},
  };
  TempDir assets;
  Layers::Register();
  TemplateKinds::RegisterAll();
  TemplateCatalogue::SetAssetsRoot(assets.path());
  Debug::SetEchoToStderr(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + c.pointer);
    // The kind doubles as the path of the shipped template, except for Level, which starts from
    // the layout built in memory.
    const bool isLevel = std::string(c.kind) == "Level";
    // One percent is far more than float rounding can hide: for a minimum of 0.1 the second value
    // is 0.099, which has to be refused.
    for (const double value : {c.minimum, c.minimum * 0.99}) {
      json data = isLevel ? SmallLayout() : ShippedTemplate(c.kind);
      data[json::json_pointer(c.pointer)] = value;
      assets.Write("templates/Checked.json", data.dump());
      // The same template name is used again with new content on every pass, so a copy cached from
      // the pass before must not answer for it.
      TemplateCatalogue::ClearCache();
      const DataProblems problems = TemplateCatalogue::Check("Checked");
      // Comparing doubles exactly is sound here, since the first value is a plain copy of the
      // minimum.
      if (value == c.minimum) {
        EXPECT_TRUE(problems.empty()) << Describe(problems);
      } else {
        EXPECT_TRUE(problems.Mentions(c.field)) << value << Describe(problems);
      }
    }
  }
  Debug::SetEchoToStderr(true);
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
}

// What the checker refuses, each change made alone to a template that passes: zombies without
// health, speed or size, positions beyond 1000 units, and fields it does not know, whose names
// it reports as a bounded excerpt.
TEST(DocumentedBounds, TheCheckerRefusesWhatNoGameCanUse) {
  // Much longer than any message may be; the row that uses it expects the first 64 letters
  // followed by the length, 100000.
  const std::string longName(100000, 'q');
  struct Case {
    const char* kind;
    std::string pointer;
    json value;
    std::string field;  // as the problem names it
  };
  // Assigning through a JSON pointer adds a missing key, which is how the unknown fields get in.
  // The two huge centres differ in kind: 1e30 still fits a float, while 1e300 is beyond the float
  // range of about 3.4e38. The spawn point is just one unit past the limit of 1000.
  const Case cases[] = {
      {"EnemyUnitsPrefabs/01_BaseZombie", "/health", 0, "health"},
      {"EnemyUnitsPrefabs/01_BaseZombie", "/speed", 0, "speed"},
      {"EnemyUnitsPrefabs/01_BaseZombie", "/bodyScale", json::array({1, 0, 1}), "bodyScale"},
      {"EnemyUnitsPrefabs/01_BaseZombie", "/bodyScale", json::array({1, -1, 1}), "bodyScale"},
      {"EnemyUnitsPrefabs/01_BaseZombie", "/" + longName, 1, std::string(64, 'q') + "... (100000 bytes)"},
      {"Bullets/Bullet_Pistol", "/lenght", 1, "lenght"},
      {"Level", "/buildings/0/center", json::array({1e30, 3, 10}), "buildings[0].center"},
      {"Level", "/buildings/0/center", json::array({1e300, 3, 10}), "buildings[0].center"},
      {"Level", "/spawnPoint", json::array({-20, 0, 1001}), "spawnPoint"},
      {"Level", "/buildings/0/height", 6, "buildings[0].height"},
  };
  TempDir assets;
  Layers::Register();
  TemplateKinds::RegisterAll();
  TemplateCatalogue::SetAssetsRoot(assets.path());
  Debug::SetEchoToStderr(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field.substr(0, 80));
    json data = std::string(c.kind) == "Level" ? SmallLayout() : ShippedTemplate(c.kind);
    TemplateCatalogue::ClearCache();
    assets.Write("templates/Checked.json", data.dump());
    // The untouched template has to pass first, otherwise a problem found afterwards could not be
    // put down to the one change.
    ASSERT_TRUE(TemplateCatalogue::Check("Checked").empty());
    data[json::json_pointer(c.pointer)] = c.value;
    assets.Write("templates/Checked.json", data.dump());
    TemplateCatalogue::ClearCache();
    const DataProblems problems = TemplateCatalogue::Check("Checked");
    EXPECT_TRUE(problems.Mentions(c.field)) << Describe(problems).substr(0, 400);
    // The excerpt of the long name is 64 + 18 = 82 characters, which leaves at most 217 for the
    // reason. Without the cut the field alone would take 100000.
    for (const DataProblem& p : problems.all()) EXPECT_LT(p.field.size() + p.reason.size(), 300u);
  }
  Debug::SetEchoToStderr(true);
  TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS);
}

}  // namespace
