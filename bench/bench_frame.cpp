// One headless engine frame of each scene, in microseconds and heap allocations, next to
// an empty scene run by the same engine in the same process.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "app/session.h"
#include "busy_store.h"
#include "engine/ui/button.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"

// Every heap allocation of the program passes here, so a benchmark can count those of a frame.
namespace {
std::atomic<long> gAllocations{0};
}

// GCC pairs the replaced new with free() below and warns; both are ours, so they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }  // NOLINT
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using state::SceneIndex;
constexpr int kFrames = 600;  // ten game seconds per iteration

// The empty scene's cost per frame, measured once for every benchmark of the run.
double EmptyFrameMicros() {
    static const double micros = [] {
        pulpora::Session s({.seed = 5});
        s.engine().RegisterScene(99, "empty", [](eng::Engine&) {});
        s.Load(99);
        s.Frames(kFrames);
        const auto start = std::chrono::steady_clock::now();
        s.Frames(kFrames * 100);
        const std::chrono::duration<double, std::micro> wall = std::chrono::steady_clock::now() - start;
        return wall.count() / (kFrames * 100);
    }();
    return micros;
}

// Every customer spot of a store kept busy (checked while measuring).
void BusyStore(pulpora::Session& s, int store) {
    benchkit::MakeStoreBusy(s.prefs(), store);
    s.Load(state::ToInt(state::FindStoreRow(store)->scene));
}

// All eight rows growing for longer than any run.
void GrowingFarm(pulpora::Session& s) {
    s.prefs().SetInt(state::key::Money, 1000000);
    for (int store = 2; store <= 4; ++store) s.prefs().SetInt(state::StoreOwnedKey(store), 1);
    for (state::Fruit f : state::kFruits) {
        s.prefs().SetInt(state::LvlKey(f), 15);
        s.prefs().SetFloat(state::TimeKey(f), 150000.f);
    }
    s.Load(state::ToInt(SceneIndex::Farm));
    for (state::Fruit f : state::kFruits)
        if (auto* o = s.Find(std::string(state::FruitName(f)) + "/Seeding"))
            if (auto* b = o->GetComponent<eng::Button>()) b->Press();
}

void Measure(benchmark::State& state, pulpora::Session& s, benchkit::BusyCheck* busy = nullptr) {
    s.Wait(20);  // past start-up: sprites, starts and the first customers
    long allocations = 0, allocatingFrames = 0;
    double micros = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        s.Frames(kFrames);
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        // Frame by frame, outside the timing: which frames allocate at all (a customer
        // arriving or a sound starting may; a frame where nothing happens must not).
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) {
            const long b = gAllocations.load(std::memory_order_relaxed);
            s.Frames(1);
            allocatingFrames += gAllocations.load(std::memory_order_relaxed) != b;
            if (busy) busy->Sample(s.engine());
        }
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["us_per_frame"] = micros / frames;
    state.counters["allocs_per_frame"] = allocations / frames;
    state.counters["share_of_frames_allocating"] = allocatingFrames / (static_cast<double>(state.iterations()) * 60);
    state.counters["empty_scene_us_per_frame"] = EmptyFrameMicros();
    if (busy) busy->Report(state);
}

void BM_FrameStore(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    BusyStore(s, static_cast<int>(state.range(0)));
    benchkit::BusyCheck busy;
    Measure(state, s, &busy);
}
BENCHMARK(BM_FrameStore)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_FrameFarm(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    GrowingFarm(s);
    Measure(state, s);
}
BENCHMARK(BM_FrameFarm)->Unit(benchmark::kMicrosecond);

void BM_FrameCity(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    if (!s.Load(state::ToInt(SceneIndex::City))) {
        state.SkipWithError("the city is not part of this build");
        return;
    }
    Measure(state, s);
}
BENCHMARK(BM_FrameCity)->Unit(benchmark::kMicrosecond);

void BM_FrameEmptyScene(benchmark::State& state) {
    pulpora::Session s({.seed = 5});
    s.engine().RegisterScene(99, "empty", [](eng::Engine&) {});
    s.Load(99);
    Measure(state, s);
}
BENCHMARK(BM_FrameEmptyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
