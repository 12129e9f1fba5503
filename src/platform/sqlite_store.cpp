#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kApplicationId = 0x50554C50;  // "PULP" in the file header
constexpr int kBusyTimeoutMs = 1000;
// Saves without row checksums; they load as they are and gain them at once.
constexpr int kOldVersion = 1;
// Examine compares this text character by character with the statement SQLite stored for the
// table, so even a changed space would turn existing version 1 saves into foreign files. The same
// holds for kCreateTable and version 2.
constexpr const char* kOldTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr int kSchemaVersion = 2;
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, sum INTEGER NOT NULL) WITHOUT ROWID";
// Sets the version the file already has, so its meaning stays the same, yet the statement takes
// the write lock and commits like a real change. That shows whether the file accepts writes.
const std::string kWriteProbe = "BEGIN IMMEDIATE; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
// Builds a new table and copies the rows instead of adding a column, because Examine accepts only
// a table whose stored statement is exactly kCreateTable. The version changes in the same
// transaction, so a killed migration leaves a whole version 1 save.
const std::string kMigrate = std::string("BEGIN IMMEDIATE; ALTER TABLE kv RENAME TO kv_old; ") + kCreateTable +
                             "; INSERT INTO kv(key, type, value, sum) SELECT key, type, value, "
                             "row_sum(key, type, value) FROM kv_old; DROP TABLE kv_old; PRAGMA user_version=" +
                             std::to_string(kSchemaVersion) + "; COMMIT;";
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
    // Looks at the name itself and does not follow links, so a link that points nowhere still
    // counts as an existing entry.
    return fs::exists(fs::symlink_status(p, ec));
}

bool HasCompanions(const std::string& path) {
    for (const char* suffix : kCompanions) {
        if (Exists(path + suffix)) return true;
    }
    return false;
}

// SQLite reads "file:..." as a URI and ":memory:" as no file at all; a save is always a file.
std::string SqliteName(const std::string& path) { return path.front() == '/' ? path : "./" + path; }

// sqlite3_open_v2 leaves a null handle only when it could not allocate one, hence the fixed text.
// Otherwise this is the message of the connection's latest call, so it must be read before another
// call replaces it.
std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// FNV-1a over the row's fields, each framed by its SQLite type and length: any one changed
// byte changes the sum.
void Mix(std::uint64_t& h, const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ULL;
    }
}

// Feeds the number in lowest byte first whatever the machine's byte order, so a save copied to
// another device keeps valid sums. 258, for example, goes in as 2, 1 and six zeros.
void MixNumber(std::uint64_t& h, std::uint64_t v) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    Mix(h, bytes, sizeof bytes);
}

// The type goes in first, so the integer 1 and the float 1.0 give different sums. Text and blobs
// add their length before their bytes, which keeps the neighbouring fields "ab", "c" apart from
// "a", "bc". NULL adds nothing beyond its type.
void MixValue(std::uint64_t& h, sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    MixNumber(h, static_cast<std::uint64_t>(type));
    switch (type) {
        case SQLITE_INTEGER:
            MixNumber(h, static_cast<std::uint64_t>(sqlite3_value_int64(v)));
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            MixNumber(h, bits);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* p =
                type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
            // Must be asked after the pointer: sqlite3_value_text may convert the value, and the
            // count has to describe the converted bytes.
            const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
            MixNumber(h, n);
            if (p) Mix(h, static_cast<const unsigned char*>(p), n);
            break;
        }
        default:
            break;
    }
}

// SQLite integers are signed, so a sum of 2^63 or more is stored as a negative number with the
// same bits. Sums are only compared for equality, where the sign does not matter.
void RowSum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (int i = 0; i < argc; ++i) MixValue(h, argv[i]);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(h));
}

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
    // Finalizing after a failed step keeps that step's error on the connection, so the caller can
    // still read its message with Message.
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Usable is a save of today's format, Old one without row checksums. Unavailable: the
// file cannot be read now, for reasons that say nothing about its content.
enum class Verdict { Usable, Old, Blank, ReadOnly, InUse, Unavailable, Damaged };

// `old` is kept apart from the verdict because a version 1 save may also be ReadOnly, and the
// loader must still know not to check sums there.
struct Probe {
    Verdict verdict;
    std::string reason;
    int code = SQLITE_OK;
    bool old = false;  // rows carry no checksums yet
};

// The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY. OpenFile turns extended codes on, so a plain comparison would miss such
// cases.
bool Busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool Malformed(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// SQLite's message with what the system said, which names the real cause ("unable to open
// database file" alone could be a full disk, a missing right or a read-only folder).
std::string Cause(sqlite3* db) {
    std::string why = Message(db);
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err != 0) why += std::string(": ") + std::strerror(err);
    return why;
}

Probe Failed(sqlite3* db, int rc) {
    const Verdict v = Busy(rc) ? Verdict::InUse : Malformed(rc) ? Verdict::Damaged : Verdict::Unavailable;
    return {v, Cause(db), rc};
}

