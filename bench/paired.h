// Two operations timed in turn in every iteration, so the machine's noise hits both alike;
// reports each one's mean time and the second's ratio to the first.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace benchkit {

struct PairedNames {
    std::string first, second, ratio;  // counter names, e.g. "baseline_ms", "scene_ms", "scene_vs_baseline"
};

// `scale` turns seconds into the counters' unit (1e3 for ms, 1e6 for µs).
template <class First, class Second>
void RunPaired(benchmark::State& state, const PairedNames& names, double scale, First first, Second second) {
    using Clock = std::chrono::steady_clock;
    Clock::duration a{}, b{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        first();
        const auto t1 = Clock::now();
        second();
        const auto t2 = Clock::now();
        a += t1 - t0;
        b += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const auto mean = [&](Clock::duration d) { return std::chrono::duration<double>(d).count() / n * scale; };
    state.counters[names.first] = mean(a);
    state.counters[names.second] = mean(b);
    state.counters[names.ratio] = a.count() ? static_cast<double>(b.count()) / static_cast<double>(a.count()) : 0.0;
}

}  // namespace benchkit
