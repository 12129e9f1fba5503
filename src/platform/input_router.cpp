/*
 * Lets one pointer at a time drive the engine. source_ names its owner: a press is accepted only
 * while it is None, and moves and releases count only from that owner. Positions become canvas
 * points before they reach eng::Input, and last_ keeps the latest so Cancel can release there.
 */
#include "platform/input_router.h"

#include "platform/letterbox.h"

namespace platform {

void InputRouter::SetWindowSize(float w, float h) {
    // A zero or negative size is ignored, keeping the last usable one for the mapping.
    if (w > 0 && h > 0) {
        windowW_ = w;
        windowH_ = h;
    }
}

eng::Vec3 InputRouter::ToCanvas(float x, float y) const { return WindowToCanvas(x, y, windowW_, windowH_); }

void InputRouter::Down(eng::Input& in, Source s, eng::Vec3 p) {
    source_ = s;
    last_ = p;
    in.PointerDown(p.x, p.y);
}

void InputRouter::Move(eng::Input& in, eng::Vec3 p) {
    last_ = p;
    in.PointerMove(p.x, p.y);
}

void InputRouter::Up(eng::Input& in, eng::Vec3 p) {
    source_ = Source::None;
    last_ = p;
    in.PointerUp(p.x, p.y);
}

void InputRouter::MouseDown(eng::Input& in, float x, float y) {
    if (source_ == Source::None) Down(in, Source::Mouse, ToCanvas(x, y));
}

void InputRouter::MouseMove(eng::Input& in, float x, float y) {
    if (source_ == Source::Mouse) Move(in, ToCanvas(x, y));
}

void InputRouter::MouseUp(eng::Input& in, float x, float y) {
    if (source_ == Source::Mouse) Up(in, ToCanvas(x, y));
}

void InputRouter::FingerDown(eng::Input& in, int64_t finger, float nx, float ny) {
    if (source_ != Source::None) return;
    finger_ = finger;
    // Fractions become window units first: 0.5 of a 1920 wide window is 960, the scale the mouse
    // uses.
    Down(in, Source::Finger, ToCanvas(nx * windowW_, ny * windowH_));
}

void InputRouter::FingerMove(eng::Input& in, int64_t finger, float nx, float ny) {
    // The id check keeps a second finger from moving the first one's pointer.
    if (source_ == Source::Finger && finger == finger_) Move(in, ToCanvas(nx * windowW_, ny * windowH_));
}

void InputRouter::FingerUp(eng::Input& in, int64_t finger, float nx, float ny) {
    if (source_ == Source::Finger && finger == finger_) Up(in, ToCanvas(nx * windowW_, ny * windowH_));
}

void InputRouter::Cancel(eng::Input& in) {
    if (source_ != Source::None) Up(in, last_);
}

}  // namespace platform
