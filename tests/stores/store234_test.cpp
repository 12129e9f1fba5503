// The counter, blender and customers of stores 2, 3 and 4, each test run in every store.
#include <climits>

#include "engine/image.h"
#include "engine/ui/slider.h"
#include "scenes/scene_kit.h"
#include "store234_fixture.h"

namespace {

using store234::StoreFixture;

class Store234 : public StoreFixture {};

// ---------------------------------------------------------------- the scene

TEST_P(Store234, EveryObjectThePlayerSeesOrTouchesCanBeAddressed) {
    StockUp();
    Open();
    std::vector<std::string> paths = {"blender",
                                      "cup",
                                      "Cups",
                                      "iceMachine",
                                      "sugarBag",
                                      "ice",
                                      "sugar",
                                      "water",
                                      "kasa",
                                      "moneyText",
                                      "MoneyUiText",
                                      "fruitsPanel",
                                      "PullFruitsPanel",
                                      "goToCityPanel",
                                      "endPanel",
                                      "ShowGoToCityButton",
                                      "HideGoToCityButton",
                                      "goToCityPanel/GoToCity",
                                      "endPanel/GoToCity",
                                      "inIce",
                                      "inSugar",
                                      "inWater",
                                      "correctFruit",
                                      "correctIce",
                                      "correctSugar",
                                      "correctWater"};
    for (int i = 0; i < 3; ++i) {
        const std::string f = fruit(i);
        const std::string F(state::FruitName(row.fruits[i]));
        for (const std::string& p : {f + "Basket", f + "Fruit", f + "Slider", f + "PriceText", f + "Fill", f + "Count",
                                     f + "X", "in" + F, f + "Anim", f + "Cup1", f + "Cup2", f + "Cup3"})
            paths.push_back(p);
        const std::string button(row.buttonFruit[i]);
        paths.push_back("Increase" + button);
        paths.push_back("Decrease" + button);
    }
    for (int n = 1; n <= row.spots; ++n) {
        const std::string id = std::to_string(n), s = "spawner" + id;
        for (const std::string& p : {s, "money" + id, "moneyEffect" + id, "floatingMoney" + id, s + "/bubble",
                                     s + "/thinking", s + "/character01", s + "/character02", s + "/character03",
                                     s + "/timeSlider", s + "/" + fruit(0), s + "/" + fruit(2), s + "/money"})
            paths.push_back(p);
    }
    for (const auto& p : paths) {
        std::string error;
        EXPECT_NE(session.Find(p, &error), nullptr) << p << ": " << error;
    }
    std::string error;
    EXPECT_EQ(session.Find("bubble", &error), nullptr) << "a name every spot has is ambiguous";
    EXPECT_EQ(session.Find("spawner" + std::to_string(row.spots + 1), &error), nullptr);
}

TEST_P(Store234, StartShowsMoneyPricesGaugesAndStockWithTheStoresDefaults) {
    Open();
    EXPECT_EQ(TextOf("moneyText"), "10");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextOf(fruit(i) + "PriceText"), std::to_string(row.defaultPrice) + " $");
        auto* gauge = Obj(fruit(i) + "Slider")->GetComponent<eng::Slider>();
        EXPECT_EQ(gauge->maxValue, row.gaugeMax);
        EXPECT_EQ(gauge->value(), row.defaultPrice);
        // A missing stock key reads as the counter's default.
        const int stock = row.stock[i].counter;
        EXPECT_EQ(TextOf(fruit(i) + "Count"), std::to_string(stock));
        EXPECT_EQ(Visible(fruit(i) + "X"), stock <= 0) << fruit(i);
        EXPECT_EQ(gm->isThere[i], stock > 0);
    }
    for (auto* s : spot) EXPECT_EQ(s->timeSlider->maxValue, row.patience);
}

// ---------------------------------------------------------------- the blender

