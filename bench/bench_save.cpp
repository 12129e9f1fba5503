// The save store against bare SQLite doing the same work: same table, same pragmas, one
// prepared statement. The *Paired benchmarks alternate the two and print the ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "paired.h"
#include "platform/sqlite_store.h"
#include "state/keys.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark's database files, removed with everything in it at the end of
// the scope. Declare it before the store or connection that uses it: locals are destroyed in
// reverse order, so the files are closed before the folder goes.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the unique name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/pulpora-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        path = pattern;
    }
    ~TempDir() { fs::remove_all(path); }
};

// A connection set up the way the save file is, with nothing of the store around it.
class BareSqlite {
public:
    // Each step runs only if the one before succeeded. The file must be new, since CREATE TABLE
    // fails on an existing kv, and the table must exist before the statements that name it can be
    // prepared.
    explicit BareSqlite(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK ||
            sqlite3_exec(db_,
                         "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                         "value) WITHOUT ROWID;",
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES (?, ?, ?)", -1, &insert_,
                               nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "SELECT type, value FROM kv WHERE key = ?", -1, &select_, nullptr) != SQLITE_OK) {
            std::abort();
        }
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    ~BareSqlite() {
        sqlite3_finalize(insert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so key has to stay
    // alive until the step is done. With no transaction open, each call is a commit of its own.
    void SetInt(const std::string& key, int v) {
        sqlite3_bind_text(insert_, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(insert_, 3, v);
        if (sqlite3_step(insert_) != SQLITE_DONE) std::abort();
        // A stepped statement takes no new bindings until it is reset.
        sqlite3_reset(insert_);
    }
    int GetInt(const std::string& key, int def) {
        sqlite3_bind_text(select_, 1, key.c_str(), -1, SQLITE_STATIC);
        // Result columns count from 0, unlike parameters, so 1 is value. With no row for the key,
        // def comes back unchanged.
        if (sqlite3_step(select_) == SQLITE_ROW) def = sqlite3_column_int(select_, 1);
        // Also ends the read, which would otherwise stay open on the row just found.
        sqlite3_reset(select_);
        return def;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

// Aborts on any notice or a store that doesn't report itself persistent, so no figure comes from a
// store that opened in another state.
std::unique_ptr<platform::SqliteStore> OpenStore(const fs::path& file) {
    std::string notice;
    auto store = platform::SqliteStore::Open(file.string(), notice);
    if (!store || !store->persistent() || !notice.empty()) std::abort();
    return store;
}

void BM_SaveSetIntBare(benchmark::State& state) {
    TempDir dir;
    BareSqlite bare(dir.path / "bare.db");
    int i = 0;
    for (auto _ : state) bare.SetInt(state::key::Money, ++i);
}

void BM_SaveSetIntStore(benchmark::State& state) {
    TempDir dir;
    auto store = OpenStore(dir.path / "save.db");
    int i = 0;
    for (auto _ : state) store->SetInt(state::key::Money, ++i);
}

void BM_SaveGetIntBare(benchmark::State& state) {
    TempDir dir;
    BareSqlite bare(dir.path / "bare.db");
    bare.SetInt(state::key::Money, 30);
    // The key is present, so this times a found row: 30 comes back, not the default 10.
    for (auto _ : state) benchmark::DoNotOptimize(bare.GetInt(state::key::Money, 10));
}

void BM_SaveGetIntStore(benchmark::State& state) {
    TempDir dir;
    auto store = OpenStore(dir.path / "save.db");
    store->SetInt(state::key::Money, 30);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(state::key::Money, 10));
}

void BM_SaveSetIntPaired(benchmark::State& state) {
    TempDir dir;
    auto store = OpenStore(dir.path / "save.db");
    BareSqlite bare(dir.path / "bare.db");
    int i = 0;
    // Only the first lambda advances i; the second reuses it, so the store writes the value the
    // bare connection wrote last.
    benchkit::RunPaired(
        state, {"bare_us", "store_us", "ratio"}, 1e6, [&] { bare.SetInt(state::key::Money, ++i); },
        [&] { store->SetInt(state::key::Money, i); });
}

void BM_SaveGetIntPaired(benchmark::State& state) {
    TempDir dir;
    auto store = OpenStore(dir.path / "save.db");
    BareSqlite bare(dir.path / "bare.db");
    store->SetInt(state::key::Money, 30);
    bare.SetInt(state::key::Money, 30);
    benchkit::RunPaired(
        state, {"bare_us", "store_us", "ratio"}, 1e6,
        [&] { benchmark::DoNotOptimize(bare.GetInt(state::key::Money, 10)); },
        [&] { benchmark::DoNotOptimize(store->GetInt(state::key::Money, 10)); });
}

// The longest single write among many, as a frame would wait for it: the store, whose log is
// synced by a thread of its own, against bare SQLite, whose automatic checkpoint syncs on
// the writing thread every 1000 pages, in turn.
void BM_SaveLongestWritePaired(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int writes = static_cast<int>(state.range(0));
    // New files each iteration, so both logs start empty. The counters are overwritten, leaving
    // the last iteration's figures.
    for (auto _ : state) {
        TempDir dir;
        auto store = OpenStore(dir.path / "save.db");
        BareSqlite bare(dir.path / "bare.db");
        double bareLongest = 0, storeLongest = 0;
        for (int i = 0; i < writes; ++i) {
            const auto t0 = Clock::now();
            bare.SetInt(state::key::Money, i);
            // One reading ends the bare write and starts the store's: readings at 0, 40 and 100 us
            // give 40 and 60.
            const auto t1 = Clock::now();
            store->SetInt(state::key::Money, i);
            const auto t2 = Clock::now();
            bareLongest = std::max(bareLongest, std::chrono::duration<double, std::micro>(t1 - t0).count());
            storeLongest = std::max(storeLongest, std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
        state.counters["bare_longest_us"] = bareLongest;
        state.counters["store_longest_us"] = storeLongest;
        // The two maxima may come from different writes: 200 us bare and 50 us store give 0.25.
        state.counters["ratio"] = storeLongest / bareLongest;
    }
}

// Going to the background: the time until everything written is safe from a power cut.
void BM_SavePersistAfterWrites(benchmark::State& state) {
    TempDir dir;
    auto store = OpenStore(dir.path / "save.db");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed writes give every timed Persist something new to make durable.
        for (int k = 0; k < 10; ++k) store->SetInt(state::key::Money, ++i);
        state.ResumeTiming();
        if (!store->Persist(10)) std::abort();
    }
}

}  // namespace

// Each write commits at least one page to the log, so 4000 of them pass the 1000-page checkpoint
// mark about four times.
BENCHMARK(BM_SaveLongestWritePaired)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SavePersistAfterWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSetIntBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSetIntStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSetIntPaired)->Unit(benchmark::kMicrosecond);
// With no unit given, these report in nanoseconds.
BENCHMARK(BM_SaveGetIntBare);
BENCHMARK(BM_SaveGetIntStore);
BENCHMARK(BM_SaveGetIntPaired);
