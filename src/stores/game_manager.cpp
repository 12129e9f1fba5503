#include "stores/game_manager.h"

#include "audio/audio_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "stores/blender01.h"
#include "state/scene_index.h"

namespace {
constexpr float kKasaMaxScale = 1.2f;
constexpr float kKasaStep = 0.02f;
constexpr float kCashShrink = 0.005f;

}  // namespace

gameManager::gameManager() {
    Bind("CheckIfOff", [this] { CheckIfOff(); });
    Bind("MakeMoneyTextWhite", [this] { MakeMoneyTextWhite(); });
    Bind("SetCounters", [this] { SetCounters(); });
    Bind("IncreaseLemon", [this] { IncreaseLemon(); });
    Bind("DecreaseLemon", [this] { DecreaseLemon(); });
    Bind("IncreaseBlueberry", [this] { IncreaseBlueberry(); });
    Bind("DecreaseBlueberry", [this] { DecreaseBlueberry(); });
    Bind("IncreaseOrange", [this] { IncreaseOrange(); });
    Bind("DecreaseOrange", [this] { DecreaseOrange(); });
    Bind("PullFruitsPanel", [this] { PullFruitsPanel(); });
    Bind("ShowCity", [this] { ShowCity(); });
    Bind("HideCity", [this] { HideCity(); });
    Bind("GoToCity", [this] { GoToCity(); });
}

void gameManager::Start() {
    audioManager = FindObjectOfType<AudioManager>();
    blender = FindObjectOfType<blender01>();
    DragOffset = {dragOffsetX, dragOffsetY, 0};
    if (MoneyUiText) MoneyUiText->text = std::to_string(engine().prefs->GetInt("Money", 10));
    FillPricePanel();
    SetCounters();
    Invoke("CheckIfOff", 2.f);
}

void gameManager::PlaySound(const std::string& name) {
    if (audioManager) audioManager->PlaySound(name);
}

// ---------------------------------------------------------------- touch input

void gameManager::Update(float) {
    eng::Input& input = engine().input;
    if (input.touchCount() == 0) return;
    const eng::Touch& touch = input.GetTouch(0);
    eng::Camera* cam = engine().mainCamera();
    if (!cam) return;

    if (touch.phase == eng::TouchPhase::Began) {
        eng::Vec3 world = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
        eng::Collider2D* hit = engine().OverlapPoint(world);
        eng::GameObject* target = hit ? hit->gameObject : nullptr;
        if (!target) return;
        if (target == Cups && cup) {
            objectToMove = cup;
            cup->transform.SetPosition(Cups->transform.position());
            cup->SetActive(true);
            PlaySound("interact");
        } else if (target == lemonCup || target == blueberryCup || target == orangeCup) {
            objectToMove = target;
            firstPos = target->transform.position();
            released = false;
            PlaySound("interact");
        } else if (target == money1) {
            CollectCash(1);
        } else if (target == money2) {
            CollectCash(2);
        } else if (target == money3) {
            CollectCash(3);
        }
        return;
    }

    if (touch.phase == eng::TouchPhase::Moved || touch.phase == eng::TouchPhase::Stationary) {
        if (!objectToMove) return;
        touchPos = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 10});
        dragObject = true;
        return;
    }

    // Ended.
    dragObject = false;
    if (!objectToMove) return;
    if (objectToMove == cup) {
        // An empty cup the blender did not take goes back to the stack.
        cup->SetActive(false);
        objectToMove = nullptr;
    } else {
        released = true;
    }
}

// ---------------------------------------------------------------- movement

void gameManager::FixedUpdate(float t) {
    if (dragObject && objectToMove) {
        eng::Vec3 p = objectToMove->transform.position();
        objectToMove->transform.SetPosition(eng::Lerp(p, touchPos + DragOffset, eng::Clamp01(dragSeed * t)));
    }
    if (released && objectToMove) {
        eng::Vec3 p = objectToMove->transform.position();
        if (p != firstPos) {
            objectToMove->transform.SetPosition(eng::Lerp(p, firstPos, eng::Clamp01(dragSeed * t * 10)));
        } else {
            objectToMove = nullptr;
            released = false;
        }
    }
    for (int i = 1; i <= 3; ++i) {
        CashSpot s = Spot(i);
        if (!*s.pulling || !s.money || !kasa) continue;
        eng::Vec3 p = s.money->transform.position();
        eng::Vec3 target = kasa->transform.position();
        if (p != target) {
            s.money->transform.SetPosition(eng::Lerp(p, target, eng::Clamp01(pullMoneySpeed * t)));
            s.money->transform.localScale.x -= kCashShrink;
            s.money->transform.localScale.y -= kCashShrink;
        } else {
            s.money->SetActive(false);
            *s.pulling = false;
            scaleKasa = true;
            scaleUp = true;
        }
    }
    if (scaleKasa && kasa) {
        switch (eng::PulseStep(kasa->transform.localScale, scaleUp, kKasaMaxScale, kKasaStep, kKasaStep)) {
            case eng::Pulse::AtTop: scaleUp = false; break;
            case eng::Pulse::AtBottom: scaleKasa = false; break;
            default: break;
        }
    }
}

// ---------------------------------------------------------------- cash

gameManager::CashSpot gameManager::Spot(int index) {
    switch (index) {
        case 1:
            return {money1, moneyEffect1, floatingMoney1, floatingMoneyText1, &pullMoney1};
        case 2:
            return {money2, moneyeffect2, floatingMoney2, floatingMoneyText2, &pullMoney2};
        default:
            return {money3, moneyeffect3, floatingMoney3, floatingMoneyText3, &pullMoney3};
    }
}

