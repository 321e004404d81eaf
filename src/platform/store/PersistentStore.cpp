/*
 * Keeps key-value progress in one SQLite-backed connection that is shared by the whole program
 * through file-level globals. Open tries the file in the data folder, moves a damaged one aside
 * and, when no file can be used, goes on in memory. Reads and writes obtain the connection through
 * Connection, which starts a memory store if none is open. A write the file refuses moves the run
 * to a memory copy and is tried again there, so from then on nothing more reaches the file.
 * Nothing here locks the globals, so calls must not overlap between threads.
 */
#include "platform/store/PersistentStore.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "platform/core/Debug.h"
#include "platform/store/DamagedStoreFile.h"
#include "platform/store/StoreConnection.h"

#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
using ValueKind = StoreConnection::ValueKind;

std::unique_ptr<StoreConnection> g_connection;
// Empty whenever the store is in memory; ContinueInMemory relies on this to tell whether there is
// still a file to fall back from.
fs::path g_filePath;
// Keys whose unusable value has already been reported, so that a value read every frame logs once.
std::unordered_set<std::string> g_warnedKeys;
// Why this run's progress is not being saved, for the player; empty while it is.
std::string g_savingUnavailable;

int64_t UnixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Clearing the path marks the store as memory-only. The saving message is left alone, so callers
// that lost a file set it themselves, while a deliberate memory store has none.
void StartInMemory(std::unique_ptr<StoreConnection> connection = StoreConnection::OpenMemory()) {
  g_connection = std::move(connection);
  g_filePath.clear();
  g_warnedKeys.clear();
}

std::string SavingUnavailableMessage(std::string_view cause) {
  return "Progress will not be saved: " + std::string(cause) + ".";
}

// What keeps a file from being written, in the player's words, from SQLite's result code.
std::string CauseOf(int resultCode) {
  // Extended SQLite codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and
  // 778 & 0xff is 10, which is SQLITE_IOERR.
  switch (resultCode & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR: return "the device's storage is full or cannot be written";
    case SQLITE_READONLY:
    case SQLITE_PERM: return "the progress file is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the progress file is in use by another program";
    case SQLITE_NOMEM: return "the device is out of memory";
    default: return "the progress file cannot be opened";
  }
}

// A read or write after Close also arrives here and starts an empty memory store, so callers need
// no check of their own that the store was opened.
StoreConnection* Connection() {
  if (!g_connection) {
    Debug::LogWarning("Progress store used before it was opened; values are kept in memory for this run");
    StartInMemory();
  }
  return g_connection.get();
}

// A stored value as a whole number, where it can be read as one: an integer as it is, text that is
// a whole decimal number (sign and digits only) as that number, a real rounded down. `exact` is
// false when the number is not all of the value (a fraction dropped, past the 64-bit range).
struct WholeNumber {
  bool readable = false;
  bool exact = false;
  int64_t value = 0;
};

// Rounds toward negative infinity: 3.7 gives 3 and -2.5 gives -3, both inexact, while 5.0 gives an
// exact 5. NaN is unreadable. The clamp comes before the cast because converting a double outside
// the range of int64_t is undefined behaviour; infinities end up at the limits, also inexact.
WholeNumber FromReal(double real) {
  if (std::isnan(real)) return {};
  constexpr double kLimit = 9.2e18;  // inside the range of int64_t
  const double whole = std::clamp(std::floor(real), -kLimit, kLimit);
  return {true, whole == real, static_cast<int64_t>(whole)};
}

// Accepts one optional sign followed by digits only, so "+7" reads as 7, while "-", "12a" and text
// with a space are unreadable. A number too large for 64 bits is still readable, but becomes the
// nearest limit and is marked inexact.
WholeNumber FromText(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return {};
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The negative side reaches one further: 9223372036854775808 is allowed after a minus sign but
  // not without one.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (error != std::errc() || magnitude > limit) {
    return {true, false, negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max()};
  }
  // The negation is done on the unsigned value, because the magnitude of the smallest int64_t has
  // no positive signed counterpart.
  const int64_t value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return {true, true, value};
}

