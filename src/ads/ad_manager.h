// Keeps one rewarded video loading or loaded for the whole run, shows it on request and
// passes the earned reward on. The first one created survives scene loads; later copies
// remove themselves.
#pragma once
#include "engine/component.h"
#include "engine/graphic.h"

class AudioManagerCity;
class MoneyRewardManager;

class AdManager : public eng::Component {
public:
    AdManager* anotherAdManager = nullptr;
    bool mobileAdsLoaded = false;
    AudioManagerCity* _audioManagerCity = nullptr;
    MoneyRewardManager* _moneyRewardManager = nullptr;
    // The full-screen cover a showing video is drawn on; it takes the touches meanwhile.
    eng::GameObject* videoScreen = nullptr;

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;

    void ShowMoneyRewardedVideo();
    void LoadRewardedVideo() { RequestRewardedVideoAd(); }
    void RequestRewardedVideoAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(double amount, const std::string& type);
    void HandleRewardedAdClosed();

private:
    bool removed_ = false;

    PULPORA_FIELDS(AdManager, videoScreen)
};

// Draws the provider's video over everything while it shows.
class AdVideoScreen : public eng::Graphic {
public:
    void Draw(eng::DrawList& out, const eng::Engine::ScreenRect& r) const override;
};
