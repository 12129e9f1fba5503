// What a host gives the one frame every host runs (Game::Frame): its events, its clock and
// a place to show the picture. The desktop window and the browser's page show it; the
// headless session has no screen and draws nothing. A host is any type with these four
// calls, bound when the frame is compiled, so a headless frame costs no more than its step.
#pragma once
#include <concepts>

#include "engine/draw_list.h"
#include "engine/input.h"

namespace pulpora {

template <class H>
concept FrameHost = requires(H host, eng::Input& input, const eng::DrawList& list) {
    // Hands the events that came since the last frame to the game's input; false once the
    // host is closing (the frame does not run).
    { host.Pump(input) } -> std::convertible_to<bool>;
    // Real seconds this frame stands for.
    { host.FrameSeconds() } -> std::convertible_to<float>;
    // A host without a screen is never given a picture: none is drawn for it.
    { host.shows() } -> std::convertible_to<bool>;
    host.Show(list);
};

}  // namespace pulpora
