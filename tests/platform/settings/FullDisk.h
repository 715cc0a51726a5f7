/*
 * Puts a wrapper in front of SQLite's default file layer, so that a test can make the disk run
 * full and empty again between two calls. Constructing the object registers the wrapper as the
 * default; files opened through it get a method table that forwards to the real file, with a check
 * of the full flag where a file could grow. A connection takes its layer when it is opened, so
 * make this object before the connections it should affect and close them before it goes. The
 * state is static because SQLite calls plain functions, so keep one instance at a time.
 */
#pragma once

#include <sqlite3.h>

#include <stdexcept>

namespace test {

// A disk that fills up on demand, for every SQLite connection of the process while it lives:
// SQLite's own file layer, with every write that would grow a file refused as a full disk
// refuses it (SQLITE_FULL, and SQLITE_IOERR_SHMSIZE for the shared-memory index of the
// journal). Writes over bytes already there still go through, as they do on a real full disk.
class FullDisk {
 public:
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no SQLite file layer to wrap");
    // Copying the whole layer keeps the real functions for whatever is not replaced below, such as
    // deleting files.
    vfs_ = *real_;
    vfs_.zName = "full-disk";
    // SQLite allocates this many bytes for each open file, so it must cover the wrapper and the
    // real file behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.pNext = nullptr;
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register");
  }
  // SQLite holds the address of vfs_ while it is registered, so the object must not be copied.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the real layer again makes it the default once more.
    sqlite3_vfs_register(real_, 1);
    // The flag is static and would otherwise stay set for the next instance.
    full_ = false;
  }

  void SetFull(bool full) { full_ = full; }

 private:
  // The wrapper's file, with the real layer's file right behind it.
  struct File {
    // Must stay the first member: SQLite passes a pointer to it, which is cast back to File.
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real(); }
  static const sqlite3_io_methods* Methods(sqlite3_file* file) { return Real(file)->pMethods; }

  // True when a write ending at `end` would lengthen the file: with 4096 bytes there, an end of
  // 4096 fits and 4097 grows it. A size that cannot be read counts as growing.
  static bool Grows(sqlite3_file* file, sqlite3_int64 end) {
    sqlite3_int64 size = 0;
    return Methods(file)->xFileSize(Real(file), &size) != SQLITE_OK || end > size;
  }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                  int* outFlags) {
    auto* wrapper = reinterpret_cast<File*>(file);
    const int rc = real_->xOpen(real_, name, wrapper->Real(), flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open, so the wrapper sets
    // its own exactly when the real layer did.
    wrapper->base.pMethods = wrapper->Real()->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int Close(sqlite3_file* f) { return Methods(f)->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Methods(f)->xRead(Real(f), data, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Refused before the real layer is called, so no part of the data gets written.
    if (full_ && Grows(f, offset + amount)) return SQLITE_FULL;
    return Methods(f)->xWrite(Real(f), data, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Shrinking still works on a full disk; a truncate that lengthens the file does not.
    if (full_ && Grows(f, size)) return SQLITE_FULL;
    return Methods(f)->xTruncate(Real(f), size);
  }
  static int Sync(sqlite3_file* f, int flags) { return Methods(f)->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Methods(f)->xFileSize(Real(f), size);
  }
  static int Lock(sqlite3_file* f, int level) { return Methods(f)->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Methods(f)->xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return Methods(f)->xCheckReservedLock(Real(f), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return Methods(f)->xFileControl(Real(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Methods(f)->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return Methods(f)->xDeviceCharacteristics(Real(f));
  }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (full_ && extend) {
      // A region not there yet would have to grow the index file.
      const int rc = Methods(f)->xShmMap(Real(f), region, size, 0, out);
      // Asked without extending, the real layer answers OK with a null pointer for a missing
      // region; that becomes the error, while regions already there are still mapped.
      return rc == SQLITE_OK && *out == nullptr ? SQLITE_IOERR_SHMSIZE : rc;
    }
    return Methods(f)->xShmMap(Real(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Methods(f)->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Methods(f)->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Methods(f)->xShmUnmap(Real(f), deleteFlag);
  }
  static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Methods(f)->xFetch(Real(f), offset, amount, out);
  }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Methods(f)->xUnfetch(Real(f), offset, page);
  }

  // Version 3 tells SQLite that the shared-memory and fetch entries are present; they forward
  // directly, so the real layer must offer them too.
  static inline const sqlite3_io_methods kMethods{
      .iVersion = 3,
      .xClose = &Close,
      .xRead = &Read,
      .xWrite = &Write,
      .xTruncate = &Truncate,
      .xSync = &Sync,
      .xFileSize = &FileSize,
      .xLock = &Lock,
      .xUnlock = &Unlock,
      .xCheckReservedLock = &CheckReservedLock,
      .xFileControl = &FileControl,
      .xSectorSize = &SectorSize,
      .xDeviceCharacteristics = &DeviceCharacteristics,
      .xShmMap = &ShmMap,
      .xShmLock = &ShmLock,
      .xShmBarrier = &ShmBarrier,
      .xShmUnmap = &ShmUnmap,
      .xFetch = &Fetch,
      .xUnfetch = &Unfetch,
  };

  static inline sqlite3_vfs* real_ = nullptr;
  static inline bool full_ = false;
  sqlite3_vfs vfs_{};
};

}  // namespace test
