/*
 * Tests the SQLite-backed save: values survive a reopen or a killed process, unusable files are
 * set aside under a ".damaged-N" name, and a save that cannot be written falls back to memory.
 * Each fixture test gets its own temporary folder and a `path` that it may change before calling
 * OpenClean. Raw SQLite connections and plain byte writes play the part of other programs and of
 * damage. A second store on one file is not persistent, so a test must close its store, by reset
 * or end of scope, before it opens the save again and expects it to be writable.
 */
#include "platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "state/keys.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;
using Value = eng::KeyValueStore::Value;

// Gives an empty string for a file that cannot be opened, so a comparison proves something about
// the file only when the expected bytes are not empty.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces whatever the file held. The stream closes on return, so the next reader sees all the
// bytes. The parent folder must exist already.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file with plain SQLite, outside the store.
std::string RawQuery(const fs::path& p, const std::string& sql) {
    // Opening a name that does not exist yet lets the SQL create the database, which is how some
    // tests build their files.
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    std::string result;
    // The callback joins the first column of every row without a separator, so queries here should
    // yield a single value. An SQL error is not reported: the result is then just what was
    // collected before it.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            // Any other value would make sqlite3_exec stop after this row.
            return 0;
        },
        &result, nullptr);
    // When this is the last connection to a file in WAL mode, closing it also folds the log into
    // the file. After a change made here the main file alone then holds everything.
    sqlite3_close(db);
    return result;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty folder name.
        ASSERT_FALSE(tmp.path.empty());
        path = (dir / "save.db").string();
    }

    // Opens `path` and expects a silent, persistent start. The checks are non-fatal because
    // gtest's fatal ones cannot be used in a function that returns a value, so the result may be
    // null after a failure.
    std::unique_ptr<SqliteStore> OpenClean() {
        std::string notice;
        auto store = SqliteStore::Open(path, notice);
        EXPECT_TRUE(store);
        EXPECT_EQ(notice, "");
        EXPECT_TRUE(store && store->persistent());
        return store;
    }

    testsupport::TempDir tmp;
    // Initialised from `tmp`, which therefore has to be declared first.
    fs::path dir = tmp.path;
    std::string path;
};

TEST_F(SqliteStoreTest, ValuesOfEachTypeSurviveReopen) {
    // The awkward ones are the string with a zero byte inside, which needs its explicit length of
    // 3, the empty key, and the key that looks like SQL and must be treated as plain data.
    const std::vector<std::pair<std::string, Value>> cases = {
        {state::key::Money, 30},
        {"neg", -17},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {state::TimeKey(state::Fruit::Orange), 20.0f},
        {"tenth", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", -std::numeric_limits<float>::max()},
        {"inf", std::numeric_limits<float>::infinity()},
        {state::key::firstSet, std::string("No")},
        {"empty", std::string()},
        {"arabic", std::string("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7")},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
        {"", 5},
        {"'; DROP TABLE kv; --", std::string("still here")},
        {"key with\nnewline", 1.5f},
    };
    {
        // The inner block closes this store before the file is opened again, so the second round
        // of reads comes from the file and not from this store's memory.
        auto store = OpenClean();
        for (const auto& [key, value] : cases) {
            ASSERT_TRUE(store->Set(key, value)) << key;
            EXPECT_EQ(store->Get(key), value) << key;
        }
    }
    auto store = OpenClean();
    for (const auto& [key, value] : cases) EXPECT_EQ(store->Get(key), value) << key;
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 30);
    EXPECT_EQ(store->GetFloat(state::TimeKey(state::Fruit::Orange), 10.0f), 20.0f);
    EXPECT_EQ(store->GetString(state::key::firstSet, "Yes"), "No");
}

TEST_F(SqliteStoreTest, NotANumberSurvivesReopen) {
    // Kept out of the table above because NaN is not equal to itself. Each temporary store is
    // destroyed at the end of its statement, so the second open finds the file free.
    OpenClean()->SetFloat("nan", std::nanf(""));
    const std::optional<Value> stored = OpenClean()->Get("nan");
    ASSERT_TRUE(stored && std::holds_alternative<float>(*stored));
    EXPECT_TRUE(std::isnan(std::get<float>(*stored)));
}

TEST_F(SqliteStoreTest, MissingKeyOrOtherTypeReadsAsDefault) {
    auto store = OpenClean();
    EXPECT_FALSE(store->Get(state::key::Money).has_value());
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 10);
    EXPECT_EQ(store->GetString(state::key::firstSet, "Yes"), "Yes");

    // The text "30" is not converted to a number: both numeric getters fall back to their
    // defaults. The same holds below for 30.0f read as an int.
    store->SetString(state::key::Money, "30");
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 10);
    EXPECT_EQ(store->GetFloat(state::key::Money, 2.5f), 2.5f);
    store->SetFloat(state::key::Storage, 30.0f);
    EXPECT_EQ(store->GetInt(state::key::Storage, 7), 7);
    // A later write of another type replaces the value and its type.
    store->SetInt(state::key::Money, 12);
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 12);
    EXPECT_EQ(store->GetString(state::key::Money, "none"), "none");
    // Keys are case-sensitive.
    EXPECT_EQ(store->GetInt("money", -1), -1);
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
    // Neither "a" nor "b" exists, so opening has to create both levels.
    path = (dir / "a" / "b" / "save.db").string();
    OpenClean()->SetInt(state::key::Level, 3);
    EXPECT_EQ(OpenClean()->GetInt(state::key::Level, 1), 3);
}

