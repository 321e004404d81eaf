/*
 * Puts a thin layer between SQLite and its default file system that passes calls on unless a fault
 * is switched on. The constructor registers an altered copy of the default as the new default, and
 * Open then gives SQLite a wrapper file whose method table leads back here. Write and ShmMap look
 * up the switches through s_active, so one object may live at a time.
 */
#include "support/FaultyVfs.h"

#include <unistd.h>

namespace {

// Holds for files set up by FaultyVfs::Open, which fills in the pointer to the real file.
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyVfs::File*>(file)->real; }

// Calls the real file's method of the same name.
#define FAULTY_FORWARD(method, ...) Real(file)->pMethods->method(Real(file), ##__VA_ARGS__)

int Close(sqlite3_file* file) { return FAULTY_FORWARD(xClose); }
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return FAULTY_FORWARD(xRead, data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) { return FAULTY_FORWARD(xTruncate, size); }
int Sync(sqlite3_file* file, int flags) { return FAULTY_FORWARD(xSync, flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return FAULTY_FORWARD(xFileSize, size); }
int Lock(sqlite3_file* file, int level) { return FAULTY_FORWARD(xLock, level); }
int Unlock(sqlite3_file* file, int level) { return FAULTY_FORWARD(xUnlock, level); }
int CheckReservedLock(sqlite3_file* file, int* out) { return FAULTY_FORWARD(xCheckReservedLock, out); }
int FileControl(sqlite3_file* file, int op, void* arg) { return FAULTY_FORWARD(xFileControl, op, arg); }
int SectorSize(sqlite3_file* file) { return FAULTY_FORWARD(xSectorSize); }
int DeviceCharacteristics(sqlite3_file* file) { return FAULTY_FORWARD(xDeviceCharacteristics); }
int ShmLock(sqlite3_file* file, int offset, int n, int flags) { return FAULTY_FORWARD(xShmLock, offset, n, flags); }
void ShmBarrier(sqlite3_file* file) { FAULTY_FORWARD(xShmBarrier); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return FAULTY_FORWARD(xShmUnmap, deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return FAULTY_FORWARD(xFetch, offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) { return FAULTY_FORWARD(xUnfetch, offset, page); }

#undef FAULTY_FORWARD

}  // namespace

FaultyVfs::FaultyVfs() {
  _real = sqlite3_vfs_find(nullptr);
  // Entries not replaced below, such as deleting files or reading the clock, stay those of the
  // real file system.
  _vfs = *_real;
  _vfs.zName = "faulty";
  // SQLite allocates this many bytes per file, so the wrapper and the real file share one block: a
  // 16-byte File and a real file of 120 bytes need 136.
  _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
  _vfs.pAppData = this;
  _vfs.xOpen = &FaultyVfs::Open;
  // Version 3 of the table includes the shared-memory methods and Fetch/Unfetch. The forwarders
  // call the real entries without a null test, so the real table must have them too.
  _methods = {3,
              &Close,
              &Read,
              &FaultyVfs::Write,
              &Truncate,
              &Sync,
              &FileSize,
              &Lock,
              &Unlock,
              &CheckReservedLock,
              &FileControl,
              &SectorSize,
              &DeviceCharacteristics,
              &FaultyVfs::ShmMap,
              &ShmLock,
              &ShmBarrier,
              &ShmUnmap,
              &Fetch,
              &Unfetch};
  s_active = this;
  sqlite3_vfs_register(&_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
  // Files opened here point to _methods, so connections must be closed before this object goes.
  sqlite3_vfs_unregister(&_vfs);
  sqlite3_vfs_register(_real, 1);
  s_active = nullptr;
}

int FaultyVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
  auto* wrapped = reinterpret_cast<File*>(file);
  wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  // Only the main database is affected; journals and other files keep the flags SQLite asked for.
  if (self->_readOnly && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  // Passes the real file system, not vfs, because the copy's pAppData and file size have been
  // changed.
  const int rc = self->_real->xOpen(self->_real, name, wrapped->real, flags, outFlags);
  // SQLite closes a file whose methods are set, even when opening it failed.
  wrapped->base.pMethods = wrapped->real->pMethods != nullptr ? &self->_methods : nullptr;
  return rc;
}

int FaultyVfs::Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  // Counts down before the other fault is looked at: from 3, two writes pass and the third reaches
  // 0 and exits. At 0 the first test fails and nothing is counted.
  if (s_active && s_active->_writesUntilExit > 0 && --s_active->_writesUntilExit == 0) _exit(kExitCode);
  if (s_active && s_active->_failWrites) return SQLITE_FULL;
  return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}

int FaultyVfs::ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
  if (s_active && s_active->_failSharedMemory) return SQLITE_IOERR_SHMSIZE;
  return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory);
}
