// Resident memory of the windowed game in store 1, with sound, against a bare SDL window
// that only clears and presents, and against one that also draws a window-size picture
// (what drawing any textured frame costs the renderer), each in a child process of its own. Needs a display:
// run it under Xvfb, e.g. `DISPLAY=:19 pulpora_bench --benchmark_filter=Memory`; both
// children get Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1). With no sound device,
// SDL's dummy audio driver stands in, so the game still makes and plays its sound.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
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

namespace {

namespace fs = std::filesystem;

// The kB figures of /proc/<pid>/status that say where memory goes.
using Status = std::map<std::string, double>;

Status ReadStatus(pid_t pid) {
    Status s;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || (line.compare(0, 2, "Vm") != 0 && line.compare(0, 3, "Rss") != 0)) continue;
        std::istringstream value(line.substr(colon + 1));
        double kb = 0;
        if (value >> kb) s[line.substr(0, colon)] = kb;
    }
    return s;
}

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
    const pid_t pid = fork();
    if (pid < 0) {
        error = "cannot start a child process";
        return {};
    }
    if (pid == 0) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (const char* driver = AudioDriver()) setenv("SDL_AUDIODRIVER", driver, 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            error = argv[0] + " ended early (status " + std::to_string(WEXITSTATUS(status)) + ")";
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Status s = ReadStatus(pid);
    kill(pid, SIGTERM);
    for (int i = 0; i < 60 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (kill(pid, 0) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (s.empty()) error = "cannot read the memory of " + argv[0];
    return s;
}

void BM_MemoryWindowedStore(benchmark::State& state) {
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
    // Long enough for the store's first melody to be made and playing.
    const double seconds = 8;
    Status bare, bareSound, bareTexture, game;
    std::string error;
    for (auto _ : state) {
        bare = RunAndMeasure({PULPORA_BARE_WINDOW}, seconds, error);
        if (!bare.empty()) bareSound = RunAndMeasure({PULPORA_BARE_WINDOW, "--sound"}, seconds, error);
        if (!bareSound.empty()) bareTexture = RunAndMeasure({PULPORA_BARE_WINDOW, "--texture"}, seconds, error);
        if (!bareTexture.empty())
            game =
                RunAndMeasure({PULPORA_BINARY, "--scene", "3", "--save", (dir / "save.db").string()}, seconds, error);
    }
    fs::remove_all(dir);
    if (game.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto mb = [](const Status& s, const char* key) {
        auto it = s.find(key);
        return it == s.end() ? 0.0 : it->second / 1024;
    };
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
    state.SetLabel(std::string("audio driver: ") + (driver ? driver : "SDL's choice"));
}
BENCHMARK(BM_MemoryWindowedStore)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
