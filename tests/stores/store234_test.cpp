// The counter, blender and customers of stores 2, 3 and 4, each test run in every store.
#include <climits>

#include "city/city_manager.h"
#include "engine/image.h"
#include "engine/ui/slider.h"
#include "scenes/scene_kit.h"
#include "state/keys.h"
#include "store234_fixture.h"

namespace {

using store234::StoreFixture;

// Plays stores 2, 3 and 4 through touches and checks what the player would see against the store's
// own table row, so that one body of tests fits three counters. A test first writes stock, prices
// or money into the saved preferences, then opens the scene, then either sends the customers away
// or keeps one spot. From there it drags ingredients to the blender, pours into a position, serves
// a spot and taps the cash. Results are read from three places that must agree: the shown objects,
// the live blender, manager and spot state, and the saved keys. Spots are counted from 0 in code
// but from 1 in object names, and sounds are gathered between two Sounds() calls.
class Store234 : public StoreFixture {};

// ---------------------------------------------------------------- the scene

TEST_P(Store234, EveryObjectThePlayerSeesOrTouchesCanBeAddressed) {
    StockUp();
    Open();
    // Bare names here must belong to a single object in the scene. Both panels hold a GoToCity
    // button, so those two are reached by a path through their parent.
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
    // Three spellings meet here: the prefix from fruit(i), the name from FruitName for the "in"
    // marker, and the row's buttonFruit for the price buttons. A change to one does not carry over
    // to the others.
    for (int i = 0; i < 3; ++i) {
        const std::string f = fruit(i);
        const std::string name(state::FruitName(row.fruits[i]));
        for (const std::string& p : {f + "Basket", f + "Fruit", f + "Slider", f + "PriceText", f + "Fill", f + "Count",
                                     f + "X", "in" + name, f + "Anim", f + "Cup1", f + "Cup2", f + "Cup3"})
            paths.push_back(p);
        const std::string button(row.buttonFruit[i]);
        paths.push_back("Increase" + button);
        paths.push_back("Decrease" + button);
    }
    // Object names count spots from 1, so a row with 5 spots must yield spawner1 to spawner5. The
    // pieces inside a spot share their names with the other spots and need the spawner in front.
    for (int n = 1; n <= row.spots; ++n) {
        const std::string id = std::to_string(n), base = "spawner" + id;
        for (const std::string& p :
             {base, "money" + id, "moneyEffect" + id, "floatingMoney" + id, base + "/bubble", base + "/thinking",
              base + "/character01", base + "/character02", base + "/character03", base + "/timeSlider",
              base + "/" + fruit(0), base + "/" + fruit(2), base + "/money"})
            paths.push_back(p);
    }
    for (const auto& p : paths) {
        std::string error;
        EXPECT_NE(s.Find(p, &error), nullptr) << p << ": " << error;
    }
    std::string error;
    EXPECT_EQ(s.Find("bubble", &error), nullptr) << "a name every spot has is ambiguous";
    // One past the last spot must be missing, which pins the number of spots built to exactly
    // row.spots.
    EXPECT_EQ(s.Find("spawner" + std::to_string(row.spots + 1), &error), nullptr);
}

// Nothing is saved before Open, so every value checked here is a default, either the row's or the
// one used for a missing key.
TEST_P(Store234, StartShowsMoneyPricesGaugesAndStockWithTheStoresDefaults) {
    Open();
    EXPECT_EQ(TextOf("moneyText"), "10");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextOf(fruit(i) + "PriceText"), std::to_string(row.defaultPrice) + " $");
        auto* gauge = Obj(fruit(i) + "Slider")->GetComponent<eng::Slider>();
        EXPECT_EQ(gauge->maxValue, row.gaugeMax);
        EXPECT_EQ(gauge->value(), row.defaultPrice);
        // A missing stock key reads as the counter's default.
        const int stock = state::IntDefault(state::StockKeyOf(row, i), state::Reader::StoreCounter, row.number);
        EXPECT_EQ(TextOf(fruit(i) + "Count"), std::to_string(stock));
        // The cross and isThere are opposites split at zero: a stock of 0 shows the cross and
        // clears isThere, a stock of 1 hides the cross and sets it.
        EXPECT_EQ(Shown(fruit(i) + "X"), stock <= 0) << fruit(i);
        EXPECT_EQ(gm->isThere[i], stock > 0);
    }
    for (auto* sp : spot) EXPECT_EQ(sp->timeSlider->maxValue, row.patience);
}

// ---------------------------------------------------------------- the blender

