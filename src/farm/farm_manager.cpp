#include "farm_manager.h"

#include <string>

#include "audio/audio_manager_farm.h"
#include "state/keys.h"
#include "state/money.h"
#include "state/scene_index.h"

namespace {
constexpr int kUpgradeCost = 40;
constexpr int kUpgradeStep = 10;
constexpr int kMaxStorage = 100;

int StockDefault(state::Fruit f) {
    return f == state::Fruit::Orange || f == state::Fruit::Blueberry || f == state::Fruit::Lemon ? 5 : 0;
}

void Toggle(eng::GameObject* panel) {
    if (panel) panel->SetActive(!panel->activeSelf());
}
}  // namespace

FarmManager::FarmManager() {
    Bind("UpgradeStorage", [this] { UpgradeStorage(); });
    Bind("PullBasket", [this] { PullBasket(); });
    Bind("PullBoost", [this] { PullBoost(); });
    Bind("GoToCity", [this] { GoToCity(); });
    Bind("SetMoneyAfterBasketUpgrade", [this] { SetMoneyAfterBasketUpgrade(); });
    Bind("SetBoosterIndicator", [this] { SetBoosterIndicator(); });
}

int FarmManager::StockTotal(const eng::KeyValueStore& prefs) {
    int total = 0;
    for (state::Fruit f : state::kFruits)
        total = state::AddSaturating(total, prefs.GetInt(state::StockKey(f), StockDefault(f)));
    return total;
}

void FarmManager::Start() {
    auto& prefs = *engine().prefs;
    _audioManagerFarm = FindObjectOfType<AudioManagerFarm>();
    if (moneyUi) moneyUi->text = std::to_string(prefs.GetInt("Money", 30));
    for (eng::Text* t : lockTexts)
        if (t) t->sortingOrder = 10;

    eng::GameObject* const locks[] = {lock1, lock2, lock3, lock4, lock5};
    if (prefs.GetInt("Store2", 0) == 0)
        for (eng::GameObject* l : locks)
            if (l) l->SetActive(true);
    auto hide = [](eng::GameObject* l) {
        if (l) l->SetActive(false);
    };
    if (prefs.GetInt("Store2", 0) == 1) {
        hide(lock1);
        hide(lock2);
    }
    if (prefs.GetInt("Store3", 0) == 1) hide(lock3);
    if (prefs.GetInt("Store4", 0) == 1) {
        hide(lock4);
        hide(lock5);
    }

    if (prefs.GetInt("Storage", 30) >= kMaxStorage) {
        if (upgradePrice) upgradePrice->text = "Max";
        if (upgradeButton) upgradeButton->interactable = false;
    }
    SetCountsTexts();
    SetSlider();

    if (boosterButton) boosterButton->interactable = false;
    Invoke("SetBoosterIndicator", 1.0f);
}

void FarmManager::SetCountsTexts() {
    auto& prefs = *engine().prefs;
    eng::Text* const labels[] = {cOrange, cBlueberry, cLemon, cCranberry, cGrape, cPomegranate, cAcai, cWatermelon};
    for (int i = 0; i < state::kFruitCount; ++i) {
        state::Fruit f = state::kFruits[i];
        if (labels[i]) labels[i]->text = std::to_string(prefs.GetInt(state::StockKey(f), StockDefault(f)));
    }
}

void FarmManager::SetSlider() {
    auto& prefs = *engine().prefs;
    int capacity = prefs.GetInt("Storage", 30);
    int total = StockTotal(prefs);
    if (slider) slider->SetRange(slider->minValue, static_cast<float>(capacity));
    if (sliderText) sliderText->text = std::to_string(total) + "/" + std::to_string(capacity);
    if (slider) slider->SetValue(static_cast<float>(total));
    fruitsInStorage = total;
    SliderColor();
}

void FarmManager::SliderColor() {
    if (!slider || !sliderFill) return;
    float v = slider->value();
    float c = slider->maxValue;
    if (v < 0.75f * c)
        sliderFill->color = green;
    else if (v < 0.875f * c)
        sliderFill->color = orange;
    else
        sliderFill->color = red;
}

void FarmManager::AddFruits() {
    fruitsInStorage = state::AddSaturating(fruitsInStorage, 1);
    if (sliderText)
        sliderText->text =
            std::to_string(fruitsInStorage) + "/" + std::to_string(engine().prefs->GetInt("Storage", 30));
    if (slider) slider->SetValue(slider->value() + 1);
    SliderColor();
}

void FarmManager::UpgradeStorage() {
    auto& prefs = *engine().prefs;
    if (prefs.GetInt("Money", 30) < kUpgradeCost) {
        if (_audioManagerFarm) _audioManagerFarm->PlayWarning();
        return;
    }
    if (clicked) return;
    if (upgradeButton) upgradeButton->interactable = false;
    clicked = true;
    if (_audioManagerFarm) _audioManagerFarm->PlayUpgradeBasket();
    state::AddInt(prefs, "Storage", 30, kUpgradeStep);
    state::SubtractIntFloorZero(prefs, "Money", 30, kUpgradeCost);
    if (moneyUi) moneyUi->color = red;
    if (sliderText) sliderText->color = black;
    Invoke("SetMoneyAfterBasketUpgrade", 0.5f);
}

void FarmManager::SetMoneyAfterBasketUpgrade() {
    auto& prefs = *engine().prefs;
    if (moneyUi) moneyUi->text = std::to_string(prefs.GetInt("Money", 30));
    if (sliderText) {
        auto& s = sliderText->gameObject->transform.localScale;
        s = {1, 1, s.z};
        sliderText->color = white;
    }
    clicked = false;
    if (moneyUi) moneyUi->color = white;
    SetSlider();
    bool full = prefs.GetInt("Storage", 30) >= kMaxStorage;
    if (full && upgradePrice) upgradePrice->text = "Max";
    if (upgradeButton) upgradeButton->interactable = !full;
}

void FarmManager::PullBasket() { Toggle(basketPanel); }

void FarmManager::PullBoost() { Toggle(boostPanel); }

void FarmManager::GoToCity() { engine().LoadScene(state::ToInt(state::SceneIndex::City)); }

void FarmManager::SetBoosterIndicator() {
    if (boostBadge) boostBadge->SetActive(true);
    if (boostInfinity) boostInfinity->SetActive(true);
    if (boostCountdown) boostCountdown->SetActive(false);
}
