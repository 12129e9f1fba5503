// The window: CPU per frame of a store (the frame's draw list rendered and presented)
// against a bare SDL window that clears and draws one window-size texture, the first frame
// and full quality against a bare window's first frame, and paced sessions with a bare
// window alongside. Bare windows use the renderer the game picks (PULPORA_RENDERER forces
// one for both). Needs a display: run it under Xvfb, e.g.
// `DISPLAY=:19 pulpora_bench --benchmark_filter=Window`.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "../tests/support/past_tutorials.h"
#include "../tests/support/temp_dir.h"
#include "app/game.h"
#include "app/session.h"
#include "audio/clip_book.h"
#include "busy_store.h"
#include "child_process.h"
#include "engine/draw_list.h"
#include "platform/mixer_audio.h"
#include "platform/sdl_renderer.h"
#include "platform/window.h"
#include "state/scene_index.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whether the game's window draws with SDL's software renderer on this display (what
// it picks, or what PULPORA_RENDERER asks for), so a bare window can use the same one.
bool GameDrawsInSoftware() {
    static const bool software = [] {
        if (!std::getenv("DISPLAY")) return false;
        platform::Window probe;
        std::string error;
        return probe.Open({.vsync = false, .pace = false, .spriteCacheDir = ""}, error) &&
               probe.rendererNote().rfind("software", 0) == 0;
    }();
    return software;
}

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit BareWindow(int w = 1280, int h = 720) {
        if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // The game's window flags and renderer, without vsync so that the frame's own cost shows.
        window = SDL_CreateWindow("Pulpora bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        const bool software = GameDrawsInSoftware();
        // As the game's software renderer: no hidden OpenGL window to decide how frames are shown.
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
        if (window) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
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
    WindowedGame(const std::string& cacheDir, const std::string& savePath, int scene, bool pastTutorials = false,
                 bool paced = false, bool busyStore = false) {
        auto t = Clock::now();
        const auto lap = [&t] {
            const auto now = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - t).count();
            t = now;
            return ms;
        };
        if (!std::getenv("DISPLAY")) return;
        // As RunWindowed starts: sound, the game and its scene, then the window while the
        // first frame's sprites are made on other threads.
        std::string audioError;
        auto audio = platform::MixerAudio::Open(::audio::Clips(), audioError);
        audioMs = lap();
        auto made = std::make_unique<pulpora::Game>(
            pulpora::GameOptions{.savePath = savePath, .seed = 5, .audio = std::move(audio), .recordSounds = false});
        if (pastTutorials) testsupport::PastTheTutorials(made->prefs());
        if (busyStore) benchkit::MakeStoreBusy(made->prefs(), scene - state::ToInt(state::SceneIndex::Store1) + 1);
        made->PrepareStart(scene);
        made->Load(scene);
        platform::Window::Options options{.vsync = paced, .pace = paced, .spriteCacheDir = cacheDir};
        eng::DrawList first;
        made->engine().BuildDrawList(first);
        options.madeAhead = platform::Window::MadeAheadFor(options, first);
        gameMs = lap();
        if (!window.Open(options, error)) return;
        windowMs = lap();
        game = std::move(made);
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
    GameDrawsInSoftware();  // found out before the clock runs
    double total = 0, window = 0, audio = 0, built = 0, fullQuality = 0, allMade = 0, firstDrawn = 0;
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
            const auto drawn = Clock::now();
            g.window.PumpEvents(g.game->engine().input);
            g.game->Step(g.window.FrameSeconds());
            g.game->engine().BuildDrawList(list);
            g.window.renderer().Render(list);
            g.window.renderer().Present();
            total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            firstDrawn += std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
            // Frames until no sprite on screen shows a stand-in (full quality), and on until
            // none is waiting either (the sprites made ahead for what is off screen).
            g.window.Present();
            bool full = g.window.renderer().standInsDrawn() == 0;
            if (full) fullQuality += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            for (int frame = 0; frame < 600 && (!full || g.window.renderer().sprites().pending()); ++frame) {
                g.Frame(pulpora::kFrameSeconds, list);
                if (!full && g.window.renderer().standInsDrawn() == 0) {
                    full = true;
                    fullQuality += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                }
            }
            allMade += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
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
        state.counters["full_quality_ms"] = fullQuality / n;
        state.counters["all_made_ms"] = allMade / n;
        state.counters["window_ms"] = window / n;
        state.counters["sound_ms"] = audio / n;
        state.counters["game_ms"] = built / n;
        state.counters["first_drawn_ms"] = firstDrawn / n;  // the first frame's step, draw list and drawing
        state.counters["sprites_rasterised"] = rasterised / n;
        state.counters["sprites_from_disk"] = fromDisk / n;
        state.SetLabel(warm ? "warm cache" : "cold cache");
    }
}
void BM_WindowFirstFrameGame(benchmark::State& state) { FirstFrame(state, true); }
void BM_WindowFirstFrameBare(benchmark::State& state) { FirstFrame(state, false); }
BENCHMARK(BM_WindowFirstFrameBare)->Args({0, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WindowFirstFrameGame)
    ->ArgsProduct({{state::ToInt(state::SceneIndex::Store1), state::ToInt(state::SceneIndex::Farm),
                    state::ToInt(state::SceneIndex::City), state::ToInt(state::SceneIndex::MainMenu)},
                   {0, 1}})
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

// Whole-process CPU (every thread: the renderer's, the sound's) of this program, in ms.
double OwnProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// A paced session in a window: the game's own frame loop at 60 frames a second in real
// time (as a player gets it), every frame drawn and presented, a tapping player, an empty
// sprite cache at the start and the sound device open (SDL_AUDIODRIVER=dummy makes one).
// A bare SDL window drawing one window-size picture on the same renderer runs alongside
// in a process of its own for the same minutes, so both see the same load. Reported:
// whole-process CPU per frame of each and their ratio; the main thread's CPU per frame,
// the most in any frame after the first (the start-up, measured above) and the frames
// over the 16.7 ms budget; the engine's step and the draw list's cost beside the drawing;
// resident memory of both at the end. Tutorials up: a new save (store 4 has none).
// Tutorials down: past them, with a store's spots kept busy (checked).
void BM_WindowSession(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1)) * 60 * 60;
    const bool tutorials = state.range(2) != 0;
    const bool store = scene >= state::ToInt(state::SceneIndex::Store1);
    constexpr double kBudgetMs = 1000.0 / 60;
    for (auto _ : state) {
        ScratchDir scratch;
        auto g = std::make_unique<WindowedGame>(scratch.Sub("cache"), scratch.Sub("save.db"), scene, !tutorials, true,
                                                store && !tutorials);
        if (!g->ok()) {
            state.SkipWithError(("no window: " + g->error).c_str());
            return;
        }
        const bool software = g->window.rendererNote().rfind("software", 0) == 0;
        benchkit::Child bare({PULPORA_BARE_WINDOW, "--texture", "--renderer", software ? "software" : "accelerated"},
                             {});
        Tapper tapper;
        eng::DrawList list;
        g->Frame(g->window.FrameSeconds(), list);  // the start-up's frame
        platform::SpriteCache& sprites = g->window.renderer().sprites();
        benchkit::BusyCheck busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the bare window's own start
        const long bareFrames0 = bare.Frames();
        const double bareCpu0 = bare.CpuMs(), cpu0 = OwnProcessCpuMs();
        double mainCpu = 0, mostCpu = 0, stepMs = 0, listMs = 0, drawMs = 0, longest = 0, redrawn = 0;
        int overBudget = 0, mostAt = 0, measured = frames, leftAt = -1;
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            // A tap that leaves the scene (a store's end panel, its way to the city) ends
            // the measure: what follows would be another scene's frames.
            if (g->game->engine().activeSceneIndex() != scene) {
                measured = i;
                leftAt = i + 1;
                break;
            }
            tapper.Frame(g->window.sdlWindow());
            const int rasterisedBefore = sprites.rasterised(), fromDiskBefore = sprites.fromDisk();
            const double c0 = ThreadCpuMs();
            const auto t0 = Clock::now();
            g->window.PumpEvents(g->game->engine().input);
            g->game->Step(g->window.FrameSeconds());
            const auto t1 = Clock::now();
            g->game->engine().BuildDrawList(list);
            const auto t2 = Clock::now();
            g->window.renderer().Render(list);
            redrawn += g->window.renderer().redrawnShare();
            g->window.Present();  // sleeps to the frame's slot: not part of the frame's CPU
            const auto t3 = Clock::now();
            const double cpu = ThreadCpuMs() - c0;
            stepMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
            listMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
            drawMs += std::chrono::duration<double, std::milli>(t3 - t2).count();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(t3 - t0).count());
            mainCpu += cpu;
            if (cpu > mostCpu) {
                mostCpu = cpu;
                mostAt = i + 2;
            }
            if (cpu > kBudgetMs) {
                ++overBudget;
                // What the slow frame did, to tell the game's work from the machine's.
                std::fprintf(stderr, "frame %d: %.1f ms of main-thread CPU, sprites %d rasterised, %d read, %s\n",
                             i + 2, cpu, sprites.rasterised() - rasterisedBefore, sprites.fromDisk() - fromDiskBefore,
                             sprites.pending() ? "more waiting" : "none waiting");
            }
            if (store && !tutorials && i % 30 == 0) busy.Sample(g->game->engine());
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (measured <= 0) {
            state.SkipWithError("the session left its scene at once");
            return;
        }
        const double cpu = OwnProcessCpuMs() - cpu0;
        const double bareCpu = bare.CpuMs() - bareCpu0;
        const long bareFrames = bare.Frames() - bareFrames0;
        const benchkit::Status bareMemory = bare.Memory();
        const benchkit::Status ownMemory = benchkit::ReadStatus(getpid());
        const int sceneAtEnd = g->game->engine().activeSceneIndex();
        g.reset();
        bare.Stop();
        if (bareFrames0 < 0 || bareFrames <= 0) {
            state.SkipWithError("the bare window did not run alongside");
            return;
        }
        const double perFrame = cpu / measured, barePerFrame = bareCpu / static_cast<double>(bareFrames);
        state.counters["frames_per_s"] = measured / seconds;
        state.counters["bare_frames_per_s"] = static_cast<double>(bareFrames) / seconds;
        state.counters["process_cpu_ms_per_frame"] = perFrame;
        state.counters["bare_process_cpu_ms_per_frame"] = barePerFrame;
        state.counters["process_cpu_vs_bare"] = barePerFrame > 0 ? perFrame / barePerFrame : 0;
        state.counters["main_thread_cpu_ms_per_frame"] = mainCpu / measured;
        state.counters["most_main_thread_cpu_ms"] = mostCpu;
        state.counters["most_main_thread_cpu_at_frame"] = mostAt;
        state.counters["frames_over_16ms_cpu"] = overBudget;
        state.counters["longest_frame_ms"] = longest;
        state.counters["engine_step_ms"] = stepMs / measured;
        state.counters["draw_list_ms"] = listMs / measured;
        state.counters["render_present_ms"] = drawMs / measured;
        state.counters["canvas_redrawn_share"] = redrawn / measured;
        state.counters["rss_mb"] = benchkit::Megabytes(ownMemory, "VmRSS");
        state.counters["bare_rss_mb"] = benchkit::Megabytes(bareMemory, "VmRSS");
        state.counters["scene_at_end"] = sceneAtEnd;
        state.counters["frames_measured"] = measured;
        state.counters["left_scene_at_frame"] = leftAt;
        if (store && !tutorials) busy.Report(state);
        state.SetLabel(std::string(software ? "software" : "accelerated") +
                       (tutorials ? ", tutorials up" : ", tutorials down"));
    }
}
// Scene, game minutes, tutorials up.
BENCHMARK(BM_WindowSession)
    ->ArgsProduct({{state::ToInt(state::SceneIndex::Store1), state::ToInt(state::SceneIndex::Farm),
                    state::ToInt(state::SceneIndex::City)},
                   {1},
                   {0, 1}})
    ->Args({state::ToInt(state::SceneIndex::Store4), 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
