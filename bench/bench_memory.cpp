// Resident memory of the windowed game, with sound, in each scene with its tutorial up (a
// new save) and down (a save past the tutorials), against a bare SDL window that only
// clears and presents, and against one that also draws a window-size picture (what drawing
// any textured frame costs the renderer), each in a child process of its own, all on the
// renderer the game picks here (or PULPORA_RENDERER asks for). Needs a display: run it
// under Xvfb, e.g. `DISPLAY=:19 pulpora_bench --benchmark_filter=Memory`. With no sound
// device, SDL's dummy audio driver stands in, so the game still makes and plays its sound.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/support/past_tutorials.h"
#include "child_process.h"
#include "platform/renderer_choice.h"
#include "platform/sqlite_store.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

using benchkit::Status;

// The audio driver the children use: the caller's choice, else SDL's own pick when it can
// open a device here, else the dummy driver.
const char* AudioDriver() {
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen) return chosen;
    static const bool deviceOpens = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{}, got{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (id) SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return id != 0;
    }();
    return deviceOpens ? nullptr : "dummy";
}

// Starts `argv`, lets it run `seconds`, reads its memory, then ends it. Empty on failure.
Status RunAndMeasure(const std::vector<std::string>& argv, double seconds, std::string& error) {
    std::vector<std::pair<std::string, std::string>> env;
    if (const char* driver = AudioDriver()) env.emplace_back("SDL_AUDIODRIVER", driver);
    benchkit::Child child(argv, env);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!child.running()) {
            error = argv[0] + " ended early";
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Status s = child.Memory();
    child.Stop();
    if (s.empty()) error = "cannot read the memory of " + argv[0];
    return s;
}

// What the game's window draws with here: the bare windows use the same.
std::string GameRenderer() {
    static const std::string name = [] {
        std::string warning;
        const platform::RendererChoice asked = platform::RendererChoiceFromEnvironment(warning);
        if (asked != platform::RendererChoice::Auto) return std::string(platform::RendererChoiceName(asked));
        platform::Window probe;
        std::string error;
        const bool software = probe.Open({.vsync = false, .pace = false, .spriteCacheDir = ""}, error) &&
                              probe.rendererNote().rfind("software", 0) == 0;
        return std::string(software ? "software" : "accelerated");
    }();
    return name;
}

void BM_MemoryWindowed(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const bool tutorials = state.range(1) != 0;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display for a window (set DISPLAY, e.g. Xvfb :19)");
        return;
    }
    char pattern[] = "/tmp/pulpora-bench-memory-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const fs::path dir = pattern;
    const std::string save = (dir / "save.db").string();
    if (!tutorials) {
        std::string notice;
        auto store = platform::SqliteStore::Open(save, notice);
        if (store) testsupport::PastTheTutorials(*store);
    }
    // Long enough for the scene's first melody to be made and playing (the city's loading
    // screen is over after 3 s).
    const double seconds = 8;
    const std::string renderer = GameRenderer();
    Status bare, bareSound, bareTexture, game;
    std::string error;
    for (auto _ : state) {
        bare = RunAndMeasure({PULPORA_BARE_WINDOW, "--renderer", renderer}, seconds, error);
        if (!bare.empty())
            bareSound = RunAndMeasure({PULPORA_BARE_WINDOW, "--renderer", renderer, "--sound"}, seconds, error);
        if (!bareSound.empty())
            bareTexture = RunAndMeasure({PULPORA_BARE_WINDOW, "--renderer", renderer, "--texture"}, seconds, error);
        if (!bareTexture.empty())
            game = RunAndMeasure(
                {PULPORA_BINARY, "--scene", std::to_string(scene), "--save", save, "--renderer", renderer}, seconds,
                error);
    }
    fs::remove_all(dir);
    if (game.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto mb = benchkit::Megabytes;
    struct Figure {
        const char* counter;
        const Status& of;
        const char* field;
    };
    const Figure figures[] = {
        {"bare_rss_mb", bare, "VmRSS"},
        {"bare_hwm_mb", bare, "VmHWM"},
        {"bare_anon_mb", bare, "RssAnon"},
        {"bare_sound_rss_mb", bareSound, "VmRSS"},
        {"bare_texture_rss_mb", bareTexture, "VmRSS"},
        {"game_rss_mb", game, "VmRSS"},
        {"game_hwm_mb", game, "VmHWM"},
        {"game_anon_mb", game, "RssAnon"},
        {"game_file_mb", game, "RssFile"},
    };
    for (const Figure& f : figures) state.counters[f.counter] = mb(f.of, f.field);
    struct Ratio {
        const char* counter;
        const Status& of;
        const Status& against;
        const char* field;
    };
    const Ratio ratios[] = {
        {"rss_vs_bare", game, bare, "VmRSS"},
        {"hwm_vs_bare", game, bare, "VmHWM"},
        {"rss_vs_bare_texture", game, bareTexture, "VmRSS"},
        {"bare_texture_vs_bare", bareTexture, bare, "VmRSS"},
    };
    for (const Ratio& r : ratios) state.counters[r.counter] = mb(r.of, r.field) / mb(r.against, r.field);
    const char* driver = AudioDriver();
    state.SetLabel(renderer + (tutorials ? ", tutorials up" : ", tutorials down") +
                   ", audio driver: " + (driver ? driver : "SDL's choice"));
}
// Scene, tutorials up. Store 2's tutorial needs orange in stock, stores 3 and 4 have none.
BENCHMARK(BM_MemoryWindowed)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0}})
    ->ArgsProduct({{1, 2, 3}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