// Any order of the four ingredients makes the juice of the fruit; the blender starts at the
// fourth and the cup is taken 2 s later, into the first free position.
TEST_P(Store234, AnyOrderOfIngredientsMakesThatFruitsJuice) {
    // F, I, S and W stand for fruit, ice, sugar and water. An even store uses entries 0 to 2 and
    // store 3 uses entries 1 to 3, so the three stores together cover all four orders and the
    // index stays in range.
    const char* orders[] = {"FISW", "WSIF", "IWFS", "SFWI"};
    StockUp();
    Open();
    NoCustomers();
    for (int k = 0; k < 3; ++k) {
        const int f = k;  // a different fruit and order each time
        const std::string order = orders[k + (store() % 2)];
        SCOPED_TRACE(order + " " + fruit(f));
        const int stockBefore = prefs().GetInt(Stock(f), -1);
        // Drops what was played up to now, so that the list read after the fourth ingredient holds
        // this round's sounds only.
        Sounds();
        for (size_t step = 0; step < order.size(); ++step) {
            ASSERT_TRUE(DragTo(Source(order[step], f), "blender"));
            // processIndex counts the ingredients accepted so far: 1 after the first drop, 4 after
            // the last. The drag returning true says only that the gesture was made; this is what
            // shows the blender took the piece.
            EXPECT_EQ(blender->processIndex, static_cast<int>(step) + 1);
            if (order[step] == 'F') {
                // The fruit leaves stock the moment it drops in, and the label says so.
                EXPECT_EQ(prefs().GetInt(Stock(f), -1), stockBefore - 1);
                EXPECT_EQ(TextOf(fruit(f) + "Count"), std::to_string(stockBefore - 1));
            }
            // The animation belongs to the running blender, so it must stay hidden through steps 0
            // to 2 and appear with the fourth ingredient, at step 3.
            EXPECT_EQ(Shown(fruit(f) + "Anim"), step == 3);
        }
        for (const char* mark : {"correctFruit", "correctIce", "correctSugar", "correctWater"})
            EXPECT_TRUE(Shown(mark)) << mark;
        // Read once into a variable, because the loop below has to search the same list five
        // times.
        const auto sounds = Sounds();
        for (const char* s : {"addFruit", "addIce", "addSugar", "addWater", "blender"})
            EXPECT_TRUE(Contains(sounds, s)) << s;
        EXPECT_EQ(blender->choosedJuice, state::FruitName(row.fruits[f]));

        // Too early: the cup is not taken and vanishes when let go.
        s.Wait(1.0f);
        ASSERT_TRUE(DragTo("Cups", "blender"));
        EXPECT_FALSE(Shown("cup"));
        // In round k there are k cups on the counter from the rounds before, and the early attempt
        // must not have added one.
        EXPECT_EQ(Occupied(), k);

        // 1.0 s and 1.1 s make 2.1 s since the fourth ingredient, just past the 2 s the blender
        // needs.
        s.Wait(1.1f);
        ASSERT_TRUE(DragTo("Cups", "blender"));
        // With no customers nothing leaves the counter, so round k fills position k + 1: Cup1,
        // then Cup2, then Cup3.
        EXPECT_TRUE(Shown(fruit(f) + "Cup" + std::to_string(k + 1))) << "positions fill in order";
        EXPECT_FALSE(Shown(fruit(f) + "Anim"));
        for (const char* mark : {"correctFruit", "correctIce", "correctSugar", "correctWater"})
            EXPECT_FALSE(Shown(mark)) << mark;
        // Taking the cup resets the blender. The next round depends on it, since it expects its
        // first ingredient to bring the count to 1.
        EXPECT_EQ(blender->processIndex, 0);
        EXPECT_EQ(prefs().GetInt(Stock(f), -1), stockBefore - 1) << "one fruit per juice";
    }
}

// The blender has one place for fruit, whichever fruit it is. With fruit 0 and ice inside, fruit 1
// is turned away just as a second helping of ice is, and the count stays at 2.
TEST_P(Store234, AnIngredientAlreadyInIsRefusedAndGoesBackUnused) {
    StockUp();
    Open();
    NoCustomers();
    AddIngredients("FI", 0);
    ASSERT_TRUE(DragTo(Source('F', 1), "blender"));
    ASSERT_TRUE(DragTo("iceMachine", "blender"));
    EXPECT_EQ(blender->processIndex, 2);
    EXPECT_EQ(prefs().GetInt(Stock(1), -1), 5) << "a refused fruit keeps its stock";
    // A refused piece must also be hidden again, or it would be left lying at the blender.
    EXPECT_FALSE(Shown(fruit(1) + "Fruit"));
    EXPECT_FALSE(Shown("ice"));
}

