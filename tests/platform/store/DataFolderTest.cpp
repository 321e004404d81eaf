/*
 * Checks the order in which the data folder is chosen: a non-empty override, an absolute
 * XDG_DATA_HOME, HOME, then a folder under the working directory. Each case sets or unsets both
 * variables through ScopedVariable, which restores the earlier environment at the end of the
 * iteration.
 */
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : _name(name) {
    // The value is copied before setenv runs, since that call may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  const char* _name;
  // Empty means the variable was not set, which differs from set to an empty string; the
  // destructor unsets it in the first case.
  std::optional<std::string> _old;
};

TEST(DataFolder, ResolvesOverrideThenXdgThenHomeThenWorkingFolder) {
  struct Case {
    const char* name;
    std::optional<fs::path> override;
    const char* xdgDataHome;  // null: unset
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"override wins", fs::path("/tmp/elsewhere"), "/xdg", "/home/p", "/tmp/elsewhere"},
      {"empty override is no override", fs::path(), "/xdg", "/home/p", "/xdg/evacsquad"},
      {"xdg", std::nullopt, "/xdg", "/home/p", "/xdg/evacsquad"},
      {"relative xdg is ignored", std::nullopt, "data", "/home/p", "/home/p/.local/share/evacsquad"},
      {"empty xdg is ignored", std::nullopt, "", "/home/p", "/home/p/.local/share/evacsquad"},
      {"home", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/evacsquad"},
      {"nothing set", std::nullopt, nullptr, nullptr, "./evacsquad-data"},
  };
  for (const Case& c : cases) {
    ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(DataFolder::Resolve("evacsquad", c.override), c.expected) << c.name;
  }
}

}  // namespace
