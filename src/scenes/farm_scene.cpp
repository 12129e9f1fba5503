// Scene 2, the farm (assets/scenes/farm.json): what follows the fruit table is made here,
// the plant rows with their panels and effects, the locks and the basket's stock by fruit.
#include <array>
#include <string>

#include "audio/audio_manager_farm.h"
#include "engine/animator.h"
#include "farm/farm_manager.h"
#include "farm/farm_time_manager.h"
#include "farm/floating_fruit.h"
#include "farm/floating_price.h"
#include "farm/harvest_gain.h"
#include "farm/plant_manager.h"
#include "farm/scroll_camera_manager.h"
#include "fruit_sprites.h"
#include "scene_file.h"
#include "scene_kit.h"
#include "scenes.h"

namespace scenes {

namespace {

using eng::Engine;

constexpr float kScreenWidth = 20.48f;
constexpr float kRowOffset = 5.0f;  // rows stand left and right of each screen's centre
constexpr float kPlantY = 0.7f;
constexpr int kRipePicture = 7;  // plant pictures 0 to 6 grow, 7 is ripe

const Color kOutline = pal::outline;
const Color kPanelTint = Color::Rgb(255, 248, 232);
const Color kGrowBlue = Color::Rgb(66, 165, 245);
const Color kVeil = Color::Rgb(40, 34, 60, 170);
const Color kLevelColour = Color::Rgb(255, 214, 90);

// Rows stand in fruit order, two per screen: row r is the fruit of index r + 1.
float RowX(int row) {
    const int perScreen = ScrollCameraManager::kRowsPerScreen;
    return (row / perScreen) * kScreenWidth + (row % perScreen ? kRowOffset : -kRowOffset);
}
float RowX(state::Fruit fruit) { return RowX(state::FruitIndex(fruit) - 1); }

eng::SpriteRenderer* WSprite(Engine& e, GameObject* parent, const std::string& name, const std::string& sprite,
                             Vec3 rel, float w, float h, int order) {
    return kit::Sprite(e, name, sprite, rel, w, h, order, parent);
}

eng::Text* WText(Engine& e, GameObject* parent, const std::string& name, const std::string& text, Vec3 rel, float w,
                 float h, float fontSize, int order, Color color = pal::white) {
    auto* t = kit::WorldLabel(e, name, text, rel, w, h, fontSize, color, order, parent);
    t->outline = kOutline;
    return t;
}

// A button standing in the world: it scrolls with the camera and is hit where it is drawn.
eng::Button* WButton(Engine& e, GameObject* parent, const std::string& name, const std::string& sprite, Vec3 rel,
                     float w, float h, int order, const std::string& operation, std::function<void()> action) {
    auto* o = kit::Node(e, name, rel, parent);
    o->width = w;
    o->height = h;
    auto* img = o->AddComponent<eng::Image>();
    img->sprite = sprite;
    img->sortingOrder = order;
    auto* b = kit::Control<eng::Button>(img);
    b->BindAction(operation, std::move(action));
    kit::Alias(o, operation);
    return b;
}

// A growth bar in the world: back picture, fill picture child, slider on the back.
eng::Slider* WSlider(Engine& e, GameObject* parent, Vec3 rel, float w, float h, int order) {
    auto* back = WSprite(e, parent, "slider", "ui_bar_bg", rel, w, h, order);
    auto* fill = WSprite(e, back->gameObject, "sliderFill", "ui_bar_fill", {0, 0, 0}, w, h, order + 1);
    fill->color = kGrowBlue;
    auto* s = back->gameObject->AddComponent<eng::Slider>();
    s->fill = fill;
    s->SetRange(0, 10);
    s->SetValue(0);
    return s;
}

// A looping pulse for the upgrade and booster effects.
void PulseClip(GameObject* target, float from, float to, float length) {
    auto* anim = target->AddComponent<eng::Animator>();
    eng::AnimClip clip;
    clip.length = length;
    clip.loop = true;
    eng::AnimTrack scale;
    scale.target = target;
    scale.property = eng::AnimTrack::Property::Scale;
    scale.keys = {{0, {from, from, 1}}, {length / 2, {to, to, 1}}, {length, {from, from, 1}}};
    clip.tracks.push_back(scale);
    anim->clips["pulse"] = clip;
    anim->defaultClip = "pulse";
}

eng::GameObject* FlyingFruit(Engine& e, state::Fruit fruit) {
    auto* r = kit::Sprite(e, "flyingFruit", FruitSprite(fruit), {0, 0, 0}, 0.9f, 0.9f, 12);
    r->gameObject->AddComponent<FloatingFruit>();
    return r->gameObject;
}

// One plant row: the plant (root, named after the fruit) with its ripe and basket-full
// marks, effects, and its control panel below, which it returns.
eng::GameObject* BuildRow(Engine& e, state::Fruit fruit, FarmManager* fm) {
    const std::string name(state::FruitName(fruit));
    const std::string lower = LowerName(fruit);
    auto* plant = kit::Sprite(e, name, "plant_" + lower + "_0", {RowX(fruit), kPlantY, 0}, 4.2f, 4.2f, 2);
    GameObject* root = plant->gameObject;
    auto* pm = root->AddComponent<PlantManager>();
    pm->whatIsThis = name;
    for (int i = 0; i <= kRipePicture; ++i) pm->Sprites.push_back("plant_" + lower + "_" + std::to_string(i));
    pm->greenFill = {"ui_bar_fill", pal::green};
    pm->blueFill = {"ui_bar_fill", kGrowBlue};
    pm->green = pal::green;
    pm->red = pal::red;
    pm->white = pal::white;
    pm->black = pal::black;

    kit::Wire(pm, "plantTransform", kit::Node(e, "plantTransform", {}, root));
    auto* ripe = WButton(e, root, "correctSign", "ripe_mark", {1.75f, 1.75f, 0}, 1.3f, 1.3f, 7, "CatchFruit",
                         [pm] { pm->CatchFruit(); });
    kit::Wire(pm, "correctSign", ripe->gameObject);
    ripe->gameObject->SetActive(false);
    auto* x = WSprite(e, root, "Xsign", "basket_full", {0, 0.2f, 0}, 2.4f, 2.4f, 8);
    kit::Wire(pm, "Xsign", x->gameObject);
    x->gameObject->SetActive(false);
    auto* up = WSprite(e, root, "upgradeAnim", "effect_upgrade", {0, 0.2f, 0}, 4.6f, 4.6f, 6);
    PulseClip(up->gameObject, 0.85f, 1.1f, 0.5f);
    kit::Wire(pm, "upgradeAnim", up->gameObject);
    up->gameObject->SetActive(false);
    auto* boost = WSprite(e, root, "boostingAnim", "effect_boost", {0, 0.4f, 0}, 3.4f, 3.4f, 6);
    PulseClip(boost->gameObject, 0.7f, 1.15f, 0.2f);
    kit::Wire(pm, "boostingAnim", boost->gameObject);
    boost->gameObject->SetActive(false);

    // The control panel, shown by the camera manager when its screen is reached.
    auto* panelImg = WSprite(e, root, lower + "Panel", "ui_panel", {0, -4.05f, 0}, 8.6f, 3.9f, 3);
    panelImg->color = kPanelTint;
    GameObject* panel = panelImg->gameObject;
    // A name the camera's panel has always been addressed by, for a fruit that has one.
    if (const std::string_view alias = state::FruitRowOf(fruit).panelAlias; !alias.empty())
        kit::Alias(panel, std::string(alias));
    panel->SetActive(ScrollCameraManager::ScreenOf(fruit) == 1);

    // Level and fruits per harvest on the top line, the growth bar between them.
    WText(e, panel, "levelCaption", "Lv", {-3.45f, 1.2f, 0}, 0.8f, 0.7f, 34, 6, kLevelColour);
    kit::Wire(pm, "levelText", WText(e, panel, "levelText", "1", {-2.8f, 1.2f, 0}, 0.8f, 0.7f, 40, 6));
    WSprite(e, panel, "giveIcon", FruitSprite(fruit), {2.75f, 1.2f, 0}, 0.7f, 0.7f, 5);
    kit::Wire(pm, "fruitCanGaveText", WText(e, panel, "fruitCanGaveText", "1", {3.45f, 1.2f, 0}, 0.9f, 0.7f, 40, 6));
    auto* process = kit::Node(e, "ProcessPanel", {0, 1.2f, 0}, panel);
    kit::Wire(pm, "ProcessPanel", process);
    auto* bar = WSlider(e, process, {0, 0, 0}, 4.2f, 0.62f, 5);
    kit::Wire(pm, "slider", bar);
    kit::Wire(pm, "sliderFill", bar->fill);
    kit::Wire(pm, "timeText", WText(e, process, "timeText", "", {0, 0, 0}, 4.0f, 0.6f, 34, 7));
    process->SetActive(false);

    // Each control's button, price and floating price are the plant manager's fields of those
    // names.
    struct Control {
        const char* name;
        const char* op;
        const char* icon;
        float x;
        const char* priceName;
        const char* floatName;
        const char* text;
    };
    const Control controls[] = {
        {"seedButton", "Seeding", "icon_seed", -2.75f, "seedPriceTxt", "floatingSeedMoney", "2$"},
        {"boostButton", "BoostMe", "icon_boost", 0.f, "boostPriceTxt", "floatingBoostMoney", "1$"},
        {"upgradeButton", "UpgradeMe", "icon_upgrade", 2.75f, "upgradePriceTxt", "floatingUpgradeMoney", "10$"},
    };
    // The floating prices in control order, and the copy of each that flies.
    eng::Text* floats[std::size(controls)] = {};
    eng::Text* flights[std::size(controls)] = {};
    for (const Control& c : controls) {
        std::string op = c.op;
        auto* b = WButton(e, panel, c.name, "ui_button_round", {c.x, -0.05f, 0}, 1.55f, 1.55f, 4, op,
                          [pm, op] { pm->Call(op); });
        WSprite(e, b->gameObject, std::string(c.name) + "Icon", c.icon, {0, 0, 0}, 1.0f, 1.0f, 5);
        kit::Wire(pm, c.name, b);
        kit::Wire(pm, c.priceName, WText(e, panel, c.priceName, c.text, {c.x, -1.35f, 0}, 1.6f, 0.7f, 44, 6));
        // Rises over the plant when the purchase goes through.
        auto* f = WText(e, panel, c.floatName, c.text, {c.x * 0.6f, 2.6f, 0}, 1.8f, 0.8f, 56, 9, pal::red);
        f->outline = pal::white;
        kit::Wire(pm, c.floatName, f);
        floats[&c - controls] = f;
        auto* flight = WText(e, f->gameObject, std::string(c.floatName) + "Flight", c.text, {0, 0, 0}, 1.8f, 0.8f, 56,
                             9, pal::red);
        flight->outline = pal::white;
        flights[&c - controls] = flight;
    }
    pm->boostButton->interactable = false;

    pm->floatingFruit = [fruit](Engine& en) { return FlyingFruit(en, fruit); };
    // "+N" with the fruit, over the plant, as the harvest flies to the basket.
    auto* gain = root->AddComponent<HarvestGain>();
    gain->label = WText(e, root, "harvestGain", "+1", {-0.3f, 1.9f, 0}, 1.6f, 0.9f, 72, 13, pal::white);
    gain->label->outline = pal::outline;
    gain->icon =
        WSprite(e, gain->label->gameObject, "harvestGainIcon", FruitSprite(fruit), {1.05f, 0.02f, 0}, 0.85f, 0.85f, 13);

    // Seeding shows the growth panel; the booster and the upgrade show their effects.
    GameObject* const triggers[] = {process, boost->gameObject, up->gameObject};
    for (size_t i = 0; i < std::size(controls); ++i) {
        auto* fp = root->AddComponent<FloatingPrice>();
        fp->trigger = triggers[i];
        fp->label = floats[i];
        fp->flight = flights[i];
    }

    kit::Wire(pm, "moneyUiText", fm->moneyUi);
    kit::Wire(pm, "basketText", fm->sliderText);
    return panel;
}

// A lock over a row whose store is not owned yet: a veil, the lock and a label.
GameObject* BuildLock(Engine& e, state::Fruit fruit, const std::string& name, int store, eng::Text*& label) {
    auto* lock = kit::Sprite(e, name, "lock", {RowX(fruit), kPlantY - 0.2f, 0}, 2.6f, 2.6f, 9);
    GameObject* o = lock->gameObject;
    WSprite(e, o, name + "Veil", "ui_panel", {0, -1.6f, 0}, 9.0f, 7.2f, 8)->color = kVeil;
    label = WText(e, o, name + "Text", "Buy store " + std::to_string(store) + "\r\nin the city", {0, -2.6f, 0}, 7.0f,
                  1.8f, 52, 0);
    return o;
}

}  // namespace

void BuildFarm(Engine& e) {
    const Pieces pieces = {
        {"topBarLevel", [](Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { kit::TopBarLevel(en); }},
        {"rows",
         [](Engine& en, GameObject*, const BuiltObjects& before, const PieceArgs&) {
             auto* fm = before.Get<FarmManager>("FarmManagers");
             auto* scm = before.Get<ScrollCameraManager>("FarmManagers");
             for (state::Fruit f : state::kFruits) {
                 const int i = state::FruitIndex(f) - 1;
                 scm->fruitSprites[i] = FruitSprite(f);
             }
             for (state::Fruit f : state::kFruits) scm->rowPanels[state::FruitIndex(f) - 1] = BuildRow(en, f, fm);
             // Numbered in fruit order.
             int lockNumber = 0;
             for (state::Fruit f : state::kFruits) {
                 const int store = state::OpeningStore(f);
                 if (store == 0) continue;
                 const int i = state::FruitIndex(f) - 1;
                 fm->locks[i] = BuildLock(en, f, "lock" + std::to_string(++lockNumber), store, fm->lockTexts[i]);
             }
         }},
    };
    SceneFileNamed("farm").Build(e, pieces);
}

}  // namespace scenes