// Decides whether an existing database is a save we can use. Only reads.
Probe Examine(sqlite3* db) {
    std::vector<std::vector<std::string>> rows;
    int rc = Query(db, "PRAGMA quick_check", rows);
    if (rc != SQLITE_OK) return Failed(db, rc);
    // An intact database answers with the single row "ok"; otherwise the rows describe what is
    // wrong.
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
        return {Verdict::Damaged, "the file is damaged"};
    }
    std::vector<std::vector<std::string>> schema, appId, version;
    if ((rc = Query(db, "SELECT type, name, sql FROM sqlite_master", schema)) != SQLITE_OK ||
        (rc = Query(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = Query(db, "PRAGMA user_version", version)) != SQLITE_OK) {
        return Failed(db, rc);
    }
    const std::string app = appId.empty() ? "" : appId[0][0];
    const std::string ver = version.empty() ? "" : version[0][0];
    // An empty file looks like this, and so does a save whose creation was cut off before
    // CreateSchema committed. It holds nothing to lose, so it is filled in place and not moved
    // aside.
    if (schema.empty() && app == "0" && ver == "0") return {Verdict::Blank, ""};
    // The schema must be exactly one entry. A WITHOUT ROWID table keeps its primary key in the
    // table itself, so no index is listed beside it, and any added table, index or trigger makes
    // the file count as not a save.
    const auto is = [&](int v, const char* table) {
        return app == std::to_string(kApplicationId) && ver == std::to_string(v) && schema.size() == 1 &&
               schema[0] == std::vector<std::string>{"table", "kv", table};
    };
    const bool old = is(kOldVersion, kOldTable);
    if (!old && !is(kSchemaVersion, kCreateTable)) return {Verdict::Damaged, "the file is not a Pulpora save"};
    // Comes after the format check, so a read-only file of some other kind is still reported as
    // not a save.
    if (sqlite3_db_readonly(db, "main") == 1) return {Verdict::ReadOnly, "the file is read-only", SQLITE_OK, old};
    return {old ? Verdict::Old : Verdict::Usable, "", SQLITE_OK, old};
}

// The strings passed here often hold several statements, and sqlite3_exec stops at the first that
// fails, which can leave a transaction open. Rolling back here lets the connection begin again and
// leaves no half-made change. The message is taken first because the rollback would replace it.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : Message(db);
    sqlite3_free(msg);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// WAL without a sync at each commit: a sync can take longer than several frames on a
// phone's storage, and play must never wait on it. A write that returned is in the file
// and survives the game being killed at any moment, and the file is always whole; only a
// power cut can take back the changes made since the log was last synced, which happens
// when the store settles (scene changes), at quit, and when the log grows long.
bool Configure(sqlite3* db, std::string& error) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Once folded, a log that grew in a burst of writes is cut back when it starts over.
    return Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=4194304;", error);
}

// The table, the application id and the version arrive in one commit. A game killed before it
// leaves a file Examine calls Blank, whereas separate commits could leave a table without its ids,
// which would be set aside as Damaged.
bool CreateSchema(sqlite3* db, std::string& error) {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                            "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    return Exec(db, sql.c_str(), error);
}