// After the water goes in, the bottle flies back to its shelf even while it is still held,
// over a short visible flight rather than one jump.
TEST_P(Store234, WaterBottleReturnsToItsShelf) {
    StockUp();
    Open();
    NoCustomers();
    eng::GameObject* water = Obj("water");
    const eng::Vec3 home = water->transform.position();
    const eng::Vec3 from = s.Where(water), to = s.Where(Obj("blender"));
    s.Touch(pulpora::Session::Phase::Down, from.x, from.y);
    bool tookIt = false;
    // The finger reaches the blender at move 20, and min() holds it there for up to 20 more moves.
    // The loop ends as soon as the water is accepted, and the finger is deliberately still down at
    // that point.
    for (int i = 1; i <= 40 && !tookIt; ++i) {
        eng::Vec3 p = eng::Lerp(from, to, std::min(1.f, i / 20.f));
        s.Touch(pulpora::Session::Phase::Move, p.x, p.y);
        tookIt = blender->processIndex == 1;
    }
    ASSERT_TRUE(tookIt);
    EXPECT_TRUE(Shown("inWater"));
    EXPECT_TRUE(Shown("water")) << "the bottle is not used up";
    // Two frames are enough for the flight to have begun and too few for it to have ended, so a
    // bottle already at home here would have jumped.
    s.Frames(2);
    EXPECT_NE(water->transform.position(), home) << "flies, does not jump";
    EXPECT_TRUE(WaitUntil([&] { return water->transform.position() == home; }, 1.0f));
    // Letting go after the bottle has landed must neither move it to the finger nor start a second
    // flight.
    s.Touch(pulpora::Session::Phase::Up, to.x, to.y);
    s.Frames(3);
    EXPECT_EQ(water->transform.position(), home);
}

// The blender refuses ingredients while all three positions are full, since a fourth juice would
// have nowhere to go.
TEST_P(Store234, PositionsFillFirstFreeAndABlockedBlenderRefusesEverything) {
    StockUp(9);
    Open();
    KeepOnlySpot(0);
    // The one remaining customer is switched off while three juices are made, so that none is
    // ordered or served before the counter is full.
    spot[0]->gameObject->SetActive(false);
    // Three juices, none served.
    EXPECT_EQ(MakeAndPour(0, "FISW"), 1);
    EXPECT_EQ(MakeAndPour(1, "WSFI"), 2);
    EXPECT_EQ(MakeAndPour(2, "SIWF"), 3);
    // Taken after the three pours, so the comparison below measures only what the refused drags
    // did.
    const int stock[3] = {prefs().GetInt(Stock(0), -1), prefs().GetInt(Stock(1), -1), prefs().GetInt(Stock(2), -1)};
    Sounds();
    for (const std::string& from : {Source('F', 0), Source('F', 1), Source('F', 2), std::string("iceMachine"),
                                    std::string("sugarBag"), std::string("water"), std::string("Cups")}) {
        // The gesture itself must succeed even though the blender refuses the piece. The refusal
        // is read from processIndex, which stays at 0.
        ASSERT_TRUE(DragTo(from, "blender")) << from;
        EXPECT_EQ(blender->processIndex, 0) << from;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prefs().GetInt(Stock(i), -1), stock[i]) << "no stock used";
    const auto sounds = Sounds();
    for (const char* s : {"addFruit", "addIce", "addSugar", "addWater", "pouring"})
        EXPECT_FALSE(Contains(sounds, s)) << s;
    for (const char* piece : {"cup", "ice", "sugar"}) EXPECT_FALSE(Shown(piece)) << piece;

    // A customer who takes the juice at position 2 frees it; the next juice goes there.
    spot[0]->gameObject->SetActive(true);
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->choosedFruit != 0; }, 30));
    // choosedFruit is 0 while nothing is ordered and otherwise the fruit's index plus 1, so an
    // order of 2 means fruit(1). The other customer tests decode it the same way.
    const int want = spot[0]->choosedFruit - 1;
    const int at = want + 1;  // juice i was poured at position i + 1
    ASSERT_TRUE(DragTo(fruit(want) + "Cup" + std::to_string(at), "spawner1"));
    EXPECT_TRUE(Shown("money1"));
    EXPECT_TRUE(PosEmpty(at));
    EXPECT_EQ(Occupied(), 2);
    // The new juice must take the gap and not the end of the row. If fruit 1 was served, positions
    // 1 and 3 are still full and the pour has to report 2.
    EXPECT_EQ(MakeAndPour(want, "IFSW"), at);
}

// ---------------------------------------------------------------- the counter

