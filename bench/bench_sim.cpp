// Headless simulation speed: game seconds simulated per wall second in the first store
// with its customer spots kept busy, and the balance simulator's bot playing a whole game
// from a fresh start (in this program, and in the simulator's own as designers start it),
// against an empty scene run by the same engine.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "child_process.h"
#include "engine/ui/button.h"
#include "farm/plant_manager.h"
#include "sim/run.h"
#include "state/keys.h"
#include "state/store_table.h"

namespace {

constexpr int kFramesPerIteration = 600;  // ten game seconds

void Report(benchmark::State& state) {
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        kFramesPerIteration / 60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Store1AllSpotsBusy(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    // Cheap juice brings customers every few seconds, so all three spots stay busy.
    for (state::Fruit f : state::FindStoreRow(1)->fruits) s.prefs().SetInt(state::PriceKey(f, 1), 1);
    s.Load(3);
    s.Wait(20);
    for (auto _ : state) s.Frames(kFramesPerIteration);
    Report(state);
}
BENCHMARK(BM_Store1AllSpotsBusy)->Unit(benchmark::kMillisecond);

// Baseline: the same engine and frame loop with nothing in the scene.
void BM_EmptySceneBaseline(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    s.engine().RegisterScene(99, "empty", [](eng::Engine&) {});
    s.Load(99);
    for (auto _ : state) s.Frames(kFramesPerIteration);
    Report(state);
}
BENCHMARK(BM_EmptySceneBaseline)->Unit(benchmark::kMillisecond);

// The simulator as a designer runs it: the ideal player from a fresh game through the
// city, the farm and the stores until store 2 is bought (about three game hours), bot
// included. Each iteration is a new seed.
void BM_SimulatorWholeRun(benchmark::State& state) {
    double gameSeconds = 0;
    std::uint64_t seed = 1;
    bool reached = true;
    for (auto _ : state) {
        const sim::RunResult r = sim::RunOne({.policy = sim::FindPolicy(state.range(0) ? "casual" : "ideal"),
                                              .seed = seed++,
                                              .maxMinutes = 900,
                                              .untilStore = 2});
        gameSeconds += r.gameSeconds;
        reached = reached && r.ok && r.stopped == "store 2 owned";
    }
    if (!reached) state.SkipWithError("a run did not reach store 2");
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatorWholeRun)->Arg(0)->Arg(1)->ArgName("casual")->Unit(benchmark::kMillisecond);

// The speed column of a run in the simulator's summary.md; 0 when there is none.
double SummarySpeed(const std::filesystem::path& summary, const std::string& run) {
    std::ifstream in(summary);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| " + run + " | ", 0) != 0) continue;
        std::istringstream cells(line);
        std::string cell;
        std::vector<std::string> row;
        while (std::getline(cells, cell, '|')) row.push_back(cell);
        // "", run, seeds, game h, wall s, speed, ...
        if (row.size() > 5) return std::atof(row[5].c_str());
    }
    return 0;
}

// The same whole runs in the simulator's own program, built as designers run it (its
// allocator and its link-time optimisation): four ideal seeds to store 2 per iteration,
// at the speed its summary reports (the game time over the wall time of the runs alone).
void BM_SimulatorProgram(benchmark::State& state) {
    char dirTemplate[] = "/tmp/pulpora-bench-sim-XXXXXX";
    const char* made = mkdtemp(dirTemplate);
    if (!made) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::filesystem::path dir(made);
    double speedSum = 0;
    int runs = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchkit::Child sim({PULPORA_SIM_BINARY, "-p", "ideal", "-n", "4", "--first-seed", std::to_string(seed),
                             "--until-store", "2", "--max-minutes", "900", "--no-charts", "-o", dir.string()},
                            {});
        seed += 4;
        // Its summary on stdout is read away, so that it never waits on a full pipe.
        while (sim.running()) sim.ReadLine(0.01);
        const double speed = SummarySpeed(dir / "summary.md", "ideal");
        if (speed <= 0) {
            state.SkipWithError("the simulator wrote no speed");
            break;
        }
        speedSum += speed;
        ++runs;
    }
    std::filesystem::remove_all(dir);
    if (runs > 0) state.counters["game_s_per_wall_s"] = speedSum / runs;
}
BENCHMARK(BM_SimulatorProgram)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FarmAllRowsGrowing(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    s.prefs().SetInt(state::key::Money, 1000000);
    for (int store = 2; store <= state::kStoreCount; ++store) s.prefs().SetInt(state::StoreOwnedKey(store), 1);
    // A very long growth keeps all eight rows growing through every iteration.
    for (state::Fruit f : state::kFruits) {
        s.prefs().SetInt(state::LvlKey(f), 15);
        s.prefs().SetFloat(state::TimeKey(f), 150000.f);
    }
    if (!s.Load(2)) {
        state.SkipWithError("the farm is not part of this build");
        return;
    }
    for (state::Fruit f : state::kFruits) {
        if (auto* o = s.Find(std::string(state::FruitName(f)) + "/Seeding")) {
            if (auto* b = o->GetComponent<eng::Button>()) b->Press();
        }
    }
    for (auto _ : state) s.Frames(kFramesPerIteration);
    Report(state);
    int growing = 0;
    for (auto* row : s.engine().FindObjectsOfType<PlantManager>()) growing += row->isSeed ? 1 : 0;
    state.counters["rows_growing"] = growing;
}
BENCHMARK(BM_FarmAllRowsGrowing)->Unit(benchmark::kMillisecond);

}  // namespace