// A failed open usually still returns a handle, which carries the message and has to be closed;
// closing a null handle does nothing. The caller owns the returned connection.
sqlite3* OpenFile(const std::string& name, int flags, std::string& error, int* code = nullptr) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code) *code = rc;
    if (rc != SQLITE_OK) {
        error = Message(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_function_v2(db, "row_sum", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, RowSum, nullptr, nullptr,
                               nullptr);
    return db;
}

// For a save that cannot be opened for writing, or whose journal cannot be opened.
sqlite3* OpenUnwritable(const std::string& path, std::string& error) {
    std::string uri = "file:";
    // Percent-encodes whatever has a meaning in a URI, so a '?' in a folder name becomes %3F and
    // does not start the parameters. The bytes are unsigned because isalnum is undefined for the
    // negative values that parts of UTF-8 letters would otherwise give.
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
    std::error_code ec;
    const std::string wal = path + "-wal";
    // With immutable set, SQLite takes no locks and needs no files beside the save, which helps in
    // a read-only folder, but it also ignores the log. When the log has content the flag stays
    // off, or the newest changes would silently be absent.
    if (!fs::is_regular_file(wal, ec) || fs::file_size(wal, ec) == 0) uri += "?immutable=1";
    return OpenFile(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
}

// Opens an existing file and decides what it is, changing nothing in it. `db` is left open
// unless the verdict is Damaged, Unavailable or InUse.
Probe ProbeExisting(const std::string& path, sqlite3*& db) {
    Probe probe{Verdict::Damaged, ""};
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        probe.reason = "a folder is in its place";
        return probe;
    }
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec && HasCompanions(path)) {
        // SQLite would quietly delete journals beside an empty file.
        probe.reason = "the file is empty but has journal files beside it";
        return probe;
    }
    db = OpenFile(SqliteName(path), SQLITE_OPEN_READWRITE, probe.reason, &probe.code);
    if (!db) {
        probe.verdict = Verdict::Unavailable;
        return probe;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    probe = Examine(db);
    if (probe.verdict == Verdict::Unavailable) {
        // Writing may be what fails (a read-only file or folder, a journal that cannot be
        // made): the file may still be read as it is.
        sqlite3_close(db);
        std::string ignored;
        db = OpenUnwritable(path, ignored);
        const Probe readOnly = db ? Examine(db) : Probe{Verdict::Unavailable, ""};
        // Opened read-only by us, it always reads as read-only: the cause is what failed first.
        if (readOnly.verdict == Verdict::Usable || readOnly.verdict == Verdict::Old ||
            readOnly.verdict == Verdict::ReadOnly) {
            probe.verdict = Verdict::ReadOnly;
            probe.old = readOnly.old;
        }
    }
    if (probe.verdict == Verdict::Damaged || probe.verdict == Verdict::Unavailable || probe.verdict == Verdict::InUse) {
        sqlite3_close(db);
        db = nullptr;
    }
    return probe;
}

// The first `<path>.damaged-<N>` whose names are all free.
bool FreeAsideName(const std::string& path, std::string& aside, std::string& error) {
    // A name is free only when its journal names are free too. If save.db.damaged-1-wal is left
    // over on its own, the next save goes to save.db.damaged-2, so an old log never ends up beside
    // a database it does not belong to.
    for (int n = 1; n < 100000; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        if (!Exists(aside) && !HasCompanions(aside)) return true;
    }
    aside.clear();
    error = "no free name to keep it under";
    return false;
}

// Moves the file and its companions to a free `<path>.damaged-<N>`. Nothing is deleted or
// overwritten, whatever fails.
bool SetAside(const std::string& path, std::string& aside, std::string& error) {
    // The main file moves first: if that fails, its journals are still beside it and the save is
    // unchanged. The suffixes stay the same because SQLite finds a log by the database's name. The
    // main file may be absent, and then only leftover journals move.
    if (!FreeAsideName(path, aside, error)) return false;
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

// Copies the file and its journal, byte for byte, to a free `<path>.damaged-<N>`.
bool CopyAside(const std::string& path, std::string& aside, std::string& error) {
    if (!FreeAsideName(path, aside, error)) return false;
    std::error_code ec;
    fs::copy_file(path, aside, ec);
    // The log may hold commits that are not yet in the main file, so the copy needs it. The -shm
    // file is only an index that SQLite rebuilds from the log.
    if (!ec && fs::is_regular_file(path + "-wal")) fs::copy_file(path + "-wal", aside + "-wal", ec);
    if (ec) error = ec.message();
    return !ec;
}

// A new save at `path`, which must not exist yet.
sqlite3* CreateFresh(const std::string& path, std::string& error) {
    sqlite3* db = OpenFile(SqliteName(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    if (!Configure(db, error) || !CreateSchema(db, error)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Reads every row. Rows whose checksum fails go to `failed` by key and are left out; rows
// that do not hold a value of their type are left out too.
bool LoadRows(sqlite3* db, bool checked, std::map<std::string, eng::KeyValueStore::Value>& out,
              std::vector<std::string>& failed, std::string& error) {
    using Value = eng::KeyValueStore::Value;
    // The fourth column is 1 when the stored sum matches the row, 0 when it does not and NULL when
    // there is no sum to compare. Version 1 rows have no sums, so a constant 1 lets them all
    // through.
    const char* sql = checked ? "SELECT key, type, value, sum = row_sum(key, type, value) FROM kv"
                              : "SELECT key, type, value, 1 FROM kv";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // `rc` carries the state of the whole loop: a failed prepare skips it, and SQLITE_DONE or an
    // error ends it. Each path through the body must set it back to SQLITE_OK, or the loop would
    // stop after one row and report failure. On failure `out` may hold part of the rows, and the
    // caller must drop them.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The length comes from SQLite and not from a terminator, so a key with a zero byte inside
        // is read whole.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        if (sqlite3_column_type(stmt, 3) != SQLITE_INTEGER || sqlite3_column_int(stmt, 3) != 1) {
            failed.push_back(std::move(key));
            rc = SQLITE_OK;
            continue;
        }
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string type = typeText ? typeText : "";
        const int column = sqlite3_column_type(stmt, 2);
        std::optional<Value> value;
        if (type == "int" && column == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            // Without this check the cast would turn 3000000000 into some other int; such a row
            // reads as missing instead.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                value = Value{static_cast<int>(v)};
            }
        } else if (type == "float" && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
            const double d = sqlite3_column_double(stmt, 2);
            // Beyond the float range the value is not one the game wrote.
            if (!std::isfinite(d) || std::fabs(d) <= std::numeric_limits<float>::max()) {
                value = Value{static_cast<float>(d)};
            }
        } else if (type == "float" && column == SQLITE_NULL) {
            value = Value{std::numeric_limits<float>::quiet_NaN()};  // SQLite stores NaN as NULL
        } else if (type == "string" && column == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            value = Value{std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)))};
        }
        if (value) {
            out.emplace(std::move(key), std::move(*value));
        } else {
            // These rows do not go to `failed`, so they are neither backed up nor deleted; they
            // stay in the file until something saves the same key.
            std::fprintf(stderr, "pulpora: saved value \"%s\" does not hold a %s; it reads as missing\n", key.c_str(),
                         type.c_str());
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) error = Message(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Deletes the rows of `keys` in one transaction.
bool DeleteRows(sqlite3* db, const std::vector<std::string>& keys, std::string& error) {
    sqlite3_stmt* del = nullptr;
    if (sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &del, nullptr) != SQLITE_OK) {
        error = Message(db);
        return false;
    }
    bool ok = Exec(db, "BEGIN IMMEDIATE", error);
    for (const std::string& key : keys) {
        if (!ok) break;
        // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, which works because
        // `keys` outlives the statement. The reset below is needed before the next key can be
        // bound.
        sqlite3_bind_text64(del, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        ok = sqlite3_step(del) == SQLITE_DONE;
        if (!ok) error = Message(db);
        sqlite3_reset(del);
    }
    sqlite3_finalize(del);
    ok = ok && Exec(db, "COMMIT", error);
    // A failing COMMIT was already rolled back inside Exec; this covers a failed delete, which
    // leaves the transaction open.
    if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

// A new file's name survives a power cut only once its folder is synced.
void SyncFolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    fsync(dir);
    ::close(dir);
}

// Holds a lock on the save file itself for the life of the returned descriptor, so that
// every name that reaches the file (a symlink, a hard link) meets the same lock. A missing
// save is created empty first, exclusively and without following a link. flock is
// independent of SQLite's own record locks. -1 when it cannot be taken; `otherGame` tells
// whether another game holds it. Only a regular file is ever locked.
int TakeLock(const std::string& path, bool& otherGame, std::string& why) {
    otherGame = false;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        }
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EEXIST) continue;  // another game made it meanwhile
            if (fd >= 0) SyncFolderOf(path);
        }
        if (fd < 0) {
            why = std::strerror(errno);
            return -1;
        }
    }
    if (fd < 0) {
        why = "the file keeps changing";
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        ::close(fd);
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        otherGame = errno == EWOULDBLOCK;
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// After the save was moved aside, the lock moves to the new file made in its place.
bool Relock(const std::string& path, int& lockFd, std::string& why) {
    bool otherGame = false;
    const int fd = TakeLock(path, otherGame, why);
    if (fd < 0) return false;
    ::close(lockFd);
    lockFd = fd;
    return true;
}

// An inode number is unique only within one device, so both have to match. Names cannot tell this,
// because a replaced file has the same path.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

#ifndef __EMSCRIPTEN__
// Commits do not sync (a sync can take longer than several frames); this thread makes the
// log durable soon after each commit, with a connection of its own, so a power cut takes
// back at most the last fraction of a second. A passive checkpoint syncs the log, copies it
// into the file and syncs that, and never waits on or blocks the game's writes.
class LogSyncer {
public:
    static constexpr auto kSyncInterval = std::chrono::milliseconds(250);
    // Faults that the game mends itself, told apart from a sync that failed.
    static constexpr const char* kLogLost = "the save's journal was deleted";
    static constexpr const char* kDamaged = "damaged: ";

    explicit LogSyncer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~LogSyncer() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // A commit is in the log; `now` asks for the sync at once.
    void Committed(bool now) {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            ++committed_;
            urgent_ = urgent_ || now;
        }
        if (now) wake_.notify_all();
    }
    void SyncNow() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            urgent_ = true;
            ++committed_;  // what opening or an earlier failure left in the log
        }
        wake_.notify_all();
    }
    bool WaitSynced(double seconds) {
        std::unique_lock<std::mutex> hold(mutex_);
        const std::uint64_t want = committed_;
        urgent_ = true;
        wake_.notify_all();
        done_.wait_for(hold, std::chrono::duration<double>(seconds),
                       [&] { return synced_ >= want || attempted_ >= want || stop_; });
        return synced_ >= want;
    }
    // The last sync's failure, once; empty when none is new. `recovered` tells when a sync
    // worked again after failing.
    std::string TakeFault(bool& recovered) {
        // Asked every frame: most frames there is nothing to tell, and no lock is taken.
        if (!news_.load(std::memory_order_acquire)) {
            recovered = false;
            return {};
        }
        std::lock_guard<std::mutex> hold(mutex_);
        news_.store(false, std::memory_order_relaxed);
        recovered = std::exchange(recovered_, false);
        return std::exchange(fault_, {});
    }

