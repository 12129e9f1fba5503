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
    const std::vector<std::string> notices = engine_.prefs->TakeNotices();
    if (notices.empty()) return;
    // The newest word on the save replaces what is still shown; two at once would overlap.
    for (eng::GameObject* o : engine_.objects()) {
        if (o->name == "noticeToast") engine_.Destroy(o);
    }
    ShowNoticeToast(engine_, notices.back());
}

}  // namespace pulpora
