// The browser's entry point: the same Game as on the desktop, stepped by the browser's
// animation frame. Nothing here blocks or sleeps. The save lives in IndexedDB; the page's
// side of it (web/page.js) copies it there, and lets one tab at a time write it.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <limits>
#include <memory>
#include <string>

#include "app/control.h"
#include "app/notice_toast.h"
#include "app/session.h"
#include "app/window_host.h"
#include "audio/clip_book.h"
#include "engine/engine.h"
#include "platform/device.h"
#include "platform/mixer_audio.h"
#include "platform/sdl_renderer.h"
#include "platform/window.h"
#include "state/scene_index.h"

namespace {

// The tab that holds the save plays on it; another tab plays on a copy that is never stored.
constexpr const char* kSaveDir = "/save";
constexpr const char* kSavePath = "/save/pulpora.db";
constexpr const char* kCopyDir = "/peek";
constexpr const char* kCopyPath = "/peek/pulpora.db";
constexpr float kRetrySeconds = 5.f;

EM_JS(int, SaveReady, (), { return Module.pulpora.save.ready ? 1 : 0; });
EM_JS(int, SaveWriter, (), { return Module.pulpora.save.writer ? 1 : 0; });
EM_JS(void, RestoreSave, (const char* dir), { Module.pulpora.restore(UTF8ToString(dir)); });
EM_JS(void, FlushSave, (), { Module.pulpora.flush(); });
EM_JS(void, RetrySave, (), { Module.pulpora.retry(); });
EM_JS(int, TakeoverReady, (), {
    const s = Module.pulpora.save;
    if (!s.takeover) return 0;
    s.takeover = false;
    s.writer = true;
    return 1;
});
// Why copies of the save fail now; empty while they work. The caller frees it.
EM_JS(char*, SaveFailure, (), {
    const text = Module.pulpora.save.failure || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// SDL's sound output can still run a queued callback after its device is closed, on freed
// memory: the callback is dropped first.
EM_JS(void, DropAudioCallback, (), {
    const audio = Module.SDL2 && Module.SDL2.audio;
    if (audio && audio.scriptProcessorNode) audio.scriptProcessorNode.onaudioprocess = null;
});
EM_JS(int, Upright, (), { return Module.pulpora.upright() ? 1 : 0; });
// The page starts on what the main menu shows; the other scenes' pictures come in a second
// package, fetched while the menu plays (web/index.html).
EM_JS(int, MorePackageIn, (), { return Module.morePackage && Module.morePackage.ready ? 1 : 0; });
EM_JS(void, ShowWaiting, (int on), {
    if (Module.showWaiting) Module.showWaiting(!!on);
});
// The page says why the game cannot start (a browser without WebGL).
EM_JS(void, ShowStopped, (const char* why), {
    if (Module.onAbort) Module.onAbort(UTF8ToString(why));
});
EM_JS(void, ReportReady, (), {
    if (Module.onGameReady) Module.onGameReady();
});

std::string TakeString(char* text) {
    std::string out(text ? text : "");
    free(text);
    return out;
}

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

// Whether the pictures `scene` shows are in; a load waits for them behind the page's
// loading bar.
bool SceneFilesIn(int scene) {
    const bool in = scene == state::ToInt(state::SceneIndex::MainMenu) || MorePackageIn() != 0;
    ShowWaiting(in ? 0 : 1);
    return in;
}

// A line about the save across the bottom of the screen, in place of the one shown.
void ShowSaveNotice(eng::Engine& engine, const std::string& text,
                    float seconds = std::numeric_limits<float>::infinity()) {
    for (eng::GameObject* o : engine.objects()) {
        if (o->name == "noticeToast") engine.Destroy(o);
    }
    pulpora::ShowNoticeToast(engine, text, seconds);
}

struct WebApp {
    std::unique_ptr<platform::Window> window;
    platform::SdlDevice device;  // the browser's languages; links open in a new tab
    std::unique_ptr<pulpora::Session> session;
    SaveStamp saved;
    bool started = false;
    bool writer = false;
    bool unseen = false;   // the tab is hidden or the window lost focus
    bool upright = false;  // the page asks to turn the phone
    std::string failure;   // why the save is not being copied, as last shown
    float sinceRetry = 0;
    double workMs = 0;  // time spent in the game's frames, for the browser test's figures
    long frames = 0;
    long drawn = 0;  // frames since the start
};

WebApp* gApp = nullptr;

void ApplyPause(WebApp& app) { app.session->game().SetPaused(app.unseen || app.upright); }

// A game on the save (or on a copy of it), started in `scene`.
void OpenGame(WebApp& app, int scene) {
    if (app.session) DropAudioCallback();
    app.session.reset();  // the sound device and the save are let go before they are taken again
    app.writer = SaveWriter() != 0;
    RestoreSave(app.writer ? kSaveDir : kCopyDir);
    // Browsers only let sound start after a touch; the page resumes the audio then.
    std::string audioError;
    std::unique_ptr<platform::SynthAudio> audio = platform::MixerAudio::Open(::audio::Clips(), audioError);
    if (!audio) SDL_Log("pulpora: playing without sound: %s", audioError.c_str());
    app.session = std::make_unique<pulpora::Session>(
        pulpora::SessionOptions{.savePath = app.writer ? kSavePath : kCopyPath,
                                .seed = static_cast<std::uint64_t>(std::time(nullptr)),
                                .logSink = [](const std::string& line) { SDL_Log("pulpora: %s", line.c_str()); },
                                .audio = std::move(audio)});
    pulpora::Game& game = app.session->game();
    // The page is played, not scripted: the real device, not the protocol's recorder.
    game.engine().device = &app.device;
    game.engine().sceneReady = SceneFilesIn;
    app.device.canQuit = false;
    game.Load(scene < 0 ? game.StartScene(-1) : scene);
    ApplyPause(app);
    app.saved = Stamp();
    app.failure.clear();
    app.sinceRetry = 0;
}

void Start(WebApp& app) {
    app.window = std::make_unique<platform::Window>();
    std::string error;
    if (!app.window->Open({.width = 1280, .height = 720}, error)) {
        SDL_Log("pulpora: cannot open the canvas: %s", error.c_str());
        ShowStopped(("cannot open the canvas: " + error).c_str());
        emscripten_cancel_main_loop();
        return;
    }
    app.window->onPause = [&app](bool paused) {
        app.unseen = paused;
        if (app.session) ApplyPause(app);
    };
    app.window->onKey = [&app](eng::KeyStroke k) {
        if (app.session) app.session->engine().focus.KeyDown(k);
    };
    app.upright = Upright() != 0;
    OpenGame(app, -1);
    if (!app.writer) {
        ShowSaveNotice(app.session->engine(),
                       "Pulpora is open in another tab: your progress was loaded, but this tab saves nothing until "
                       "that one is closed.");
    }
    app.started = true;
    ReportReady();
}

// Copies what the frame wrote, retries what failed, and tells the player how it stands.
void LookAfterSave(WebApp& app, float seconds) {
    if (TakeoverReady()) {
        OpenGame(app, app.session->engine().activeSceneIndex());
        ShowSaveNotice(app.session->engine(), "The other Pulpora tab was closed: this tab saves your progress now.",
                       8.f);
    }
    if (!app.writer) return;
    // At most one copy per frame, and only when the frame wrote to the save.
    const SaveStamp now = Stamp();
    if (!(now == app.saved)) {
        app.saved = now;
        FlushSave();
    }
    const std::string failure = TakeString(SaveFailure());
    if (!failure.empty()) {
        app.sinceRetry += seconds;
        if (app.sinceRetry >= kRetrySeconds) {
            app.sinceRetry = 0;
            RetrySave();
        }
    }
    if (failure == app.failure) return;
    eng::Engine& engine = app.session->engine();
    if (!failure.empty()) {
        ShowSaveNotice(engine, "Progress is not being saved (" + failure + "); the game keeps trying.");
    } else {
        ShowSaveNotice(engine, "Saving works again; all your progress is saved.", 8.f);
    }
    app.failure = failure;
}

// The page's frame host: the canvas, and a phone turned upright pauses the game as a
// hidden tab does.
class PageHost : public pulpora::WindowHost {
public:
    explicit PageHost(WebApp& app) : WindowHost(*app.window), app_(app) {}
    bool Pump(eng::Input& input) {
        if (!WindowHost::Pump(input)) return false;
        const bool upright = Upright() != 0;
        if (upright != app_.upright) {
            app_.upright = upright;
            ApplyPause(app_);
        }
        return true;
    }

private:
    WebApp& app_;
};

void Frame(void*) {
    WebApp& app = *gApp;
    if (!app.started) {
        if (SaveReady()) Start(app);
        return;
    }
    const double begin = emscripten_get_now();
    PageHost host(app);
    if (!app.session->game().Frame(host)) return;
    LookAfterSave(app, host.lastFrameSeconds());
    app.workMs += emscripten_get_now() - begin;
    ++app.frames;
    ++app.drawn;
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

// Frames drawn since the start.
extern "C" EMSCRIPTEN_KEEPALIVE double pulpora_frames() { return gApp ? static_cast<double>(gApp->drawn) : 0; }
#endif

// The C library's character converter brings tables of East Asian encodings, a tenth of
// what the page downloads. Nothing here converts: SDL reaches it only to print wide
// strings, which the game never does. Every conversion is refused, as iconv does for an
// encoding it does not have.
extern "C" iconv_t iconv_open(const char*, const char*) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}
extern "C" size_t iconv(iconv_t, char**, size_t*, char**, size_t*) {
    errno = EBADF;
    return static_cast<size_t>(-1);
}
extern "C" int iconv_close(iconv_t) { return 0; }

int main() {
    gApp = new WebApp();
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
    return 0;
}
