/*
 * Turns the first touch into cup drags and cash collection, and keeps the stock display and the
 * end-of-day check. A drag runs from PickUp through FollowFinger to a release, which waits in
 * releasePending_ until a physics step has seen the piece where it was dropped. SettleRelease then
 * hides an empty cup or sends a ready one back, and Land ends that return. Update reads the touch
 * while FixedUpdate moves cups and cash; they share objectToMove, released and pieceSeen_.
 */
#include "stores/game_manager.h"

#include "engine/camera.h"
#include "engine/collider2d.h"
#include "stores/blender01.h"

namespace {
constexpr float kCashShrink = 0.005f;
// A returning cup this close to its place (world units, about a pixel) has landed.
constexpr float kLanding = 0.01f;

}  // namespace

gameManager::gameManager(const state::StoreRow& storeRow) : StoreCounter(storeRow) {}

void gameManager::Start() {
    blender = FindObjectOfType<blender01>();
    StartCounter();
}

// ---------------------------------------------------------------- touch input

void gameManager::Update(float) {
    PointTabArrow();
    // Stands before the touch checks because the finger has usually left the screen by the time a
    // physics step has seen the piece.
    if (releasePending_ && pieceSeen_) SettleRelease();

    eng::Input& input = engine().input;
    if (input.touchCount() == 0) return;
    const eng::Touch& touch = input.GetTouch(0);
    eng::Camera* cam = engine().mainCamera();
    if (!cam) return;

    if (touch.phase == eng::TouchPhase::Began) {
        eng::Collider2D* hit = engine().pointer().WorldTargetAt(touch.position);
        eng::GameObject* target = hit ? hit->gameObject : nullptr;
        if (!target) return;
        if (target == Cups && cup) {
            // PickUp goes first: settling an earlier release of this same cup hides it, so
            // SetActive(true) has to follow.
            PickUp(cup);
            cup->transform.SetPosition(Cups->transform.position());
            cup->SetActive(true);
            PlaySound("interact");
        } else if (target == lemonCup || target == blueberryCup || target == orangeCup) {
            // PickUp may still land the previous cup at firstPos, so firstPos is overwritten only
            // afterwards; otherwise that cup would land at this one's place.
            PickUp(target);
            firstPos = target->transform.position();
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
        FollowFinger(touch.position);
        dragObject = true;
        return;
    }

    // Ended.
    if (!objectToMove || releasePending_) {
        dragObject = false;
        return;
    }
    // The finger may have moved since the last frame, so the drop point is updated once more. A
    // tap without a drag leaves the piece where it is.
    if (dragObject) FollowFinger(touch.position);
    dragObject = false;
    releasePending_ = true;
    // With time stopped no physics step comes to look; there is nothing left to serve.
    if (pieceSeen_ || time().timeScale == 0) SettleRelease();
}

void gameManager::FollowFinger(eng::Vec3 screenPoint) {
    eng::Camera* cam = engine().mainCamera();
    if (!cam || !objectToMove) return;
    touchPos = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 10});
    eng::Vec3 under = touchPos + DragOffset;
    // A finger at rest must not clear pieceSeen_, or a position already checked would have to wait
    // for another physics step.
    if (objectToMove->transform.position() == under) return;
    objectToMove->transform.SetPosition(under);
    pieceSeen_ = false;
}

void gameManager::PickUp(eng::GameObject* piece) {
    EndCarry();
    objectToMove = piece;
    released = false;
    // Nothing has been dragged yet, so a plain tap can settle in the same Update that sees the
    // touch end.
    pieceSeen_ = true;
    SetCarried(piece, true);
}

// A touch that picks up a new piece ends whatever the last one was still doing.
void gameManager::EndCarry() {
    // The order matters: settling a ready cup sets released, and the next line then lands it at
    // once. An empty cup leaves objectToMove null, so nothing is left to land.
    if (releasePending_) SettleRelease();
    if (released && objectToMove) Land();
}

void gameManager::SettleRelease() {
    releasePending_ = false;
    if (!objectToMove) return;
    if (objectToMove == cup) {
        // An empty cup the blender did not take goes back to the stack.
        cup->SetActive(false);
        SetCarried(cup, false);
        objectToMove = nullptr;
        return;
    }
    RefuseIfOnCustomer(objectToMove);
    released = true;
    // On its way back a cup must not serve a customer it passes.
    if (auto* c = objectToMove->GetComponent<eng::Collider2D>()) c->enabled = false;
}

void gameManager::Land() {
    objectToMove->transform.SetPosition(firstPos);
    // The collider comes back only once the cup is at its place, so it makes no contacts on the
    // way there.
    if (auto* c = objectToMove->GetComponent<eng::Collider2D>()) c->enabled = true;
    SetCarried(objectToMove, false);
    objectToMove = nullptr;
    released = false;
}

// ---------------------------------------------------------------- movement

