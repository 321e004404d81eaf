// A progress file of any bytes: written as progress.db in a scratch data folder, opened, every key
// read, one written, closed. Whatever the bytes, nothing of them is lost: a file the store cannot
// use is either kept exactly as it was or set aside whole, and a store that opened keeps a write.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/store/PersistentStore.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWrittenKey = "FuzzWritten";
constexpr int kWrittenValue = 424242;
// The keys the game itself reads, whatever the file holds.
constexpr const char* kGameKeys[] = {
    "FirstStartParamsInit",          "CurrentProgressionLevel", "CoinsBalance", "TokensBalance", "UnitLevel_Pistol",
    "PlayerArmyComposition_Place_0", "DataFirstStartGame",      "SoundEnabled", "Vibrations"};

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
  const std::string bytes(fuzz::Text(data, size));
  const fs::path file = folder.path() / PersistentStore::kFileName;
  folder.Write(PersistentStore::kFileName, bytes);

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
