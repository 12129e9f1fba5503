// Scene 1, the city (assets/scenes/city.json): the map with the farm and the four stores, the
// top bar with money, level and stock, the task list that slides down, the shop panel with the
// rewarded video, the walkers on the streets and the loading screen over everything, with the
// tutorial's file taken in. What the file cannot say stays here: the ad manager and its video
// cover, the level display the kit makes for every scene, the notification panel, and the
// experience symbol a claimed task sends flying.
#include "ads/ad_manager.h"
#include "city/city_manager.h"
#include "city/level.h"
#include "city/task_panel.h"
#include "city/task_script.h"
#include "scene_file.h"
#include "scene_kit.h"
#include "scenes.h"

namespace scenes {

namespace {

using eng::Engine;

// The ad manager, first, so that a copy from an earlier visit is found before it starts.
void BuildAds(Engine& e) {
    auto* adObj = kit::ScreenNode(e, "AdManager", {960, 540}, 1, 1);
    auto* ads = adObj->AddComponent<AdManager>();
    auto* video = kit::ScreenNode(e, "videoScreen", {}, 1920, 1080, adObj);
    auto* cover = video->AddComponent<AdVideoScreen>();
    cover->raycastTarget = true;
    cover->sortingOrder = 10000;
    kit::Wire(ads, "videoScreen", video);
    video->SetActive(false);
}

// The level and its experience bar in the top bar; the experience symbols fly to the bar.
void BuildLevelDisplay(Engine& e) { kit::LevelDisplay(e).bar->gameObject->tag = kLevelBarTag; }

// What a claimed task sends flying to the level bar, one per share of its target.
GameObject* LevelSymbol(Engine& e) {
    auto* s = kit::Panel(e, "levelSymbolCopy", "level_star", {0, 0, 0}, 56, 56);
    s->sortingOrder = 50;
    s->gameObject->transform.SetLocalScale({0.4f, 0.4f, 1});
    s->gameObject->AddComponent<levelSymbol>();
    return s->gameObject;
}

}  // namespace

void BuildCity(Engine& e) {
    const Pieces pieces = {
        {"ads", [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { BuildAds(en); }},
        {"levelDisplay", [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { BuildLevelDisplay(en); }},
        {"notification",
         [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) {
             AddNotificationPanel(en, {1660, 870});
         }},
    };
    const BuiltObjects built = SceneFileNamed("city").Build(e, pieces);
    for (taskScript* task : built.Get<TaskPanel>("TaskPanel")->tasksScripts)
        if (task) task->prizeSymblo = LevelSymbol;
}

}  // namespace scenes
