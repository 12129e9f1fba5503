/*
 * Paces frames against an advancing deadline and measures clamped frame times, both from the
 * caller's clock.
 */
#include "platform/frame_pacer.h"

#include <algorithm>

namespace platform {

double FramePacer::SleepFor(double now) {
    if (target_ <= 0) return 0;
    if (!started_ || now >= next_ + target_) {
        started_ = true;
        next_ = now + target_;
        return 0;
    }
    const double wait = next_ - now;
    // With target 0.1 and next_ 1.1, a call at 1.05 waits 0.05 and moves next_ to 1.2.
    next_ += target_;
    return std::max(0.0, wait);
}

float FrameClock::Tick(double now) {
    double dt = first_;
    if (started_) dt = std::clamp(now - last_, 0.0, max_);
    started_ = true;
    last_ = now;
    return static_cast<float>(dt);
}

}  // namespace platform