private:
    void Run() {
        std::unique_lock<std::mutex> hold(mutex_);
        while (!stop_) {
            wake_.wait_for(hold, kSyncInterval, [&] { return stop_ || urgent_; });
            // A failed sync is tried again until one works, commits or not.
            if (stop_ || committed_ == synced_) {
                urgent_ = false;
                continue;
            }
            urgent_ = false;
            const std::uint64_t upTo = committed_;
            std::string error;
            // The game's thread never waits on the disk through this lock.
            hold.unlock();
            const bool ok = Sync(error);
            hold.lock();
            attempted_ = upTo;
            if (ok) {
                if (failed_) {
                    recovered_ = true;
                    news_.store(true, std::memory_order_release);
                }
                failed_ = false;
                synced_ = upTo;
            } else if (!failed_) {
                failed_ = true;
                fault_ = error;
                news_.store(true, std::memory_order_release);
            }
            done_.notify_all();
            if (!ok) wake_.wait_for(hold, kSyncInterval * 4, [&] { return stop_; });  // not in a tight loop
        }
        done_.notify_all();
    }

    bool Sync(std::string& error) {
        // A connection opened without its log would start a new one beside the game's.
        if (!Exists(path_ + "-wal")) {
            error = kLogLost;
            return false;
        }
        sqlite3* db = OpenFile(SqliteName(path_), SQLITE_OPEN_READWRITE, error);
        if (!db) return false;
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Its closing must not fold or delete the log the game is writing.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A first read finds the log; until then the connection does not know it is there.
        int rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        int logged = -1;
        if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, nullptr);
        if (rc == SQLITE_OK && logged < 0) rc = SQLITE_ERROR;  // not in WAL mode: nothing was synced
        if (rc != SQLITE_OK) error = Message(db);
        // The file as it now stands on the disk is checked too: damage done to it in place
        // is found while the game still has every value in memory to write again.
        if (rc == SQLITE_OK) {
            const Probe probe = Examine(db);
            std::vector<std::vector<std::string>> rows;
            const int sums = Query(db, "SELECT count(*) FROM kv WHERE sum IS NOT row_sum(key, type, value)", rows);
            if (probe.verdict == Verdict::Damaged || Malformed(sums)) {
                error = std::string(kDamaged) + (probe.reason.empty() ? Message(db) : probe.reason);
                rc = SQLITE_CORRUPT;
            } else if (sums == SQLITE_OK && !rows.empty() && rows[0][0] != "0") {
                error = std::string(kDamaged) + rows[0][0] + " saved values failed their check";
                rc = SQLITE_CORRUPT;
            }
        }
        sqlite3_close(db);
        return rc == SQLITE_OK;
    }

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::uint64_t committed_ = 1;  // opening wrote
    std::uint64_t attempted_ = 0;
    std::uint64_t synced_ = 0;
    bool urgent_ = true;
    bool stop_ = false;
    bool failed_ = false;
    bool recovered_ = false;
    std::string fault_;
    std::atomic<bool> news_{false};  // recovered_ or fault_ set since the last TakeFault
    std::thread thread_;
};
#else
// The browser's files live in memory and are copied out whole after each frame.
class LogSyncer {};
#endif

