/*
 * Runs the real game binary as a child process and judges it from outside, by its exit code, log,
 * JSON report, analytics files and SQLite store. Every test has its own temporary directory, with
 * the game's data under D, so runs share state only when a test starts the game twice in the same
 * one. The store helpers open the database directly between or after runs, when the game has
 * exited.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

// Runs the game binary headless; returns its exit code and keeps its log.
int RunGame(const TempDir& dir, const std::string& extra = "") {
  // The extra arguments go in unquoted so that one string can hold an option and its value. The
  // game's stderr becomes log.txt, which a later run in the same directory overwrites.
  std::string cmd = std::string(EVACSQUAD_BINARY) + " --headless --seconds 3 --data-dir '" + (dir / "D").string() +
                    "' --report '" + (dir / "R.json").string() + "' " + extra + " 2>'" + (dir / "log.txt").string() +
                    "'";
  int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code itself; an exit code of 2 has to be
  // unpacked from it.
  return WEXITSTATUS(status);
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads an integer the way the sqlite3 tool would, from the store's one table.
std::string StoreValue(const std::filesystem::path& db, const std::string& key) {
  // Any failure along the way leaves "<absent>", so a missing file, table or key all read the
  // same. Opening read-only also keeps the check from creating a database that the game did not.
  sqlite3* conn = nullptr;
  std::string value = "<absent>";
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT value FROM store WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      // SQLite owns the text and frees it with the statement, so it is copied into the string
      // before the finalize.
      if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      sqlite3_finalize(stmt);
    }
  }
  sqlite3_close(conn);
  return value;
}

// A failed ASSERT here returns only from this helper; the test that called it is marked as failed
// but carries on.
void SetStoreValue(const std::filesystem::path& db, const std::string& key, int value) {
  sqlite3* conn = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &conn), SQLITE_OK);
  std::string sql = "INSERT OR REPLACE INTO store(key, value) VALUES('" + key + "', " + std::to_string(value) + ")";
  ASSERT_EQ(sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(conn);
}

TEST(HeadlessRun, FreshPlayerStartsTheFirstLevel) {
  TempDir dir;
  ASSERT_EQ(RunGame(dir), 0);
  EXPECT_NE(ReadFile(dir / "D/analytics/service-a.log").find("Game loaded:Level 1\n"), std::string::npos);
  const auto db = dir / "D/progress.db";
  EXPECT_EQ(StoreValue(db, "FirstStartParamsInit"), "1");
  EXPECT_EQ(StoreValue(db, "PlayerArmyComposition_Place_1"), "1");
  EXPECT_EQ(StoreValue(db, "CoinsBalance"), "0");
  nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "R.json"));
  EXPECT_EQ(report["scene"], 2);
  EXPECT_EQ(report["progressionLevel"], 1);
  // RunGame asks for 3 seconds, so the game's own clock must have got at least that far.
  EXPECT_GE(report["gameSeconds"].get<double>(), 3.0);
  EXPECT_EQ(report["analyticsEvents"][0], "Game loaded:Level 1");
  // Service B's outbox is valid JSON Lines with the parameters as a string.
  std::istringstream lines(ReadFile(dir / "D/analytics/service-b.jsonl"));
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  nlohmann::json b = nlohmann::json::parse(line);
  EXPECT_EQ(b["event"], "Game loaded");
  EXPECT_EQ(b["params"], "{\"Level 1\":\"\"}");
}

TEST(HeadlessRun, ReturningPlayerGoesToTheLobby) {
  TempDir dir;
  ASSERT_EQ(RunGame(dir), 0);
  // The first run is there to create the store; raising the level in it afterwards makes the
  // second run see a player who has moved on.
  SetStoreValue(dir / "D/progress.db", "CurrentProgressionLevel", 2);
  ASSERT_EQ(RunGame(dir), 0);
  nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "R.json"));
  EXPECT_EQ(report["scene"], 1);
  EXPECT_EQ(report["progressionLevel"], 2);
}

TEST(HeadlessRun, DamagedStoreIsSetAsideAndTheGameStartsFresh) {
  TempDir dir;
  std::filesystem::create_directories(dir / "D");
  std::string garbage(64 * 1024, '\0');
  // The fixed seed gives the same 64 KiB of garbage each time, so a failure can be repeated.
  std::mt19937 rng(42);
  for (char& c : garbage) c = static_cast<char>(rng());
  std::ofstream(dir / "D/progress.db", std::ios::binary) << garbage;

  ASSERT_EQ(RunGame(dir), 0);
  int setAside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "D")) {
    const std::string name = e.path().filename().string();
    // SQLite may keep -wal and -shm files beside a database; companions set aside with it are left
    // out, so the count is of databases alone.
    if (name.rfind("progress.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      ++setAside;
      EXPECT_EQ(ReadFile(e.path()), garbage);  // kept byte for byte
    }
  }
  EXPECT_EQ(setAside, 1);
  EXPECT_NE(ReadFile(dir / "log.txt").find("progress.db.damaged-"), std::string::npos);
  // The garbage is out of the way and a new store stands under the old name, set up as for a first
  // start.
  EXPECT_EQ(StoreValue(dir / "D/progress.db", "FirstStartParamsInit"), "1");
}

TEST(HeadlessRun, BadCommandLineIsAnErrorWithAMessage) {
  TempDir dir;
  EXPECT_EQ(RunGame(dir, "--frames banana"), 2);
  EXPECT_NE(ReadFile(dir / "log.txt").find("--frames"), std::string::npos);
}

}  // namespace
