#include "stores/spawn_idle01.h"

#include "audio/audio_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "state/money.h"

namespace {
constexpr int kPenalty = 1;                // what a customer who leaves unserved costs
constexpr float kLossLabelSpeed = 1300.f;  // screen pixels per second
constexpr float kPulseMax = 1.2f;
constexpr float kPulseStep = 0.02f;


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

int SpawnIdle01::Price(const char* key) const { return engine().prefs->GetInt(key, 3); }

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
    int t = Price("pLemon1") + Price("pBlueberry1") + Price("pOrange1");
    timeForNext = t;
    int seconds = engine().random.Range(SpawnDelayMin(t), SpawnDelayMaxExclusive(t));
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

std::string SpawnIdle01::OrderForRoll(int r, int lemonWeight, int blueberryWeight) {
    if (r <= lemonWeight) return "lemon";
    if (r <= lemonWeight + blueberryWeight) return "blueberry";
    return "orange";
}

void SpawnIdle01::SetFruit() {
    chanceForLemon = 6 - Price("pLemon1");
    chanceForBlueberry = 6 - Price("pBlueberry1");
    chanceForOrange = 6 - Price("pOrange1");
    int sum = chanceForLemon + chanceForBlueberry + chanceForOrange;
    randomOrder = engine().random.Range(1, sum + 1);
    neededTag = OrderForRoll(randomOrder, chanceForLemon, chanceForBlueberry);
    const char* priceKey = nullptr;
    if (neededTag == "lemon") {
        currentfruit = lemon;
        currentCup = lemonCup;
        priceKey = "pLemon1";
    } else if (neededTag == "blueberry") {
        currentfruit = blueberry;
        currentCup = blueberryCup;
        priceKey = "pBlueberry1";
    } else {
        currentfruit = orange;
        currentCup = orangeCup;
        priceKey = "pOrange1";
    }
    for (eng::GameObject* icon : {lemon, blueberry, orange})
        if (icon != currentfruit) eng::SetShown(icon, false);
    eng::SetShown(thinking, false);
    eng::SetShown(currentfruit, true);
    // What this customer pays, whatever the price becomes while they wait.
    if (floatingMoneyText) floatingMoneyText->text = std::to_string(Price(priceKey));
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
    if (floatingMoney && money)
        floatingMoney->transform.SetPosition(ToScreen(engine(), money->transform.position() + offset));
}

void SpawnIdle01::OnTriggerEnter2D(eng::Collider2D* other) {
    if (neededTag.empty() || !other || !other->gameObject->CompareTag(neededTag)) return;
    PlaySound("deliveredCup");
    eng::SetShown(currentCup, false);
    eng::SetShown(currentfruit, false);
    eng::SetShown(currentCharacter, false);
    eng::SetShown(bubble, false);
    const char* soldKey = currentfruit == orange      ? "soldOrange1"
                          : currentfruit == blueberry ? "soldBlueberry1"
                                                      : "soldLemon1";
    state::AddInt(*engine().prefs, soldKey, 0, 1);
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
    Invoke("LoseStep1", 1.f);
}

void SpawnIdle01::FixedUpdate(float t) {
    if (floatMoney && floatingMoney) {
        eng::Vec3 p = floatingMoney->transform.position();
        eng::Vec3 display = MoneyUiText ? MoneyUiText->transform().position() : moneyTextPos;
        if (p != display) {
            floatingMoney->transform.SetPosition(eng::MoveTowards(p, moneyTextPos, kLossLabelSpeed * t));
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
            case eng::Pulse::AtTop: scaleMoneyUp = false; break;
            case eng::Pulse::AtBottom:
                MoneyUiText->color = white;
                scaleMoneyText = false;
                break;
            default: break;
        }
    }
}

void SpawnIdle01::LoseStep1() {
    auto amount = floatingMoneyText ? eng::ParseInt(floatingMoneyText->text) : std::nullopt;
    LoseMoney(amount.value_or(0));
}

void SpawnIdle01::LoseMoney(int amount) {
    int left = state::SubtractIntFloorZero(*engine().prefs, "Money", 5, amount);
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
