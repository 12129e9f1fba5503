/*
 * Runs the city map: a tap on a building opens its panel, stores are bought with saved money, and
 * leaving goes through a loading screen. The prefs hold the real state, and the store signs,
 * buttons and stock texts are drawn from them. Slot gathers one store's fields so that stores 2 to
 * 4 share the same buying and drawing code. Delayed steps run by name through Invoke, so those
 * names must match the ones bound in the constructor or listed in the class's operations. The
 * money pulse and the music fade are flags that FixedUpdate works off.
 */
#include "city/city_manager.h"

#include "audio/audio_manager_city.h"
#include "city/first_run.h"
#include "city/loading_manager.h"
#include "city/task_panel.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "state/keys.h"
#include "state/money.h"
#include "state/scene_index.h"
#include "state/store_table.h"

namespace {

// Both the time the screen stays up on arrival and the wait before the next scene loads; it
// matches the 3 s in which LoadingManager's bar fills.
constexpr float kLoadingSeconds = 3;
// From volume 1 the fade takes 1 / 0.5 = 2 s, so the music is silent a second before the next
// scene loads.
constexpr float kFadePerSecond = 0.5f;

}  // namespace

// Costs and levels are copied once from the store table; rows 2 to 4 must exist, since the
// pointers are dereferenced here.
CityManager::CityManager()
    : Store2Cost(state::FindStoreRow(2)->cost),
      Store3Cost(state::FindStoreRow(3)->cost),
      Store4Cost(state::FindStoreRow(4)->cost),
      store2lvl(state::FindStoreRow(2)->levelNeeded),
      store3lvl(state::FindStoreRow(3)->levelNeeded),
      store4lvl(state::FindStoreRow(4)->levelNeeded) {
    // SetPanel takes an argument, so each store gets a lambda under its own name; Buy builds
    // "SetPanel2" from the store number.
    Bind("SetPanel2", [this] { SetPanel(2); });
    Bind("SetPanel3", [this] { SetPanel(3); });
    Bind("SetPanel4", [this] { SetPanel(4); });
    using state::SceneIndex;
    // These names must stay spelled as GoFarm, GoToMainMenu and kLoaders pass them, "GotStore01"
    // included.
    Bind("GoFarm1", [this] { LoadNow(state::ToInt(SceneIndex::Farm)); });
    Bind("GotStore01", [this] { LoadNow(state::ToInt(SceneIndex::Store1)); });
    Bind("GoStore02", [this] { LoadNow(state::ToInt(SceneIndex::Store2)); });
    Bind("GoStore03", [this] { LoadNow(state::ToInt(SceneIndex::Store3)); });
    Bind("GoStore04", [this] { LoadNow(state::ToInt(SceneIndex::Store4)); });
    Bind("GoMainMenu", [this] { LoadNow(state::ToInt(SceneIndex::MainMenu)); });
}

// Any number but 2 or 3 gets store 4's fields, so callers must keep to 2 to 4. The sprite names
// are pointers into this component and live as long as it does.
CityManager::StoreSlot CityManager::Slot(int store) const {
    switch (store) {
        case 2:
            return {Store2Cost,  store2lvl,       store2red,        store2green, store02Panel,
                    store2Image, &store2Unlocked, &store2Purchased, buy2,        enter2};
        case 3:
            return {Store3Cost,  store3lvl,       store3red,        store3green, store03Panel,
                    store3Image, &store3Unlocked, &store3Purchased, buy3,        enter3};
        default:
            return {Store4Cost,  store4lvl,       store4red,        store4green, store04Panel,
                    store4Image, &store4Unlocked, &store4Purchased, buy4,        enter4};
    }
}

void CityManager::Start() {
    _audioManagerCity = FindObjectOfType<AudioManagerCity>();
    _taskPanel = FindObjectOfType<TaskPanel>();
    _loadingManager = FindObjectOfType<LoadingManager>();
    Invoke("LoadingBar", kLoadingSeconds);
    auto& p = *engine().prefs;
    // Must come before the money display and the stock counts read the prefs, or a new game would
    // not show its starting amounts.
    city::FirstRunSetup(p);
    shownMoney_.Follow(p, state::key::Money, [&p] { return state::ReadInt(p, state::key::Money); });
    CheckStoresAvailablity();
    SetFruitsCounts();
}

