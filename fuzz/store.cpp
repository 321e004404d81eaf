// A progress file of any bytes: written as progress.db in a scratch data folder, opened, every key
// read, one written, closed. Whatever the bytes, nothing of them is lost: a file the store cannot
// use is either kept exactly as it was or set aside whole, and a store that opened keeps a write.
// Where the bytes hold a write-ahead log's header at a multiple of 512 bytes (a killed game's
// progress.db and progress.db-wal, one after the other), the rest goes to progress.db-wal.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "ScratchFolder.h"
#include "platform/store/PersistentStore.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWrittenKey = "FuzzWritten";
constexpr int kWrittenValue = 424242;
// The keys the game itself reads, whatever the file holds.
constexpr const char* kGameKeys[] = {
    "FirstStartParamsInit",          "CurrentProgressionLevel", "CoinsBalance", "TokensBalance", "UnitLevel_Pistol",
    "PlayerArmyComposition_Place_0", "DataFirstStartGame",      "SoundEnabled", "Vibrations"};

// Where a write-ahead log starts in the input, or its size when none does.
size_t LogStart(const uint8_t* data, size_t size) {
  for (size_t at = 512; at + 4 <= size; at += 512) {
    if (data[at] == 0x37 && data[at + 1] == 0x7f && data[at + 2] == 0x06 && (data[at + 3] & 0xfe) == 0x82) return at;
  }
  return size;
}

fuzz::ScratchFolder& Data() {
  static fuzz::ScratchFolder data;
  return data;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The keys in the store's file, read aside with a connection of its own; none when it cannot.
std::vector<std::string> StoredKeys(const fs::path& file) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM store", -1, &select, nullptr) == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW && keys.size() < 1000) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (key) keys.emplace_back(reinterpret_cast<const char*>(key));
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return keys;
}

void ReadKey(const std::string& key) {
  PersistentStore::HasKey(key);
  PersistentStore::GetInt(key, 7);
  PersistentStore::GetString(key, "default");
  const int inRange = PersistentStore::GetIntInRange(key, 1, 1, 10000);
  fuzz::Require(inRange >= 1 && inRange <= 10000, "a value read in a range lies in it");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietBoundedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::ScratchFolder& folder = Data();
  folder.Clear();
  const size_t logStart = LogStart(data, size);
  const std::string bytes(fuzz::Text(data, logStart));
  const fs::path file = folder.path() / PersistentStore::kFileName;
  folder.Write(PersistentStore::kFileName, bytes);
  if (logStart < size) folder.Write("progress.db-wal", fuzz::Text(data + logStart, size - logStart));

  const bool opened = PersistentStore::Open(folder.path());
  // Nothing of the file is lost: kept as it was, set aside whole, or in use as the store.
  bool setAside = false;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("progress.db.damaged-", 0) == 0 && name.find('-', 20) == std::string::npos) {
      fuzz::Require(ReadBytes(entry.path()) == bytes, "a damaged file is set aside whole");
      setAside = true;
    }
  }
  if (!opened && !setAside) fuzz::Require(ReadBytes(file) == bytes, "a file the store cannot use is left as it was");

  std::vector<std::string> keys = opened ? StoredKeys(file) : std::vector<std::string>{};
  for (const char* key : kGameKeys) keys.emplace_back(key);
  for (const std::string& key : keys) ReadKey(key);
  PersistentStore::SetInt(kWrittenKey, kWrittenValue);
  fuzz::Require(PersistentStore::GetInt(kWrittenKey) == kWrittenValue, "a write reads back");
  const bool saving = opened && PersistentStore::SavingUnavailableReason().empty();
  PersistentStore::Save();
  PersistentStore::Close();

  if (saving) {
    fuzz::Require(PersistentStore::Open(folder.path()), "a store that was saved opens again");
    fuzz::Require(PersistentStore::GetInt(kWrittenKey) == kWrittenValue, "a saved write survives a close");
    PersistentStore::Close();
  }
  return 0;
}
