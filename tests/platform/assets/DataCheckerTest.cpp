/*
 * Writes good and bad templates into a temporary assets folder and checks the problems reported
 * for them. CheckAll covers both the files found under templates and the paths it is told the game
 * requests, while Check looks at a single path. The assets root and the debug sink are static
 * state, so whatever a test changes there has to be put back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/assets/DataChecker.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"
#include "support/TempDir.h"

namespace {

// The kind exists to be checked; these tests never need an object built from it.
GameObject* BuildNothing(const TemplateReader&) { return nullptr; }

// Reading the field is the check: the reader records a problem when the value is outside 0 to 10,
// so the returned number is not needed.
void CheckSpeed(const TemplateReader& data) { data.Float("speed", 1.0f, 0.0f, 10.0f); }

struct DataCheckerTest : ::testing::Test {
  TempDir assets;
  DataCheckerTest() {
    TemplateCatalogue::RegisterKind("CheckedThing", &BuildNothing, &CheckSpeed);
    TemplateCatalogue::SetAssetsRoot(assets.path());
  }
  // Later tests would otherwise look for templates in a folder that has been removed.
  ~DataCheckerTest() override { TemplateCatalogue::SetAssetsRoot(EVACSQUAD_SOURCE_ASSETS); }
};

TEST_F(DataCheckerTest, EveryJsonFileUnderTemplatesIsAResourcePath) {
  assets.Write("templates/Bullets/Bullet_Pistol.json", "{}");
  assets.Write("templates/Transports/Buggy/Buggy_0.json", "{}");
  assets.Write("templates/Top.json", "{}");
  assets.Write("templates/Notes.txt", "not a template");
  assets.Write("other/Outside.json", "{}");
  // Paths are relative to templates, without the extension, and sorted: Top was written last but
  // comes before Transports. The text file and the file outside templates are left out.
  EXPECT_EQ(DataChecker::TemplatePaths(),
            (std::vector<std::string>{"Bullets/Bullet_Pistol", "Top", "Transports/Buggy/Buggy_0"}));
}

TEST_F(DataCheckerTest, ProblemsNameTheFileTheFieldAndTheReason) {
  assets.Write("templates/A/Good.json", R"({"kind": "CheckedThing", "speed": 5})");
  assets.Write("templates/A/TooFast.json", R"({"kind": "CheckedThing", "speed": 50})");
  assets.Write("templates/A/Broken.json", R"({"kind": )");
  assets.Write("templates/A/Stranger.json", R"({"kind": "NoSuchKind"})");
  // A/Missing is requested but has no file. The three bad files are not requested and are found by
  // looking through the folder.
  const DataProblems problems = DataChecker::CheckAll({"A/Good", "A/Missing"});
  struct Expected {
    const char* file;
    const char* field;
  };
  const Expected expected[] = {
      {"A/TooFast.json", "speed"}, {"A/Broken.json", "file"}, {"A/Stranger.json", "kind"}, {"A/Missing.json", "file"}};
  // Equal counts, together with a match for each expected entry, show that A/Good adds no problem.
  // The order of the problems is left open.
  ASSERT_EQ(problems.size(), std::size(expected));
  for (const Expected& e : expected) {
    bool found = false;
    for (const DataProblem& p : problems.all())
      found = found || (p.file.find(e.file) != std::string::npos && p.field == e.field && !p.reason.empty());
    EXPECT_TRUE(found) << e.file << " " << e.field;
  }
}

// A FIFO would block the start for ever if it were opened; it is named and never read.
TEST_F(DataCheckerTest, AFifoInPlaceOfATemplateIsRefusedUnread) {
  assets.Write("templates/A/Good.json", R"({"kind": "CheckedThing", "speed": 5})");
  ASSERT_EQ(mkfifo((assets / "templates/A/Pipe.json").c_str(), 0600), 0);
  const DataProblems problems = DataChecker::CheckAll({"A/Good", "A/Pipe"});
  // The pipe is both requested and present in the folder, yet it is reported once.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems.all().front().file.find("Pipe.json"), std::string::npos);
  EXPECT_EQ(problems.all().front().field, "file");
  EXPECT_NE(problems.all().front().reason.find("not a regular file"), std::string::npos);
  // Instantiation has to refuse the pipe as well; opening it for reading would wait for a writer
  // that never comes.
  EXPECT_EQ(TemplateCatalogue::Instantiate("A/Pipe", {}, Quaternion::identity()), nullptr);
}

// A kind of any length is named by a bounded excerpt, in the check and in the log.
TEST_F(DataCheckerTest, AnUnknownKindIsNamedAsABoundedExcerpt) {
  assets.Write("templates/A/Long.json", R"({"kind": ")" + std::string(5000, 'K') + R"("})");
  const DataProblems problems = TemplateCatalogue::Check("A/Long");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.all().front().field, "kind");
  EXPECT_LT(problems.all().front().reason.size(), 200u);
  std::vector<std::string> lines;
  // The sink is a plain function pointer, so the vector travels through the void pointer. The line
  // is copied because the view need not outlive the call.
  Debug::SetSink([](Debug::Level, std::string_view line,
                    void* out) { static_cast<std::vector<std::string>*>(out)->emplace_back(line); },
                 &lines);
  Debug::SetEchoToStderr(false);
  EXPECT_EQ(TemplateCatalogue::Instantiate("A/Long", {}, Quaternion::identity()), nullptr);
  Debug::SetEchoToStderr(true);
  // The sink points at the local vector and must be removed before the vector is destroyed.
  Debug::SetSink(nullptr, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  // The log line also carries the full file path, whose length depends on the temporary folder, so
  // it is allowed on top of the 200 characters.
  EXPECT_LT(lines.front().size(), 200u + (assets / "templates/A/Long.json").string().size());
}

// With no files and no requests there is nothing that could be wrong in itself, so emptiness has
// to be reported or the check would pass.
TEST_F(DataCheckerTest, AnEmptyAssetsFolderIsAProblem) { EXPECT_FALSE(DataChecker::CheckAll({}).empty()); }

}  // namespace
