// Start-up to the first rendered frame: a session opens its save, registers the scenes,
// builds the first store and renders it offscreen; the baseline only creates the
// offscreen renderer and renders an empty frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/session.h"
#include "engine/draw_list.h"
#include "platform/sdl_renderer.h"
#include "platform/sprite_cache.h"

namespace {

std::string TempSave() {
    char tmpl[] = "/tmp/pulpora-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    return dir + "/save.db";
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    std::string save = TempSave();
    for (auto _ : state) {
        pulpora::Session s({.savePath = save, .seed = 1, .offscreenRenderer = true});
        s.Load(3);
        std::string error;
        if (!s.RenderFrame(&error)) state.SkipWithError(error.c_str());
    }
    std::filesystem::remove_all(std::filesystem::path(save).parent_path());
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupBaselineEmptyFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto r = platform::SdlRenderer::CreateOffscreen(platform::ResolveAssetDir(), error);
        eng::DrawList list;
        r->Render(list);
    }
}
BENCHMARK(BM_StartupBaselineEmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
