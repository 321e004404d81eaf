#include "platform/assets/TemplateReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Integers are reported as written, however large, and refused when out of range.
TEST(TemplateReader, IntegersOutOfRangeAreReportedAsWritten) {
  struct Case {
    const char* json;
    const char* shown;  // in the problem, empty when accepted
  };
  const Case cases[] = {
      {"18446744073709551615", "18446744073709551615"},  // 2^64 - 1
      {"9223372036854775808", "9223372036854775808"},    // 2^63
      {"-9223372036854775808", "-9223372036854775808"}, {"2147483648", "2147483648"}, {"100", "100"}, {"7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const nlohmann::json object = nlohmann::json::parse(std::string("{\"count\": ") + c.json + "}");
    DataProblems problems;
    const TemplateReader reader(object, "T.json", &problems);
    const int value = reader.Int("count", 3, 0, 10);
    if (*c.shown == '\0') {
      EXPECT_EQ(value, 7);
      EXPECT_TRUE(problems.empty());
      continue;
    }
    EXPECT_EQ(value, 3);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.all().front().reason, std::string("value ") + c.shown + " is out of range [0, 10]");
  }
}

// Every unknown field is named in its report, one with an empty name too.
TEST(TemplateReader, UnknownFieldsAreNamedInTheirReports) {
  const nlohmann::json object = nlohmann::json::parse(R"({"kind": "Bullet", "": 1, "speeed": 2})");
  DataProblems problems;
  TemplateReader(object, "T.json", &problems).CheckKnownFields({"kind"});
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems.all()[0].field, "\"\"");
  EXPECT_EQ(problems.all()[1].field, "speeed");
  for (const DataProblem& problem : problems.all()) EXPECT_EQ(problem.reason, "unknown field");
}

}  // namespace
