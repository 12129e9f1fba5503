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
// Last: Xlib (through SDL_syswm.h too) defines short macros (None...) that clash with names above.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// An Xvfb of our own on a free display number, and nothing else on it.
class BareDisplay {
public:
    BareDisplay(int w, int h) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buf[32] = {};
        const ssize_t n = pid_ > 0 ? ::read(fds[0], buf, sizeof buf - 1) : -1;
        ::close(fds[0]);
        if (n > 0) name_ = ":" + std::string(buf, buf + n - (buf[n - 1] == '\n' ? 1 : 0));
    }
    ~BareDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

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
    BareDisplay display(1600, 900);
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