// The store owns the connection and the lock from here on, and its destructor closes both. Code
// that gives up on a store but still needs either must first set db_ to null or lockFd_ to -1.
SqliteStore::SqliteStore(sqlite3* db, std::string path, int lockFd)
    : db_(db), path_(std::move(path)), lockFd_(lockFd) {}

SqliteStore::~SqliteStore() {
    if (!dirty_.empty() && !WriteDirty()) {
        std::fprintf(stderr, "pulpora: %zu changes could not be saved at quit: %s\n", dirty_.size(),
                     lastError_.c_str());
    }
    // Closing folds the log into the file and syncs it; the thread's connection goes first.
    StopSyncer();
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqliteStore::Prepare(std::string& error) {
    const char* upsert = "INSERT OR REPLACE INTO kv(key, type, value, sum) VALUES (?1, ?2, ?3, row_sum(?1, ?2, ?3))";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        error = Message(db_);
        return false;
    }
    // Our own commit hook replaces SQLite's automatic checkpoint, which would sync in play.
    // What opening wrote may still be in the log.
    walPages_ = 1;
    sqlite3_wal_hook(db_, &SqliteStore::Committed, this);
    Remember();
    StartSyncer();
    return true;
}

#ifndef __EMSCRIPTEN__
void SqliteStore::StartSyncer() {
    if (!syncer_) syncer_ = std::make_unique<LogSyncer>(path_);
}
void SqliteStore::StopSyncer() { syncer_.reset(); }
bool SqliteStore::Persist(double seconds) {
    if (!persistent()) return false;
    return WriteDirty() && (!syncer_ || syncer_->WaitSynced(seconds));
}
void SqliteStore::TakeSyncFault() {
    if (!syncer_) return;
    bool recovered = false;
    const std::string fault = syncer_->TakeFault(recovered);
    if (fault == LogSyncer::kLogLost) {
        RecoverLostLog();
        return;
    }
    if (fault.rfind(LogSyncer::kDamaged, 0) == 0) {
        RebuildDamaged(fault.substr(std::strlen(LogSyncer::kDamaged)));
        return;
    }
    if (!fault.empty()) {
        syncFailing_ = true;
        notices_.push_back(OneLine("Progress is not being saved (the disk failed to store it: " + fault +
                                   "); the game keeps trying."));
        std::fprintf(stderr, "pulpora: %s\n", notices_.back().c_str());
    } else if (recovered && syncFailing_) {
        syncFailing_ = false;
        // After a failed sync the system may have dropped what it held: everything is
        // written again from memory, and synced with it.
        for (const auto& entry : values_) dirty_.insert(entry.first);
        failing_ = true;
        WriteDirty();
        syncer_->SyncNow();
    }
}
#else
void SqliteStore::StartSyncer() {}
void SqliteStore::StopSyncer() {}
bool SqliteStore::Persist(double) {
    if (!persistent()) return false;
    const bool written = WriteDirty();
    Settle();
    return written;
}
void SqliteStore::TakeSyncFault() {}
#endif

