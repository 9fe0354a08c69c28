/*
 * Registers a default SQLite file system that forwards to the real one and can refuse a chosen
 * write or sync. Open wraps each real file in a ShimFile with a method table from here, so
 * SQLite's later calls on that file pass through these functions. Write and Sync ask ShouldFail
 * before forwarding; the other file methods forward directly. One shared FaultState holds the real
 * file system, the countdown and the totals. FailAfterWrites installs the shim before it arms a
 * fault.
 */
#include "engine/store/testing/FaultInjection.h"

#include <sqlite3.h>

#include <cstring>

#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"

namespace engine::store::testing {
namespace {

struct FaultState {
    sqlite3_vfs* real = nullptr;
    int64_t writesBeforeFault = -1;  // -1: no fault armed
    bool sticky = false;
    bool tripped = false;
    WriteFault fault = WriteFault::IoError;
    // The totals run from installation; arming and clearing leave them alone. A sync raises both
    // seen and syncs.
    int64_t seen = 0;
    int64_t failed = 0;
    int64_t syncs = 0;
};

FaultState& State() {
    static FaultState state;
    return state;
}

// Counts one write or sync and says whether it must fail.
bool ShouldFail() {
    FaultState& s = State();
    ++s.seen;
    // Sticky failures are decided before the unarmed test below, because the countdown is already
    // -1 after the first fault.
    if (s.tripped && s.sticky) {
        ++s.failed;
        return true;
    }
    if (s.writesBeforeFault < 0) return false;
    // With 1 armed, the first call finds 1 and passes, the second finds 0 and fails. The countdown
    // then holds -1, so a one-time fault is spent.
    if (s.writesBeforeFault-- > 0) return false;
    s.tripped = true;
    ++s.failed;
    return true;
}

// A failed sync reports the same code for both faults; only a write tells a full disk from an I/O
// error.
int FailCode(bool sync) {
    if (State().fault == WriteFault::DiskFull) return sync ? SQLITE_IOERR_FSYNC : SQLITE_FULL;
    return sync ? SQLITE_IOERR_FSYNC : SQLITE_IOERR_WRITE;
}

// Our file wraps the real one, which lives right after it in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and Real casts it back to
    // ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

// Closes the inner file only. The memory of both files belongs to SQLite, so nothing is freed
// here.
int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    return rc;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // A refused write returns before the real call, so none of its bytes reach the file.
    if (ShouldFail()) return FailCode(false);
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
// Neither counted nor refused, unlike writes and syncs, so it does not use up the countdown.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Raised before the fault check, so refused syncs are in the total too.
    ++State().syncs;
    if (ShouldFail()) return FailCode(true);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The shared-memory functions appear only in the tables for versions 2 and 3, so a version 1 file
// is not asked for them.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

// One table per version of the real file's methods, so SQLite sees exactly what the real file offers.
const sqlite3_io_methods kMethods[3] = {
    {1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr},
    {3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch},
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    ShimFile* shim = reinterpret_cast<ShimFile*>(file);
    // Points just past the wrapper, into the extra room that Install reserves through szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Cleared first, so that a null pMethods after the call means the real open set none.
    std::memset(shim->real, 0, static_cast<size_t>(real->szOsFile));
    const int rc = real->xOpen(real, name, shim->real, flags, outFlags);
    const sqlite3_io_methods* realMethods = shim->real->pMethods;
    if (rc != SQLITE_OK || !realMethods) {
        // SQLite calls xClose only when pMethods is set; close the real file here if it half-opened.
        if (realMethods) realMethods->xClose(shim->real);
        file->pMethods = nullptr;
        return rc;
    }
    // Clamped to the three tables: version 0 takes the first and version 4 the third. A table
    // above the real version would call methods the real file does not have.
    const int version = realMethods->iVersion < 1 ? 1 : realMethods->iVersion > 3 ? 3 : realMethods->iVersion;
    file->pMethods = &kMethods[version - 1];
    return SQLITE_OK;
}

// The file system's counterpart of the file overload; Install stores the real one in pAppData.
sqlite3_vfs* Real(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int Delete(sqlite3_vfs* v, const char* name, int syncDir) {
    return Real(v)->xDelete(Real(v), name, syncDir);
}
int Access(sqlite3_vfs* v, const char* name, int flags, int* out) {
    return Real(v)->xAccess(Real(v), name, flags, out);
}
int FullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
    return Real(v)->xFullPathname(Real(v), name, n, out);
}
void* DlOpen(sqlite3_vfs* v, const char* name) {
    return Real(v)->xDlOpen(Real(v), name);
}
void DlError(sqlite3_vfs* v, int n, char* out) {
    Real(v)->xDlError(Real(v), n, out);
}
void (*DlSym(sqlite3_vfs* v, void* lib, const char* sym))(void) {
    return Real(v)->xDlSym(Real(v), lib, sym);
}
void DlClose(sqlite3_vfs* v, void* lib) {
    Real(v)->xDlClose(Real(v), lib);
}
int Randomness(sqlite3_vfs* v, int n, char* out) {
    return Real(v)->xRandomness(Real(v), n, out);
}
int Sleep(sqlite3_vfs* v, int micros) {
    return Real(v)->xSleep(Real(v), micros);
}
int CurrentTime(sqlite3_vfs* v, double* out) {
    return Real(v)->xCurrentTime(Real(v), out);
}
int GetLastError(sqlite3_vfs* v, int n, char* out) {
    return Real(v)->xGetLastError(Real(v), n, out);
}
int CurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
    return Real(v)->xCurrentTimeInt64(Real(v), out);
}

void Install() {
    FaultState& s = State();
    // The saved pointer doubles as the installed flag. A second pass would find the shim as the
    // default and make it forward to itself without end.
    if (s.real) return;
    // Initialisation registers the built-in file systems, so it must come before the lookup.
    sqlite3_initialize();
    s.real = sqlite3_vfs_find(nullptr);
    // Static because SQLite keeps the registered pointer and does not copy the structure.
    static sqlite3_vfs shim{};
    shim.iVersion = 2;
    // SQLite allocates this many bytes per open file: the wrapper, then the real file's state. A
    // 16-byte wrapper and a real size of 120 would give 136.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + s.real->szOsFile;
    shim.mxPathname = s.real->mxPathname;
    shim.zName = "fizzworks-fault-injection";
    shim.pAppData = s.real;
    shim.xOpen = Open;
    shim.xDelete = Delete;
    shim.xAccess = Access;
    shim.xFullPathname = FullPathname;
    shim.xDlOpen = DlOpen;
    shim.xDlError = DlError;
    shim.xDlSym = DlSym;
    shim.xDlClose = DlClose;
    shim.xRandomness = Randomness;
    shim.xSleep = Sleep;
    shim.xCurrentTime = CurrentTime;
    shim.xGetLastError = GetLastError;
    shim.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes the shim the default, used by connections that name no file system.
    sqlite3_vfs_register(&shim, 1);
    // Files opened before the shim do not go through it.
    Preferences::Reset();
    SaveStore::Reset();
}

}  // namespace

void FailAfterWrites(int64_t k, bool sticky, WriteFault fault) {
    Install();
    FaultState& s = State();
    // A negative k counts as 0, so the very next write or sync fails instead of leaving the fault
    // unarmed.
    s.writesBeforeFault = k < 0 ? 0 : k;
    s.sticky = sticky;
    s.tripped = false;
    s.fault = fault;
}

void ClearFaults() {
    FaultState& s = State();
    s.writesBeforeFault = -1;
    // Clearing this is enough to end a sticky fault: sticky has no effect until a fault trips
    // again.
    s.tripped = false;
}

int64_t WritesSeen() {
    return State().seen;
}
int64_t WritesFailed() {
    return State().failed;
}
int64_t SyncsSeen() {
    return State().syncs;
}

}  // namespace engine::store::testing
