/*
 * Connects the engine's rewarded-video provider to the game through callbacks handed over with
 * each load request. Awake settles which copy stays before Start makes the first request; Update
 * then polls the provider, forwards touches to a showing video and keeps its cover in step. An
 * earned reward, a close, or a show request with nothing loaded asks for another video, while a
 * failed load is only logged.
 */
#include "ads/ad_manager.h"

#include <cmath>

#include "ads/ad_settings.h"
#include "ads/money_reward_manager.h"
#include "audio/audio_manager_city.h"

namespace {

std::string Amount(double amount) {
    // Whole amounts print without decimals: 10.0 gives "10", 2.5 gives "2.500000". The 1e15 bound
    // keeps huge or infinite values out of the integer cast.
    if (amount == std::floor(amount) && std::abs(amount) < 1e15) return std::to_string(static_cast<long long>(amount));
    return std::to_string(amount);
}

}  // namespace

void AdManager::Awake() {
    for (AdManager* other : engine().FindObjectsOfType<AdManager>())
        if (other != this && !other->removed_) anotherAdManager = other;
    if (anotherAdManager) {
        // Of two, the one that has not started the ad network goes.
        AdManager* loser = mobileAdsLoaded ? anotherAdManager : this;
        // Marked before Destroy so that Start and Update do nothing on the loser, and the search
        // above no longer counts it as a rival.
        loser->removed_ = true;
        engine().Destroy(loser->gameObject);
        return;
    }
    if (mobileAdsLoaded) return;
    if (engine().ads) engine().ads->Initialize([] {});
    mobileAdsLoaded = true;
    engine().DontDestroyOnLoad(gameObject);
}

void AdManager::Start() {
    if (!removed_) RequestRewardedVideoAd();
}

void AdManager::Update(float) {
    eng::RewardedVideoProvider* ads = engine().ads;
    if (removed_ || !ads) return;
    // Unscaled time, so the video's progress does not depend on the game's time scale.
    ads->Poll(time().unscaledDeltaTime);
    const bool showing = ads->Showing();
    auto& in = engine().input;
    if (showing && in.touchCount() > 0 && in.GetTouch(0).phase == eng::TouchPhase::Began) {
        eng::Vec3 at = in.GetTouch(0).position;
        ads->TouchBegan(at.x, at.y);
    }
    // Asked again instead of reusing `showing`, since the touch just forwarded may have ended the
    // video.
    eng::SetShown(videoScreen, ads->Showing());
}

void AdManager::RequestRewardedVideoAd() {
    if (!engine().ads) return;
    eng::RewardedVideoProvider::Events events;
    // The callbacks hold a bare `this`, so the manager must outlive the provider's use of them.
    events.loaded = [this] { HandleRewardedAdLoaded(); };
    events.failedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
    events.opening = [this] { HandleRewardedAdOpening(); };
    events.failedToShow = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
    events.earnedReward = [this](double amount, const std::string& type) { HandleUserEarnedReward(amount, type); };
    events.closed = [this] { HandleRewardedAdClosed(); };
    engine().ads->Load(ads::kRewardedAdUnitId, std::move(events));
}

void AdManager::ShowMoneyRewardedVideo() {
    engine().Log("showing money rewarded video");
    // The city's audio dies with its scene, so it is looked up afresh.
    _audioManagerCity = FindObjectOfType<AudioManagerCity>();
    if (engine().ads && engine().ads->IsLoaded()) {
        if (_audioManagerCity && _audioManagerCity->MusicSource) _audioManagerCity->MusicSource->Stop();
        engine().ads->Show();
        return;
    }
    // Loading does not start playback: the loaded handler only logs, so the player has to ask
    // again.
    RequestRewardedVideoAd();
    _moneyRewardManager = FindObjectOfType<MoneyRewardManager>();
    if (_moneyRewardManager) eng::SetShown(_moneyRewardManager->tryAgainTxt, true);
}

void AdManager::HandleRewardedAdLoaded() { engine().Log("HandleRewardedAdLoaded event received"); }

void AdManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine().Log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdManager::HandleRewardedAdOpening() { engine().Log("HandleRewardedAdOpening event received"); }

void AdManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine().Log("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdManager::HandleUserEarnedReward(double amount, const std::string& type) {
    // Amount and type go no further than the log; RewardMoney receives neither.
    engine().Log("HandleRewardedAdRewarded event received for " + Amount(amount) + " " + type);
    _moneyRewardManager = FindObjectOfType<MoneyRewardManager>();
    if (_moneyRewardManager) _moneyRewardManager->RewardMoney();
    RequestRewardedVideoAd();
}

void AdManager::HandleRewardedAdClosed() {
    engine().Log("HandleRewardedAdClosed event received");
    // Covers a video closed without a reward, where no other handler has asked for the next one.
    RequestRewardedVideoAd();
}

void AdVideoScreen::Draw(eng::DrawList& out, const eng::Engine::ScreenRect&) const {
    if (eng::RewardedVideoProvider* ads = gameObject->engine()->ads) ads->Draw(out);
}
