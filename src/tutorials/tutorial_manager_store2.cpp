/*
 * Runs a guided first play as two linked state machines. SetNextText moves through the spoken
 * lines by index, and its case 2 hands over to NextStep, which walks a table of five drags. Each
 * drag starts a CheckIf method that polls the blender until its flag is set and then calls the
 * next step. The last one returns to SetNextText for the closing line. Update only animates,
 * driven by the moveFinger and scaleBoard flags that the steps switch on and off.
 */
#include "tutorials/tutorial_manager_store2.h"

#include "engine/math.h"
#include "state/keys.h"
#include "state/money.h"
#include "stores/ingredient_blender.h"

using namespace tutorials;

void TutorialManagerStore2::Awake() {
    eng::KeyValueStore& prefs = *engine().prefs;
    // With no orange the tutorial is neither shown nor marked: it waits for a later visit.
    if (state::ReadInt(prefs, state::StockKey(state::Fruit::Orange)) == 0 ||
        state::ReadInt(prefs, state::key::TutorialStore2) != 0)
        return;
    // Marked before the first line is typed, so a tutorial left halfway does not start again on
    // the next visit.
    prefs.SetInt(state::key::TutorialStore2, 1);
    started_ = true;
    SetLanguage();
    for (eng::GameObject* o : {spawner1, spawner2, spawner3, spawner4}) eng::SetShown(o, false);
    SetInteractable(pullDownButton, false);
    SetInteractable(showCityButton, false);
    _blender = FindObjectOfType<IngredientBlender>();
    for (eng::GameObject* o : {iceMachine, sugarBag, waterBottle}) eng::SetShown(o, false);
    // Worked out once: all five drags end at this point, while NextStep sets a new firstPos for
    // each.
    targetPos = ScreenPoint(engine(), blenderPos);
    eng::SetShown(tutorialPanel, true);
    SetNextText();
}

void TutorialManagerStore2::SetLanguage() {
    FillTables(engine(), Store2Rows(), MainTexts, ButtonsTexts, "store 2 tutorial");
}

void TutorialManagerStore2::StartText(bool showButton) {
    // The typing works on pointers to this object's own tables and index, not on copies. With
    // showButton false it gets no button at all.
    Typing typing{tutorialText, buttonText, showButton ? tutorialButton : nullptr, &MainTexts, &ButtonsTexts, &index};
    StartCoroutine("StartText", tutorials::StartText(typing));
}

void TutorialManagerStore2::SetNextText() {
    SetText(tutorialText, "");
    auto type = [this] {
        eng::SetShown(tutorialButton, false);
        StartText(true);
    };
    switch (index) {
        case 0:
            type();
            break;
        case 1:
            PlaceAt(finger, ScreenPoint(engine(), boardPos));
            scaleBoard = scaleBoardUp = true;
            eng::SetShown(finger, true);
            // Comes after PlaceAt because the finger is one of the things the panel has to keep
            // clear of.
            KeepClear(engine(), tutorialPanel, {blenderBoard, finger});
            type();
            break;
        case 2:
            // The pulse stops first, or Update would go on resizing the board. It can stop at any
            // size, so the scale goes back to 0.5, the lower bound Update gives SizePulse.
            scaleBoard = false;
            // Set by hand because this case types nothing. When CheckIfReady calls SetNextText
            // after the last drag, it lands on case 3.
            index = 3;
            if (blenderBoard) blenderBoard->transform.SetLocalScale({0.5f, 0.5f, 1});
            eng::SetShown(finger, false);
            eng::SetShown(tutorialPanel, false);
            NextStep(0);
            break;
        case 3:
            eng::SetShown(tutorialPanel, true);
            type();
            break;
        case 4:
            eng::SetShown(tutorialPanel, false);
            // Gives back what Awake hid or disabled. The ice machine, sugar and water are already
            // out, each shown by its own step.
            for (eng::GameObject* o : {spawner1, spawner2, spawner3, spawner4}) eng::SetShown(o, true);
            SetInteractable(pullDownButton, true);
            SetInteractable(showCityButton, true);
            break;
        default:
            break;
    }
}

