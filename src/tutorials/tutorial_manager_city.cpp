/*
 * Leads the player through the city in two visits, with the number saved under TutorialCity1
 * choosing the part. At 0 a timed chain runs from StartTutorial into SetNextTexts, which types one
 * text per step and ends with a finger that CheckIfWentFarm keeps on the way to the farm. At 1
 * Update steers the finger to the first store and into its panel. The steps set flags, and Update
 * turns them into motion each frame.
 */
#include "tutorials/tutorial_manager_city.h"

#include "engine/camera.h"
#include "state/keys.h"
#include "state/money.h"

using namespace tutorials;

void TutorialManagerCity::Start() {
    eng::KeyValueStore& prefs = *engine().prefs;
    // Keeps the number from before this visit, although the saved one moves on at once (0 to 1, 1
    // to 2). The visit that writes 2 therefore still shows its finger, and the object is destroyed
    // on the one after it.
    const int value = state::ReadInt(prefs, state::key::TutorialCity1);
    if (value == 1) {
        prefs.SetInt(state::key::TutorialCity1, 2);
        PointAt(store01Pos);
        eng::SetShown(finger, true);
        animate = goRight = goToStoreFinger = atStoreGreen = true;
    } else if (value == 0) {
        prefs.SetInt(state::key::TutorialCity1, 1);
        SetLanguage();
        Invoke("StartTutorial", 3.5f);
    }
    SetStoreLanguage();
    // Comes after SetStoreLanguage because the shop's texts must be set even when the tutorial is
    // over.
    if (value == 2) engine().Destroy(gameObject);
}

void TutorialManagerCity::SetLanguage() { FillTables(engine(), CityRows(), MainTexts, ButtonsTexts, "city tutorial"); }

void TutorialManagerCity::SetStoreLanguage() {
    const Lang lang = frontend::SavedLanguage(engine());
    const ShopWords& w = CityShopWords();
    SetText(StoreTitle, InLanguage(engine(), lang, w.storeTitle, "city tutorial, shop title"));
    SetText(watchAdTitle, InLanguage(engine(), lang, w.watchAdTitle, "city tutorial, offer title"));
    SetText(watchAdDesc, InLanguage(engine(), lang, w.watchAdDesc, "city tutorial, offer text"));
}

void TutorialManagerCity::StartTutorial() {
    eng::SetShown(panel, true);
    eng::SetShown(offClickingpanel, true);
    eng::SetShown(button, false);
    Invoke("SetNextTexts", 1.f);
}

void TutorialManagerCity::PointAt(eng::GameObject* marker) {
    // The building markers are pointed at from the side, the rest from above.
    const bool besideMarker = marker == farmPos || marker == store01Pos;
    PlaceAt(finger, ScreenPoint(engine(), marker), besideMarker ? Pointing::Left : Pointing::Down);
}

void TutorialManagerCity::SetNextTexts() {
    // The typing gets a pointer to index, so the step is copied first and the switch below works
    // with the number this call began with.
    const int i = index;
    eng::SetShown(button, false);
    SetText(mainTxt, "");
    // One past the last text: with seven texts, steps 0 to 6 type and step 7 closes the panel.
    if (i == static_cast<int>(MainTexts.size())) {
        eng::SetShown(panel, false);
        eng::SetShown(offClickingpanel, false);
        PointAt(farmPos);
        eng::SetShown(finger, true);
        animate = goRight = true;
        Invoke("CheckIfWentFarm", 1.f);
        return;
    }
    if (i > static_cast<int>(MainTexts.size())) return;
    StartCoroutine("StartText", StartText({mainTxt, buttonTxt, button, &MainTexts, &ButtonsTexts, &index}));
    switch (i) {
        case 2:
            PointAt(farmPos);
            eng::SetShown(finger, true);
            scaleFarm = scaleFarmUp = true;
            break;
        case 3:
            PointAt(store01Pos);
            // The pulse can be stopped at any size between 0.6 and 0.8, so the mark is set back to
            // 0.6 by hand.
            scaleFarm = false;
            if (farmGreen) farmGreen->transform.SetLocalScale({0.6f, 0.6f, 1});
            scaleStore = scaleStoreUp = true;
            break;
        case 4:
            eng::SetShown(finger, false);
            scaleStore = false;
            if (storeGreen) storeGreen->transform.SetLocalScale({0.6f, 0.6f, 1});
            break;
        case 5:
            PointAt(taskPos);
            eng::SetShown(finger, true);
            scaleTask = scaleTaskUp = true;
            break;
        case 6:
            eng::SetShown(finger, false);
            if (taskButton) taskButton->transform.SetLocalScale({1, 1, 1});
            scaleTask = false;
            break;
        default:
            break;
    }
}

void TutorialManagerCity::CheckIfWentFarm() {
    if (eng::IsShown(farmPanel) && farmButton)
        PlaceAt(finger, farmButton->transform.position());
    else
        PointAt(farmPos);
    // Books itself again without an end condition, so the finger follows the farm panel's opening
    // and closing about a second late at most.
    Invoke("CheckIfWentFarm", 1.f);
}

void TutorialManagerCity::Update(float) {
    if (animate) FingerBob(finger, goRight, fingerY);
    if (scaleFarm) SizePulse(farmGreen, scaleFarmUp, 0.6f, 0.8f);
    if (scaleStore) SizePulse(storeGreen, scaleStoreUp, 0.6f, 0.8f);
    if (scaleTask) SizePulse(taskButton, scaleTaskUp, 1.0f, 1.2f);
    if (!goToStoreFinger) return;
    bool covered = false;
    if (eng::IsShown(taskList)) {
        // The list counts as soon as its edge with the smaller y is below the canvas height. With
        // h = 400 and cy 100 above that height, the edge lies 100 below it, so the finger hides;
        // with cy 200 above, it stays.
        const auto r = engine().ScreenRectOf(taskList);
        covered = r.cy - r.h / 2 < eng::kCanvasHeight;  // any of the list on the screen
    }
    for (eng::GameObject* c : covers) covered = covered || eng::IsShown(c);
    eng::SetShown(finger, !covered);
    // atStoreGreen remembers where the finger was put last, so it is placed once per opening or
    // closing of the panel. Placing it every frame would work against FingerBob.
    if (!eng::IsShown(store1Panel) && !atStoreGreen) {
        PointAt(store01Pos);
        atStoreGreen = true;
    } else if (eng::IsShown(store1Panel) && atStoreGreen) {
        PlaceAt(finger, ScreenPoint(engine(), goToStoreButtonPos));
        atStoreGreen = false;
    }
}