TEST_P(Store234, PiecesOnlyComeFromSourcesWithStockAndVanishWhenDroppedElsewhere) {
    StockUp();
    // Overrides the stock of one fruit after StockUp has filled all three, and before Open, so the
    // counter starts with that basket empty.
    prefs().SetInt(Stock(1), 0);
    Open();
    NoCustomers();
    Sounds();
    EXPECT_TRUE(Shown(fruit(1) + "X"));
    ASSERT_TRUE(s.Tap(Source('F', 1)));
    EXPECT_FALSE(Shown(fruit(1) + "Fruit")) << "an empty basket hands out nothing";
    EXPECT_TRUE(Sounds().empty()) << "and plays nothing";

    for (const std::string& from :
         {Source('F', 0), std::string("iceMachine"), std::string("sugarBag"), std::string("Cups")}) {
        DragDown(from);
        // No object may stay attached to the finger or in flight once the piece has been let go
        // away from the blender.
        EXPECT_EQ(gm->objectToMove, nullptr) << from;
        // Sounds() is read inside the loop so that each source has to play its own "interact"; one
        // sound from the first source would not do for the rest.
        EXPECT_TRUE(Contains(Sounds(), "interact")) << from;
    }
    for (const char* piece : {"cup", "ice", "sugar"}) EXPECT_FALSE(Shown(piece)) << piece;
    EXPECT_FALSE(Shown(fruit(0) + "Fruit"));
    // Stock goes down when the fruit enters the blender, not when it is picked up, so a dropped
    // fruit costs nothing.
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
    const eng::Vec3 from = s.Where(Obj(Source('F', 0))), to = s.Where(Obj("blender"));
    s.Touch(pulpora::Session::Phase::Down, from.x, from.y);
    // Halfway is clear of both the basket and the blender, so the piece is still being carried
    // when its place is measured.
    const eng::Vec3 mid = eng::Lerp(from, to, 0.5f);
    s.Touch(pulpora::Session::Phase::Move, mid.x, mid.y);
    s.Frames(2);
    const eng::Vec3 finger = cam->ScreenToWorldPoint({mid.x, mid.y, 10});
    const eng::Vec3 piece = Obj(fruit(0) + "Fruit")->transform.position();
    // Sideways the piece must match the finger closely. Upwards it has to be between 0.2 and 1.0
    // world units higher: enough to be seen, not so much that it seems detached.
    EXPECT_NEAR(piece.x, finger.x, 0.05f);
    EXPECT_GT(piece.y, finger.y + 0.2f) << "shown above the finger";
    EXPECT_LT(piece.y, finger.y + 1.0f);

    // Straight on and off again: two frames over the blender.
    s.Touch(pulpora::Session::Phase::Move, to.x, to.y);
    // The finger lifts straight after arriving, with no extra frames in between, so the drop must
    // count on the strength of that short contact.
    s.Touch(pulpora::Session::Phase::Up, to.x, to.y);
    s.Frames(3);
    EXPECT_EQ(blender->processIndex, 1);
    EXPECT_TRUE(Shown("in" + std::string(state::FruitName(row.fruits[0]))));
}

TEST_P(Store234, ANewPieceEndsTheFlightOfTheLastOne) {
    StockUp();
    Open();
    NoCustomers();
    eng::GameObject* water = Obj("water");
    const eng::Vec3 home = water->transform.position();
    // The bottle is carried towards a customer spot instead of the blender, so letting go has to
    // send it home unused.
    const eng::Vec3 w = s.Where(water), away = s.Where(Obj("spawner3"));
    s.Touch(pulpora::Session::Phase::Down, w.x, w.y);
    for (int i = 1; i <= 10; ++i) {
        eng::Vec3 p = eng::Lerp(w, away, i / 10.f);
        s.Touch(pulpora::Session::Phase::Move, p.x, p.y);
    }
    s.Touch(pulpora::Session::Phase::Up, away.x, away.y);
    // Accepts either sign that the bottle is still on its way, so that the cup picked up next
    // really does interrupt something.
    ASSERT_TRUE(gm->released || gm->objectToMove == water);
    // At once a cup: the bottle is home, and the cup follows the finger, not the bottle's path.
    ASSERT_TRUE(DragTo("Cups", "spawner4"));
    EXPECT_EQ(water->transform.position(), home);
    // A flag left set would make the manager go on flying whatever is now in objectToMove, which
    // would be the cup.
    EXPECT_FALSE(gm->released);
    // Picked up again at once, it still goes home afterwards.
    s.Touch(pulpora::Session::Phase::Down, w.x, w.y);
    s.Touch(pulpora::Session::Phase::Move, away.x, away.y);
    s.Touch(pulpora::Session::Phase::Up, away.x, away.y);
    // A tap on the cups is enough to interrupt the bottle's flight. The bottle must be put home at
    // once, since nothing will be moving it from then on.
    ASSERT_TRUE(s.Tap("Cups"));
    EXPECT_EQ(water->transform.position(), home);
}

