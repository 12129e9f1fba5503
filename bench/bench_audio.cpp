// Sound in a 10-minute store session, headless, with the real synthesiser doing its work a
// slice per frame as the sound device would ask for it. Figures: the longest frame (the
// melody changes included) against the frame budget and the same session with sound off;
// the memory the audio holds against what holding each melody whole, as the game did
// before melodies were streamed, would take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <set>

#include "app/session.h"
#include "audio/clip_book.h"
#include "busy_store.h"
#include "platform/headless_audio.h"
#include "platform/synth.h"
#include "state/keys.h"

namespace {

constexpr int kFrames = 10 * 60 * 60;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr size_t kMelodiesKeptBefore = 4;  // what the device used to keep made

// The frame's own work, on this thread's CPU clock: a time slice the machine gave to
// another process is no stall of the game's.
double ThreadMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Run {
    double longestMs = 0, meanUs = 0;
    size_t heldMost = 0, wholeMost = 0;
    int melodyStarts = 0;
};

Run StoreSession(bool soundOn) {
    platform::HeadlessAudio audio(audio::Clips(), /*synthesise=*/true);
    const platform::ClipLibrary library(audio::Clips());
    size_t effectBytes = 0;
    for (const std::string& name : library.EffectNames()) effectBytes += library.Synthesize(name).samples.size() * 2;
    Run run;
    {
        pulpora::Session s({.seed = 5});
        s.engine().audio = &audio;
        for (const std::string* k : {&state::key::SoundsOn, &state::key::MusicOn})
            s.prefs().SetInt(*k, soundOn ? 1 : 0);
        benchkit::MakeStoreBusy(s.prefs(), 1);
        s.Load(3);
        std::set<int> seen;
        std::vector<std::string> recent;  // melodies by last start, newest last
        double total = 0;
        for (int i = 0; i < kFrames; ++i) {
            const double t0 = ThreadMs();
            s.Frames(1);
            audio.Advance(1 / 60.f);
            const double ms = ThreadMs() - t0;
            run.longestMs = std::max(run.longestMs, ms);
            total += ms;
            if (i % 30) continue;
            for (const auto& v : audio.Voices()) {
                if (!library.IsMelody(v.clip) || !seen.insert(v.id).second) continue;
                ++run.melodyStarts;
                std::erase(recent, v.clip);
                recent.push_back(v.clip);
                if (recent.size() > kMelodiesKeptBefore) recent.erase(recent.begin());
            }
            size_t whole = effectBytes;
            for (const std::string& m : recent) whole += static_cast<size_t>(library.Duration(m) * 44100) * 4;
            run.wholeMost = std::max(run.wholeMost, whole);
            run.heldMost = std::max(run.heldMost, audio.BytesHeld());
        }
        run.meanUs = total * 1000 / kFrames;
    }
    return run;
}

void Report(benchmark::State& state, const Run& r) {
    state.counters["longest_frame_ms"] = r.longestMs;
    state.counters["mean_frame_us"] = r.meanUs;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["longest_over_budget"] = r.longestMs / kBudgetMs;
    state.counters["melody_starts"] = r.melodyStarts;
}

void BM_StoreTenMinutesSynthesisedSound(benchmark::State& state) {
    Run r;
    for (auto _ : state) r = StoreSession(true);
    Report(state, r);
    state.counters["audio_held_MB"] = r.heldMost / 1e6;
    state.counters["held_whole_before_MB"] = r.wholeMost / 1e6;
    state.counters["held_ratio"] = double(r.heldMost) / double(r.wholeMost);
}
BENCHMARK(BM_StoreTenMinutesSynthesisedSound)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline: the same session with sound and music switched off.
void BM_StoreTenMinutesSoundOff(benchmark::State& state) {
    Run r;
    for (auto _ : state) r = StoreSession(false);
    Report(state, r);
}
BENCHMARK(BM_StoreTenMinutesSoundOff)->Unit(benchmark::kMillisecond)->Iterations(1);

// How long one frame took when a melody was made whole on its first play.
void BM_MelodyMadeWholeAtOnce(benchmark::State& state) {
    const platform::ClipLibrary library(audio::Clips());
    size_t bytes = 0;
    for (auto _ : state) bytes = library.Synthesize("storeMelody1").samples.size() * 2;
    state.counters["melody_MB"] = bytes / 1e6;
}
BENCHMARK(BM_MelodyMadeWholeAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
