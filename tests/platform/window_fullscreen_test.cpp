// Fullscreen on an X display without a window manager: the window itself must cover the
// display, not only SDL's idea of it (else the picture is drawn cropped and zoomed).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/input.h"
#include "platform/window.h"
#include "support/virtual_display.h"
// Last: Xlib (through SDL_syswm.h too) defines short macros (None...) that clash with names above.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

struct XSize {
    int w = 0, h = 0;
};

XSize RealSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XSync(info.info.x11.display, False);
    XWindowAttributes a{};
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a);
    return {a.width, a.height};
}

TEST(WindowFullscreen, WithoutAWindowManagerTheWindowCoversTheDisplayAndComesBack) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    testsupport::VirtualDisplay display(1600, 900);
    ASSERT_FALSE(display.name().empty());
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    platform::Window window;
    std::string error;
#if defined(__SANITIZE_ADDRESS__)
    // SDL's video start-up keeps a few bytes of D-Bus state for the whole process.
    __lsan_disable();
#endif
    const bool opened = window.Open({.width = 1280, .height = 720, .vsync = false, .spriteCacheDir = ""}, error);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    ASSERT_TRUE(opened) << error;
    eng::Input input;
    // The X server answers in its own time; a busy machine needs more than a few frames.
    const auto settle = [&](int w, int h) {
        for (int i = 0; i < 250; ++i) {
            window.PumpEvents(input);
            const XSize now = RealSize(window.sdlWindow());
            if (i >= 10 && now.w == w && now.h == h) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    settle(1280, 720);
    window.ToggleFullscreen();
    settle(1600, 900);
    EXPECT_TRUE(window.fullscreen());
    XSize real = RealSize(window.sdlWindow());
    EXPECT_EQ(real.w, 1600);
    EXPECT_EQ(real.h, 900);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window.sdlWindow()), &outW, &outH);
    EXPECT_EQ(outW, real.w) << "the picture is drawn for the window's real size";
    EXPECT_EQ(outH, real.h);

    window.ToggleFullscreen();
    settle(1280, 720);
    EXPECT_FALSE(window.fullscreen());
    real = RealSize(window.sdlWindow());
    EXPECT_EQ(real.w, 1280);
    EXPECT_EQ(real.h, 720);
}

}  // namespace