TEST_F(SqliteStoreTest, EmptyFileBecomesANewSave) {
    // A file of zero bytes counts as a new save, not as a damaged one: OpenClean expects no
    // notice.
    WriteBytes(path, "");
    OpenClean()->SetInt(state::key::Level, 2);
    EXPECT_EQ(OpenClean()->GetInt(state::key::Level, 1), 2);
}

// Each writes a file at `path` that the store must not use.
struct DamagedCase {
    // Becomes part of the gtest name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::function<void(const std::string& path)> make;
};

// The 300 values of 50 characters fill several database pages, so that the cases can spoil one
// page and leave others whole. The store closes on return, which leaves the data in the main file
// for ReadBytes.
void WriteOwnSave(const std::string& path) {
    std::string notice;
    auto store = SqliteStore::Open(path, notice);
    for (int i = 0; i < 300; ++i) store->SetString("k" + std::to_string(i), std::string(50, 'v'));
}

const DamagedCase kDamagedCases[] = {
    {"RandomBytes",
     [](const std::string& path) {
         // The fixed seed makes the same bytes on every run.
         std::mt19937 rng(7);
         std::string bytes(5000, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteBytes(path, bytes);
     }},
    {"ShortText", [](const std::string& path) { WriteBytes(path, "hello\n"); }},
    {"ForeignSchema",
     [](const std::string& path) {
         // A sound SQLite database that belongs to something else: it opens without error and can
         // be told apart just by its contents.
         RawQuery(path, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('ann');");
     }},
    {"SameTableNameOtherColumns",
     [](const std::string& path) { RawQuery(path, "CREATE TABLE kv(key TEXT, value TEXT);"); }},
    {"CorruptPage",
     [](const std::string& path) {
         WriteOwnSave(path);
         std::string bytes = ReadBytes(path);
         // Makes sure that there is a second page to overwrite. The first page, bytes 0 to 4095,
         // stays intact, so the file still begins like a valid database and the damage shows
         // further in.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         bytes.replace(4096, 4096, std::string(4096, '\xab'));  // the table's root page
         WriteBytes(path, bytes);
     }},
    {"Truncated",
     [](const std::string& path) {
         WriteOwnSave(path);
         // Keeps the first page and 100 bytes of the second, so the header is whole but describes
         // more pages than the file has.
         WriteBytes(path, ReadBytes(path).substr(0, 4096 + 100));
     }},
};

class DamagedSaveTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSaveTest, IsKeptUnderANewNameAndANewGameStarts) {
    GetParam().make(path);
    const bool isFolder = fs::is_directory(path);
    const std::string before = isFolder ? "" : ReadBytes(path);
    // A journal belongs to its save and must move with it. Left behind, it would lie next to the
    // new save that takes over the name.
    WriteBytes(path + "-wal", "journal bytes");

    std::string notice;
    auto store = SqliteStore::Open(path, notice);
    ASSERT_TRUE(store);
    // The folder is fresh for each case, so the first number is free.
    const std::string aside = path + ".damaged-1";
    EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
    EXPECT_NE(notice.find("could not be read"), std::string::npos) << notice;
    EXPECT_NE(notice.find(aside), std::string::npos) << notice;
    // Fatal, because the comparisons below read this file.
    ASSERT_TRUE(fs::exists(aside));
    if (!isFolder) {
        // The kept file must be the damaged one byte for byte, not something the store has already
        // tried to repair.
        EXPECT_EQ(ReadBytes(aside), before);
    }
    EXPECT_EQ(ReadBytes(aside + "-wal"), "journal bytes");

    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->path(), path);
    // Some of the cases had stored "k1" before the damage, so this shows that nothing of the old
    // save leaks into the new game.
    EXPECT_FALSE(store->HasKey("k1"));
    EXPECT_TRUE(store->Set(state::key::Money, Value{30}));
    // Closes the new save so that OpenClean can take it over and prove that the 30 reached the
    // file.
    store.reset();
    EXPECT_EQ(OpenClean()->GetInt(state::key::Money, 10), 30);
}

// Names each case after its `name` field, so a failure shows the kind of damage instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSaveTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a file of ours is ever set aside: a folder or a device at the save's name is a
// mistake in the name, and it and its neighbours stay exactly as they are.
TEST_F(SqliteStoreTest, WhatIsNotARegularFileIsTouchedInNoWay) {
    const fs::path folder = dir / "folder";
    fs::create_directory(folder);
    WriteBytes(folder / "keep.txt", "mine");
    for (const std::string& target : {folder.string(), std::string("/"), std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        // RefusePath returns the reason for a refusal, and an empty string for a usable name.
        EXPECT_NE(SqliteStore::RefusePath(target), "");
        std::string notice;
        auto store = SqliteStore::Open(target, notice);
        // Open still hands out a store for a refused name. It works in memory, so the game can
        // run, and the notice says so.
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->persistent());
        EXPECT_NE(notice, "");
        EXPECT_FALSE(fs::exists(target + ".damaged-1"));
        EXPECT_FALSE(fs::exists(target + ".lock"));
        EXPECT_FALSE(fs::exists(target + "-wal"));
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadBytes(folder / "keep.txt"), "mine");
    // One entry in each folder: keep.txt here and "folder" in the outer one. This catches side
    // files of any name, and it has to run before the link below adds an entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // A link to nothing is refused as well, while a plain name with no file yet, as in the last
    // check, is accepted.
    fs::create_symlink(dir / "missing", dir / "dangling");
    EXPECT_NE(SqliteStore::RefusePath((dir / "dangling").string()), "");
    EXPECT_EQ(SqliteStore::RefusePath(path), "");
}

