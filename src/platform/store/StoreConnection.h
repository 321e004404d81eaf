#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection to the key-value table store(key TEXT PRIMARY KEY, value NOT NULL),
// with its statements prepared once. Every write commits at once (autocommit).
class StoreConnection {
 public:
  // Other: a value of a type this store never writes (real, blob). Unreadable: the read failed.
  enum class ValueKind { Absent, Integer, Text, Other, Unreadable };
  struct StoredValue {
    ValueKind kind = ValueKind::Absent;
    int64_t integer = 0;
    std::string text;  // the text of a Text value
  };

  // Why a file could not be used. Damaged: the file is not a usable store (not a database,
  // fails its integrity check, wrong schema, cannot be opened for writing) and may be set
  // aside. Unavailable: the file may be healthy but cannot be used now (held by another
  // process, out of memory, disk full); it must be left alone.
  enum class Failure { None, Damaged, Unavailable };
  struct OpenResult {
    std::unique_ptr<StoreConnection> connection;
    Failure failure = Failure::None;
    std::string reason;  // what went wrong, for the log
  };

  // Opens or creates the store file, checks it and sets WAL journaling with
  // synchronous=NORMAL. A file that fails a check is left exactly as it was found.
  static OpenResult OpenFile(const std::filesystem::path& file);
  // A store that lives in memory only; null only when SQLite cannot allocate it.
  static std::unique_ptr<StoreConnection> OpenMemory();

  ~StoreConnection();
  StoreConnection(const StoreConnection&) = delete;
  StoreConnection& operator=(const StoreConnection&) = delete;

  StoredValue Read(std::string_view key);
  // Writes return false on failure; the reason is in LastError().
  bool WriteInteger(std::string_view key, int64_t value);
  bool WriteText(std::string_view key, std::string_view value);
  bool Contains(std::string_view key);
  bool Remove(std::string_view key);
  // Copies the write-ahead log into the database file and empties the log.
  bool Checkpoint();

  std::string JournalMode();
  // 0 off, 1 normal, 2 full, 3 extra; -1 when it cannot be read.
  int SynchronousLevel();
  std::string LastError() const;

 private:
  explicit StoreConnection(sqlite3* db) : _db(db) {}
  bool PrepareStatements();

  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
};