WholeNumber WholeNumberOf(const StoreConnection::StoredValue& value) {
  switch (value.kind) {
    case ValueKind::Integer: return {true, true, value.integer};
    case ValueKind::Real: return FromReal(value.real);
    case ValueKind::Text: return FromText(value.text);
    default: return {};
  }
}

// A stored value as the log shows it: bounded, whatever its size.
std::string Shown(const StoreConnection::StoredValue& value) {
  switch (value.kind) {
    case ValueKind::Integer: return std::to_string(value.integer);
    case ValueKind::Real: {
      std::ostringstream out;
      // Seventeen significant digits are enough to tell any two doubles apart.
      out << std::setprecision(17) << value.real;
      return "the real number " + out.str();
    }
    case ValueKind::Text: return "the text \"" + Debug::Excerpt(value.text) + "\"";
    default: return "a value that is neither a number nor text";
  }
}

// Works per key, not per problem: after one warning, a different problem with the same key stays
// silent until the store is opened or closed again or moves to memory.
void WarnOnce(std::string_view key, std::string_view problem) {
  if (!g_warnedKeys.emplace(key).second) return;
  Debug::Logf(Debug::Level::Warning, "Progress store: key \"", key, "\" ", problem, "; it reads as the default");
}

void ReportFailedWrite(std::string_view key, StoreConnection* connection) {
  Debug::Logf(Debug::Level::Error, "Progress store: cannot write key \"", key, "\": ", connection->LastError());
}

// The reason is technical and goes to the log, while the cause is worded for the player. The false
// result is passed straight on as Open's own, although the memory store is ready for use.
bool FallBackToMemory(const fs::path& dataDir, std::string_view reason, std::string_view cause) {
  Debug::Logf(Debug::Level::Error, "Progress store: no store can be made in ", dataDir.string(), " (", reason,
              "); progress is kept in memory for this run and will not be saved");
  StartInMemory();
  g_savingUnavailable = SavingUnavailableMessage(cause);
  return false;
}

// A file that may be healthy but cannot be written is left exactly where it is; the run goes on
// with a copy of its values in memory, or with fresh ones when it cannot even be read.
bool KeepFileAndUseMemory(const fs::path& file, const StoreConnection::OpenResult& opened) {
  std::string readFailure;
  std::unique_ptr<StoreConnection> copy;
  // A file that does not exist is not read at all; readFailure then stays empty and the log leaves
  // that part out.
  if (Exists(file)) copy = StoreConnection::OpenMemoryCopy(file, &readFailure);
  if (copy) {
    Debug::Logf(Debug::Level::Error, "Progress store ", file.string(), " cannot be written (", opened.reason,
                "); it is left as it is, its progress is used from memory for this run and will not be saved");
  } else {
    Debug::Logf(Debug::Level::Error, "Progress store ", file.string(), " cannot be used (", opened.reason,
                readFailure.empty() ? "" : "; reading it: ", readFailure,
                "); it is left as it is, and this run's progress is kept in memory and will not be saved");
  }
  StartInMemory(copy ? std::move(copy) : StoreConnection::OpenMemory());
  g_savingUnavailable = SavingUnavailableMessage(CauseOf(opened.resultCode));
  return false;
}

// A write to the file failed: the run goes on with the values so far, copied into memory, and the
// write is tried there. Returns the connection to retry on, or null when already in memory.
StoreConnection* ContinueInMemory(std::string_view key) {
  if (g_filePath.empty()) return nullptr;
  StoreConnection* failed = g_connection.get();
  std::unique_ptr<StoreConnection> copy = failed->CopyToMemory();
  Debug::Logf(Debug::Level::Error, "Progress store ", g_filePath.string(), ": cannot write key \"", key, "\" (",
              failed->LastError(), "); ",
              copy ? "progress is kept in memory from now on"
                   : "its values cannot be read either; this run goes on "
                     "with fresh values in memory",
              " and will not be saved");
  // The error code must be read before StartInMemory, which replaces g_connection and so destroys
  // the connection that failed points to.
  g_savingUnavailable = SavingUnavailableMessage(CauseOf(failed->LastErrorCode()));
  StartInMemory(copy ? std::move(copy) : StoreConnection::OpenMemory());
  return g_connection.get();
}

