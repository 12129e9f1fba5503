/*
 * The offer runs in three steps: the request goes to the ad manager, the payout writes the money
 * key and opens the popup, and a delayed call closes the popup and starts the music source.
 */
#include "ads/money_reward_manager.h"

#include "ads/ad_manager.h"
#include "audio/audio_manager_city.h"
#include "city/city_manager.h"
#include "state/keys.h"
#include "state/money.h"

void MoneyRewardManager::Start() {
    _audioManager = FindObjectOfType<AudioManagerCity>();
    _adManager = FindObjectOfType<AdManager>();
    _cityManager = FindObjectOfType<CityManager>();
}

void MoneyRewardManager::ShowRewardedVideo() {
    eng::SetShown(tryAgainTxt, false);
    // Looked up again because Start may have found none; without one the request only hides the
    // try-again text.
    if (!_adManager) _adManager = FindObjectOfType<AdManager>();
    if (_adManager) _adManager->ShowMoneyRewardedVideo();
}

void MoneyRewardManager::RewardMoney() {
    // Comes before the money is written; TurnOff makes the matching Refresh when the popup closes.
    if (_cityManager) _cityManager->shownMoney().ShowNextChangeLater();
    state::AddToKey(*engine().prefs, state::key::Money, kReward, state::Reader::MoneyReward);
    if (RewardImage) RewardImage->sprite = sprite40;
    shownReward_.Set(kReward);
    eng::SetShown(rewardTxt, true);
    eng::SetShown(rewardingPanel, true);
    Invoke("TurnOff", 4);
    if (_audioManager) _audioManager->PlayReward();
}

void MoneyRewardManager::TurnOff() {
    if (_cityManager) _cityManager->shownMoney().Refresh();
    eng::SetShown(rewardingPanel, false);
    if (_audioManager && _audioManager->MusicSource) _audioManager->MusicSource->Play();
}
