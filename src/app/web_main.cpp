// The browser's entry point: the same Game as on the desktop, stepped by the browser's
// animation frame. Nothing here blocks or sleeps; the save lives in IndexedDB.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/control.h"
#include "app/session.h"
#include "audio/clip_book.h"
#include "engine/engine.h"
#include "platform/device.h"
#include "platform/mixer_audio.h"
#include "platform/sdl_renderer.h"
#include "platform/window.h"

namespace {

constexpr const char* kSaveDir = "/save";
constexpr const char* kSavePath = "/save/pulpora.db";

// IndexedDB is reached through Emscripten's IDBFS: the save is written to the in-memory
// file system first, then copied to IndexedDB by a sync. One sync runs at a time; writes
// made while one runs are carried by the next.
EM_JS(void, MountSave, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    Module.pulporaSync = {loaded : false, busy : false, again : false, failed : ""};
    FS.syncfs(true, function(err) {
        if (err) Module.pulporaSync.failed = String(err);
        Module.pulporaSync.loaded = true;
    });
});

EM_JS(int, SaveLoaded, (), { return Module.pulporaSync.loaded ? 1 : 0; });

EM_JS(void, FlushSave, (), {
    const s = Module.pulporaSync;
    if (s.busy) {
        s.again = true;
        return;
    }
    s.busy = true;
    const run = function() {
        FS.syncfs(false, function(err) {
            if (err) console.warn("pulpora: the save could not be stored: " + err);
            if (s.again) {
                s.again = false;
                run();
                return;
            }
            s.busy = false;
            Module.pulporaFlushes = (Module.pulporaFlushes || 0) + 1;
        });
    };
    run();
});

EM_JS(void, ReportReady, (), {
    if (Module.onGameReady) Module.onGameReady();
});

// What a write to the save leaves behind: the sizes and times of its files.
struct SaveStamp {
    long long size = -1, mtime = -1, walSize = -1, walMtime = -1;
    bool operator==(const SaveStamp&) const = default;
};

SaveStamp Stamp() {
    SaveStamp s;
    struct stat st;
    if (stat(kSavePath, &st) == 0) {
        s.size = st.st_size;
        s.mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    const std::string wal = std::string(kSavePath) + "-wal";
    if (stat(wal.c_str(), &st) == 0) {
        s.walSize = st.st_size;
        s.walMtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return s;
}

struct WebApp {
    std::unique_ptr<platform::Window> window;
    platform::SdlDevice device;  // the browser's languages; links open in a new tab
    std::unique_ptr<pulpora::Session> session;
    eng::DrawList list;
    SaveStamp saved;
    bool started = false;
    double workMs = 0;  // time spent in the game's frames, for the browser test's figures
    long frames = 0;
};

WebApp* gApp = nullptr;

void Start(WebApp& app) {
    app.window = std::make_unique<platform::Window>();
    std::string error;
    if (!app.window->Open({.width = 1280, .height = 720}, error)) {
        SDL_Log("pulpora: cannot open the canvas: %s", error.c_str());
        emscripten_cancel_main_loop();
        return;
    }
    // Browsers only let sound start after a touch; SDL resumes the audio context then.
    std::string audioError;
    std::unique_ptr<platform::SynthAudio> audio = platform::MixerAudio::Open(::audio::Clips(), audioError);
    if (!audio) SDL_Log("pulpora: playing without sound: %s", audioError.c_str());
    app.session = std::make_unique<pulpora::Session>(pulpora::SessionOptions{
        .savePath = kSavePath,
        .seed = static_cast<std::uint64_t>(std::time(nullptr)),
        .logSink = [](const std::string& line) { SDL_Log("pulpora: %s", line.c_str()); },
        .audio = std::move(audio)});
    pulpora::Game& game = app.session->game();
    // The page is played, not scripted: the real device, not the protocol's recorder.
    game.engine().device = &app.device;
    app.device.canQuit = false;
    game.Load(game.StartScene(-1));
    app.window->onPause = [&game](bool paused) { game.SetPaused(paused); };
    app.saved = Stamp();
    app.started = true;
    ReportReady();
}

void Frame(void*) {
    WebApp& app = *gApp;
    if (!app.started) {
        if (SaveLoaded()) Start(app);
        return;
    }
    pulpora::Game& game = app.session->game();
    const double begin = emscripten_get_now();
    if (!app.window->PumpEvents(game.engine().input)) return;
    game.Step(app.window->FrameSeconds());
    game.engine().BuildDrawList(app.list);
    app.window->renderer().Render(app.list);
    app.window->Present();
    // At most one flush per frame, and only when the frame wrote to the save.
    const SaveStamp now = Stamp();
    if (!(now == app.saved)) {
        app.saved = now;
        FlushSave();
    }
    app.workMs += emscripten_get_now() - begin;
    ++app.frames;
}

}  // namespace

#ifdef PULPORA_WEB_TEST_HOOKS
// Browser tests ask the running game what they would ask it through the control protocol
// (`get Money`, `where cup`, `load 3`); real touches still come from the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pulpora_command(const char* line) {
    static std::string answer;
    if (!gApp || !gApp->started) return "error the game has not started";
    bool quit = false;
    answer = pulpora::Execute(*gApp->session, line, quit);
    return answer.c_str();
}

// Mean milliseconds of work per frame since the previous call.
extern "C" EMSCRIPTEN_KEEPALIVE double pulpora_frame_ms() {
    if (!gApp || gApp->frames == 0) return 0;
    const double mean = gApp->workMs / static_cast<double>(gApp->frames);
    gApp->workMs = 0;
    gApp->frames = 0;
    return mean;
}
#endif

int main() {
    MountSave(kSaveDir);
    gApp = new WebApp();
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
    return 0;
}
