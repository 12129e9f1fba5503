// The save file: one SQLite table of typed values. Every write is its own committed
// transaction, so a value is on disk when Set returns and a crash never loses it.
// Reads are served from memory after the first read of a key, so one game at a time
// should use a save file; a second one sees the file as it was when it first read a key.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore : public eng::KeyValueStore {
public:
    // Opens the save at `path`, creating it and its folders when missing. A file that cannot
    // be used is moved aside under a new name, never overwritten, and a new save starts at
    // `path`; when nothing can be written there the store lives in memory for this run.
    // `notice` gets one line for the player in those cases and is empty otherwise.
    // Null only when not even an in-memory database can be opened.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& notice);
    // A store that lives in memory only; null only when SQLite cannot allocate one.
    static std::unique_ptr<SqliteStore> OpenInMemory();
    // $XDG_DATA_HOME/pulpora/save.db, or ~/.local/share/pulpora/save.db.
    static std::string DefaultPath();

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<Value> Get(const std::string& key) const override;
    bool Set(const std::string& key, const Value& value) override;

    // The file being written; empty when the store lives in memory.
    const std::string& path() const { return path_; }
    bool persistent() const { return !path_.empty(); }
    // Why the most recent failed Set failed; empty when none has failed.
    const std::string& lastError() const { return lastError_; }

private:
    SqliteStore(sqlite3* db, std::string path);
    bool Prepare(std::string& error);
    // Copies what `db` holds into a new in-memory store and closes `db`.
    static std::unique_ptr<SqliteStore> LoadIntoMemory(sqlite3* db, const std::string& path, const std::string& why,
                                                       std::string& notice);

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // Every key read or written this run (absent ones too). The file is only ever changed
    // through this store while the game runs, so reads need not go back to it.
    mutable std::unordered_map<std::string, std::optional<Value>> cache_;
    std::string lastError_;
};

}  // namespace platform
