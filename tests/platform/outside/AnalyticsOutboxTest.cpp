/*
 * Checks the analytics services that append events to files in an "analytics" folder under a given
 * directory, one event per line. The tests report events, read the file back and compare its
 * lines, with names and parameters that hold quotes, line breaks, backslashes and bad bytes.
 * Opening a service on the same directory again must add to the file and not replace it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "platform/outside/FileAnalyticsServiceA.h"
#include "platform/outside/FileAnalyticsServiceB.h"
#include "platform/store/StoreTestSupport.h"

namespace {

using store_test::TempDir;

// Reads in binary so that bytes arrive unchanged. A file that cannot be opened gives an empty
// list, and a final line break adds no empty entry.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FileAnalyticsServiceB, WritesOneValidJsonObjectPerLineWithParamsAsText) {
  // The parameters are not all valid JSON: one has unescaped quotes inside a name, another a raw
  // line break. They must therefore be stored as a string and not as a nested object.
  const std::vector<std::pair<std::string, std::string>> events = {
      {"Level started", R"({"Level 3":"Class Pistol"})"},
      {"Loot collected", R"({"Level 2":"Container Crate "big""})"},  // a quote inside a name
      {"Tutorial started", R"({"":""})"},
      {"Line\nbreak", "{\"Level 1\":\"two\nlines\\\"}"},
      {"Bad bytes", "{\"Level 1\":\"\xff\xfe\"}"},
  };
  TempDir dir;
  {
    FileAnalyticsServiceB service(dir.Path());
    for (const auto& [name, params] : events) service.ReportEvent(name, params);
  }
  {
    // A later run appends to the same outbox.
    FileAnalyticsServiceB service(dir.Path());
    service.ReportEvent("Game loaded", R"({"Level 1":""})");
  }

  const std::vector<std::string> lines = Lines(dir.Path() / "analytics" / "service-b.jsonl");
  ASSERT_EQ(lines.size(), events.size() + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // With exceptions turned off, a bad line gives a discarded value, so the test can print the
    // line that failed.
    const nlohmann::json object = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_FALSE(object.is_discarded()) << lines[i];
    ASSERT_TRUE(object.is_object());
    EXPECT_EQ(object.size(), 2u);
    ASSERT_TRUE(object["event"].is_string());
    ASSERT_TRUE(object["params"].is_string()) << lines[i];
    // The last line comes from the later run and has no entry in events. Bytes that are not valid
    // UTF-8 cannot come back unchanged from JSON text, so that case is checked only for form.
    if (i + 1 < lines.size() && events[i].first != "Bad bytes") {
      EXPECT_EQ(object["event"].get<std::string>(), events[i].first);
      EXPECT_EQ(object["params"].get<std::string>(), events[i].second);
    }
  }
  EXPECT_EQ(nlohmann::json::parse(lines.back())["event"], "Game loaded");
}

TEST(FileAnalyticsServiceA, WritesOneDesignEventPerLine) {
  TempDir dir;
  {
    FileAnalyticsServiceA service(dir.Path());
    service.Initialize();
    service.NewDesignEvent("Level started:Level 3:Class Pistol");
    // A raw line break would split the event in two, so it is expected back as \n, and the
    // backslash doubled.
    service.NewDesignEvent("Loot collected:Level 2:Container two\nlines\\");
    service.NewDesignEvent("Tutorial started:");
  }
  FileAnalyticsServiceA later(dir.Path());
  later.NewDesignEvent("Game loaded:Level 1");

  // The later service is still open here, so its line has to be in the file before it is
  // destroyed.
  EXPECT_EQ(Lines(dir.Path() / "analytics" / "service-a.log"),
            (std::vector<std::string>{"Level started:Level 3:Class Pistol",
                                      "Loot collected:Level 2:Container two\\nlines\\\\",
                                      "Tutorial started:", "Game loaded:Level 1"}));
}

TEST(FileAnalyticsService, AnOutboxThatCannotBeOpenedDropsEventsWithOneError) {
  TempDir dir;
  // A plain file takes the folder's name, so the outbox cannot be created below it.
  store_test::WriteBytes(dir.Path() / "analytics", "a file where the folder should be");
  store_test::LogCapture log;
  FileAnalyticsServiceB service(dir.Path());
  service.ReportEvent("Level started", "{}");
  service.ReportEvent("Level completed", "{}");
  EXPECT_EQ(log.At(Debug::Level::Error).size(), 1u);
}

}  // namespace
