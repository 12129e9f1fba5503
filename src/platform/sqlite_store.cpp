#include "platform/sqlite_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kApplicationId = 0x50554C50;  // "PULP" in the file header
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
const std::string kWriteProbe = "BEGIN IMMEDIATE; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Paths and SQLite messages end up in a notice that must stay one line.
std::string OneLine(std::string s) {
    for (char& c : s) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return s;
}

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool HasCompanions(const std::string& path) {
    for (const char* suffix : kCompanions) {
        if (Exists(path + suffix)) return true;
    }
    return false;
}

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs one statement and collects every row as text (NULL as empty).
int Query(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows) {
    rows.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = sqlite3_column_text(stmt, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Verdict { Usable, Blank, ReadOnly, InUse, Damaged };

struct Probe {
    Verdict verdict;
    std::string reason;
    int code = SQLITE_OK;
};

bool Busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Decides whether an existing database is a save we can use. Only reads.
Probe Examine(sqlite3* db) {
    std::vector<std::vector<std::string>> rows;
    int rc = Query(db, "PRAGMA quick_check", rows);
    if (Busy(rc)) return {Verdict::InUse, Message(db), rc};
    if (rc != SQLITE_OK) return {Verdict::Damaged, Message(db), rc};
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
        return {Verdict::Damaged, "the file is damaged"};
    }
    std::vector<std::vector<std::string>> schema, appId, version;
    if ((rc = Query(db, "SELECT type, name, sql FROM sqlite_master", schema)) != SQLITE_OK ||
        (rc = Query(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = Query(db, "PRAGMA user_version", version)) != SQLITE_OK) {
        return {Busy(rc) ? Verdict::InUse : Verdict::Damaged, Message(db), rc};
    }
    const std::string app = appId.empty() ? "" : appId[0][0];
    const std::string ver = version.empty() ? "" : version[0][0];
    if (schema.empty() && app == "0" && ver == "0") return {Verdict::Blank, ""};
    const bool ours = app == std::to_string(kApplicationId) && ver == std::to_string(kSchemaVersion) &&
                      schema.size() == 1 && schema[0] == std::vector<std::string>{"table", "kv", kCreateTable};
    if (!ours) return {Verdict::Damaged, "the file is not a Pulpora save"};
    if (sqlite3_db_readonly(db, "main") == 1) return {Verdict::ReadOnly, "the file is read-only"};
    return {Verdict::Usable, ""};
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : Message(db);
    sqlite3_free(msg);
    return false;
}

// WAL with a sync at every commit: a write that returned is on disk, and a crash at any
// moment leaves the file whole.
bool Configure(sqlite3* db, std::string& error) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error);
}

bool CreateSchema(sqlite3* db, std::string& error) {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                            "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (Exec(db, sql.c_str(), error)) return true;
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return false;
}

