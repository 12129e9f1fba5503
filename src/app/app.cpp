/*
 * Turns the command line into an Options value and hands it to one of two runners. The headless
 * one either answers commands from stdin or steps frames in real time; the windowed one plays in a
 * window, with sound if the mixer opens. Both settle the start scene, prepare it and then load it.
 * Exit status 2 stands for bad arguments or no scene to start in, 1 for a window that cannot open.
 */
#include "app/app.h"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/control.h"
#include "app/game.h"
#include "app/session.h"
#include "app/window_host.h"
#include "audio/clip_book.h"
#include "engine/draw_list.h"
#include "platform/device.h"
#include "platform/mixer_audio.h"
#include "platform/renderer_choice.h"
#include "platform/sqlite_store.h"
#include "platform/window.h"
#include "state/scene_index.h"
#include "state/store_table.h"

namespace pulpora {

namespace {

struct Options {
    // -1 when no --scene was given; StartScene receives it as it is.
    int scene = -1;
    std::string save;
    std::uint64_t seed = 0;
    // Kept apart from the seed because 0 is a seed that may be given.
    bool seedGiven = false;
    bool headless = false;
    bool control = false;
    bool fullscreen = false;
    std::optional<platform::RendererChoice> renderer;  // unset: PULPORA_RENDERER, else chosen
};

// Written by a signal handler, hence the type; the headless loop polls it between frames.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

void ToStderr(const std::string& line) { std::fprintf(stderr, "pulpora: %s\n", line.c_str()); }

std::string SavePath(const Options& o) { return o.save.empty() ? platform::SqliteStore::DefaultPath() : o.save; }

int RunHeadless(const Options& o) {
    // Without --seed each headless run starts from seed 1, while the windowed runner draws a
    // random one.
    Session session({.savePath = SavePath(o), .seed = o.seedGiven ? o.seed : 1, .logSink = ToStderr});
    std::string error;
    int scene = session.game().StartScene(o.scene, &error);
    if (scene < 0) {
        ToStderr(error);
        return 2;
    }
    // Uses the scene StartScene settled on, not the number from the command line, which may be -1.
    session.game().PrepareStart(scene);
    session.Load(scene);
    if (o.control) return RunControl(session, std::cin, std::cout);
    // Without commands the game simply runs in real time until it is stopped.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    platform::FramePacer pacer;
    while (!gStop && !session.device().quitRequested()) {
        session.Frames(1);
        // The clock goes in as seconds. A result of 0 or less starts the next frame at once;
        // otherwise the cast drops the fraction, so 0.0166 s becomes a delay of 16 ms.
        double sleep = pacer.SleepFor(SDL_GetTicks64() / 1000.0);
        if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000));
    }
    return 0;
}

int RunWindowed(const Options& o) {
    // The game and its first scene come before the window, so the first frame's sprites
    // are rasterised on other threads while SDL's video, the renderer and the fonts start.
    std::string audioError;
    // A null result is not fatal: play goes on in silence, and the reason is logged once the
    // window is open.
    std::unique_ptr<platform::SynthAudio> audio = platform::MixerAudio::Open(::audio::Clips(), audioError);
    // Noted here because the move into the game below empties the pointer.
    const bool sound = audio != nullptr;
    // Declared before the game, which is given its address, so that it is destroyed after it.
    platform::SdlDevice device;
    Game game({.savePath = SavePath(o),
               .seed = o.seedGiven ? o.seed : std::random_device{}(),
               .audio = std::move(audio),
               .logSink = ToStderr,
               .recordSounds = false,
               .device = &device});
    std::string error;
    int scene = game.StartScene(o.scene, &error);
    if (scene < 0) {
        ToStderr(error);
        return 2;
    }
    game.PrepareStart(scene);
    game.Load(scene);
    platform::Window::Options options{.fullscreen = o.fullscreen, .renderer = o.renderer};
    {
        // Needs the loaded scene, and has to come before Open, which receives the result through
        // options.madeAhead.
        eng::DrawList first;
        game.engine().BuildDrawList(first);
        options.madeAhead = platform::Window::MadeAheadFor(options, first);
    }
    platform::Window window;
    if (!window.Open(options, error)) {
        ToStderr("cannot open the window: " + error);
        return 1;
    }
    ToStderr("renderer: " + window.rendererNote());
    if (!sound) ToStderr("playing without sound: " + audioError);
    // Both callbacks hold the game by reference; the window is declared after the game and so is
    // destroyed first.
    window.onPause = [&game](bool paused) { game.SetPaused(paused); };
    window.onKey = [&game](eng::KeyStroke k) { game.engine().focus.KeyDown(k); };
    WindowHost host(window);
    // The quit request is tested first, so one made during a frame stops the loop before another
    // begins.
    while (!device.quitRequested() && game.Frame(host)) {
    }
    return 0;
}

}  // namespace