void CityManager::LoadingBar() {
    eng::SetShown(loadingPanel, false);
    if (_audioManagerCity && _audioManagerCity->MusicSource) _audioManagerCity->MusicSource->Play();
    Invoke("CheckIfStillLoading", 1);
}

void CityManager::CheckIfStillLoading() {
    if (eng::IsShown(loadingPanel)) loadingPanel->SetActive(false);
}

// Runs at Start and again after a level-up. Below the needed level just the signs change; at
// exactly that level the store opens.
void CityManager::CheckStoresAvailablity() {
    auto& p = *engine().prefs;
    for (int store = 2; store <= state::kStoreCount; ++store) {
        const StoreSlot s = Slot(store);
        if (state::ReadInt(p, state::key::Level) < s.level) {
            eng::SetShown(s.green, false);
            eng::SetShown(s.red, true);
            continue;
        }
        eng::SetShown(s.green, true);
        eng::SetShown(s.red, false);
        const bool owned = state::ReadInt(p, state::StoreOwnedKey(store)) == 1;
        if (s.image) s.image->sprite = owned ? *s.purchased : *s.unlocked;
        // Shows the fitting button without hiding the other; the swap after a purchase is
        // SetPanel's work.
        if (eng::Button* b = owned ? s.enter : s.buy) b->gameObject->SetActive(true);
    }
}

void CityManager::SetFruitsCounts() {
    auto& p = *engine().prefs;
    // FruitIndex counts from 1 and the array from 0, hence the - 1.
    for (state::Fruit f : state::kFruits)
        if (eng::Text* t = stockTexts[state::FruitIndex(f) - 1])
            t->text = eng::NumberText(state::ReadInt(p, state::StockKey(f)));
}

void CityManager::Update(float) {
    auto& in = engine().input;
    if (in.touchCount() < 1) return;
    // pulledUp turns false once the list has slid down and true again once it is back up, so the
    // map ignores taps in between.
    if (_taskPanel && !_taskPanel->pulledUp) return;
    // Taps do not reach the map through the loading screen either.
    if (eng::IsShown(storePanel) || eng::IsShown(tutorialPanel) || eng::IsShown(loadingPanel)) return;
    // Just the first moment of a touch counts, so a finger held or dragged across the map opens
    // nothing.
    if (in.GetTouch(0).phase != eng::TouchPhase::Began) return;
    for (eng::GameObject* panel : {farmPanel, store01Panel, store02Panel, store03Panel, store04Panel})
        if (eng::IsShown(panel)) return;
    eng::Vec3 at = in.GetTouch(0).position;
    CheckTouch({at.x, at.y, 0});
}

void CityManager::CheckTouch(eng::Vec3 position) {
    eng::Collider2D* hit = engine().pointer().WorldTargetAt(position);
    if (!hit) return;
    const std::pair<eng::GameObject*, eng::GameObject*> buildings[] = {{farm, farmPanel},
                                                                       {store01, store01Panel},
                                                                       {store02, store02Panel},
                                                                       {store03, store03Panel},
                                                                       {store04, store04Panel}};
    for (auto [building, panel] : buildings) {
        // The hit object itself must be the building; a collider on one of its children does not
        // match.
        if (building && hit->gameObject == building) {
            if (_audioManagerCity) _audioManagerCity->PlayButton();
            eng::SetShown(panel, true);
            return;
        }
    }
}

void CityManager::Buy(int store) {
    const StoreSlot s = Slot(store);
    auto& p = *engine().prefs;
    // A store is paid for once, whatever reaches its button before the panel changes.
    if (state::ReadInt(p, state::StoreOwnedKey(store)) == 1) return;
    // Having exactly the cost is enough: 100 money buys a store costing 100 and leaves 0.
    if (state::ReadInt(p, state::key::Money) >= s.cost) {
        {
            // Groups the owned mark with the payment, so that neither is saved without the other.
            eng::KeyValueStore::Transaction together(p);
            p.SetInt(state::StoreOwnedKey(store), 1);
            state::SubtractFromKey(p, state::key::Money, s.cost);
        }
        PrizeMe();
        // The panel changes after 2 s, while the unlocking animation, which PrizeOff ends after 3
        // s, is still shown.
        Invoke("SetPanel" + std::to_string(store), 2);
    } else {
        if (_audioManagerCity) _audioManagerCity->PlayBuzz();
        // Asks for one pulse of the money text, which FixedUpdate carries out and ends.
        scaleMoney = true;
        scaleMoneyUp = true;
    }
}

