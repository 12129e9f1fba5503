/*
 * Passes the frame loop's input, timing and drawing calls on to one window, keeping the last
 * frame's seconds for later readers.
 */
#include "app/window_host.h"

#include "platform/sdl_renderer.h"
#include "platform/window.h"

namespace pulpora {

static_assert(FrameHost<WindowHost>);

bool WindowHost::Pump(eng::Input& input) { return window_.PumpEvents(input); }

float WindowHost::FrameSeconds() {
    seconds_ = window_.FrameSeconds();
    return seconds_;
}

void WindowHost::Show(const eng::DrawList& list) {
    window_.renderer().Render(list);
    window_.Present();
}

}  // namespace pulpora
