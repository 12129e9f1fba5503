#include "stores/juice_counter.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/graphic.h"
#include "state/money.h"
#include "stores/ingredient_blender.h"

namespace {
constexpr float kKasaStep = 0.02f;
constexpr float kCashShrink = 0.01f;
// A piece flying back this close to its place is there.
constexpr float kHomeDistance = 0.004f;
constexpr float kArrowOpen = 180.f;  // the tab's arrow points up while the strip is down

eng::Color GaugeColour(const JuiceCounter& c, state::GaugeColour colour, eng::Color current) {
    switch (colour) {
        case state::GaugeColour::Red:
            return c.red;
        case state::GaugeColour::Yellow:
            return c.yellow;
        case state::GaugeColour::Green:
            return c.green;
        case state::GaugeColour::Unchanged:
            break;
    }
    return current;
}
}  // namespace

JuiceCounter::JuiceCounter(int store) : row(*state::FindStoreRow(store)) {
    Bind("CheckIfOff", [this] { CheckIfOff(); });
    Bind("MakeMoneyTextWhite", [this] { MakeMoneyTextWhite(); });
    Bind("SetCounters", [this] { SetCounters(); });
    Bind("PullFruitsPanel", [this] { PullFruitsPanel(); });
    Bind("ShowGoToCityButton", [this] { ShowGoToCityButton(); });
    Bind("HideGoToCityButton", [this] { HideGoToCityButton(); });
    Bind("GoToCity", [this] { GoToCity(); });
    for (int i = 0; i < 3; ++i) {
        const std::string name(row.buttonFruit[i]);
        Bind("Increase" + name, [this, i] { ChangePrice(i, +1); });
        Bind("Decrease" + name, [this, i] { ChangePrice(i, -1); });
    }
}

void JuiceCounter::Start() {
    audioManager = FindObjectOfType<AudioManager>();
    blender = FindObjectOfType<IngredientBlender>();
    DragOffset = {dragOffsetX, dragOffsetY, 0};
    for (eng::Slider* s : slider)
        if (s) s->SetRange(s->minValue, static_cast<float>(row.gaugeMax));
    if (moneyText) moneyText->text = std::to_string(engine().prefs->GetInt(state::key::Money, row.counterMoneyDefault));
    FillPricePanel();
    SetCounters();
    Invoke("CheckIfOff", 2.f);
}

void JuiceCounter::PlaySound(const char* name) {
    if (audioManager) audioManager->PlaySound(name);
}

int JuiceCounter::Stock(int i) const { return engine().prefs->GetInt(state::StockKeyOf(row, i), row.stock[i].counter); }

// ---------------------------------------------------------------- touch input

void JuiceCounter::Update(float) {
    // Whoever opened or closed the price strip, its tab's arrow shows where it goes next.
    if (pricesTabArrow && fruitsPanel) pricesTabArrow->transform.rotation = fruitsPanel->activeSelf() ? kArrowOpen : 0;
    eng::Input& input = engine().input;
    if (input.touchCount() == 0) return;
    const eng::Touch& touch = input.GetTouch(0);
    eng::Camera* cam = engine().mainCamera();
    if (!cam) return;

    switch (touch.phase) {
        case eng::TouchPhase::Began:
            BeginTouch(cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}));
            return;
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary:
            if (!objectToMove) return;
            touchPos = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 10});
            dragObject = true;
            return;
        case eng::TouchPhase::Ended:
            break;
    }
    const bool wasDragging = dragObject;
    dragObject = false;
    if (!objectToMove) return;
    if (!objectToMove->activeSelf()) {  // the blender or a customer took it
        SetCarried(objectToMove, false);
        return;
    }
    if (wasDragging && !released) {
        // Where the finger let go, so a flick counts even if the piece lagged behind.
        touchPos = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 10});
        objectToMove->transform.SetPosition(touchPos + DragOffset);
        landing_ = true;
        landed_ = false;
        return;
    }
    FinishRelease();
}

void JuiceCounter::BeginTouch(eng::Vec3 world) {
    eng::Collider2D* hit = engine().OverlapPoint(world);
    eng::GameObject* target = hit ? hit->gameObject : nullptr;
    if (!target) return;
    if (target == Cups) return PickUp(cup, Cups);
    if (target == sugarBag) return PickUp(sugar, sugarBag);
    if (target == iceMachine) return PickUp(ice, iceMachine);
    if (target == water) return PickUpReturning(water);
    for (int i = 0; i < 3; ++i) {
        if (target != basket[i]) continue;
        // An empty basket hands out nothing.
        if (isThere[i]) PickUp(fruit[i], basket[i]);
        return;
    }
    for (const auto& cups : readyCup)
        for (eng::GameObject* c : cups)
            if (target == c) return PickUpReturning(c);
    for (int n = 0; n < row.spots; ++n)
        if (target == money[n]) return CollectCash(n);
}

