/*
 * Mirrors the saved stock, capacity and money on the farm's screen and carries out basket
 * upgrades. Start fills the display from the store; afterwards AddFruits raises the shown total on
 * its own, while SetSlider reads the store again and overwrites it. An upgrade runs in two halves:
 * UpgradeStorage saves the new capacity and the payment at once, then SetMoneyAfterBasketUpgrade,
 * invoked half a second later, brings the display up to date and ends the purchase.
 */
#include "farm_manager.h"

#include <string>

#include "audio/audio_manager_farm.h"
#include "farm/plant_manager.h"
#include "frontend/catalogue.h"
#include "state/keys.h"
#include "state/money.h"
#include "state/scene_index.h"

namespace {
constexpr int kUpgradeCost = 40;
constexpr int kUpgradeStep = state::kStorageStep;
constexpr int kMaxStorage = state::kMaxStorage;

void Toggle(eng::GameObject* panel) {
    if (panel) panel->SetActive(!panel->activeSelf());
}
}  // namespace

int FarmManager::Stock(const eng::KeyValueStore& prefs, state::Fruit fruit) {
    return state::ReadInt(prefs, state::StockKey(fruit));
}

int FarmManager::StockTotal(const eng::KeyValueStore& prefs) {
    int total = 0;
    for (state::Fruit f : state::kFruits) total = state::AddSaturating(total, Stock(prefs, f));
    return total;
}

int FarmManager::Capacity(const eng::KeyValueStore& prefs) { return state::ReadInt(prefs, state::key::Storage); }

void FarmManager::Start() {
    auto& prefs = *engine().prefs;
    _audioManagerFarm = FindObjectOfType<AudioManagerFarm>();
    // The lambda refers to the engine's own store, not to a local copy, so it still works after
    // Start returns, as long as that store lives.
    shownMoney_.Follow(prefs, state::key::Money,
                       [&prefs] { return state::ReadInt(prefs, state::key::Money, state::Reader::FarmManager); });
    for (eng::Text* t : lockTexts)
        if (t) t->sortingOrder = 10;

    // Without store 2 nothing is open yet; each store bought then lifts its rows' locks.
    auto owned = [&](int store) { return state::ReadInt(prefs, state::StoreOwnedKey(store)) == 1; };
    const bool nothingBought = state::ReadInt(prefs, state::StoreOwnedKey(2)) == 0;
    for (state::Fruit f : state::kFruits) {
        eng::GameObject* lock = locks[state::FruitIndex(f) - 1];
        if (!lock || state::OpeningStore(f) == 0) continue;
        if (nothingBought) lock->SetActive(true);
        // Has to come after the line above, which locks each row that has an opening store. When
        // store 2 is owned but this row's store is not, neither line runs and the lock keeps the
        // state it had.
        if (owned(state::OpeningStore(f))) lock->SetActive(false);
    }

    if (Capacity(prefs) >= kMaxStorage) {
        if (upgradePrice) upgradePrice->text = frontend::Translate(engine(), "Max");
        if (upgradeButton) upgradeButton->interactable = false;
    }
    SetCountsTexts();
    SetSlider();

    if (boosterButton) boosterButton->interactable = false;
    Invoke("SetBoosterIndicator", 1.0f);
}

void FarmManager::SetCountsTexts() {
    auto& prefs = *engine().prefs;
    for (state::Fruit f : state::kFruits)
        if (eng::Text* label = stockTexts[state::FruitIndex(f) - 1]) label->text = eng::NumberText(Stock(prefs, f));
}

void FarmManager::SetSlider() {
    auto& prefs = *engine().prefs;
    int capacity = Capacity(prefs);
    int total = StockTotal(prefs);
    // The range goes before the value because the slider keeps its value inside it: with maxValue
    // still at its default 1, a total of 30 would be cut to 1.
    if (slider) slider->SetRange(slider->minValue, static_cast<float>(capacity));
    if (sliderText) sliderText->text = eng::FractionText(total, capacity);
    if (slider) slider->SetValue(static_cast<float>(total));
    fruitsInStorage = total;
    SliderColor();
}

void FarmManager::SliderColor() {
    if (!slider || !sliderFill) return;
    float v = slider->value();
    float c = slider->maxValue;
    // With a capacity of 40 the bar is green below 30, orange from 30 to just under 35, and red
    // from 35 up.
    if (v < 0.75f * c)
        sliderFill->color = green;
    else if (v < 0.875f * c)
        sliderFill->color = orange;
    else
        sliderFill->color = red;
}

// Moves only the display by one fruit; the saved stock and the per-fruit labels are left alone.
void FarmManager::AddFruits() {
    fruitsInStorage = state::AddSaturating(fruitsInStorage, 1);
    if (sliderText) sliderText->text = eng::FractionText(fruitsInStorage, Capacity(*engine().prefs));
    if (slider) slider->SetValue(slider->value() + 1);
    SliderColor();
}

void FarmManager::UpgradeStorage() {
    auto& prefs = *engine().prefs;
    if (PlantManager::Spendable(engine(), state::Reader::FarmManager) < kUpgradeCost) {
        if (_audioManagerFarm) _audioManagerFarm->PlayWarning();
        return;
    }
    // Set until SetMoneyAfterBasketUpgrade runs, so a second call in that half second buys
    // nothing.
    if (clicked) return;
    if (upgradeButton) upgradeButton->interactable = false;
    clicked = true;
    if (_audioManagerFarm) _audioManagerFarm->PlayUpgradeBasket();
    {
        eng::KeyValueStore::Transaction together(prefs);
        state::AddToKey(prefs, state::key::Storage, kUpgradeStep);
        // The display drops with the basket's effect, half a second later.
        shownMoney_.ShowNextChangeLater();
        // The skip must already be set here, since this change of the money key is the one meant
        // to use it up.
        state::SubtractFromKey(prefs, state::key::Money, kUpgradeCost, state::Reader::FarmManager);
    }
    if (moneyUi) moneyUi->color = red;
    if (sliderText) sliderText->color = black;
    Invoke("SetMoneyAfterBasketUpgrade", 0.5f);
}

void FarmManager::SetMoneyAfterBasketUpgrade() {
    auto& prefs = *engine().prefs;
    // Reads the amount saved now, so other money changes made during the wait are included, and
    // clears a skip that is still pending.
    shownMoney_.Refresh();
    if (sliderText) {
        eng::Transform& t = sliderText->gameObject->transform;
        t.SetLocalScale({1, 1, t.localScale().z});
        sliderText->color = white;
    }
    clicked = false;
    if (moneyUi) moneyUi->color = white;
    SetSlider();
    bool full = Capacity(prefs) >= kMaxStorage;
    if (full && upgradePrice) upgradePrice->text = frontend::Translate(engine(), "Max");
    if (upgradeButton) upgradeButton->interactable = !full;
}

void FarmManager::PullBasket() { Toggle(basketPanel); }

void FarmManager::PullBoost() { Toggle(boostPanel); }

void FarmManager::GoToCity() { engine().LoadScene(state::ToInt(state::SceneIndex::City)); }

void FarmManager::SetBoosterIndicator() {
    if (boostBadge) boostBadge->SetActive(true);
    if (boostInfinity) boostInfinity->SetActive(true);
    if (boostCountdown) boostCountdown->SetActive(false);
    if (boosterButton) boosterButton->gameObject->SetActive(true);
}
