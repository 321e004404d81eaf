#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The persistent key-value store: integer and text values by key, kept in an SQLite file in
// the data folder. Every write goes to the file at once; Save() also folds the write-ahead log
// into the database file. Reads of absent keys, and of values of the other type, give the
// caller's default. Main thread only.
//
// A store file that fails its integrity or schema check is moved aside (see DamagedStoreFile)
// with one error line in the log, and a fresh store starts. A file that cannot be written (disk
// full, read-only, an I/O error, held by another program) is left exactly as it is: the run goes
// on with a copy of its values in memory, reads and writes work, nothing is saved, and
// SavingUnavailableReason() says so for the player. A write that fails later in the run does the
// same from that moment on. Used before Open, the store keeps its values in memory.
class PersistentStore {
 public:
  static constexpr const char* kFileName = "progress.db";

  // Opens or creates dataDir/progress.db, creating dataDir when needed. Returns false when no
  // file store could be used; the store then lives in memory for this run (logged).
  static bool Open(const std::filesystem::path& dataDir);
  // A store in memory only, starting empty (tests, and the fallback when no file works).
  static void OpenInMemory();
  static void Close();
  static bool IsOpen();
  // The open store file; empty when the store is in memory or closed.
  static std::filesystem::path FilePath();
  // Empty while progress is being saved; otherwise one sentence for the player saying that this
  // run's progress will not be saved, and why.
  static const std::string& SavingUnavailableReason();

  // A text value reads as the default (with one warning per key), as does an integer outside
  // the range of int.
  static int GetInt(std::string_view key, int defaultValue = 0);
  // An integer held to [min, max], read leniently: text that is a whole decimal number reads as
  // that number and a real as its whole part, rounded down; a number outside the range reads as
  // the nearer bound. A value that does not read as itself (a fraction, a number out of range,
  // text that is no number, a blob) is first copied to "<key>.unreadable-<unix seconds>" and
  // logged, and then the key is rewritten with what it reads as (the default for no number), so
  // nothing stored is lost. Absent, or when the read fails, it reads as the default.
  static int GetIntInRange(std::string_view key, int defaultValue, int min, int max);
  static void SetInt(std::string_view key, int value);
  // Writes every value in one transaction, in order: all of them are saved or none is.
  static void SetInts(const std::vector<std::pair<std::string_view, int>>& values);
  // An integer value reads as its decimal text.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Copies the write-ahead log into the database file and empties it.
  static void Save();

  // The connection's journal mode ("wal", "memory", ...) and synchronous level (1 = normal);
  // "" and -1 when closed.
  static std::string JournalMode();
  static int SynchronousLevel();
};
