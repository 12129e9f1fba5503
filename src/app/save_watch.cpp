#include "app/save_watch.h"

#include "app/notice_toast.h"
#include "state/money.h"

namespace pulpora {

SaveWatch::SaveWatch(eng::Engine& engine) : engine_(engine) {
    state::ApplyKeyRanges(*engine.prefs);
    engine.prefs->log = [&engine](const std::string& line) { engine.Log(line); };
}

void SaveWatch::Step(float realSeconds) {
    sinceRetry_ += realSeconds;
    if (sinceRetry_ >= kRetrySeconds) {
        sinceRetry_ = 0;
        engine_.prefs->Flush();
    }
    for (const std::string& notice : engine_.prefs->TakeNotices()) ShowNoticeToast(engine_, notice);
}

}  // namespace pulpora