// Scene, seed and renderer are read as text first: their checks give the messages, and the
// conversions after parsing can then rely on the form of the text.
int RunApp(int argc, char** argv) {
    CLI::App cli{"Pulpora: grow fruit, make juice, run four juice stores.", "pulpora"};
    Options o;
    // An option followed by another option has lost its value: say so, rather than
    // complaining about "--headless" as a scene number or saving to a file of that name.
    auto value = [](const std::string& what) {
        // Holds its own copy of `what`, since the check runs inside cli.parse, after this call has
        // returned.
        return [what](const std::string& v) -> std::string {
            if (v.rfind("--", 0) == 0) return "the value is missing: give " + what;
            return "";
        };
    };
    const std::string sceneRange = "a scene number from 0 to " + std::to_string(state::kSceneCount - 1);
    std::string sceneText;
    auto* scene = cli.add_option("--scene", sceneText, "scene to start in (0 menu, 1 city, 2 farm, 3-6 stores)")
                      ->type_name("N")
                      ->check(value(sceneRange))
                      ->check([sceneRange](const std::string& v) -> std::string {
                          // Exactly one digit, which the conversion below relies on; "03" is
                          // refused for its length.
                          if (v.size() != 1 || v[0] < '0' || v[0] >= '0' + state::kSceneCount)
                              return "not " + sceneRange + ": " + v;
                          return "";
                      });
    cli.add_option("--save", o.save, "save file (default: the player's save under XDG_DATA_HOME)")
        ->type_name("FILE")
        ->check(value("a file name"))
        ->check([](const std::string& v) -> std::string { return v.empty() ? "the save file name is empty" : ""; });
    std::string seedText;
    auto* seed = cli.add_option("--seed", seedText, "seed of the random generator, a whole number 0 or more")
                     ->type_name("N")
                     ->check(value("a whole number"))
                     ->check([](const std::string& v) -> std::string {
                         // Nineteen digits stay below 2^64, about 1.8e19, so std::stoull cannot
                         // overflow. A sign or a space fails the digit test.
                         if (v.empty() || v.size() > 19 || v.find_first_not_of("0123456789") != std::string::npos)
                             return "the seed must be a whole number from 0 to 9999999999999999999";
                         return "";
                     });
    cli.add_flag("--headless", o.headless, "run without a window or sound device");
    cli.add_flag("--control", o.control, "with --headless: read control commands on stdin");
    cli.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
    std::string rendererText;
    auto* renderer =
        cli.add_option("--renderer", rendererText,
                       "auto (default, or PULPORA_RENDERER), software or accelerated: what draws the window")
            ->type_name("NAME")
            ->check(value("auto, software or accelerated"))
            ->check([](const std::string& v) -> std::string {
                return platform::ParseRendererChoice(v) ? "" : "not auto, software or accelerated: " + v;
            });
    cli.set_version_flag("--version", std::string("pulpora ") + PULPORA_VERSION);
    try {
        // Help and version requests are ParseErrors too, so they are caught first and return
        // CLI11's status for them, 0. A real error ends with 2, whatever code CLI11 gives it.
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
    if (scene->count() > 0) o.scene = sceneText[0] - '0';
    if (renderer->count() > 0) o.renderer = platform::ParseRendererChoice(rendererText);
    // Only a save file is ever opened: a folder or a device given by mistake is left untouched.
    if (!o.save.empty()) {
        if (const std::string why = platform::SqliteStore::RefusePath(o.save); !why.empty()) {
            std::fprintf(stderr, "pulpora: --save %s: %s; give a save file\n", o.save.c_str(), why.c_str());
            return 2;
        }
    }
    if (o.control && !o.headless) {
        std::fprintf(stderr, "pulpora: --control needs --headless\n");
        return 2;
    }
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}

}  // namespace pulpora
