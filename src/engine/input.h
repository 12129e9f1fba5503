// The first touch, fed by the platform from the mouse or from touch events.
#pragma once
#include <deque>

#include "math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec3 position;  // reference pixels, origin bottom left
};

class Input {
public:
    // Raw events from the platform, in reference pixels. Queued: each frame takes at
    // most one change of phase, so a quick click still shows Began and then Ended.
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);

    // Called by the engine at the start of a frame.
    void BeginFrame();

    int touchCount() const { return active_ ? 1 : 0; }
    const Touch& GetTouch(int) const { return touch_; }

private:
    enum class Raw { Down, Move, Up };
    struct Event {
        Raw kind;
        float x, y;
    };
    std::deque<Event> queue_;
    bool active_ = false;  // a touch is reported this frame
    bool down_ = false;    // the finger is down
    Touch touch_;
};

}  // namespace eng
