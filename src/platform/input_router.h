// Turns mouse and touch events of a window into the engine's first touch: the left mouse
// button or the first finger, whichever went down first, until it is released.
#pragma once
#include <cstdint>

#include "engine/input.h"

namespace platform {

class InputRouter {
public:
    // Window size in the units of mouse coordinates (not drawable pixels).
    void SetWindowSize(float w, float h);

    void MouseDown(eng::Input& in, float x, float y);
    void MouseMove(eng::Input& in, float x, float y);
    void MouseUp(eng::Input& in, float x, float y);

    // Finger positions are fractions of the window, 0..1.
    void FingerDown(eng::Input& in, int64_t finger, float nx, float ny);
    void FingerMove(eng::Input& in, int64_t finger, float nx, float ny);
    void FingerUp(eng::Input& in, int64_t finger, float nx, float ny);

    // The window lost focus: a held pointer will never see its release, so end it where
    // it was last seen.
    void Cancel(eng::Input& in);

    bool pointerDown() const { return source_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };
    eng::Vec3 ToCanvas(float x, float y) const;
    void Down(eng::Input& in, Source s, eng::Vec3 p);
    void Move(eng::Input& in, eng::Vec3 p);
    void Up(eng::Input& in, eng::Vec3 p);

    float windowW_ = 1920, windowH_ = 1080;
    Source source_ = Source::None;
    int64_t finger_ = 0;
    eng::Vec3 last_;
};

}  // namespace platform
