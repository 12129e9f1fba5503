// The city hub: money and stock, the farm and four stores on the map with their info
// panels, buying stores 2 to 4, and leaving for another scene behind the loading screen.
#pragma once
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/shown_number.h"
#include "engine/ui/text.h"
#include "state/keys.h"

class AudioManagerCity;
class LoadingManager;
class TaskPanel;

class CityManager : public eng::Component {
public:
    CityManager();

    // Scene data.
    eng::Text* moneyTxt = nullptr;
    eng::GameObject *farm = nullptr, *store01 = nullptr, *store02 = nullptr, *store03 = nullptr, *store04 = nullptr;
    eng::GameObject *farmPanel = nullptr, *store01Panel = nullptr, *store02Panel = nullptr, *store03Panel = nullptr,
                    *store04Panel = nullptr;
    // The picture on the panels of stores 2 to 4 that shows the store's state.
    eng::Image *store2Image = nullptr, *store3Image = nullptr, *store4Image = nullptr;
    eng::GameObject *store2red = nullptr, *store3red = nullptr, *store4red = nullptr;
    eng::GameObject *store2green = nullptr, *store3green = nullptr, *store4green = nullptr;
    std::string store2Unlocked, store3Unlocked, store4Unlocked;
    std::string store2Purchased, store3Purchased, store4Purchased;
    eng::Button *buy2 = nullptr, *buy3 = nullptr, *buy4 = nullptr;
    eng::Button *enter2 = nullptr, *enter3 = nullptr, *enter4 = nullptr;
    eng::GameObject* UnlockingAnim = nullptr;
    eng::GameObject* loadingPanel = nullptr;
    eng::Color red, white;
    eng::GameObject* storePanel = nullptr;
    eng::GameObject* tutorialPanel = nullptr;
    std::array<eng::Text*, state::kFruitCount> stockTexts{};  // in fruit order

    // Peers and state.
    AudioManagerCity* _audioManagerCity = nullptr;
    TaskPanel* _taskPanel = nullptr;
    LoadingManager* _loadingManager = nullptr;
    bool scaleMoney = false, scaleMoneyUp = false, volumeDown = false;
    const int Store2Cost, Store3Cost, Store4Cost;
    const int store2lvl, store3lvl, store4lvl;

    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float step) override;

    void CheckStoresAvailablity();
    // The city's one money display follows key::Money; a reward shows once its panel closes.
    eng::ShownNumber& shownMoney() { return shownMoney_; }
    void SetFruitsCounts();
    void CheckTouch(eng::Vec3 position);
    void GoFarm();
    void GoStore1();
    void GoStore2() { GoStore(2); }
    void GoStore3() { GoStore(3); }
    void GoStore4() { GoStore(4); }
    void GoToMainMenu();
    void Buy2() { Buy(2); }
    void Buy3() { Buy(3); }
    void Buy4() { Buy(4); }
    void ShowHideStorePanel();
    void PrizeMe();
    void PrizeOff();
    void LoadingBar();
    void CheckIfStillLoading();

private:
    // The scene data of one of stores 2 to 4.
    struct StoreSlot {
        int cost, level;
        eng::GameObject *red, *green, *panel;
        eng::Image* image;
        const std::string *unlocked, *purchased;
        eng::Button *buy, *enter;
    };
    StoreSlot Slot(int store) const;
    void Buy(int store);
    void SetPanel(int store);
    void GoStore(int store);
    // Leaves for `scene` through the loading screen; `what` names it in the log line
    // when this build does not have it.
    void Leave(const std::string& loader, int scene, const std::string& what);
    void LoadNow(int scene);
    eng::ShownNumber shownMoney_{moneyTxt};

    PULPORA_OPERATIONS(CityManager, GoFarm, GoStore1, GoStore2, GoStore3, GoStore4, GoToMainMenu, Buy2, Buy3, Buy4,
                       ShowHideStorePanel, LoadingBar, CheckIfStillLoading, PrizeOff)
    PULPORA_FIELDS(CityManager, red, white, farm, moneyTxt, farmPanel, storePanel, UnlockingAnim, loadingPanel,
                   tutorialPanel, store01, store02, store03, store04, store01Panel, store02Panel, store03Panel,
                   store04Panel, store2Image, store3Image, store4Image, store2red, store3red, store4red, store2green,
                   store3green, store4green, store2Unlocked, store3Unlocked, store4Unlocked, store2Purchased,
                   store3Purchased, store4Purchased, buy2, buy3, buy4, enter2, enter3, enter4, stockTexts)
};