// A carried piece is drawn above everything; on its way back a cup serves nobody it passes.
TEST_P(Store234, ACarriedCupIsDrawnOnTopAndServesNobodyOnItsWayBack) {
    StockUp();
    Open();
    KeepOnlySpot(0);
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->choosedFruit != 0; }, 40));
    const int want = spot[0]->choosedFruit - 1;
    // Position 1 is asserted because the cup is looked up as Cup1 from here on.
    ASSERT_EQ(MakeAndPour(want), 1);
    eng::GameObject* cup = Obj(fruit(want) + "Cup1");
    auto* picture = cup->GetComponent<eng::SpriteRenderer>();
    const eng::Vec3 home = cup->transform.position();
    eng::Camera* cam = engine().mainCamera();
    // Touches are given in screen coordinates while the route is planned in the world, so each
    // corner is converted once.
    auto screen = [&](eng::Vec3 world) { return cam->WorldToScreenPoint(world); };

    // Up over the customer's head, across, and down beyond her; let go there.
    const eng::Vec3 path[] = {screen(home), screen({home.x, 4.4f, 0}), screen({3.2f, 4.4f, 0}),
                              screen({3.2f, -1.2f, 0})};
    s.Touch(pulpora::Session::Phase::Down, path[0].x, path[0].y);
    EXPECT_TRUE(picture->overlay);
    // Four corners make three legs of 12 moves each. Small steps matter, because one long jump
    // would not test what the cup passes over on the way.
    for (int leg = 1; leg < 4; ++leg)
        for (int i = 1; i <= 12; ++i) {
            eng::Vec3 p = eng::Lerp(path[leg - 1], path[leg], i / 12.f);
            s.Touch(pulpora::Session::Phase::Move, p.x, p.y);
        }
    // Guards the check after the release: had the outward drag already served her, the return
    // flight would prove nothing.
    EXPECT_NE(spot[0]->choosedFruit, 0) << "the drag went round the customer";
    s.Touch(pulpora::Session::Phase::Up, path[3].x, path[3].y);
    // objectToMove becomes null when the flight is over, and only then can the cup's resting place
    // be compared.
    ASSERT_TRUE(WaitUntil([&] { return gm->objectToMove == nullptr; }, 2));
    EXPECT_EQ(cup->transform.position(), home);
    EXPECT_TRUE(Shown(fruit(want) + "Cup1"));
    EXPECT_NE(spot[0]->choosedFruit, 0) << "the cup flew back past her without serving her";
    EXPECT_FALSE(picture->overlay);

    // The same cup dragged straight to her is accepted, which shows that she was passed over
    // because of the flight and not because the juice was wrong.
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
    // Turns the rule's answer for a price into the colour object the manager holds, so the gauge
    // is compared with the store's own limits and not with colours written into the test.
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
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    EXPECT_EQ(arrow->transform.rotation, 180) << "the tab's arrow points the way the strip will go";
    // No price has been saved yet, so the first press counts up from the row's default.
    int price = row.defaultPrice;
    // Ten presses have to carry the default up to maxPrice and beyond. From there each further
    // press must leave the price alone and make no sound.
    for (int press = 0; press < 10; ++press) {
        Sounds();
        ASSERT_TRUE(s.Tap(up));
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
        ASSERT_TRUE(s.Tap(down));
        // The tap has already lowered the price, so the colour belongs to price - 1. Going down
        // from a maximum of 8, for instance, the first colour checked is the one for 7.
        EXPECT_EQ(fill->color, colourAt(price - 1)) << "price " << price - 1;
    }
    // Presses beyond the minimum must not lower the price any further. Both ends of the range show
    // red.
    for (int press = 0; press < 4; ++press) ASSERT_TRUE(s.Tap(down));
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
    // Picks a fruit that was not ordered, wrapping round at the end: an order for fruit 2 makes
    // fruit 0 the wrong juice.
    const int other = (want + 1) % 3;
    EXPECT_TRUE(Shown("spawner2/" + fruit(want)));
    // The label already holds the price when the order is made. It is compared with the same
    // amount after the sale, when the price on the strip has gone up.
    EXPECT_EQ(TextOf("floatingMoney2"), std::to_string(row.defaultPrice));
    // Raising the price now does not change what this customer pays.
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    // The price of the very fruit she ordered goes up, since a change to another juice could not
    // show which price she pays.
    ASSERT_TRUE(s.Tap("Increase" + std::string(row.buttonFruit[want])));

    // Two juices: the wrong one first, at position 1; the ordered one at position 2.
    EXPECT_EQ(MakeAndPour(other), 1);
    EXPECT_EQ(MakeAndPour(want), 2);
    ASSERT_TRUE(DragTo(fruit(other) + "Cup1", "spawner2"));
    EXPECT_NE(spot[1]->choosedFruit, 0) << "another juice passes over the customer";
    // The wrong cup has to finish its flight before its place is compared with pos1, or a point
    // along the way would be read.
    EXPECT_TRUE(WaitUntil([&] { return gm->objectToMove == nullptr; }, 1.5f));
    EXPECT_EQ(Obj(fruit(other) + "Cup1")->transform.position(), blender->pos1) << "and flies back";

    Sounds();
    ASSERT_TRUE(DragTo(fruit(want) + "Cup2", "spawner2"));
    EXPECT_EQ(spot[1]->choosedFruit, 0);
    EXPECT_TRUE(Contains(Sounds(), "deliveredCup"));
    EXPECT_FALSE(Shown(fruit(want) + "Cup2"));
    // Position 2 is freed while the wrong juice keeps position 1, so serving must clear the place
    // the cup came from and not the first one filled.
    EXPECT_TRUE(PosEmpty(2));
    EXPECT_FALSE(PosEmpty(1));
    EXPECT_EQ(prefs().GetInt(state::SoldKeyOf(row, want), -1), 1);
    EXPECT_TRUE(Shown("money2"));
    EXPECT_TRUE(Shown("moneyEffect2"));
    EXPECT_EQ(TextOf("floatingMoney2"), std::to_string(row.defaultPrice));
    EXPECT_FALSE(Shown("spawner2/bubble"));
    EXPECT_FALSE(Shown("spawner2/timeSlider"));

    // The cash is banked at the tap; a second tap while it flies pays nothing more.
    const int before = prefs().GetInt(state::key::Money, 10);
    ASSERT_TRUE(s.Tap("money2"));
    ASSERT_TRUE(s.Tap("money2"));
    // Money is saved at the tap and not on landing. With nothing saved the start is 10, so a price
    // of 3 must give 13, and two taps must not give 16.
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), before + row.defaultPrice);
    EXPECT_EQ(TextOf("moneyText"), std::to_string(before + row.defaultPrice));
    EXPECT_EQ(Obj("moneyText")->GetComponent<eng::Text>()->color, gm->green);
    // Long enough for both the green of the money display and the flight of the cash to be over.
    s.Wait(1.6f);
    EXPECT_EQ(Obj("moneyText")->GetComponent<eng::Text>()->color, gm->white);
    EXPECT_FALSE(Shown("money2")) << "the cash lands in the register within a second";
}