// A new piece ends whatever the last one was still doing: a piece flying back lands at its
// place at once, and one resting after a flick is let go.
void JuiceCounter::EndReturn() {
    if (landing_) {
        landing_ = false;
        FinishRelease();
    }
    if (released && objectToMove) {
        objectToMove->transform.SetPosition(firstPos);
        Arrive();
    }
    if (objectToMove) SetCarried(objectToMove, false);
    released = false;
    objectToMove = nullptr;
}

// A piece in the hand is drawn above everything, the top bar too.
void JuiceCounter::SetCarried(eng::GameObject* piece, bool carried) {
    for (auto& c : piece->components())
        if (auto* g = dynamic_cast<eng::Graphic*>(c.get())) g->overlay = carried;
}

// On its way back a piece must not serve a customer or fill the blender it passes.
void JuiceCounter::SetTouchable(eng::GameObject* piece, bool touchable) {
    if (auto* c = piece->GetComponent<eng::Collider2D>()) c->enabled = touchable;
}

void JuiceCounter::Arrive() {
    SetTouchable(objectToMove, true);
    SetCarried(objectToMove, false);
}

void JuiceCounter::PickUp(eng::GameObject* piece, eng::GameObject* source) {
    if (!piece || !source) return;
    EndReturn();
    objectToMove = piece;
    piece->transform.SetPosition(source->transform.position());
    piece->SetActive(true);
    SetCarried(piece, true);
    PlaySound("interact");
}

void JuiceCounter::PickUpReturning(eng::GameObject* piece) {
    EndReturn();
    firstPos = piece->transform.position();
    objectToMove = piece;
    released = false;
    SetCarried(piece, true);
    PlaySound("interact");
}

bool JuiceCounter::Returns(const eng::GameObject* piece) const {
    if (piece == water) return true;
    for (const auto& cups : readyCup)
        for (const eng::GameObject* c : cups)
            if (piece == c) return true;
    return false;
}

void JuiceCounter::FinishRelease() {
    if (!objectToMove || !objectToMove->activeSelf()) return;
    if (Returns(objectToMove)) {
        released = true;
        return;
    }
    // The empty cup, ice, sugar or a fruit goes back to its source; no stock is used.
    SetCarried(objectToMove, false);
    objectToMove->SetActive(false);
    objectToMove = nullptr;
}

// ---------------------------------------------------------------- movement