// Any order of the four ingredients makes the juice of the fruit; the blender starts at the
// fourth and the cup is taken 2 s later, into the first free position.
TEST_P(Store234, AnyOrderOfIngredientsMakesThatFruitsJuice) {
    const char* orders[] = {"FISW", "WSIF", "IWFS", "SFWI"};
    StockUp();
    Open();
    NoCustomers();
    for (int k = 0; k < 3; ++k) {
        const int f = k;  // a different fruit and order each time
        const std::string order = orders[k + (store() % 2)];
        SCOPED_TRACE(order + " " + fruit(f));
        const int stockBefore = prefs().GetInt(Stock(f), -1);
        Sounds();
        for (size_t step = 0; step < order.size(); ++step) {
            ASSERT_TRUE(DragTo(Source(order[step], f), "blender"));
            EXPECT_EQ(blender->processIndex, static_cast<int>(step) + 1);
            if (order[step] == 'F') {
                // The fruit leaves stock the moment it drops in, and the label says so.
                EXPECT_EQ(prefs().GetInt(Stock(f), -1), stockBefore - 1);
                EXPECT_EQ(TextOf(fruit(f) + "Count"), std::to_string(stockBefore - 1));
            }
            EXPECT_EQ(Visible(fruit(f) + "Anim"), step == 3);
        }
        for (const char* mark : {"correctFruit", "correctIce", "correctSugar", "correctWater"})
            EXPECT_TRUE(Visible(mark)) << mark;
        const auto sounds = Sounds();
        for (const char* s : {"addFruit", "addIce", "addSugar", "addWater", "blender"})
            EXPECT_TRUE(Contains(sounds, s)) << s;
        EXPECT_EQ(blender->choosedJuice, state::FruitName(row.fruits[f]));

        // Too early: the cup is not taken and vanishes when let go.
        session.Wait(1.0f);
        ASSERT_TRUE(DragTo("Cups", "blender"));
        EXPECT_FALSE(Visible("cup"));
        EXPECT_EQ(Occupied(), k);

        session.Wait(1.1f);
        ASSERT_TRUE(DragTo("Cups", "blender"));
        EXPECT_TRUE(Visible(fruit(f) + "Cup" + std::to_string(k + 1))) << "positions fill in order";
        EXPECT_FALSE(Visible(fruit(f) + "Anim"));
        for (const char* mark : {"correctFruit", "correctIce", "correctSugar", "correctWater"})
            EXPECT_FALSE(Visible(mark)) << mark;
        EXPECT_EQ(blender->processIndex, 0);
        EXPECT_EQ(prefs().GetInt(Stock(f), -1), stockBefore - 1) << "one fruit per juice";
    }
}

TEST_P(Store234, AnIngredientAlreadyInIsRefusedAndGoesBackUnused) {
    StockUp();
    Open();
    NoCustomers();
    AddIngredients("FI", 0);
    ASSERT_TRUE(DragTo(Source('F', 1), "blender"));
    ASSERT_TRUE(DragTo("iceMachine", "blender"));
    EXPECT_EQ(blender->processIndex, 2);
    EXPECT_EQ(prefs().GetInt(Stock(1), -1), 5) << "a refused fruit keeps its stock";
    EXPECT_FALSE(Visible(fruit(1) + "Fruit"));
    EXPECT_FALSE(Visible("ice"));
}

// After the water goes in, the bottle flies back to its shelf even while it is still held,
// over a short visible flight rather than one jump.
TEST_P(Store234, WaterBottleReturnsToItsShelf) {
    StockUp();
    Open();
    NoCustomers();
    eng::GameObject* water = Obj("water");
    const eng::Vec3 home = water->transform.position();
    const eng::Vec3 from = session.Where(water), to = session.Where(Obj("blender"));
    session.Touch(pulpora::Session::Phase::Down, from.x, from.y);
    bool tookIt = false;
    for (int i = 1; i <= 40 && !tookIt; ++i) {
        eng::Vec3 p = eng::Lerp(from, to, std::min(1.f, i / 20.f));
        session.Touch(pulpora::Session::Phase::Move, p.x, p.y);
        tookIt = blender->processIndex == 1;
    }
    ASSERT_TRUE(tookIt);
    EXPECT_TRUE(Visible("inWater"));
    EXPECT_TRUE(Visible("water")) << "the bottle is not used up";
    session.Frames(2);
    EXPECT_NE(water->transform.position(), home) << "flies, does not jump";
    EXPECT_TRUE(WaitUntil([&] { return water->transform.position() == home; }, 1.0f));
    session.Touch(pulpora::Session::Phase::Up, to.x, to.y);
    session.Frames(3);
    EXPECT_EQ(water->transform.position(), home);
}