TEST_P(Store234, CashFlightPulsesTheRegisterBetweenTheStoresTwoSizes) {
    StockUp();
    Open();
    KeepOnlySpot(0);
    eng::GameObject* kasa = Obj("kasa");
    EXPECT_FLOAT_EQ(kasa->transform.localScale().x, row.registerBottom);
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->choosedFruit != 0; }, 40));
    const int want = spot[0]->choosedFruit - 1;
    MakeAndPour(want);
    ASSERT_TRUE(DragTo(fruit(want) + "Cup1", "spawner1"));
    ASSERT_TRUE(s.Tap("money1"));
    // The peak lasts only briefly, so the largest scale is collected while waiting instead of
    // being read at one chosen moment.
    float largest = 0;
    WaitUntil(
        [&] {
            largest = std::max(largest, kasa->transform.localScale().x);
            // The wait ends when the cash has landed and the register has finished scaling.
            // Stopping at the landing alone could catch it between its two sizes.
            return !gm->scaleKasa && !gm->pullMoney[0];
        },
        4);
    EXPECT_NEAR(largest, row.registerTop, 0.021f);
    EXPECT_NEAR(kasa->transform.localScale().x, row.registerBottom, 0.021f);
    EXPECT_FALSE(Shown("money1"));
}

// After a sale the cash lies hidden in the register; the next loss label still starts at the
// cash's place on the counter, not at the register.
TEST_P(Store234, ALossLabelAfterACollectionStartsAtTheCashsPlace) {
    StockUp();
    Open();
    KeepOnlySpot(0);
    CustomerSpot* sp = spot[0];
    ASSERT_TRUE(WaitUntil([&] { return sp->choosedFruit != 0; }, 40));
    const int want = sp->choosedFruit - 1;
    MakeAndPour(want);
    ASSERT_TRUE(DragTo(fruit(want) + "Cup1", "spawner1"));
    ASSERT_TRUE(s.Tap("money1"));
    // Once pullMoney clears, the cash object lies at the register, which is the state in which a
    // label placed from the cash itself would start wrongly.
    ASSERT_TRUE(WaitUntil([&] { return !gm->pullMoney[0]; }, 4));
    sp->timeSlider->SetRange(0, 2);  // short patience: this is about the label
    // The limit is generous because a new customer must first arrive, order and run out of
    // patience.
    ASSERT_TRUE(WaitUntil([&] { return sp->floatMoney; }, 60));
    // Read as soon as floatMoney is set, because the label moves away from its start from then on.
    const eng::Vec3 start = Obj("floatingMoney1")->transform.position();
    // The label lives in screen space, so the cash's resting place plus the spot's offset is
    // projected through the camera before comparing.
    const eng::Vec3 cashRest = engine().mainCamera()->WorldToScreenPoint(sp->moneyPlace + sp->offset);
    EXPECT_NEAR(start.x, cashRest.x, 0.5f);
    EXPECT_NEAR(start.y, cashRest.y, 0.5f);
}

