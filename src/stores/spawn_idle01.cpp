#include "stores/spawn_idle01.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "audio/audio_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "state/keys.h"
#include "state/money.h"

namespace {
constexpr int kStore = 1;
constexpr int kPriceDefault = 3;
constexpr int kMoneyDefault = 5;  // this reader's own default for the money
constexpr int kSoldDefault = 0;
constexpr int kPenalty = 1;                // what a customer who leaves unserved costs
constexpr int kWeightTop = 6;              // an order's weight is this minus its price
constexpr float kLossLabelSpeed = 1300.f;  // screen pixels per second
// The loss label must reach the money display before the loss is booked one second later,
// from the farthest spot too; it flies faster when it has farther to go.
constexpr float kLossLabelFlight = 0.75f;
constexpr float kPulseMax = 1.2f;
constexpr float kPulseStep = 0.02f;

using Wide = std::int64_t;

int Saturate(Wide v) {
    return static_cast<int>(std::clamp<Wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Screen point of a world point, on the canvas plane.
eng::Vec3 ToScreen(const eng::Engine& e, eng::Vec3 world) {
    eng::Camera* cam = e.mainCamera();
    eng::Vec3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y, 0};
}

struct Order {
    state::Fruit fruit;
    const char* tag;
};
// In the order the weights are rolled: lemon, blueberry, orange.
constexpr Order kOrders[3] = {
    {state::Fruit::Lemon, "lemon"}, {state::Fruit::Blueberry, "blueberry"}, {state::Fruit::Orange, "orange"}};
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

int SpawnIdle01::Price(state::Fruit fruit) const {
    return engine().prefs->GetInt(state::PriceKey(fruit, kStore), kPriceDefault);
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
    int t = PriceSum(Price(state::Fruit::Lemon), Price(state::Fruit::Blueberry), Price(state::Fruit::Orange));
    timeForNext = t;
    int seconds = engine().random.Range(SpawnDelayMin(t), SpawnDelayMaxExclusive(t));
    Invoke("SpawnOrder", static_cast<float>(seconds));
}

int SpawnIdle01::PriceSum(int lemon, int blueberry, int orange) { return Saturate(Wide{lemon} + blueberry + orange); }
int SpawnIdle01::SpawnDelayMin(int priceSum) { return Saturate(2 * Wide{priceSum / 3}); }
int SpawnIdle01::SpawnDelayMaxExclusive(int priceSum) { return Saturate(2 * Wide{priceSum}); }
int SpawnIdle01::OrderWeight(int price) { return Saturate(Wide{kWeightTop} - price); }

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

std::string SpawnIdle01::OrderForRoll(int r, int lemonWeight, int blueberryWeight) {
    if (r <= lemonWeight) return "lemon";
    if (Wide{r} <= Wide{lemonWeight} + blueberryWeight) return "blueberry";
    return "orange";
}

void SpawnIdle01::SetFruit() {
    chanceForLemon = OrderWeight(Price(state::Fruit::Lemon));
    chanceForBlueberry = OrderWeight(Price(state::Fruit::Blueberry));
    chanceForOrange = OrderWeight(Price(state::Fruit::Orange));
    int sum = Saturate(Wide{chanceForLemon} + chanceForBlueberry + chanceForOrange);
    randomOrder = engine().random.Range(1, Saturate(Wide{sum} + 1));
    neededTag = OrderForRoll(randomOrder, chanceForLemon, chanceForBlueberry);
    eng::GameObject* icons[3] = {lemon, blueberry, orange};
    eng::GameObject* cups[3] = {lemonCup, blueberryCup, orangeCup};
    int ordered = 0;
    while (ordered < 2 && neededTag != kOrders[ordered].tag) ++ordered;
    currentfruit = icons[ordered];
    currentCup = cups[ordered];
    for (eng::GameObject* icon : icons)
        if (icon != currentfruit) eng::SetShown(icon, false);
    eng::SetShown(thinking, false);
    eng::SetShown(currentfruit, true);
    // What this customer pays, whatever the price becomes while they wait.
    if (floatingMoneyText) floatingMoneyText->text = std::to_string(Price(kOrders[ordered].fruit));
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
    state::Fruit sold = currentfruit == orange      ? state::Fruit::Orange
                        : currentfruit == blueberry ? state::Fruit::Blueberry
                                                    : state::Fruit::Lemon;
    state::AddInt(*engine().prefs, state::SoldKey(sold, kStore), kSoldDefault, 1);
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
    if (floatingMoneyText) floatingMoneyText->text = std::to_string(kPenalty);
    PlaceLabelAtCash();
    eng::SetShown(floatingMoney, true);
    if (floatingMoneyText) floatingMoneyText->color = red;
    floatMoney = true;
    float distance = floatingMoney ? eng::Distance(floatingMoney->transform.position(), moneyTextPos) : 0;
    lossLabelSpeed_ = std::max(kLossLabelSpeed, distance / kLossLabelFlight);
    Invoke("LoseStep1", 1.f);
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
    int left = state::SubtractIntFloorZero(*engine().prefs, state::key::Money, kMoneyDefault, amount);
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