TEST_P(Store234, PositionsFillFirstFreeAndABlockedBlenderRefusesEverything) {
    StockUp(9);
    Open();
    KeepOnlySpot(0);
    spot[0]->gameObject->SetActive(false);
    // Three juices, none served.
    EXPECT_EQ(MakeAndPour(0, "FISW"), 1);
    EXPECT_EQ(MakeAndPour(1, "WSFI"), 2);
    EXPECT_EQ(MakeAndPour(2, "SIWF"), 3);
    const int stock[3] = {prefs().GetInt(Stock(0), -1), prefs().GetInt(Stock(1), -1), prefs().GetInt(Stock(2), -1)};
    Sounds();
    for (const std::string& from : {Source('F', 0), Source('F', 1), Source('F', 2), std::string("iceMachine"),
                                    std::string("sugarBag"), std::string("water"), std::string("Cups")}) {
        ASSERT_TRUE(DragTo(from, "blender")) << from;
        EXPECT_EQ(blender->processIndex, 0) << from;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prefs().GetInt(Stock(i), -1), stock[i]) << "no stock used";
    const auto sounds = Sounds();
    for (const char* s : {"addFruit", "addIce", "addSugar", "addWater", "pouring"})
        EXPECT_FALSE(Contains(sounds, s)) << s;
    for (const char* piece : {"cup", "ice", "sugar"}) EXPECT_FALSE(Visible(piece)) << piece;

    // A customer who takes the juice at position 2 frees it; the next juice goes there.
    spot[0]->gameObject->SetActive(true);
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->choosedFruit != 0; }, 30));
    const int want = spot[0]->choosedFruit - 1;
    const int at = want + 1;  // juice i was poured at position i + 1
    ASSERT_TRUE(DragTo(fruit(want) + "Cup" + std::to_string(at), "spawner1"));
    EXPECT_TRUE(Visible("money1"));
    EXPECT_TRUE(PosEmpty(at));
    EXPECT_EQ(Occupied(), 2);
    EXPECT_EQ(MakeAndPour(want, "IFSW"), at);
}

// ---------------------------------------------------------------- the counter

TEST_P(Store234, PiecesOnlyComeFromSourcesWithStockAndVanishWhenDroppedElsewhere) {
    StockUp();
    prefs().SetInt(Stock(1), 0);
    Open();
    NoCustomers();
    Sounds();
    EXPECT_TRUE(Visible(fruit(1) + "X"));
    ASSERT_TRUE(session.Tap(Source('F', 1)));
    EXPECT_FALSE(Visible(fruit(1) + "Fruit")) << "an empty basket hands out nothing";
    EXPECT_TRUE(Sounds().empty()) << "and plays nothing";

    for (const std::string& from :
         {Source('F', 0), std::string("iceMachine"), std::string("sugarBag"), std::string("Cups")}) {
        DragDown(from);
        EXPECT_EQ(gm->objectToMove, nullptr) << from;
        EXPECT_TRUE(Contains(Sounds(), "interact")) << from;
    }
    for (const char* piece : {"cup", "ice", "sugar"}) EXPECT_FALSE(Visible(piece)) << piece;
    EXPECT_FALSE(Visible(fruit(0) + "Fruit"));
    EXPECT_EQ(prefs().GetInt(Stock(0), -1), 5) << "a fruit handed out but not used keeps its stock";
    EXPECT_EQ(blender->processIndex, 0);
}