void TutorialManagerStore2::NextStep(int stepIndex) {
    struct Step {
        eng::GameObject* shows;
        eng::GameObject* from;
        void (TutorialManagerStore2::*watch)();
    };
    const Step steps[] = {{nullptr, fruitsPos, &TutorialManagerStore2::CheckIfFruitIn},
                          {iceMachine, icePos, &TutorialManagerStore2::CheckIfIceIn},
                          {sugarBag, sugarPos, &TutorialManagerStore2::CheckIfSugarIn},
                          {waterBottle, waterPos, &TutorialManagerStore2::CheckIfWaterIn},
                          {nullptr, cupsPos, &TutorialManagerStore2::CheckIfReady}};
    // The bounds match the five rows of the table, so a row added there needs a new upper limit
    // here.
    if (stepIndex < 0 || stepIndex > 4) return;
    const Step& s = steps[stepIndex];
    eng::SetShown(s.shows, true);
    firstPos = ScreenPoint(engine(), s.from);
    PlaceAt(finger, firstPos);
    eng::SetShown(finger, true);
    // Must be set before the watcher runs. If the blender's flag is already up, the watcher clears
    // moveFinger and starts the next step inside this same call.
    moveFinger = true;
    (this->*s.watch)();
}

bool TutorialManagerStore2::Watch(bool done, const char* watcher) {
    if (!done) {
        // The watcher is called again by name, so the string must match an operation listed in the
        // header.
        Invoke(watcher, 0.3f);
        return false;
    }
    eng::SetShown(finger, false);
    moveFinger = false;
    return true;
}

void TutorialManagerStore2::CheckIfFruitIn() {
    // A missing blender counts as not done, so the step keeps polling every 0.3 seconds.
    if (Watch(_blender && _blender->fruitIn, "CheckIfFruitIn")) NextStep(1);
}
void TutorialManagerStore2::CheckIfIceIn() {
    if (Watch(_blender && _blender->iceIn, "CheckIfIceIn")) NextStep(2);
}
void TutorialManagerStore2::CheckIfSugarIn() {
    if (Watch(_blender && _blender->sugarIn, "CheckIfSugarIn")) NextStep(3);
}
void TutorialManagerStore2::CheckIfWaterIn() {
    // The cup step follows after the blender's mixing time.
    if (Watch(_blender && _blender->waterIn, "CheckIfWaterIn")) Invoke("WaitUntillReady", 2.f);
}
void TutorialManagerStore2::WaitUntillReady() { NextStep(4); }
void TutorialManagerStore2::CheckIfReady() {
    const bool poured = _blender && (!_blender->pos1Empty || !_blender->pos2Empty || !_blender->pos3Empty);
    if (Watch(poured, "CheckIfReady")) SetNextText();
}

void TutorialManagerStore2::Update(float deltaTime) {
    if (!started_) return;
    if (moveFinger && finger && engine().lessMotion) {
        StillGlide(finger, firstPos, targetPos, 300.f * deltaTime, glided_);
    } else if (moveFinger && finger) {
        // Depth is dropped on both sides, so only x and y decide whether the finger has arrived.
        // At 300 units a second, a frame of 0.02 seconds moves it 6 units. The frame after arrival
        // puts it back at firstPos and the drag repeats.
        const eng::Vec3 at = finger->transform.position();
        const eng::Vec3 here{at.x, at.y, 0};
        if (here != eng::Vec3{targetPos.x, targetPos.y, 0})
            PlaceAt(finger, eng::MoveTowards(here, {targetPos.x, targetPos.y, 0}, 300.f * deltaTime));
        else
            PlaceAt(finger, firstPos);
    }
    if (scaleBoard) SizePulse(blenderBoard, scaleBoardUp, 0.5f, 0.8f);
}
