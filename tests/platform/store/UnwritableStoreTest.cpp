#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/store/PersistentStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/FaultyVfs.h"

namespace {

using namespace store_test;
namespace fs = std::filesystem;

bool HasDamagedFile(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
  }
  return false;
}

class UnwritableStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { PersistentStore::Close(); }

  fs::path StoreFile() const { return _dir.Path() / PersistentStore::kFileName; }

  // A healthy store with progress in it, closed; returns the file's bytes.
  std::string WriteHealthyStore(const fs::path& dir) {
    EXPECT_TRUE(PersistentStore::Open(dir));
    PersistentStore::SetInt("CoinsBalance", 40);
    PersistentStore::SetString("DataFirstStartGame", "638400000000000000");
    PersistentStore::Close();
    return ReadBytes(dir / PersistentStore::kFileName);
  }

  // Opening the store over a file it cannot write: the stored progress reads, writes work for the
  // run, the player is told, one error line is logged, and the file is left as it was. Returns
  // what the player is told.
  std::string ExpectProgressKeptInMemory(const fs::path& dir, const std::string& bytes) {
    LogCapture log;
    EXPECT_FALSE(PersistentStore::Open(dir));
    EXPECT_TRUE(PersistentStore::FilePath().empty());
    EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 40);
    EXPECT_EQ(PersistentStore::GetString("DataFirstStartGame"), "638400000000000000");
    PersistentStore::SetInt("CoinsBalance", 55);
    EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 55);
    EXPECT_NE(PersistentStore::SavingUnavailableReason().find("will not be saved"), std::string::npos);
    const auto errors = log.At(Debug::Level::Error);
    EXPECT_EQ(errors.size(), 1u);
    for (const auto& error : errors) {
      EXPECT_NE(error.text.find((dir / PersistentStore::kFileName).string()), std::string::npos);
      EXPECT_NE(error.text.find("will not be saved"), std::string::npos) << error.text;
    }
    const std::string told = PersistentStore::SavingUnavailableReason();
    PersistentStore::Close();
    EXPECT_FALSE(HasDamagedFile(dir));
    EXPECT_TRUE(ReadBytes(dir / PersistentStore::kFileName) == bytes) << "the store file changed";
    return told;
  }

  TempDir _dir;
};

TEST_F(UnwritableStoreTest, AFileThatCannotBeWrittenIsKeptAndItsProgressUsedFromMemory) {
  struct Case {
    const char* name;
    void (*fault)(FaultyVfs&);
    const char* cause;  // in the player's message
  };
  const Case cases[] = {
      // Below 32 KiB free the shared-memory index cannot be sized: SQLite's "disk I/O error".
      {"full disk", [](FaultyVfs& vfs) { vfs.FailSharedMemory(true); }, "full"},
      {"read-only file", [](FaultyVfs& vfs) { vfs.OpenDatabasesReadOnly(true); }, "read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = WriteHealthyStore(_dir.Path());
    {
      FaultyVfs vfs;
      c.fault(vfs);
      const std::string told = ExpectProgressKeptInMemory(_dir.Path(), bytes);
      EXPECT_NE(told.find(c.cause), std::string::npos) << told;
    }
    // Once the fault is gone, the same file opens with its progress and nothing of the run.
    ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
    EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 40);
    EXPECT_TRUE(PersistentStore::SavingUnavailableReason().empty());
    PersistentStore::Close();
  }
}

TEST_F(UnwritableStoreTest, AWriteRefusedDuringTheRunKeepsTheRunGoingInMemory) {
  FaultyVfs vfs;
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  PersistentStore::SetInt("CoinsBalance", 40);
  vfs.FailWrites(true);
  LogCapture log;
  PersistentStore::SetInt("TokensBalance", 5);
  PersistentStore::SetInts({{"PlayerArmyComposition_Place_1", 1}, {"FirstStartParamsInit", 1}});
  PersistentStore::DeleteKey("CoinsBalance");
  PersistentStore::SetInt("CoinsBalance", 41);
  EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 41);
  EXPECT_EQ(PersistentStore::GetInt("TokensBalance"), 5);
  EXPECT_EQ(PersistentStore::GetInt("PlayerArmyComposition_Place_1"), 1);
  EXPECT_NE(PersistentStore::SavingUnavailableReason().find("full"), std::string::npos);
  EXPECT_TRUE(PersistentStore::FilePath().empty());
  ASSERT_EQ(log.At(Debug::Level::Error).size(), 1u);
  EXPECT_NE(log.At(Debug::Level::Error).front().text.find("TokensBalance"), std::string::npos);

  vfs.FailWrites(false);
  PersistentStore::Close();
  ASSERT_TRUE(PersistentStore::Open(_dir.Path()));
  EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 40);
  EXPECT_FALSE(PersistentStore::HasKey("TokensBalance"));
  PersistentStore::Close();  // before the file system it uses goes
}

// The same on a real file system that is full: a tmpfs of 256 KiB, filled. Needs the right to
// mount (root); skipped elsewhere, where the injected fault above stands for it.
TEST_F(UnwritableStoreTest, ARealFullDiskKeepsTheStoreWhereItIs) {
  const fs::path mountPoint = _dir.Path() / "small";
  fs::create_directories(mountPoint);
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0) {
    GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
  }
  struct Unmount {
    const fs::path& point;
    ~Unmount() { umount2(point.c_str(), MNT_DETACH); }
  } unmount{mountPoint};

  const std::string bytes = WriteHealthyStore(mountPoint);
  {
    std::ofstream fill(mountPoint / "fill", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1024 && fill.write(block.data(), block.size()); ++i) fill.flush();
  }
  const std::string told = ExpectProgressKeptInMemory(mountPoint, bytes);
  EXPECT_NE(told.find("full"), std::string::npos) << told;
}

}  // namespace
