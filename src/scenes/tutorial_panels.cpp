#include "scenes/tutorial_panels.h"

#include <string>

#include "city/city_manager.h"
#include "engine/camera.h"
#include "farm/plant_manager.h"
#include "scene_kit.h"
#include "stores/blender01.h"
#include "stores/game_manager.h"
#include "stores/ingredient_blender.h"
#include "stores/juice_counter.h"
#include "stores/spawn_idle01.h"
#include "tutorials/tutorial_manager_city.h"
#include "tutorials/tutorial_manager_farm.h"
#include "tutorials/tutorial_manager_store01.h"
#include "tutorials/tutorial_manager_store2.h"

namespace scenes {

namespace {

using eng::Engine;
using eng::GameObject;
using eng::Vec3;
namespace pal = kit::palette;

// The faces the renderer draws each language with.
const char* const kArabicFont = "Noto Naskh Arabic";
// Serves as both the Russian and the English font in each tutorial below, so changing it changes
// both languages.
const char* const kLatinFont = "Noto Sans";

// Where a store's tutorial panel stands: above the counter.
constexpr Vec3 kAboveCounter{960, 780};

// An object of the scene being built, by one of its names; null when there is none.
GameObject* Named(Engine& e, const std::string& name) {
    // When several objects answer to the same name, the first in the engine's object order wins.
    for (GameObject* o : e.objects())
        if (o->HasName(name)) return o;
    return nullptr;
}

// The panel every tutorial talks through: a speech box along the bottom of the screen
// with the text and, at its right end, the continue button.
struct TutorialPanel {
    // The root of the box: the text and the button are built as its children, and the caption as a
    // child of the button.
    GameObject* panel;
    eng::Text* text;
    eng::Button* button;
    eng::Text* caption;
};
TutorialPanel MakePanel(Engine& e, const std::string& panelName, const std::string& textName,
                        const std::string& buttonName, const std::string& captionName, const std::string& operation,
                        std::function<void()> next, Vec3 at = {960, 175}) {
    // It takes the touches that land on it: the player reads on, not through it.
    auto* bg = kit::BlockingPanel(e, panelName, "tutorial_panel", at, 1860, 330);
    TutorialPanel p{bg->gameObject, nullptr, nullptr, nullptr};
    // The text and the continue button side by side, both inside the frame's inner edge.
    p.text = kit::Label(e, textName, "", {-130, 5}, 1480, 250, 42, pal::brown, p.panel);
    p.button = kit::MakeButton(e, buttonName, "ui_button", {745, -85}, 250, 96, operation, std::move(next), p.panel);
    p.caption = kit::Label(e, captionName, "", {0, 4}, 220, 70, 40, pal::white, p.button->gameObject);
    p.caption->outline = pal::outline;
    // Hidden until a text is typed out, also in the second before a tutorial starts.
    p.button->gameObject->SetActive(false);
    p.panel->SetActive(false);
    return p;
}

// The panel of a tutorial whose fields are named tutorialPanel, tutorialButton and
// buttonText; only the text's field name differs from one tutorial to the next.
template <class T>
void AddPanel(Engine& e, T* t, eng::Text*& textField, const std::string& textName, const std::string& operation,
              std::function<void()> next, Vec3 at = {960, 175}) {
    TutorialPanel p =
        MakePanel(e, "tutorialPanel", textName, "tutorialButton", "buttonText", operation, std::move(next), at);
    kit::Wire(t, "tutorialPanel", p.panel);
    kit::Wire(t, "tutorialButton", p.button->gameObject);
    kit::Wire(textField, p.text, textName);
    kit::Wire(t, "buttonText", p.caption);
}

// A pointing hand whose fingertip is at the object's position.
GameObject* Finger(Engine& e, const std::string& name) {
    // The node is only a pivot of one pixel. The image is 162 high and centred 80 above it, so its
    // lower edge falls at 80 - 81 = -1, practically on the pivot. Placing the node on a marker
    // therefore puts the fingertip there; a new image size needs a new offset.
    GameObject* f = kit::ScreenNode(e, name, {960, 540}, 1, 1);
    kit::Panel(e, name + "Image", "tutorial_finger", {0, 80}, 118, 162, f);
    f->SetActive(false);
    return f;
}

template <class T>
T* Find(Engine& e, const std::string& name) {
    GameObject* o = Named(e, name);
    return o ? o->GetComponent<T>() : nullptr;
}

// A screen marker where the finger's tip touches an object, world or screen: its top, or its
// bottom in the top bar.
GameObject* TipMarker(Engine& e, const std::string& name, const GameObject* target) {
    Vec3 at{960, 540};
    if (target) {
        const Engine::ScreenRect r = e.ScreenRectOf(target);
        at = tutorials::TipOn({r.cx, r.cy, 0}, r.h);
    }
    return kit::ScreenNode(e, name, at, 1, 1);
}

// A world point the finger goes to: `offset` from the thing it marks (from the origin when
// there is none). Under the tutorial's root, which stands at the origin, so its local
// position is that world point.
GameObject* WorldMarker(Engine& e, GameObject* root, const std::string& name, const GameObject* at, Vec3 offset) {
    // The position is copied, not linked: if the thing moves afterwards, the marker stays where
    // the thing stood during building.
    const Vec3 p = at ? at->transform.position() : Vec3{};
    return kit::Node(e, name, p + offset, root);
}

}  // namespace

void AddCityTutorial(Engine& e, CityManager* city) {
    // Keeps the player's touches off the top bar while the tutorial talks.
    auto* veil =
        kit::BlockingPanel(e, "offClickingpanel", "", {960, 540}, 1920, 1080, nullptr, eng::Color::Rgb(0, 0, 0, 60));
    veil->gameObject->SetActive(false);

    GameObject* root = e.CreateObject("TutorialManagerCity", eng::Space::World);
    auto* t = root->AddComponent<TutorialManagerCity>();
    t->arabicFont = kArabicFont;
    t->russianFont = kLatinFont;
    t->englishFont = kLatinFont;
    TutorialPanel p =
        MakePanel(e, "panel", "mainTxt", "button", "buttonTxt", "SetNextTexts", [t] { t->SetNextTexts(); });
    kit::Wire(t, "panel", p.panel);
    kit::Wire(city, "tutorialPanel", p.panel);
    kit::Wire(t, "button", p.button->gameObject);
    kit::Wire(t, "mainTxt", p.text);
    kit::Wire(t, "buttonTxt", p.caption);
    kit::Wire(t, "offClickingpanel", veil->gameObject);

    // Green markers over the farm and the first store, and where the finger points.
    const Vec3 above{0, 2.15f, 0};
    const Vec3 farmTop = city->farm->transform.position() + above;
    const Vec3 storeTop = city->store01->transform.position() + above;
    auto* farmGreen = kit::Sprite(e, "farmGreen", "marker_green", farmTop, 0.9f * 1.25f, 1.08f * 1.25f, 5);
    farmGreen->gameObject->transform.SetLocalScale({0.6f, 0.6f, 1});
    kit::Wire(t, "farmGreen", farmGreen->gameObject);
    auto* storeGreen = kit::Sprite(e, "storeGreen", "marker_green", storeTop, 0.9f * 1.25f, 1.08f * 1.25f, 5);
    storeGreen->gameObject->transform.SetLocalScale({0.6f, 0.6f, 1});
    kit::Wire(t, "storeGreen", storeGreen->gameObject);
    // The finger points at the marker from its right side, so the marker's pulse stays in sight.
    const Vec3 besideMarker = above + Vec3{0.6f, 0, 0};
    kit::Wire(t, "farmPos", WorldMarker(e, root, "farmPos", city->farm, besideMarker));
    kit::Wire(t, "store01Pos", WorldMarker(e, root, "store01Pos", city->store01, besideMarker));

    GameObject* taskButton = Named(e, "taskButton");
    kit::Wire(t, "taskButton", taskButton);
    const Vec3 taskAt = taskButton ? taskButton->transform.position() : Vec3{1720, 1005};
    kit::Wire(t, "taskPos", kit::ScreenNode(e, "taskPos", taskAt - Vec3{0, 60, 0}, 1, 1, nullptr));
    kit::Wire(t, "farmPanel", city->farmPanel);
    GameObject* farmGo = Named(e, "farmGo");
    if (farmGo) {
        // The finger's tip on the go button's upper edge.
        GameObject* tip = kit::ScreenNode(e, "farmButtonTip", farmGo->transform.localPosition() + Vec3{0, 40, 0}, 1, 1,
                                          city->farmPanel);
        kit::Wire(t, "farmButton", tip);
    }
    kit::Wire(t, "store1Panel", city->store01Panel);
    GameObject* enter1 = Named(e, "enter1");
    const Vec3 enterAt = enter1 ? enter1->transform.position() : Vec3{1130, 300};
    kit::Wire(t, "goToStoreButtonPos",
              kit::ScreenNode(e, "goToStoreButtonPos", enterAt + Vec3{0, 40, 0}, 1, 1, nullptr));

    auto label = [&e](const char* name) {
        GameObject* o = Named(e, name);
        return o ? o->GetComponent<eng::Text>() : nullptr;
    };
    kit::Wire(t, "StoreTitle", label("shopTitle"));
    kit::Wire(t, "watchAdTitle", label("offerTitle"));
    kit::Wire(t, "watchAdDesc", label("offerText"));

    kit::Wire(t, "finger", Finger(e, "finger"));
    t->taskList = Named(e, "TaskPanel");
    for (const char* name : {"storePanel", "farmPanel", "store02Panel", "store03Panel", "store04Panel", "UnlockingAnim",
                             "levelUpAim", "rewardingPanel"})
        if (GameObject* o = Named(e, name)) t->covers.push_back(o);
}

void AddFarmTutorial(Engine& e) {
    GameObject* root = e.CreateObject("TutorialManagerFarm", eng::Space::World);
    auto* t = root->AddComponent<TutorialManagerFarm>();
    t->arabicFont = kArabicFont;
    t->russianFont = kLatinFont;
    t->englishFont = kLatinFont;
    auto* orange = Find<PlantManager>(e, "Orange");
    auto* second = Find<PlantManager>(e, "Blueberry");
    t->orangePlantManager = orange;
    if (orange) {
        kit::Wire(t, "seedBut", orange->seedButton);
        kit::Wire(t, "boostBut", orange->boostButton);
        kit::Wire(t, "upgradeBut", orange->upgradeButton);
        if (orange->correctSign) kit::Wire(t, "collectButton", orange->correctSign->GetComponent<eng::Button>());
    }
    if (second) {
        kit::Wire(t, "secondUpgradeButton", second->upgradeButton);
        kit::Wire(t, "secondSeedButton", second->seedButton);
    }
    kit::Wire(t, "rightButton", Find<eng::Button>(e, "right"));
    kit::Wire(t, "basketButton", Find<eng::Button>(e, "basket"));
    kit::Wire(t, "x6boostButton", Find<eng::Button>(e, "boosterButton"));
    kit::Wire(t, "goToCityButton", Find<eng::Button>(e, "GoToCity"));

    auto go = [](eng::Button* b) { return b ? b->gameObject : nullptr; };
    kit::Wire(t, "seedPos", TipMarker(e, "seedPos", go(t->seedBut)));
    kit::Wire(t, "boostPos", TipMarker(e, "boostPos", go(t->boostBut)));
    kit::Wire(t, "upgradePos", TipMarker(e, "upgradePos", go(t->upgradeBut)));
    kit::Wire(t, "completedPos", TipMarker(e, "completedPos", go(t->collectButton)));
    kit::Wire(t, "basketPos", TipMarker(e, "basketPos", go(t->basketButton)));
    kit::Wire(t, "x6Pos", TipMarker(e, "x6Pos", go(t->x6boostButton)));
    kit::Wire(t, "gotoCityPos", TipMarker(e, "gotoCityPos", go(t->goToCityButton)));

    AddPanel(e, t, t->tutorialTxt, "tutorialTxt", "SetNextTexts", [t] { t->SetNextTexts(); });
    kit::Wire(t, "finger1", Finger(e, "finger1"));
    kit::Wire(t, "finger2", Finger(e, "finger2"));
}

void AddStore1Tutorial(Engine& e) {
    auto* gm = Find<gameManager>(e, "gameManager");
    auto* blender = Find<blender01>(e, "blender");
    GameObject* spot2 = Named(e, "spawner2");
    auto* spot = spot2 ? spot2->GetComponent<SpawnIdle01>() : nullptr;
    if (!gm || !blender || !spot) return;

    GameObject* root = e.CreateObject("TutorialManagerStore01", eng::Space::World);
    auto* t = root->AddComponent<TutorialManagerStore01>();
    t->arabicFont = kArabicFont;
    t->russianFont = kLatinFont;
    t->englishFont = kLatinFont;
    t->spawnScript = spot;
    kit::Wire(t, "cups", gm->Cups);
    kit::Wire(t, "blenderPanel", blender->blenderPanel);
    kit::Wire(t, "bubbleOrange", spot->orange);
    kit::Wire(t, "bubblBlueberry", spot->blueberry);
    kit::Wire(t, "bubbleLemon", spot->lemon);
    kit::Wire(t, "money", spot->money);
    kit::Wire(t, "spawner1", Named(e, "spawner1"));
    kit::Wire(t, "spawner2", spot2);
    kit::Wire(t, "spawner3", Named(e, "spawner3"));
    kit::Wire(t, "pricesPanel", gm->fruitsPanel);
    kit::Wire(t, "pullDownButton", Find<eng::Button>(e, "pricesTab"));
    kit::Wire(t, "showCityButton", Find<eng::Button>(e, "cityButton"));
    const char* const fruits[] = {"lemon", "blueberry", "orange"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        kit::Wire(t, "up" + n, Find<eng::Button>(e, std::string(fruits[i]) + "Plus"));
        kit::Wire(t, "down" + n, Find<eng::Button>(e, std::string(fruits[i]) + "Minus"));
    }
    kit::Wire(t, "orangeButton", blender->orangeButton);
    kit::Wire(t, "blueberryButton", blender->blueberryButton);
    kit::Wire(t, "lemonButton", blender->lemonButon);

    auto go = [](eng::Button* b) { return b ? b->gameObject : nullptr; };
    kit::Wire(t, "pullDownPos", TipMarker(e, "pullDownPos", go(t->pullDownButton)));
    kit::Wire(t, "chooseOrangePos", TipMarker(e, "chooseOrangePos", go(t->orangeButton)));
    kit::Wire(t, "chooseblueberryPos", TipMarker(e, "chooseblueberryPos", go(t->blueberryButton)));
    kit::Wire(t, "chooselemonPos", TipMarker(e, "chooselemonPos", go(t->lemonButton)));
    // World markers: the finger's tip a little above each thing.
    auto mark = [&e, root](const std::string& name, const GameObject* at, float up) {
        return WorldMarker(e, root, name, at, {0, up, 0});
    };
    kit::Wire(t, "clientPos", mark("clientPos", spot2, 0.6f));
    kit::Wire(t, "blenderPos", mark("blenderPos", blender->gameObject, 0.2f));
    kit::Wire(t, "readyOrangePos", mark("readyOrangePos", blender->orangeCup, 0.4f));
    kit::Wire(t, "readyBlueberrPos", mark("readyBlueberrPos", blender->blueBerryCup, 0.4f));
    kit::Wire(t, "readyLemonPos", mark("readyLemonPos", blender->lemonCup, 0.4f));
    kit::Wire(t, "moneyPos", mark("moneyPos", spot->money, 0.3f));

    // Above the counter, so the customer and the blender stay in sight.
    AddPanel(
        e, t, t->tutorialtext, "tutorialtext", "SetNexttext", [t] { t->SetNexttext(); }, kAboveCounter);
    kit::Wire(t, "finger", Finger(e, "finger"));
}

void AddStore2Tutorial(Engine& e) {
    auto* gm = Find<JuiceCounter>(e, "gameManager");
    auto* blender = Find<IngredientBlender>(e, "blender");
    if (!gm || !blender) return;
    GameObject* root = e.CreateObject("TutorialManagerStore2", eng::Space::World);
    auto* t = root->AddComponent<TutorialManagerStore2>();
    t->arabicFont = kArabicFont;
    t->russianFont = kLatinFont;
    t->englishFont = kLatinFont;
    for (int n = 1; n <= 4; ++n) kit::Wire(t, "spawner" + std::to_string(n), Named(e, "spawner" + std::to_string(n)));
    kit::Wire(t, "iceMachine", gm->iceMachine);
    kit::Wire(t, "sugarBag", gm->sugarBag);
    kit::Wire(t, "waterBottle", gm->water);
    kit::Wire(t, "blenderBoard", Named(e, "recipeBoard"));
    kit::Wire(t, "pullDownButton", Find<eng::Button>(e, "pricesTab"));
    kit::Wire(t, "showCityButton", Find<eng::Button>(e, "cityButton"));

    auto mark = [&e, root](const std::string& name, const GameObject* at, Vec3 offset) {
        return WorldMarker(e, root, name, at, offset);
    };
    GameObject* orange = gm->fruit[0] ? gm->fruit[0] : gm->basket[0];
    kit::Wire(t, "blenderPos", mark("blenderPos", blender->gameObject, {0, 0.3f, 0}));
    kit::Wire(t, "fruitsPos", mark("fruitsPos", orange, {0, 0.3f, 0}));
    kit::Wire(t, "icePos", mark("icePos", gm->iceMachine, {0, 0.3f, 0}));
    kit::Wire(t, "sugarPos", mark("sugarPos", gm->sugarBag, {0, 0.3f, 0}));
    kit::Wire(t, "waterPos", mark("waterPos", gm->water, {0, 0.3f, 0}));
    kit::Wire(t, "cupsPos", mark("cupsPos", gm->Cups, {0, 0.3f, 0}));
    kit::Wire(t, "boardPos", mark("boardPos", t->blenderBoard, {0, 0.6f, 0}));

    AddPanel(
        e, t, t->tutorialText, "tutorialText", "SetNextText", [t] { t->SetNextText(); }, kAboveCounter);
    kit::Wire(t, "finger", Finger(e, "finger"));
}

}  // namespace scenes
