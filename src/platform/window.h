// The game's window: an SDL window with a renderer drawing the 1920x1080 canvas
// letterboxed, its input routed to the engine's first touch, pause notifications, and a
// frame step the host calls once per frame (a desktop loop or the browser's animation
// frame).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/ui/focus.h"
#include "platform/frame_pacer.h"
#include "platform/input_router.h"
#include "platform/renderer_choice.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class SdlRenderer;
class RastersAhead;

// The game is paused while the window is minimised, hidden or without focus, or the app
// is in the background. Each setter returns the new state when it changed, so listeners
// hear each change once.
class PauseTracker {
public:
    std::optional<bool> SetFocused(bool focused);
    std::optional<bool> SetBackground(bool background);
    std::optional<bool> SetVisible(bool visible);
    bool paused() const { return !focused_ || background_ || !visible_; }

private:
    std::optional<bool> Set(bool& flag, bool value);
    bool focused_ = true;
    bool background_ = false;
    bool visible_ = true;
};

class Window {
public:
    struct Options {
        int width = 1280, height = 720;
        bool fullscreen = false;  // desktop fullscreen at start
        bool vsync = true;
        // Sleep up to the frame cap when presenting; off, frames come as fast as they are
        // drawn (for measuring).
        bool pace = true;
        std::string assetDir;  // empty: the default asset folder
        // Where rasterised sprites are kept between runs: unset, the player's cache
        // folder; empty, nowhere.
        std::optional<std::string> spriteCacheDir;
        // Unset: what PULPORA_RENDERER asks for, else the cheapest that draws correctly.
        std::optional<RendererChoice> renderer;
        // The first frame's sprites, made while the window opens (see MadeAheadFor).
        std::shared_ptr<RastersAhead> madeAhead;
    };
    // Starts making the sprites a window opened with `options` asks for when it first
    // draws `firstFrame`, on other threads, to be given to Open; null in fullscreen, whose
    // size is not known before the window is there.
    static std::shared_ptr<RastersAhead> MadeAheadFor(const Options& options, const eng::DrawList& firstFrame);

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL video, opens the window and its renderer. False with a reason.
    bool Open(const Options& options, std::string& error);

    // The renderer drawing the canvas; valid after a successful Open.
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() { return window_; }

    // Handles pending events, feeding pointer events to `input`. False once the window
    // was closed.
    bool PumpEvents(eng::Input& input);
    // Shows the rendered canvas and paces the frame: vsync when the renderer has it,
    // otherwise a sleep up to the 60 fps cap.
    void Present();
    // Real seconds since the previous call (the frame time to step the engine by).
    float FrameSeconds();

    void ToggleFullscreen();
    bool fullscreen() const;
    bool vsyncActive() const { return vsync_; }
    // The renderer that draws and why it was picked, for the log.
    const std::string& rendererNote() const { return rendererNote_; }
    bool quitRequested() const { return quit_; }

    // The app's pause notification: true when the window is minimised, hidden or loses
    // focus, or the app goes to the background; false when all of that is over. The frame
    // after a resume counts as a first frame, so play goes on with no catch-up jump.
    std::function<void(bool paused)> onPause;
    // A key that plays the game (Tab, the arrows, Enter, Space, Escape, a letter or digit).
    std::function<void(eng::KeyStroke)> onKey;

private:
    void Close();
    void UpdateWindowSize();
    void ReportPause(std::optional<bool> change);

    SDL_Window* window_ = nullptr;
    bool padsStarted_ = false;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool videoStarted_ = false;
    bool vsync_ = false;
    std::string rendererNote_;
    bool pace_ = true;
    int sinceRelease_ = 0;  // frames since the heap last handed back free memory
    bool quit_ = false;
    // Fullscreen made by hand where no window manager would do it: the window's place before.
    bool ownFullscreen_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } beforeFullscreen_;
    InputRouter router_;
    PauseTracker pause_;
    FramePacer pacer_;
    FrameClock clock_;
};

}  // namespace platform
