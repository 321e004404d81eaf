/*
 * Builds store files that cannot be used, opens the persistent store over them and checks that the
 * old file is moved aside under a timestamped name with its bytes unchanged, while an empty store
 * takes its place. OpenExpectingRecovery makes these checks and leaves the store open, so a case
 * followed by another closes it and empties the folder first. The last test calls the renaming
 * step directly with a fixed time, which makes the chosen names exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "platform/store/DamagedStoreFile.h"
#include "platform/store/PersistentStore.h"
#include "platform/store/StoreTestSupport.h"

namespace {

using namespace store_test;
namespace fs = std::filesystem;

// The standard fixes mt19937's output for a given seed, so a failing case repeats with the same
// bytes.
std::string RandomBytes(std::size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xff);
  return bytes;
}

int64_t UnixNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// += appends to the file name itself, giving progress.db-wal, where / would name a child. The path
// is taken by value, so the caller's stays as it was.
fs::path Plus(fs::path path, const char* suffix) { return path += suffix; }

std::vector<fs::path> DamagedFilesIn(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Companions are left out so that one damaged store counts once, however many files moved with
    // it.
    if (name.starts_with("progress.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class DamagedStoreTest : public ::testing::Test {
 protected:
  // Runs before _dir is destroyed, so the store no longer holds the file open when the folder is
  // removed.
  void TearDown() override { PersistentStore::Close(); }

  fs::path StoreFile() const { return _dir.Path() / PersistentStore::kFileName; }

  // Opens the store over a damaged file and checks the whole recovery: one error line naming
  // the new place, the old bytes intact there, and a fresh, working store.
  fs::path OpenExpectingRecovery(const std::string& damagedBytes) {
    // The name carries whole seconds and the clock may tick during Open, so the stamp is checked
    // against a range.
    const int64_t before = UnixNow();
    LogCapture log;
    EXPECT_TRUE(PersistentStore::Open(_dir.Path()));
    const int64_t after = UnixNow();

    const std::vector<fs::path> damaged = DamagedFilesIn(_dir.Path());
    EXPECT_EQ(damaged.size(), 1u);
    // The ASSERT macros work only in functions returning void, so this one reports the failure and
    // returns an empty path, which a caller can test.
    if (damaged.size() != 1) return {};
    const fs::path aside = damaged.front();
    // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of a failure message.
    EXPECT_TRUE(ReadBytes(aside) == damagedBytes) << "damaged bytes changed";
    // stoll stops at the first character that is not a digit, so a name ending in -1700000000-2
    // would still yield 1700000000.
    const int64_t stamp = std::stoll(aside.filename().string().substr(std::string("progress.db.damaged-").size()));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);

    const auto errors = log.At(Debug::Level::Error);
    EXPECT_EQ(errors.size(), 1u);
    if (!errors.empty()) {
      EXPECT_NE(errors.front().text.find(aside.string()), std::string::npos) << errors.front().text;
      EXPECT_EQ(errors.front().text.find('\n'), std::string::npos) << errors.front().text;
    }

    EXPECT_EQ(PersistentStore::FilePath(), StoreFile());
    // One of the damaged files does hold this key, so its absence shows that nothing was carried
    // over.
    EXPECT_FALSE(PersistentStore::HasKey("CoinsBalance"));
    PersistentStore::SetInt("CoinsBalance", 30);
    PersistentStore::Close();
    EXPECT_TRUE(PersistentStore::Open(_dir.Path()));
    EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 30);
    // Still one: the second Open accepted the new file instead of setting it aside as well.
    EXPECT_EQ(DamagedFilesIn(_dir.Path()).size(), 1u);
    return aside;
  }

  // A real store file with enough rows to fill several pages.
  std::string HealthyStoreBytes() {
    std::string sql = "BEGIN; CREATE TABLE store(key TEXT PRIMARY KEY, value NOT NULL);";
    // The values alone take 400 * 120 = 48000 bytes, more than eleven pages of 4096.
    for (int i = 0; i < 400; ++i) {
      sql += "INSERT INTO store VALUES('key" + std::to_string(i) + "', '" + std::string(120, 'v') + "');";
    }
    EXPECT_EQ(ExecRaw(StoreFile(), sql + "COMMIT;"), SQLITE_OK);
    return ReadBytes(StoreFile());
  }

  TempDir _dir;
};

TEST_F(DamagedStoreTest, UnusableFilesAreSetAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    const char* sql;  // builds the file through SQLite
  };
  // These are all valid SQLite databases, so only a look at the schema can reject them. The view
  // even offers columns named key and value, but it is not a table.
  const Case schemaCases[] = {
      {"store table with other columns", "CREATE TABLE store(key INTEGER, other TEXT)"},
      {"store without a primary key", "CREATE TABLE store(key TEXT, value NOT NULL)"},
      {"another program's database", "CREATE TABLE scores(name TEXT, points INTEGER)"},
      {"store as a view", "CREATE TABLE t(a); CREATE VIEW store AS SELECT a AS key, a AS value FROM t"},
  };
  for (const Case& c : schemaCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ExecRaw(StoreFile(), c.sql), SQLITE_OK);
    OpenExpectingRecovery(ReadBytes(StoreFile()));
    PersistentStore::Close();
    // The next case expects exactly one damaged file, so the one from this case must go.
    fs::remove_all(_dir.Path());
    fs::create_directories(_dir.Path());
  }

  {
    SCOPED_TRACE("random bytes");
    const std::string bytes = RandomBytes(8192, 7);
    WriteBytes(StoreFile(), bytes);
    OpenExpectingRecovery(bytes);
    PersistentStore::Close();
    fs::remove_all(_dir.Path());
    fs::create_directories(_dir.Path());
  }
  {
    SCOPED_TRACE("valid header, overwritten pages");
    std::string bytes = HealthyStoreBytes();
    // Guarantees that the replaced range lies inside the file, so its length does not change.
    ASSERT_GT(bytes.size(), 4u * 4096u);
    const std::string garbage = RandomBytes(4096, 11);
    // Offset 2 * 4096 is the third page. The first, with the header and the schema, stays intact,
    // so the damage does not show in the header.
    bytes.replace(2 * 4096, garbage.size(), garbage);
    WriteBytes(StoreFile(), bytes);
    OpenExpectingRecovery(bytes);
    PersistentStore::Close();
    fs::remove_all(_dir.Path());
    fs::create_directories(_dir.Path());
  }
  {
    // Pages that are each well formed, but a key in the key index that no longer matches its row:
    // the quick check passes such a file, and the key then reads as absent.
    SCOPED_TRACE("key index out of step with its table");
    ASSERT_EQ(ExecRaw(StoreFile(),
                      "CREATE TABLE store(key TEXT PRIMARY KEY, value NOT NULL);"
                      "INSERT INTO store VALUES('CoinsBalance', 120), ('FirstStartParamsInit', 1);"),
              SQLITE_OK);
    std::string bytes = ReadBytes(StoreFile());
    // The key's text is stored twice, in the table row and in the primary key's index; the last
    // copy is taken as the index's. The assertion below makes sure there are two.
    const std::size_t indexed = bytes.rfind("CoinsBalance");
    ASSERT_NE(indexed, bytes.find("CoinsBalance"));
    // Index 11 is the final letter, so the index entry becomes CoinsBalancf. Its length and its
    // place before FirstStartParamsInit stay the same, which keeps the page well formed.
    bytes[indexed + 11] = 'f';
    WriteBytes(StoreFile(), bytes);
    ASSERT_EQ(QueryRaw(StoreFile(), "PRAGMA quick_check"), std::vector<std::string>{"ok"});
    OpenExpectingRecovery(bytes);
  }
}

TEST_F(DamagedStoreTest, CompanionFilesMoveWithTheDamagedFile) {
  const std::string main = RandomBytes(4096, 1);
  const std::string log = RandomBytes(2000, 2);
  const std::string shared = RandomBytes(1000, 3);
  WriteBytes(StoreFile(), main);
  WriteBytes(Plus(StoreFile(), "-wal"), log);
  WriteBytes(Plus(StoreFile(), "-shm"), shared);

  const fs::path aside = OpenExpectingRecovery(main);
  ASSERT_FALSE(aside.empty());
  EXPECT_TRUE(ReadBytes(Plus(aside, "-wal")) == log) << "log bytes changed";
  // The shared-memory file is an index SQLite rebuilds on every open; only its move matters.
  EXPECT_TRUE(fs::exists(Plus(aside, "-shm")));
}

TEST_F(DamagedStoreTest, AnEarlierDamagedFileIsNeverOverwritten) {
  const int64_t now = UnixNow();
  std::vector<fs::path> earlier;
  // Occupies the names for five seconds, from now - 1 to now + 3, so the plain name is taken even
  // if the clock ticks before Open picks one.
  for (int64_t t = now - 1; t <= now + 3; ++t) {
    earlier.push_back(_dir.Path() / ("progress.db.damaged-" + std::to_string(t)));
    WriteBytes(earlier.back(), "earlier " + std::to_string(t));
  }
  const std::string bytes = RandomBytes(4096, 5);
  WriteBytes(StoreFile(), bytes);

  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    EXPECT_EQ(ReadBytes(earlier[i]), "earlier " + std::to_string(now - 1 + static_cast<int64_t>(i)));
  }
  std::vector<fs::path> damaged = DamagedFilesIn(_dir.Path());
  ASSERT_EQ(damaged.size(), earlier.size() + 1);
  int matches = 0;
  for (const fs::path& path : damaged) matches += ReadBytes(path) == bytes ? 1 : 0;
  EXPECT_EQ(matches, 1);
}

TEST(DamagedStoreFile, PicksTheFirstNameFreeForTheFileAndItsCompanions) {
  struct Case {
    const char* name;
    std::vector<std::string> taken;  // names present beside the store before it is set aside
    const char* expected;
  };
  // A candidate is free only if its companion names are free too. In the last case the plain name
  // is taken, -2 is ruled out by its -shm file alone, and -3 is chosen.
  const Case cases[] = {
      {"free", {}, "progress.db.damaged-1700000000"},
      {"name taken", {"progress.db.damaged-1700000000"}, "progress.db.damaged-1700000000-2"},
      {"companion name taken", {"progress.db.damaged-1700000000-wal"}, "progress.db.damaged-1700000000-2"},
      {"two taken",
       {"progress.db.damaged-1700000000", "progress.db.damaged-1700000000-2-shm"},
       "progress.db.damaged-1700000000-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.Path() / "progress.db";
    WriteBytes(file, "damaged");
    for (const std::string& name : c.taken) WriteBytes(dir.Path() / name, "taken " + name);

    const DamagedStoreFile::Result result = DamagedStoreFile::SetAside(file, 1700000000);
    ASSERT_TRUE(result.moved) << result.error;
    EXPECT_EQ(result.target, dir.Path() / c.expected);
    EXPECT_EQ(ReadBytes(result.target), "damaged");
    EXPECT_FALSE(fs::exists(file));
    for (const std::string& name : c.taken) EXPECT_EQ(ReadBytes(dir.Path() / name), "taken " + name);
  }
}

}  // namespace
