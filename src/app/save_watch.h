// Looks after the save while the game runs: the key ranges and the log are wired once,
// writes that failed are tried again every few seconds, and what the save has to tell
// the player is shown on screen.
#pragma once
#include "engine/engine.h"

namespace pulpora {

class SaveWatch {
public:
    static constexpr float kRetrySeconds = 5.f;
    // `engine.prefs` must be set.
    explicit SaveWatch(eng::Engine& engine);
    void Step(float realSeconds);

private:
    eng::Engine& engine_;
    float sinceRetry_ = 0;
};

}  // namespace pulpora