TEST_F(SqliteStoreTest, EachDamagedFileGetsItsOwnName) {
    const std::vector<std::string> contents = {"first damaged", "second damaged"};
    for (const std::string& bytes : contents) {
        // In the second round this overwrites the healthy save that the first round left at
        // `path`, so the same name is damaged twice.
        WriteBytes(path, bytes);
        std::string notice;
        ASSERT_TRUE(SqliteStore::Open(path, notice));
        EXPECT_NE(notice, "");
    }
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), contents[0]);
    EXPECT_EQ(ReadBytes(path + ".damaged-2"), contents[1]);
}

TEST_F(SqliteStoreTest, NameTakenByACompanionIsSkipped) {
    // A single companion file is enough to make number 1 taken. Using it anyway would pair the
    // damaged save with a stranger's shared-memory file, so the store goes on to number 2.
    WriteBytes(path + ".damaged-1-shm", "someone's");
    WriteBytes(path, "damaged");
    std::string notice;
    ASSERT_TRUE(SqliteStore::Open(path, notice));
    EXPECT_EQ(ReadBytes(path + ".damaged-2"), "damaged");
    EXPECT_EQ(ReadBytes(path + ".damaged-1-shm"), "someone's");
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
}

TEST_F(SqliteStoreTest, LeftoverJournalWithoutItsSaveIsKept) {
    // There is a journal but no save. It is set aside with a notice, and a new persistent save
    // starts in its place.
    WriteBytes(path + "-wal", "old journal");
    std::string notice;
    auto store = SqliteStore::Open(path, notice);
    ASSERT_TRUE(store && store->persistent());
    EXPECT_NE(notice, "");
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(ReadBytes(path + ".damaged-1-wal"), "old journal");
}

TEST_F(SqliteStoreTest, SaveLockedByAnotherProgramIsLeftAlone) {
    OpenClean()->SetInt(state::key::Money, 30);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode a connection keeps its locks after the transaction ends, so after
    // this COMMIT the file stays locked until the holder is closed.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; COMMIT;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        std::string notice;
        auto store = SqliteStore::Open(path, notice);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->persistent());
        EXPECT_NE(notice.find("in use"), std::string::npos) << notice;
        EXPECT_EQ(notice.find('\n'), std::string::npos);
        // Goes to memory alone. The last check of the test reads 30, which shows that this 99 did
        // not reach the file.
        store->SetInt(state::key::Money, 99);
        // Freed while this game runs: it started without the file, so it must not write it.
        sqlite3_close(std::exchange(holder, nullptr));
        // The lock is gone, but this store never loaded the file, and writing its own values would
        // replace progress it has not seen. It reports nothing stored, yet does not count this as
        // failing, and tells the player once.
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Failing());
        const auto notices = store->TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("can be read again"), std::string::npos) << notices[0];
    }
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(OpenClean()->GetInt(state::key::Money, 10), 30);
}

TEST_F(SqliteStoreTest, FailedWriteIsReportedKeptAndStoredWithTheNextWrite) {
    auto store = OpenClean();
    store->SetInt(state::key::Money, 30);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // Another program holds the write lock for longer than the store waits.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // False means not stored yet, not refused: the value is kept, reads back as 45 and waits as
    // pending.
    EXPECT_FALSE(store->Set(state::key::Money, Value{45}));
    EXPECT_NE(store->lastError().find(state::key::Money), std::string::npos) << store->lastError();
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 45);
    EXPECT_EQ(store->pending(), 1u);
    // Closing the connection rolls back its open transaction and so frees the write lock.
    sqlite3_close(holder);

    // A successful write takes the waiting ones with it, so Money is stored together with Level
    // and nothing stays pending.
    EXPECT_TRUE(store->Set(state::key::Level, Value{3}));
    EXPECT_EQ(store->pending(), 0u);
    // The reset must come first. Assigning OpenClean() directly would open the second store while
    // the first still held the file.
    store.reset();
    store = OpenClean();
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 45);
    EXPECT_EQ(store->GetInt(state::key::Level, 1), 3);
}

TEST_F(SqliteStoreTest, SecondStoreOnOneFileReadsButNeverWrites) {
    auto first = OpenClean();
    EXPECT_TRUE(first->Set(state::key::Money, Value{30}));
    std::string notice;
    auto second = SqliteStore::Open(path, notice);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->persistent());
    EXPECT_NE(notice.find("Another Pulpora game is using the save file " + path), std::string::npos) << notice;
    EXPECT_NE(notice.find("progress was loaded"), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(second->GetInt(state::key::Money, 10), 30);
    // Succeeds although it is kept in memory only, since such a store has no file in which the
    // write could fail.
    EXPECT_TRUE(second->Set(state::key::Level, Value{2}));
    EXPECT_TRUE(first->Set(state::key::Money, Value{31}));
    // The second store closes last, so a write at its closing would still show up. Level must read
    // as the default 1 afterwards, not as 2.
    first.reset();
    second.reset();
    auto store = OpenClean();
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 31);
    EXPECT_EQ(store->GetInt(state::key::Level, 1), 1);
}

