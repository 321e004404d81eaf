/*
 * Checks the allow list that decides which addresses a web page service opens. SetAllowed drops
 * unusable entries with a warning, and Open refuses what is not on the list.
 */
#include <gtest/gtest.h>

#include "platform/outside/RecordingWebPages.h"
#include "platform/store/StoreTestSupport.h"

namespace {

TEST(WebPages, OpensOnlyAllowListedHttpAddresses) {
  RecordingWebPages web;
  store_test::LogCapture log;
  web.SetAllowed({"https://example.org/privacy", "http://example.org/support", "file:///etc/passwd",
                  "javascript:alert(1)", "https://", "https://example.org/a b"});
  EXPECT_EQ(log.At(Debug::Level::Warning).size(), 4u);  // the four entries that are not web addresses

  struct Case {
    const char* url;
    bool opens;
  };
  // Matching covers the whole address: an added query, http for https or an upper-case scheme is
  // enough for a refusal. The file and javascript entries were offered to SetAllowed above and
  // still do not open.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org/support", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/other", false},
      {"https://example.org/privacy?next=evil", false},
      {"http://example.org/privacy", false},
      {"HTTPS://example.org/privacy", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(web.Open(c.url), c.opens) << c.url;
  EXPECT_EQ(web.Opened(), (std::vector<std::string>{"https://example.org/privacy", "http://example.org/support"}));
}

TEST(WebPages, NothingOpensBeforeTheAllowListIsSet) {
  RecordingWebPages web;
  store_test::LogCapture log;
  EXPECT_FALSE(web.Open("https://example.org/privacy"));
  EXPECT_TRUE(web.Opened().empty());
  // The refused Open itself leaves one warning.
  EXPECT_EQ(log.At(Debug::Level::Warning).size(), 1u);
}

}  // namespace
