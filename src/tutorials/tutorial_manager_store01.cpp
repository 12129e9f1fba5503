/*
 * Plays the first store's tutorial as a chain of steps in SetNexttext, where texts alternate with
 * waits for the player. The waits are methods that look at the scene and book themselves again
 * through Invoke until the customer, the blender panel or the cash is in the expected state. The
 * choice of juice is the exception, caught by a handler on the button. index holds the step, while
 * served and moneyCollected record how far the payment has come. Update moves the finger according
 * to the flags the steps set.
 */
#include "tutorials/tutorial_manager_store01.h"

#include "engine/math.h"
#include "state/keys.h"
#include "state/money.h"
#include "stores/spawn_idle01.h"

using namespace tutorials;

void TutorialManagerStore01::Awake() {
    eng::KeyValueStore& prefs = *engine().prefs;
    if (state::ReadInt(prefs, state::key::TutorialStore1) != 0) {
        engine().Destroy(gameObject);
        return;
    }
    // Saved before anything is played. When step 11 loads the scene again, the new object finds 1
    // here and destroys itself, so the store opens without the restrictions set below.
    prefs.SetInt(state::key::TutorialStore1, 1);
    SetLanguage();
    Invoke("SetNexttext", 1.f);
    for (eng::GameObject* o : {cups, spawner1, spawner2, spawner3}) eng::SetShown(o, false);
    for (eng::Button* b : {pullDownButton, pullDownButton2, showCityButton, up1, down1, up2, down2, up3, down3})
        SetInteractable(b, false);
    eng::SetShown(tutorialPanel, true);
    // The tutorial hides the customer's spot while the cash waits on the counter, so the
    // cash and what goes with it must not hang from the spot.
    if (spawnScript)
        for (eng::GameObject* o : {spawnScript->money, spawnScript->moneyEffect, spawnScript->floatingMoney})
            if (o) o->transform.SetParent(nullptr, true);
}

void TutorialManagerStore01::SetLanguage() {
    FillTables(engine(), Store1Rows(), MainTexts, ButtonsTexts, "store 1 tutorial");
}

void TutorialManagerStore01::StartText(bool showButton) {
    Typing typing{tutorialtext, buttonText, showButton ? tutorialButton : nullptr, &MainTexts, &ButtonsTexts, &index};
    StartCoroutine("StartText", tutorials::StartText(typing));
}

void TutorialManagerStore01::TypeText() {
    eng::SetShown(tutorialButton, false);
    StartText(true);
}

void TutorialManagerStore01::PointAt(eng::GameObject* marker) { PlaceAt(finger, ScreenPoint(engine(), marker)); }

// Runs the step in index. Steps 5, 7 and 9 move index on before they start their wait, since the
// wait ends in another call of this method; CheckIfClientArrived and CheckIfDone can make that
// call at once, while this one is still running.
void TutorialManagerStore01::SetNexttext() {
    SetText(tutorialtext, "");
    switch (index) {
        case 0:
            TypeText();
            break;
        case 1:
            PointAt(pullDownPos);
            eng::SetShown(finger, true);
            TypeText();
            break;
        case 2:
            eng::SetShown(pricesPanel, true);
            eng::SetShown(finger, false);
            KeepClear(engine(), tutorialPanel, {pricesPanel});
            TypeText();
            break;
        case 3:
            TypeText();
            break;
        case 4:
            eng::SetShown(pricesPanel, false);
            KeepClear(engine(), tutorialPanel, {spawner1, spawner2, spawner3, blenderPanel});
            TypeText();
            break;
        case 5:
            index = 6;
            for (eng::GameObject* o : {pricesPanel, tutorialPanel, tutorialButton}) eng::SetShown(o, false);
            eng::SetShown(spawner2, true);
            CheckIfClientArrived();
            break;
        case 6:
            eng::SetShown(tutorialPanel, true);
            KeepClear(engine(), tutorialPanel, {spawner2});
            TypeText();
            break;
        case 7:
            index = 8;
            eng::SetShown(tutorialPanel, false);
            eng::SetShown(cups, true);
            PointAt(cups);
            moveFinger = true;
            eng::SetShown(finger, true);
            CheckIfBlenderActive();
            break;
        case 8:
            eng::SetShown(tutorialPanel, true);
            TypeText();
            break;
        case 9:
            index = 10;
            eng::SetShown(tutorialPanel, false);
            CheckIfDone();
            break;
        case 10:
            eng::SetShown(tutorialPanel, true);
            TypeText();
            break;
        case 11:
            engine().LoadScene(engine().activeSceneIndex());
            break;
        default:
            break;
    }
}

void TutorialManagerStore01::CheckIfClientArrived() {
    if (eng::IsShown(bubbleOrange) || eng::IsShown(bubblBlueberry) || eng::IsShown(bubbleLemon)) {
        engine().Log("Arrived");
        // From here the timer is off, except for the 3 seconds between the choice of juice and
        // WhenJuiceReady.
        if (spawnScript) spawnScript->startTimer = false;
        SetNexttext();
        return;
    }
    Invoke("CheckIfClientArrived", 0.5f);
}

