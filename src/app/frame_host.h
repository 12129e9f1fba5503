// What a host gives the one frame every host runs (Game::Frame): its events, its clock and
// a place to show the picture. The desktop window and the browser's page show it; the
// headless session has no screen and draws nothing.
#pragma once
#include "engine/draw_list.h"
#include "engine/input.h"

namespace pulpora {

class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Hands the events that came since the last frame to the game's input; false once the
    // host is closing (the frame does not run).
    virtual bool Pump(eng::Input& input) = 0;
    // Real seconds this frame stands for.
    virtual float FrameSeconds() = 0;
    // A host without a screen is never given a picture: none is drawn for it.
    virtual bool shows() const { return true; }
    virtual void Show(const eng::DrawList& list) = 0;
};

}  // namespace pulpora