void SqliteStore::Remember() {
    struct stat st {};
    if (lockFd_ >= 0 ? fstat(lockFd_, &st) == 0 : ::stat(path_.c_str(), &st) == 0) {
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInMemory() {
    return std::unique_ptr<SqliteStore>(new SqliteStore(nullptr, "", -1));
}

namespace {

std::unique_ptr<SqliteStore> InMemoryWithNotice(std::string& notice, std::string text) {
    notice = OneLine(std::move(text));
    return SqliteStore::OpenInMemory();
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& given, std::string& notice) {
    notice.clear();
    if (given.empty()) {
        return InMemoryWithNotice(notice, "No save file was given; this game will not be saved.");
    }
    // The game checks the file at every write; the folder it runs in must not matter then.
    std::error_code ec;
    const std::string path = fs::absolute(given, ec).string();
    if (ec) {
        return InMemoryWithNotice(
            notice, "The save file " + given + " cannot be found (" + ec.message() + "); this game will not be saved.");
    }
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        return InMemoryWithNotice(notice, "The save folder " + parent.string() + " could not be created (" +
                                              ec.message() + "); this game will not be saved.");
    }
    bool otherGame = false;
    std::string why;
    struct stat before {};
    const bool hadContent = ::stat(path.c_str(), &before) == 0 && before.st_size > 0;
    int lockFd = TakeLock(path, otherGame, why);
    // Without the lock this game only reads, whatever the file allows.
    if (lockFd < 0) why = "its lock cannot be taken: " + why;
    auto store = Open(path, notice, lockFd, why);
    if (lockFd >= 0 && !(store && store->lockFd_ == lockFd)) ::close(lockFd);
    if (lockFd < 0 && store && (otherGame || notice.empty())) {
        const std::string rest = store->values_.empty()
                                     ? "; this game will not be saved."
                                     : "; your progress was loaded, but this game will not be saved.";
        notice = OneLine(otherGame ? "Another Pulpora game is using the save file " + path + rest
                                   : "The save file " + path + " cannot be written (" + why + ")" + rest);
    }
    // A fault of the disk or of rights may pass: the game keeps what is played and tries
    // again. Another game's save, or a name that is not a file, is never written.
    if (store && !store->persistent() && !otherGame && RefusePath(path).empty()) {
        store->retryPath_ = path;
        // Played without what the file holds: that game must never overwrite it.
        store->startedBlind_ = hadContent && store->values_.empty();
        const std::string never = "this game will not be saved.";
        if (const auto at = notice.rfind(never); at != std::string::npos && at + never.size() == notice.size()) {
            notice.replace(at, never.size(), "the game keeps trying and saves your progress once it can.");
        }
    }
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& notice, int& lockFd,
                                               const std::string& lockWhy) {
    const bool locked = lockFd >= 0;
    const auto inUse = [&](const std::string& why) {
        return InMemoryWithNotice(notice, "The save file " + path + " is in use by another program (" + why +
                                              "); this game will not be saved.");
    };
    // Copies what `db` holds into a store that lives in memory, and closes `db`.
    const auto loadIntoMemory = [&](sqlite3* db, bool checked, const std::string& why) {
        auto store = OpenInMemory();
        std::vector<std::string> failed;
        std::string error;
        const bool copied = LoadRows(db, checked, store->values_, failed, error);
        sqlite3_close(db);
        if (!copied) store->values_.clear();
        notice = OneLine("The save file " + path + " cannot be written (" + why + "); " +
                         (copied ? "your progress was loaded, but " : "") + "this game will not be saved.");
        return store;
    };

    std::string keptAs;  // where an unusable file went, for the notice
    std::string error;
    const bool exists = Exists(path);
    if (exists) {
        sqlite3* db = nullptr;
        const Probe probe = ProbeExisting(path, db);
        switch (probe.verdict) {
            case Verdict::Usable:
            case Verdict::Old:
            case Verdict::Blank: {
                if (!locked) return loadIntoMemory(db, !probe.old, lockWhy);
                std::unique_ptr<SqliteStore> store(new SqliteStore(db, path, lockFd));
                std::vector<std::string> failed;
                if (!LoadRows(db, !probe.old, store->values_, failed, error) && probe.verdict != Verdict::Blank) {
                    store->db_ = nullptr;
                    store->lockFd_ = -1;
                    return Busy(sqlite3_extended_errcode(db)) ? (sqlite3_close(db), inUse(error))
                                                              : loadIntoMemory(db, false, error);
                }
                std::string backup;
                if (!failed.empty()) {
                    // What failed goes nowhere before the file is kept as it is.
                    if (!CopyAside(path, backup, error)) {
                        store->db_ = nullptr;
                        store->lockFd_ = -1;
                        auto copy = loadIntoMemory(db, true, "damaged values could not be backed up: " + error);
                        copy->values_ = std::move(store->values_);
                        return copy;
                    }
                }
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
                // A file can read fine and still refuse writes (its journal may be
                // read-only), so a usable save must take one real write now.
                const char* first = probe.verdict == Verdict::Usable ? kWriteProbe.c_str() : kMigrate.c_str();
                bool ready = Configure(db, error) &&
                             (probe.verdict == Verdict::Blank ? CreateSchema(db, error) : Exec(db, first, error));
                // The backup has them; left in the file they would be reported at every start.
                if (ready && !failed.empty()) ready = DeleteRows(db, failed, error);
                if (ready && store->Prepare(error)) {
                    if (!failed.empty()) {
                        notice = OneLine(std::to_string(failed.size()) + " saved value" +
                                         (failed.size() == 1 ? "" : "s") + " in " + path +
                                         " failed a check and read as missing; the file was kept as " + backup + ".");
                        for (const std::string& key : failed) {
                            std::fprintf(stderr, "pulpora: saved value \"%s\" failed its check\n", key.c_str());
                        }
                    }
                    return store;
                }
                store->db_ = nullptr;
                store->lockFd_ = -1;
                if (Busy(sqlite3_extended_errcode(db))) {
                    sqlite3_close(db);
                    return inUse(error);
                }
                if (probe.verdict != Verdict::Blank) {
                    auto copy = loadIntoMemory(db, false, error);
                    copy->values_ = std::move(store->values_);
                    return copy;
                }
                sqlite3_close(db);
                return InMemoryWithNotice(notice, "The save file " + path + " could not be prepared (" + error +
                                                      "); this game will not be saved.");
            }
            case Verdict::ReadOnly:
                return loadIntoMemory(db, !probe.old, probe.reason);
            case Verdict::InUse:
                return inUse(probe.reason);
            case Verdict::Unavailable:
                return InMemoryWithNotice(notice, "The save file " + path + " cannot be opened now (" + probe.reason +
                                                      "); it was left as it is and this game will not be saved.");
            case Verdict::Damaged:
                if (!locked) {
                    return InMemoryWithNotice(notice, "The save file " + path + " could not be read (" + probe.reason +
                                                          "); this game will not be saved.");
                }
                if (!SetAside(path, keptAs, error) || !Relock(path, lockFd, error)) {
                    return InMemoryWithNotice(notice, "The save file " + path + " could not be read (" + probe.reason +
                                                          ") and could not be moved aside (" + error +
                                                          "); nothing was deleted and this game will not be saved.");
                }
                notice = OneLine("The save file " + path + " could not be read (" + probe.reason +
                                 "); it was kept as " + keptAs + " and a new game was started.");
                break;
        }
    } else if (!locked) {
        return OpenInMemory();
    } else if (HasCompanions(path)) {
        // Journals without their database: keep them, and keep them away from the new file.
        if (!SetAside(path, keptAs, error) || !Relock(path, lockFd, error)) {
            return InMemoryWithNotice(notice, "Leftover journal files of the save " + path +
                                                  " could not be moved aside (" + error +
                                                  "); this game will not be saved.");
        }
        notice = OneLine("Leftover journal files of the save " + path + " were kept as " + keptAs +
                         "-wal and similar names, and a new game was started.");
    }

    if (sqlite3* db = CreateFresh(path, error)) {
        std::unique_ptr<SqliteStore> store(new SqliteStore(db, path, lockFd));
        if (store->Prepare(error)) return store;
        store->lockFd_ = -1;
    }
    if (exists) {
        return InMemoryWithNotice(notice, "The save file " + path + " could not be read; it was kept as " + keptAs +
                                              ", but a new save could not be created (" + error +
                                              "), so this game will not be saved.");
    }
    return InMemoryWithNotice(
        notice, "The save file " + path + " could not be created (" + error + "); this game will not be saved.");
}

// With XDG_DATA_HOME unset and HOME=/home/me this gives /home/me/.local/share/pulpora/save.db. The
// user database stands in for a missing HOME, and the last resort is a bare name, which Open
// resolves against the current folder.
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

std::string SqliteStore::RefusePath(const std::string& path) {
    if (path.empty()) return "the save file name is empty";
    if (path.back() == '/') return "it names a folder";
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "it is a folder";
        if (!S_ISREG(st.st_mode)) return "it is not a regular file";
        return "";
    }
    const int err = errno;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return "it is a link to nothing";
    if (err == ENOENT) return "";
    // Unreadable folders and the like: the game starts and says what it could not do.
    return "";
}

std::optional<SqliteStore::Value> SqliteStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Corrects the map at once but writes nothing itself; the key goes out with the next write. It
// stays const so that a reader can call it.
void SqliteStore::Repair(const std::string& key, const Value& value) const {
    values_[key] = value;
    if (persistent()) dirty_.insert(key);
}

bool SqliteStore::TooBig(const std::string& key, const Value& value) const {
    // The limit is 1073741823 bytes for the key and the same for a string value. It is checked
    // before anything changes, so a refused value leaves the old one in place.
    const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int>::max()) / 2;
    const auto* s = std::get_if<std::string>(&value);
    return key.size() > limit || (s && s->size() > limit);
}

