#include "stores/juice_counter.h"

#include <string>

#include "engine/camera.h"
#include "engine/collider2d.h"
#include "stores/ingredient_blender.h"

namespace {
constexpr float kCashShrink = 0.01f;
// A piece flying back this close to its place is there.
constexpr float kHomeDistance = 0.004f;
}  // namespace

JuiceCounter::JuiceCounter(const state::StoreRow& storeRow) : StoreCounter(storeRow) {}

void JuiceCounter::Start() {
    blender = FindObjectOfType<IngredientBlender>();
    for (eng::Slider* s : slider)
        if (s) s->SetRange(s->minValue, static_cast<float>(row.gaugeMax));
    StartCounter();
}

int JuiceCounter::Stock(int i) const { return CounterStock(i); }

// ---------------------------------------------------------------- touch input

void JuiceCounter::Update(float) {
    PointTabArrow();
    eng::Input& input = engine().input;
    if (input.touchCount() == 0) return;
    const eng::Touch& touch = input.GetTouch(0);
    eng::Camera* cam = engine().mainCamera();
    if (!cam) return;

    switch (touch.phase) {
        case eng::TouchPhase::Began:
            BeginTouch(touch.position);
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

void JuiceCounter::BeginTouch(eng::Vec3 screen) {
    eng::Collider2D* hit = engine().pointer().WorldTargetAt(screen);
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
        RefuseIfOnCustomer(objectToMove);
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
            const eng::Vec3 scale = cash.localScale();
            cash.SetLocalScale({scale.x - kCashShrink, scale.y - kCashShrink, scale.z});
            flightTime[n] += t;
        } else {
            cash.SetPosition(kasa->transform.position());
            CashInRegister(money[n], pullMoney[n]);
        }
    }
    PulseRegister();
}

// ---------------------------------------------------------------- cash

void JuiceCounter::CollectCash(int n) {
    if (pullMoney[n]) return;
    flightTime[n] = 0;
    BankCash(pullMoney[n], moneyEffect[n], floatingMoney[n] ? floatingMoney[n]->gameObject : nullptr, floatingMoney[n]);
}

// ---------------------------------------------------------------- stock

void JuiceCounter::SetCounters() {
    for (int i = 0; i < 3; ++i)
        if (count[i]) count[i]->text = eng::NumberText(Stock(i));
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
    EndDay();
}

// ---------------------------------------------------------------- leaving

void JuiceCounter::ShowGoToCityButton() { ShowPanel(goToCityPanel, true); }
void JuiceCounter::HideGoToCityButton() { ShowPanel(goToCityPanel, false); }
