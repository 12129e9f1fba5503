// One frame of the offscreen software renderer: a realistic scene (full-screen background,
// a hundred sprites, forty labels) against a frame that only clears and copies one
// full-canvas texture. RenderPaired alternates the two and prints the ratio.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/past_tutorials.h"
#include "app/session.h"
#include "engine/draw_list.h"
#include "paired.h"
#include "platform/png_image.h"
#include "platform/sdl_renderer.h"
#include "state/scene_index.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using eng::Color;
using eng::DrawCommand;
using eng::DrawList;

// A throwaway asset folder whose sprites/ subfolder holds the SVG files that the draw lists below
// refer to by name. The object owns the folder: its destructor deletes everything in it, the
// screenshots of BM_ScreenshotPng included.
struct TempAssets {
    fs::path path;
    TempAssets() {
        char pattern[] = "/tmp/pulpora-bench-render-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and the path is taken only after the call.
        if (!mkdtemp(pattern)) std::abort();
        path = pattern;
        // This must come before the first Write, because an ofstream does not create missing
        // folders and would fail without a word.
        fs::create_directories(path / "sprites");
        // 960x540 at twice its size: exactly the canvas, so the baseline is a plain copy.
        Write("background", R"(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540">)"
                            R"(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)"
                            R"(<stop offset="0" stop-color="#8fd3ff"/><stop offset="1" stop-color="#f7e9a0"/>)"
                            R"svg(</linearGradient></defs><rect width="960" height="540" fill="url(#g)"/>)svg"
                            R"(<ellipse cx="480" cy="520" rx="600" ry="120" fill="#7ccf6a"/></svg>)");
        Write("fruit", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                       R"(<circle cx="32" cy="34" r="26" fill="#ffb52e" stroke="#c97a00" stroke-width="3"/>)"
                       R"(<path d="M32 8 q8 -6 14 0 q-8 6 -14 0z" fill="#3aa64c"/></svg>)");
        Write("cup", R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="120">)"
                     R"(<path d="M8 10 h64 l-8 104 h-48z" fill="#ffffff" stroke="#333" stroke-width="3"/>)"
                     R"(<rect x="14" y="40" width="52" height="60" fill="#ff7043"/></svg>)");
        Write("button", R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="96">)"
                        R"(<rect x="4" y="4" width="232" height="88" rx="24" fill="#4caf50" stroke="#1b5e20")"
                        R"( stroke-width="6"/></svg>)");
        Write("panel", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300">)"
                       R"(<rect x="6" y="6" width="388" height="288" rx="30" fill="#fff8e1" stroke="#8d6e63")"
                       R"( stroke-width="10" opacity="0.95"/></svg>)");
    }
    ~TempAssets() { fs::remove_all(path); }
    void Write(const std::string& name, const std::string& svg) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a renderer can look for it.
        std::ofstream(path / "sprites" / (name + ".svg")) << svg;
    }
};

// Sets only the kind and the geometry; every other field keeps its DrawCommand default until the
// caller changes it. Position is the centre: 960, 540 with size 1920 by 1080 spans 0 to 1920 and 0
// to 1080.
DrawCommand Make(DrawCommand::Kind kind, float cx, float cy, float w, float h) {
    DrawCommand d;
    d.kind = kind;
    d.cx = cx;
    d.cy = cy;
    d.w = w;
    d.h = h;
    return d;
}

DrawList Baseline() {
    DrawList list;
    DrawCommand bg = Make(DrawCommand::Kind::Sprite, 960, 540, 1920, 1080);
    bg.sprite = "background";
    list.commands.push_back(bg);
    return list;
}

