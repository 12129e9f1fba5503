/*
 * Runs one plant row from purchase to harvest: Seeding starts the bar, FixedUpdate advances it
 * until ripe, and CatchFruit hands the crop to the StartCatching coroutine. Purchases are granted
 * first and charged to the save later by timer, so the pending amounts are shared state that
 * CanAfford counts and OnDestroy settles. Start must load the level data before it resumes growth
 * from the clock. The fixed step also drives the label and sign pulses through flags that the
 * other methods set.
 */
#include "plant_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/audio_manager_farm.h"
#include "farm/farm_manager.h"
#include "farm/farm_time_manager.h"
#include "farm/harvest_gain.h"
#include "farm/scroll_camera_manager.h"
#include "frontend/catalogue.h"
#include "state/growth_table.h"
#include "state/money.h"

namespace {
constexpr int kMaxLevel = state::kMaxPlantLevel;
// Follows the growth stages 0 to 6; GrowthStep sets it when the bar is full, as StagePicture never
// computes it.
constexpr int kRipePicture = 7;

void SetInteractable(eng::Button* b, bool on) {
    if (b) b->interactable = on;
}
void AddScale(eng::GameObject* o, float d) {
    const eng::Vec3 s = o->transform.localScale();
    o->transform.SetLocalScale({s.x + d, s.y + d, s.z});
}
void SetScaleOne(eng::GameObject* o) {
    if (!o) return;
    o->transform.SetLocalScale({1, 1, o->transform.localScale().z});
}

// At least two digits, the sign in front: 5 -> "05", -1 -> "-01".
std::string TwoDigits(int n) {
    // Widened before negating, since the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}
}  // namespace

int StagePicture(float v, float total, int current) {
    // Stages are sevenths of the total: with total 70, v = 25 lies between 20 and 30 and gives 2.
    // A value at or past the total fits no range either, so it also returns current.
    if (v < total / 7) return 0;
    for (int k = 1; k <= 6; ++k)
        if (v > total / 7 * k && v < total / 7 * (k + 1)) return k;
    return current;
}

namespace {
// Saved times can be anything: the parts saturate rather than overflow.
std::pair<int, int> GrowthTimeParts(float seconds) {
    // For example 125.5 seconds gives 2 minutes and 5 seconds, shown as "02:05".
    return {state::FloorToIntSaturating(double{seconds} / 60),
            state::FloorToIntSaturating(std::fmod(double{seconds}, 60.0))};
}
std::string FormatParts(std::pair<int, int> parts) { return TwoDigits(parts.first) + ":" + TwoDigits(parts.second); }
}  // namespace

std::string FormatGrowthTime(float seconds) { return FormatParts(GrowthTimeParts(seconds)); }

PlantManager::PlantManager() {
    // StartCatching is a coroutine, so its named operation is bound by hand to go through
    // StartCoroutine.
    Bind("StartCatching", [this] { StartCoroutine("StartCatching", StartCatching()); });
}

void PlantManager::Start() {
    if (auto kind = state::FruitFromName(whatIsThis)) {
        fruit_ = *kind;
    } else {
        // Its keys would belong to no fruit: the row stays shut.
        engine().Log("plant row \"" + whatIsThis + "\" names no fruit; its controls stay off");
        for (eng::Button* b : {seedButton, boostButton, upgradeButton}) SetInteractable(b, false);
        // The button handlers test this flag first. Without it they would act on the default value
        // of fruit_ and change Orange's keys.
        valid_ = false;
        return;
    }
    fm = FindObjectOfType<FarmManager>();
    sCM = FindObjectOfType<ScrollCameraManager>();
    spriteRenderer = gameObject->GetComponent<eng::SpriteRenderer>();
    _audioManagerFarm = FindObjectOfType<AudioManagerFarm>();
    // Must run before CheckIfProccessing, which sizes the bar and the countdown from the time
    // loaded here.
    SetPlantLevel();
    // Comes after SetPlantLevel, which has just written a number into the price label that "Max"
    // replaces at the top level.
    if (state::ReadInt(*engine().prefs, state::LvlKey(fruit_)) > kMaxLevel - 1) {
        SetInteractable(upgradeButton, false);
        if (upgradePriceTxt) upgradePriceTxt->text = frontend::Translate(engine(), "Max");
    }
    fTManager = FindObjectOfType<FarmTimeManager>();
    CheckIfProccessing();
}

void PlantManager::SetPlantLevel() {
    if (!valid_) return;
    const auto& prefs = *engine().prefs;
    level = state::ReadInt(prefs, state::LvlKey(fruit_));
    if (levelText) levelText->text = eng::NumberText(level);
    fruitCanGive = state::ReadInt(prefs, state::GiveKey(fruit_));
    if (fruitCanGaveText) fruitCanGaveText->text = eng::NumberText(fruitCanGive);
    time = state::GetFiniteFloat(prefs, state::TimeKey(fruit_), Row().startTime);
    seedPrice = state::ReadInt(prefs, state::SeedKey(fruit_));
    boostPrice = state::ReadInt(prefs, state::BoostKey(fruit_));
    upgradePrice = state::ReadInt(prefs, state::UpgradeKey(fruit_));
    // A price label and the one that flies off it when the purchase is made.
    const auto showPrice = [](eng::Text* label, eng::Text* flying, int price) {
        if (!label) return;
        label->text = eng::NumberText(price, "$");
        if (flying) flying->text = eng::NumberText(price, "$");
    };
    showPrice(seedPriceTxt, floatingSeedMoney, seedPrice);
    showPrice(boostPriceTxt, floatingBoostMoney, boostPrice);
    showPrice(upgradePriceTxt, floatingUpgradeMoney, upgradePrice);
}

void PlantManager::CheckIfProccessing() {
    if (fTManager && fTManager->InProcess(whatIsThis)) ContinueSeeding(fTManager->SliderValue(whatIsThis));
}

void PlantManager::ContinueSeeding(float sliderValue) {
    if (slider) {
        slider->SetRange(slider->minValue, time);
        slider->SetValue(sliderValue);
    }
    if (sliderFill) {
        sliderFill->sprite = blueFill.sprite;
        sliderFill->color = blueFill.color;
    }
    // The countdown mirrors the bar: with a time of 60 and 45 already grown, 15 remain.
    temptime = time - sliderValue;
    eng::SetShown(ProcessPanel, true);
    SetInteractable(seedButton, false);
    SetInteractable(upgradeButton, false);
    SetInteractable(boostButton, true);
    scaledup = false;
    isSeed = true;
}

int PlantManager::Promised() const {
    // A price saved below zero promises nothing.
    int sum = 0;
    for (int pending : {pendingSeed_, pendingBoost_, pendingUpgrade_})
        sum = state::AddSaturating(sum, std::max(pending, 0));
    return sum;
}

int PlantManager::Spendable(eng::Engine& engine, state::Reader reader) {
    int promised = 0;
    for (PlantManager* row : engine.FindObjectsOfType<PlantManager>())
        promised = state::AddSaturating(promised, row->Promised());
    // With 100 saved and 60 promised by one row, 40 is left, so a purchase at 50 is refused
    // although the save still reads 100.
    return state::SubtractFloorZero(state::ReadInt(*engine.prefs, state::key::Money, reader), promised);
}

const state::PlantRow& PlantManager::Row() const { return state::PlantRowOf(fruit_); }

bool PlantManager::CanAfford(int price) { return Spendable(engine(), state::Reader::Usual) >= price; }

void PlantManager::Seeding() {
    if (!valid_) return;
    if (!CanAfford(seedPrice)) {
        if (_audioManagerFarm) _audioManagerFarm->PlayButton();
        // A refused purchase changes no money; the flag makes PulseEffects blink the price label
        // red once.
        seedRed = true;
        return;
    }
    if (_audioManagerFarm) _audioManagerFarm->PlaySeed();
    if (moneyUiText) moneyUiText->color = red;
    minusNum = seedPrice;
    // Recorded at once, while MinusMoney charges the save 0.2 seconds later; in between, Spendable
    // already deducts it.
    pendingSeed_ = seedPrice;
    SetPicture(0);
    if (slider) {
        slider->SetRange(slider->minValue, time);
        slider->SetValue(slider->minValue);
    }
    if (sliderFill) {
        sliderFill->sprite = blueFill.sprite;
        sliderFill->color = blueFill.color;
    }
    temptime = time;
    SetInteractable(seedButton, false);
    SetInteractable(upgradeButton, false);
    SetInteractable(boostButton, true);
    scaledup = false;
    isSeed = true;
    if (timeText) timeText->text = "";
    eng::SetShown(ProcessPanel, true);
    // Comes after the range and value are set, because the clock is given the slider's own start
    // and end.
    if (fTManager && slider) fTManager->SignTheSeedingTime(whatIsThis, slider->value(), slider->maxValue);
    Invoke("MinusMoney", 0.2f);
}

int PlantManager::Charge(int& pending) {
    // The exchange zeroes the pending amount as it is read, so a second call for the same purchase
    // subtracts 0.
    return state::SubtractFromKey(*engine().prefs, state::key::Money, std::exchange(pending, 0));
}

void PlantManager::MinusMoney() {
    if (moneyUiText) moneyUiText->color = white;
    Charge(pendingSeed_);
}

void PlantManager::BoostMe() {
    if (!valid_) return;
    if (!CanAfford(boostPrice)) {
        boostRed = true;
        return;
    }
    if (_audioManagerFarm) _audioManagerFarm->PlayBoost();
    if (moneyUiText) moneyUiText->color = red;
    minusNum = boostPrice;
    pendingBoost_ = boostPrice;
    // Stays off until ResetBoosButton has charged, as another boost before then would overwrite
    // pendingBoost_ and the first would go unpaid.
    SetInteractable(boostButton, false);
    eng::SetShown(boostingAnim, true);
    Invoke("ResetBoosButton", 0.2f);
    // The boost goes to the countdown, the bar and the growth clock alike, so that the row and the
    // clock it resumes from agree.
    temptime -= Row().boostSeconds;
    if (slider) slider->SetValue(slider->value() + Row().boostSeconds);
    if (fTManager) fTManager->SignTheBoost(whatIsThis);
}

void PlantManager::ResetBoosButton() {
    if (moneyUiText) moneyUiText->color = white;
    eng::SetShown(boostingAnim, false);
    // The plant may have ripened during the 0.2 seconds; the shown correctSign then keeps boosting
    // off.
    if (!(correctSign && correctSign->activeSelf())) SetInteractable(boostButton, true);
    Charge(pendingBoost_);
}

void PlantManager::UpgradeMe() {
    if (!valid_) return;
    if (!CanAfford(upgradePrice)) {
        upgradeRed = true;
        return;
    }
    if (_audioManagerFarm) _audioManagerFarm->PlayUpgrade();
    if (moneyUiText) moneyUiText->color = red;
    minusNum = upgradePrice;
    pendingUpgrade_ = upgradePrice;
    SetInteractable(seedButton, false);
    SetInteractable(upgradeButton, false);
    eng::SetShown(upgradeAnim, true);
    // Must fire after MinusUpgradeMoney, at 0.5 seconds, because it reads the level raised there
    // to decide whether another upgrade is possible.
    Invoke("ResetUpgradeButton", 2.3f);
    scaleLvlAndFcg = true;
    scaleLvlAndFcgUP = true;
    Invoke("MinusUpgradeMoney", 0.5f);
}

void PlantManager::MinusUpgradeMoney() {
    if (moneyUiText) moneyUiText->color = white;
    // Saves first, then reloads: SetPlantLevel takes the new level, yield, time and prices from
    // the keys just changed.
    ApplyUpgrade();
    SetPlantLevel();
}

// The charge reads the row's saved price, like every later reader of the level keys.
void PlantManager::ApplyUpgrade() {
    auto& prefs = *engine().prefs;
    // Groups the payment with the level keys, so that one isn't saved without the other.
    eng::KeyValueStore::Transaction together(prefs);
    // Read before UpgradeKey is raised below; afterwards it would hold the next level's price.
    pendingUpgrade_ = state::ReadInt(prefs, state::UpgradeKey(fruit_));
    Charge(pendingUpgrade_);
    const state::PlantRow& row = Row();
    state::AddInt(prefs, state::LvlKey(fruit_), row.startLevel, row.levelStep);
    state::AddInt(prefs, state::GiveKey(fruit_), row.startGive, row.giveStep);
    state::AddFloat(prefs, state::TimeKey(fruit_), row.startTime, row.timeStep);
    state::AddInt(prefs, state::UpgradeKey(fruit_), row.startUpgrade, row.upgradeStep);
}

void PlantManager::OnDestroy() {
    // The labels may already be gone: only the save changes here.
    if (pendingSeed_) Charge(pendingSeed_);
    if (pendingBoost_) Charge(pendingBoost_);
    // An upgrade needs the full ApplyUpgrade, since its gains are granted together with the
    // charge. Seeding and boosting have already had their effect and only owe money.
    if (pendingUpgrade_) ApplyUpgrade();
}

void PlantManager::ResetUpgradeButton() {
    eng::SetShown(upgradeAnim, false);
    SetInteractable(seedButton, true);
    if (state::ReadInt(*engine().prefs, state::LvlKey(fruit_)) < kMaxLevel) {
        SetInteractable(upgradeButton, true);
    } else {
        SetInteractable(upgradeButton, false);
        if (upgradePriceTxt) upgradePriceTxt->text = frontend::Translate(engine(), "Max");
    }
}

void PlantManager::CatchFruit() {
    if (!valid_) return;
    // Set while the full-basket warning is on show, so repeated clicks don't restart it.
    if (clicked) return;
    auto& prefs = *engine().prefs;
    // Computed in long long so the subtraction can't overflow int. A harvest is all or nothing:
    // with room for 2 and a yield of 3 nothing is taken, and the plant stays ripe.
    const long long freeSpace = static_cast<long long>(FarmManager::Capacity(prefs)) - FarmManager::StockTotal(prefs);
    if (freeSpace < fruitCanGive) {
        if (_audioManagerFarm) _audioManagerFarm->PlayWarning();
        eng::SetShown(Xsign, true);
        scaleXsign = true;
        scaleXsignUp = true;
        clicked = true;
        if (basketText) basketText->color = black;
        Invoke("ResetXsign", 2.0f);
        return;
    }
    if (_audioManagerFarm) _audioManagerFarm->PlayButton();
    eng::SetShown(correctSign, false);
    // Tells the clock that the fruit is gone; a row still in process there would be resumed as
    // growing at the next Start.
    if (fTManager) fTManager->Collected(whatIsThis);
    StartCoroutine("StartCatching", StartCatching());
}

void PlantManager::ResetXsign() {
    scaleXsign = false;
    scaleXsignUp = false;
    clicked = false;
    eng::SetShown(Xsign, false);
    SetScaleOne(Xsign);
    if (basketText) {
        SetScaleOne(basketText->gameObject);
        basketText->color = white;
    }
}

eng::Routine PlantManager::StartCatching() {
    auto& prefs = *engine().prefs;
    scaleAnim = false;
    eng::SetShown(ProcessPanel, false);
    // The stock is credited at once; the flying fruits only catch the display up.
    {
        // Stock and harvest count rise by the same amount in one transaction, so they stay in
        // step.
        eng::KeyValueStore::Transaction together(prefs);
        state::AddInt(prefs, state::StockKey(fruit_), 0, fruitCanGive);
        state::AddInt(prefs, state::HarvestKey(fruit_), 0, fruitCanGive);
    }
    if (sCM) sCM->FruitCatched(whatIsThis);
    if (auto* gain = gameObject->GetComponent<HarvestGain>()) gain->Show(fruitCanGive);
    // One fruit takes off every 0.2 seconds, so a yield of 5 keeps this loop going for about a
    // second.
    for (int i = 0; i < fruitCanGive; ++i) {
        if (_audioManagerFarm) _audioManagerFarm->PlayPop();
        eng::Vec3 p = plantTransform ? plantTransform->transform.position() : transform().position();
        float x = engine().random.Range(p.x - 2, p.x + 2);
        float y = engine().random.Range(p.y, p.y + 1);
        if (floatingFruit) engine().Instantiate(floatingFruit, {x, y, 0});
        if (fm) fm->AddFruits();
        co_await eng::Seconds(0.2f);
    }
    SetPicture(0);
    // Seeding opens again only after the last fruit has left, so a new crop can't start while this
    // one is still being handed out.
    SetInteractable(seedButton, true);
    SetInteractable(boostButton, false);
    if (state::ReadInt(prefs, state::LvlKey(fruit_)) < kMaxLevel) SetInteractable(upgradeButton, true);
    if (fm) fm->SetCountsTexts();
    StopAllCoroutines();
}

void PlantManager::FixedUpdate(float dt) {
    if (isSeed) GrowthStep(dt);
    PulseEffects();
}

void PlantManager::GrowthStep(float dt) {
    // Nominal seconds per real second: at the default 6, a step of 0.02 seconds adds 0.12 to the
    // bar. Without a clock the rate is 1.
    const float m = fTManager ? fTManager->bigBoost : 1.f;
    if (!slider) return;
    if (slider->value() < slider->maxValue) {
        temptime -= m * dt;
        // The text changes a few times per growth second; it is written out only then, as
        // building it at every step was most of the farm's frame.
        if (timeText) {
            const auto parts = GrowthTimeParts(temptime);
            // The label is compared as well as the parts, because Seeding blanks it; equal parts
            // alone would then leave it empty.
            if (parts != shownTimeParts_ || timeText->text != shownTime_) {
                shownTimeParts_ = parts;
                shownTime_ = FormatParts(parts);
                timeText->text = shownTime_;
            }
        }
        slider->SetValue(slider->value() + m * dt);
    } else {
        // Reached on the step after the bar fills, and once per crop, since isSeed is cleared
        // below.
        if (_audioManagerFarm) _audioManagerFarm->PlayCompleted();
        if (timeText) timeText->text = frontend::Translate(engine(), "Completed");
        if (sliderFill) {
            sliderFill->sprite = greenFill.sprite;
            sliderFill->color = greenFill.color;
        }
        SetPicture(kRipePicture);
        SetInteractable(boostButton, false);
        eng::SetShown(correctSign, true);
        isSeed = false;
        scaleAnim = true;
        if (sCM) sCM->FruitCompleted(whatIsThis);
    }
    // Tested again because the branch above may have just ended growth, and the ripe picture must
    // stay.
    if (isSeed) SetPicture(StagePicture(slider->value(), time, PictureIndex()));
}

// Grows the label, turns it red at the top, shrinks it, then restores white and stops. The flags
// are passed by reference so each price label keeps its own state.
void PlantManager::Blink(eng::Text* label, bool& running, bool& shrinking) {
    if (!running || !label) return;
    switch (eng::PulseStep(label->gameObject->transform, !shrinking, 1.15f, 0.01f, 0.01f)) {
        case eng::Pulse::AtTop:
            label->color = red;
            shrinking = true;
            break;
        case eng::Pulse::AtBottom:
            label->color = white;
            running = false;
            shrinking = false;
            break;
        default:
            break;
    }
}

void PlantManager::PulseEffects() {
    // This pulse has no end of its own: it reverses at both limits until StartCatching clears
    // scaleAnim.
    if (scaleAnim && correctSign) {
        auto p = eng::PulseStep(correctSign->transform, !scaledup, 1.15f, 0.01f, 0.01f);
        if (p == eng::Pulse::AtTop) scaledup = true;
        if (p == eng::Pulse::AtBottom) scaledup = false;
    }
    Blink(seedPriceTxt, seedRed, seedRedUp);
    Blink(boostPriceTxt, boostRed, boostRedUp);
    Blink(upgradePriceTxt, upgradeRed, upgradeRedUp);
    if (scaleLvlAndFcg && levelText && fruitCanGaveText) {
        eng::GameObject* a = levelText->gameObject;
        eng::GameObject* b = fruitCanGaveText->gameObject;
        // The level label leads; the fruits label and both positions follow its steps.
        switch (eng::PulseStep(a->transform, scaleLvlAndFcgUP, 1.2f, 0.009f, 0.01f)) {
            case eng::Pulse::AtTop:
                levelText->color = green;
                fruitCanGaveText->color = green;
                scaleLvlAndFcgUP = false;
                break;
            case eng::Pulse::AtBottom:
                levelText->color = white;
                fruitCanGaveText->color = white;
                scaleLvlAndFcg = false;
                break;
            default: {
                // These must equal the steps given to PulseStep above, or the two labels would
                // change size at different rates.
                const float d = scaleLvlAndFcgUP ? 0.009f : -0.01f;
                AddScale(b, d);
                for (eng::GameObject* o : {a, b}) {
                    const eng::Vec3 p = o->transform.localPosition();
                    o->transform.SetLocalPosition({p.x + d, p.y, p.z});
                }
            }
        }
    }
    if (scaleXsign && Xsign) {
        // Reverses at both limits until ResetXsign stops it after two seconds and restores the
        // scale.
        auto p = eng::PulseStep(Xsign->transform, scaleXsignUp, 1.2f, 0.01f, 0.01f);
        if (p == eng::Pulse::AtTop) scaleXsignUp = false;
        if (p == eng::Pulse::AtBottom) scaleXsignUp = true;
    }
}

void PlantManager::SetPicture(int index) {
    // An index outside Sprites leaves the picture unchanged, which covers the -1 that StagePicture
    // can pass on from PictureIndex.
    if (spriteRenderer && index >= 0 && index < static_cast<int>(Sprites.size()))
        spriteRenderer->sprite = Sprites[index];
}

int PlantManager::PictureIndex() const {
    if (!spriteRenderer) return -1;
    // If two stages share a picture, the lower index is returned.
    for (size_t i = 0; i < Sprites.size(); ++i)
        if (Sprites[i] == spriteRenderer->sprite) return static_cast<int>(i);
    return -1;
}