// Runs a write; when the file refuses it, once more on the memory copy that replaces the file.
template <class Write>
void WriteOrContinueInMemory(std::string_view key, Write write) {
  // The write may run twice, on two different connections, so it must use the connection it is
  // given and leave its captured values fit for a second run. An error is logged here only if the
  // retry fails too or the store was already in memory.
  StoreConnection* connection = Connection();
  if (!connection || write(*connection)) return;
  StoreConnection* memory = ContinueInMemory(key);
  // Once a memory connection has taken over, the old pointer refers to a destroyed object, so the
  // error has to be read from the new one.
  StoreConnection* last = memory ? memory : connection;
  if (!memory || !write(*memory)) ReportFailedWrite(key, last);
}

}  // namespace

// True means that progress goes to the file; false still leaves a working store in memory, with
// SavingUnavailableReason filled in. Only a file reported as damaged is moved aside. Other
// failures, such as a locked or read-only file, leave it in place, since its contents may be fine.
bool PersistentStore::Open(const fs::path& dataDir) {
  Close();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    return FallBackToMemory(dataDir, "cannot create the folder: " + ec.message(), "the data folder cannot be created");
  }

  const fs::path file = dataDir / kFileName;
  // Noted before OpenFile, which can create the file, so that only a file that was there
  // beforehand is set aside.
  const bool existed = Exists(file);
  StoreConnection::OpenResult opened = StoreConnection::OpenFile(file);
  if (!opened.connection && opened.failure == StoreConnection::Failure::Damaged && existed) {
    const DamagedStoreFile::Result aside = DamagedStoreFile::SetAside(file, UnixSeconds());
    if (!aside.moved) {
      return FallBackToMemory(
          dataDir, file.string() + " is damaged (" + opened.reason + ") and cannot be moved aside: " + aside.error,
          "the progress file is damaged and cannot be moved aside");
    }
    Debug::Logf(Debug::Level::Error, "Progress store ", file.string(), " was damaged (", opened.reason,
                "); it was moved to ", aside.target.string(), " and a fresh store was started");
    // This second attempt can fail as well, and then takes the same path to memory as any other
    // unusable file.
    opened = StoreConnection::OpenFile(file);
  }
  if (!opened.connection) return KeepFileAndUseMemory(file, opened);

  g_connection = std::move(opened.connection);
  g_filePath = file;
  g_warnedKeys.clear();
  return true;
}

void PersistentStore::OpenInMemory() {
  Close();
  StartInMemory();
}

void PersistentStore::Close() {
  g_connection.reset();
  g_filePath.clear();
  g_warnedKeys.clear();
  g_savingUnavailable.clear();
}

bool PersistentStore::IsOpen() { return g_connection != nullptr; }

fs::path PersistentStore::FilePath() { return g_filePath; }

const std::string& PersistentStore::SavingUnavailableReason() { return g_savingUnavailable; }

// Strict and without side effects on the stored value: text "5" gives the default and a warning,
// whereas GetIntInRange reads the same text as 5. An integer that does not fit in int also gives
// the default instead of being cut down.
int PersistentStore::GetInt(std::string_view key, int defaultValue) {
  StoreConnection* connection = Connection();
  if (!connection) return defaultValue;
  const StoreConnection::StoredValue value = connection->Read(key);
  switch (value.kind) {
    case ValueKind::Absent: return defaultValue;
    case ValueKind::Integer:
      if (value.integer < std::numeric_limits<int>::min() || value.integer > std::numeric_limits<int>::max()) {
        WarnOnce(key, "holds an integer outside the range of int");
        return defaultValue;
      }
      return static_cast<int>(value.integer);
    case ValueKind::Text: WarnOnce(key, "holds text where an integer was asked for"); return defaultValue;
    case ValueKind::Real:
    case ValueKind::Other: WarnOnce(key, "holds a value that is neither an integer nor text"); return defaultValue;
    case ValueKind::Unreadable: WarnOnce(key, "cannot be read (" + connection->LastError() + ")"); return defaultValue;
  }
  return defaultValue;
}

