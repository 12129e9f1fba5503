// Scenes 3 to 6, the juice stores, all from one builder. A store's file (assets/scenes/store<n>.json) holds its place,
// counter picture and colours and places the piece "store", made here from the store's row of the store table: the
// counter's sources and blender, the customers along the counter, the register at the right end, the stock on the
// counter's front, and the money, price and city controls along the top. The row's counter kind picks how juice is made
// (a press with a button per juice, or a blender that mixes four ingredients) and with it the pieces and their places.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "scene_file.h"
#include "scene_kit.h"
#include "scenes.h"
#include "state/store_table.h"
#include "store_pieces.h"
#include "stores/blender01.h"
#include "stores/customer_spot.h"
#include "stores/game_manager.h"
#include "stores/ingredient_blender.h"
#include "stores/juice_counter.h"
#include "stores/spawn_idle01.h"

namespace scenes {

namespace {

using state::CounterKind;

// Where things standing on the counter rest their base, and the counter's top face (world units).
constexpr float kOnCounter = -1.70f;
constexpr float kCounterTop = -1.28f;

// What the piece "store" has made so far, for the parts made after it.
struct Built {
    const state::StoreRow& row;
    const PieceArgs& args;
    std::array<std::string, 3> fruit;  // lower-case names, "orange", in the row's order
    StoreCounter* counter = nullptr;
    eng::Text* moneyText = nullptr;
    // The press's.
    gameManager* press = nullptr;
    blender01* pressBlender = nullptr;
    std::array<GameObject*, 3> readyCups{};
    // The mixer's.
    JuiceCounter* mixer = nullptr;
    IngredientBlender* blender = nullptr;
};

// The counter that the store's file put on "gameManager" by the name of its row.
template <class Counter>
Counter* CounterOn(GameObject* root) {
    auto* counter = root->GetComponent<Counter>();
    if (!counter) throw SceneFileError("\"gameManager\" carries no counter of this store's kind");
    return counter;
}

// ================================================================ the press

namespace press {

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

constexpr float kSpotX[] = {0.2f, 3.8f, 7.4f};
constexpr bool EverySpotHasAPlace() {
    for (const state::StoreRow& row : state::kStoreTable)
        if (row.counter == CounterKind::Press && row.spots > static_cast<int>(std::size(kSpotX))) return false;
    return true;
}
static_assert(EverySpotHasAPlace(), "a place on the press's counter for every spot");
constexpr float kCustomerW = 2.1f, kCustomerH = 3.97f;
constexpr float kCustomerY = kCounterTop - 0.2f + kCustomerH / 2;
constexpr float kCashY = -1.60f;
// A spot's bubble, cash and patience bar.
constexpr SpotLayout kSpotLayout{.bubble = {1.5f, 2.2f, 0},
                                 .bubbleW = 1.9f,
                                 .bubbleH = 1.6f,
                                 .inBubble = {0.08f, 0.14f, 0},  // the bubble's round part sits above its tail
                                 .thinkingW = 1.1f,
                                 .thinkingH = 0.37f,
                                 .iconSize = 0.95f,
                                 .cash = {0, kCashY, 0},
                                 .glowW = 1.8f,
                                 .glowH = 1.16f,
                                 .cashW = 1.25f,
                                 .cashH = 0.73f,
                                 .cashHitW = 1.3f,
                                 .cashHitH = 0.8f,
                                 .labelAboveCash = 0.8f,
                                 .patienceAt = {-0.3f, 2.65f, 0}};

constexpr float kStackX = -9.2f;
constexpr float kBlenderX = -6.9f;
constexpr float kBlenderW = 2.3f, kBlenderH = 3.5f;
constexpr float kCupW = 0.95f, kCupH = 1.31f;
constexpr float kReadyX[3] = {-5.25f, -3.95f, -2.65f};  // one per juice; a thumb apart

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

void BuildBlender(eng::Engine& e, Built& s) {
    auto* blender = kit::Node(e, "blender", {kBlenderX, kOnCounter + kBlenderH / 2, 0});
    blender->width = kBlenderW;
    blender->height = kBlenderH;
    auto* b = blender->AddComponent<blender01>(s.row);
    s.pressBlender = b;
    // The jar is where an empty cup is dropped.
    kit::BoxCollider(blender, kBlenderW * 0.85f, kBlenderH * 0.62f, false, {0, kBlenderH * 0.14f, 0});
    auto* body = SpriteObject(e, "blenderBody", "blender", {}, kBlenderW, kBlenderH, kBlender, blender);
    // The juice overlay sits in the jar: 150 x 170 of the blender's 210 x 320, 30 px above its centre.
    const float ppu = kBlenderW / 210.f;
    const Vec3 juicePos{0, 30 * ppu, 0};

    const char* emptyField[3] = {"lemonEmpty", "blueberryEmpy", "orangeEmpty"};
    const char* animField[3] = {"lemonAnimator", "blueberryAnimator", "orangeAnimator"};
    for (int i = 0; i < 3; ++i) {
        const std::string& fruit = s.fruit[i];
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

// The cup stack, the ready cups, the register and the stock crates; then the blender.
void BuildCounter(eng::Engine& e, Built& s, GameObject* root) {
    auto* gm = CounterOn<gameManager>(root);
    s.press = gm;
    s.counter = gm;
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
        const std::string& fruit = s.fruit[i];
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
        const std::string& fruit = s.fruit[i];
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
    BuildBlender(e, s);
}

void BuildSpot(eng::Engine& e, Built& s, int n) {
    gameManager* gm = s.press;
    const float x = kSpotX[n - 1];
    const std::string id = std::to_string(n);
    auto* spot = kit::Node(e, "spawner" + id, {x, kCustomerY, 0});
    spot->width = kCustomerW;
    spot->height = kCustomerH;
    auto* sp = spot->AddComponent<SpawnIdle01>(s.row);
    // The area a dragged cup must enter: the customer, above the counter.
    kit::BoxCollider(spot, 2.0f, 3.3f, false, {0, 0.2f, 0});

    for (int k = 0; k < 2; ++k) {
        std::string field = k == 0 ? "character01" : "character02";
        auto* c = SpriteObject(e, field, "customer_" + std::to_string(2 * (n - 1) + k + 1), {}, kCustomerW, kCustomerH,
                               kCustomer, spot);
        c->SetActive(false);
        kit::Wire(k == 0 ? sp->character01 : sp->character02, c, field);
    }

    sp->MoneyUiText = s.moneyText;
    const SpotPieces pieces = BuildSpotPieces(e, spot, *sp, id, s.fruit, kSpotLayout);
    sp->lemon = pieces.icons[0];
    sp->blueberry = pieces.icons[1];
    sp->orange = pieces.icons[2];
    sp->lemonCup = s.readyCups[0];
    sp->blueberryCup = s.readyCups[1];
    sp->orangeCup = s.readyCups[2];

    kit::Wire(gm, "money" + id, pieces.cash);
    kit::Wire(gm, (n == 1 ? "moneyEffect" : "moneyeffect") + id,
              pieces.glow);  // the first spot's name has its own case
    kit::Wire(gm, "floatingMoney" + id, pieces.label->gameObject);
    kit::Wire(gm, "floatingMoneyText" + id, pieces.label);
}

// The blender's ready cups, and the panel of juice buttons a dropped cup opens.
void BuildBlenderPanel(eng::Engine& e, Built& s) {
    blender01* b = s.pressBlender;
    kit::Wire(b, "lemonCup", s.readyCups[0]);
    kit::Wire(b, "blueBerryCup", s.readyCups[1]);
    kit::Wire(b, "orangeCup", s.readyCups[2]);

    auto* panel = kit::BlockingPanel(e, "blenderPanel", "ui_panel", {560, 650, 0}, 430, 170)->gameObject;
    kit::Wire(b, "blenderPanel", panel);
    const char* buttonField[3] = {"lemonButon", "blueberryButton", "orangeButton"};
    for (int i = 0; i < 3; ++i) {
        const std::string op = "Make" + std::string(s.row.buttonFruit[i]);
        auto* btn = IconButton(
            e, buttonField[i], op, [b, op] { b->Call(op); }, {-130.f + i * 130.f, 0, 0}, 120, "fruit_" + s.fruit[i],
            panel, eng::colors::white, 0.68f);
        kit::Wire(b, buttonField[i], btn);
    }
    panel->SetActive(false);
}

// A card's price, gauge, fill and count are the manager's fields named after the fruit.
void WirePriceCard(eng::Engine& e, Built& s, int i, const PriceCard& card) {
    gameManager* gm = s.press;
    const std::string& fruit = s.fruit[i];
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

}  // namespace press

// ================================================================ the mixer

namespace mixer {

// Sorting orders of the world pictures, back to front (the wall at -100 is the scene file's,
// and so is the counter at kCounter).
enum Order : int {
    kShelf = -5,
    kCustomer = 5,  // a spot's bubble and cash: SpotOrder
    kCounter = 10,
    kBasket = 11,
    kBasketFruit = 12,
    kTag = 13,
    kTagLabel = 14,
    kMark = 15,
    kSource = 20,
    kBoard = 20,
    kBoardItem = 21,
    kBoardCheck = 22,
    kBlender = 20,
    kInside = 21,
    kJuice = 22,
    kReadyCup = 26,
    kWater = 28,
    kPiece = 30,
};

constexpr float kCashY = -1.62f;
// A spot's bubble, cash and patience bar.
constexpr SpotLayout kSpotLayout{.bubble = {0.62f, 3.2f, 0},
                                 .bubbleW = 1.62f,
                                 .bubbleH = 1.36f,
                                 .inBubble = {0.07f, 0.12f, 0},
                                 .thinkingW = 0.94f,
                                 .thinkingH = 0.32f,
                                 .iconSize = 0.82f,
                                 .cash = {0, kCashY, 0},
                                 .glowW = 1.6f,
                                 .glowH = 1.03f,
                                 .cashW = 1.12f,
                                 .cashH = 0.66f,
                                 .cashHitW = 1.2f,
                                 .cashHitH = 0.75f,
                                 .labelAboveCash = 0.75f,
                                 .patienceAt = {-0.1f, 2.25f, 0}};

constexpr float kStackX = -9.55f;
constexpr float kIceX = -8.2f;
constexpr float kSugarX = -6.9f;
constexpr float kBlenderX = -5.45f;
constexpr float kBlenderW = 2.0f, kBlenderH = 3.05f;
// A thumb apart, so each ready cup is picked up on its own.
constexpr float kPourX[3] = {-3.95f, -2.65f, -1.35f};
constexpr float kCupW = 0.86f, kCupH = 1.18f;
constexpr Vec3 kWaterShelf{-8.75f, 0.72f, 0};
constexpr float kBasketX[3] = {-9.1f, -7.55f, -6.0f};
constexpr float kBasketY = -3.15f;
constexpr float kRegisterX = 9.45f;
constexpr float kRegisterW = 1.75f, kRegisterH = 1.58f;

// Customers stand evenly from the first to the last spot; five make them a little smaller.
constexpr float kFirstSpotX = 0.15f, kLastSpotX = 7.7f;

// The jar shakes while the juice spins, for as long as the juice is mixing and waiting.
eng::AnimClip SpinClip(GameObject* juice) {
    using P = eng::AnimTrack::Property;
    eng::AnimClip clip;
    clip.length = 0.4f;
    clip.loop = true;
    std::vector<eng::AnimKey> wobble;
    for (int i = 0; i <= 4; ++i) {
        const float k = (i % 2 == 0) ? 1.f : -1.f;
        wobble.push_back({i * 0.1f, {1 + 0.04f * k, 1 - 0.03f * k, 1}});
    }
    clip.tracks.push_back({juice, P::Scale, wobble});
    return clip;
}

void BuildBlender(eng::Engine& e, Built& b) {
    auto* root = kit::Node(e, "blender", {kBlenderX, kOnCounter + kBlenderH / 2, 0});
    root->width = kBlenderW;
    root->height = kBlenderH;
    IngredientBlender* blender = root->AddComponent<IngredientBlender>(b.row);
    // Pieces are dropped into the jar.
    kit::BoxCollider(root, kBlenderW * 0.85f, kBlenderH * 0.62f, false, {0, kBlenderH * 0.14f, 0});
    b.blender = blender;
    SpriteObject(e, "blenderBody", "blender", {}, kBlenderW, kBlenderH, kBlender, root);
    const float ppu = kBlenderW / 210.f;
    const Vec3 jar{0, 30 * ppu, 0};

    // What each ingredient looks like once it is in the jar.
    for (int i = 0; i < 3; ++i) {
        auto* in = SpriteObject(e, "in" + std::string(state::FruitName(b.row.fruits[i])), "fruit_" + b.fruit[i],
                                jar + Vec3{0, -0.55f, 0}, 0.8f, 0.8f, kInside, root);
        in->SetActive(false);
        blender->inFruit[i] = in;
    }
    struct Inside {
        const char* name;
        const char* sprite;
        Vec3 at;
        int order;  // the water under the ice and the sugar
    };
    const Inside insides[] = {{"inIce", "in_ice", {-0.35f, -0.25f, 0}, kInside},
                              {"inSugar", "in_sugar", {0.38f, -0.5f, 0}, kInside},
                              {"inWater", "in_water", {0, -0.42f, 0}, kInside - 1}};
    for (const Inside& in : insides) {
        auto* o = SpriteObject(e, in.name, in.sprite, jar + in.at, 1.3f, 1.0f, in.order, root);
        o->SetActive(false);
        kit::Wire(blender, in.name, o);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string field = b.fruit[i] + "Anim";
        auto* juice = SpriteObject(e, field, "blender_juice_" + b.fruit[i], jar, 150 * ppu, 170 * ppu, kJuice, root);
        auto* anim = juice->AddComponent<eng::Animator>();
        anim->clips["spin"] = SpinClip(juice);
        anim->defaultClip = "spin";
        juice->SetActive(false);
        kit::Wire(blender->anim[i], juice, field);
    }
}

// The recipe board on the wall: one row per ingredient, each with its check mark.
void BuildRecipeBoard(eng::Engine& e, Built& b) {
    IngredientBlender* blender = b.blender;
    const Vec3 at{kBlenderX - 0.15f, 2.75f, 0};
    // The board rests at half scale: the mixing tutorial pulses it from there and leaves it
    // there, so that is the size it is drawn at.
    constexpr float kRest = 0.5f;
    auto* board = SpriteObject(e, "recipeBoard", "recipe_board", at, 2.5f / kRest, 2.1f / kRest, kBoard);
    board->transform.SetLocalScale({kRest, kRest, 1});
    struct Row {
        const char* icon;
        const char* check;  // the blender's field
    };
    const Row rows[4] = {{"recipe_fruit", "correctFruit"},
                         {"ice_cube", "correctIce"},
                         {"sugar_cube", "correctSugar"},
                         {"water_drop", "correctWater"}};
    // Places on the board are in its own units, which its rest scale halves.
    auto onBoard = [](float x, float y) { return Vec3{x / kRest, y / kRest, 0}; };
    for (int r = 0; r < 4; ++r) {
        const float x = -0.82f + (r % 2) * 1.05f;
        const float y = 0.28f - (r / 2) * 0.72f;
        SpriteObject(e, std::string(rows[r].check) + "Icon", rows[r].icon, onBoard(x, y), 0.5f / kRest, 0.5f / kRest,
                     kBoardItem, board);
        SpriteObject(e, std::string(rows[r].check) + "Box", "check_box", onBoard(x + 0.5f, y), 0.42f / kRest,
                     0.42f / kRest, kBoardItem, board);
        auto* check = SpriteObject(e, rows[r].check, "check_mark", onBoard(x + 0.52f, y + 0.04f), 0.46f / kRest,
                                   0.46f / kRest, kBoardCheck, board);
        check->SetActive(false);
        kit::Wire(blender, rows[r].check, check);
    }
}

// A tap source and the piece it hands out (hidden until picked up).
GameObject* Piece(eng::Engine& e, const std::string& name, const std::string& sprite, Vec3 at, float w, float h) {
    auto* piece = SpriteObject(e, name, sprite, at, w, h, kPiece);
    kit::BoxCollider(piece, w * 0.9f, h * 0.9f, true);
    piece->SetActive(false);
    return piece;
}

void BuildSources(eng::Engine& e, Built& b) {
    JuiceCounter* gm = b.mixer;
    IngredientBlender* blender = b.blender;
    // Fast enough that the piece sits under the finger every step; a short visible flight back.
    gm->dragSeed = 50;
    gm->dragOffsetX = 0;
    gm->dragOffsetY = 0.5f;
    gm->returnSeed = 14;
    gm->red = pal::red;
    gm->yellow = pal::yellow;
    gm->green = pal::green;
    gm->white = pal::white;

    // Tap sources on the counter and the pieces they hand out.
    struct Source {
        const char* name;  // the counter's field
        const char* sprite;
        float x, w, h;
        const char* piece;  // the counter's and the blender's field
        const char* pieceSprite;
        float pieceW, pieceH;
    };
    const Source sources[] = {
        {"Cups", "cup_stack", kStackX, 1.1f, 1.7f, "cup", "cup_empty", kCupW, kCupW * 100 / 80},
        {"iceMachine", "ice_machine", kIceX, 1.3f, 1.9f, "ice", "ice_cube", 0.8f, 0.8f},
        {"sugarBag", "sugar_bag", kSugarX, 1.05f, 1.24f, "sugar", "sugar_cube", 0.75f, 0.75f},
    };
    for (const Source& src : sources) {
        auto* o = SpriteObject(e, src.name, src.sprite, {src.x, kOnCounter + src.h / 2, 0}, src.w, src.h, kSource);
        kit::Tappable(kit::BoxCollider(o, src.w, src.h));
        kit::Wire(gm, src.name, o);
        auto* piece = Piece(e, src.piece, src.pieceSprite, o->transform.position(), src.pieceW, src.pieceH);
        kit::Wire(gm, src.piece, piece);
        kit::Wire(blender, src.piece, piece);
    }

    // The bottle stands on its own shelf and is dragged itself.
    SpriteObject(e, "waterShelf", "water_shelf", kWaterShelf, 1.5f, 0.42f, kShelf);
    auto* water = SpriteObject(e, "water", "water_bottle", kWaterShelf + Vec3{0, 0.78f, 0}, 0.62f, 1.36f, kWater);
    kit::Tappable(kit::BoxCollider(water, 0.6f, 1.3f, true));
    kit::Wire(gm, "water", water);
    kit::Wire(blender, "water", water);

    // Fruit baskets on the counter's front, each with its stock tag (in the store's own colour)
    // and out-of-stock mark.
    const Color tagColour = b.args.Colour("tagColour");
    for (int i = 0; i < 3; ++i) {
        const std::string& f = b.fruit[i];
        const Vec3 at{kBasketX[i], kBasketY, 0};
        auto* basket = SpriteObject(e, f + "Basket", "fruit_basket", at, 1.4f, 1.05f, kBasket);
        kit::Tappable(kit::BoxCollider(basket, 1.4f, 1.3f, false, {0, 0.15f, 0}));
        SpriteObject(e, f + "InBasket", "fruit_" + f, {0, 0.32f, 0}, 0.9f, 0.9f, kBasketFruit, basket);
        kit::Wire(gm->basket[i], basket, f + "Basket");
        auto* piece = Piece(e, f, "fruit_" + f, at, 0.85f, 0.85f);
        kit::Wire(gm->fruit[i], piece, f);
        kit::Wire(blender->fruit[i], piece, f + "Fruit");
        kit::Sprite(e, f + "Tag", "", at + Vec3{0, -1.1f, 0}, 1.0f, 0.6f, kTag)->color = tagColour;
        auto* label =
            kit::WorldLabel(e, f + "Count", "0", at + Vec3{0, -1.08f, 0}, 1.0f, 0.6f, 40, pal::white, kTagLabel);
        label->outline = Color::Rgb(40, 30, 24);
        kit::Wire(gm->count[i], label, f + "Count");
        auto* mark = SpriteObject(e, f + "X", "mark_x", at + Vec3{0, 0.2f, 0}, 1.05f, 1.05f, kMark);
        mark->SetActive(false);
        kit::Wire(gm->outOfStock[i], mark, f + "X");
    }

    // Nine ready cups, one per juice and pouring place; the blender shows them as it pours.
    for (int i = 0; i < 3; ++i) {
        for (int p = 0; p < 3; ++p) {
            const std::string name = b.fruit[i] + "Cup" + std::to_string(p + 1);
            auto* c = SpriteObject(e, name, "cup_" + b.fruit[i], {kPourX[p], kOnCounter + kCupH / 2, 0}, kCupW, kCupH,
                                   kReadyCup);
            kit::Tappable(kit::BoxCollider(c, 0.8f, 1.1f, true));
            c->SetActive(false);
            kit::Wire(gm->readyCup[i][p], c, name);
            blender->readyCup[i][p] = c;
        }
    }
    for (int p = 0; p < 3; ++p)
        SpriteObject(e, "pourPlace" + std::to_string(p + 1), "pour_place", {kPourX[p], kOnCounter + 0.02f, 0}, 0.95f,
                     0.22f, kCounter + 1);

    // The register pulses between the store's two sizes; its picture is drawn for the lower one.
    const float rest = b.row.registerBottom;
    auto* kasa = SpriteObject(e, "kasa", "register", {kRegisterX, kOnCounter + kRegisterH / 2, 0}, kRegisterW / rest,
                              kRegisterH / rest, kSource);
    kasa->transform.SetLocalScale({rest, rest, 1});
    kit::Wire(gm, "kasa", kasa);
}

// The blender, the sources, the baskets and the ready cups, and the recipe board.
void BuildCounter(eng::Engine& e, Built& b, GameObject* root) {
    b.mixer = CounterOn<JuiceCounter>(root);
    b.counter = b.mixer;
    BuildBlender(e, b);
    BuildSources(e, b);
    BuildRecipeBoard(e, b);
}

void BuildSpot(eng::Engine& e, Built& b, int n) {
    const state::StoreRow& row = b.row;
    JuiceCounter* gm = b.mixer;
    const float step = (kLastSpotX - kFirstSpotX) / static_cast<float>(row.spots - 1);
    const float x = kFirstSpotX + step * static_cast<float>(n - 1);
    const float k = row.spots > 4 ? 0.86f : 0.95f;  // five customers stand a little smaller
    const float w = 2.1f * k, h = 3.97f * k;
    const float y = kCounterTop - 0.2f + h / 2;
    const std::string id = std::to_string(n);

    auto* spot = kit::Node(e, "spawner" + id, {x, y, 0});
    spot->width = w;
    spot->height = h;
    auto* sp = spot->AddComponent<CustomerSpot>(row);
    kit::BoxCollider(spot, w * 0.8f, h * 0.8f, false, {0, 0.2f, 0});

    for (int c = 0; c < 3; ++c) {
        const std::string field = "character0" + std::to_string(c + 1);
        // Customers differ from spot to spot and from store to store.
        const int look = (row.number * 2 + (n - 1) * 3 + c) % 6 + 1;
        auto* ch = SpriteObject(e, field, "customer_" + std::to_string(look), {}, w, h, kCustomer, spot);
        ch->SetActive(false);
        kit::Wire(sp->character[c], ch, field);
    }

    sp->readyCup = gm->readyCup;
    sp->MoneyUiText = b.moneyText;
    sp->red = pal::red;
    sp->yellow = pal::yellow;
    sp->green = pal::green;
    sp->white = pal::white;
    const SpotPieces pieces = BuildSpotPieces(e, spot, *sp, id, b.fruit, kSpotLayout);
    sp->icon = pieces.icons;
    kit::Wire(gm->money[n - 1], pieces.cash, "money" + id);
    kit::Wire(gm->moneyEffect[n - 1], pieces.glow, "moneyEffect" + id);
    kit::Wire(gm->floatingMoney[n - 1], pieces.label, "floatingMoney" + id);
}

void WirePriceCard(eng::Engine&, Built& b, int i, const PriceCard& card) {
    JuiceCounter* gm = b.mixer;
    kit::Wire(gm->priceText[i], card.price, b.fruit[i] + "PriceText");
    kit::Wire(gm->slider[i], card.gauge, b.fruit[i] + "Slider");
    kit::Wire(gm->fill[i], card.gauge->fill, b.fruit[i] + "Fill");
}

}  // namespace mixer

// ================================================================ one builder

// What differs between the kinds of counter, in the order the builder makes things.
struct CounterMake {
    CounterKind kind;
    // The counter's component on the root "gameManager", its pieces and its blender.
    void (*counter)(eng::Engine&, Built&, GameObject* root);
    void (*spot)(eng::Engine&, Built&, int n);
    void (*afterSpots)(eng::Engine&, Built&);  // may be null
    // The price strip: its layout, its gauges' lowest value and what a card wires.
    PriceStripLayout strip;
    float gaugeMin;
    void (*priceCard)(eng::Engine&, Built&, int i, const PriceCard& card);
    // The names of the money display, of the city question and of its operations, as the counter's fields and
    // operations have always been called.
    const char* moneyDisplay;
    const char* cityPanel;
    const char* showCity;
    const char* hideCity;
};

// The press's strip is narrower: three cards of juice from one press.
constexpr CounterMake kCounterMakes[] = {
    {CounterKind::Press, press::BuildCounter, press::BuildSpot, press::BuildBlenderPanel,
     PriceStripLayout{1160, {-370, 0, 370}, 360, 20}, 1, press::WirePriceCard, "MoneyUiText", "cityPanel", "ShowCity",
     "HideCity"},
    {CounterKind::Mixer, mixer::BuildCounter, mixer::BuildSpot, nullptr, kMixingPriceStrip, 0, mixer::WirePriceCard,
     "moneyText", "goToCityPanel", "ShowGoToCityButton", "HideGoToCityButton"},
};

const CounterMake& MakeOf(CounterKind kind) {
    for (const CounterMake& m : kCounterMakes)
        if (m.kind == kind) return m;
    throw SceneFileError("no store builder for this kind of counter");
}

// The price strip (the shared file's, under its tab) takes three cards, one per juice, above the
// customers' bubbles so nothing of the counter is hidden while prices change, and clear of the
// money display on its left.
void BuildPriceCards(eng::Engine& e, const state::StoreRow& row, const PieceArgs& args, const BuiltObjects& before) {
    const CounterMake& make = MakeOf(row.counter);
    Built b{.row = row, .args = args};
    for (int i = 0; i < 3; ++i) b.fruit[i] = std::string(state::FruitRowOf(row.fruits[i]).lowerName);
    // The counter the piece "store" made.
    StoreCounter* gm = e.FindObjectOfType<StoreCounter>();
    if (!gm) throw SceneFileError("the price cards follow the piece \"store\" that makes the counter");
    b.counter = gm;
    b.press = dynamic_cast<gameManager*>(gm);
    b.mixer = dynamic_cast<JuiceCounter*>(gm);
    GameObject* panel = before["fruitsPanel"];
    for (int i = 0; i < 3; ++i) {
        const std::string upper(b.row.buttonFruit[i]);
        const PriceCard card = BuildPriceCard(
            e, panel, i, b.fruit[i], "Decrease" + upper, [gm, i] { gm->ChangePrice(i, -1); }, "Increase" + upper,
            [gm, i] { gm->ChangePrice(i, +1); }, make.gaugeMin, static_cast<float>(b.row.gaugeMax), make.strip);
        make.priceCard(e, b, i, card);
    }
}

// Everything but the store's own place and colours, which its scene file holds, and the controls
// every store shows alike, which the shared file holds.
void BuildStorePiece(eng::Engine& e, const state::StoreRow& row, const PieceArgs& args) {
    const CounterMake& make = MakeOf(row.counter);
    Built b{.row = row, .args = args};
    for (int i = 0; i < 3; ++i) b.fruit[i] = std::string(state::FruitRowOf(row.fruits[i]).lowerName);
    auto* counter = e.FindObjectOfType<StoreCounter>();
    if (!counter) throw SceneFileError("the piece \"store\" follows \"gameManager\" with the store's counter");
    make.counter(e, b, counter->gameObject);
    StoreCounter* gm = b.counter;

    b.moneyText = kit::Wire(gm, make.moneyDisplay, kit::MoneyDisplay(e, make.moneyDisplay, "10"));
    kit::TopBarLevel(e);
    kit::Alias(b.moneyText->gameObject, "MoneyUiText");
    for (int n = 1; n <= row.spots; ++n) make.spot(e, b, n);
    if (make.afterSpots) make.afterSpots(e, b);
}

// The one row of the table "store" while a store is built: what the shared file names and places
// after the store's kind of counter.
void UseStoreRowInFiles(const state::StoreRow& row) {
    const CounterMake& make = MakeOf(row.counter);
    auto rows = std::make_shared<std::vector<TableRow>>(1);
    (*rows)[0].fields = {{"number", static_cast<double>(row.number)},
                         {"cityPanel", std::string(make.cityPanel)},
                         {"showCity", std::string(make.showCity)},
                         {"hideCity", std::string(make.hideCity)},
                         {"stripX", static_cast<double>(make.strip.tabX)},
                         {"stripWidth", static_cast<double>(3 * make.strip.cardW + make.strip.margin)}};
    AddSceneTable("store", [rows]() -> const std::vector<TableRow>& { return *rows; });
}

}  // namespace

void BuildStore(eng::Engine& e, int store) {
    const state::StoreRow* row = state::FindStoreRow(store);
    if (!row) throw SceneFileError("no store " + std::to_string(store) + " in the store table");
    const Pieces pieces = {
        {"store", [row](eng::Engine& en, GameObject*, const BuiltObjects&,
                        const PieceArgs& args) { BuildStorePiece(en, *row, args); }},
        // Under the money display: the price strip takes the top centre.
        {"storeAudio",
         [](eng::Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) { BuildStoreAudio(en); }},
        {"priceCards", [row](eng::Engine& en, GameObject*, const BuiltObjects& before,
                             const PieceArgs& args) { BuildPriceCards(en, *row, args, before); }},
        {"notifications",
         [](eng::Engine& en, GameObject*, const BuiltObjects&, const PieceArgs&) {
             AddNotificationPanel(en, {250, 880, 0});
         }},
    };
    UseStoreRowInFiles(*row);
    SceneFileNamed("store" + std::to_string(store)).Build(e, pieces);
}

}  // namespace scenes
