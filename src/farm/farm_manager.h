// The farm's basket and top bar: money, the eight stock counts, the basket fill and its
// upgrade, the locks over rows whose store is not owned, the side panels, the way out.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class AudioManagerFarm;

class FarmManager : public eng::Component {
public:
    FarmManager();

    // Scene data.
    eng::Button* upgradeButton = nullptr;
    eng::Text* upgradePrice = nullptr;
    eng::GameObject* basketPanel = nullptr;
    eng::GameObject* boostPanel = nullptr;
    eng::Text *cOrange = nullptr, *cBlueberry = nullptr, *cLemon = nullptr, *cCranberry = nullptr, *cGrape = nullptr,
              *cPomegranate = nullptr, *cAcai = nullptr, *cWatermelon = nullptr;
    eng::Text* moneyUi = nullptr;
    eng::Slider* slider = nullptr;
    eng::Image* sliderFill = nullptr;
    eng::Text* sliderText = nullptr;
    eng::Color red, orange, green, white, black;
    eng::GameObject *lock1 = nullptr, *lock2 = nullptr, *lock3 = nullptr, *lock4 = nullptr, *lock5 = nullptr;
    std::array<eng::Text*, 5> lockTexts{};
    // The booster indicator: always on, so it shows X6 and infinity instead of a countdown.
    eng::Button* boosterButton = nullptr;
    eng::GameObject* boostBadge = nullptr;
    eng::GameObject* boostInfinity = nullptr;
    eng::GameObject* boostCountdown = nullptr;

    // State.
    int fruitsInStorage = 0;
    bool clicked = false;
    AudioManagerFarm* _audioManagerFarm = nullptr;

    void Start() override;

    void SetCountsTexts();
    void AddFruits();
    void UpgradeStorage();
    void PullBasket();
    void PullBoost();
    void GoToCity();
    void SetSlider();
    void SliderColor();
    void SetMoneyAfterBasketUpgrade();
    void SetBoosterIndicator();

    // The sum of the eight stock keys, with the defaults every farm reader uses.
    static int StockTotal(const eng::KeyValueStore& prefs);
};