bool SqliteStore::Write(const std::string& key, const Value& value) {
    if (TooBig(key, value)) {
        lastError_ = "could not save \"" + key.substr(0, 40) + "\": the key or value is too long";
        return false;
    }
    values_[key] = value;
    if (Waiting()) {
        dirty_.insert(key);  // written once the file can be
        return false;
    }
    if (!persistent()) return true;
    dirty_.insert(key);
    // The transaction's end stores this with the rest of the action.
    if (InTransaction()) return true;
    return WriteDirty();
}

void SqliteStore::EndTransaction() { WriteDirty(); }

bool SqliteStore::TryWrite(const std::string& key, const Value& value) {
    const auto old = values_.find(key);
    const std::optional<Value> before = old == values_.end() ? std::nullopt : std::optional<Value>(old->second);
    const bool wasDirty = dirty_.count(key) != 0;
    if (Write(key, value)) return true;
    if (before) {
        values_[key] = *before;
    } else {
        values_.erase(key);
    }
    if (!wasDirty) dirty_.erase(key);
    return false;
}

bool SqliteStore::Flush() { return WriteDirty(); }

int SqliteStore::Committed(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SqliteStore*>(self);
    store->walPages_ = pages;
    store->logged_ = true;
#ifndef __EMSCRIPTEN__
    if (store->syncer_) store->syncer_->Committed(pages >= kLogPagesLimit);
#else
    if (pages >= kLogPagesLimit) store->Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
#endif
    return SQLITE_OK;
}

void SqliteStore::Checkpoint(int mode) {
    // The count is cleared only on success, so a checkpoint that was refused is tried again by the
    // next Settle.
    if (db_ && sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr) == SQLITE_OK) walPages_ = 0;
}

void SqliteStore::Settle() {
#ifndef __EMSCRIPTEN__
    if (syncer_) syncer_->SyncNow();
#else
    if (walPages_ > 0) Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
#endif
}

bool SqliteStore::Failing() const { return failing_ || syncFailing_ || Waiting(); }

std::vector<std::string> SqliteStore::TakeNotices() {
    TakeSyncFault();
    return std::exchange(notices_, {});
}

// The file and the lock are still the ones this store opened; a deleted save is made again.
bool SqliteStore::Writable(std::string& why) {
    struct stat now {};
    // A deleted or replaced file stays usable through an open connection, so SQLite would go on
    // reporting success while the progress went into a file without a name. Comparing the path
    // with the opened file before each write catches that.
    if (db_ && ::stat(path_.c_str(), &now) == 0) {
        const struct stat opened { .st_dev = dev_, .st_ino = ino_ };
        if (SameFile(now, opened)) return true;
        why = "another program put a different file in its place";
        return false;
    }
    return Recreate(why);
}

bool SqliteStore::Recreate(std::string& why) {
    if (Exists(path_)) {
        why = "the save file cannot be reopened";
        return false;
    }
    // The thread's connection must not keep the old log alive; it starts again with the new file.
    StopSyncer();
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    // Closing checkpoints into the deleted file and removes its journal.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string aside;
    if (HasCompanions(path_) && !SetAside(path_, aside, why)) return false;
    // The lock goes with the file: the new one is locked before anything is written to it.
    bool otherGame = false;
    const int fd = TakeLock(path_, otherGame, why);
    if (fd < 0) {
        why = otherGame ? "another game holds the save now" : "the lock cannot be taken: " + why;
        return false;
    }
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = fd;
    db_ = CreateFresh(path_, why);
    if (!db_ || !Prepare(why)) return false;
    for (const auto& [key, value] : values_) dirty_.insert(key);
    notices_.push_back(OneLine("The save file " + path_ +
                               " was deleted while the game ran; it was made again with all your progress."));
    std::fprintf(stderr, "pulpora: %s\n", notices_.back().c_str());
    return true;
}