// Reads a whole number and repairs the key when the value does not fit. With a range of 0 to 10,
// text "7" returns 7 and is left as stored; 25 returns 10, 3.7 returns 3 and "abc" returns the
// default, and in these three cases the key is rewritten. The default is not clamped, and min must
// not exceed max, as std::clamp requires.
int PersistentStore::GetIntInRange(std::string_view key, int defaultValue, int min, int max) {
  StoreConnection* connection = Connection();
  if (!connection) return defaultValue;
  const StoreConnection::StoredValue value = connection->Read(key);
  if (value.kind == ValueKind::Absent) return defaultValue;
  // A failed read says nothing about the value itself, so the key is not rewritten in this case.
  if (value.kind == ValueKind::Unreadable) {
    WarnOnce(key, "cannot be read (" + connection->LastError() + ")");
    return defaultValue;
  }
  const WholeNumber number = WholeNumberOf(value);
  const int result = number.readable ? static_cast<int>(std::clamp<int64_t>(number.value, min, max)) : defaultValue;
  if (number.readable && number.exact && number.value == result) return result;

  const std::string aside = std::string(key) + ".unreadable-" + std::to_string(UnixSeconds());
  Debug::Logf(Debug::Level::Warning, "Progress store: key \"", key, "\" holds ", Shown(value),
              ", not a whole number from ", min, " to ", max, "; it is kept under \"", aside,
              "\" and the key now holds ", result);
  // The copy has to come before SetInt, which replaces the original value under the key.
  WriteOrContinueInMemory(key, [&](StoreConnection& c) { return c.CopyValue(key, aside); });
  SetInt(key, result);
  return result;
}

void PersistentStore::SetInt(std::string_view key, int value) {
  WriteOrContinueInMemory(key, [&](StoreConnection& connection) { return connection.WriteInteger(key, value); });
}

void PersistentStore::SetInts(const std::vector<std::pair<std::string_view, int>>& values) {
  // The first key stands for the whole batch in error messages, so an empty list has to return
  // before front() is called.
  if (values.empty()) return;
  std::vector<std::pair<std::string_view, int64_t>> wide(values.begin(), values.end());
  WriteOrContinueInMemory(values.front().first,
                          [&](StoreConnection& connection) { return connection.WriteIntegers(wide); });
}

std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) {
  StoreConnection* connection = Connection();
  if (!connection) return std::string(defaultValue);
  StoreConnection::StoredValue value = connection->Read(key);
  switch (value.kind) {
    case ValueKind::Absent: break;
    // Integers are given as decimal text, so a key written with SetInt can also be read as a
    // string.
    case ValueKind::Integer: return std::to_string(value.integer);
    case ValueKind::Text: return std::move(value.text);
    case ValueKind::Real:
    case ValueKind::Other: WarnOnce(key, "holds a value that is neither an integer nor text"); break;
    case ValueKind::Unreadable: WarnOnce(key, "cannot be read (" + connection->LastError() + ")"); break;
  }
  return std::string(defaultValue);
}

void PersistentStore::SetString(std::string_view key, std::string_view value) {
  WriteOrContinueInMemory(key, [&](StoreConnection& connection) { return connection.WriteText(key, value); });
}

bool PersistentStore::HasKey(std::string_view key) {
  StoreConnection* connection = Connection();
  return connection && connection->Contains(key);
}

void PersistentStore::DeleteKey(std::string_view key) {
  WriteOrContinueInMemory(key, [&](StoreConnection& connection) { return connection.Remove(key); });
}

// With no store open this does nothing and, unlike reads and writes, does not start one in memory.
// A failed checkpoint only logs a warning; the connection stays in use.
void PersistentStore::Save() {
  if (g_connection && !g_connection->Checkpoint()) {
    Debug::Logf(Debug::Level::Warning, "Progress store: saving did not complete: ", g_connection->LastError());
  }
}

std::string PersistentStore::JournalMode() { return g_connection ? g_connection->JournalMode() : std::string(); }

// Reports -1 while closed, as JournalMode reports an empty string, so that asking does not open a
// store.
int PersistentStore::SynchronousLevel() { return g_connection ? g_connection->SynchronousLevel() : -1; }