void CityManager::PrizeMe() {
    eng::SetShown(UnlockingAnim, true);
    if (_audioManagerCity) _audioManagerCity->PlayBuy();
    Invoke("PrizeOff", 3);
}

void CityManager::PrizeOff() { eng::SetShown(UnlockingAnim, false); }

// Gives the panel the look CheckStoresAvailablity gives an owned store, and also takes the buy
// button away.
void CityManager::SetPanel(int store) {
    const StoreSlot s = Slot(store);
    if (s.image) s.image->sprite = *s.purchased;
    if (s.buy) s.buy->gameObject->SetActive(false);
    if (s.enter) s.enter->gameObject->SetActive(true);
}

void CityManager::FixedUpdate(float step) {
    if (scaleMoney && moneyTxt) {
        // The text grows, turns red at the top and shrinks; at the bottom it turns white and
        // clearing scaleMoney ends the pulse.
        switch (eng::PulseStep(moneyTxt->transform(), scaleMoneyUp, 1.3f, 0.02f, 0.02f)) {
            case eng::Pulse::AtTop:
                moneyTxt->color = red;
                scaleMoneyUp = false;
                break;
            case eng::Pulse::AtBottom:
                moneyTxt->color = white;
                scaleMoney = false;
                break;
            default:
                break;
        }
    }
    if (volumeDown) {
        eng::AudioSource* music = _audioManagerCity ? _audioManagerCity->MusicSource : nullptr;
        // At volume 0, or with no music source, the flag is cleared and the fade ends by itself.
        if (music && music->volume() > 0)
            music->SetVolume(music->volume() - kFadePerSecond * step);
        else
            volumeDown = false;
    }
}

// `loader` decides what is loaded, while `scene` serves the check and the log line, so both must
// stand for the same scene.
void CityManager::Leave(const std::string& loader, int scene, const std::string& what) {
    if (!engine().HasScene(scene)) {
        // Only a game given fewer scenes (a test's own) gets here: no loading screen for nothing.
        engine().Log(what + " (scene " + std::to_string(scene) + ") is not registered; staying in the city");
        return;
    }
    if (_audioManagerCity) _audioManagerCity->PlayButton();
    // Resets the bar before the screen appears, so it starts empty again.
    if (_loadingManager) _loadingManager->SetValues();
    eng::SetShown(loadingPanel, true);
    volumeDown = true;
    Invoke(loader, kLoadingSeconds);
}

void CityManager::GoFarm() { Leave("GoFarm1", state::ToInt(state::SceneIndex::Farm), "the farm"); }
void CityManager::GoStore1() { GoStore(1); }
void CityManager::GoToMainMenu() { Leave("GoMainMenu", state::ToInt(state::SceneIndex::MainMenu), "the main menu"); }

// Takes 1 to 4: store 3 uses kLoaders[2], "GoStore03". The scene in the store's table row must be
// the one that loader opens.
void CityManager::GoStore(int store) {
    static const char* const kLoaders[] = {"GotStore01", "GoStore02", "GoStore03", "GoStore04"};
    Leave(kLoaders[store - 1], state::ToInt(state::FindStoreRow(store)->scene), "store " + std::to_string(store));
}

void CityManager::LoadNow(int scene) { engine().LoadScene(scene); }

// While the shop is shown Update drops map taps, so no building panel opens over it.
void CityManager::ShowHideStorePanel() {
    if (!storePanel) return;
    const bool show = !storePanel->activeSelf();
    // One popup at a time: the shop replaces a building's panel.
    if (show)
        for (eng::GameObject* panel : {farmPanel, store01Panel, store02Panel, store03Panel, store04Panel})
            eng::SetShown(panel, false);
    storePanel->SetActive(show);
}
