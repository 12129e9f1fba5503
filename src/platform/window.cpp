#include "platform/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#if PULPORA_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <cstdlib>
#include <string_view>

#include "platform/free_memory.h"
#include "platform/renderer_choice.h"
#include "platform/sdl_renderer.h"
#include "platform/sprite_cache.h"

namespace platform {
namespace {

// Above any real display's refresh, so it never fights vsync; it only stops a spin when
// presenting does not block (a hidden window, a driver ignoring vsync).
constexpr double kVsyncGuardSeconds = 1.0 / 240;
constexpr double kCapSeconds = 1.0 / 60;
// What a frame may spend on sprites that are not on screen yet, beyond one slice.
constexpr double kSpriteWorkSeconds = 0.004;
// About ten seconds of frames between hand-backs of the heap's free memory.
constexpr int kReleaseFrames = 600;

// The game's icon on the window, for the task bar and the window switcher.
void SetIcon(SDL_Window* window, const std::string& assetDir) {
    const std::string file = ResolveAssetDir(assetDir) + "/icon/pulpora.svg";
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, 128, 128) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon) {
        SDL_Log("pulpora: no window icon from %s: %s", file.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // Otherwise SDL opens a hidden OpenGL window to decide how to show the software
    // renderer's frames, loading the very rasteriser this avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// What OpenGL draws with, from the current context; empty without one.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The cheapest renderer that draws correctly: SDL's accelerated one on a graphics device,
// SDL's software one where the accelerated one would be a software rasteriser. `note`
// says which, and why.
SDL_Renderer* CreateRenderer(SDL_Window* window, RendererChoice choice, bool vsync, std::string& note) {
#ifndef __EMSCRIPTEN__
    // The browser's WebGL is the only way there; elsewhere no device means no GPU.
    if (choice == RendererChoice::Auto && NoGraphicsDevice()) {
        note = "software (no graphics device, so OpenGL would be a software rasteriser)";
        return CreateSoftwareRenderer(window);
    }
#endif
    if (choice == RendererChoice::Software) {
        note = "software (asked for)";
        return CreateSoftwareRenderer(window);
    }
    const Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, flags)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(accelerated, &info);
        const std::string name = info.name ? info.name : "";
        const std::string gl = name.rfind("opengl", 0) == 0 ? GlRendererName() : "";
        if (choice == RendererChoice::Auto && IsSoftwareRasteriser(gl)) {
            SDL_DestroyRenderer(accelerated);
            note = "software (OpenGL here is " + gl + ", a software rasteriser)";
            return CreateSoftwareRenderer(window);
        }
        note = name + (gl.empty() ? "" : " on " + gl) +
               (choice == RendererChoice::Accelerated ? " (asked for)" : " (a graphics device)");
        return accelerated;
    }
    note = std::string("software (no accelerated renderer: ") + SDL_GetError() + ")";
    return CreateSoftwareRenderer(window);
}

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::optional<bool> PauseTracker::Set(bool& flag, bool value) {
    const bool before = paused();
    flag = value;
    if (paused() == before) return std::nullopt;
    return paused();
}

std::optional<bool> PauseTracker::SetFocused(bool focused) { return Set(focused_, focused); }
std::optional<bool> PauseTracker::SetBackground(bool background) { return Set(background_, background); }
std::optional<bool> PauseTracker::SetVisible(bool visible) { return Set(visible_, visible); }

Window::Window() = default;

Window::~Window() { Close(); }

void Window::Close() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted_ = false;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

bool Window::Open(const Options& options, std::string& error) {
    Close();
    // Touch drives the game through finger events; mouse events made up from touches
    // (and touches made up from the mouse) would report the same press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
#if PULPORA_HAVE_X11
    // The game takes no typed text, so X's input method needs no compose table: reading
    // the locale's (thousands of lines) is half the CPU of opening a bare window. Only
    // while SDL starts, and never over one the player set.
    const bool composeSet = std::getenv("XCOMPOSEFILE") != nullptr;
    if (!composeSet) ::setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
#if PULPORA_HAVE_X11
    if (!composeSet) ::unsetenv("XCOMPOSEFILE");
#endif
    if (!started) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
#ifndef __EMSCRIPTEN__
    // A game controller plays as the keys do; without the subsystem, the keys still work. The
    // page leaves it out: its SDL has no joysticks, and the controllers' table would weigh.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
#endif

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow("Pulpora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width > 0 ? options.width : 1280, options.height > 0 ? options.height : 720, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 480, 270);
    SetIcon(window_, options.assetDir);

    std::string warning;
    const RendererChoice choice = options.renderer ? *options.renderer : RendererChoiceFromEnvironment(warning);
    sdlRenderer_ = CreateRenderer(window_, choice, options.vsync, rendererNote_);
    if (!warning.empty()) rendererNote_ += "; " + warning;
    if (!sdlRenderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    // The software renderer accepts the vsync flag but presents without waiting.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
             std::string_view(info.name ? info.name : "") != "software";
    pacer_.Reset();
    pace_ = options.pace;

    renderer_ = SdlRenderer::CreateForWindow(sdlRenderer_, options.assetDir, error);
    if (!renderer_) {
        Close();
        return false;
    }
    renderer_->sprites().UseDrafts(true);
    renderer_->sprites().UseDiskCache(options.spriteCacheDir ? *options.spriteCacheDir : RasterDiskCache::DefaultDir());
    if (options.madeAhead) renderer_->sprites().UseMadeAhead(options.madeAhead);
    UpdateWindowSize();
    quit_ = false;
    return true;
}

std::shared_ptr<RastersAhead> Window::MadeAheadFor(const Options& options, const eng::DrawList& firstFrame) {
    if (options.fullscreen) return nullptr;
    // The output is the window's size: a display that scales windows up only makes what
    // was made ahead unused.
    return std::make_shared<RastersAhead>(
        ResolveAssetDir(options.assetDir),
        SdlRenderer::FirstSprites(firstFrame, options.width > 0 ? options.width : 1280,
                                  options.height > 0 ? options.height : 720),
        options.spriteCacheDir ? *options.spriteCacheDir : RasterDiskCache::DefaultDir());
}

void Window::UpdateWindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    router_.SetWindowSize(static_cast<float>(w), static_cast<float>(h));
}

void Window::ReportPause(std::optional<bool> change) {
    if (!change) return;
    if (!*change) {
        // Time spent away is not owed to the game.
        clock_.Reset();
        pacer_.Reset();
    }
    if (onPause) onPause(*change);
}

bool Window::fullscreen() const {
    return window_ && (ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

namespace {

// Without a window manager nobody answers a fullscreen request: SDL then draws for the
// display's size into a window that kept its own, a cropped and zoomed picture.
bool WithoutWindowManager(SDL_Window* window) {
#if PULPORA_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data);
    if (data) XFree(data);
    return status != Success || items == 0;
#else
    (void)window;
    return false;
#endif
}

}  // namespace

void Window::ToggleFullscreen() {
    if (!window_) return;
    if (ownFullscreen_) {
        ownFullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, beforeFullscreen_.w, beforeFullscreen_.h);
        SDL_SetWindowPosition(window_, beforeFullscreen_.x, beforeFullscreen_.y);
    } else if (!fullscreen() && WithoutWindowManager(window_)) {
        // A borderless window over the whole display does the same.
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
        SDL_GetWindowPosition(window_, &beforeFullscreen_.x, &beforeFullscreen_.y);
        SDL_GetWindowSize(window_, &beforeFullscreen_.w, &beforeFullscreen_.h);
        ownFullscreen_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
        SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    UpdateWindowSize();
}

namespace {
// The keys that play the game; F11 and Alt+Enter stay the window's.
std::optional<eng::KeyStroke> GameKey(const SDL_Keysym& k) {
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    switch (k.sym) {
        case SDLK_TAB:
            return eng::KeyStroke{shift ? eng::Key::Previous : eng::Key::Next};
        case SDLK_UP:
            return eng::KeyStroke{eng::Key::Up};
        case SDLK_DOWN:
            return eng::KeyStroke{eng::Key::Down};
        case SDLK_LEFT:
            return eng::KeyStroke{eng::Key::Left};
        case SDLK_RIGHT:
            return eng::KeyStroke{eng::Key::Right};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return eng::KeyStroke{eng::Key::Press};
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return eng::KeyStroke{eng::Key::Escape};
        default:
            break;
    }
    if ((k.sym >= SDLK_a && k.sym <= SDLK_z) || (k.sym >= SDLK_0 && k.sym <= SDLK_9))
        return eng::KeyStroke{eng::Key::Character, static_cast<char>(k.sym)};
    if (k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_9)
        return eng::KeyStroke{eng::Key::Character, static_cast<char>('1' + (k.sym - SDLK_KP_1))};
    if (k.sym == SDLK_KP_0) return eng::KeyStroke{eng::Key::Character, '0'};
    return std::nullopt;
}

#ifndef __EMSCRIPTEN__
// A game controller: the pad moves the focus, A presses, B goes back, the shoulders step.
std::optional<eng::KeyStroke> PadKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return eng::KeyStroke{eng::Key::Up};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return eng::KeyStroke{eng::Key::Down};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return eng::KeyStroke{eng::Key::Left};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return eng::KeyStroke{eng::Key::Right};
        case SDL_CONTROLLER_BUTTON_A:
            return eng::KeyStroke{eng::Key::Press};
        case SDL_CONTROLLER_BUTTON_B:
            return eng::KeyStroke{eng::Key::Escape};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return eng::KeyStroke{eng::Key::Previous};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return eng::KeyStroke{eng::Key::Next};
        default:
            return std::nullopt;
    }
}
#endif
}  // namespace

bool Window::PumpEvents(eng::Input& input) {
    if (!window_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateWindowSize();
                        if (renderer_) renderer_->RedrawAll();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        if (renderer_) renderer_->RedrawAll();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        router_.Cancel(input);
                        ReportPause(pause_.SetFocused(false));
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        ReportPause(pause_.SetFocused(true));
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                router_.Cancel(input);
                ReportPause(pause_.SetBackground(true));
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                ReportPause(pause_.SetBackground(false));
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = e.key.keysym.sym;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (!e.key.repeat && (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))))
                    ToggleFullscreen();
                else if (!alt && onKey)
                    if (auto k = GameKey(e.key.keysym)) onKey(*k);
                break;
            }
#ifndef __EMSCRIPTEN__
            case SDL_CONTROLLERBUTTONDOWN:
                if (onKey)
                    if (auto k = PadKey(e.cbutton.button)) onKey(*k);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                SDL_GameControllerOpen(e.cdevice.which);
                break;
#endif
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    router_.MouseDown(input, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    router_.MouseUp(input, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    router_.MouseMove(input, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_FINGERDOWN:
                router_.FingerDown(input, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERMOTION:
                router_.FingerMove(input, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERUP:
                router_.FingerUp(input, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
                break;
            case SDL_RENDER_DEVICE_RESET:
                renderer_->RecreateTextures();
                break;
            default:
                break;
        }
    }
    // Read from the window's state rather than from its show and hide events: some
    // drivers send those in pairs while the window stays where it is.
    const bool unseen = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    if (unseen && !pause_.paused()) router_.Cancel(input);
    ReportPause(pause_.SetVisible(!unseen));
    return !quit_;
}

void Window::Present() {
    if (!renderer_) return;
    renderer_->Present();
    // Sprites not on screen yet are made a slice at a time once the frame is out.
    SpriteCache& sprites = renderer_->sprites();
    const bool making = sprites.pending();
    sprites.Work(kSpriteWorkSeconds);
    // Every so often, and when the start-up's sprites are all made, the heap hands back
    // what it freed, after the frame is out (microseconds when little is free).
    sinceRelease_ += 1;
    if ((making && !sprites.pending()) || sinceRelease_ >= kReleaseFrames) {
        ReleaseFreeMemory();
        sinceRelease_ = 0;
    }
    if (!pace_) return;
#ifndef __EMSCRIPTEN__
    // The browser paces its animation frames itself; sleeping there would stall the page.
    // A minimised or hidden window presents without waiting, so it gets the plain cap.
    const bool unseen = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    pacer_.SetMinFrameSeconds(vsync_ && !unseen ? kVsyncGuardSeconds : kCapSeconds);
    const double sleep = pacer_.SleepFor(Now());
    if (sleep >= 0.001) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
#endif
}

float Window::FrameSeconds() { return clock_.Tick(Now()); }

}  // namespace platform