// The last spot along the counter (the fifth in store 4) serves like the first.
TEST_P(Store234, TheLastSpotServesLikeTheOthers) {
    StockUp();
    Open();
    // With 5 spots this is spot[4] in code, while the objects are spawner5 and money5.
    const int last = row.spots - 1;
    const std::string id = std::to_string(row.spots);
    KeepOnlySpot(last);
    ASSERT_TRUE(WaitUntil([&] { return spot[last]->choosedFruit != 0; }, 40));
    const int want = spot[last]->choosedFruit - 1;
    ASSERT_EQ(MakeAndPour(want, "SWIF"), 1);
    ASSERT_TRUE(DragTo(fruit(want) + "Cup1", "spawner" + id));
    EXPECT_EQ(prefs().GetInt(state::SoldKeyOf(row, want), -1), 1);
    EXPECT_TRUE(PosEmpty(1));
    ASSERT_TRUE(Shown("money" + id));
    const int before = prefs().GetInt(state::key::Money, 10);
    ASSERT_TRUE(s.Tap("money" + id));
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), before + row.defaultPrice);
}

// A customer left waiting costs the store's penalty once the label has flown, and never takes
// the money below 0. The bar's colours follow the store's patience.
TEST_P(Store234, ALostCustomerCostsTheStoresPenaltyNeverBelowZero) {
    StockUp();
    // One more than the penalty covers both cases in a single run. If the penalty were 3, the
    // money would go from 4 to 1, and the second loss, larger than what is left, must stop at 0.
    prefs().SetInt(state::key::Money, row.penalty + 1);
    Open();
    KeepOnlySpot(row.spots - 1);
    CustomerSpot* sp = spot.back();
    ASSERT_TRUE(WaitUntil([&] { return sp->startTimer; }, 40));
    auto* fill = sp->sliderFill;
    bool sawYellow = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Collected over the whole wait, since yellow is a passing phase and the bar is red by
            // the time the timer stops.
            sawYellow |= fill->color == sp->yellow;
            return !sp->startTimer;
        },
        row.patience + 1));
    // Yellow exists only if its upper bound lies above its lower one. A patience of 15 gives 10 >
    // 5, so it appears; a patience of 30 gives 5 > 10, so the bar goes straight to red.
    EXPECT_EQ(sawYellow, 15 - row.patience / 3 > row.patience / 3) << "store 4's bar has no yellow phase";
    EXPECT_EQ(fill->color, sp->red);
    const std::string label = "floatingMoney" + std::to_string(row.spots);
    EXPECT_EQ(TextOf(label), std::to_string(row.penalty));
    EXPECT_TRUE(Shown(label));
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), row.penalty + 1) << "not yet";
    // Just past the store's delay, so a deduction that came noticeably late would be caught as
    // well as one that came too early.
    s.Wait(row.lossDelay + 0.05f);
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), 1);
    // Taking the money ends the label's flight, wherever it was: the display is white at
    // size 1 and nothing turns it red afterwards.
    eng::Text* money = Obj("moneyText")->GetComponent<eng::Text>();
    EXPECT_FALSE(Shown(label));
    EXPECT_FALSE(sp->floatMoney);
    // Watches 120 single frames, because one check at the end would miss a brief flash of red from
    // a label still acting on the display.
    for (int frame = 0; frame < 120; ++frame) {
        s.Frames(1);
        ASSERT_EQ(money->color, sp->white) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(money->transform().localScale().x, 1.0f);

    // The next one costs what is left, to exactly 0.
    ASSERT_TRUE(WaitUntil([&] { return prefs().GetInt(state::key::Money, -1) == 0; }, 80));
    EXPECT_EQ(TextOf("moneyText"), "0");
}

TEST_P(Store234, SavedPricesFarOutOfRangeNeitherStopNorOverflowTheCustomers) {
    prefs().SetRanges(nullptr);  // the arithmetic itself; the save reads prices within their limits
    StockUp();
    for (int value : {INT_MAX, INT_MIN}) {
        for (int i = 0; i < 3; ++i) prefs().SetInt(state::PriceKeyOf(row, i), value);
        // The scene is opened again for each value, so that the customers and labels start from
        // the price just saved.
        Open();
        s.Wait(10);
        // At INT_MAX a wait computed from the price could wrap round to a negative number, so it
        // must be at least 0.
        for (auto* sp : spot) EXPECT_GE(sp->timeForNext, value > 0 ? 0 : INT_MIN);
        // With the ranges removed the label shows the saved number itself, not one brought back
        // within the price limits.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(TextOf(fruit(i) + "PriceText"), std::to_string(value) + " $");
    }
}

// ---------------------------------------------------------------- end of stock and leaving