void JuiceCounter::FixedUpdate(float t) {
    if (landing_) {
        // The step after the release only lets the triggers see the piece where it landed.
        if (landed_) {
            landing_ = false;
            FinishRelease();
        } else {
            landed_ = true;
        }
    }
    // A released piece no longer follows the finger, even while the finger stays down.
    if (dragObject && objectToMove && !landing_ && !released) {
        eng::Vec3 p = objectToMove->transform.position();
        objectToMove->transform.SetPosition(eng::Lerp(p, touchPos + DragOffset, eng::Clamp01(dragSeed * t)));
    }
    if (released && objectToMove) {
        eng::Vec3 p = objectToMove->transform.position();
        if (p != firstPos) {
            SetTouchable(objectToMove, false);
            eng::Vec3 next = eng::Lerp(p, firstPos, eng::Clamp01(returnSeed * t));
            objectToMove->transform.SetPosition(eng::Distance(next, firstPos) < kHomeDistance ? firstPos : next);
        } else {
            Arrive();
            objectToMove = nullptr;
            released = false;
        }
    }
    for (int n = 0; n < row.spots; ++n) {
        if (!pullMoney[n] || !money[n] || !kasa) continue;
        eng::Transform& cash = money[n]->transform;
        if (flightTime[n] < duration) {
            // Each step blends from where the cash is now, so it speeds up and lands on time.
            cash.SetPosition(
                eng::Lerp(cash.position(), kasa->transform.position(), eng::Clamp01(flightTime[n] / duration)));
            cash.localScale.x -= kCashShrink;
            cash.localScale.y -= kCashShrink;
            flightTime[n] += t;
        } else {
            cash.SetPosition(kasa->transform.position());
            money[n]->SetActive(false);
            pullMoney[n] = false;
            scaleKasa = true;
            scaleUp = true;
        }
    }
    if (scaleKasa && kasa) {
        switch (eng::PulseStep(kasa->transform.localScale, scaleUp, row.registerTop, kKasaStep, kKasaStep,
                               row.registerBottom)) {
            case eng::Pulse::AtTop:
                scaleUp = false;
                break;
            case eng::Pulse::AtBottom:
                scaleKasa = false;
                break;
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------- cash

void JuiceCounter::CollectCash(int n) {
    // Cash on its way to the register is banked already; a second tap must not pay again.
    if (pullMoney[n]) return;
    flightTime[n] = 0;
    eng::SetShown(moneyEffect[n], false);
    pullMoney[n] = true;
    if (floatingMoney[n]) floatingMoney[n]->gameObject->SetActive(false);
    if (moneyText) moneyText->color = green;
    if (floatingMoney[n])
        if (auto amount = eng::ParseInt(floatingMoney[n]->text)) AddMoney(*amount);
    PlaySound("collectMoney");
}

void JuiceCounter::AddMoney(int amount) {
    const int total = state::AddInt(*engine().prefs, state::key::Money, row.counterMoneyDefault, amount);
    if (moneyText) moneyText->text = std::to_string(total);
    Invoke("CheckIfOff", 3.f);
    Invoke("MakeMoneyTextWhite", 1.5f);
}

void JuiceCounter::MakeMoneyTextWhite() {
    if (moneyText) moneyText->color = white;
}

// ---------------------------------------------------------------- prices

void JuiceCounter::FillPricePanel() {
    for (int i = 0; i < 3; ++i) {
        const int price = engine().prefs->GetInt(state::PriceKeyOf(row, i), row.defaultPrice);
        if (priceText[i]) priceText[i]->text = std::to_string(price) + " $";
        if (slider[i]) slider[i]->SetValue(static_cast<float>(state::GaugeValueOf(row, price)));
    }
    for (int i = 0; i < 3; ++i) {
        if (!fill[i]) continue;
        const int price = engine().prefs->GetInt(state::PriceKeyOf(row, i), row.defaultPrice);
        fill[i]->color = GaugeColour(*this, state::GaugeColourAt(row, price), fill[i]->color);
    }
}

void JuiceCounter::ChangePrice(int i, int delta) {
    const std::string key = state::PriceKeyOf(row, i);
    const int price = engine().prefs->GetInt(key, row.defaultPrice);
    if (delta > 0 ? !state::MayIncrease(row, price) : !state::MayDecrease(row, price)) return;
    PlaySound("button");
    engine().prefs->SetInt(key, price + delta);
    FillPricePanel();
}

void JuiceCounter::PullFruitsPanel() {
    PlaySound("button");
    if (fruitsPanel) fruitsPanel->SetActive(!fruitsPanel->activeSelf());
}

// ---------------------------------------------------------------- stock

void JuiceCounter::SetCounters() {
    for (int i = 0; i < 3; ++i)
        if (count[i]) count[i]->text = std::to_string(Stock(i));
    for (int i = 0; i < 3; ++i) {
        const bool empty = Stock(i) <= 0;
        if (count[i]) count[i]->color = empty ? red : white;
        eng::SetShown(outOfStock[i], empty);
        isThere[i] = !empty;
    }
}

void JuiceCounter::CheckIfOff() {
    for (bool there : isThere)
        if (there) return;
    if (blender && (!blender->pos1Empty || !blender->pos2Empty || !blender->pos3Empty)) return;
    // The last fruit is in the blender: that juice is still to be served.
    if (blender && blender->HoldsFruit()) return;
    for (int n = 0; n < row.spots; ++n)
        if (eng::IsShown(money[n])) return;
    time().timeScale = 0;
    eng::SetShown(endPanel, true);
    if (audioManager) audioManager->PlayEnd();
}

// ---------------------------------------------------------------- leaving

void JuiceCounter::ShowGoToCityButton() {
    PlaySound("button");
    eng::SetShown(goToCityPanel, true);
}

void JuiceCounter::HideGoToCityButton() {
    PlaySound("button");
    eng::SetShown(goToCityPanel, false);
}

void JuiceCounter::GoToCity() {
    time().timeScale = 1;
    PlaySound("button");
    engine().LoadScene(state::ToInt(state::SceneIndex::City));
}
