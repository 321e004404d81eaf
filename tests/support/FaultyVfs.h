#pragma once

#include <sqlite3.h>

// SQLite's default file system with faults to order, installed as the default while the object
// lives; connections opened meanwhile use it. Every fault is off until switched on.
class FaultyVfs {
 public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // The shared-memory index beside a database cannot be sized, as on a disk with less than
  // 32 KiB free: SQLite reports a disk I/O error.
  void FailSharedMemory(bool fail) { _failSharedMemory = fail; }
  // Every write to a file reports a full disk.
  void FailWrites(bool fail) { _failWrites = fail; }
  // Database files open read-only, as a file without write permission does for a user who is
  // not root.
  void OpenDatabasesReadOnly(bool readOnly) { _readOnly = readOnly; }
  // The n-th write to a file from now (1 = the next) ends the process at once, before it is
  // made, as a kill would; 0 switches it off.
  void ExitAtWrite(int n) { _writesUntilExit = n; }

  static constexpr int kExitCode = 86;

  // A file of this file system: its own header, then the real file system's file.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

 private:
  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
  static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory);

  static inline FaultyVfs* s_active = nullptr;

  sqlite3_vfs _vfs{};
  sqlite3_vfs* _real = nullptr;
  sqlite3_io_methods _methods{};
  bool _failSharedMemory = false;
  bool _failWrites = false;
  bool _readOnly = false;
  int _writesUntilExit = 0;
};
