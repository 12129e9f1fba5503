#include "ads/money_reward_manager.h"

#include "ads/ad_manager.h"
#include "audio/audio_manager_city.h"
#include "state/keys.h"
#include "state/money.h"

namespace {
constexpr int kMoneyDefault = 30;
}

void MoneyRewardManager::Start() {
    _audioManager = FindObjectOfType<AudioManagerCity>();
    _adManager = FindObjectOfType<AdManager>();
}

void MoneyRewardManager::ShowRewardedVideo() {
    eng::SetShown(tryAgainTxt, false);
    if (!_adManager) _adManager = FindObjectOfType<AdManager>();
    if (_adManager) _adManager->ShowMoneyRewardedVideo();
}

void MoneyRewardManager::RewardMoney() {
    state::AddInt(*engine().prefs, state::key::Money, kMoneyDefault, kReward);
    if (RewardImage) RewardImage->sprite = sprite40;
    if (rewardText) rewardText->text = std::to_string(kReward) + "$";
    eng::SetShown(rewardTxt, true);
    eng::SetShown(rewardingPanel, true);
    Invoke("TurnOff", 4);
    if (_audioManager) _audioManager->PlayReward();
}

void MoneyRewardManager::TurnOff() {
    if (moneyUiTxt) moneyUiTxt->text = std::to_string(engine().prefs->GetInt(state::key::Money, kMoneyDefault));
    eng::SetShown(rewardingPanel, false);
    if (_audioManager && _audioManager->MusicSource) _audioManager->MusicSource->Play();
}