// Builds on Baseline, so both frames share the same background and the difference between them is
// the 146 commands added here. Every value is worked out from the loop index, with no random
// numbers, so each run draws the same picture.
DrawList Scene() {
    DrawList list = Baseline();
    const char* sprites[] = {"fruit", "cup", "button", "panel"};
    const float sizes[] = {48, 64, 96, 128, 200, 320};
    for (int i = 0; i < 100; ++i) {
        const float s = sizes[i % 6];
        // The strides scatter the sprites while their centres stay within x 100 to 1819 and y 80
        // to 999. For i = 10, x is 100 + 1730 % 1720 = 110, y is 80 + 970 % 920 = 130, and the
        // size is sizes[4] = 200.
        DrawCommand d = Make(DrawCommand::Kind::Sprite, 100.f + (i * 173) % 1720, 80.f + (i * 97) % 920, s,
                             s * (i % 3 == 0 ? 0.75f : 1));
        // Sprite and size repeat together every 12 steps, so the hundred sprites use just 12
        // pairings: fruit and button get 48, 96 or 200, cup and panel 64, 128 or 320.
        d.sprite = sprites[i % 4];
        // The steps 7, 5 and 9 make the effects overlap on some sprites: i = 35 is both flipped
        // and turned by 455 % 360 = 95, and i = 63 is both turned and partly filled.
        if (i % 7 == 0) d.rotation = static_cast<float>(i * 13 % 360);
        if (i % 5 == 0) d.flipX = true;
        if (i % 9 == 0) d.fill = 0.6f;
        // i % 4 == 1 is also the index of "cup", so the cups alone are tinted and slightly
        // see-through.
        if (i % 4 == 1) d.color = Color(1, 0.9f, 0.8f, 0.9f);
        list.commands.push_back(d);
    }
    // Six translucent bars in a row, with centres from x 300 to 1550 and fill rising from 0.3 to
    // 0.8.
    for (int i = 0; i < 6; ++i) {
        DrawCommand r = Make(DrawCommand::Kind::Rect, 300.f + i * 250, 1000, 220, 40);
        r.color = Color(0, 0, 0, 0.4f);
        r.fill = 0.3f + 0.1f * i;
        list.commands.push_back(r);
    }
    // The texts mix Latin, Cyrillic and Arabic script, and the one at index 5 has a line break;
    // that is why labels with i % 10 == 5 get a box 120 high instead of 70.
    const char* texts[] = {"1250", "Lemonade", "Buy",     "Свежий сок", "ﻋﺼﻴﺮ ﻃﺎﺯﺝ", "Level 3\r\nNew fruit!",
                           "x2",   "Orange",   "Blender", "Shop"};
    for (int i = 0; i < 40; ++i) {
        DrawCommand t = Make(DrawCommand::Kind::Text, 150.f + (i * 211) % 1620, 60.f + (i * 131) % 960, 260,
                             i % 10 == 5 ? 120 : 70);
        t.text = texts[i % 10];
        // Sizes run through 28, 38, 48 and 58. Text, size and outline together repeat only after
        // 60 steps, so no two of the forty labels are alike in all three.
        t.fontSize = 28.f + (i % 4) * 10;
        t.bold = i % 2 == 0;
        if (i % 3 == 0) t.outline = Color(0, 0, 0);
        t.color = i % 2 ? eng::colors::white : Color(1, 0.85f, 0.2f);
        list.commands.push_back(t);
    }
    return list;
}

// What the render benchmarks share. The renderer is declared after the assets, so it is destroyed
// first and the folder is still there while it shuts down.
struct Fixture {
    TempAssets assets;
    std::unique_ptr<platform::SdlRenderer> renderer;
    DrawList baseline = Baseline(), scene = Scene();
    Fixture() {
        ::unsetenv("DISPLAY");
        std::string error;
        // Takes the folder that contains sprites/, not sprites/ itself.
        renderer = platform::SdlRenderer::CreateOffscreen(assets.path.string(), error);
        if (!renderer) {
            std::fprintf(stderr, "offscreen renderer: %s\n", error.c_str());
            std::abort();
        }
        // Sprites and labels are rasterised once; the frames measured are steady ones.
        renderer->Render(scene);
        renderer->Render(baseline);
    }
};

