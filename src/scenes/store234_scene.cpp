// Scenes 4, 5 and 6, the stores that mix juice from four ingredients. Each store's file
// (assets/scenes/store<n>.json) holds its own place and colours and places this one builder,
// fed by the store's row of the store table: the cup stack, ice machine, sugar bag
// and water shelf on the left, the blender with its recipe board and three pouring places,
// the customers along the counter, the register at the right end, the fruit baskets on the
// counter's front, and the money, price and city controls along the top.
#include <string>

#include "engine/animator.h"
#include "scene_file.h"
#include "scene_kit.h"
#include "scenes.h"
#include "state/store_table.h"
#include "store_pieces.h"
#include "stores/customer_spot.h"
#include "stores/ingredient_blender.h"
#include "stores/juice_counter.h"

namespace scenes {

namespace {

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

constexpr float kOnCounter = -1.70f;  // where things standing on the counter rest their base
constexpr float kCounterTop = -1.28f;
constexpr float kCashY = -1.62f;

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

struct Built {
    const state::StoreRow* row = nullptr;
    JuiceCounter* gm = nullptr;
    IngredientBlender* blender = nullptr;
    std::string fruit[3];  // lower-case names: "orange"
    eng::Text* moneyText = nullptr;
};

// ---------------------------------------------------------------- blender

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

template <class Blender>
void BuildBlender(eng::Engine& e, Built& b) {
    auto* root = kit::Node(e, "blender", {kBlenderX, kOnCounter + kBlenderH / 2, 0});
    root->width = kBlenderW;
    root->height = kBlenderH;
    IngredientBlender* blender = root->AddComponent<Blender>();
    // Pieces are dropped into the jar.
    kit::BoxCollider(root, kBlenderW * 0.85f, kBlenderH * 0.62f, false, {0, kBlenderH * 0.14f, 0});
    b.blender = blender;
    SpriteObject(e, "blenderBody", "blender", {}, kBlenderW, kBlenderH, kBlender, root);
    const float ppu = kBlenderW / 210.f;
    const Vec3 jar{0, 30 * ppu, 0};

    // What each ingredient looks like once it is in the jar.
    for (int i = 0; i < 3; ++i) {
        auto* in = SpriteObject(e, "in" + std::string(state::FruitName(b.row->fruits[i])), "fruit_" + b.fruit[i],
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
    // The board rests at half scale: the second store's tutorial pulses it from there and
    // leaves it there, so that is the size it is drawn at.
    constexpr float kRest = 0.5f;
    auto* board = SpriteObject(e, "recipeBoard", "recipe_board", at, 2.5f / kRest, 2.1f / kRest, kBoard);
    board->transform.SetLocalScale({kRest, kRest, 1});
    struct Row {
        const char* icon;
        const char* check;  // the blender's field
    };
    const std::string fruitIcon = "fruit_" + b.fruit[0];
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

// ---------------------------------------------------------------- counter

// A tap source and the piece it hands out (hidden until picked up).
GameObject* Piece(eng::Engine& e, const std::string& name, const std::string& sprite, Vec3 at, float w, float h) {
    auto* piece = SpriteObject(e, name, sprite, at, w, h, kPiece);
    kit::BoxCollider(piece, w * 0.9f, h * 0.9f, true);
    piece->SetActive(false);
    return piece;
}

void BuildCounter(eng::Engine& e, Built& b, Color tagColour) {
    JuiceCounter* gm = b.gm;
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

    // Fruit baskets on the counter's front, each with its stock tag and out-of-stock mark.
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
    const float rest = b.row->registerBottom;
    auto* kasa = SpriteObject(e, "kasa", "register", {kRegisterX, kOnCounter + kRegisterH / 2, 0}, kRegisterW / rest,
                              kRegisterH / rest, kSource);
    kasa->transform.SetLocalScale({rest, rest, 1});
    kit::Wire(gm, "kasa", kasa);
}

// ---------------------------------------------------------------- customer spots

template <class Spot>
void BuildSpot(eng::Engine& e, Built& b, int n) {
    const state::StoreRow& row = *b.row;
    JuiceCounter* gm = b.gm;
    const float step = (kLastSpotX - kFirstSpotX) / static_cast<float>(row.spots - 1);
    const float x = kFirstSpotX + step * static_cast<float>(n - 1);
    const float k = row.spots > 4 ? 0.86f : 0.95f;  // five customers stand a little smaller
    const float w = 2.1f * k, h = 3.97f * k;
    const float y = kCounterTop - 0.2f + h / 2;
    const std::string id = std::to_string(n);

    auto* spot = kit::Node(e, "spawner" + id, {x, y, 0});
    spot->width = w;
    spot->height = h;
    auto* sp = spot->AddComponent<Spot>();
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
    // The bubble, the cash and the bar stand at heights of the store, whatever the spot's own.
    const SpotLayout layout{.bubble = {0.62f, 3.2f - y, 0},
                            .bubbleW = 1.62f,
                            .bubbleH = 1.36f,
                            .inBubble = {0.07f, 0.12f, 0},
                            .thinkingW = 0.94f,
                            .thinkingH = 0.32f,
                            .iconSize = 0.82f,
                            .cash = {0, kCashY - y, 0},
                            .glowW = 1.6f,
                            .glowH = 1.03f,
                            .cashW = 1.12f,
                            .cashH = 0.66f,
                            .cashHitW = 1.2f,
                            .cashHitH = 0.75f,
                            .labelAboveCash = 0.75f,
                            .patienceAt = {-0.1f, 2.25f - y, 0}};
    const SpotPieces pieces = BuildSpotPieces(e, spot, *sp, id, {b.fruit[0], b.fruit[1], b.fruit[2]}, layout);
    sp->icon = pieces.icons;
    kit::Wire(gm->money[n - 1], pieces.cash, "money" + id);
    kit::Wire(gm->moneyEffect[n - 1], pieces.glow, "moneyEffect" + id);
    kit::Wire(gm->floatingMoney[n - 1], pieces.label, "floatingMoney" + id);
}

// ---------------------------------------------------------------- screen controls

void BuildPricePanel(eng::Engine& e, Built& b) {
    JuiceCounter* gm = b.gm;
    const PriceStripParts parts = PriceStrip(e, [gm] { gm->PullFruitsPanel(); });
    GameObject* panel = parts.strip;
    kit::Wire(gm, "fruitsPanel", panel);
    gm->pricesTabArrow = parts.arrow;
    for (int i = 0; i < 3; ++i) {
        const std::string upper(b.row->buttonFruit[i]);
        PriceCard card = BuildPriceCard(
            e, panel, i, b.fruit[i], "Decrease" + upper, [gm, i] { gm->ChangePrice(i, -1); }, "Increase" + upper,
            [gm, i] { gm->ChangePrice(i, +1); }, 0, static_cast<float>(b.row->gaugeMax));
        kit::Wire(gm->priceText[i], card.price, b.fruit[i] + "PriceText");
        kit::Wire(gm->slider[i], card.gauge, b.fruit[i] + "Slider");
        kit::Wire(gm->fill[i], card.gauge->fill, b.fruit[i] + "Fill");
    }
    panel->SetActive(false);
}

// Everything but the store's own place and colours, which its scene file holds.
template <class Counter, class Blender, class Spot>
void BuildStore(eng::Engine& e, int store, Color tagColour) {
    const state::StoreRow& row = *state::FindStoreRow(store);
    BuildStoreAudio(e);
    Built b;
    b.row = &row;
    for (int i = 0; i < 3; ++i) b.fruit[i] = std::string(state::FruitRowOf(row.fruits[i]).lowerName);
    auto* gmRoot = e.CreateObject("gameManager", eng::Space::World);
    b.gm = gmRoot->AddComponent<Counter>();

    BuildBlender<Blender>(e, b);
    BuildCounter(e, b, tagColour);
    BuildRecipeBoard(e, b);
    b.moneyText = kit::Wire(b.gm, "moneyText", kit::MoneyDisplay(e, "moneyText", "10"));
    kit::TopBarLevel(e);
    kit::Alias(b.moneyText->gameObject, "MoneyUiText");
    for (int n = 1; n <= row.spots; ++n) BuildSpot<Spot>(e, b, n);

    BuildPricePanel(e, b);
    JuiceCounter* gm = b.gm;
    kit::Wire(gm, "goToCityPanel",
              CityQuestion(
                  e, "goToCityPanel", "ShowGoToCityButton", [gm] { gm->ShowGoToCityButton(); }, "HideGoToCityButton",
                  [gm] { gm->HideGoToCityButton(); }, [gm] { gm->GoToCity(); }));
    kit::Wire(gm, "endPanel", EndPanel(e, [gm] { gm->GoToCity(); }));
    RefusalMark(e);
    AddNotificationPanel(e, {250, 880, 0});
}

// The store's scene file, "store<n>", with the pieces it may place.
template <class Counter, class Blender, class Spot>
void BuildFromFile(eng::Engine& e, int store) {
    const Pieces pieces = {
        {"store",
         [store](eng::Engine& en, GameObject*, const BuiltObjects&, const PieceArgs& args) {
             BuildStore<Counter, Blender, Spot>(en, store, args.Colour("tagColour"));
         }},
    };
    SceneFileNamed("store" + std::to_string(store)).Build(e, pieces);
}

}  // namespace

void BuildStore2(eng::Engine& e) { BuildFromFile<GameManager2, Blender02, SpawnIdle02>(e, 2); }
void BuildStore3(eng::Engine& e) { BuildFromFile<GameManager03, Blender03, SpawnIdle03>(e, 3); }
void BuildStore4(eng::Engine& e) { BuildFromFile<GameManager04, Blender04, SpawnIdle04>(e, 4); }

}  // namespace scenes
