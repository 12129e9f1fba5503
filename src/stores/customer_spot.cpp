#include "stores/customer_spot.h"

#include <algorithm>
#include <climits>
#include <string>

#include "audio/audio_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "state/money.h"
#include "stores/ingredient_blender.h"

namespace {
constexpr float kPulseTop = 1.2f;
constexpr float kPulseStep = 0.02f;

eng::Vec3 ToScreen(const eng::Engine& e, eng::Vec3 world) {
    eng::Camera* cam = e.mainCamera();
    eng::Vec3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y, 0};
}
}  // namespace

CustomerSpot::CustomerSpot(int store) : row(*state::FindStoreRow(store)) {
    Bind("SpawnOrder", [this] { SpawnOrder(); });
    Bind("SetBubble", [this] { SetBubble(); });
    Bind("SetFruit", [this] { SetFruit(); });
    Bind("SetTimer", [this] { SetTimer(); });
    Bind("LoseStep1", [this] { LoseStep1(); });
}

void CustomerSpot::PlaySound(const char* name) {
    if (audioManager) audioManager->PlaySound(name);
}

int CustomerSpot::Price(int i) const { return engine().prefs->GetInt(state::PriceKeyOf(row, i), row.defaultPrice); }

void CustomerSpot::Start() {
    blender02 = FindObjectOfType<IngredientBlender>();
    audioManager = FindObjectOfType<AudioManager>();
    if (MoneyUiText) {
        eng::Vec3 p = MoneyUiText->transform().position();
        moneyTextPos = {p.x, p.y, 0};
    }
    offset = {offsetX, offsetY, 0};
    if (money) moneyPlace = money->transform.position();
    if (timeSlider) timeSlider->SetRange(timeSlider->minValue, row.patience);
    WhenToSpawn();
}

// ---------------------------------------------------------------- the cycle

void CustomerSpot::WhenToSpawn() {
    long long sum = 0;
    for (int i = 0; i < 3; ++i) sum += Price(i);
    const state::SpawnWindow wait = state::SpawnWaitFor(row, sum);
    timeForNext = static_cast<int>(std::clamp<long long>(sum - row.spawnSubtract, INT_MIN, INT_MAX));
    Invoke("SpawnOrder", static_cast<float>(engine().random.Range(wait.minInclusive, wait.maxExclusive)));
}

void CustomerSpot::SpawnOrder() {
    if (eng::IsShown(money)) {
        // The last customer's cash is still on the counter.
        Invoke("SpawnOrder", 3.f);
        return;
    }
    randomChar = engine().random.Range(1, 4);
    currentCharacter = character[randomChar - 1];
    eng::SetShown(currentCharacter, true);
    PlaySound("clientArrive");
    Invoke("SetBubble", 0.5f);
}

void CustomerSpot::SetBubble() {
    eng::SetShown(thinking, true);
    eng::SetShown(bubble, true);
    Invoke("SetFruit", 2.f);
}

int CustomerSpot::OrderForRoll(int r, int weight1, int weight2) {
    if (r <= weight1) return 1;
    if (static_cast<long long>(r) > static_cast<long long>(weight1) + weight2) return 3;
    return 2;
}

void CustomerSpot::SetFruit() {
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        chanceFor[i] = state::OrderWeight(row, Price(i));
        sum += chanceFor[i];
    }
    randomOrder = engine().random.Range(1, sum + 1);
    choosedFruit = OrderForRoll(randomOrder, chanceFor[0], chanceFor[1]);
    const int f = choosedFruit - 1;
    currentfruit = icon[f];
    neededCup = readyCup[f];
    for (eng::GameObject* other : icon)
        if (other != currentfruit) eng::SetShown(other, false);
    eng::SetShown(thinking, false);
    eng::SetShown(currentfruit, true);
    // What this customer pays, whatever the price becomes while they wait.
    if (floatingMoneyText) floatingMoneyText->text = std::to_string(Price(f));
    PlaySound("bubble");
    SetTimer();
}

void CustomerSpot::SetTimer() {
    if (floatingMoneyText) floatingMoneyText->color = white;
    if (!timeSlider) return;
    if (sliderPos) timeSlider->gameObject->transform.SetPosition(ToScreen(engine(), sliderPos->position()));
    timeSlider->SetValue(timeSlider->maxValue);
    if (sliderFill) sliderFill->color = green;
    timeSlider->gameObject->SetActive(true);
    startTimer = true;
}