sqlite3* OpenFile(const std::string& path, int flags, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = Message(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// For a save in a folder where SQLite cannot even create its shared-memory file.
sqlite3* OpenUnwritable(const std::string& path, std::string& error) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    // Without a journal to replay, the file alone is the whole save.
    if (!Exists(path + "-wal")) uri += "?immutable=1";
    return OpenFile(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
}

// Opens an existing file and decides what it is, changing nothing in it. `db` is left open
// unless the verdict is Damaged.
Probe ProbeExisting(const std::string& path, sqlite3*& db) {
    Probe probe{Verdict::Damaged, ""};
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec && HasCompanions(path)) {
        // SQLite would quietly delete journals beside an empty file.
        probe.reason = "the file is empty but has journal files beside it";
        return probe;
    }
    db = OpenFile(path, SQLITE_OPEN_READWRITE, probe.reason);
    if (!db) return probe;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    probe = Examine(db);
    if (probe.verdict == Verdict::Damaged && (probe.code & 0xff) == SQLITE_READONLY) {
        sqlite3_close(db);
        db = OpenUnwritable(path, probe.reason);
        if (!db) return {Verdict::Damaged, probe.reason};
        probe = Examine(db);
        if (probe.verdict == Verdict::Usable) probe.verdict = Verdict::ReadOnly;
    }
    if (probe.verdict == Verdict::Damaged) {
        sqlite3_close(db);
        db = nullptr;
    }
    return probe;
}

// Moves the file and its companions to `<path>.damaged-<N>` with the first N whose names
// are all free. Nothing is deleted or overwritten, whatever fails.
bool SetAside(const std::string& path, std::string& aside, std::string& error) {
    aside.clear();
    for (int n = 1; n < 100000 && aside.empty(); ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        if (!Exists(candidate) && !HasCompanions(candidate)) aside = candidate;
    }
    if (aside.empty()) {
        error = "no free name to keep it under";
        return false;
    }
    std::error_code ec;
    if (Exists(path)) {
        fs::rename(path, aside, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    for (const char* suffix : kCompanions) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    return true;
}

// A new save at `path`, which must not exist yet.
sqlite3* CreateFresh(const std::string& path, std::string& error) {
    sqlite3* db = OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    if (!Configure(db, error) || !CreateSchema(db, error)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::unique_ptr<SqliteStore> InMemoryWithNotice(std::string& notice, std::string text) {
    notice = OneLine(std::move(text));
    return SqliteStore::OpenInMemory();
}

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

bool SqliteStore::Prepare(std::string& error) {
    const char* select = "SELECT type, value FROM kv WHERE key = ?1";
    const char* upsert = "INSERT OR REPLACE INTO kv(key, type, value) VALUES (?1, ?2, ?3)";
    if (sqlite3_prepare_v3(db_, select, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        error = Message(db_);
        return false;
    }
    return true;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInMemory() {
    std::string error;
    sqlite3* db = OpenFile(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    if (!CreateSchema(db, error)) {
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, ""));
    if (!store->Prepare(error)) return nullptr;
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::LoadIntoMemory(sqlite3* db, const std::string& path, const std::string& why,
                                                         std::string& notice) {
    auto store = OpenInMemory();
    sqlite3_backup* copy = store ? sqlite3_backup_init(store->db_, "main", db, "main") : nullptr;
    const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    sqlite3_backup_finish(copy);
    sqlite3_close(db);
    if (!copied) store = OpenInMemory();
    notice = OneLine("The save file " + path + " cannot be written (" + why + "); " +
                     (copied ? "your progress was loaded, but " : "") + "this game will not be saved.");
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& notice) {
    notice.clear();
    if (path.empty()) {
        return InMemoryWithNotice(notice, "No save file was given; this game will not be saved.");
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        return InMemoryWithNotice(notice, "The save folder " + parent.string() + " could not be created (" +
                                              ec.message() + "); this game will not be saved.");
    }
    const auto inUse = [&](const std::string& why) {
        return InMemoryWithNotice(notice, "The save file " + path + " is in use by another program (" + why +
                                              "); this game will not be saved.");
    };

    std::string keptAs;  // where an unusable file went, for the notice
    std::string error;
    const bool exists = Exists(path);
    if (exists) {
        sqlite3* db = nullptr;
        const Probe probe = ProbeExisting(path, db);
        switch (probe.verdict) {
            case Verdict::Usable:
            case Verdict::Blank: {
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
                // A file can read fine and still refuse writes (its journal may be
                // read-only), so a usable save must take one real write now.
                const bool ready =
                    Configure(db, error) &&
                    (probe.verdict == Verdict::Usable ? Exec(db, kWriteProbe.c_str(), error) : CreateSchema(db, error));
                if (ready) {
                    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
                    if (store->Prepare(error)) return store;
                } else if (Busy(sqlite3_extended_errcode(db))) {
                    sqlite3_close(db);
                    return inUse(error);
                } else if (probe.verdict == Verdict::Usable) {
                    std::string ignored;
                    Exec(db, "ROLLBACK", ignored);
                    return LoadIntoMemory(db, path, error, notice);
                } else {
                    sqlite3_close(db);
                }
                return InMemoryWithNotice(notice, "The save file " + path + " could not be prepared (" + error +
                                                      "); this game will not be saved.");
            }
            case Verdict::ReadOnly:
                return LoadIntoMemory(db, path, probe.reason, notice);
            case Verdict::InUse:
                sqlite3_close(db);
                return inUse(probe.reason);
            case Verdict::Damaged:
                if (!SetAside(path, keptAs, error)) {
                    return InMemoryWithNotice(notice, "The save file " + path + " could not be read (" + probe.reason +
                                                          ") and could not be moved aside (" + error +
                                                          "); nothing was deleted and this game will not be saved.");
                }
                notice = OneLine("The save file " + path + " could not be read (" + probe.reason +
                                 "); it was kept as " + keptAs + " and a new game was started.");
                break;
        }
    } else if (HasCompanions(path)) {
        // Journals without their database: keep them, and keep them away from the new file.
        if (!SetAside(path, keptAs, error)) {
            return InMemoryWithNotice(notice, "Leftover journal files of the save " + path +
                                                  " could not be moved aside (" + error +
                                                  "); this game will not be saved.");
        }
        notice = OneLine("Leftover journal files of the save " + path + " were kept as " + keptAs +
                         "-wal and similar names, and a new game was started.");
    }

    if (sqlite3* db = CreateFresh(path, error)) {
        std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
        if (store->Prepare(error)) return store;
    }
    if (exists) {
        return InMemoryWithNotice(notice, "The save file " + path +
                                              " could not be read; it "
                                              "was kept as " +
                                              keptAs +
                                              ", but a new save could "
                                              "not be created (" +
                                              error + "), so this game will not be saved.");
    }
    return InMemoryWithNotice(
        notice, "The save file " + path + " could not be created (" + error + "); this game will not be saved.");
}

std::string SqliteStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg && xdg[0] == '/') {  // relative values are to be ignored
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !home[0]) return "pulpora-save.db";
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "pulpora" / "save.db").string();
}

std::optional<SqliteStore::Value> SqliteStore::Get(const std::string& key) const {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::optional<Value> result;
    if (key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return result;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        const std::string type = typeText ? typeText : "";
        const int column = sqlite3_column_type(select_, 1);
        if (type == "int" && column == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select_, 1);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                result = Value{static_cast<int>(v)};
            }
        } else if (type == "float" && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
            result = Value{static_cast<float>(sqlite3_column_double(select_, 1))};
        } else if (type == "float" && column == SQLITE_NULL) {
            result = Value{std::numeric_limits<float>::quiet_NaN()};  // SQLite stores NaN as NULL
        } else if (type == "string" && column == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
            result = Value{std::string(text, sqlite3_column_bytes(select_, 1))};
        }
    } else if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "pulpora: could not read \"%s\" from the save: %s\n", key.c_str(), sqlite3_errmsg(db_));
        sqlite3_reset(select_);
        return result;  // not cached, so the next read tries the file again
    }
    sqlite3_reset(select_);
    cache_.emplace(key, result);
    return result;
}

bool SqliteStore::Set(const std::string& key, const Value& value) {
    int rc = SQLITE_TOOBIG;
    std::string why;
    if (key.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_text(upsert_, 2, "float", 5, SQLITE_STATIC);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, "string", 6, SQLITE_STATIC);
            sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        rc = sqlite3_step(upsert_);
        if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
    }
    // Even a failed write is what this run reads from now on.
    cache_[key] = value;
    if (rc == SQLITE_DONE) return true;
    lastError_ = "could not save \"" + key + "\": " + (why.empty() ? "the key is too long" : why);
    std::fprintf(stderr, "pulpora: %s\n", lastError_.c_str());
    return false;
}

}  // namespace platform
