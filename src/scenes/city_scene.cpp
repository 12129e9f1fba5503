// Scene 1, the city (assets/scenes/city.json places these pieces): the map with the farm and
// the four stores, the top bar with money, level and stock, the task list that slides down,
// the shop panel with the rewarded video, the walkers on the streets and the loading screen
// over everything.
#include <array>
#include <string>

#include "ads/ad_manager.h"
#include "ads/money_reward_manager.h"
#include "audio/audio_manager_city.h"
#include "city/city_manager.h"
#include "city/level.h"
#include "city/loading_manager.h"
#include "city/task_panel.h"
#include "city/task_script.h"
#include "city/walkers.h"
#include "engine/animator.h"
#include "frontend/catalogue.h"
#include "scene_file.h"
#include "scene_kit.h"
#include "scenes.h"
#include "state/keys.h"
#include "state/store_table.h"

namespace scenes {

namespace {

using eng::Engine;

const Color kOutline = Color::Rgb(70, 40, 20);
const Color kPanelTint = Color::Rgb(255, 248, 232);
const Color kGold = Color::Rgb(255, 214, 90);

constexpr float kBuildingY = 1.55f;
constexpr float kBuildingSize = 3.3f;
constexpr float kPanelW = 1580, kPanelH = 950;   // the task panel
constexpr float kPanelTop = 1080 + kPanelH / 2;  // its retracted centre, wholly above the screen
constexpr float kPanelDown = 461;                // its centre pulled down, its top under the top bar
constexpr float kGridY = -25;                    // the task grid's centre, from the panel's

eng::Text* Text(Engine& e, const std::string& name, const std::string& text, Vec3 pos, float w, float h, float size,
                GameObject* parent = nullptr, Color color = pal::white, eng::TextAlign align = eng::TextAlign::Center) {
    auto* t = kit::Label(e, name, text, pos, w, h, size, color, parent, align);
    t->outline = kOutline;
    return t;
}

// A wide green button with a caption.
eng::Button* WideButton(Engine& e, const std::string& name, const std::string& operation, std::function<void()> action,
                        Vec3 pos, float w, const std::string& caption, GameObject* parent) {
    auto* b = kit::MakeButton(e, name, "ui_button", pos, w, 110, operation, std::move(action), parent);
    Text(e, name + "Caption", caption, {0, 4}, w - 40, 80, 50, b->gameObject);
    return b;
}

// A close button that hides `panel`; addressed as <panel>/close.
void CloseButton(Engine& e, GameObject* panel, Vec3 pos) {
    auto* close = kit::CloseButton(e, panel, pos);
    close->BindAction("Close", kit::Clicked<AudioManagerCity>(e, [panel] { panel->SetActive(false); }));
}

GameObject* InfoPanel(Engine& e, const std::string& name, const std::string& title) {
    auto* bg = kit::BlockingPanel(e, name, "ui_panel", {960, 500}, 1040, 660, nullptr, kPanelTint);
    GameObject* p = bg->gameObject;
    Text(e, name + "Title", title, {0, 270}, 800, 90, 64, p, kGold);
    CloseButton(e, p, {470, 280});
    kit::PopIn(p, 0.25f);
    p->SetActive(false);
    return p;
}

// What stores 2 to 4 sell, in two lines each, so that the longest language stays clear of the
// store picture.
const std::array<const char*, 3> kStoreFruits = {"Orange, grape\r\nand cranberry juice",
                                                 "Blueberry, pomegranate\r\nand lemon juice",
                                                 "Acai, grape\r\nand watermelon juice"};
// The description's box, from the panel's centre: right of the picture (which ends at x -70),
// inside the panel.
constexpr float kDescX = 190, kDescW = 460;
// The picture of the building and the button under the description, from the panel's centre.
constexpr Vec3 kPanelPicture{-260, 0}, kPanelButton{170, -200};

eng::GameObject* Building(Engine& e, const std::string& name, const std::string& sprite, float x) {
    auto* r = kit::Sprite(e, name, sprite, {x, kBuildingY, 0}, kBuildingSize, kBuildingSize, 3);
    kit::Tappable(kit::BoxCollider(r->gameObject, kBuildingSize * 0.9f, kBuildingSize * 0.9f));
    return r->gameObject;
}

float BuildingX(int i) { return -8.0f + 4.0f * i; }  // farm 0, stores 1..4

// The panel of stores 2 to 4: picture, price and level, buy and enter buttons.
void StorePanel(Engine& e, CityManager* cm, int store, GameObject* panel) {
    const state::StoreRow* buy = state::FindStoreRow(store);
    const std::string n = std::to_string(store);
    auto* image = kit::Panel(e, "storeImage", "store" + n + "_closed", kPanelPicture, 380, 380, panel);
    Text(e, "storeFruits", kStoreFruits[store - 2], {kDescX, 140}, kDescW, 112, 34, panel, pal::brown)->outline =
        eng::colors::clear;
    kit::Panel(e, "priceIcon", "icon_coin", {30, 45}, 70, 70, panel);
    Text(e, "storePrice", std::to_string(buy->cost) + "$", {170, 45}, 220, 70, 54, panel);
    kit::Panel(e, "levelIcon", "level_star", {30, -45}, 70, 70, panel);
    Text(e, "storeLevel", "Level " + std::to_string(buy->levelNeeded), {kDescX, -45}, 260, 70, 48, panel);
    auto* buyButton = WideButton(
        e, "buy" + n, "Buy" + n, [cm, store] { cm->Call("Buy" + std::to_string(store)); }, kPanelButton, 360, "Buy",
        panel);
    auto* enter = WideButton(
        e, "enter" + n, "GoStore" + n, [cm, store] { cm->Call("GoStore" + std::to_string(store)); }, kPanelButton, 360,
        "Enter", panel);
    buyButton->gameObject->SetActive(false);
    enter->gameObject->SetActive(false);
    kit::Wire(cm, "store" + n + "Image", image);
    kit::Wire(cm, "buy" + n, buyButton);
    kit::Wire(cm, "enter" + n, enter);
    kit::Set(cm, "store" + n + "Unlocked", "store" + n + "_sale");
    kit::Set(cm, "store" + n + "Purchased", "building_store" + n);
}

// Two markers over a store building: red while the level is too low, green once allowed.
void Markers(Engine& e, CityManager* cm, int store, GameObject* building) {
    const std::string n = std::to_string(store);
    const Vec3 at{0, kBuildingSize / 2 + 0.45f, 0};
    auto* red = kit::Sprite(e, "store" + n + "red", "marker_red", at, 0.9f, 1.08f, 5, building);
    auto* green = kit::Sprite(e, "store" + n + "green", "marker_green", at, 0.9f, 1.08f, 5, building);
    kit::Wire(cm, "store" + n + "red", red->gameObject);
    kit::Wire(cm, "store" + n + "green", green->gameObject);
    red->gameObject->SetActive(false);
    green->gameObject->SetActive(false);
}

// A walker's look: a whole figure stepping through its walk, w x h world units at scale 1.
// Each walker on the map has a look of its own, so no two side by side are the same.
constexpr int kWalkFrames = 4;
constexpr float kStepSeconds = 0.14f;
GameObject* Character(Engine& e, const std::string& name, int look, Vec3 at, float w, float h, int order,
                      GameObject* parent) {
    const std::string frame = "walker_" + std::to_string(look) + "_";
    auto* r = kit::Sprite(e, name, frame + "0", at, w, h, order, parent);
    auto* walk = r->gameObject->AddComponent<eng::Animator>();
    eng::AnimClip clip;
    clip.length = kWalkFrames * kStepSeconds;
    clip.loop = true;
    eng::AnimTrack steps{r->gameObject, eng::AnimTrack::Property::Sprite, {}};
    for (int i = 0; i < kWalkFrames; ++i)
        steps.keys.push_back({.t = i * kStepSeconds, .sprite = frame + std::to_string(i)});
    clip.tracks.push_back(steps);
    walk->clips["walk"] = clip;
    walk->defaultClip = "walk";
    r->gameObject->SetActive(false);
    return r->gameObject;
}

void Walkers(Engine& e) {
    // Two lanes on the pavements, the near one larger and faster.
    auto* spawnObj = kit::Node(e, "WalkerSpawn", {0, 0, 0});
    auto* ws = spawnObj->AddComponent<WalkerSpawn>();
    ws->walkSpeed = 1.4f;
    const float lane1 = -2.75f, lane2 = -4.1f;  // whole figures, feet on the pavement
    kit::Wire(ws, "pos1", kit::Node(e, "pos1", {-11.5f, lane1, 0}, spawnObj));
    kit::Wire(ws, "pos2", kit::Node(e, "pos2", {11.5f, lane1, 0}, spawnObj));
    kit::Wire(ws, "pos3", kit::Node(e, "pos3", {-12.0f, lane2, 0}, spawnObj));
    kit::Wire(ws, "pos4", kit::Node(e, "pos4", {12.0f, lane2, 0}, spawnObj));
    // Characters are drawn at 0.4 and 0.5 of this size by the component; their looks come
    // after the far sidewalk's six.
    const float w = 2.0f, h = 6.0f;
    kit::Wire(ws, "character1", Character(e, "character1", 7, {-11.5f, lane1, 0}, w, h, 6, spawnObj));
    kit::Wire(ws, "character2", Character(e, "character2", 8, {-11.5f, lane1, 0}, w, h, 6, spawnObj));
    kit::Wire(ws, "character3", Character(e, "character3", 9, {-12.f, lane2, 0}, w, h, 8, spawnObj));
    kit::Wire(ws, "character4", Character(e, "character4", 10, {-12.f, lane2, 0}, w, h, 8, spawnObj));

    // Two walkers on the far sidewalk, each carrying one of three looks.
    auto* mgrObj = kit::Node(e, "WalkersManager", {0, 0, 0});
    auto* wm = mgrObj->AddComponent<WalkersManager>();
    const float path = -0.1f;
    kit::Wire(wm, "pos1", kit::Node(e, "pos1", {-11.2f, path, 0}, mgrObj));
    kit::Wire(wm, "pos2", kit::Node(e, "pos2", {11.2f, path, 0}, mgrObj));
    for (int w = 0; w < 2; ++w) {
        const std::string name = "walker" + std::to_string(w + 1);
        auto* carrier = kit::Node(e, name, {-11.2f, path, 0}, mgrObj);
        kit::Wire(wm, name, carrier);
        for (int c = 0; c < 3; ++c) {
            const std::string cname = "character0" + std::to_string(w * 3 + c + 1);
            kit::Wire(wm, cname, Character(e, cname, w * 3 + c + 1, {0, 0.15f, 0}, 0.78f, 2.34f, 4, carrier));
        }
        carrier->SetActive(false);
    }
}

// One task entry, named after its target key, in the panel's grid.
taskScript* TaskEntry(Engine& e, const state::TaskInfo& info, GameObject* grid, GameObject* symbols) {
    const std::string target = state::TaskTargetKey(info);
    const std::string fruit(state::FruitName(info.fruit));
    std::string lower = fruit;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    // Built where the middle of the pulled-down panel is; the grid moves it into its cell
    // when it shows. Two lines beside the claim button, each text at 30 px in every
    // language: the fruit and what to do; the store, the progress and the prize.
    auto* bg = kit::Panel(e, target, "ui_panel", {0, kPanelDown - (kPanelTop + kGridY)}, 478, 112, grid);
    GameObject* root = bg->gameObject;
    auto* ts = root->AddComponent<taskScript>();
    ts->taskTag = state::TaskCounterKey(info);
    ts->prizeTag = target;
    ts->_sprite = "fruit_" + lower;
    constexpr float kTop = 24, kBottom = -28;  // the lines' centres
    kit::Wire(ts, "_image", kit::Panel(e, "_image", "", {-208, 22}, 46, 46, root));
    if (info.store != 0) Text(e, "storeNumber", std::to_string(info.store), {-206, kBottom}, 40, 46, 30, root, kGold);
    kit::Wire(ts, "taskTxt", Text(e, "taskTxt", "", {-23, kTop}, 306, 56, 30, root, pal::brown, eng::TextAlign::Left));
    ts->taskTxt->outline = eng::colors::clear;
    auto* bar = kit::MakeSlider(e, "_slider", {-121, kBottom}, 110, 18, 0, 5, pal::white, pal::green, root);
    kit::Wire(ts, "_slider", bar);
    kit::Wire(ts, "currentValue",
              Text(e, "currentValue", "0", {-35, kBottom}, 50, 46, 30, root, pal::brown, eng::TextAlign::Right));
    ts->currentValue->outline = eng::colors::clear;
    Text(e, "slash", "/", {-3, kBottom}, 14, 46, 30, root, pal::brown)->outline = eng::colors::clear;
    kit::Wire(ts, "maxValue",
              Text(e, "maxValue", "5", {29, kBottom}, 50, 46, 30, root, pal::brown, eng::TextAlign::Left));
    ts->maxValue->outline = eng::colors::clear;
    kit::Panel(e, "prizeIcon", "level_star", {76, kBottom}, 28, 28, root);
    kit::Wire(ts, "prizeTxt", Text(e, "prizeTxt", "5", {111, kBottom}, 38, 46, 30, root, kGold, eng::TextAlign::Left));
    // Its picture is narrower than a thumb; the touch area is not.
    auto* claim = kit::MakeButton(
        e, "_button", "ui_button", {184, 0}, 96, 80, "Claim", [ts] { ts->Claim(); }, root);
    kit::Panel(e, "claimIcon", "icon_check", {0, 3}, 48, 48, claim->gameObject);
    claim->interactable = false;
    kit::Wire(ts, "_button", claim);
    auto* badge = kit::Panel(e, "notify", "icon_alert", {226, 42}, 40, 40, root);
    kit::Wire(ts, "notify", badge->gameObject);
    badge->gameObject->SetActive(false);
    ts->instantiatePos = symbols;
    ts->prizeSymblo = [](Engine& en) {
        auto* s = kit::Panel(en, "levelSymbolCopy", "level_star", {0, 0, 0}, 56, 56);
        s->sortingOrder = 50;
        s->gameObject->transform.SetLocalScale({0.4f, 0.4f, 1});
        s->gameObject->AddComponent<levelSymbol>();
        return s->gameObject;
    };
    root->SetActive(false);
    return ts;
}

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

// The buildings on the map and the walkers on its streets.
void BuildMap(Engine& e, CityManager* cm) {
    // The map.
    kit::Wire(cm, "farm", Building(e, "farm", "building_farm", BuildingX(0)));
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "store0" + std::to_string(n);
        GameObject* building = Building(e, name, "building_store" + std::to_string(n), BuildingX(n));
        kit::Wire(cm, name, building);
        if (n >= 2) Markers(e, cm, n, building);
    }
    // Raised by a ripe plant on the farm while the player is here.
    auto* warn = kit::Sprite(e, "farmWarning", "icon_alert", {1.2f, 1.5f, 0}, 0.9f, 0.9f, 6, cm->farm);
    warn->gameObject->tag = "cityWarning";
    kit::Alias(warn->gameObject, "cityWarning");
    warn->gameObject->SetActive(false);
    Walkers(e);
}

// The level and its experience bar in the top bar; the experience symbols fly to the bar.
void BuildLevelDisplay(Engine& e) { kit::LevelDisplay(e).bar->gameObject->tag = kLevelBarTag; }

// The stock of each fruit in the top bar's stock panel.
void BuildStock(Engine& e, CityManager* cm, GameObject* stockPanel) {
    for (state::Fruit f : state::kFruits) {
        const int i = state::FruitIndex(f) - 1;
        // Each count is named after the stock key it shows, unless its fruit kept an older name.
        const state::FruitRow& fruit = state::FruitRowOf(f);
        const std::string name = fruit.cityStockName.empty() ? state::StockKey(f) : std::string(fruit.cityStockName);
        const float x = -268 + i * 77;
        kit::Panel(e, name + "Icon", std::string(fruit.sprite), {x, 17}, 48, 48, stockPanel);
        kit::Wire(cm->stockTexts[i], Text(e, name, "0", {x, -28}, 76, 48, 32, stockPanel), name);
    }
}

// The task list's root, retracted above the screen; its buttons follow in the file.
void BuildTaskPanel(Engine& e) {
    kit::ScreenNode(e, "TaskPanel", {960, kPanelTop}, kPanelW, kPanelH)->AddComponent<TaskPanel>();
}

// The info panels of stores 2 to 4 and the task list.
void BuildPanels(Engine& e, CityManager* cm) {
    auto* tp = e.FindObjectOfType<TaskPanel>();
    GameObject* panelObj = tp->gameObject;
    // The panels of the stores bought in the city; the farm's and the first store's are the file's.
    for (int n = 2; n <= 4; ++n) {
        const std::string name = "store0" + std::to_string(n) + "Panel";
        GameObject* p = InfoPanel(e, name, "Store " + std::to_string(n));
        kit::Wire(cm, name, p);
        StorePanel(e, cm, n, p);
    }

    // The task list: retracted above the screen, slides down to the middle.
    auto* panelBg = kit::BlockingPanel(e, "taskPanelBack", "ui_panel", {}, kPanelW, kPanelH, panelObj);
    panelBg->color = kPanelTint;
    Text(e, "taskTitle", frontend::Translate(e, "Tasks"), {0, 428}, 600, 64, 52, panelObj,
         kGold);  // above the first row of tasks
    kit::Wire(tp, "firstPos", kit::ScreenNode(e, "firstPos", {960, kPanelTop}, 1, 1));
    kit::Wire(tp, "TargetPos", kit::ScreenNode(e, "TargetPos", {960, kPanelDown}, 1, 1));
    auto* grid = kit::ScreenNode(e, "templateTask", {0, kGridY}, 1470, 840, panelObj);
    auto* layout = grid->AddComponent<TaskGrid>();
    // Three columns of rows a thumb high, so every claim button has room for a finger.
    layout->columns = 3;
    layout->cellWidth = 490;
    layout->cellHeight = 120;
    layout->back = panelBg->gameObject;
    layout->backMargin = 30;  // its lower edge just below the screen when every row shows
    tp->templateTask = grid;
    auto* symbols = kit::ScreenNode(e, "symbols", {960, 540}, 1, 1);
    int i = 0;
    for (const state::TaskInfo& t : state::Tasks()) tp->tasksScripts[i++] = TaskEntry(e, t, grid, symbols);
}

}  // namespace

void BuildCity(Engine& e) {
    const Pieces pieces = {
        {"ads", [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { BuildAds(en); }},
        {"map", [](Engine& en, GameObject*, const BuiltObjects& before,
                   const PieceArgs&) { BuildMap(en, before.Get<CityManager>("CityManager")); }},
        {"levelDisplay", [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { BuildLevelDisplay(en); }},
        {"stock", [](Engine& en, GameObject* panel, const BuiltObjects& before,
                     const PieceArgs&) { BuildStock(en, before.Get<CityManager>("CityManager"), panel); }},
        {"taskPanel", [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { BuildTaskPanel(en); }},
        {"panels", [](Engine& en, GameObject*, const BuiltObjects& before,
                      const PieceArgs&) { BuildPanels(en, before.Get<CityManager>("CityManager")); }},
        {"notification",
         [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) {
             AddNotificationPanel(en, {1660, 870});
         }},
    };
    SceneFileNamed("city").Build(e, pieces);
}

}  // namespace scenes
