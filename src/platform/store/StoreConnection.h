#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection to the key-value table store(key TEXT PRIMARY KEY, value NOT NULL),
// with its statements prepared once. Every write commits at once (autocommit), but for
// WriteIntegers, which commits its values together.
class StoreConnection {
 public:
  // Real and Other (a blob): types this store never writes. Unreadable: the read failed.
  enum class ValueKind { Absent, Integer, Text, Real, Other, Unreadable };
  struct StoredValue {
    ValueKind kind = ValueKind::Absent;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;  // the text of a Text value
  };

  // Why a file could not be used. Damaged: the file failed its integrity or schema check (it is
  // not a database, its pages are corrupt, or it holds other tables) and may be set aside.
  // Unavailable: anything else (disk full, an I/O error, read-only, cannot be opened, held by
  // another process, out of memory): the file may be healthy and must be left alone.
  enum class Failure { None, Damaged, Unavailable };
  struct OpenResult {
    std::unique_ptr<StoreConnection> connection;
    Failure failure = Failure::None;
    int resultCode = 0;  // SQLite's extended result code of the failure
    std::string reason;  // what went wrong, for the log
  };

  // Opens or creates the store file, checks it and sets WAL journaling with
  // synchronous=NORMAL. A file that fails a check is left exactly as it was found.
  static OpenResult OpenFile(const std::filesystem::path& file);
  // A store that lives in memory only; null only when SQLite cannot allocate it.
  static std::unique_ptr<StoreConnection> OpenMemory();
  // A store in memory holding a copy of a healthy file that cannot be written (read-only, on a
  // full disk); the file is only read. Null, with the reason, when the file cannot be read
  // either or fails its checks.
  static std::unique_ptr<StoreConnection> OpenMemoryCopy(const std::filesystem::path& file, std::string* reason);

  ~StoreConnection();
  StoreConnection(const StoreConnection&) = delete;
  StoreConnection& operator=(const StoreConnection&) = delete;

  StoredValue Read(std::string_view key);
  // Writes return false on failure; the reason is in LastError() and LastErrorCode().
  bool WriteInteger(std::string_view key, int64_t value);
  bool WriteText(std::string_view key, std::string_view value);
  bool Contains(std::string_view key);
  bool Remove(std::string_view key);
  // Copies a key's stored value, of whatever type, to another key.
  bool CopyValue(std::string_view from, std::string_view to);
  // Writes every value in one transaction, in order: all of them reach the file or none does.
  bool WriteIntegers(const std::vector<std::pair<std::string_view, int64_t>>& values);
  // A store in memory holding a copy of this one's values; null when they cannot be read.
  std::unique_ptr<StoreConnection> CopyToMemory();
  // Copies the write-ahead log into the database file and empties the log.
  bool Checkpoint();

  std::string JournalMode();
  // 0 off, 1 normal, 2 full, 3 extra; -1 when it cannot be read.
  int SynchronousLevel();
  std::string LastError() const;
  // SQLite's extended result code of the last failure.
  int LastErrorCode() const;

 private:
  explicit StoreConnection(sqlite3* db) : _db(db) {}
  static std::unique_ptr<StoreConnection> CopyIntoMemory(sqlite3* source);
  bool PrepareStatements();
  // Keeps SQLite's message and code when `succeeded` is false; returns `succeeded`.
  bool Record(bool succeeded);

  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  std::string _lastError;
  int _lastErrorCode = 0;
};