// The piece sits under the finger (a little above it, so the finger does not hide it) and a
// quick flick that lets go at once still reaches the blender.
TEST_P(Store234, ThePieceFollowsTheFingerAndAQuickFlickCounts) {
    StockUp();
    Open();
    NoCustomers();
    eng::Camera* cam = engine().mainCamera();
    const eng::Vec3 from = session.Where(Obj(Source('F', 0))), to = session.Where(Obj("blender"));
    session.Touch(pulpora::Session::Phase::Down, from.x, from.y);
    const eng::Vec3 mid = eng::Lerp(from, to, 0.5f);
    session.Touch(pulpora::Session::Phase::Move, mid.x, mid.y);
    session.Frames(2);
    const eng::Vec3 finger = cam->ScreenToWorldPoint({mid.x, mid.y, 10});
    const eng::Vec3 piece = Obj(fruit(0) + "Fruit")->transform.position();
    EXPECT_NEAR(piece.x, finger.x, 0.05f);
    EXPECT_GT(piece.y, finger.y + 0.2f) << "shown above the finger";
    EXPECT_LT(piece.y, finger.y + 1.0f);

    // Straight on and off again: two frames over the blender.
    session.Touch(pulpora::Session::Phase::Move, to.x, to.y);
    session.Touch(pulpora::Session::Phase::Up, to.x, to.y);
    session.Frames(3);
    EXPECT_EQ(blender->processIndex, 1);
    EXPECT_TRUE(Visible("in" + std::string(state::FruitName(row.fruits[0]))));
}

TEST_P(Store234, ANewPieceEndsTheFlightOfTheLastOne) {
    StockUp();
    Open();
    NoCustomers();
    eng::GameObject* water = Obj("water");
    const eng::Vec3 home = water->transform.position();
    const eng::Vec3 w = session.Where(water), away = session.Where(Obj("spawner3"));
    session.Touch(pulpora::Session::Phase::Down, w.x, w.y);
    for (int i = 1; i <= 10; ++i) {
        eng::Vec3 p = eng::Lerp(w, away, i / 10.f);
        session.Touch(pulpora::Session::Phase::Move, p.x, p.y);
    }
    session.Touch(pulpora::Session::Phase::Up, away.x, away.y);
    ASSERT_TRUE(gm->released || gm->objectToMove == water);
    // At once a cup: the bottle is home, and the cup follows the finger, not the bottle's path.
    ASSERT_TRUE(DragTo("Cups", "spawner4"));
    EXPECT_EQ(water->transform.position(), home);
    EXPECT_FALSE(gm->released);
    // Picked up again at once, it still goes home afterwards.
    session.Touch(pulpora::Session::Phase::Down, w.x, w.y);
    session.Touch(pulpora::Session::Phase::Move, away.x, away.y);
    session.Touch(pulpora::Session::Phase::Up, away.x, away.y);
    ASSERT_TRUE(session.Tap("Cups"));
    EXPECT_EQ(water->transform.position(), home);
}

// A carried piece is drawn above everything; on its way back a cup serves nobody it passes.
TEST_P(Store234, ACarriedCupIsDrawnOnTopAndServesNobodyOnItsWayBack) {
    StockUp();
    Open();
    KeepOnlySpot(0);
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->choosedFruit != 0; }, 40));
    const int want = spot[0]->choosedFruit - 1;
    ASSERT_EQ(MakeAndPour(want), 1);
    eng::GameObject* cup = Obj(fruit(want) + "Cup1");
    auto* picture = cup->GetComponent<eng::SpriteRenderer>();
    const eng::Vec3 home = cup->transform.position();
    eng::Camera* cam = engine().mainCamera();
    auto screen = [&](eng::Vec3 world) { return cam->WorldToScreenPoint(world); };

    // Up over the customer's head, across, and down beyond her; let go there.
    const eng::Vec3 path[] = {screen(home), screen({home.x, 4.4f, 0}), screen({3.2f, 4.4f, 0}),
                              screen({3.2f, -1.2f, 0})};
    session.Touch(pulpora::Session::Phase::Down, path[0].x, path[0].y);
    EXPECT_TRUE(picture->overlay);
    for (int leg = 1; leg < 4; ++leg)
        for (int i = 1; i <= 12; ++i) {
            eng::Vec3 p = eng::Lerp(path[leg - 1], path[leg], i / 12.f);
            session.Touch(pulpora::Session::Phase::Move, p.x, p.y);
        }
    EXPECT_NE(spot[0]->choosedFruit, 0) << "the drag went round the customer";
    session.Touch(pulpora::Session::Phase::Up, path[3].x, path[3].y);
    ASSERT_TRUE(WaitUntil([&] { return gm->objectToMove == nullptr; }, 2));
    EXPECT_EQ(cup->transform.position(), home);
    EXPECT_TRUE(Visible(fruit(want) + "Cup1"));
    EXPECT_NE(spot[0]->choosedFruit, 0) << "the cup flew back past her without serving her";
    EXPECT_FALSE(picture->overlay);

    ASSERT_TRUE(DragTo(fruit(want) + "Cup1", "spawner1"));
    EXPECT_EQ(spot[0]->choosedFruit, 0);
}