void CustomerSpot::Update(float deltaTime) {
    if (!startTimer || !timeSlider) return;
    if (!(timeSlider->value() > timeSlider->minValue)) {
        startTimer = false;
        LoseClient();
        return;
    }
    timeSlider->SetValue(timeSlider->value() - deltaTime);
    if (!sliderFill) return;
    const float v = timeSlider->value();
    const float m = timeSlider->maxValue;
    if (v > 15 - m / 3)
        sliderFill->color = green;
    else if (v > m / 3)
        sliderFill->color = yellow;
    else
        sliderFill->color = red;
}

// ---------------------------------------------------------------- delivery

void CustomerSpot::OnTriggerEnter2D(eng::Collider2D* other) {
    eng::GameObject* x = other ? other->gameObject : nullptr;
    if (!x || choosedFruit == 0) return;
    int position = -1;
    for (int p = 0; p < 3; ++p)
        if (neededCup[p] == x) position = p;
    if (position < 0) return;  // another juice, or no order open
    x->SetActive(false);
    PlaySound("deliveredCup");
    if (blender02) blender02->EmptyPos(position + 1);
    AfterDelivering(choosedFruit - 1);
}

void CustomerSpot::PlaceLabelAtCash() {
    if (!floatingMoney || !money) return;
    floatingMoney->transform.SetPosition(ToScreen(engine(), money->transform.position() + offset));
}

void CustomerSpot::AfterDelivering(int f) {
    neededCup = {};
    choosedFruit = 0;
    for (eng::GameObject* o : {currentfruit, currentCharacter, bubble}) eng::SetShown(o, false);
    state::AddInt(*engine().prefs, state::SoldKeyOf(row, f), 0, 1);
    currentfruit = nullptr;
    currentCharacter = nullptr;
    if (money) {
        money->transform.localScale = {1, 1, 1};
        money->transform.SetPosition(moneyPlace);
    }
    // The label now shows what is owed; a penalty still flying from an earlier loss stops here.
    floatMoney = false;
    PlaceLabelAtCash();
    if (floatingMoneyText) floatingMoneyText->color = white;
    for (eng::GameObject* o : {floatingMoney, moneyEffect, money}) eng::SetShown(o, true);
    startTimer = false;
    if (timeSlider) timeSlider->gameObject->SetActive(false);
    WhenToSpawn();
}

// ---------------------------------------------------------------- loss

void CustomerSpot::LoseClient() {
    neededCup = {};
    choosedFruit = 0;
    for (eng::GameObject* o : {currentfruit, currentCharacter, bubble}) eng::SetShown(o, false);
    currentfruit = nullptr;
    currentCharacter = nullptr;
    if (timeSlider) timeSlider->gameObject->SetActive(false);
    PlaySound("clientWent");
    if (floatingMoneyText) floatingMoneyText->text = std::to_string(row.penalty);
    PlaceLabelAtCash();
    eng::SetShown(floatingMoney, true);
    if (floatingMoneyText) floatingMoneyText->color = red;
    floatMoney = true;
    Invoke("LoseStep1", row.lossDelay);
}

void CustomerSpot::FixedUpdate(float t) {
    if (floatMoney && floatingMoney && MoneyUiText) {
        eng::Transform& label = floatingMoney->transform;
        if (label.position().y < MoneyUiText->transform().position().y) {
            label.SetPosition(eng::MoveTowards(label.position(), moneyTextPos, row.penaltyLabelSpeed * t));
        } else {
            floatMoney = false;
            floatingMoney->SetActive(false);
            MoneyUiText->color = red;
            scaleMoneyText = true;
            scaleMoneyUp = true;
        }
    }
    if (scaleMoneyText && MoneyUiText) {
        switch (eng::PulseStep(MoneyUiText->transform().localScale, scaleMoneyUp, kPulseTop, kPulseStep, kPulseStep)) {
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

void CustomerSpot::LoseStep1() {
    if (!floatingMoneyText) return;
    if (auto amount = eng::ParseInt(floatingMoneyText->text)) LoseMoney(*amount);
}

void CustomerSpot::LoseMoney(int amount) {
    const int left = state::SubtractIntFloorZero(*engine().prefs, state::key::Money, row.penaltyMoneyDefault, amount);
    if (MoneyUiText) MoneyUiText->text = std::to_string(left);
    PlaySound("loseMoney");
    // A label still on its way finishes its flight, so the money turns red from every spot.
    if (!floatMoney) eng::SetShown(floatingMoney, false);
    if (MoneyUiText) {
        MoneyUiText->transform().localScale = {1, 1, 1};
        MoneyUiText->color = white;
    }
    WhenToSpawn();
}
