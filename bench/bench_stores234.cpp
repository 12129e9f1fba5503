// Headless simulation speed of stores 2 to 4 with every customer spot kept busy: game seconds
// simulated per wall second, and the same figure of an empty scene measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/session.h"
#include "busy_store.h"
#include "state/store_table.h"

namespace {

constexpr int kFramesPerIteration = 600;  // ten game seconds

// Game seconds per wall second of an empty scene on the same engine and frame loop.
double EmptySceneRate() {
    pulpora::Session s({.seed = 5});
    s.engine().RegisterScene(99, "empty", [](eng::Engine&) {});
    s.Load(99);
    const auto start = std::chrono::steady_clock::now();
    s.Frames(kFramesPerIteration * 50);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return kFramesPerIteration * 50 / 60.0 / wall.count();
}

void BM_StoreAllSpotsBusy(benchmark::State& state) {
    const state::StoreRow& row = *state::FindStoreRow(static_cast<int>(state.range(0)));
    pulpora::Session s({.seed = 5});
    benchkit::MakeStoreBusy(s.prefs(), row.number);
    s.Load(state::ToInt(row.scene));
    s.Wait(20);
    benchkit::BusyCheck busy;
    for (auto _ : state) {
        s.Frames(kFramesPerIteration);
        busy.Sample(s.engine());
    }
    const double rate = kFramesPerIteration / 60.0 * static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = benchmark::Counter(rate, benchmark::Counter::kIsRate);
    state.counters["empty_scene_game_s_per_wall_s"] = EmptySceneRate();
    busy.Report(state);
}
BENCHMARK(BM_StoreAllSpotsBusy)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
