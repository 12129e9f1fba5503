// The farm's basket and top bar: money, the eight stock counts, the basket fill and its
// upgrade, the locks over rows whose store is not owned, the side panels, the way out.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/shown_number.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "state/keys.h"

class AudioManagerFarm;

class FarmManager : public eng::Component {
public:
    // Scene data.
    eng::Button* upgradeButton = nullptr;
    eng::Text* upgradePrice = nullptr;
    eng::GameObject* basketPanel = nullptr;
    eng::GameObject* boostPanel = nullptr;
    std::array<eng::Text*, state::kFruitCount> stockTexts{};  // in fruit order
    eng::Text* moneyUi = nullptr;
    eng::Slider* slider = nullptr;
    eng::Image* sliderFill = nullptr;
    eng::Text* sliderText = nullptr;
    eng::Color red, orange, green, white, black;
    // The lock over each row a store opens, in fruit order; none over the rows always open.
    std::array<eng::GameObject*, state::kFruitCount> locks{};
    std::array<eng::Text*, state::kFruitCount> lockTexts{};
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
    // A fruit's stock with the default every farm reader uses, and the sum of them all.
    static int Stock(const eng::KeyValueStore& prefs, state::Fruit fruit);
    static int StockTotal(const eng::KeyValueStore& prefs);
    // The basket's capacity, "Storage".
    static int Capacity(const eng::KeyValueStore& prefs);

    PULPORA_OPERATIONS(FarmManager, UpgradeStorage, PullBasket, PullBoost, GoToCity, SetMoneyAfterBasketUpgrade,
                       SetBoosterIndicator)
    PULPORA_FIELDS(FarmManager, red, orange, green, white, black, basketPanel, moneyUi, boosterButton, boostBadge,
                   boostInfinity, boostCountdown, boostPanel, slider, sliderFill, sliderText, upgradeButton,
                   upgradePrice, stockTexts, locks, lockTexts)

private:
    // The farm's one money display, following key::Money.
    eng::ShownNumber shownMoney_{moneyUi};
};