TEST_P(Store234, TheStoreEndsWhenNothingIsLeftToSell) {
    // One fruit in the whole store means exactly one juice can still be sold, so the end depends
    // on what happens to that juice.
    prefs().SetInt(Stock(0), 1);
    prefs().SetInt(Stock(1), 0);
    prefs().SetInt(Stock(2), 0);
    Open();
    KeepOnlySpot(0);
    // The last fruit is in the blender: a test that runs now does not end the visit.
    AddIngredients("F", 0);
    // The stock is already gone although a juice is still to come, so CheckIfOff cannot decide by
    // stock alone: it also has to look at the blender and, later, at the filled positions.
    EXPECT_FALSE(gm->isThere[0]);
    gm->CheckIfOff();
    EXPECT_FALSE(Shown("endPanel"));
    AddIngredients("ISW", 0);
    s.Wait(2.1f);
    ASSERT_TRUE(DragTo("Cups", "blender"));
    gm->CheckIfOff();
    EXPECT_FALSE(Shown("endPanel")) << "a juice waits to be served";

    // Serve it and collect the cash: the end comes 3 s later.
    ASSERT_TRUE(WaitUntil([&] { return spot[0]->choosedFruit == 1; }, 200)) << "a customer orders the last juice";
    ASSERT_TRUE(DragTo(fruit(0) + "Cup1", "spawner1"));
    ASSERT_TRUE(s.Tap("money1"));
    // Opens the city question on purpose, to have a popup on the screen that the end panel must
    // close.
    ASSERT_TRUE(s.Tap("ShowGoToCityButton"));
    // 2.8 s and then 0.4 s bracket the 3 s delay: still hidden at 2.8, shown by 3.2.
    s.Wait(2.8f);
    EXPECT_FALSE(Shown("endPanel"));
    Sounds();
    s.Wait(0.4f);
    EXPECT_TRUE(Shown("endPanel"));
    EXPECT_FALSE(Shown("goToCityPanel")) << "the city question closes under the end: one popup at a time";
    // The end panel stops the game's time. Leaving must set it back to 1, or the next scene would
    // start frozen.
    EXPECT_EQ(engine().time.timeScale, 0);
    EXPECT_FALSE(Contains(Sounds(), "storeMelody1"));

    // Leaving sets the time going again and goes to the city, where the build has one.
    ASSERT_TRUE(s.Tap("endPanel/GoToCity"));
    EXPECT_EQ(engine().time.timeScale, 1);
    EXPECT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City));
}

TEST_P(Store234, GoToCityAsksFirstAndLoadsTheCity) {
    StockUp();
    Open();
    EXPECT_FALSE(Shown("goToCityPanel"));
    ASSERT_TRUE(s.Tap("ShowGoToCityButton"));
    EXPECT_TRUE(Shown("goToCityPanel"));
    ASSERT_TRUE(s.Tap("HideGoToCityButton"));
    EXPECT_FALSE(Shown("goToCityPanel"));
    ASSERT_TRUE(s.Tap("ShowGoToCityButton"));
    ASSERT_TRUE(s.Tap("goToCityPanel/GoToCity"));
    // Gives the engine one frame after the tap before the active scene is read.
    s.Frames(1);
    EXPECT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City));
    EXPECT_NE(engine().FindObjectOfType<CityManager>(), nullptr);
}

// Runs each test above once per store, and StoreName labels the runs so that a failure tells which
// store it came from.
INSTANTIATE_TEST_SUITE_P(Stores, Store234, ::testing::Values(2, 3, 4), store234::StoreName);

// Store 2's tutorial watches the blender's ingredient flags.
struct Store2Blender : testsupport::SceneFixture {
    // The fixed seed makes the run repeat the same way each time.
    Store2Blender() : SceneFixture({.seed = 3}) {}
};

TEST_F(Store2Blender, IngredientFlagsAreOpenToTheTutorial) {
    // Orange is the only fruit given stock, and the test drags nothing but that one from the
    // baskets. Like the tutorial state, it is saved before the scene loads.
    prefs().SetInt(state::StockKey(state::Fruit::Orange), 3);
    testsupport::PastTheTutorials(prefs());  // every source at hand at once
    Load(state::SceneIndex::Store2);
    auto* b = engine().FindObjectOfType<IngredientBlender>();
    ASSERT_NE(b, nullptr);
    // All four flags must start false, or the checks after the drags could pass without the drags
    // having done anything.
    EXPECT_FALSE(b->fruitIn || b->iceIn || b->sugarIn || b->waterIn);
    ASSERT_TRUE(s.Drag("orangeBasket", "blender"));
    ASSERT_TRUE(s.Drag("sugarBag", "blender"));
    EXPECT_TRUE(b->fruitIn);
    EXPECT_TRUE(b->sugarIn);
    // Each ingredient sets its own flag only; those not yet added stay false, which is what lets
    // the tutorial tell the steps apart.
    EXPECT_FALSE(b->iceIn || b->waterIn);
}

}  // namespace
