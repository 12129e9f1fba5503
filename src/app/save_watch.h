// Looks after the save while the game runs: the key ranges and the log are wired once,
// writes that failed are tried again every few seconds, and what the save has to tell
// the player is shown on screen. While saving is broken its notice stays on screen (or
// comes back) until saving works again.
#pragma once
#include <string>

#include "engine/engine.h"

namespace pulpora {

class SaveWatch {
public:
    static constexpr float kRetrySeconds = 5.f;
    // `engine.prefs` must be set. `startNotice` is what opening the save had to say.
    explicit SaveWatch(eng::Engine& engine, std::string startNotice = {});
    void Step(float realSeconds);

private:
    void Show(const std::string& text, bool untilMended);

    eng::Engine& engine_;
    float sinceRetry_ = 0;
    std::string failure_;  // the latest word on why saving fails
    bool sticky_ = false;  // the toast on screen stays until saving works
};

}  // namespace pulpora