void gameManager::FixedUpdate(float t) {
    if (objectToMove && (dragObject || releasePending_)) {
        // The finger as it is now, so this step's contacts are checked where the piece is shown.
        eng::Input& input = engine().input;
        if (dragObject && input.touchCount() > 0) FollowFinger(input.GetTouch(0).position);
        // Set after FollowFinger, which clears it on a move. The next Update may then settle a
        // waiting release.
        pieceSeen_ = true;
    }
    if (released && objectToMove) {
        if (!objectToMove->activeSelf()) {
            // A customer took it: nothing to see, it waits at its place for the next juice.
            Land();
        } else {
            // Each step covers a share of the remaining distance, so the cup slows down and may
            // not reach firstPos exactly. With a share of 0.2, a distance of 1 becomes 0.8, then
            // 0.64; kLanding decides when that is close enough.
            eng::Vec3 p = eng::Lerp(objectToMove->transform.position(), firstPos, eng::Clamp01(dragSeed * t * 10));
            objectToMove->transform.SetPosition(p);
            if (eng::Distance(p, firstPos) <= kLanding) Land();
        }
    }
    for (int i = 1; i <= 3; ++i) {
        CashSpot s = Spot(i);
        if (!*s.pulling || !s.money || !kasa) continue;
        eng::Vec3 p = s.money->transform.position();
        eng::Vec3 target = kasa->transform.position();
        if (p != target) {
            s.money->transform.SetPosition(eng::Lerp(p, target, eng::Clamp01(pullMoneySpeed * t)));
            const eng::Vec3 scale = s.money->transform.localScale();
            // The shrink is a fixed amount per physics step: from scale 1 the cash is at 0.9 after
            // 20 steps. CustomerCycle::Serve sets the scale back to 1 for the next sale.
            s.money->transform.SetLocalScale({scale.x - kCashShrink, scale.y - kCashShrink, scale.z});
        } else {
            CashInRegister(s.money, *s.pulling);
        }
    }
    PulseRegister();
}

// ---------------------------------------------------------------- cash

gameManager::CashSpot gameManager::Spot(int index) {
    // Gathers the separately named members of one cash place, counted from 1. The last field
    // points at the member flag itself, so FixedUpdate and CollectCash work on the real flag, not
    // a copy.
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
    BankCash(*s.pulling, s.effect, s.label, s.text);
}

// ---------------------------------------------------------------- prices

StoreCounter::PriceWidgets gameManager::PriceOf(int i) const {
    // Juices count from 0 here, in the same order as the rows in SetCounters, unlike the cash
    // places in Spot.
    switch (i) {
        case 0:
            return {lemonPriceText, lemonSlider, lemonFill};
        case 1:
            return {blueberryPriceText, blueberrySlider, blueberryFill};
        default:
            return {orangePriceText, orangeSlider, orangeFill};
    }
}

void gameManager::IncreaseLemon() { ChangePrice(0, +1); }
void gameManager::DecreaseLemon() { ChangePrice(0, -1); }
void gameManager::IncreaseBlueberry() { ChangePrice(1, +1); }
void gameManager::DecreaseBlueberry() { ChangePrice(1, -1); }
void gameManager::IncreaseOrange() { ChangePrice(2, +1); }
void gameManager::DecreaseOrange() { ChangePrice(2, -1); }

// ---------------------------------------------------------------- stock

void gameManager::SetCounters() {
    struct Row {
        eng::Text* first;
        eng::Text* second;
        eng::GameObject* mark;
        bool* isThere;
    };
    const Row rows[3] = {{lemonCount1, lemonCount2, lemonX, &isThereLemon},
                         {blueberryCount1, blueberryCount2, blueberryX, &isThereBlueberry},
                         {orangeCount1, orangeCount2, orangeX, &isThereOrange}};
    int stock[3];
    for (int i = 0; i < 3; ++i) {
        stock[i] = CounterStock(i);
        const std::string shown = eng::NumberText(stock[i]);
        if (rows[i].first) rows[i].first->text = shown;
        if (rows[i].second) rows[i].second->text = shown;
    }
    // The flags written here are what CheckIfOff reads, so a stock change counts there only after
    // this method has run. Stock at or below zero is marked as empty.
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        bool empty = stock[i] <= 0;
        if (r.first) r.first->color = empty ? red : black;
        if (r.second) r.second->color = empty ? red : white;
        eng::SetShown(r.mark, empty);
        *r.isThere = !empty;
    }
}

void gameManager::CheckIfOff() {
    // The day ends only when nothing is left to sell or collect. After the last lemon is chosen,
    // its stock flag is false and its cup still hidden; JuiceOnItsWay keeps the day open until the
    // cup shows, and then the cup and later its cash do.
    if (isThereOrange || isThereBlueberry || isThereLemon) return;
    if (eng::IsShown(lemonCup) || eng::IsShown(blueberryCup) || eng::IsShown(orangeCup)) return;
    if (blender && blender->JuiceOnItsWay()) return;
    if (eng::IsShown(money1) || eng::IsShown(money2) || eng::IsShown(money3)) return;
    EndDay();
}

// ---------------------------------------------------------------- leaving

void gameManager::ShowCity() { ShowPanel(cityPanel, true); }
void gameManager::HideCity() { ShowPanel(cityPanel, false); }
