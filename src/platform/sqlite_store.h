// The save file: one SQLite table of typed values, each row with a checksum of its key,
// type and value. Every write is a committed transaction (the writes of one transaction of
// the game's go together), so a value is in the file when Set returns true and the game
// being killed never loses it. Commits do not wait for the disk: a thread of the store
// syncs the log soon after, so a power cut takes back at most the last fraction of a
// second, and it checks the file as it goes. The whole save is read into memory at start.
// A write that fails stays in memory and is stored with the next write, by Flush, and at
// the latest when the store closes; a file that cannot be written at start is tried again
// the same way. One game at a time writes a save: it holds a lock on the file itself for
// its whole run; a second game loads the save but does not write it.
#pragma once
#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class LogSyncer;

class SqliteStore : public eng::KeyValueStore {
public:
    // Opens the save at `path`, a plain file name (never an SQLite URI), creating it and
    // its folders when missing. A file that SQLite finds malformed, or that is not a save
    // of ours, is moved aside under a new name, never overwritten, and a new save starts at
    // `path`. A file that cannot be used now (held by another game or program, a full disk,
    // no permission) is left as it is and the store lives in memory for this run, with
    // what the file holds when it can be read. `notice` gets one line for the player in
    // those cases and is empty otherwise. Null only when memory runs out.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& notice);
    // A store that lives in memory only.
    static std::unique_ptr<SqliteStore> OpenInMemory();
    // $XDG_DATA_HOME/pulpora/save.db, or ~/.local/share/pulpora/save.db.
    static std::string DefaultPath();
    // Empty when `path` can name a save: a regular file, a link to one, or nothing yet.
    // Otherwise why not (a folder, a device, a link to nothing), in a few words.
    static std::string RefusePath(const std::string& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<Value> Get(const std::string& key) const override;
    bool Flush() override;
    // Asks for the log to reach the disk now (a scene change, the game going to the
    // background); on the desktop that happens on a thread of its own, so no frame waits.
    void Settle() override;
    std::vector<std::string> TakeNotices() override;
    bool Failing() const override;
    bool Persist(double seconds) override;

    // The file being written; empty when the store lives in memory.
    const std::string& path() const { return path_; }
    bool persistent() const { return !path_.empty(); }
    // Why the most recent failed write failed; empty when none has failed.
    const std::string& lastError() const { return lastError_; }
    // Changes kept in memory that are not in the file yet.
    std::size_t pending() const { return dirty_.size(); }

protected:
    bool Write(const std::string& key, const Value& value) override;
    bool TryWrite(const std::string& key, const Value& value) override;
    void Repair(const std::string& key, const Value& value) const override;
    void EndTransaction() override;

private:
    SqliteStore(sqlite3* db, std::string path, int lockFd);
    bool Prepare(std::string& error);
    void Remember();  // which file and lock this store writes
    bool Writable(std::string& why);
    bool Recreate(std::string& why);
    bool WriteDirty();
    // Opens the file this store waits for; true once all progress is written to it.
    bool TryReopen();
    void RecoverLostLog();
    void RebuildDamaged(const std::string& reason);
    bool Waiting() const { return !retryPath_.empty() && !persistent(); }
    bool TooBig(const std::string& key, const Value& value) const;
    static int Committed(void* self, sqlite3* db, const char* name, int pages);
    void Checkpoint(int mode);
    void StartSyncer();
    void StopSyncer();
    void TakeSyncFault();
    // With `lockFd` -1 nothing is written, moved or created; `lockWhy` says why.
    // A lock moved to a new file on the way comes back in `lockFd`.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& notice, int& lockFd,
                                             const std::string& lockWhy);

    sqlite3* db_ = nullptr;
    std::string path_;
    int lockFd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    sqlite3_stmt* upsert_ = nullptr;
    // Everything the save holds, as this run sees it.
    mutable std::map<std::string, Value> values_;
    // Keys whose value in memory is not in the file yet.
    mutable std::set<std::string> dirty_;
    // Pages in the log not yet folded into the file; past the limit it is folded at once.
#ifdef __EMSCRIPTEN__
    // The browser's files are in memory, with no sync to wait for, and they are copied to
    // IndexedDB whole after each change: a short log is cheap to fold and to copy.
    static constexpr int kLogPagesLimit = 64;
#else
    // About 16 MB, some thousands of writes: longer than any stay in one scene.
    static constexpr int kLogPagesLimit = 4000;
#endif
    int walPages_ = 0;
    bool logged_ = false;  // a commit went to the log: it must be there
    // Makes the log durable off the frame: at most kSyncSeconds after a commit.
    std::unique_ptr<LogSyncer> syncer_;
    bool syncFailing_ = false;
    // Set while a fault at start keeps the file from being written: tried again by Flush.
    std::string retryPath_;
    bool startedBlind_ = false;  // the file could not be read at start
    bool failing_ = false;
    std::vector<std::string> notices_;
    std::string lastError_;
};

}  // namespace platform
