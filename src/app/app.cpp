#include "app/app.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/control.h"
#include "app/notice_toast.h"
#include "app/save_watch.h"
#include "app/session.h"
#include "platform/headless_audio.h"
#include "platform/mixer_audio.h"
#include "platform/sdl_renderer.h"
#include "platform/sqlite_store.h"
#include "platform/window.h"
#include "scenes/scenes.h"

namespace pulpora {

namespace {

struct Options {
    int scene = -1;
    std::string save;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool headless = false;
    bool control = false;
    bool fullscreen = false;
};

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// The first scene: the one asked for, else the main menu, else the lowest this build has.
int StartScene(const eng::Engine& engine, const Options& o, std::string& error) {
    if (o.scene >= 0) {
        if (engine.HasScene(o.scene)) return o.scene;
        error = "scene " + std::to_string(o.scene) + " is not part of this build";
        return -1;
    }
    return engine.HasScene(0) ? 0 : engine.LowestScene();
}

void LogToStderr(eng::Engine& engine) {
    engine.logSink = [](const std::string& line) { std::fprintf(stderr, "pulpora: %s\n", line.c_str()); };
}

int RunHeadless(const Options& o) {
    Session session({.savePath = o.save.empty() ? platform::SqliteStore::DefaultPath() : o.save,
                     .seed = o.seedGiven ? o.seed : 1});
    if (!session.saveNotice().empty()) std::fprintf(stderr, "pulpora: %s\n", session.saveNotice().c_str());
    LogToStderr(session.engine());
    std::string error;
    int scene = StartScene(session.engine(), o, error);
    if (scene < 0) {
        std::fprintf(stderr, "pulpora: %s\n", error.c_str());
        return 2;
    }
    session.Load(scene);
    if (o.control) return RunControl(session, std::cin, std::cout);
    // Without commands the game simply runs in real time until it is stopped.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    platform::FramePacer pacer;
    while (!gStop) {
        session.Frames(1);
        double sleep = pacer.SleepFor(SDL_GetTicks64() / 1000.0);
        if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000));
    }
    return 0;
}

int RunWindowed(const Options& o) {
    std::string notice;
    auto store = platform::SqliteStore::Open(o.save.empty() ? platform::SqliteStore::DefaultPath() : o.save, notice);
    if (!notice.empty()) std::fprintf(stderr, "pulpora: %s\n", notice.c_str());
    if (!store) {
        std::fprintf(stderr, "pulpora: no save could be opened, not even in memory\n");
        return 1;
    }
    platform::Window window;
    std::string error;
    if (!window.Open({.fullscreen = o.fullscreen}, error)) {
        std::fprintf(stderr, "pulpora: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    std::string audioError;
    std::unique_ptr<eng::AudioDevice> audio = platform::MixerAudio::Open(audioError);
    platform::HeadlessAudio* silent = nullptr;
    if (!audio) {
        std::fprintf(stderr, "pulpora: playing without sound: %s\n", audioError.c_str());
        auto h = std::make_unique<platform::HeadlessAudio>();
        silent = h.get();
        audio = std::move(h);
    }
    // The engine goes first at exit: its components still stop their voices.
    eng::Engine engine;
    LogToStderr(engine);
    engine.prefs = store.get();
    SaveWatch saveWatch(engine);
    engine.audio = audio.get();
    engine.random.Seed(o.seedGiven ? o.seed : std::random_device{}());
    scenes::RegisterAll(engine);
    int scene = StartScene(engine, o, error);
    if (scene < 0) {
        std::fprintf(stderr, "pulpora: %s\n", error.c_str());
        return 2;
    }
    engine.LoadSceneNow(scene);
    if (!notice.empty()) ShowNoticeToast(engine, notice);
    window.onPause = [&engine](bool paused) { engine.NotifyPause(paused); };
    eng::DrawList list;
    while (window.PumpEvents(engine.input)) {
        float dt = window.FrameSeconds();
        engine.Step(dt);
        saveWatch.Step(dt);
        if (silent) silent->Advance(dt);
        engine.BuildDrawList(list);
        window.renderer().Render(list);
        window.Present();
    }
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    CLI::App cli{"Pulpora: grow fruit, make juice, run four juice stores.", "pulpora"};
    Options o;
    cli.add_option("--scene", o.scene, "scene to start in (0 menu, 1 city, 2 farm, 3-6 stores)")
        ->check(CLI::Range(0, 6));
    cli.add_option("--save", o.save, "save file (default: the player's save under XDG_DATA_HOME)");
    std::string seedText;
    auto* seed = cli.add_option("--seed", seedText, "seed of the random generator, a whole number 0 or more")
                     ->check([](const std::string& v) -> std::string {
                         if (v.empty() || v.size() > 19 || v.find_first_not_of("0123456789") != std::string::npos)
                             return "the seed must be a whole number from 0 to 9999999999999999999";
                         return "";
                     });
    cli.add_flag("--headless", o.headless, "run without a window or sound device");
    cli.add_flag("--control", o.control, "with --headless: read control commands on stdin");
    cli.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
    cli.set_version_flag("--version", std::string("pulpora ") + PULPORA_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    o.seedGiven = seed->count() > 0;
    if (o.seedGiven) o.seed = std::stoull(seedText);
    if (o.control && !o.headless) {
        std::fprintf(stderr, "pulpora: --control needs --headless\n");
        return 2;
    }
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}

}  // namespace pulpora
