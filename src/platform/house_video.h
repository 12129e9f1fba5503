// Our own rewarded video for builds without a phone ad network: a full-screen promotion
// of the game drawn with its own sprites, with a countdown and a close button. It loads
// about a second after a request; watched to the end it earns the reward.
#pragma once
#include <deque>
#include <string>

#include "engine/platform.h"

namespace platform {

class HouseVideo : public eng::RewardedVideoProvider {
public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kVideoSeconds = 15.0f;
    static constexpr double kRewardAmount = 40;
    static constexpr const char* kRewardType = "coins";

    void Initialize(std::function<void()> done) override;
    void Load(const std::string& adUnitId, Events events) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;
    void Poll(float realSeconds) override;
    bool Showing() const override { return state_ == State::Showing; }
    void Draw(eng::DrawList& out) const override;
    void TouchBegan(float x, float y) override;

    // Test and control hooks: the next load or show fails with the message; a showing
    // video is closed before its end (false when none shows).
    void FailNextLoad(std::string message) { failLoad_ = std::move(message); }
    void FailNextShow(std::string message) { failShow_ = std::move(message); }
    bool CloseEarly();

    float secondsLeft() const { return kVideoSeconds - played_; }

private:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Done };
    enum class Kind { Loaded, FailedToLoad, Opening, FailedToShow, Earned, Closed };
    // An event keeps the handlers of the ad it belongs to, as a network's ad object
    // does: a closed event still reaches them after the next ad has been requested.
    struct Pending {
        Events handlers;
        Kind kind;
        std::string message;
    };
    void Queue(Kind kind, std::string message = "") { pending_.push_back({events_, kind, std::move(message)}); }
    void Deliver(const Pending& p);

    State state_ = State::Idle;
    Events events_;
    float loading_ = 0;  // seconds since the request
    float played_ = 0;   // seconds of video shown
    std::string failLoad_, failShow_;
    bool initDone_ = false;
    std::function<void()> initCallback_;
    std::deque<Pending> pending_;
};

}  // namespace platform