// ---------------------------------------------------------------- prices

TEST_P(Store234, PriceButtonsStopAtTheStoresLimitsAndGaugesTakeItsColours) {
    Open();
    NoCustomers();
    const std::string key = state::PriceKeyOf(row, 1);
    const std::string up = "Increase" + std::string(row.buttonFruit[1]);
    const std::string down = "Decrease" + std::string(row.buttonFruit[1]);
    auto* fill = Obj(fruit(1) + "Fill")->GetComponent<eng::Image>();
    auto colourAt = [&](int price) {
        switch (state::GaugeColourAt(row, price)) {
            case state::GaugeColour::Red:
                return gm->red;
            case state::GaugeColour::Yellow:
                return gm->yellow;
            default:
                return gm->green;
        }
    };
    eng::GameObject* arrow = Obj("pricesTabArrow");
    EXPECT_EQ(arrow->transform.rotation, 0);
    ASSERT_TRUE(session.Tap("PullFruitsPanel"));
    EXPECT_EQ(arrow->transform.rotation, 180) << "the tab's arrow points the way the strip will go";
    int price = row.defaultPrice;
    for (int press = 0; press < 10; ++press) {
        Sounds();
        ASSERT_TRUE(session.Tap(up));
        const int now = prefs().GetInt(key, -1);
        EXPECT_EQ(Contains(Sounds(), "button"), now != price) << "a press at the limit is silent";
        EXPECT_EQ(now, std::min(price + 1, row.maxPrice));
        price = now;
    }
    EXPECT_EQ(prefs().GetInt(key, -1), row.maxPrice);
    EXPECT_EQ(TextOf(fruit(1) + "PriceText"), std::to_string(row.maxPrice) + " $");
    EXPECT_EQ(Obj(fruit(1) + "Slider")->GetComponent<eng::Slider>()->value(), row.maxPrice);
    EXPECT_EQ(fill->color, gm->red);
    for (int price = row.maxPrice; price > row.minPrice; --price) {
        ASSERT_TRUE(session.Tap(down));
        EXPECT_EQ(fill->color, colourAt(price - 1)) << "price " << price - 1;
    }
    for (int press = 0; press < 4; ++press) ASSERT_TRUE(session.Tap(down));
    EXPECT_EQ(prefs().GetInt(key, -1), row.minPrice);
    EXPECT_EQ(fill->color, gm->red);
    // The other juices' prices were not touched.
    EXPECT_EQ(prefs().GetInt(state::PriceKeyOf(row, 0), -1), -1);
}

// ---------------------------------------------------------------- customers