void TutorialManagerStore01::CheckIfBlenderActive() {
    if (blenderTuoched) return;
    if (!eng::IsShown(blenderPanel)) {
        Invoke("CheckIfBlenderActive", 0.2f);
        return;
    }
    eng::SetShown(tutorialPanel, false);
    moveFinger = false;
    blenderTuoched = true;
    // Set before the handler is added and left alone afterwards, because WhenJuiceReady removes
    // the handler by this name.
    myAction = "AfterChoosingJuice";
    struct Choice {
        eng::GameObject* bubble;
        eng::Button* button;
        eng::Button *lockA, *lockB;
        eng::GameObject* pos;
        const char* juice;
    };
    // One row per fruit: the customer's bubble, the right button, the two buttons to lock, the
    // finger's marker and a key. The key links this table with the one in WhenJuiceReady, so its
    // spelling, "bluberry" included, must be the same in both.
    const Choice choices[] = {
        {bubbleOrange, orangeButton, blueberryButton, lemonButton, chooseOrangePos, "orange"},
        {bubblBlueberry, blueberryButton, orangeButton, lemonButton, chooseblueberryPos, "bluberry"},
        {bubbleLemon, lemonButton, blueberryButton, orangeButton, chooselemonPos, "lemon"},
    };
    const eng::GameObject* ordered = spawnScript ? spawnScript->currentfruit : nullptr;
    for (const Choice& c : choices) {
        // The order is recognised by comparing objects. If currentfruit is bubbleLemon, only the
        // third row gets through: the blueberry and orange buttons are locked and whatJuice
        // becomes "lemon".
        if (ordered != c.bubble) continue;
        SetInteractable(c.lockA, false);
        SetInteractable(c.lockB, false);
        PointAt(c.pos);
        chosenButton_ = c.button;
        handlers_.Add(c.button, myAction, [this] { AfterChoosingJuice(); });
        whatJuice = c.juice;
    }
    anime = animeUp = true;
}

void TutorialManagerStore01::AfterChoosingJuice() {
    if (spawnScript) spawnScript->startTimer = true;
    anime = animeUp = false;
    eng::SetShown(finger, false);
    Invoke("WhenJuiceReady", 3.f);
}

void TutorialManagerStore01::WhenJuiceReady() {
    if (spawnScript) spawnScript->startTimer = false;
    struct Ready {
        const char* juice;
        eng::GameObject* pos;
        eng::Button* button;
    };
    const Ready ready[] = {{"orange", readyOrangePos, orangeButton},
                           {"bluberry", readyBlueberrPos, blueberryButton},
                           {"lemon", readyLemonPos, lemonButton}};
    for (const Ready& r : ready) {
        if (whatJuice != r.juice) continue;
        // Kept in a field because Update needs it in every frame as the start of the drag towards
        // the customer.
        choosedreadyPos = r.pos;
        handlers_.Remove(r.button, myAction);
    }
    PointAt(choosedreadyPos);
    eng::SetShown(finger, true);
    swipeReadyCup = true;
    CheckIfMoneyVisible();
}

// Works in two phases, looking every 0.4 seconds. Until served is set it waits for the cash to
// appear; after that it waits for the cash to vanish, which counts as collected.
void TutorialManagerStore01::CheckIfMoneyVisible() {
    if (!served) {
        if (eng::IsShown(money)) {
            // The drag must end before the finger goes to the cash, or Update would carry it on
            // towards the customer.
            swipeReadyCup = false;
            served = true;
            PointAt(moneyPos);
            anime = animeUp = true;
            eng::SetShown(spawner2, false);
            SetNexttext();
        }
        Invoke("CheckIfMoneyVisible", 0.4f);
        return;
    }
    if (moneyCollected) return;
    if (eng::IsShown(money)) {
        Invoke("CheckIfMoneyVisible", 0.4f);
        return;
    }
    moneyCollected = true;
    eng::SetShown(finger, false);
    eng::SetShown(spawner2, false);
    CheckIfDone();
}

// Called both by step 9 and when the cash is collected, whichever comes first. If the cash goes
// while text 8 is still up, index is not yet 10 and this returns; step 9 asks again later. If step
// 9 came first, two calls can be under way, and the check for a visible panel keeps the second
// from starting step 10 again.
void TutorialManagerStore01::CheckIfDone() {
    if (index != 10) return;
    if (!moneyCollected || eng::IsShown(tutorialPanel)) {
        Invoke("CheckIfDone", 0.3f);
        return;
    }
    eng::SetShown(finger, false);
    SetNexttext();
}

void TutorialManagerStore01::Update(float deltaTime) {
    // The steps keep anime, moveFinger and swipeReadyCup from being on together, so bobbing and
    // dragging do not compete for the finger.
    if (anime) FingerBob(finger, animeUp, fingerY);
    // 300 units per second whatever the frame rate: a frame of 0.02 seconds moves the finger by 6.
    const float step = 300.f * deltaTime;
    if (moveFinger && finger) Glide(cups, ScreenPoint(engine(), blenderPos), true, step);
    if (swipeReadyCup && finger) Glide(choosedreadyPos, ScreenPoint(engine(), clientPos), false, step);
}

// Callers check finger first, as it is used here without a test. With lessMotion on, the finger is
// left to StillGlide, and glided_ carries its progress from frame to frame.
void TutorialManagerStore01::Glide(eng::GameObject* start, eng::Vec3 end, bool alongX, float step) {
    if (engine().lessMotion) {
        StillGlide(finger, ScreenPoint(engine(), start), end, step, glided_);
        return;
    }
    const eng::Vec3 at = finger->transform.position();
    // Only one axis decides when the drag starts over. With end.x at 600, a finger at 594 moves
    // on, and one at 600 goes back to the start in the next frame.
    if (alongX ? at.x < end.x : at.y < end.y)
        PlaceAt(finger, eng::MoveTowards(at, end, step));
    else
        PointAt(start);
}
