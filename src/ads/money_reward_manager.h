// The shop panel's rewarded-video offer: asks for the video, pays 40 money when it has
// been watched and shows the reward popup.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/shown_number.h"
#include "engine/ui/text.h"

class AdManager;
class AudioManagerCity;
class CityManager;

class MoneyRewardManager : public eng::Component {
public:
    static constexpr int kReward = 40;

    eng::Text* moneyUiTxt = nullptr;  // the city's money label, which the city manager shows
    eng::GameObject* rewardingPanel = nullptr;
    eng::Image* RewardImage = nullptr;
    std::string sprite40;
    eng::Text* rewardText = nullptr;
    eng::GameObject* rewardTxt = nullptr;
    eng::GameObject* tryAgainTxt = nullptr;
    AudioManagerCity* _audioManager = nullptr;
    CityManager* _cityManager = nullptr;
    AdManager* _adManager = nullptr;

    void Start() override;
    void ShowRewardedVideo();
    void RewardMoney();
    void TurnOff();

    PULPORA_OPERATIONS(MoneyRewardManager, ShowRewardedVideo, TurnOff)
    PULPORA_FIELDS(MoneyRewardManager, sprite40, tryAgainTxt, moneyUiTxt, rewardingPanel, RewardImage, rewardText,
                   rewardTxt)

private:
    eng::ShownNumber shownReward_{rewardText, "$"};
};