TEST_P(Store234, ACustomerTakesTheOrderedJuiceFromAnyPositionAndPaysThePriceOfTheOrder) {
    StockUp();
    Open();
    KeepOnlySpot(1);
    ASSERT_TRUE(WaitUntil([&] { return spot[1]->choosedFruit != 0; }, 40));
    const int want = spot[1]->choosedFruit - 1;
    const int other = (want + 1) % 3;
    EXPECT_TRUE(Visible("spawner2/" + fruit(want)));
    EXPECT_EQ(TextOf("floatingMoney2"), std::to_string(row.defaultPrice));
    // Raising the price now does not change what this customer pays.
    ASSERT_TRUE(session.Tap("PullFruitsPanel"));
    ASSERT_TRUE(session.Tap("Increase" + std::string(row.buttonFruit[want])));

    // Two juices: the wrong one first, at position 1; the ordered one at position 2.
    EXPECT_EQ(MakeAndPour(other), 1);
    EXPECT_EQ(MakeAndPour(want), 2);
    ASSERT_TRUE(DragTo(fruit(other) + "Cup1", "spawner2"));
    EXPECT_NE(spot[1]->choosedFruit, 0) << "another juice passes over the customer";
    EXPECT_TRUE(WaitUntil([&] { return gm->objectToMove == nullptr; }, 1.5f));
    EXPECT_EQ(Obj(fruit(other) + "Cup1")->transform.position(), blender->pos1) << "and flies back";

    Sounds();
    ASSERT_TRUE(DragTo(fruit(want) + "Cup2", "spawner2"));
    EXPECT_EQ(spot[1]->choosedFruit, 0);
    EXPECT_TRUE(Contains(Sounds(), "deliveredCup"));
    EXPECT_FALSE(Visible(fruit(want) + "Cup2"));
    EXPECT_TRUE(PosEmpty(2));
    EXPECT_FALSE(PosEmpty(1));
    EXPECT_EQ(prefs().GetInt(state::SoldKeyOf(row, want), -1), 1);
    EXPECT_TRUE(Visible("money2"));
    EXPECT_TRUE(Visible("moneyEffect2"));
    EXPECT_EQ(TextOf("floatingMoney2"), std::to_string(row.defaultPrice));
    EXPECT_FALSE(Visible("spawner2/bubble"));
    EXPECT_FALSE(Visible("spawner2/timeSlider"));

    // The cash is banked at the tap; a second tap while it flies pays nothing more.
    const int before = prefs().GetInt(state::key::Money, 10);
    ASSERT_TRUE(session.Tap("money2"));
    ASSERT_TRUE(session.Tap("money2"));
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), before + row.defaultPrice);
    EXPECT_EQ(TextOf("moneyText"), std::to_string(before + row.defaultPrice));
    EXPECT_EQ(Obj("moneyText")->GetComponent<eng::Text>()->color, gm->green);
    session.Wait(1.6f);
    EXPECT_EQ(Obj("moneyText")->GetComponent<eng::Text>()->color, gm->white);
    EXPECT_FALSE(Visible("money2")) << "the cash lands in the register within a second";
}

TEST_P(Store234, CashFlightPulsesTheRegisterBetweenTheStoresTwoSizes) {
    StockUp();
    Open();
    KeepOnlySpot(0);
    eng::GameObject* kasa = Obj("kasa");
    EXPECT_FLOAT_EQ(kasa->transform.localScale.x, row.registerBottom);
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->choosedFruit != 0; }, 40));
    const int want = spot[0]->choosedFruit - 1;
    MakeAndPour(want);
    ASSERT_TRUE(DragTo(fruit(want) + "Cup1", "spawner1"));
    ASSERT_TRUE(session.Tap("money1"));
    float largest = 0;
    WaitUntil(
        [&] {
            largest = std::max(largest, kasa->transform.localScale.x);
            return !gm->scaleKasa && !gm->pullMoney[0];
        },
        4);
    EXPECT_NEAR(largest, row.registerTop, 0.021f);
    EXPECT_NEAR(kasa->transform.localScale.x, row.registerBottom, 0.021f);
    EXPECT_FALSE(Visible("money1"));
}