TEST_F(SqliteStoreTest, UnwritablePlaceFallsBackToMemory) {
    // A regular file stands where a folder is needed, so the save's folder can be neither found
    // nor created.
    WriteBytes(dir / "file", "not a folder");
    path = (dir / "file" / "save.db").string();
    std::string notice;
    auto store = SqliteStore::Open(path, notice);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_TRUE(store->Set(state::key::Money, Value{40}));
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 40);
    EXPECT_EQ(ReadBytes(dir / "file"), "not a folder");
}

TEST_F(SqliteStoreTest, ReadOnlySaveIsLoadedButNotWritten) {
    // Permission bits do not stop root, so the save would be writable and the test would fail for
    // no reason.
    if (geteuid() == 0) GTEST_SKIP() << "root can write a read-only file";
    // The two rounds lock different things: the save itself, or its folder, in which case the file
    // is writable but no companion file can be created next to it.
    for (const bool lockFolder : {false, true}) {
        SCOPED_TRACE(lockFolder ? "read-only folder" : "read-only file");
        const fs::path folder = dir / (lockFolder ? "folder" : "file");
        path = (folder / "save.db").string();
        const fs::path locked = lockFolder ? folder : fs::path(path);
        // Has to come before the permissions change, because it creates the folder and the save.
        OpenClean()->SetInt(state::key::Level, 4);
        const std::string before = ReadBytes(path);
        const auto perms = fs::status(locked).permissions();
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        std::string notice;
        auto store = SqliteStore::Open(path, notice);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->persistent());
        EXPECT_NE(notice.find("cannot be written"), std::string::npos) << notice;
        EXPECT_NE(notice.find("progress was loaded"), std::string::npos) << notice;
        EXPECT_EQ(store->GetInt(state::key::Level, 1), 4);
        store->SetInt(state::key::Level, 5);
        EXPECT_EQ(store->GetInt(state::key::Level, 1), 5);
        // Closed while the place is still locked, so that the close is covered too. The
        // permissions come back before the bytes are compared, which also lets the folder's
        // contents be deleted again.
        store.reset();
        fs::permissions(locked, perms);
        EXPECT_EQ(ReadBytes(path), before);
    }
}

// A child writes keys as fast as it can and reports each one after Set returned; it is
// killed at a random moment. Every reported write must be there, in a sound file.
TEST_F(SqliteStoreTest, KillAtAnyMomentLosesNoReturnedWrite) {
    // A new seed on each run tries other moments to kill. The trace prints it on failure, so the
    // random choices can be repeated, though the timing of the processes still varies.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // The first number the child writes in a round. It carries over, so the save grows through the
    // rounds and the later checks cover the earlier rounds too.
    int next = 0;
    for (int round = 0; round < 4; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            std::string notice;
            auto store = SqliteStore::Open(path, notice);
            // The child leaves with _exit, so it does not run the parent's exit handlers or go on
            // into the rest of the test. The codes 2, 3 and 4 tell opening, storing and reporting
            // apart in the message below.
            if (!store || !notice.empty()) _exit(2);
            for (int i = next;; ++i) {
                if (!store->Set("k" + std::to_string(i), Value{i}) || !store->Set("last", Value{i}) ||
                    !store->Set("s" + std::to_string(i % 50), Value{std::string(i % 300, 'z')})) {
                    _exit(3);
                }
                // Reported after all three writes have returned, so a number in the pipe vouches
                // for them. Writes this small are atomic on a pipe, so the kill cannot leave half
                // a number.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // The parent must give up its own copy of the write end. Otherwise the pipe would not
        // reach its end when the child dies, and the loop that drains it would wait forever.
        close(fds[1]);
        const int reportsBeforeKill = std::uniform_int_distribution<int>(1, 300)(rng);
        int last = -1, reported = 0, value = 0;
        while (reported < reportsBeforeKill && read(fds[0], &value, sizeof value) == sizeof value) {
            last = value;
            ++reported;
        }
        // Up to 3 ms more, so that the kill can land at any point of a write and not just after a
        // report.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        kill(pid, SIGKILL);
        while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that stopped by itself had an error, and its exit code says which one.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        ASSERT_GE(last, next);

        {
            auto store = OpenClean();
            ASSERT_TRUE(store);
            for (int i = 0; i <= last; ++i) {
                ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i) << "round " << round;
            }
            // May be greater than `last`, because the child can be killed after storing a number
            // and before reporting it.
            EXPECT_GE(store->GetInt("last", -1), last);
            // Continues from what the file holds, not from the last report: if 120 was reported
            // but 121 is stored, the next round starts at 122.
            next = store->GetInt("last", -1) + 1;
        }
        // SQLite answers with the single row "ok" for a sound file and with a list of problems
        // otherwise.
        EXPECT_EQ(RawQuery(path, "PRAGMA integrity_check"), "ok");

        // A copy with one value changed behind the store's back loses that value only.
        const std::string copy = (dir / ("copy" + std::to_string(round) + ".db")).string();
        fs::copy_file(path, copy);
        // The latest commits may still be in the log, so a copy without it could lack values that
        // were checked above.
        if (fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy + "-wal");
        const int victim = std::uniform_int_distribution<int>(0, last)(rng);
        // Changes the value without its checksum. RawQuery closes the copy's last connection, so
        // the edit is in the main file by the time the bytes are read below.
        RawQuery(copy, "UPDATE kv SET value = value + 1 WHERE key = 'k" + std::to_string(victim) + "'");
        const std::string changed = ReadBytes(copy);
        std::string notice;
        auto store = SqliteStore::Open(copy, notice);
        ASSERT_TRUE(store && store->persistent());
        EXPECT_NE(notice.find("1 saved value in " + copy + " failed a check"), std::string::npos) << notice;
        EXPECT_EQ(ReadBytes(copy + ".damaged-1"), changed);
        for (int i = 0; i <= last; ++i) {
            // Only the victim falls back to the default -1. The rest of the save stays usable,
            // unlike a file that is set aside as a whole.
            ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i == victim ? -1 : i) << "round " << round;
        }
    }
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
}

