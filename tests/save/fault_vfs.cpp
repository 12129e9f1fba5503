/*
 * Registers an SQLite file system that passes calls on to the default one, but counts writes,
 * truncations, syncs and deletes as I/O points and can make them fail from a chosen point on. Each
 * successful sync also stores a copy of the file's bytes, which is the picture a power cut would
 * leave. FaultVfs switches the faults through one shared state guarded by a mutex, and the SQLite
 * callbacks read that same state. It has to exist before a save is opened and outlive the
 * connections using it. WriteFiles and CopySave then lay out the files after a power cut or a
 * kill.
 */
#include "save/fault_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>

namespace faultvfs {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    long points = 0;
    // Zero means no kill; points are counted all the same, so a run without a kill measures how
    // many there are.
    long killAt = 0;
    bool killed = false;
    bool failSyncs = false;
    // Keyed by the path SQLite opened, holding the whole content as of the last successful sync.
    std::map<std::string, std::string> durable;
};
State* gState = nullptr;

// The wrapper's file; the default file system's own follows it in the same allocation.
struct File {
    // Must stay first: SQLite holds a pointer to this member and the callbacks cast it back to
    // File.
    sqlite3_file base;
    std::string* path;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// One write-side I/O point: false when the game is "dead" from here on.
bool Alive() {
    // Callers must not hold the mutex, as it is not recursive. With killAt 3, two calls go
    // through, and the third and all later ones fail until KillAt is called again.
    std::lock_guard<std::mutex> hold(gState->mutex);
    ++gState->points;
    if (gState->killAt > 0 && gState->points >= gState->killAt) gState->killed = true;
    return !gState->killed;
}

int Close(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    // The default file system leaves pMethods null when it has nothing to close.
    const int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    delete file->path;
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (!Alive()) return SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!Alive()) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Comes before the failSyncs test, so a sync that is made to fail still counts as a point.
    if (!Alive()) return SQLITE_IOERR_FSYNC;
    {
        std::lock_guard<std::mutex> hold(gState->mutex);
        if (gState->failSyncs) return SQLITE_IOERR_FSYNC;
    }
    // The copy is taken only after the real sync succeeded. If reading the file back fails, the
    // earlier copy stays and the sync still reports success.
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    if (rc != SQLITE_OK) return rc;
    sqlite3_int64 size = 0;
    if (Real(f)->pMethods->xFileSize(Real(f), &size) != SQLITE_OK) return rc;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && Real(f)->pMethods->xRead(Real(f), bytes.data(), static_cast<int>(size), 0) != SQLITE_OK) return rc;
    std::lock_guard<std::mutex> hold(gState->mutex);
    gState->durable[*reinterpret_cast<File*>(f)->path] = std::move(bytes);
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Memory-mapped reads are left to the default file system's read path.
const sqlite3_io_methods kMethods = {2,       Close,      Read,          Write,       Truncate,   Sync,   FileSize,
                                     Lock,    Unlock,     CheckReserved, FileControl, SectorSize, Device, ShmMap,
                                     ShmLock, ShmBarrier, ShmUnmap,      nullptr,     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose only if pMethods is set, so it stays null until the real open has
    // succeeded and path is allocated.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
    file->real->pMethods = nullptr;
    const int rc = gState->real->xOpen(gState->real, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    // SQLite passes a null name for temporary files; they get an empty path.
    file->path = new std::string(name ? name : "");
    file->base.pMethods = &kMethods;
    std::lock_guard<std::mutex> hold(gState->mutex);
    // A file that exists has at least its name after a power cut (its folder is synced
    // when the game creates the save).
    if (name && !gState->durable.count(name) && fs::exists(name)) {
        std::error_code ec;
        // Only an empty file is recorded here. One that already has content enters the map at its
        // first sync.
        if (fs::file_size(name, ec) == 0) gState->durable[name] = "";
    }
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (!Alive()) return SQLITE_IOERR_DELETE;
    const int rc = gState->real->xDelete(gState->real, name, syncDir);
    if (rc == SQLITE_OK) {
        std::lock_guard<std::mutex> hold(gState->mutex);
        // A delete counts as durable at once, so the file is also gone after a power cut.
        gState->durable.erase(name);
    }
    return rc;
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gState->real->xAccess(gState->real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gState->real->xFullPathname(gState->real, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) { return gState->real->xRandomness(gState->real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return gState->real->xSleep(gState->real, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return gState->real->xCurrentTime(gState->real, t); }
int LastError(sqlite3_vfs*, int n, char* out) { return gState->real->xGetLastError(gState->real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return gState->real->xCurrentTimeInt64(gState->real, t); }

}  // namespace

FaultVfs::FaultVfs() {
    gState = new State;
    // Has to be looked up before the wrapper is registered, or it would find itself as the
    // default.
    gState->real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& v = gState->vfs;
    v.iVersion = 2;
    // SQLite allocates this many bytes per file, which makes the room behind File where Open
    // places the real one.
    v.szOsFile = static_cast<int>(sizeof(File)) + gState->real->szOsFile;
    v.mxPathname = gState->real->mxPathname;
    v.zName = "pulpora-fault";
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = Access;
    v.xFullPathname = FullPathname;
    v.xRandomness = Randomness;
    v.xSleep = Sleep;
    v.xCurrentTime = CurrentTime;
    v.xGetLastError = LastError;
    v.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so connections opened without naming a file system go through
    // it.
    sqlite3_vfs_register(&v, 1);
}

FaultVfs::~FaultVfs() {
    // The real file system becomes the default again before the state goes. Files still open would
    // reach a null gState in their next counted call.
    sqlite3_vfs_unregister(&gState->vfs);
    sqlite3_vfs_register(gState->real, 1);
    delete gState;
    gState = nullptr;
}

void FaultVfs::KillAt(long point) {
    std::lock_guard<std::mutex> hold(gState->mutex);
    // Counting restarts here, so point 1 is the first write-side call after this one. The durable
    // copies and the failSyncs switch are left as they are.
    gState->points = 0;
    gState->killAt = point;
    gState->killed = false;
}
bool FaultVfs::killed() const {
    std::lock_guard<std::mutex> hold(gState->mutex);
    return gState->killed;
}
long FaultVfs::points() const {
    std::lock_guard<std::mutex> hold(gState->mutex);
    return gState->points;
}
void FaultVfs::FailSyncs(bool on) {
    std::lock_guard<std::mutex> hold(gState->mutex);
    gState->failSyncs = on;
}
std::map<std::string, std::string> FaultVfs::Durable() const {
    std::lock_guard<std::mutex> hold(gState->mutex);
    return gState->durable;
}
void FaultVfs::ForgetDurable() {
    std::lock_guard<std::mutex> hold(gState->mutex);
    gState->durable.clear();
}

void WriteFiles(const std::map<std::string, std::string>& files, const std::string& from, const std::string& to) {
    for (const auto& [path, bytes] : files) {
        const fs::path p(path);
        // Takes only files directly in the from folder, spelled as SQLite opened them: with from
        // /t and to /t/cut, /t/save.db is written to /t/cut/save.db, while a recorded
        // /t/cut/save.db is skipped. The target folder must already exist.
        if (p.parent_path() != fs::path(from)) continue;
        std::ofstream out(fs::path(to) / p.filename(), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

void CopySave(const std::string& fromSave, const std::string& toSave) {
    // Copies with plain file calls, so no I/O points are used and a kill does not stop it.
    // Unsynced writes are included, as they outlive a killed process. The -wal file goes along
    // because it may hold commits not yet in the main file. A missing file is skipped, and an
    // existing target is not overwritten.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ec;
        if (fs::exists(fromSave + suffix)) fs::copy_file(fromSave + suffix, toSave + suffix, ec);
    }
}

}  // namespace faultvfs