void gameManager::CollectCash(int index) {
    CashSpot s = Spot(index);
    // Cash on its way to the register is already banked; a second tap must not pay again.
    if (*s.pulling) return;
    eng::SetShown(s.effect, false);
    eng::SetShown(s.label, false);
    *s.pulling = true;
    if (MoneyUiText) MoneyUiText->color = green;
    // The spot always writes a whole number; anything else would bank nothing.
    if (s.text)
        if (auto amount = eng::ParseInt(s.text->text)) AddMoney(*amount);
    PlaySound("collectMoney");
}

void gameManager::AddMoney(int money) {
    int total = eng::SaturatingAdd(money, engine().prefs->GetInt("Money", 10));
    if (MoneyUiText) MoneyUiText->text = std::to_string(total);
    engine().prefs->SetInt("Money", total);
    Invoke("CheckIfOff", 3.f);
    Invoke("MakeMoneyTextWhite", 1.5f);
}

void gameManager::MakeMoneyTextWhite() {
    if (MoneyUiText) MoneyUiText->color = white;
}

// ---------------------------------------------------------------- prices

void gameManager::FillPricePanel() {
    struct Row {
        const char* key;
        eng::Text* label;
        eng::Slider* gauge;
    };
    const Row rows[] = {{"pLemon1", lemonPriceText, lemonSlider},
                        {"pBlueberry1", blueberryPriceText, blueberrySlider},
                        {"pOrange1", orangePriceText, orangeSlider}};
    for (const Row& r : rows) {
        int price = engine().prefs->GetInt(r.key, 3);
        if (r.label) r.label->text = std::to_string(price) + " $";
        if (r.gauge) r.gauge->SetValue(static_cast<float>(price) + 1);
    }
    ColourGauge(lemonSlider, lemonFill);
    ColourGauge(blueberrySlider, blueberryFill);
    ColourGauge(orangeSlider, orangeFill);
}

void gameManager::ColourGauge(eng::Slider* gauge, eng::Image* fill) {
    if (!gauge || !fill) return;
    float v = gauge->value();
    if (v == 2 || v == 6)
        fill->color = red;
    else if (v == 3 || v == 5)
        fill->color = yellow;
    else if (v == 4)
        fill->color = green;
}

void gameManager::ChangePrice(const std::string& key, int delta) {
    int price = engine().prefs->GetInt(key, 3);
    if (delta > 0 && price > 4) return;
    if (delta < 0 && price < 2) return;
    PlaySound("button");
    engine().prefs->SetInt(key, price + delta);
    FillPricePanel();
}

void gameManager::IncreaseLemon() { ChangePrice("pLemon1", +1); }
void gameManager::DecreaseLemon() { ChangePrice("pLemon1", -1); }
void gameManager::IncreaseBlueberry() { ChangePrice("pBlueberry1", +1); }
void gameManager::DecreaseBlueberry() { ChangePrice("pBlueberry1", -1); }
void gameManager::IncreaseOrange() { ChangePrice("pOrange1", +1); }
void gameManager::DecreaseOrange() { ChangePrice("pOrange1", -1); }

void gameManager::PullFruitsPanel() {
    PlaySound("button");
    if (fruitsPanel) fruitsPanel->SetActive(!fruitsPanel->activeSelf());
}

// ---------------------------------------------------------------- stock

void gameManager::SetCounters() {
    struct Row {
        const char* key;
        eng::Text* first;
        eng::Text* second;
        eng::GameObject* mark;
        bool* isThere;
    };
    const Row rows[] = {{"cLemon", lemonCount1, lemonCount2, lemonX, &isThereLemon},
                        {"cBlueberry", blueberryCount1, blueberryCount2, blueberryX, &isThereBlueberry},
                        {"cOrange", orangeCount1, orangeCount2, orangeX, &isThereOrange}};
    for (const Row& r : rows) {
        std::string shown = std::to_string(engine().prefs->GetInt(r.key, 5));
        if (r.first) r.first->text = shown;
        if (r.second) r.second->text = shown;
    }
    for (const Row& r : rows) {
        bool empty = engine().prefs->GetInt(r.key, 5) <= 0;
        if (r.first) r.first->color = empty ? red : black;
        if (r.second) r.second->color = empty ? red : white;
        eng::SetShown(r.mark, empty);
        *r.isThere = !empty;
    }
}

void gameManager::CheckIfOff() {
    if (isThereOrange || isThereBlueberry || isThereLemon) return;
    if (eng::IsShown(lemonCup) || eng::IsShown(blueberryCup) || eng::IsShown(orangeCup)) return;
    if (blender && (eng::IsShown(blender->lemonEmpty) || eng::IsShown(blender->blueberryEmpy) || eng::IsShown(blender->orangeEmpty))) return;
    if (eng::IsShown(money1) || eng::IsShown(money2) || eng::IsShown(money3)) return;
    time().timeScale = 0;
    eng::SetShown(endPanel, true);
    if (audioManager) audioManager->PlayEnd();
}

// ---------------------------------------------------------------- leaving

void gameManager::ShowCity() {
    PlaySound("button");
    eng::SetShown(cityPanel, true);
}

void gameManager::HideCity() {
    PlaySound("button");
    eng::SetShown(cityPanel, false);
}

void gameManager::GoToCity() {
    time().timeScale = 1;
    PlaySound("button");
    engine().LoadScene(state::ToInt(state::SceneIndex::City));
}
