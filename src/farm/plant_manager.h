// One plant row of the farm: seeding, growth mirrored in the growth clock, the
// mini-booster, upgrades, and the harvest into the basket.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/shown_number.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "state/growth_table.h"
#include "state/keys.h"

class AudioManagerFarm;
class FarmManager;
class FarmTimeManager;
class ScrollCameraManager;

// A picture for the growth bar's fill: a sprite and the tint it is drawn with.
struct FillPicture {
    std::string sprite;
    eng::Color color = eng::colors::white;
};

// Stage picture 0..6 for growth value v of total; on a boundary k·total/7 (k ≥ 1) the
// current picture stays.
int StagePicture(float v, float total, int current);
// "mm:ss" of nominal seconds, each part floored and at least two digits.
std::string FormatGrowthTime(float seconds);

class PlantManager : public eng::Component {
public:
    PlantManager();

    // Scene data.
    std::string whatIsThis;
    std::vector<std::string> Sprites;
    FillPicture greenFill, blueFill;
    eng::Color green, red, white, black;
    eng::Text *levelText = nullptr, *fruitCanGaveText = nullptr, *timeText = nullptr, *basketText = nullptr;
    eng::Text *seedPriceTxt = nullptr, *boostPriceTxt = nullptr, *upgradePriceTxt = nullptr;
    eng::Text *floatingSeedMoney = nullptr, *floatingBoostMoney = nullptr, *floatingUpgradeMoney = nullptr;
    eng::Text* moneyUiText = nullptr;
    eng::Slider* slider = nullptr;
    eng::Image* sliderFill = nullptr;
    eng::GameObject *ProcessPanel = nullptr, *correctSign = nullptr, *Xsign = nullptr, *upgradeAnim = nullptr,
                    *boostingAnim = nullptr;
    eng::Template floatingFruit;
    eng::GameObject* plantTransform = nullptr;
    eng::Button *seedButton = nullptr, *boostButton = nullptr, *upgradeButton = nullptr;

    // State.
    bool isSeed = false;
    float time = 10;
    float temptime = 0;
    int level = 0;
    int fruitCanGive = 0;
    int seedPrice = 0, boostPrice = 0, upgradePrice = 0;
    int minusNum = 0;
    bool scaleAnim = false, scaledup = false;
    bool seedRed = false, boostRed = false, upgradeRed = false;
    bool seedRedUp = false, boostRedUp = false, upgradeRedUp = false;
    bool scaleLvlAndFcg = false, scaleLvlAndFcgUP = false;
    bool scaleXsign = false, scaleXsignUp = false;
    bool clicked = false;

    // Peers.
    FarmTimeManager* fTManager = nullptr;
    FarmManager* fm = nullptr;
    ScrollCameraManager* sCM = nullptr;
    eng::SpriteRenderer* spriteRenderer = nullptr;
    AudioManagerFarm* _audioManagerFarm = nullptr;

    void Start() override;
    void FixedUpdate(float dt) override;
    // Leaving the farm pays what was bought but not yet charged.
    void OnDestroy() override;

    void Seeding();
    void BoostMe();
    void UpgradeMe();
    void CatchFruit();
    eng::Routine StartCatching();

    void MinusMoney();
    void ResetBoosButton();
    void MinusUpgradeMoney();
    void ResetUpgradeButton();
    void ResetXsign();

    void SetPlantLevel();
    void CheckIfProccessing();
    void ContinueSeeding(float sliderValue);

    // The index of the plant picture on show, -1 if it is none of `Sprites`.
    int PictureIndex() const;

    // Dollars this row's purchases have been granted but not yet charged.
    int Promised() const;
    // key::Money (as `reader` reads it) less what every row on the farm has promised, so that two
    // purchases in quick succession cannot both spend the same dollars.
    static int Spendable(eng::Engine& engine, state::Reader reader);

private:
    void GrowthStep(float dt);
    void PulseEffects();
    void Blink(eng::Text* label, bool& running, bool& shrinking);
    void SetPicture(int index);
    // Pays a pending charge once and clears it.
    int Charge(int& pending);
    bool CanAfford(int price);
    void ApplyUpgrade();
    const state::PlantRow& Row() const;

    // Each purchase waits for its own charge; 0 when none is pending.
    int pendingSeed_ = 0, pendingBoost_ = 0, pendingUpgrade_ = 0;
    // The fruit `whatIsThis` names, found at the start; a row that names none stays shut.
    state::Fruit fruit_ = state::Fruit::Orange;
    bool valid_ = true;
    // What the timer shows, as last written by the growth step.
    std::pair<int, int> shownTimeParts_{0, 0};
    std::string shownTime_;

    PULPORA_OPERATIONS(PlantManager, Seeding, BoostMe, UpgradeMe, CatchFruit, MinusMoney, ResetBoosButton,
                       MinusUpgradeMoney, ResetUpgradeButton, ResetXsign)
    PULPORA_FIELDS(PlantManager, plantTransform, correctSign, Xsign, upgradeAnim, boostingAnim, levelText,
                   fruitCanGaveText, ProcessPanel, slider, sliderFill, timeText, moneyUiText, basketText, seedButton,
                   boostButton, upgradeButton, seedPriceTxt, boostPriceTxt, upgradePriceTxt, floatingSeedMoney,
                   floatingBoostMoney, floatingUpgradeMoney, whatIsThis, Sprites, green, red, white, black)
};
