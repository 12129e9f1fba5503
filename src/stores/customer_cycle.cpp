#include "stores/customer_cycle.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "audio/audio_manager.h"
#include "engine/camera.h"
#include "state/money.h"
#include "stores/reactions.h"
#include "stores/store_counter.h"

namespace {
constexpr float kPulseTop = 1.2f;
constexpr float kPulseStep = 0.02f;
constexpr int kSoldDefault = 0;

using Wide = std::int64_t;
int Saturate(Wide v) { return static_cast<int>(std::clamp<Wide>(v, INT_MIN, INT_MAX)); }
}  // namespace

namespace stores {
// Splits the rolls from 1 to the weight sum into three bands. With weights 5, 3 and 1, rolls 1 to
// 5 give 0, 6 to 8 give 1 and 9 gives 2. The second bound is added in 64 bits so large weights
// cannot wrap.
int OrderForRoll(int r, int weight0, int weight1) {
    if (r <= weight0) return 0;
    if (Wide{r} <= Wide{weight0} + weight1) return 1;
    return 2;
}

// Depth is dropped so that screen positions can equal moneyTextPos, which also has z 0;
// FixedUpdate ends the label's flight on that equality. Without a main camera the world position's
// x and y are used as they are.
eng::Vec3 ToScreen(const eng::Engine& e, eng::Vec3 world) {
    eng::Camera* cam = e.mainCamera();
    eng::Vec3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y, 0};
}
}  // namespace stores

const CustomerCycle* CustomerCycle::OwnerOfCashLabel(const eng::Engine& e, const eng::Text* label) {
    if (!label) return nullptr;
    // Hidden spots too: a tutorial hides the spot while its cash waits on the counter.
    for (const CustomerCycle* spot : e.FindObjectsOfTypeIncludingHidden<CustomerCycle>())
        if (spot->floatingMoneyText == label) return spot;
    return nullptr;
}

CustomerCycle::CustomerCycle(const state::StoreRow& storeRow) : row(storeRow) {}

void CustomerCycle::PlaySound(const char* name) {
    if (audioManager) audioManager->PlaySound(name);
}

int CustomerCycle::Price(int i) const { return engine().prefs->GetInt(state::PriceKeyOf(row, i), row.defaultPrice); }

void CustomerCycle::StartCycle() {
    audioManager = FindObjectOfType<AudioManager>();
    reaction_ = gameObject->GetComponent<CustomerReaction>();
    if (MoneyUiText) {
        eng::Vec3 p = MoneyUiText->transform().position();
        moneyTextPos = {p.x, p.y, 0};
    }
    offset = {offsetX, offsetY, 0};
    if (money) moneyPlace = money->transform.position();
    WhenToSpawn();
}

// ---------------------------------------------------------------- the cycle

void CustomerCycle::WhenToSpawn() {
    // Summed wide: a save may hold any integer as a price.
    const Wide sum = Wide{Price(0)} + Price(1) + Price(2);
    timeForNext = Saturate(sum - row.spawnSubtract);
    const state::SpawnWindow wait = state::SpawnWaitFor(row, sum);
    Invoke("SpawnOrder", static_cast<float>(engine().random.Range(wait.minInclusive, wait.maxExclusive)));
}

void CustomerCycle::SpawnOrder() {
    if (eng::IsShown(money)) {
        // The last customer's cash is still on the counter.
        Invoke("SpawnOrder", 3.f);
        return;
    }
    if (reaction_) reaction_->Stop();
    randomChar = engine().random.Range(1, CharacterCount() + 1);
    currentCharacter = Character(randomChar);
    eng::SetShown(currentCharacter, true);
    PlaySound("clientArrive");
    Invoke("SetBubble", 0.5f);
}

void CustomerCycle::SetBubble() {
    eng::SetShown(thinking, true);
    eng::SetShown(bubble, true);
    Invoke("SetFruit", 2.f);
}

void CustomerCycle::SetFruit() {
    std::array<int, 3> weights{};
    Wide sum = 0;
    for (int i = 0; i < 3; ++i) {
        weights[i] = state::OrderWeight(row, Price(i));
        sum += weights[i];
    }
    randomOrder = engine().random.Range(1, Saturate(sum + 1));
    const int f = stores::OrderForRoll(randomOrder, weights[0], weights[1]);
    OpenOrder(f, weights);
    const std::array<eng::GameObject*, 3> icons = Icons();
    currentfruit = icons[f];
    for (eng::GameObject* icon : icons)
        if (icon != currentfruit) eng::SetShown(icon, false);
    eng::SetShown(thinking, false);
    eng::SetShown(currentfruit, true);
    // What this customer pays, whatever the price becomes while they wait.
    cashAmount_.Set(Price(f));
    PlaySound("bubble");
    SetTimer();
}

