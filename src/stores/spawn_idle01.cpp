#include "stores/spawn_idle01.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "audio/audio_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "state/money.h"
#include "stores/store1_row.h"

namespace {
constexpr int kSoldDefault = 0;
// The loss label must reach the money display before the loss is booked, from the
// farthest spot too: it takes this share of the delay at most, flying faster if need be.
constexpr float kLossLabelShare = 0.75f;
constexpr float kPulseMax = 1.2f;
constexpr float kPulseStep = 0.02f;

using stores::JuiceTag;
using stores::Store1Row;
using Wide = std::int64_t;

int Saturate(Wide v) { return static_cast<int>(std::clamp<Wide>(v, INT_MIN, INT_MAX)); }

// Screen point of a world point, on the canvas plane.
eng::Vec3 ToScreen(const eng::Engine& e, eng::Vec3 world) {
    eng::Camera* cam = e.mainCamera();
    eng::Vec3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y, 0};
}

}  // namespace

SpawnIdle01::SpawnIdle01() {
    Bind("SpawnOrder", [this] { SpawnOrder(); });
    Bind("SetBubble", [this] { SetBubble(); });
    Bind("SetFruit", [this] { SetFruit(); });
    Bind("SetTimer", [this] { SetTimer(); });
    Bind("LoseStep1", [this] { LoseStep1(); });
}

void SpawnIdle01::PlaySound(const char* name) {
    if (audioManager) audioManager->PlaySound(name);
}

int SpawnIdle01::Price(int juice) const {
    return engine().prefs->GetInt(state::PriceKeyOf(Store1Row(), juice), Store1Row().defaultPrice);
}

void SpawnIdle01::ParseColour(eng::Color& field, const char* html, const char* name) {
    if (auto c = eng::ParseHtmlColor(html)) {
        field = *c;
        engine().Log(name);
    }
}

void SpawnIdle01::Start() {
    audioManager = FindObjectOfType<AudioManager>();
    if (MoneyUiText) {
        eng::Vec3 p = MoneyUiText->transform().position();
        moneyTextPos = {p.x, p.y, 0};
    }
    ParseColour(red, "#FF090B", "red");
    ParseColour(yellow, "#E7F511", "yellow");
    ParseColour(green, "#1FE90C", "green");
    ParseColour(white, "#FFFFFF", "white");
    offset = {offsetX, offsetY, 0};
    if (money) moneyPlace = money->transform.position();
    WhenToSpawn();
}

// ---------------------------------------------------------------- the cycle

void SpawnIdle01::WhenToSpawn() {
    // Summed wide: a save may hold any integer as a price.
    const Wide t = Wide{Price(0)} + Price(1) + Price(2);
    timeForNext = Saturate(t);
    state::SpawnWindow wait = state::SpawnWaitFor(Store1Row(), t);
    int seconds = engine().random.Range(wait.minInclusive, wait.maxExclusive);
    Invoke("SpawnOrder", static_cast<float>(seconds));
}

void SpawnIdle01::SpawnOrder() {
    if (money && money->activeSelf()) {
        // The previous customer's cash is still on the counter.
        Invoke("SpawnOrder", 3.f);
        return;
    }
    randomChar = engine().random.Range(1, 3);
    currentCharacter = randomChar == 1 ? character01 : character02;
    eng::SetShown(currentCharacter, true);
    PlaySound("clientArrive");
    Invoke("SetBubble", 0.5f);
}

void SpawnIdle01::SetBubble() {
    eng::SetShown(thinking, true);
    eng::SetShown(bubble, true);
    Invoke("SetFruit", 2.f);
}

int SpawnIdle01::OrderIndexForRoll(int r, int lemonWeight, int blueberryWeight) {
    if (r <= lemonWeight) return 0;
    if (Wide{r} <= Wide{lemonWeight} + blueberryWeight) return 1;
    return 2;
}

std::string SpawnIdle01::OrderForRoll(int r, int lemonWeight, int blueberryWeight) {
    return JuiceTag(OrderIndexForRoll(r, lemonWeight, blueberryWeight));
}

void SpawnIdle01::SetFruit() {
    const state::StoreRow& row = Store1Row();
    chanceForLemon = state::OrderWeight(row, Price(0));
    chanceForBlueberry = state::OrderWeight(row, Price(1));
    chanceForOrange = state::OrderWeight(row, Price(2));
    const Wide sum = Wide{chanceForLemon} + chanceForBlueberry + chanceForOrange;
    randomOrder = engine().random.Range(1, Saturate(sum + 1));
    const int ordered = OrderIndexForRoll(randomOrder, chanceForLemon, chanceForBlueberry);
    neededTag = JuiceTag(ordered);
    eng::GameObject* icons[3] = {lemon, blueberry, orange};
    eng::GameObject* cups[3] = {lemonCup, blueberryCup, orangeCup};
    currentfruit = icons[ordered];
    currentCup = cups[ordered];
    for (eng::GameObject* icon : icons)
        if (icon != currentfruit) eng::SetShown(icon, false);
    eng::SetShown(thinking, false);
    eng::SetShown(currentfruit, true);
    // What this customer pays, whatever the price becomes while they wait.
    if (floatingMoneyText) floatingMoneyText->text = std::to_string(Price(ordered));
    PlaySound("bubble");
    SetTimer();
}

