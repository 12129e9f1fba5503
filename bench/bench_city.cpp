// The city: game seconds per wall second with the task list open and the walkers walking
// (the baseline is BM_EmptySceneBaseline of the simulation benchmarks, same run), and the
// time to load the city against loading an empty scene.
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "city/task_panel.h"
#include "state/keys.h"

namespace {

constexpr int kFramesPerIteration = 600;  // ten game seconds

void BM_CityTasksOpenWalkersWalking(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    s.prefs().SetInt(state::key::Level, 12);  // all twenty tasks on the list
    s.Load(1);
    s.Wait(3.5f);
    s.engine().FindObjectOfType<TaskPanel>()->PullTask();
    s.Wait(1);
    for (auto _ : state) s.Frames(kFramesPerIteration);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        kFramesPerIteration / 60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CityTasksOpenWalkersWalking)->Unit(benchmark::kMillisecond);

// Builds and starts a scene: the load and its first frame, where every component starts.
void LoadAndStart(benchmark::State& state, pulpora::Session& s, int scene) {
    for (auto _ : state) {
        s.engine().LoadSceneNow(scene);
        s.Frames(1);
    }
    state.counters["loads_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LoadCity(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    s.prefs().SetInt(state::key::Level, 12);
    LoadAndStart(state, s, 1);
}
BENCHMARK(BM_LoadCity)->Unit(benchmark::kMicrosecond);

void BM_LoadEmptySceneBaseline(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    s.engine().RegisterScene(99, "empty", [](eng::Engine&) {});
    LoadAndStart(state, s, 99);
}
BENCHMARK(BM_LoadEmptySceneBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
