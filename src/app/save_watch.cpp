#include "app/save_watch.h"

#include <limits>

#include "app/notice_toast.h"
#include "state/money.h"

namespace pulpora {

SaveWatch::SaveWatch(eng::Engine& engine, std::string startNotice) : engine_(engine), failure_(std::move(startNotice)) {
    state::ApplyKeyRanges(*engine.prefs);
    engine.prefs->log = [&engine](const std::string& line) { engine.Log(line); };
}

void SaveWatch::Show(const std::string& text, bool untilMended) {
    // The newest word on the save replaces what is still shown; two at once would overlap.
    for (eng::GameObject* o : engine_.objects()) {
        if (o->name == "noticeToast") engine_.Destroy(o);
    }
    ShowNoticeToast(engine_, text, untilMended ? std::numeric_limits<float>::infinity() : kNoticeSeconds);
    sticky_ = untilMended;
}

void SaveWatch::Step(float realSeconds) {
    sinceRetry_ += realSeconds;
    if (sinceRetry_ >= kRetrySeconds) {
        sinceRetry_ = 0;
        engine_.prefs->Flush();
    }
    const std::vector<std::string> notices = engine_.prefs->TakeNotices();
    const bool failing = engine_.prefs->Failing();
    if (!notices.empty()) {
        if (failing) failure_ = notices.back();
        Show(notices.back(), failing);
        return;
    }
    if (!failing && sticky_) {
        Show("Saving works again; all your progress is saved.", false);
        return;
    }
    if (!failing || failure_.empty()) return;
    // Gone with a scene change, or never shown: the player must still see it.
    for (eng::GameObject* o : engine_.objects()) {
        if (o->name == "noticeToast") return;
    }
    Show(failure_, true);
}

}  // namespace pulpora
