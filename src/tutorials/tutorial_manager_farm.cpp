/*
 * Walks the player through one cycle of the orange row by unlocking a button, pointing at it and
 * waiting for its press. SetNextTexts is the step machine, driven by index: some steps type a
 * text, others hide the panel and hang a named handler on a button. Those handlers lead back to
 * SetNextTexts, mostly through Invoke delays that leave time between the press and the next text.
 * At most one handler name is remembered at a time, in myAction, so adding and removing must
 * alternate.
 */
#include "tutorials/tutorial_manager_farm.h"

#include "farm/plant_manager.h"
#include "state/keys.h"
#include "state/money.h"

using namespace tutorials;

void TutorialManagerFarm::Start() {
    eng::KeyValueStore& prefs = *engine().prefs;
    if (state::ReadInt(prefs, state::key::Tutorialfarm) != 0) {
        engine().Destroy(gameObject);
        return;
    }
    // Saved before the first text, so a player who leaves halfway does not get the tutorial again.
    prefs.SetInt(state::key::Tutorialfarm, 1);
    SetLanguage();
    eng::SetShown(tutorialPanel, true);
    Invoke("StartTutorial", 1.f);
    SetInteractable(x6boostButton, false);
    SetInteractable(basketButton, false);
}

void TutorialManagerFarm::SetLanguage() { FillTables(engine(), FarmRows(), MainTexts, ButtonsTexts, "farm tutorial"); }

void TutorialManagerFarm::StartTutorial() {
    for (eng::Button* b : {upgradeBut, boostBut, seedBut, goToCityButton, secondUpgradeButton, secondSeedButton,
                           rightButton, x6boostButton, basketButton})
        SetInteractable(b, false);
    eng::SetShown(tutorialButton, false);
    eng::SetShown(tutorialPanel, true);
    Invoke("SetNextTexts", 0.5f);
}

void TutorialManagerFarm::StartText(bool showButton) {
    // Typing steps leave index to the typing, which holds a pointer to it; steps that type nothing
    // set index themselves. With showButton false a null button is passed.
    Typing typing{tutorialTxt, buttonText, showButton ? tutorialButton : nullptr, &MainTexts, &ButtonsTexts, &index};
    StartCoroutine("StartText", tutorials::StartText(typing));
}

void TutorialManagerFarm::PointFinger1(eng::GameObject* marker) {
    PlaceAt(finger1, ScreenPoint(engine(), marker));
    eng::SetShown(finger1, true);
    animFinger1 = animFinger1Right = true;
}

void TutorialManagerFarm::StopFinger1() {
    eng::SetShown(finger1, false);
    animFinger1 = animFinger1Right = false;
}

void TutorialManagerFarm::AddAction(eng::Button* button, const std::string& name) {
    // Replaces the name RemoveAction looks up. The previous handler must be removed before this
    // call, because afterwards its name is lost.
    myAction = name;
    // The lambda keeps its own copy of the name, as the press comes after the reference has gone.
    // Each name passed in is also listed in PULPORA_OPERATIONS, by which Call finds the method.
    handlers_.Add(button, name, [this, name] { Call(name); });
}