// Play writes go to the log only, so no write waits for the disk to fold them into the
// file; settling folds them in and empties the log, and a long log is folded on its own.
// Commits do not wait for the disk; a thread of the store folds the log into the file
// soon after, without a scene change, and the log does not grow without end.
TEST_F(SqliteStoreTest, WritesReachTheFileSoonWithoutASceneChange) {
    const fs::path wal = path + "-wal";
    const auto fileAlone = [&](const std::string& name) {
        // The file without its log, as it would be read if the log were lost.
        fs::path copy = dir / name;
        // copy_file fails when the target exists, so each call needs a new name. That is why the
        // loop below numbers its copies.
        fs::copy_file(path, copy);
        return copy;
    };
    auto store = OpenClean();
    ASSERT_TRUE(store);
    // The 200 writes go round 20 keys, so the last one, 199, lands on k19. Seeing that value in
    // the file means that the final write was folded in.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(store->Set("k" + std::to_string(i % 20), Value{i}));
    EXPECT_GT(fs::file_size(wal), 0u);
    // Unasked, within a fraction of a second.
    std::string seen;
    // Gives the store's thread 500 tries with 10 ms between them, and stops as soon as the value
    // shows up, so a quick machine does not wait.
    for (int i = 0; i < 500 && seen != "199"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = RawQuery(fileAlone("alone" + std::to_string(i) + ".db"), "SELECT value FROM kv WHERE key = 'k19'");
    }
    EXPECT_EQ(seen, "199");

    // A burst of writes faster than any sync: once synced, the log starts over, cut back.
    for (int i = 0; i < 6000; ++i) ASSERT_TRUE(store->Set("n", Value{i}));
    EXPECT_TRUE(store->Persist(60));
    // SQLite starts a fully folded log over at the next write, not when the folding ends. The size
    // check therefore needs this write after the first Persist.
    ASSERT_TRUE(store->Set("m", Value{1}));
    EXPECT_TRUE(store->Persist(60));
    // The limit is 4 MiB.
    EXPECT_LE(fs::file_size(wal), 4u << 20);
    EXPECT_EQ(RawQuery(fileAlone("alone-last.db"), "SELECT value FROM kv WHERE key = 'n'"), "5999");
    store.reset();
    // After closing, the original file must hold the value by itself, not just the copy made while
    // the store was open.
    EXPECT_EQ(RawQuery(path, "SELECT value FROM kv WHERE key = 'n'"), "5999");
}

// Another program holds SQLite's write lock on the save while it lives.
class WriteLockHolder {
public:
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything. Readers are not
    // blocked by it in WAL mode.
    explicit WriteLockHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Closing rolls the transaction back and frees the lock, so the end of the holder's scope is
    // the moment when writes can work again.
    ~WriteLockHolder() { sqlite3_close(db_); }
    // Tests assert this first. Without the lock the store's writes would succeed and the test
    // would be checking nothing.
    bool ok() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

TEST_F(SqliteStoreTest, WhileWritesFailThePlayerIsToldOnceAndAgainWhenSavingWorks) {
    auto store = OpenClean();
    ASSERT_TRUE(store->Set(state::key::Money, Value{30}));
    EXPECT_TRUE(store->TakeNotices().empty());
    {
        WriteLockHolder holder(path);
        ASSERT_TRUE(holder.ok());
        // Five failed writes to one key. Together with the lemon write and the Flush they raise a
        // single notice, not one for each failure.
        for (int money = 31; money <= 35; ++money) EXPECT_FALSE(store->Set(state::key::Money, Value{money}));
        EXPECT_FALSE(store->Set(state::StockKey(state::Fruit::Lemon), Value{4}));
        EXPECT_FALSE(store->Flush());
        const auto notices = store->TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("Progress is not being saved"), std::string::npos) << notices[0];
        // Pending counts keys, not writes: Money waits once, with its latest value 35, next to the
        // lemon stock.
        EXPECT_EQ(store->pending(), 2u);
        EXPECT_EQ(store->GetInt(state::key::Money, 10), 35);
    }
    // The retry on the timer stores both, with nothing else written.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->pending(), 0u);
    EXPECT_EQ(store->TakeNotices(), std::vector<std::string>{"Saving works again; all your progress is saved."});
    EXPECT_TRUE(store->Set(state::key::Level, Value{2}));
    // TakeNotices hands each message out once, so after the good news a normal write leaves
    // nothing to tell.
    EXPECT_TRUE(store->TakeNotices().empty());
    store.reset();
    store = OpenClean();
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 35);
    EXPECT_EQ(store->GetInt(state::StockKey(state::Fruit::Lemon), 5), 4);
}