// Built on the first call, so a run whose filter leaves out these benchmarks never creates it. It
// lives until the program exits, which keeps the renderer warm from one benchmark to the next.
Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_RenderBaselineFrame(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.renderer->Render(f.baseline);
    state.SetLabel("clear + one full-canvas copy");
}
// UseRealTime makes the library choose its iteration count by wall time instead of the main
// thread's CPU time.
BENCHMARK(BM_RenderBaselineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSceneFrame(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.renderer->Render(f.scene);
    // The count is 147: one background, 100 sprites, 6 bars and 40 labels.
    state.SetLabel(std::to_string(f.scene.commands.size()) + " commands");
}
BENCHMARK(BM_RenderSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both frames in turn; reports the ratio.
void BM_RenderPaired(benchmark::State& state) {
    Fixture& f = Shared();
    benchkit::RunPaired(
        state, {"baseline_ms", "scene_ms", "scene_vs_baseline"}, 1e3, [&] { f.renderer->Render(f.baseline); },
        [&] { f.renderer->Render(f.scene); });
}
BENCHMARK(BM_RenderPaired)->Unit(benchmark::kMillisecond)->UseRealTime();

// A screenshot frame of the game itself: store 1 with its customers at the counter, past
// the tutorials, drawn by the session's offscreen renderer, in turn with the fixture's
// clear + one full-canvas copy.
void BM_RenderStorePaired(benchmark::State& state) {
    Fixture& f = Shared();
    pulpora::Session s{{.offscreenRenderer = true}};
    // Set before the load, so the store starts with these values already in place.
    testsupport::PastTheTutorials(s.prefs());
    std::string error;
    if (!s.Load(state::ToInt(state::SceneIndex::Store1), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    s.Wait(14);  // the customers are at the counter
    // One frame drawn untimed, so that work done only for the first frame stays out of the pairs.
    s.RenderFrame();
    benchkit::RunPaired(
        state, {"baseline_ms", "store_ms", "store_vs_baseline"}, 1e3, [&] { f.renderer->Render(f.baseline); },
        [&] { s.RenderFrame(); });
}
BENCHMARK(BM_RenderStorePaired)->Unit(benchmark::kMillisecond)->UseRealTime();

// A screenshot of the scene frame written as PNG: ours with fast compression against
// SDL_image's writer at its default level, on the same pixels in the same run.
void BM_ScreenshotPng(benchmark::State& state) {
    Fixture& f = Shared();
    // Another benchmark may have drawn the baseline last, so the scene is drawn again before it is
    // saved.
    f.renderer->Render(f.scene);
    const std::string ours = (f.assets.path / "shot.png").string();
    const std::string theirs = (f.assets.path / "shot-default.png").string();
    std::string error;
    if (!f.renderer->SavePng(ours, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The pixels come back through the file just written and are converted to 32 bits a pixel, so
    // both writers get the very same surface. A failed load gives a null surface, which
    // SDL_FreeSurface ignores, and the check on shot catches it.
    SDL_Surface* loaded = IMG_Load(ours.c_str());
    SDL_Surface* shot = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!shot) {
        state.SkipWithError("cannot read the screenshot back");
        return;
    }
    double fast = 0, slow = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Each round overwrites both files with the same pixels, so the sizes read after the loop
        // hold for every round.
        platform::SavePngFast(ours, shot->w, shot->h, shot->pixels, shot->pitch, error);
        auto t1 = Clock::now();
        IMG_SavePNG(shot, theirs.c_str());
        auto t2 = Clock::now();
        fast += std::chrono::duration<double>(t1 - t0).count();
        slow += std::chrono::duration<double>(t2 - t1).count();
    }
    SDL_FreeSurface(shot);
    const double n = static_cast<double>(state.iterations());
    // Total seconds to mean milliseconds: 0.1 s over 5 rounds gives 20 ms.
    state.counters["fast_png_ms"] = fast / n * 1e3;
    state.counters["sdl_image_png_ms"] = slow / n * 1e3;
    state.counters["fast_kb"] = static_cast<double>(fs::file_size(ours)) / 1024;
    state.counters["sdl_image_kb"] = static_cast<double>(fs::file_size(theirs)) / 1024;
}
// The time the library itself prints covers both writers together; only the counters tell them
// apart.
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
