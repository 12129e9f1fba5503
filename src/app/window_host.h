// The frame's host on a window, the desktop's or the browser's canvas.
#pragma once
#include "app/frame_host.h"

namespace platform {
class Window;
}

namespace pulpora {

class WindowHost {
public:
    explicit WindowHost(platform::Window& window) : window_(window) {}
    bool Pump(eng::Input& input);
    float FrameSeconds();
    bool shows() const { return true; }
    void Show(const eng::DrawList& list);
    // The real seconds of the last frame.
    float lastFrameSeconds() const { return seconds_; }

protected:
    platform::Window& window() { return window_; }

private:
    platform::Window& window_;
    float seconds_ = 0;
};

}  // namespace pulpora