// The log was deleted under the game: what it held still reaches the file through the
// connection's open descriptor, then the file is opened again with a new log and every
// value is written once more.
void SqliteStore::RecoverLostLog() {
    if (!db_) return;
    StopSyncer();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    std::string why;
    db_ = OpenFile(SqliteName(path_), SQLITE_OPEN_READWRITE, why);
    if (!db_ || !Configure(db_, why) || !Prepare(why)) {
        notices_.push_back(OneLine("Progress is not being saved (the save's journal was deleted and the file " + path_ +
                                   " cannot be opened again: " + why + "); the game keeps trying."));
        failing_ = true;
        std::fprintf(stderr, "pulpora: %s\n", notices_.back().c_str());
        return;
    }
    for (const auto& entry : values_) dirty_.insert(entry.first);
    notices_.push_back(OneLine("The save's journal " + path_ +
                               "-wal was deleted while the game ran; all your progress was written again."));
    std::fprintf(stderr, "pulpora: %s\n", notices_.back().c_str());
    WriteDirty();
}

// The file was damaged in place: it is kept as it is under a new name, and a new one gets
// every value the game holds.
void SqliteStore::RebuildDamaged(const std::string& reason) {
    if (!db_) return;
    StopSyncer();
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    // Not folded into the damaged file: it is kept as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    std::string aside, why;
    bool ok = SetAside(path_, aside, why) && Relock(path_, lockFd_, why);
    if (ok) db_ = CreateFresh(path_, why);
    ok = ok && db_ && Prepare(why);
    if (!ok) {
        failing_ = true;
        notices_.push_back(OneLine("Progress is not being saved (the save file " + path_ + " was damaged: " + reason +
                                   "; " + why + "); the game keeps trying."));
        std::fprintf(stderr, "pulpora: %s\n", notices_.back().c_str());
        return;
    }
    for (const auto& entry : values_) dirty_.insert(entry.first);
    notices_.push_back(OneLine("The save file " + path_ + " was damaged while the game ran (" + reason +
                               "); it was kept as " + aside + " and all your progress was written again."));
    std::fprintf(stderr, "pulpora: %s\n", notices_.back().c_str());
    WriteDirty();
}

bool SqliteStore::TryReopen() {
    std::string notice;
    auto fresh = Open(retryPath_, notice);
    if (!fresh || !fresh->persistent()) {
        lastError_ = OneLine(notice);
        if (fresh && fresh->retryPath_.empty()) {
            // Another game took the save meanwhile: it is theirs now.
            retryPath_.clear();
            notices_.push_back(notice);
        }
        return false;
    }
    if (startedBlind_ && !fresh->values_.empty()) {
        retryPath_.clear();
        notices_.push_back(OneLine("The save file " + fresh->path_ +
                                   " can be read again; this game started without it, so it is not saved and "
                                   "the file keeps your progress as it was."));
        return false;
    }
    // What the file holds, with every change made since this game started on top.
    std::map<std::string, Value> merged = std::move(fresh->values_);
    for (const std::string& key : dirty_) {
        if (auto it = values_.find(key); it != values_.end()) merged[key] = it->second;
    }
    values_ = std::move(merged);
    fresh->StopSyncer();
    db_ = std::exchange(fresh->db_, nullptr);
    upsert_ = std::exchange(fresh->upsert_, nullptr);
    lockFd_ = std::exchange(fresh->lockFd_, -1);
    path_ = std::exchange(fresh->path_, {});
    dev_ = fresh->dev_;
    ino_ = fresh->ino_;
    walPages_ = fresh->walPages_;
    sqlite3_wal_hook(db_, &SqliteStore::Committed, this);
    StartSyncer();
    retryPath_.clear();
    if (!notice.empty()) notices_.push_back(notice);
    if (dirty_.empty()) {
        // Nothing changed meanwhile: the file holds all of it already.
        notices_.push_back("Saving works again; all your progress is saved.");
        return true;
    }
    failing_ = true;  // the good write says that saving works again
    return WriteDirty();
}

bool SqliteStore::WriteDirty() {
    if (!persistent()) return Waiting() ? TryReopen() : true;
    if (dirty_.empty()) return true;
    std::string why;
    bool ok = Writable(why) && Exec(db_, "BEGIN IMMEDIATE", why);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        const Value& value = values_.at(key);
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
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
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            why = Message(db_);
            ok = false;
        }
        sqlite3_reset(upsert_);
    }
    if (ok) ok = Exec(db_, "COMMIT", why);
    // A log deleted under the game would lose every later write to a kill: found at once.
    if (ok && logged_ && !Exists(path_ + "-wal")) {
        RecoverLostLog();
        return dirty_.empty();
    }
    if (!ok && db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (ok) {
        dirty_.clear();
        if (failing_) {
            failing_ = false;
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            notices_.push_back("Saving works again; all your progress is saved.");
            std::fprintf(stderr, "pulpora: saving works again\n");
        }
        return true;
    }
    lastError_ = "could not save \"" + *dirty_.begin() + "\"" +
                 (dirty_.size() > 1 ? " and " + std::to_string(dirty_.size() - 1) + " more" : "") + ": " + why;
    if (!failing_) {
        failing_ = true;
        // Writes wait no longer while saving fails; the game keeps running and tries again.
        if (db_) sqlite3_busy_timeout(db_, 0);
        notices_.push_back(OneLine("Progress is not being saved (" + why + "); the game keeps trying."));
        std::fprintf(stderr, "pulpora: %s\n", lastError_.c_str());
    }
    return false;
}

}  // namespace platform