void SpawnIdle01::SetTimer() {
    if (floatingMoneyText) floatingMoneyText->color = white;
    if (!timeSlider) return;
    if (sliderPos) timeSlider->gameObject->transform.SetPosition(ToScreen(engine(), sliderPos->position()));
    timeSlider->SetValue(timeSlider->maxValue);
    if (sliderFill) sliderFill->color = green;
    timeSlider->gameObject->SetActive(true);
    startTimer = true;
}

void SpawnIdle01::Update(float deltaTime) {
    if (!startTimer || !timeSlider) return;
    if (!(timeSlider->value() > timeSlider->minValue)) {
        startTimer = false;
        LoseClient();
        return;
    }
    timeSlider->SetValue(timeSlider->value() - deltaTime);
    float v = timeSlider->value();
    float m = timeSlider->maxValue;
    if (!sliderFill) return;
    if (v > 15 - m / 3)
        sliderFill->color = green;
    else if (v > m / 3)
        sliderFill->color = yellow;
    else
        sliderFill->color = red;
}

// ---------------------------------------------------------------- delivery

void SpawnIdle01::PlaceLabelAtCash() {
    // The cash is always shown at its place on the counter; after a collection it lies
    // hidden in the register, which is no place for this spot's label to start from.
    if (floatingMoney) floatingMoney->transform.SetPosition(ToScreen(engine(), moneyPlace + offset));
}

void SpawnIdle01::OnTriggerEnter2D(eng::Collider2D* other) {
    if (neededTag.empty() || !other || !other->gameObject->CompareTag(neededTag)) return;
    PlaySound("deliveredCup");
    eng::SetShown(currentCup, false);
    eng::SetShown(currentfruit, false);
    eng::SetShown(currentCharacter, false);
    eng::SetShown(bubble, false);
    const int sold = currentfruit == lemon ? 0 : currentfruit == blueberry ? 1 : 2;
    state::AddInt(*engine().prefs, state::SoldKeyOf(Store1Row(), sold), kSoldDefault, 1);
    neededTag.clear();
    currentfruit = nullptr;
    currentCharacter = nullptr;
    if (money) {
        money->transform.localScale = {1, 1, 1};
        money->transform.SetPosition(moneyPlace);
    }
    PlaceLabelAtCash();
    eng::SetShown(floatingMoney, true);
    eng::SetShown(moneyEffect, true);
    eng::SetShown(money, true);
    startTimer = false;
    if (timeSlider) timeSlider->gameObject->SetActive(false);
    WhenToSpawn();
}

// ---------------------------------------------------------------- a lost customer

void SpawnIdle01::LoseClient() {
    PlaySound("clientWent");
    eng::SetShown(currentfruit, false);
    eng::SetShown(currentCharacter, false);
    eng::SetShown(bubble, false);
    neededTag.clear();
    currentfruit = nullptr;
    currentCharacter = nullptr;
    if (timeSlider) timeSlider->gameObject->SetActive(false);
    const state::StoreRow& row = Store1Row();
    if (floatingMoneyText) floatingMoneyText->text = std::to_string(row.penalty);
    PlaceLabelAtCash();
    eng::SetShown(floatingMoney, true);
    if (floatingMoneyText) floatingMoneyText->color = red;
    floatMoney = true;
    float distance = floatingMoney ? eng::Distance(floatingMoney->transform.position(), moneyTextPos) : 0;
    lossLabelSpeed_ = std::max(row.penaltyLabelSpeed, distance / (kLossLabelShare * row.lossDelay));
    Invoke("LoseStep1", row.lossDelay);
}

void SpawnIdle01::FixedUpdate(float t) {
    if (floatMoney && floatingMoney) {
        eng::Vec3 p = floatingMoney->transform.position();
        if (p != moneyTextPos) {
            floatingMoney->transform.SetPosition(eng::MoveTowards(p, moneyTextPos, lossLabelSpeed_ * t));
        } else {
            floatMoney = false;
            floatingMoney->SetActive(false);
            if (MoneyUiText) MoneyUiText->color = red;
            scaleMoneyText = true;
            scaleMoneyUp = true;
        }
    }
    if (scaleMoneyText && MoneyUiText) {
        switch (eng::PulseStep(MoneyUiText->transform().localScale, scaleMoneyUp, kPulseMax, kPulseStep, kPulseStep)) {
            case eng::Pulse::AtTop:
                scaleMoneyUp = false;
                break;
            case eng::Pulse::AtBottom:
                MoneyUiText->color = white;
                scaleMoneyText = false;
                break;
            default:
                break;
        }
    }
}

void SpawnIdle01::LoseStep1() {
    auto amount = floatingMoneyText ? eng::ParseInt(floatingMoneyText->text) : std::nullopt;
    LoseMoney(amount.value_or(0));
}

void SpawnIdle01::LoseMoney(int amount) {
    int left = state::SubtractIntFloorZero(*engine().prefs, state::key::Money, Store1Row().penaltyMoneyDefault, amount);
    if (MoneyUiText) MoneyUiText->text = std::to_string(left);
    PlaySound("loseMoney");
    floatMoney = false;
    eng::SetShown(floatingMoney, false);
    if (MoneyUiText) {
        MoneyUiText->transform().localScale = {1, 1, 1};
        MoneyUiText->color = white;
    }
    WhenToSpawn();
}
