// CPU per frame of the window drawing a store (the frame's draw list rendered and
// presented) against a bare SDL program on the same window and renderer that clears and
// draws one window-size texture. Needs a display: run it under Xvfb with Mesa's software
// renderer, e.g. `DISPLAY=:19 LIBGL_ALWAYS_SOFTWARE=1 pulpora_bench --benchmark_filter=Window`.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>

#include "../tests/support/past_tutorials.h"
#include "../tests/support/temp_dir.h"
#include "app/game.h"
#include "app/session.h"
#include "audio/clip_book.h"
#include "engine/draw_list.h"
#include "platform/mixer_audio.h"
#include "platform/sdl_renderer.h"
#include "platform/window.h"
#include "state/scene_index.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit BareWindow(int w = 1280, int h = 720) {
        if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // The game's window flags, without vsync so that the frame's own cost shows.
        window = SDL_CreateWindow("Pulpora bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    ~BareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void BM_WindowStoreFrame(benchmark::State& state) {
    BareWindow bare;
    if (!bare.renderer) {
        state.SkipWithError("no display for a window (set DISPLAY, e.g. Xvfb :19)");
        return;
    }
    std::string error;
    auto drawer = platform::SdlRenderer::CreateForWindow(bare.renderer, "", error);
    if (!drawer) {
        state.SkipWithError(error.c_str());
        return;
    }
    pulpora::Session s({.seed = 5});
    s.Load(state::ToInt(state::SceneIndex::Store1));
    s.Wait(3);
    eng::DrawList list;
    s.engine().BuildDrawList(list);
    // A window-size texture for the bare program, like a background drawn at window size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(bare.renderer, &w, &h);
    SDL_Texture* plain = SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    SDL_UpdateTexture(plain, nullptr, pixels.data(), w * 4);
    for (int i = 0; i < 3; ++i) {  // sprites and labels rasterised before measuring
        drawer->Render(list);
        drawer->Present();
    }
    double game = 0, base = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        drawer->Render(list);
        drawer->Present();
        auto t1 = Clock::now();
        SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
        SDL_RenderClear(bare.renderer);
        SDL_RenderCopy(bare.renderer, plain, nullptr, nullptr);
        SDL_RenderPresent(bare.renderer);
        auto t2 = Clock::now();
        game += std::chrono::duration<double>(t1 - t0).count();
        base += std::chrono::duration<double>(t2 - t1).count();
    }
    SDL_DestroyTexture(plain);
    drawer.reset();
    const double n = static_cast<double>(state.iterations());
    state.counters["store_ms"] = game / n * 1e3;
    state.counters["bare_clear_texture_present_ms"] = base / n * 1e3;
    state.counters["store_vs_bare"] = base > 0 ? game / base : 0;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(bare.renderer, &info);
    state.SetLabel(std::string(info.name) + " " + std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_WindowStoreFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// A folder for the sprite cache and the save of one measure, removed afterwards.
struct ScratchDir : testsupport::TempDir {
    std::string Sub(const char* name) const { return File(name); }
};

// The game as `pulpora` starts it in a window: window and renderer, fonts, sound device,
// save, scene. `cacheDir` holds the sprite cache.
struct WindowedGame {
    platform::Window window;
    std::unique_ptr<pulpora::Game> game;
    std::string error;
    // Milliseconds spent opening the window (renderer and fonts included), the sound
    // device, and the game up to its scene.
    double windowMs = 0, audioMs = 0, gameMs = 0;
    WindowedGame(const std::string& cacheDir, const std::string& savePath, int scene, bool pastTutorials = false) {
        auto t = Clock::now();
        const auto lap = [&t] {
            const auto now = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - t).count();
            t = now;
            return ms;
        };
        if (!std::getenv("DISPLAY") || !window.Open({.vsync = false, .pace = false, .spriteCacheDir = cacheDir}, error))
            return;
        windowMs = lap();
        std::string audioError;
        auto audio = platform::MixerAudio::Open(::audio::Clips(), audioError);
        audioMs = lap();
        game = std::make_unique<pulpora::Game>(
            pulpora::GameOptions{.savePath = savePath, .seed = 5, .audio = std::move(audio), .recordSounds = false});
        if (pastTutorials) testsupport::PastTheTutorials(game->prefs());
        game->PrepareStart(scene);
        game->Load(scene);
        gameMs = lap();
    }
    bool ok() const { return game != nullptr; }
    // One frame of the game's loop, as RunWindowed runs it.
    void Frame(float seconds, eng::DrawList& list) {
        window.PumpEvents(game->engine().input);
        game->Step(seconds);
        game->engine().BuildDrawList(list);
        window.renderer().Render(list);
        window.Present();
    }
};