void TutorialManagerFarm::SetNextTexts() {
    SetText(tutorialTxt, "");
    // Shows the panel again, clear of what the text is about, and types the text of the
    // current index.
    auto typeNext = [this] {
        eng::SetShown(tutorialButton, false);
        eng::SetShown(tutorialPanel, true);
        KeepClearOfTheRow();
        StartText(true);
    };
    switch (index) {
        case 0:
            SetInteractable(x6boostButton, false);
            KeepClearOfTheRow();
            StartText(true);
            break;
        case 1:
            eng::SetShown(tutorialButton, false);
            KeepClearOfTheRow();
            StartText(true);
            break;
        case 2:
            // Nothing is typed here, so index is moved on by hand. The harvest later calls
            // SetNextTexts through InvokeSetText and lands in step 3.
            index = 3;
            eng::SetShown(tutorialPanel, false);
            PointFinger1(seedPos);
            SetInteractable(seedBut, true);
            AddAction(seedBut, "AfterFirstSeeding");
            break;
        case 3:
            // myAction still holds InvokeSetText, set by AfterFirstSeeding, so this takes off the
            // harvest handler.
            RemoveAction(collectButton);
            StopFinger1();
            SetInteractable(seedBut, false);
            SetInteractable(upgradeBut, false);
            typeNext();
            break;
        case 4:
            index = 5;
            eng::SetShown(tutorialPanel, false);
            PointFinger1(upgradePos);
            SetInteractable(upgradeBut, true);
            AddAction(upgradeBut, "WhenUpgraded");
            SetInteractable(seedBut, false);
            break;
        case 5:
            StopFinger1();
            // This step is reached straight from the press on seedBut, whose handler AfterUpgrade
            // added under the name SetNextTexts.
            RemoveAction(seedBut);
            // Stays false until AfterBoosting sets it back to true.
            if (orangePlantManager) orangePlantManager->isSeed = false;
            typeNext();
            break;
        case 6:
            index = 7;
            SetInteractable(boostBut, true);
            eng::SetShown(tutorialPanel, false);
            PointFinger1(boostPos);
            AddAction(boostBut, "AfterBoosting");
            break;
        case 7:
            SetInteractable(seedBut, false);
            SetInteractable(upgradeBut, false);
            // The second hand must be shown before typeNext, because KeepClearOfTheRow looks at
            // whether finger2 is active to decide what the panel should avoid.
            PlaceAt(finger2, ScreenPoint(engine(), basketPos));
            eng::SetShown(finger2, true);
            typeNext();
            break;
        case 8:
            PlaceAt(finger2, ScreenPoint(engine(), x6Pos));
            typeNext();
            break;
        case 9:
            // Hidden before typeNext, so that the panel is again placed clear of the orange row.
            eng::SetShown(finger2, false);
            typeNext();
            break;
        case 10:
            eng::SetShown(tutorialPanel, false);
            SetInteractable(goToCityButton, true);
            PointFinger1(gotoCityPos);
            break;
        default:
            break;
    }
}

void TutorialManagerFarm::AfterFirstSeeding() {
    StopFinger1();
    Invoke("CollectFruits", 10.f);
    RemoveAction(seedBut);
    AddAction(collectButton, "InvokeSetText");
    SetInteractable(boostBut, false);
}

void TutorialManagerFarm::CollectFruits() {
    // After a quick harvest the tutorial may be past the upgrade already; then the ripe mark
    // is no longer the step's subject and a hand there would be a second one.
    if (index > 4) return;
    // index is 3 while the harvest is awaited and 5 once step 4 has asked for the upgrade, which
    // is how the check above tells them apart.
    PointFinger1(completedPos);
}

void TutorialManagerFarm::KeepClearOfTheRow() {
    // While the second hand shows the basket or the booster, that is what the text is about;
    // otherwise it is the orange row (and the hand on it).
    if (finger2 && finger2->activeInHierarchy()) {
        tutorials::KeepClear(engine(), tutorialPanel, {finger2});
        return;
    }
    tutorials::KeepClear(engine(), tutorialPanel,
                         {orangePlantManager ? orangePlantManager->gameObject : nullptr, finger1});
}

void TutorialManagerFarm::InvokeSetText() { Invoke("SetNextTexts", 1.f); }

void TutorialManagerFarm::WhenUpgraded() {
    RemoveAction(upgradeBut);
    StopFinger1();
    Invoke("AfterUpgrade", 3.f);
}

void TutorialManagerFarm::AfterUpgrade() {
    SetInteractable(upgradeBut, false);
    SetInteractable(seedBut, true);
    PointFinger1(seedPos);
    // The second seeding needs no delay or handler of its own: the press runs step 5 directly.
    AddAction(seedBut, "SetNextTexts");
}

void TutorialManagerFarm::AfterBoosting() {
    RemoveAction(boostBut);
    StopFinger1();
    if (orangePlantManager) orangePlantManager->isSeed = true;
    AddAction(collectButton, "InvokeLastCollect");
}

// From this press to step 7 takes 2.5 seconds: 1.5 until LastCollect and 1 more until
// SetNextTexts.
void TutorialManagerFarm::InvokeLastCollect() { Invoke("LastCollect", 1.5f); }

void TutorialManagerFarm::LastCollect() {
    RemoveAction(collectButton);
    Invoke("SetNextTexts", 1.f);
}

void TutorialManagerFarm::Update(float) {
    if (animFinger1) FingerBob(finger1, animFinger1Right, fingerY);
}
