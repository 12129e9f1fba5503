/*
 * Runs a timed rewarded video: state_ goes from Loading to Loaded to Showing to Done, driven by
 * Load, Show and the seconds given to Poll. Ad events are queued with a copy of the current
 * handlers and delivered by Poll, so Poll must keep running for loading, playback and callbacks to
 * advance. FailNextLoad and FailNextShow turn one attempt into a failure. Draw derives its picture
 * from played_ and keeps no animation state.
 */
#include "platform/house_video.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/draw_list.h"

namespace platform {

namespace {

// Centre and side in canvas units, shared by Draw and TouchBegan so the picture and the touch area
// stay together.
constexpr float kCloseX = 1820, kCloseY = 980, kCloseSize = 120;

eng::DrawCommand Command(eng::DrawCommand::Kind kind, float cx, float cy, float w, float h) {
    eng::DrawCommand c;
    c.kind = kind;
    c.cx = cx;
    c.cy = cy;
    c.w = w;
    c.h = h;
    c.color = eng::colors::white;
    return c;
}

eng::DrawCommand Sprite(const std::string& sprite, float cx, float cy, float w, float h, float rotation = 0) {
    eng::DrawCommand c = Command(eng::DrawCommand::Kind::Sprite, cx, cy, w, h);
    c.sprite = sprite;
    c.rotation = rotation;
    return c;
}

eng::DrawCommand Label(const std::string& text, float cx, float cy, float w, float h, float size) {
    eng::DrawCommand c = Command(eng::DrawCommand::Kind::Text, cx, cy, w, h);
    c.text = text;
    c.fontSize = size;
    c.bold = true;
    c.outline = eng::Color::Rgb(70, 40, 20);
    return c;
}

}  // namespace

void HouseVideo::Initialize(std::function<void()> done) {
    initCallback_ = std::move(done);
    initDone_ = false;
}

void HouseVideo::Load(const std::string& /*adUnitId*/, Events events) {
    // Replaces the handlers and restarts the load from any state. Events already queued carry
    // their own copy of the old handlers.
    events_ = std::move(events);
    state_ = State::Loading;
    loading_ = 0;
    played_ = 0;
}

void HouseVideo::Show() {
    if (state_ != State::Loaded) {
        // state_ is left alone, so a Show during loading reports a failure without stopping the
        // load.
        Queue(Kind::FailedToShow, "the ad is not loaded");
        return;
    }
    if (!failShow_.empty()) {
        // A video that could not be shown is used up, as a network's would be.
        state_ = State::Done;
        // The exchange empties the message as it is read, so the hook fails one show only.
        Queue(Kind::FailedToShow, std::exchange(failShow_, {}));
        return;
    }
    state_ = State::Showing;
    played_ = 0;
    Queue(Kind::Opening);
}

// Queues Closed without Earned, so leaving early gives no reward.
bool HouseVideo::CloseEarly() {
    if (state_ != State::Showing) return false;
    state_ = State::Done;
    Queue(Kind::Closed);
    return true;
}

void HouseVideo::TouchBegan(float x, float y) {
    // Half of 120 each way gives a square from x 1760 to 1880 and y 920 to 1040, edges included.
    if (std::abs(x - kCloseX) <= kCloseSize / 2 && std::abs(y - kCloseY) <= kCloseSize / 2) CloseEarly();
}

void HouseVideo::Poll(float realSeconds) {
    if (initCallback_ && !initDone_) {
        initDone_ = true;
        // The callback is moved out before it runs, so one that calls Initialize again stores a
        // new callback without overwriting the one running; the new one runs on the next poll.
        auto done = std::move(initCallback_);
        initCallback_ = nullptr;
        if (done) done();
    }
    if (state_ == State::Loading) {
        loading_ += realSeconds;
        if (loading_ >= kLoadSeconds) {
            if (failLoad_.empty()) {
                state_ = State::Loaded;
                Queue(Kind::Loaded);
            } else {
                state_ = State::Failed;
                Queue(Kind::FailedToLoad, std::exchange(failLoad_, {}));
            }
        }
    } else if (state_ == State::Showing) {
        played_ += realSeconds;
        if (played_ >= kVideoSeconds) {
            // The state changes before the events go out, so handlers already see Showing as
            // false. Earned is queued ahead of Closed, so the reward arrives first.
            state_ = State::Done;
            Queue(Kind::Earned);
            Queue(Kind::Closed);
        }
    }
    // Most frames have nothing to say; an empty deque still costs two allocations.
    if (pending_.empty()) return;
    // A handler may ask for a new ad; what it queues waits for the next poll.
    std::deque<Pending> due;
    due.swap(pending_);
    for (const Pending& p : due) Deliver(p);
}

void HouseVideo::Deliver(const Pending& p) {
    const Events& e = p.handlers;
    switch (p.kind) {
        case Kind::Loaded:
            if (e.loaded) e.loaded();
            break;
        case Kind::FailedToLoad:
            if (e.failedToLoad) e.failedToLoad(p.message);
            break;
        case Kind::Opening:
            if (e.opening) e.opening();
            break;
        case Kind::FailedToShow:
            if (e.failedToShow) e.failedToShow(p.message);
            break;
        case Kind::Earned:
            if (e.earnedReward) e.earnedReward(kRewardAmount, kRewardType);
            break;
        case Kind::Closed:
            if (e.closed) e.closed();
            break;
    }
}

void HouseVideo::Draw(eng::DrawList& out) const {
    if (state_ != State::Showing) return;
    const float t = played_;
    eng::DrawCommand back = Command(eng::DrawCommand::Kind::Rect, 960, 540, 1920, 1080);
    back.color = eng::Color::Rgb(255, 214, 120);
    out.commands.push_back(back);
    out.commands.push_back(Sprite("store_bg", 960, 540, 1920, 1080));
    // Three scenes of five seconds: the harvest, the blender, the happy customers.
    static const char* const kFruitSprites[] = {"fruit_orange", "fruit_lemon",      "fruit_blueberry",
                                                "fruit_grape",  "fruit_watermelon", "fruit_pomegranate",
                                                "fruit_acai",   "fruit_cranberry"};
    // At t = 7, 7 / 5 = 1.4 truncates to act 1, the blender.
    const int act = static_cast<int>(t / 5.0f) % 3;
    if (act == 0) {
        for (int i = 0; i < 8; ++i) {
            float x = 260 + i * 200;
            // The phase differs by 0.8 radians from one fruit to the next, so the row moves as a
            // wave between y 470 and 650.
            float y = 560 + 90 * std::sin(t * 3.0f + i * 0.8f);
            out.commands.push_back(Sprite(kFruitSprites[i], x, y, 170, 170, 10 * std::sin(t * 2 + i)));
        }
        out.commands.push_back(Sprite("basket", 960, 300, 360, 320));
        out.commands.push_back(Label("Grow eight fruits on your farm", 960, 840, 1500, 120, 80));
    } else if (act == 1) {
        out.commands.push_back(Sprite("blender", 960, 480, 380, 520, 4 * std::sin(t * 20)));
        const char* cups[] = {"cup_orange", "cup_lemon", "cup_blueberry"};
        // Steps by two so the cups sit at x 420 and 1500, either side of the blender at 960.
        for (int i = 0; i < 3; i += 2)
            out.commands.push_back(Sprite(cups[i], 420 + i * 540, 330 + 30 * std::sin(t * 4 + i), 200, 260));
        out.commands.push_back(Label("Blend fresh juices", 960, 860, 1500, 120, 80));
    } else {
        for (int i = 0; i < 4; ++i) {
            float x = 330 + i * 420;
            out.commands.push_back(
                Sprite("customer_" + std::to_string(i + 1), x, 430 + 20 * std::sin(t * 5 + i), 300, 420));
            out.commands.push_back(Sprite("cash", x + 110, 650 + 25 * std::sin(t * 6 + i), 140, 100));
        }
        out.commands.push_back(Label("Open four juice stores!", 960, 860, 1500, 120, 80));
    }
    out.commands.push_back(Sprite("icon_coin", 150, 990, 110, 110));
    // Rounds up so the count stays at 1 until the end: at t = 14.2 the 0.8 s left shows as 1.
    const int left = static_cast<int>(std::ceil(kVideoSeconds - t));
    out.commands.push_back(Label("Reward in " + std::to_string(left < 0 ? 0 : left) + " s", 480, 990, 560, 100, 56));
    out.commands.push_back(Sprite("ui_button_round", kCloseX, kCloseY, kCloseSize, kCloseSize));
    out.commands.push_back(Sprite("icon_close", kCloseX, kCloseY, kCloseSize * 0.6f, kCloseSize * 0.6f));
}

}  // namespace platform