TEST_F(SqliteStoreTest, AWriteThatFailsUntilQuitIsStoredAtQuit) {
    auto store = OpenClean();
    {
        // The lock ends with this block, before the store closes. No write or Flush follows, so
        // closing the store is the last chance to save the 77.
        WriteLockHolder holder(path);
        ASSERT_TRUE(holder.ok());
        EXPECT_FALSE(store->Set(state::key::Money, Value{77}));
    }
    store.reset();
    EXPECT_EQ(OpenClean()->GetInt(state::key::Money, 10), 77);
}

TEST_F(SqliteStoreTest, TrySetEitherStoresOrChangesNothing) {
    auto store = OpenClean();
    ASSERT_TRUE(store->Set(state::key::Money, Value{30}));
    // Declared after the store and so destroyed before it, which frees the lock by the time the
    // store closes.
    WriteLockHolder holder(path);
    ASSERT_TRUE(holder.ok());
    EXPECT_FALSE(store->Set(state::StockKey(state::Fruit::Lemon), Value{4}));  // the game's own write is kept

    struct Case {
        std::string key;
        Value value;
        std::optional<Value> before;
    };
    // `before` is what a read must give after the refused TrySet. For the lemon stock that is 4, a
    // value that is itself still waiting to be stored, and it must not be replaced by 1.
    const Case cases[] = {
        {state::key::Money, 99, Value{30}},
        {state::key::Level, 3, std::nullopt},
        {state::StockKey(state::Fruit::Lemon), 1, Value{4}},
        {state::key::Language, std::string("fr"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(store->TrySet(c.key, c.value)) << c.key;
        EXPECT_EQ(store->Get(c.key), c.before) << c.key;
    }
    // Just the lemon write from Set is waiting. A failed TrySet leaves nothing behind to be stored
    // later, which is how it differs from Set.
    EXPECT_EQ(store->pending(), 1u);
}

TEST_F(SqliteStoreTest, ASaveDeletedWhileTheGameRunsIsMadeAgainWithEverything) {
    // Both rounds delete the save under an open store. On POSIX systems the open files live on
    // without a name, so writes could seem to succeed while nothing remains at `path`.
    for (const bool folderToo : {false, true}) {
        SCOPED_TRACE(folderToo ? "folder deleted" : "files deleted");
        path = (dir / (folderToo ? "gone" : "kept") / "save.db").string();
        auto store = OpenClean();
        ASSERT_TRUE(store->Set(state::key::firstSet, Value{std::string("No")}));
        ASSERT_TRUE(store->Set(state::key::Money, Value{30}));
        ASSERT_TRUE(store->Set(state::TimeKey(state::Fruit::Orange), Value{20.0f}));
        // Synced first: the store's thread opens the files while it syncs.
        ASSERT_TRUE(store->Persist(10));
        if (folderToo) {
            fs::remove_all(fs::path(path).parent_path());
        } else {
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        }
        // This write notices the loss and makes the save anew from all the values the store holds,
        // not just from this one. The reads at the end also find firstSet and the Orange time,
        // which were not written again.
        EXPECT_TRUE(store->Set(state::key::Money, Value{33}));
        const auto notices = store->TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("was deleted"), std::string::npos) << notices[0];
        EXPECT_TRUE(store->Set(state::key::Level, Value{2}));
        store.reset();
        store = OpenClean();
        EXPECT_EQ(store->GetString(state::key::firstSet, "Yes"), "No");
        EXPECT_EQ(store->GetInt(state::key::Money, 10), 33);
        EXPECT_EQ(store->GetFloat(state::TimeKey(state::Fruit::Orange), 10.0f), 20.0f);
        EXPECT_EQ(store->GetInt(state::key::Level, 1), 2);
    }
}

TEST_F(SqliteStoreTest, SaveNameIsAlwaysAFileNeverAnSqliteUri) {
    const fs::path before = fs::current_path();
    // The names below are relative, so the working directory decides where they land. It is put
    // back at the end because the whole process shares it.
    fs::current_path(dir);
    // SQLite could read these as URIs or as an in-memory database. Taken as plain paths, the last
    // one means a folder called "file:.." with a file "escaped.db?mode=memory" in it.
    for (const std::string name : {"file:sub.db", ":memory:", "file::memory:", "file:../escaped.db?mode=memory"}) {
        SCOPED_TRACE(name);
        {
            std::string notice;
            auto store = SqliteStore::Open(name, notice);
            ASSERT_TRUE(store);
            EXPECT_EQ(notice, "");
            EXPECT_TRUE(store->persistent());
            ASSERT_TRUE(store->Set(state::key::Money, Value{41}));
        }
        EXPECT_TRUE(fs::is_regular_file(dir / name));
        std::string notice;
        // Reading 41 through a second store proves that the value was on disk, which an in-memory
        // database would have lost.
        EXPECT_EQ(SqliteStore::Open(name, notice)->GetInt(state::key::Money, 10), 41);
    }
    // The places where the first and the last name would point if they were read as URIs.
    EXPECT_FALSE(fs::exists(dir / "sub.db"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escaped.db"));
    fs::current_path(before);
}

// Each makes the save at `path` impossible to open for now, and undoes that.
struct UnavailableCase {
    const char* name;
    // `undo` has to remove exactly what `make` added, so that the last open in the test finds the
    // save as it was.
    std::function<void(const std::string&path)> make, undo;
};

const UnavailableCase kUnavailableCases[] = {
    {"FolderNamedLikeItsJournal", [](const std::string& path) { fs::create_directory(path + "-wal"); },
     [](const std::string& path) { fs::remove(path + "-wal"); }},
    {"FolderNamedLikeItsSharedMemory", [](const std::string& path) { fs::create_directory(path + "-shm"); },
     [](const std::string& path) { fs::remove(path + "-shm"); }},
};

class UnavailableSaveTest : public SqliteStoreTest, public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(UnavailableSaveTest, IsLeftAloneAndFoundAgainAtTheNextStart) {
    OpenClean()->SetInt(state::key::Level, 4);
    const std::string before = ReadBytes(path);
    // The obstacle is a folder at the name of a file SQLite needs beside the save. The save itself
    // is sound, so it must not be treated as damaged.
    GetParam().make(path);
    {
        std::string notice;
        auto store = SqliteStore::Open(path, notice);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->persistent());
        EXPECT_NE(notice.find("keeps trying"), std::string::npos) << notice;
        // "kept as" would mean that the save had been moved aside.
        EXPECT_EQ(notice.find("kept as"), std::string::npos) << notice;
        EXPECT_EQ(store->GetInt(state::key::Level, 1), 4) << notice;
        // Stays in memory: the obstacle is still there when the store closes at the end of this
        // block, and the checks below find the old bytes and the old level 4.
        store->SetInt(state::key::Level, 9);
    }
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(ReadBytes(path), before);
    GetParam().undo(path);
    EXPECT_EQ(OpenClean()->GetInt(state::key::Level, 1), 4);
}

INSTANTIATE_TEST_SUITE_P(Files, UnavailableSaveTest, ::testing::ValuesIn(kUnavailableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, UnreadableSaveIsLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file without read permission";
    OpenClean()->SetInt(state::key::Level, 4);
    // Unlike the read-only case, nothing can be loaded here, so the game starts without its
    // progress and leaves the file in place.
    fs::permissions(path, fs::perms::none);
    std::string notice;
    auto store = SqliteStore::Open(path, notice);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
    // The first store is still open at this point, but it is not persistent, so OpenClean below
    // can take the save over normally.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(OpenClean()->GetInt(state::key::Level, 1), 4);
}

// Offset of the only occurrence of `marker` in the file; npos when not exactly one.
std::size_t FindOnce(const std::string& bytes, const std::string& marker) {
    const std::size_t at = bytes.find(marker);
    // The second search starts one byte further on. Two matches count as failure because the test
    // could then change a stale copy instead of the live one.
    if (at == std::string::npos || bytes.find(marker, at + 1) != std::string::npos) return std::string::npos;
    return at;
}

TEST_F(SqliteStoreTest, AFlippedByteIsCaughtReportedOnceAndTheFileKeptFirst) {
    const std::string marker = "Marker-0123456789";
    {
        auto store = OpenClean();
        store->SetInt(state::key::Money, 503);
        store->SetString(state::key::Language, marker);
        store->SetInt(state::StockKey(state::Fruit::Orange), 12);
    }  // closing folds the journal into the file
    std::string bytes = ReadBytes(path);
    const std::size_t at = FindOnce(bytes, marker);
    ASSERT_NE(at, std::string::npos);
    // Index 7 is the first digit, after the seven characters of "Marker-". Flipping its lowest bit
    // turns '0' (0x30) into '1' (0x31), so the database stays well-formed and just the checksum
    // can tell.
    bytes[at + 7] ^= 0x01;  // "Marker-1..." still reads as text
    WriteBytes(path, bytes);

    std::string notice;
    auto store = SqliteStore::Open(path, notice);
    ASSERT_TRUE(store && store->persistent());
    EXPECT_NE(notice.find("1 saved value in " + path + " failed a check"), std::string::npos) << notice;
    EXPECT_NE(notice.find(path + ".damaged-1"), std::string::npos) << notice;
    // The copy must hold the bytes from before the store removed the bad value, so nothing is lost
    // for good.
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), bytes);
    // The failed value is dropped as if it had never been set, while its neighbours below keep
    // theirs.
    EXPECT_FALSE(store->HasKey(state::key::Language));
    EXPECT_EQ(store->GetString(state::key::Language, "en"), "en");
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 503);
    EXPECT_EQ(store->GetInt(state::StockKey(state::Fruit::Orange), 5), 12);
    store->SetString(state::key::Language, "fr");
    store.reset();
    store = OpenClean();  // reported once: the next start is clean
    EXPECT_EQ(store->GetString(state::key::Language, "en"), "fr");
    EXPECT_FALSE(fs::exists(path + ".damaged-2"));
}