// From nothing to the first presented frame of a scene in a window (window, renderer,
// fonts, sound, save, scene, every sprite of the first frame) against a bare SDL window
// that presents one cleared frame. Cold: an empty sprite cache; warm: the cache a first
// start left.
void FirstFrame(benchmark::State& state, bool game) {
    const int scene = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    ScratchDir scratch;
    if (game && warm) {
        WindowedGame first(scratch.Sub("cache"), scratch.Sub("save.db"), scene);
        eng::DrawList list;
        if (first.ok())
            while (first.window.renderer().sprites().pending() || list.commands.empty())
                first.Frame(pulpora::kFrameSeconds, list);
    }
    double total = 0, window = 0, audio = 0, built = 0;
    int rasterised = 0, fromDisk = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(scratch.Sub("cold"));
        const auto t0 = Clock::now();
        if (game) {
            WindowedGame g(warm ? scratch.Sub("cache") : scratch.Sub("cold"), scratch.Sub("save.db"), scene);
            if (!g.ok()) {
                state.SkipWithError(("no window: " + g.error).c_str());
                return;
            }
            eng::DrawList list;
            g.window.PumpEvents(g.game->engine().input);
            g.game->Step(g.window.FrameSeconds());
            g.game->engine().BuildDrawList(list);
            g.window.renderer().Render(list);
            g.window.renderer().Present();
            total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            window += g.windowMs;
            audio += g.audioMs;
            built += g.gameMs;
            rasterised += g.window.renderer().sprites().rasterised();
            fromDisk += g.window.renderer().sprites().fromDisk();
        } else {
            BareWindow bare;
            if (!bare.renderer) {
                state.SkipWithError("no display for a window (set DISPLAY, e.g. Xvfb :19)");
                return;
            }
            SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
            SDL_RenderClear(bare.renderer);
            SDL_RenderPresent(bare.renderer);
            total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = total / n;
    if (game) {
        state.counters["window_ms"] = window / n;
        state.counters["sound_ms"] = audio / n;
        state.counters["game_ms"] = built / n;
        state.counters["sprites_rasterised"] = rasterised / n;
        state.counters["sprites_from_disk"] = fromDisk / n;
        state.SetLabel(warm ? "warm cache" : "cold cache");
    }
}
void BM_WindowFirstFrameGame(benchmark::State& state) { FirstFrame(state, true); }
void BM_WindowFirstFrameBare(benchmark::State& state) { FirstFrame(state, false); }
BENCHMARK(BM_WindowFirstFrameBare)->Args({0, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WindowFirstFrameGame)
    ->ArgsProduct({{state::ToInt(state::SceneIndex::Store1), state::ToInt(state::SceneIndex::Farm)}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// CPU time of the calling thread (llvmpipe draws on threads of its own).
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A player who taps somewhere on the play area twice a second, from a fixed seed, through
// the window's own event queue. The top bar (city, basket, home) is left alone so the
// session stays in its scene.
struct Tapper {
    std::mt19937 random{7};
    int frame = 0;
    void Frame(SDL_Window* window) {
        const int phase = frame++ % 30;
        if (phase != 0 && phase != 3) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (phase == 0) {
            x = static_cast<int>(std::uniform_real_distribution<float>(0.08f, 0.92f)(random) * w);
            y = static_cast<int>(std::uniform_real_distribution<float>(0.25f, 0.95f)(random) * h);
        }
        SDL_Event e{};
        e.type = phase == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = phase == 0 ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    int x = 0, y = 0;
};

// A session in a window with the game's own frame loop, every frame drawn and presented,
// game time stepped 1/60 s a frame as fast as the frames come (so ten game minutes take
// less than ten real ones, but no frame is skipped). The save is past the tutorials and a
// tapper plays; the sprite cache starts empty, so every first use of a sprite is in it,
// and the sound device is opened when there is one (SDL_AUDIODRIVER=dummy makes one:
// melodies are then synthesised in slices as they play). The first frame is the start-up
// and is measured above; the longest of the others is set against the frame budget and
// the longest frame of a bare window doing as many frames.
void BM_WindowSession(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1)) * 60 * 60;
    constexpr double kBudgetMs = 1000.0 / 60;
    for (auto _ : state) {
        ScratchDir scratch;
        double longest = 0, longestCpu = 0, mostCpu = 0, sum = 0;
        int over = 0, longestAt = 0;
        {
            WindowedGame g(scratch.Sub("cache"), scratch.Sub("save.db"), scene, true);
            if (!g.ok()) {
                state.SkipWithError(("no window: " + g.error).c_str());
                return;
            }
            Tapper tapper;
            eng::DrawList list;
            g.Frame(pulpora::kFrameSeconds, list);
            platform::SpriteCache& sprites = g.window.renderer().sprites();
            for (int i = 0; i < frames; ++i) {
                tapper.Frame(g.window.sdlWindow());
                const int rasterisedBefore = sprites.rasterised(), fromDiskBefore = sprites.fromDisk();
                const double cpu0 = ThreadCpuMs();
                const auto t0 = Clock::now();
                g.Frame(pulpora::kFrameSeconds, list);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                const double cpu = ThreadCpuMs() - cpu0;
                mostCpu = std::max(mostCpu, cpu);
                if (ms > longest) {
                    longest = ms;
                    longestCpu = cpu;
                    longestAt = i + 1;
                }
                sum += ms;
                if (ms > 2 * kBudgetMs) {
                    ++over;
                    // What the slow frame did, to tell the game's work from the machine's.
                    std::fprintf(
                        stderr,
                        "slow frame %d: %.1f ms (main thread CPU %.1f ms), sprites %d rasterised, %d read, %s\n", i + 1,
                        ms, cpu, sprites.rasterised() - rasterisedBefore, sprites.fromDisk() - fromDiskBefore,
                        sprites.pending() ? "more waiting" : "none waiting");
                }
            }
            state.counters["sprites_rasterised"] = g.window.renderer().sprites().rasterised();
            state.counters["scene_at_end"] = g.game->engine().activeSceneIndex();
        }
        double bareLongest = 0;
        {
            BareWindow bare;
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(bare.renderer, &w, &h);
            SDL_Texture* plain =
                SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            for (int i = 0; i < frames; ++i) {
                const auto t0 = Clock::now();
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                }
                SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
                SDL_RenderClear(bare.renderer);
                SDL_RenderCopy(bare.renderer, plain, nullptr, nullptr);
                SDL_RenderPresent(bare.renderer);
                bareLongest =
                    std::max(bareLongest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            SDL_DestroyTexture(plain);
        }
        state.counters["longest_frame_ms"] = longest;
        state.counters["longest_frame_at"] = longestAt;
        state.counters["longest_frame_cpu_ms"] = longestCpu;
        // The game's own work, apart from waits on the display and the machine's load.
        state.counters["most_cpu_in_a_frame_ms"] = mostCpu;
        state.counters["mean_frame_ms"] = sum / frames;
        state.counters["frames_over_33ms"] = over;
        state.counters["frame_budget_ms"] = kBudgetMs;
        state.counters["bare_longest_frame_ms"] = bareLongest;
        state.counters["longest_vs_budget"] = longest / kBudgetMs;
    }
    state.SetLabel(std::to_string(frames) + " frames");
}
// Scene, game minutes.
BENCHMARK(BM_WindowSession)
    ->ArgsProduct({{state::ToInt(state::SceneIndex::Store1), state::ToInt(state::SceneIndex::Farm)}, {1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
