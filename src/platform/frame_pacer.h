// Keeps frames from coming faster than a target rate by telling the host how long to
// sleep; never spins.
#pragma once

namespace platform {

class FramePacer {
public:
    explicit FramePacer(double minFrameSeconds = 1.0 / 60) : target_(minFrameSeconds) {}
    void SetMinFrameSeconds(double s) { target_ = s; }
    double minFrameSeconds() const { return target_; }

    // Called when a frame is done, with the current time in seconds; returns how long to
    // sleep before the next one. Deadlines advance by the target, so coarse sleeps still
    // average out to the rate; a frame more than one period late starts a new schedule
    // instead of rushing to catch up.
    double SleepFor(double now);
    void Reset() { started_ = false; }

private:
    double target_;
    double next_ = 0;
    bool started_ = false;
};

// Real seconds between frames as the game should see them: the first frame and any
// long stall (a dragged window, a debugger) count as at most `maxSeconds`.
class FrameClock {
public:
    explicit FrameClock(double maxSeconds = 0.25, double firstSeconds = 1.0 / 60)
        : max_(maxSeconds), first_(firstSeconds) {}
    float Tick(double now);
    // The next Tick is a first frame again (after the game was paused).
    void Reset() { started_ = false; }

private:
    double max_, first_;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace platform