// After a sale the cash lies hidden in the register; the next loss label still starts at the
// cash's place on the counter, not at the register.
TEST_P(Store234, ALossLabelAfterACollectionStartsAtTheCashsPlace) {
    StockUp();
    Open();
    KeepOnlySpot(0);
    CustomerSpot* s = spot[0];
    ASSERT_TRUE(WaitUntil([&] { return s->choosedFruit != 0; }, 40));
    const int want = s->choosedFruit - 1;
    MakeAndPour(want);
    ASSERT_TRUE(DragTo(fruit(want) + "Cup1", "spawner1"));
    ASSERT_TRUE(session.Tap("money1"));
    ASSERT_TRUE(WaitUntil([&] { return !gm->pullMoney[0]; }, 4));
    s->timeSlider->SetRange(0, 2);  // short patience: this is about the label
    ASSERT_TRUE(WaitUntil([&] { return s->floatMoney; }, 60));
    const eng::Vec3 start = Obj("floatingMoney1")->transform.position();
    const eng::Vec3 cashRest = engine().mainCamera()->WorldToScreenPoint(s->moneyPlace + s->offset);
    EXPECT_NEAR(start.x, cashRest.x, 0.5f);
    EXPECT_NEAR(start.y, cashRest.y, 0.5f);
}

// The last spot along the counter (the fifth in store 4) serves like the first.
TEST_P(Store234, TheLastSpotServesLikeTheOthers) {
    StockUp();
    Open();
    const int last = row.spots - 1;
    const std::string id = std::to_string(row.spots);
    KeepOnlySpot(last);
    ASSERT_TRUE(WaitUntil([&] { return spot[last]->choosedFruit != 0; }, 40));
    const int want = spot[last]->choosedFruit - 1;
    ASSERT_EQ(MakeAndPour(want, "SWIF"), 1);
    ASSERT_TRUE(DragTo(fruit(want) + "Cup1", "spawner" + id));
    EXPECT_EQ(prefs().GetInt(state::SoldKeyOf(row, want), -1), 1);
    EXPECT_TRUE(PosEmpty(1));
    ASSERT_TRUE(Visible("money" + id));
    const int before = prefs().GetInt(state::key::Money, 10);
    ASSERT_TRUE(session.Tap("money" + id));
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), before + row.defaultPrice);
}

// A customer left waiting costs the store's penalty once the label has flown, and never takes
// the money below 0. The bar's colours follow the store's patience.
TEST_P(Store234, ALostCustomerCostsTheStoresPenaltyNeverBelowZero) {
    StockUp();
    prefs().SetInt(state::key::Money, row.penalty + 1);
    Open();
    KeepOnlySpot(row.spots - 1);
    CustomerSpot* s = spot.back();
    ASSERT_TRUE(WaitUntil([&] { return s->startTimer; }, 40));
    auto* fill = s->sliderFill;
    bool sawYellow = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            sawYellow |= fill->color == s->yellow;
            return !s->startTimer;
        },
        row.patience + 1));
    EXPECT_EQ(sawYellow, 15 - row.patience / 3 > row.patience / 3) << "store 4's bar has no yellow phase";
    EXPECT_EQ(fill->color, s->red);
    const std::string label = "floatingMoney" + std::to_string(row.spots);
    EXPECT_EQ(TextOf(label), std::to_string(row.penalty));
    EXPECT_TRUE(Visible(label));
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), row.penalty + 1) << "not yet";
    session.Wait(row.lossDelay + 0.05f);
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), 1);
    // The label reaches the money display from the far end of the counter, which turns red.
    eng::Text* money = Obj("moneyText")->GetComponent<eng::Text>();
    EXPECT_TRUE(WaitUntil([&] { return money->color == s->red; }, 3));
    EXPECT_TRUE(WaitUntil([&] { return money->color == s->white && !s->scaleMoneyText; }, 3));

    // The next one costs what is left, to exactly 0.
    ASSERT_TRUE(WaitUntil([&] { return prefs().GetInt(state::key::Money, -1) == 0; }, 80));
    EXPECT_EQ(TextOf("moneyText"), "0");
}

TEST_P(Store234, SavedPricesFarOutOfRangeNeitherStopNorOverflowTheCustomers) {
    prefs().SetRanges(nullptr);  // the arithmetic itself; the save reads prices within their limits
    StockUp();
    for (int value : {INT_MAX, INT_MIN}) {
        for (int i = 0; i < 3; ++i) prefs().SetInt(state::PriceKeyOf(row, i), value);
        Open();
        session.Wait(10);
        for (auto* s : spot) EXPECT_GE(s->timeForNext, value > 0 ? 0 : INT_MIN);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(TextOf(fruit(i) + "PriceText"), std::to_string(value) + " $");
    }
}