void CustomerCycle::SetTimer() {
    if (floatingMoneyText) floatingMoneyText->color = white;
    // Without a slider startTimer stays false, so the customer waits with no time limit.
    if (!timeSlider) return;
    if (sliderPos) timeSlider->gameObject->transform.SetPosition(stores::ToScreen(engine(), sliderPos->position()));
    timeSlider->SetValue(timeSlider->maxValue);
    if (sliderFill) sliderFill->color = green;
    timeSlider->gameObject->SetActive(true);
    startTimer = true;
}

// Runs down the patience bar. An empty bar is noticed on the update after the one that drained it,
// and startTimer is cleared before LoseClient so that the loss happens once.
void CustomerCycle::Update(float deltaTime) {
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

void CustomerCycle::PlaceLabelAtCash() {
    // The cash is always shown at its place on the counter; after a collection it lies
    // hidden in the register, which is no place for this spot's label to start from.
    if (floatingMoney) floatingMoney->transform.SetPosition(stores::ToScreen(engine(), moneyPlace + offset));
}

// The customer goes, served or not; the spot's patience bar goes with them.
void CustomerCycle::LeaveCounter() {
    CloseOrder();
    for (eng::GameObject* o : {currentfruit, currentCharacter, bubble}) eng::SetShown(o, false);
    currentfruit = nullptr;
    currentCharacter = nullptr;
    startTimer = false;
    if (timeSlider) timeSlider->gameObject->SetActive(false);
}

void CustomerCycle::Serve(int f) {
    if (reaction_) reaction_->Play(currentCharacter, true);
    LeaveCounter();
    state::AddInt(*engine().prefs, state::SoldKeyOf(row, f), kSoldDefault, 1);
    if (money) {
        money->transform.SetLocalScale({1, 1, 1});
        money->transform.SetPosition(moneyPlace);
    }
    // The label now shows what is owed; a penalty still flying from an earlier loss stops here.
    floatMoney = false;
    PlaceLabelAtCash();
    if (floatingMoneyText) floatingMoneyText->color = white;
    for (eng::GameObject* o : {floatingMoney, moneyEffect, money}) eng::SetShown(o, true);
    WhenToSpawn();
}

// ---------------------------------------------------------------- a lost customer

void CustomerCycle::LoseClient() {
    PlaySound("clientWent");
    if (reaction_) reaction_->Play(currentCharacter, false);
    LeaveCounter();
    cashAmount_.Set(row.penalty);
    PlaceLabelAtCash();
    eng::SetShown(floatingMoney, true);
    if (floatingMoneyText) floatingMoneyText->color = red;
    floatMoney = true;
    lossLabelSpeed_ = row.penaltyLabelSpeed;
    if (floatingMoney && row.penaltyLabelArrival > 0) {
        // From the farthest spot too, the label is there in time.
        const float distance = eng::Distance(floatingMoney->transform.position(), moneyTextPos);
        lossLabelSpeed_ = std::max(lossLabelSpeed_, distance / (row.penaltyLabelArrival * row.lossDelay));
    }
    Invoke("LoseStep1", row.lossDelay);
}

void CustomerCycle::FixedUpdate(float t) {
    // With less motion the loss stays over the spot until the money is taken.
    if (floatMoney && floatingMoney && !engine().lessMotion) {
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
        switch (eng::PulseStep(MoneyUiText->transform(), scaleMoneyUp, kPulseTop, kPulseStep, kPulseStep)) {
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

void CustomerCycle::LoseStep1() { LoseMoney(cashAmount_.value()); }

void CustomerCycle::LoseMoney(int amount) {
    state::SubtractFromKey(*engine().prefs, state::key::Money, amount, state::Reader::StoreSpots, row.number);
    PlaySound("loseMoney");
    // The money is taken: a label still on its way must not land later and redden the display.
    floatMoney = false;
    eng::SetShown(floatingMoney, false);
    if (MoneyUiText) {
        MoneyUiText->transform().SetLocalScale({1, 1, 1});
        MoneyUiText->color = white;
    }
    WhenToSpawn();
}
