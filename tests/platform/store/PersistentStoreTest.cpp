/*
 * Exercises the key-value store through its static interface, mostly against a real SQLite file in
 * a temporary folder, and looks into that file through separate raw connections. Files with
 * unusual values are built with ExecRaw before the store opens them, since its setters write only
 * ints and strings. The store is shared by the whole process, so TearDown closes it after each
 * test, before the folder is removed.
 */
#include "platform/store/PersistentStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/store/StoreTestSupport.h"

namespace {

using namespace store_test;
namespace fs = std::filesystem;

class PersistentStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { PersistentStore::Close(); }

  fs::path StoreFile() const { return _dir.Path() / PersistentStore::kFileName; }

  TempDir _dir;
};

TEST_F(PersistentStoreTest, ValuesSurviveCloseAndReopen) {
  // The explicit length keeps all three bytes; without it the string would end at the NUL and hold
  // just "a".
  const std::string withNul("a\0b", 3);
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  EXPECT_EQ(PersistentStore::FilePath(), StoreFile());
  PersistentStore::SetInt("CoinsBalance", 125);
  PersistentStore::SetInt("Negative", -40);
  PersistentStore::SetInt("Min", INT_MIN);
  PersistentStore::SetInt("Max", INT_MAX);
  PersistentStore::SetInt("Overwritten", 1);
  PersistentStore::SetInt("Overwritten", 2);
  PersistentStore::SetString("DataFirstStartGame", "638400000000000000");
  // A default string_view has a null data pointer, which SQLite would bind as NULL. It has to come
  // back as a key that is present with an empty value.
  PersistentStore::SetString("Empty", std::string_view{});
  PersistentStore::SetString("Cyrillic", "Отряд");
  PersistentStore::SetString("WithNul", withNul);
  PersistentStore::SetInt("Deleted", 7);
  PersistentStore::DeleteKey("Deleted");
  PersistentStore::Close();
  EXPECT_FALSE(PersistentStore::IsOpen());

  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 125);
  EXPECT_EQ(PersistentStore::GetInt("Negative"), -40);
  EXPECT_EQ(PersistentStore::GetInt("Min"), INT_MIN);
  EXPECT_EQ(PersistentStore::GetInt("Max"), INT_MAX);
  EXPECT_EQ(PersistentStore::GetInt("Overwritten"), 2);
  EXPECT_EQ(PersistentStore::GetString("DataFirstStartGame", "0"), "638400000000000000");
  EXPECT_TRUE(PersistentStore::HasKey("Empty"));
  // The default differs from the stored value, so a key wrongly read as absent would show.
  EXPECT_EQ(PersistentStore::GetString("Empty", "default"), "");
  EXPECT_EQ(PersistentStore::GetString("Cyrillic"), "Отряд");
  EXPECT_EQ(PersistentStore::GetString("WithNul"), withNul);

  // Absent keys, deleted ones included, read as the caller's default.
  EXPECT_FALSE(PersistentStore::HasKey("Deleted"));
  EXPECT_EQ(PersistentStore::GetInt("Deleted", 3), 3);
  EXPECT_EQ(PersistentStore::GetInt("Vibrations", 1), 1);
  EXPECT_EQ(PersistentStore::GetInt("Absent"), 0);
  EXPECT_EQ(PersistentStore::GetString("Absent"), "");
  EXPECT_EQ(PersistentStore::GetString("Absent", "0"), "0");

  // A healthy file is reopened in place, never set aside.
  for (const auto& entry : fs::directory_iterator(_dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
}

TEST_F(PersistentStoreTest, EachWriteReachesTheFileAtOnce) {
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  PersistentStore::SetInt("CurrentProgressionLevel", 4);
  PersistentStore::SetString("Note", "first");
  // Another connection sees the committed values while the store stays open and unsaved.
  EXPECT_EQ(QueryRaw(StoreFile(), "SELECT value FROM store ORDER BY key"), (std::vector<std::string>{"4", "first"}));
}

TEST_F(PersistentStoreTest, RunsWithWriteAheadLogAndNormalSyncAndSaveEmptiesTheLog) {
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  EXPECT_EQ(PersistentStore::JournalMode(), "wal");
  // SQLite reports the NORMAL level as 1.
  EXPECT_EQ(PersistentStore::SynchronousLevel(), 1);

  PersistentStore::SetInt("Level", 2);
  const fs::path log = StoreFile() += "-wal";
  ASSERT_TRUE(fs::exists(log));
  // In this mode a commit goes to the log first and reaches the main file at a checkpoint.
  EXPECT_GT(fs::file_size(log), 0u);
  PersistentStore::Save();
  // Save leaves the log file in place but cuts it to zero bytes, so the value read next must come
  // from the main file.
  EXPECT_EQ(fs::file_size(log), 0u);
  EXPECT_EQ(PersistentStore::GetInt("Level"), 2);
}

TEST_F(PersistentStoreTest, KeysWithQuotesAndSqlAreStoredLiterally) {
  const std::vector<std::string> keys = {
      "plain",       "it's", "say \"hi\"", "'; DROP TABLE store; --", "key = key OR 1=1", "%_*?",
      "back\\slash", "",     "?1",         std::string("nul\0in", 6),
  };
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  // Values start at 1 because GetInt gives 0 for an absent key; a lost key could otherwise pass as
  // the first one.
  for (std::size_t i = 0; i < keys.size(); ++i) PersistentStore::SetInt(keys[i], static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(PersistentStore::GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
  }
  PersistentStore::DeleteKey("'; DROP TABLE store; --");
  EXPECT_TRUE(PersistentStore::HasKey("plain"));
  PersistentStore::Close();

  std::vector<std::string> expected = keys;
  // Index 3 is the DROP TABLE key deleted above.
  expected.erase(expected.begin() + 3);
  // std::string and SQLite's default collation both order by unsigned bytes, so the two lists line
  // up, with the empty key first.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(QueryRaw(StoreFile(), "SELECT key FROM store ORDER BY key"), expected);
}

TEST_F(PersistentStoreTest, ValuesOfTheOtherTypeOrOutOfRangeReadAsTheDefault) {
  struct Case {
    const char* key;
    const char* sqlValue;
    int expectedInt;             // read with default -1
    const char* expectedString;  // read with default "none"
    bool warnsForInt;
  };
  // GetInt converts nothing: 2147483648 is one past the int range and reads as -1, and so does
  // '42' because it is text. GetString does turn integers into digits, but gives the default for
  // reals and blobs.
  const Case cases[] = {
      {"int", "42", 42, "42", false},
      {"negative", "-7", -7, "-7", false},
      {"intMax", "2147483647", 2147483647, "2147483647", false},
      {"aboveInt", "2147483648", -1, "2147483648", true},
      {"belowInt", "-2147483649", -1, "-2147483649", true},
      {"ticks", "638400000000000000", -1, "638400000000000000", true},
      {"text", "'abc'", -1, "abc", true},
      {"digitsAsText", "'42'", -1, "42", true},
      {"real", "1.5", -1, "none", true},
      {"blob", "x'00ff'", -1, "none", true},
  };
  // The value column has no declared type, so SQLite stores each literal as written; an integer
  // column would turn '42' into a number.
  std::string sql = "CREATE TABLE store(key TEXT PRIMARY KEY, value NOT NULL);";
  for (const Case& c : cases) sql += std::string("INSERT INTO store VALUES('") + c.key + "', " + c.sqlValue + ");";
  ASSERT_EQ(ExecRaw(StoreFile(), sql), SQLITE_OK);

  LogCapture log;
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  int expectedWarnings = 0;
  for (const Case& c : cases) {
    for (int read = 0; read < 2; ++read) EXPECT_EQ(PersistentStore::GetInt(c.key, -1), c.expectedInt) << c.key;
    EXPECT_EQ(PersistentStore::GetString(c.key, "none"), c.expectedString) << c.key;
    // Seven cases set the flag, so two int reads and one string read of each key must leave seven
    // warnings in all.
    expectedWarnings += c.warnsForInt ? 1 : 0;
  }
  // One warning per unusable key, however often it is read.
  EXPECT_EQ(static_cast<int>(log.At(Debug::Level::Warning).size()), expectedWarnings);
  EXPECT_TRUE(log.At(Debug::Level::Error).empty());
}

TEST_F(PersistentStoreTest, NumbersReadLenientlyAndWhatDoesNotFitIsKeptUnderAKeyOfItsOwn) {
  struct Case {
    const char* key;
    const char* sqlValue;
    int expected;  // read in [0, 2147483647] with default 0
    bool keptAside;
  };
  // A value is kept aside when reading it as an int loses something. 1234.0 is whole and loses
  // nothing, while 3.5 reads as 3 and its fraction would be gone. Numbers outside the range go to
  // the nearest bound, as 1e300 does to 2147483647, and '12abc' reads as 0, not as 12.
  const Case cases[] = {
      {"int", "42", 42, false},
      {"digitsAsText", "'1234'", 1234, false},
      {"signedText", "'+7'", 7, false},
      {"wholeReal", "1234.0", 1234, false},
      {"fraction", "3.5", 3, true},
      {"aboveInt", "2147483648", 2147483647, true},
      {"negative", "-3", 0, true},
      {"hugeReal", "1e300", 2147483647, true},
      {"hugeText", "'99999999999999999999'", 2147483647, true},
      {"notANumber", "'12abc'", 0, true},
      {"emptyText", "''", 0, true},
      {"blob", "x'00ff'", 0, true},
  };
  std::string sql = "CREATE TABLE store(key TEXT PRIMARY KEY, value NOT NULL);";
  for (const Case& c : cases) sql += std::string("INSERT INTO store VALUES('") + c.key + "', " + c.sqlValue + ");";
  ASSERT_EQ(ExecRaw(StoreFile(), sql), SQLITE_OK);

  LogCapture log;
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  std::size_t asideCount = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // This read also writes: for a value that does not fit, it stores the original under a second
    // key and replaces it with the int returned.
    EXPECT_EQ(PersistentStore::GetIntInRange(c.key, 0, 0, 2147483647), c.expected);
    // Read again: the key now holds what it reads as, and nothing more is set aside.
    EXPECT_EQ(PersistentStore::GetIntInRange(c.key, 0, 0, 2147483647), c.expected);
    const std::vector<std::string> aside =
        QueryRaw(StoreFile(), std::string("SELECT key FROM store WHERE key LIKE '") + c.key + ".unreadable-%'");
    EXPECT_EQ(aside.size(), c.keptAside ? 1u : 0u);
    if (!aside.empty()) {
      // The value set aside is the stored one, type and all.
      EXPECT_EQ(QueryRaw(StoreFile(), "SELECT quote(value) FROM store WHERE key = '" + aside.front() + "'"),
                QueryRaw(StoreFile(), std::string("SELECT quote(") + c.sqlValue + ")"));
      EXPECT_EQ(QueryRaw(StoreFile(), std::string("SELECT typeof(value) FROM store WHERE key = '") + c.key + "'"),
                std::vector<std::string>{"integer"});
      ++asideCount;
    }
  }
  const auto warnings = log.At(Debug::Level::Warning);
  // Each key was read twice, so equal counts mean the second read logged nothing. With the eight
  // cases marked as kept aside, that is eight warnings.
  EXPECT_EQ(warnings.size(), asideCount);
  for (const auto& warning : warnings) EXPECT_NE(warning.text.find(".unreadable-"), std::string::npos) << warning.text;
}

TEST_F(PersistentStoreTest, AStoredValueOfAnySizeIsLoggedAsABoundedExcerpt) {
  const std::string huge(10 * 1024 * 1024, 'x');
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  PersistentStore::SetString("CoinsBalance", huge);
  // Starts after the write, so the single warning expected below belongs to the read.
  LogCapture log;
  EXPECT_EQ(PersistentStore::GetIntInRange("CoinsBalance", 0, 0, 2147483647), 0);
  const auto warnings = log.At(Debug::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_LT(warnings.front().text.size(), 400u);
  // 10 * 1024 * 1024 is 10485760, so the message gives the full size although it shows only an
  // excerpt.
  EXPECT_NE(warnings.front().text.find("(10485760 bytes)"), std::string::npos) << warnings.front().text;
}

TEST_F(PersistentStoreTest, WithoutAUsableFolderTheStoreLivesInMemory) {
  // No folder can be created beneath a regular file, whatever rights the test runs with.
  WriteBytes(_dir.Path() / "file", "not a folder");
  LogCapture log;
  // False means that nothing will be saved, not that the store is unusable: it is open, and the
  // write and read below work.
  EXPECT_FALSE(PersistentStore::Open(_dir.Path() / "file" / "data"));
  EXPECT_EQ(log.At(Debug::Level::Error).size(), 1u);
  EXPECT_TRUE(PersistentStore::IsOpen());
  EXPECT_TRUE(PersistentStore::FilePath().empty());
  EXPECT_NE(PersistentStore::SavingUnavailableReason().find("data folder"), std::string::npos);
  PersistentStore::SetInt("CoinsBalance", 9);
  EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 9);
}

TEST_F(PersistentStoreTest, UseBeforeOpenKeepsValuesInMemory) {
  // Puts the store in the closed state whatever ran before, so the next write happens with nothing
  // opened.
  PersistentStore::Close();
  PersistentStore::SetString("Name", "kept");
  EXPECT_EQ(PersistentStore::GetString("Name"), "kept");
  PersistentStore::OpenInMemory();
  // OpenInMemory starts an empty store; the value written before it does not carry over.
  EXPECT_FALSE(PersistentStore::HasKey("Name"));
  // Memory was asked for here, so there is no reason to report, unlike after a failed Open.
  EXPECT_TRUE(PersistentStore::SavingUnavailableReason().empty());
  EXPECT_EQ(PersistentStore::JournalMode(), "memory");
}

}  // namespace
