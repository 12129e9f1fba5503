// Scene 3, the first juice store (its place and counter in assets/scenes/store1.json): a café counter with the cup
// stack, the blender and its three ready-cup places on the left, three customer spots on the right, the register at the
// right end, and the money, price and city controls along the top.
#include <iterator>
#include <string>

#include "audio/audio_manager.h"
#include "engine/animator.h"
#include "scene_file.h"
#include "scene_kit.h"
#include "scenes.h"
#include "store_pieces.h"
#include "stores/blender01.h"
#include "stores/game_manager.h"
#include "stores/spawn_idle01.h"
#include "stores/store1_row.h"

namespace scenes {

namespace {

// Sorting orders of the world pictures, back to front (the wall at -100 is the scene file's,
// and so is the counter at kCounter).
enum Order : int {
    kCustomer = 5,  // a spot's bubble and cash: SpotOrder
    kCounter = 10,
    kCrate = 11,
    kCrateTag = 12,
    kCrateLabel = 13,
    kCrateMark = 14,
    kStack = 20,
    kRegister = 20,
    kBlender = 20,
    kJuice = 21,
    kPlaceholder = 25,
    kReadyCup = 26,
    kEmptyCup = 30,
};

// Counter geometry (world units): the counter's top face runs from y -1.28 to -1.81.
constexpr float kCounterTop = -1.28f;
constexpr float kOnCounter = -1.70f;  // where things standing on the counter rest their base

// Customer spots.
constexpr float kSpotX[] = {0.2f, 3.8f, 7.4f};
static_assert(std::size(kSpotX) == state::kStoreTable[0].spots, "a place on the counter for every spot");
constexpr float kCustomerW = 2.1f, kCustomerH = 3.97f;
constexpr float kCustomerY = kCounterTop - 0.2f + kCustomerH / 2;
constexpr float kCashY = -1.60f;

// Left part of the counter.
constexpr float kStackX = -9.2f;
constexpr float kBlenderX = -6.9f;
constexpr float kBlenderW = 2.3f, kBlenderH = 3.5f;
constexpr float kCupW = 0.95f, kCupH = 1.31f;
constexpr float kReadyX[3] = {-5.25f, -3.95f, -2.65f};  // lemon, blueberry, orange; a thumb apart

using stores::JuiceName;
using stores::JuiceTag;

// ---------------------------------------------------------------- blender

// One juice's 2.2 s pour: the jar fills and shakes, the cup place shows a cup being
// filled, and both are gone again just before the ready cup appears.
eng::AnimClip PourClip(GameObject* body, GameObject* juice, GameObject* placeholder, const std::string& fruit) {
    using P = eng::AnimTrack::Property;
    eng::AnimClip clip;
    clip.length = 2.2f;
    clip.tracks.push_back({juice, P::Active, {{0.f, {}, true}, {1.9f, {}, false}}});
    clip.tracks.push_back(
        {juice, P::Alpha, {{0.f, {}, true, "", 1.f}, {1.2f, {}, true, "", 1.f}, {1.85f, {}, true, "", 0.f}}});
    std::vector<eng::AnimKey> wobble;
    std::vector<eng::AnimKey> shake;
    Vec3 bodyRest = body->transform.localPosition();
    for (int i = 0; i <= 12; ++i) {
        float t = i * 0.1f;
        bool odd = i % 2 == 1;
        float k = i == 12 ? 0.f : 1.f;
        wobble.push_back({t, {1 + k * (odd ? 0.05f : -0.03f), 1 + k * (odd ? -0.04f : 0.04f), 1}});
        shake.push_back({t, bodyRest + Vec3{k * (odd ? 0.05f : -0.05f), 0, 0}});
    }
    clip.tracks.push_back({juice, P::Scale, wobble});
    clip.tracks.push_back({body, P::Position, shake});
    clip.tracks.push_back({placeholder, P::Active, {{0.f, {}, true}, {2.1f, {}, false}}});
    clip.tracks.push_back({placeholder, P::Sprite, {{0.f, {}, true, "cup_empty"}, {1.0f, {}, true, "pour_" + fruit}}});
    clip.tracks.push_back(
        {placeholder, P::Scale, {{0.f, {0.8f, 0.8f, 1}}, {0.15f, {1.05f, 1.05f, 1}}, {0.25f, {1, 1, 1}}}});
    return clip;
}

struct Shared {
    gameManager* gm = nullptr;
    blender01* blender = nullptr;
    GameObject* readyCups[3] = {};  // lemon, blueberry, orange
    eng::Text* moneyText = nullptr;
};

void BuildBlender(eng::Engine& e, Shared& s) {
    auto* blender = kit::Node(e, "blender", {kBlenderX, kOnCounter + kBlenderH / 2, 0});
    blender->width = kBlenderW;
    blender->height = kBlenderH;
    auto* b = blender->AddComponent<blender01>();
    s.blender = b;
    // The jar is where an empty cup is dropped.
    kit::BoxCollider(blender, kBlenderW * 0.85f, kBlenderH * 0.62f, false, {0, kBlenderH * 0.14f, 0});
    auto* body = SpriteObject(e, "blenderBody", "blender", {}, kBlenderW, kBlenderH, kBlender, blender);
    // The juice overlay sits in the jar: 150 x 170 of the blender's 210 x 320, 30 px above its centre.
    const float ppu = kBlenderW / 210.f;
    const Vec3 juicePos{0, 30 * ppu, 0};

    const char* emptyField[3] = {"lemonEmpty", "blueberryEmpy", "orangeEmpty"};
    const char* animField[3] = {"lemonAnimator", "blueberryAnimator", "orangeAnimator"};
    for (int i = 0; i < 3; ++i) {
        std::string fruit = JuiceTag(i);
        auto* juice =
            SpriteObject(e, fruit + "Juice", "blender_juice_" + fruit, juicePos, 150 * ppu, 170 * ppu, kJuice, blender);
        juice->SetActive(false);
        auto* placeholder = SpriteObject(e, emptyField[i], "cup_empty", {kReadyX[i], kOnCounter + kCupH / 2, 0}, kCupW,
                                         kCupH, kPlaceholder);
        placeholder->SetActive(false);
        kit::Wire(b, emptyField[i], placeholder);
        // Each juice has its own animator so two pours can overlap.
        auto* animObj = kit::Node(e, animField[i], {}, blender);
        auto* anim = animObj->AddComponent<eng::Animator>();
        anim->clips["pour_" + fruit] = PourClip(body, juice, placeholder, fruit);
        anim->triggers[fruit + "Trigger"] = "pour_" + fruit;
        kit::Wire(b, animField[i], anim);
    }
}

void BuildBlenderPanel(eng::Engine& e, Shared& s) {
    blender01* b = s.blender;
    auto* panel = kit::BlockingPanel(e, "blenderPanel", "ui_panel", {560, 650, 0}, 430, 170)->gameObject;
    kit::Wire(b, "blenderPanel", panel);
    struct Item {
        const char* field;  // the button
        const char* operation;
    };
    const Item items[3] = {
        {"lemonButon", "MakeLemon"}, {"blueberryButton", "MakeBlueberry"}, {"orangeButton", "MakeOrange"}};
    for (int i = 0; i < 3; ++i) {
        const std::string op = items[i].operation;
        auto* btn = IconButton(
            e, items[i].field, op, [b, op] { b->Call(op); }, {-130.f + i * 130.f, 0, 0}, 120, "fruit_" + JuiceTag(i),
            panel, eng::colors::white, 0.68f);
        kit::Wire(b, items[i].field, btn);
    }
    panel->SetActive(false);
}

// ---------------------------------------------------------------- counter

void BuildCounter(eng::Engine& e, Shared& s) {
    auto* root = e.CreateObject("gameManager", eng::Space::World);
    auto* gm = root->AddComponent<gameManager>();
    s.gm = gm;
    // A carried piece stays under the finger; this sets how fast a ready cup flies back.
    gm->dragSeed = 1.5f;
    gm->dragOffsetX = 0;
    gm->dragOffsetY = 0.45f;
    gm->pullMoneySpeed = 6;
    gm->red = pal::red;
    gm->yellow = pal::yellow;
    gm->green = pal::green;
    gm->white = pal::white;
    gm->black = pal::black;

    // Cup stack and the empty cup it hands out.
    auto* stack = SpriteObject(e, "Cups", "cup_stack", {kStackX, kOnCounter + 1.0f, 0}, 1.29f, 2.0f, kStack);
    kit::Tappable(kit::BoxCollider(stack, 1.2f, 2.0f));
    kit::Wire(gm, "Cups", stack);
    auto* cup = SpriteObject(e, "cup", "cup_empty", stack->transform.position(), kCupW, kCupW * 100 / 80, kEmptyCup);
    cup->tag = "cup";
    kit::BoxCollider(cup, 0.8f, 1.0f, true);
    cup->SetActive(false);
    kit::Wire(gm, "cup", cup);

    // Ready cups, each on its own place right of the blender.
    for (int i = 0; i < 3; ++i) {
        std::string fruit = JuiceTag(i);
        auto* c = SpriteObject(e, fruit + "Cup", "cup_" + fruit, {kReadyX[i], kOnCounter + kCupH / 2, 0}, kCupW, kCupH,
                               kReadyCup);
        c->tag = fruit;
        kit::Tappable(kit::BoxCollider(c, 0.8f, 1.15f, true));
        c->SetActive(false);
        kit::Wire(gm, fruit + "Cup", c);
        s.readyCups[i] = c;
    }
    kit::Alias(s.readyCups[1], "blueBerryCup");

    // Register at the right end.
    auto* kasa = SpriteObject(e, "kasa", "register", {9.25f, kOnCounter + 0.95f, 0}, 2.1f, 1.9f, kRegister);
    kit::Wire(gm, "kasa", kasa);

    // Stock crates on the counter front: fruit, a light tag with the count, and a mark.
    for (int i = 0; i < 3; ++i) {
        std::string fruit = JuiceTag(i);
        float x = -9.2f + i * 1.45f;
        SpriteObject(e, fruit + "Crate", "fruit_" + fruit, {x, -3.25f, 0}, 1.05f, 1.05f, kCrate);
        SpriteObject(e, fruit + "Tag", "ui_panel", {x, -4.3f, 0}, 1.05f, 0.62f, kCrateTag);
        auto* label =
            kit::WorldLabel(e, fruit + "Count1", "5", {x, -4.28f, 0}, 1.0f, 0.6f, 40, pal::black, kCrateLabel);
        kit::Wire(gm, fruit + "Count1", label);
        auto* outMark = SpriteObject(e, fruit + "X", "mark_x", {x, -3.25f, 0}, 1.05f, 1.05f, kCrateMark);
        outMark->SetActive(false);
        kit::Wire(gm, fruit + "X", outMark);
    }
}

// ---------------------------------------------------------------- customer spots

void BuildSpot(eng::Engine& e, Shared& s, int n) {
    gameManager* gm = s.gm;
    const float x = kSpotX[n - 1];
    const std::string id = std::to_string(n);
    auto* spot = kit::Node(e, "spawner" + id, {x, kCustomerY, 0});
    spot->width = kCustomerW;
    spot->height = kCustomerH;
    auto* sp = spot->AddComponent<SpawnIdle01>();
    // The area a dragged cup must enter: the customer, above the counter.
    kit::BoxCollider(spot, 2.0f, 3.3f, false, {0, 0.2f, 0});

    for (int k = 0; k < 2; ++k) {
        std::string field = k == 0 ? "character01" : "character02";
        auto* c = SpriteObject(e, field, "customer_" + std::to_string(2 * (n - 1) + k + 1), {}, kCustomerW, kCustomerH,
                               kCustomer, spot);
        c->SetActive(false);
        kit::Wire(k == 0 ? sp->character01 : sp->character02, c, field);
    }

    // The bubble, the cash and the bar stand at heights of the store, whatever the spot's own.
    const SpotLayout layout{.bubble = {1.5f, 2.2f - kCustomerY, 0},
                            .bubbleW = 1.9f,
                            .bubbleH = 1.6f,
                            .inBubble = {0.08f, 0.14f, 0},  // the bubble's round part sits above its tail
                            .thinkingW = 1.1f,
                            .thinkingH = 0.37f,
                            .iconSize = 0.95f,
                            .cash = {0, kCashY - kCustomerY, 0},
                            .glowW = 1.8f,
                            .glowH = 1.16f,
                            .cashW = 1.25f,
                            .cashH = 0.73f,
                            .cashHitW = 1.3f,
                            .cashHitH = 0.8f,
                            .labelAboveCash = 0.8f,
                            .patienceAt = {-0.3f, 2.65f - kCustomerY, 0}};
    sp->MoneyUiText = s.moneyText;
    const SpotPieces pieces = BuildSpotPieces(e, spot, *sp, id, {JuiceTag(0), JuiceTag(1), JuiceTag(2)}, layout);
    sp->lemon = pieces.icons[0];
    sp->blueberry = pieces.icons[1];
    sp->orange = pieces.icons[2];
    sp->lemonCup = s.readyCups[0];
    sp->blueberryCup = s.readyCups[1];
    sp->orangeCup = s.readyCups[2];
    GameObject* cash = pieces.cash;
    GameObject* glow = pieces.glow;
    eng::Text* label = pieces.label;

    kit::Wire(gm, "money" + id, cash);
    kit::Wire(gm, (n == 1 ? "moneyEffect" : "moneyeffect") + id, glow);  // the first spot's name has its own case
    kit::Wire(gm, "floatingMoney" + id, label->gameObject);
    kit::Wire(gm, "floatingMoneyText" + id, label);
}

// ---------------------------------------------------------------- screen controls

void BuildMoneyDisplay(eng::Engine& e, Shared& s) {
    s.moneyText = kit::Wire(s.gm, "MoneyUiText", kit::MoneyDisplay(e, "MoneyUiText", "10"));
    kit::TopBarLevel(e);
}

// The price panel drops from its tab as a strip of three cards, one per juice, above
// the customers' bubbles so nothing of the counter is hidden while prices change, and
// clear of the money display on its left.
constexpr PriceStripLayout kPriceStrip{1160, {-370, 0, 370}, 360, 20};

void BuildPricePanel(eng::Engine& e, Shared& s) {
    gameManager* gm = s.gm;
    const PriceStripParts parts = PriceStrip(
        e, [gm] { gm->PullFruitsPanel(); }, kPriceStrip);
    GameObject* panel = parts.strip;
    kit::Wire(gm, "fruitsPanel", panel);
    gm->pricesTabArrow = parts.arrow;

    // Each card's price, gauge, fill and count are the manager's fields named after the fruit.
    for (int i = 0; i < 3; ++i) {
        const std::string fruit = JuiceTag(i);
        const std::string upper = JuiceName(i);
        PriceCard card = BuildPriceCard(
            e, panel, i, fruit, "Decrease" + upper, [gm, i] { gm->ChangePrice(i, -1); }, "Increase" + upper,
            [gm, i] { gm->ChangePrice(i, +1); }, 1, static_cast<float>(stores::Store1Row().gaugeMax), kPriceStrip);
        kit::Wire(gm, fruit + "PriceText", card.price);
        kit::Wire(gm, fruit + "Slider", card.gauge);
        kit::Wire(gm, fruit + "Fill", card.gauge->fill);
        // The stock left, under the fruit and clear of it: the fruit rises a little above the
        // buttons' row and the gauge makes room beside it.
        card.icon->transform.SetLocalPosition({-128, PriceCardRowY() + 16, 0});
        card.icon->width = card.icon->height = 64;
        card.gauge->gameObject->transform.SetLocalPosition({40, -42, 0});
        card.gauge->gameObject->transform.SetLocalScale({0.8f, 1, 1});
        const Vec3 corner{-128, -36, 0};
        kit::Panel(e, fruit + "CountBadge", "", corner, 56, 38, card.card, Color::Rgb(70, 44, 26, 230));
        auto* count = kit::Label(e, fruit + "Count2", "5", corner, 56, 42, 30, pal::white, card.card);
        kit::Wire(gm, fruit + "Count2", count);
    }
    panel->SetActive(false);
}

void BuildCityControls(eng::Engine& e, Shared& s) {
    gameManager* gm = s.gm;
    kit::Wire(gm, "cityPanel",
              CityQuestion(
                  e, "cityPanel", "ShowCity", [gm] { gm->ShowCity(); }, "HideCity", [gm] { gm->HideCity(); },
                  [gm] { gm->GoToCity(); }));
}

void BuildEndPanel(eng::Engine& e, Shared& s) {
    gameManager* gm = s.gm;
    kit::Wire(gm, "endPanel", EndPanel(e, [gm] { gm->GoToCity(); }));
}

// What stands on and around the counter; the place and the counter are the scene file's.
void BuildStore(eng::Engine& e) {
    BuildStoreAudio(e);
    Shared s;
    BuildCounter(e, s);
    BuildBlender(e, s);
    BuildMoneyDisplay(e, s);
    for (int n = 1; n <= stores::Store1Row().spots; ++n) BuildSpot(e, s, n);

    blender01* b = s.blender;
    kit::Wire(b, "lemonCup", s.readyCups[0]);
    kit::Wire(b, "blueBerryCup", s.readyCups[1]);
    kit::Wire(b, "orangeCup", s.readyCups[2]);

    BuildBlenderPanel(e, s);
    BuildPricePanel(e, s);
    BuildCityControls(e, s);
    BuildEndPanel(e, s);
    RefusalMark(e);
    // Under the money display: the price strip takes the top centre.
    AddNotificationPanel(e, {250, 880, 0});
}

}  // namespace

void BuildStore1(eng::Engine& e) {
    const Pieces pieces = {
        {"store", [](eng::Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { BuildStore(en); }},
    };
    SceneFileNamed("store1").Build(e, pieces);
}

}  // namespace scenes
