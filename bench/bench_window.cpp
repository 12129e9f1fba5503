// CPU per frame of the window drawing a store (the frame's draw list rendered and
// presented) against a bare SDL program on the same window and renderer that clears and
// draws one window-size texture. Needs a display: run it under Xvfb with Mesa's software
// renderer, e.g. `DISPLAY=:19 LIBGL_ALWAYS_SOFTWARE=1 pulpora_bench --benchmark_filter=Window`.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/session.h"
#include "engine/draw_list.h"
#include "platform/sdl_renderer.h"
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

// From nothing to the first presented frame of a scene in a window (window, renderer,
// fonts, save, scene, every sprite of the first frame) against a bare SDL window that
// presents one cleared frame.
void FirstFrame(benchmark::State& state, bool game) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        BareWindow bare;
        if (!bare.renderer) {
            state.SkipWithError("no display for a window (set DISPLAY, e.g. Xvfb :19)");
            return;
        }
        if (game) {
            std::string error;
            auto drawer = platform::SdlRenderer::CreateForWindow(bare.renderer, "", error);
            pulpora::Session s({.seed = 5});
            s.Load(static_cast<int>(state.range(0)));
            eng::DrawList list;
            s.engine().BuildDrawList(list);
            drawer->Render(list);
            drawer->Present();
        } else {
            SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
            SDL_RenderClear(bare.renderer);
            SDL_RenderPresent(bare.renderer);
        }
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
}
void BM_WindowFirstFrameGame(benchmark::State& state) { FirstFrame(state, true); }
void BM_WindowFirstFrameBare(benchmark::State& state) { FirstFrame(state, false); }
BENCHMARK(BM_WindowFirstFrameBare)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WindowFirstFrameGame)
    ->Arg(state::ToInt(state::SceneIndex::Store1))
    ->Arg(state::ToInt(state::SceneIndex::Farm))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
