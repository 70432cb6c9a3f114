/*
 * Puts a thin layer between SQLite and its default file system that can be told at run time to
 * refuse new space. Construction copies the default layer, replaces its open call and registers
 * the copy as the default. Each file opened through it holds a small header followed by the real
 * file, and its method table points at forwarders that find the real file behind the header and
 * pass the call on. Two of them, the data write and the shared-memory mapping, look at the full
 * flag first.
 */
#pragma once
// An SQLite file layer over the default one that behaves like a full device while Full() is
// set: every write, growth and shared-memory allocation fails with SQLITE_FULL or an I/O
// error, as a device without free space answers them. Installed as the default for its
// lifetime, so stores opened meanwhile go through it.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

// Must outlive every connection opened through it, because open files point at its method table
// and back at the object itself.
class FullDiskVfs {
  public:
    FullDiskVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the default behaviour for whatever is not replaced below.
        std::memcpy(&vfs_, base_, sizeof vfs_);
        vfs_.zName = "vyr-full-disk";
        // SQLite allocates this many bytes for each file, so it has to cover our header and the
        // default layer's own file object placed right after it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        // The second argument makes this layer the default, so code that opens a database without
        // naming a layer gets it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the earlier layer again makes it the default once more.
        sqlite3_vfs_register(base_, 1);
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool full) { full_ = full; }

  private:
    struct File {
        sqlite3_file base;  // must come first: SQLite sees this
        const sqlite3_io_methods* methods;
        FullDiskVfs* owner;
        // The real file starts at the first byte after this header, inside the same allocation.
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static bool IsFull(sqlite3_file* f) { return Of(f)->owner->full_; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
        File* f = Of(file);
        f->owner = self;
        f->methods = nullptr;
        // The default layer is called with its own descriptor, not our copy, since the copy's
        // pAppData points at this object.
        int rc = self->base_->xOpen(self->base_, name, f->Real(), flags, outFlags);
        if (rc != SQLITE_OK || !f->Real()->pMethods) {
            // A null method table tells SQLite that the file did not open, so it will not call
            // xClose on it.
            file->pMethods = nullptr;
            return rc;
        }
        self->methods_ = *f->Real()->pMethods;
        self->methods_.xClose = &Close;
        self->methods_.xRead = &Read;
        self->methods_.xWrite = &Write;
        self->methods_.xTruncate = &Truncate;
        self->methods_.xSync = &Sync;
        self->methods_.xFileSize = &FileSize;
        self->methods_.xLock = &Lock;
        self->methods_.xUnlock = &Unlock;
        self->methods_.xCheckReservedLock = &CheckReservedLock;
        self->methods_.xFileControl = &FileControl;
        self->methods_.xSectorSize = &SectorSize;
        self->methods_.xDeviceCharacteristics = &DeviceCharacteristics;
        self->methods_.xShmMap = &ShmMap;
        self->methods_.xShmLock = &ShmLock;
        self->methods_.xShmBarrier = &ShmBarrier;
        self->methods_.xShmUnmap = &ShmUnmap;
        self->methods_.xFetch = nullptr;
        self->methods_.xUnfetch = nullptr;
        // Version 3 of the table adds the two memory-mapping calls cleared above. Claiming at most
        // version 2 keeps SQLite from using them, so file contents go through Read and Write.
        if (self->methods_.iVersion > 2) self->methods_.iVersion = 2;
        file->pMethods = &self->methods_;
        return SQLITE_OK;
    }

    static const sqlite3_io_methods* Real(sqlite3_file* f) { return Of(f)->Real()->pMethods; }
    static int Close(sqlite3_file* f) { return Real(f)->xClose(Of(f)->Real()); }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->xRead(Of(f)->Real(), b, n, o);
    }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        if (IsFull(f)) return SQLITE_FULL;
        return Real(f)->xWrite(Of(f)->Real(), b, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->xTruncate(Of(f)->Real(), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->xSync(Of(f)->Real(), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->xFileSize(Of(f)->Real(), size);
    }
    static int Lock(sqlite3_file* f, int l) { return Real(f)->xLock(Of(f)->Real(), l); }
    static int Unlock(sqlite3_file* f, int l) { return Real(f)->xUnlock(Of(f)->Real(), l); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->xCheckReservedLock(Of(f)->Real(), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->xFileControl(Of(f)->Real(), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->xSectorSize(Of(f)->Real()); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->xDeviceCharacteristics(Of(f)->Real());
    }
    // The index beside a log is allocated on first use; a full device cannot give it space.
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        // Only a request to extend needs new space. Mapping a region without extending is still
        // passed on while the device is full.
        if (IsFull(f) && extend) return SQLITE_IOERR_SHMSIZE;
        return Real(f)->xShmMap(Of(f)->Real(), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->xShmLock(Of(f)->Real(), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->xShmBarrier(Of(f)->Real()); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->xShmUnmap(Of(f)->Real(), deleteFlag);
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    // Atomic, so the flag can be flipped while another thread is doing file work.
    std::atomic<bool> full_{false};
};
