/*
 * Puts a shim between SQLite and its default file system, so a test can make the disk fail by
 * setting one field. Opening a file places a small header in front of the real file's memory and
 * gives SQLite a method table whose functions find the real file behind the header and forward to
 * it. The operations that would change the disk look at the current fault first and may answer
 * with an error code instead. SQLite holds pointers into this object, so it has to stay in place
 * while it is registered.
 */
#pragma once

#include <sqlite3.h>

// SQLite's own file system with the faults of a real device switched on at will, made the default while the object
// lives: a full disk (every write and growth of a file fails as ENOSPC does) or a read-only one (files open for
// reading only and none is created). Root in a container writes through chmod; this does not. Close every
// connection opened through it before it goes.
class FailingDiskVfs
{
public:
    enum class Fault
    {
        None,
        Full,
        ReadOnly,
    };

    FailingDiskVfs()
    {
        // Has to be looked up before the registration below, after which the default would be this
        // object itself.
        _real = sqlite3_vfs_find(nullptr);
        // Starting from a copy leaves the entries not replaced below pointing at the real
        // functions.
        _vfs = *_real;
        _vfs.zName = "failing-disk";
        // SQLite allocates this many bytes for each file it opens: the header first, then the room
        // the real file system asks for.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        // The callbacks are static; this pointer is how they get back to the object.
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        _vfs.xDelete = &Delete;
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FailingDiskVfs() { sqlite3_vfs_unregister(&_vfs); }
    // A copy would carry a pointer to the first object in its VFS, and SQLite would know only the
    // first one's address.
    FailingDiskVfs(const FailingDiskVfs&) = delete;
    FailingDiskVfs& operator=(const FailingDiskVfs&) = delete;

    // Read on each call, so a change also reaches files that are already open. The switch to
    // read-only flags is made only when a file is opened.
    Fault Current = Fault::None;

private:
    struct File
    {
        // Has to come first: SQLite sees only this part, and the cast from its pointer back to the
        // header relies on both having the same address.
        sqlite3_file Base;
        FailingDiskVfs* Owner;
        // The real file starts right behind the header, in the extra bytes asked for at
        // registration.
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static FailingDiskVfs& Of(sqlite3_vfs* vfs) { return *static_cast<FailingDiskVfs*>(vfs->pAppData); }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        FailingDiskVfs& self = Of(vfs);
        File& shim = Of(file);
        shim.Owner = &self;
        // SQLite closes a file after a failed open only if its methods are set, so they stay null
        // until the real open has succeeded.
        shim.Base.pMethods = nullptr;
        if (self.Current == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE) != 0)
        {
            // Without the create flag a missing file fails to open. For example, read-write plus
            // create becomes read-only, and the flags for the kind of file are kept.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int code = self._real->xOpen(self._real, name, shim.Real(), flags, outFlags);
        if (shim.Real()->pMethods == nullptr)
        {
            return code;
        }
        // The copy keeps the version number, which tells SQLite how many entries it may use. The
        // entries themselves are replaced even where they only forward, because the real functions
        // expect the real file and not the header.
        self._methods = *shim.Real()->pMethods;
        self._methods.xWrite = &Write;
        self._methods.xTruncate = &Truncate;
        self._methods.xClose = &Close;
        self._methods.xRead = &Read;
        self._methods.xSync = &Sync;
        self._methods.xFileSize = &FileSize;
        self._methods.xLock = &Lock;
        self._methods.xUnlock = &Unlock;
        self._methods.xCheckReservedLock = &CheckReservedLock;
        self._methods.xFileControl = &FileControl;
        self._methods.xSectorSize = &SectorSize;
        self._methods.xDeviceCharacteristics = &DeviceCharacteristics;
        // Version 2 adds the shared memory used by write-ahead logging, version 3 the
        // memory-mapped reads; an older table has no such entries to forward to.
        if (self._methods.iVersion >= 2)
        {
            self._methods.xShmMap = &ShmMap;
            self._methods.xShmLock = &ShmLock;
            self._methods.xShmBarrier = &ShmBarrier;
            self._methods.xShmUnmap = &ShmUnmap;
        }
        if (self._methods.iVersion >= 3)
        {
            self._methods.xFetch = &Fetch;
            self._methods.xUnfetch = &Unfetch;
        }
        shim.Base.pMethods = &self._methods;
        return code;
    }

    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir)
    {
        FailingDiskVfs& self = Of(vfs);
        // A full disk still lets files be deleted; only the read-only one refuses.
        if (self.Current == Fault::ReadOnly)
        {
            return SQLITE_IOERR_DELETE;
        }
        return self._real->xDelete(self._real, name, syncDir);
    }

    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).Real(); }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
    {
        if (Of(file).Owner->Current != Fault::None)
        {
            // The two faults give different codes, so a caller can tell a full disk from a
            // read-only one.
            return Of(file).Owner->Current == Fault::Full ? SQLITE_FULL : SQLITE_READONLY;
        }
        return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size)
    {
        if (Of(file).Owner->Current != Fault::None)
        {
            return SQLITE_FULL;
        }
        return Real(file)->pMethods->xTruncate(Real(file), size);
    }
    // Closing is forwarded under any fault, so the real file's resources are released even while
    // the disk is failing.
    static int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
    static int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
    {
        // Reading goes on under both faults: what is already stored stays readable.
        return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
    }
    static int Sync(sqlite3_file* file, int flags) { return Real(file)->pMethods->xSync(Real(file), flags); }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size)
    {
        return Real(file)->pMethods->xFileSize(Real(file), size);
    }
    static int Lock(sqlite3_file* file, int lock) { return Real(file)->pMethods->xLock(Real(file), lock); }
    static int Unlock(sqlite3_file* file, int lock) { return Real(file)->pMethods->xUnlock(Real(file), lock); }
    static int CheckReservedLock(sqlite3_file* file, int* out)
    {
        return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
    }
    static int FileControl(sqlite3_file* file, int op, void* arg)
    {
        return Real(file)->pMethods->xFileControl(Real(file), op, arg);
    }
    static int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
    static int DeviceCharacteristics(sqlite3_file* file)
    {
        return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
    }
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
    {
        // Only a call that may grow the shared memory fails on a full disk; mapping a region
        // without extending it is still forwarded.
        if (extend != 0 && Of(file).Owner->Current == Fault::Full)
        {
            return SQLITE_IOERR_SHMSIZE;
        }
        return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags)
    {
        return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag)
    {
        return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
    }
    static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
    {
        return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
    {
        return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    // Open files point at this table, which is why their connections have to be closed before the
    // object goes.
    sqlite3_io_methods _methods{};
};