// ---------------------------------------------------------------- end of stock and leaving

TEST_P(Store234, TheStoreEndsWhenNothingIsLeftToSell) {
    prefs().SetInt(Stock(0), 1);
    prefs().SetInt(Stock(1), 0);
    prefs().SetInt(Stock(2), 0);
    Open();
    KeepOnlySpot(0);
    // The last fruit is in the blender: a test that runs now does not end the visit.
    AddIngredients("F", 0);
    EXPECT_FALSE(gm->isThere[0]);
    gm->CheckIfOff();
    EXPECT_FALSE(Visible("endPanel"));
    AddIngredients("ISW", 0);
    session.Wait(2.1f);
    ASSERT_TRUE(DragTo("Cups", "blender"));
    gm->CheckIfOff();
    EXPECT_FALSE(Visible("endPanel")) << "a juice waits to be served";

    // Serve it and collect the cash: the end comes 3 s later.
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->choosedFruit == 1; }, 200)) << "a customer orders the last juice";
    ASSERT_TRUE(DragTo(fruit(0) + "Cup1", "spawner1"));
    ASSERT_TRUE(session.Tap("money1"));
    session.Wait(2.8f);
    EXPECT_FALSE(Visible("endPanel"));
    Sounds();
    session.Wait(0.4f);
    EXPECT_TRUE(Visible("endPanel"));
    EXPECT_EQ(engine().time.timeScale, 0);
    EXPECT_FALSE(Contains(Sounds(), "storeMelody1"));

    // Leaving sets the time going again and goes to the city, where the build has one.
    ASSERT_TRUE(session.Tap("endPanel/GoToCity"));
    EXPECT_EQ(engine().time.timeScale, 1);
    const int city = state::ToInt(state::SceneIndex::City);
    EXPECT_EQ(engine().activeSceneIndex(), engine().HasScene(city) ? city : state::ToInt(row.scene));
}

TEST_P(Store234, GoToCityAsksFirstAndLoadsTheCity) {
    StockUp();
    bool cityBuilt = false;
    if (!engine().HasScene(state::ToInt(state::SceneIndex::City)))
        engine().RegisterScene(state::ToInt(state::SceneIndex::City), "city", [&](eng::Engine& e) {
            cityBuilt = true;
            kit::MainCamera(e);
        });
    Open();
    EXPECT_FALSE(Visible("goToCityPanel"));
    ASSERT_TRUE(session.Tap("ShowGoToCityButton"));
    EXPECT_TRUE(Visible("goToCityPanel"));
    ASSERT_TRUE(session.Tap("HideGoToCityButton"));
    EXPECT_FALSE(Visible("goToCityPanel"));
    ASSERT_TRUE(session.Tap("ShowGoToCityButton"));
    ASSERT_TRUE(session.Tap("goToCityPanel/GoToCity"));
    session.Frames(1);
    EXPECT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City));
    EXPECT_TRUE(cityBuilt || engine().HasScene(1));
}

INSTANTIATE_TEST_SUITE_P(Stores, Store234, ::testing::Values(2, 3, 4), store234::StoreName);

// Store 2's tutorial watches the blender's ingredient flags.
TEST(Store2Blender, IngredientFlagsAreOpenToTheTutorial) {
    pulpora::Session session({.seed = 3});
    session.prefs().SetInt("cOrange", 3);
    ASSERT_TRUE(session.Load(state::ToInt(state::SceneIndex::Store2)));
    auto* b = session.engine().FindObjectOfType<Blender02>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->fruitIn || b->iceIn || b->sugarIn || b->waterIn);
    ASSERT_TRUE(session.Drag("orangeBasket", "blender"));
    ASSERT_TRUE(session.Drag("sugarBag", "blender"));
    EXPECT_TRUE(b->fruitIn);
    EXPECT_TRUE(b->sugarIn);
    EXPECT_FALSE(b->iceIn || b->waterIn);
}

}  // namespace
