// The scenes that are built from scene files, loaded and started (the load and its first
// frame), next to BM_LoadEmptySceneBaseline of the city benchmarks in the same run. A scene
// file is read once per process, so a load after the first costs only the build.
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "platform/sprite_cache.h"
#include "scenes/scene_file.h"

namespace {

void LoadAndStartScene(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    const int scene = static_cast<int>(state.range(0));
    for (auto _ : state) {
        s.engine().LoadSceneNow(scene);
        s.Frames(1);
    }
    state.counters["loads_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The main menu, the farm, the first and the last store.
BENCHMARK(LoadAndStartScene)
    ->Name("BM_LoadSceneFromFile")
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond);

// Reading and checking a scene file, which a process does once per scene.
void BM_ReadSceneFile(benchmark::State& state) {
    const std::string path = platform::ResolveAssetDir() + "/scenes/" + (state.range(0) ? "farm" : "menu") + ".json";
    for (auto _ : state) benchmark::DoNotOptimize(scenes::SceneFile::Read(path));
}
BENCHMARK(BM_ReadSceneFile)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