TEST_F(SqliteStoreTest, EveryChangeOfKeyTypeOrValueBehindTheStoresBackIsCaught) {
    // Together these cover each column of a row. Two of them keep the number and change just its
    // storage, 503 to 503.0 or to '503', so the check must include the SQL type as well.
    const std::vector<std::string> edits = {
        "UPDATE kv SET value = 504 WHERE key = 'Money'",    "UPDATE kv SET key = 'Monex' WHERE key = 'Money'",
        "UPDATE kv SET type = 'float' WHERE key = 'Money'", "UPDATE kv SET value = 503.0 WHERE key = 'Money'",
        "UPDATE kv SET value = '503' WHERE key = 'Money'",  "UPDATE kv SET sum = sum + 1 WHERE key = 'Money'",
    };
    for (const std::string& edit : edits) {
        SCOPED_TRACE(edit);
        // Starts each edit from an empty folder, without the save and the set-aside copy of the
        // edit before.
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            auto store = OpenClean();
            store->SetInt(state::key::Money, 503);
            store->SetInt(state::key::Level, 3);
        }
        RawQuery(path, edit);
        std::string notice;
        auto store = SqliteStore::Open(path, notice);
        ASSERT_TRUE(store);
        EXPECT_NE(notice.find("failed a check"), std::string::npos) << notice;
        EXPECT_EQ(store->GetInt(state::key::Money, 10), 10);
        // The edit that renames the key must not bring the value in under its new name either.
        EXPECT_EQ(store->GetInt("Monex", 10), 10);
        EXPECT_EQ(store->GetInt(state::key::Level, 1), 3);
    }
}

