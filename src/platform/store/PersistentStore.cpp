#include "platform/store/PersistentStore.h"

#include <chrono>
#include <limits>
#include <memory>
#include <system_error>
#include <unordered_set>

#include "platform/core/Debug.h"
#include "platform/store/DamagedStoreFile.h"
#include "platform/store/StoreConnection.h"

namespace {

namespace fs = std::filesystem;
using ValueKind = StoreConnection::ValueKind;

std::unique_ptr<StoreConnection> g_connection;
fs::path g_filePath;
// Keys whose unusable value has already been reported, so that a value read every frame logs once.
std::unordered_set<std::string> g_warnedKeys;

int64_t UnixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

void StartInMemory() {
  g_connection = StoreConnection::OpenMemory();
  g_filePath.clear();
  g_warnedKeys.clear();
}

StoreConnection* Connection() {
  if (!g_connection) {
    Debug::LogWarning("Progress store used before it was opened; values are kept in memory for this run");
    StartInMemory();
  }
  return g_connection.get();
}

bool FallBackToMemory(const fs::path& dataDir, std::string_view reason) {
  Debug::Logf(Debug::Level::Error, "Progress store: no store can be made in ", dataDir.string(), " (", reason,
              "); progress is kept in memory for this run and will not be saved");
  StartInMemory();
  return false;
}

void WarnOnce(std::string_view key, std::string_view problem) {
  if (!g_warnedKeys.emplace(key).second) return;
  Debug::Logf(Debug::Level::Warning, "Progress store: key \"", key, "\" ", problem, "; it reads as the default");
}

void ReportFailedWrite(std::string_view key, StoreConnection* connection) {
  Debug::Logf(Debug::Level::Error, "Progress store: cannot write key \"", key, "\": ", connection->LastError());
}

}  // namespace

bool PersistentStore::Open(const fs::path& dataDir) {
  Close();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return FallBackToMemory(dataDir, "cannot create the folder: " + ec.message());

  const fs::path file = dataDir / kFileName;
  const bool existed = Exists(file);
  StoreConnection::OpenResult opened = StoreConnection::OpenFile(file);
  if (!opened.connection && opened.failure == StoreConnection::Failure::Damaged && existed) {
    const DamagedStoreFile::Result aside = DamagedStoreFile::SetAside(file, UnixSeconds());
    if (!aside.moved) {
      return FallBackToMemory(dataDir, file.string() + " is damaged (" + opened.reason +
                                           ") and cannot be moved aside: " + aside.error);
    }
    Debug::Logf(Debug::Level::Error, "Progress store ", file.string(), " was damaged (", opened.reason,
                "); it was moved to ", aside.target.string(), " and a fresh store was started");
    opened = StoreConnection::OpenFile(file);
  }
  if (!opened.connection) return FallBackToMemory(dataDir, file.string() + ": " + opened.reason);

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
}

bool PersistentStore::IsOpen() { return g_connection != nullptr; }

fs::path PersistentStore::FilePath() { return g_filePath; }

int PersistentStore::GetInt(std::string_view key, int defaultValue) {
  StoreConnection* connection = Connection();
  if (!connection) return defaultValue;
  const StoreConnection::StoredValue value = connection->Read(key);
  switch (value.kind) {
    case ValueKind::Absent:
      return defaultValue;
    case ValueKind::Integer:
      if (value.integer < std::numeric_limits<int>::min() || value.integer > std::numeric_limits<int>::max()) {
        WarnOnce(key, "holds an integer outside the range of int");
        return defaultValue;
      }
      return static_cast<int>(value.integer);
    case ValueKind::Text:
      WarnOnce(key, "holds text where an integer was asked for");
      return defaultValue;
    case ValueKind::Other:
      WarnOnce(key, "holds a value that is neither an integer nor text");
      return defaultValue;
    case ValueKind::Unreadable:
      WarnOnce(key, "cannot be read (" + connection->LastError() + ")");
      return defaultValue;
  }
  return defaultValue;
}

void PersistentStore::SetInt(std::string_view key, int value) {
  StoreConnection* connection = Connection();
  if (connection && !connection->WriteInteger(key, value)) ReportFailedWrite(key, connection);
}

std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) {
  StoreConnection* connection = Connection();
  if (!connection) return std::string(defaultValue);
  StoreConnection::StoredValue value = connection->Read(key);
  switch (value.kind) {
    case ValueKind::Absent:
      break;
    case ValueKind::Integer:
      return std::to_string(value.integer);
    case ValueKind::Text:
      return std::move(value.text);
    case ValueKind::Other:
      WarnOnce(key, "holds a value that is neither an integer nor text");
      break;
    case ValueKind::Unreadable:
      WarnOnce(key, "cannot be read (" + connection->LastError() + ")");
      break;
  }
  return std::string(defaultValue);
}

void PersistentStore::SetString(std::string_view key, std::string_view value) {
  StoreConnection* connection = Connection();
  if (connection && !connection->WriteText(key, value)) ReportFailedWrite(key, connection);
}

bool PersistentStore::HasKey(std::string_view key) {
  StoreConnection* connection = Connection();
  return connection && connection->Contains(key);
}

void PersistentStore::DeleteKey(std::string_view key) {
  StoreConnection* connection = Connection();
  if (connection && !connection->Remove(key)) ReportFailedWrite(key, connection);
}

void PersistentStore::Save() {
  if (g_connection && !g_connection->Checkpoint()) {
    Debug::Logf(Debug::Level::Warning, "Progress store: saving did not complete: ", g_connection->LastError());
  }
}

std::string PersistentStore::JournalMode() { return g_connection ? g_connection->JournalMode() : std::string(); }

int PersistentStore::SynchronousLevel() { return g_connection ? g_connection->SynchronousLevel() : -1; }