TEST_F(SqliteStoreTest, ASaveOfTheFormatWithoutChecksumsLoadsAsItIsAndGainsThem) {
    // Builds a version 1 save by hand, without the `sum` column. NaN is stored as NULL, since
    // SQLite has no NaN of its own, and Storage holds a string on purpose, to show that loading
    // keeps the stored type.
    RawQuery(path,
             "PRAGMA journal_mode=WAL;"
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
             "PRAGMA application_id=1347767376; PRAGMA user_version=1;"
             "INSERT INTO kv VALUES('Money', 'int', 503), ('Orangetime', 'float', 20.0), "
             "('nan', 'float', NULL), ('firstSet', 'string', 'No'), ('Storage', 'string', 'odd');");
    {
        // Also when it can only be read for now.
        fs::create_directory(path + "-wal");
        std::string notice;
        auto store = SqliteStore::Open(path, notice);
        EXPECT_FALSE(store->persistent());
        // The old format must be readable without being upgraded first, because nothing can be
        // written while the folder blocks the log.
        EXPECT_EQ(store->GetInt(state::key::Money, 10), 503) << notice;
        fs::remove(path + "-wal");
    }
    {
        auto store = OpenClean();
        EXPECT_EQ(store->GetInt(state::key::Money, 10), 503);
        EXPECT_EQ(store->GetFloat(state::TimeKey(state::Fruit::Orange), 10.0f), 20.0f);
        EXPECT_TRUE(store->HasKey("nan"));
        EXPECT_EQ(store->GetString(state::key::firstSet, "Yes"), "No");
        EXPECT_EQ(store->Get(state::key::Storage), Value{std::string("odd")});
    }
    // The persistent open above raised the version from 1 to 2 and kept all five rows, without a
    // notice.
    EXPECT_EQ(RawQuery(path, "PRAGMA user_version"), "2");
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM kv"), "5");
    // Shows that the upgrade added working checksums: the same kind of edit would pass unnoticed
    // in the old format.
    RawQuery(path, "UPDATE kv SET value = 504 WHERE key = 'Money'");
    std::string notice;
    auto store = SqliteStore::Open(path, notice);
    EXPECT_NE(notice.find("failed a check"), std::string::npos) << notice;
    EXPECT_EQ(store->GetString(state::key::firstSet, "Yes"), "No");
}

TEST_F(SqliteStoreTest, ValuesOutOfTheirRangeReadClampedAndAreWrittenBackClamped) {
    {
        // This store has no ranges, so the values outside them reach the file as they are.
        auto store = OpenClean();
        store->SetInt(state::key::Money, -100);
        store->SetInt(state::PriceKey(state::Fruit::Lemon, 1), 0);
    }
    auto store = OpenClean();
    // Returning nullopt leaves a key without limits. Money has a lower limit of 0 and no upper one
    // beyond that of int.
    store->SetRanges([](const std::string& key) -> std::optional<eng::KeyValueStore::IntRange> {
        if (key == state::key::Money) return eng::KeyValueStore::IntRange{0, std::numeric_limits<int>::max()};
        if (key == state::PriceKey(state::Fruit::Lemon, 1)) return eng::KeyValueStore::IntRange{1, 5};
        return std::nullopt;
    });
    EXPECT_EQ(store->GetInt(state::key::Money, 10), 0);
    EXPECT_EQ(store->GetInt(state::PriceKey(state::Fruit::Lemon, 1), 3), 1);
    EXPECT_EQ(RawQuery(path, "SELECT value FROM kv WHERE key = 'Money'"), "-100");  // not before a write
    // A write to an unrelated key carries the two clamped values along, so the file is corrected
    // without either key being set again.
    store->SetInt(state::key::Level, 2);
    EXPECT_EQ(RawQuery(path, "SELECT value FROM kv WHERE key = 'Money'"), "0");
    EXPECT_EQ(RawQuery(path, "SELECT value FROM kv WHERE key = 'pLemon1'"), "1");
    store.reset();
    // OpenClean sets no ranges, so this 0 comes from the file and not from another clamp.
    EXPECT_EQ(OpenClean()->GetInt(state::key::Money, 10), 0);
}

TEST(SqliteStoreDefaultPath, FollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the pointers from getenv may become invalid when the variables are
    // changed. Afterwards the pointers serve only to tell whether each variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(SqliteStore::DefaultPath(), "/data/pulpora/save.db");
    // A relative XDG_DATA_HOME is ignored, and the path under HOME is used as if the variable were
    // not set.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(SqliteStore::DefaultPath(), "/home/ann/.local/share/pulpora/save.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SqliteStore::DefaultPath(), "/home/ann/.local/share/pulpora/save.db");

    // A variable that was not set before is removed again, not left empty, so later tests in this
    // process see the same environment.
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
