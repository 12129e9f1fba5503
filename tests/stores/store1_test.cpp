// The first juice store played headless on the real scene: cups and blender, prices,
// stock, customers, cash, losses and the end of stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "audio/audio_manager.h"
#include "city/city_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "state/keys.h"
#include "state/money.h"
#include "state/store_table.h"
#include "store1_fixture.h"
#include "stores/blender01.h"
#include "stores/game_manager.h"
#include "stores/spawn_idle01.h"

namespace {

using pulpora::Session;
using namespace store1test;

// ---------------------------------------------------------------- scene wiring

TEST_F(Store1, EveryObjectThePlayerSeesOrTouchesCanBeAddressed) {
    Open();
    // The spellings are those of the scene and have to match exactly: "lemonButon",
    // "blueberryEmpy" and the lower-case "moneyeffect2" are real names that a tidied list would
    // not find.
    std::vector<std::string> paths = {"blender",
                                      "cup",
                                      "Cups",
                                      "lemonCup",
                                      "blueberryCup",
                                      "orangeCup",
                                      "blueBerryCup",
                                      "kasa",
                                      "MoneyUiText",
                                      "fruitsPanel",
                                      "cityPanel",
                                      "endPanel",
                                      "endPanel/GoToCity",
                                      "cityPanel/GoToCity",
                                      "ShowCity",
                                      "HideCity",
                                      "PullFruitsPanel",
                                      "blenderPanel",
                                      "MakeLemon",
                                      "MakeBlueberry",
                                      "MakeOrange",
                                      "lemonButon",
                                      "blueberryButton",
                                      "orangeButton",
                                      "lemonEmpty",
                                      "blueberryEmpy",
                                      "orangeEmpty",
                                      "lemonAnimator",
                                      "blueberryAnimator",
                                      "orangeAnimator",
                                      "musicSource",
                                      "soundsSource",
                                      "clientSource",
                                      "moneyEffect1",
                                      "moneyeffect2",
                                      "moneyeffect3"};
    for (std::string f : {"lemon", "blueberry", "orange"}) {
        // Both spellings are needed: labels and gauges start with the lower-case fruit, as in
        // "lemonSlider", while the buttons end with the capital one, as in "IncreaseLemon".
        const std::string fruit = Capital(f);
        for (const std::string& n : {f + "Slider", f + "PriceText", f + "Fill", f + "Count1", f + "Count2", f + "X",
                                     "Increase" + fruit, "Decrease" + fruit})
            paths.push_back(n);
    }
    for (int n = 1; n <= 3; ++n) {
        std::string id = std::to_string(n);
        for (const std::string& p : {"money" + id, "floatingMoney" + id, "floatingMoneyText" + id, "spawner" + id})
            paths.push_back(p);
        // These paths name parts of a spot through the spot itself. Some lead to an object that
        // also has a name of its own, which the comparisons after the loop check.
        for (std::string field :
             {"bubble", "thinking", "orange", "blueberry", "lemon", "character01", "character02", "timeSlider",
              "sliderFill", "sliderPos", "money", "moneyEffect", "floatingMoney", "floatingMoneyText"})
            paths.push_back("spawner" + id + "/" + field);
    }
    for (const auto& p : paths) EXPECT_NE(s.Find(p), nullptr) << p;

    // One object under each of its names.
    EXPECT_EQ(Obj("spawner2/money"), Obj("money2"));
    // The label and its text are one object, so changing the text of "floatingMoney2" changes what
    // the spot shows as its amount.
    EXPECT_EQ(Obj("spawner2/floatingMoneyText"), Obj("floatingMoney2"));
    EXPECT_EQ(Obj("blueBerryCup"), Obj("blueberryCup"));
    EXPECT_EQ(Obj("lemonButon"), Obj("MakeLemon"));
    // An ambiguous bare name is refused, never guessed.
    std::string error;
    // Both endPanel and cityPanel have a GoToCity button, so the bare name fits two objects. Tests
    // have to write the panel in front of it.
    EXPECT_EQ(s.Find("GoToCity", &error), nullptr);
    EXPECT_NE(error.find("ambiguous"), std::string::npos);
    // Goes through the whole scene, not just the names listed above, so an object added later is
    // checked for spaces too.
    for (eng::GameObject* o : engine().objects()) {
        EXPECT_EQ(o->name.find(' '), std::string::npos) << o->name;
        for (const auto& a : o->aliases) EXPECT_EQ(a.find(' '), std::string::npos) << a;
    }
}

TEST_F(Store1, ThingsAtRestNeverTouchTheAreasTheyMustNotStartContactsWith) {
    Open();
    // Shown at rest, a ready cup must not begin a contact with a customer spot, and cash
    // must not lie under a cup (a tap picks the topmost collider).
    std::vector<eng::Collider2D*> cups, spots, cash;
    // "cup" has to stay last in this list: the check against the blender picks it as cups[3].
    for (auto f : {"lemonCup", "blueberryCup", "orangeCup", "cup"})
        cups.push_back(Obj(f)->GetComponent<eng::Collider2D>());
    for (int n = 1; n <= 3; ++n) {
        spots.push_back(Obj("spawner" + std::to_string(n))->GetComponent<eng::Collider2D>());
        cash.push_back(Obj("money" + std::to_string(n))->GetComponent<eng::Collider2D>());
    }
    for (auto* c : cups) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->rigidbody) << c->gameObject->name;
        for (auto* sp : spots) EXPECT_FALSE(c->Overlaps(*sp)) << c->gameObject->name << " / " << sp->gameObject->name;
        for (auto* m : cash) EXPECT_FALSE(c->Overlaps(*m)) << c->gameObject->name << " / " << m->gameObject->name;
    }
    // The empty cup shown at the stack must not already touch the blender.
    EXPECT_FALSE(cups[3]->Overlaps(*Obj("blender")->GetComponent<eng::Collider2D>()));
    EXPECT_EQ(Obj("cup")->tag, "cup");
    EXPECT_EQ(Obj("lemonCup")->tag, "lemon");
    EXPECT_EQ(Obj("blueberryCup")->tag, "blueberry");
    EXPECT_EQ(Obj("orangeCup")->tag, "orange");

    // Panels that open over the counter must not cover what a tap on the world picks up:
    // the counter reads touches on the world even under a panel.
    auto rect = [&](const std::string& p) { return engine().ScreenRectOf(Obj(p)); };
    // Compares doubled centre distances with the summed sizes, on both axes. Two boxes 100 wide
    // overlap at 99 apart, as 198 < 200, but at 100 apart they merely touch and do not count.
    auto overlap = [](eng::Engine::ScreenRect a, eng::Engine::ScreenRect b) {
        return std::abs(a.cx - b.cx) * 2 < a.w + b.w && std::abs(a.cy - b.cy) * 2 < a.h + b.h;
    };
    const char* panels[] = {"blenderPanel",    "fruitsPanel", "cityPanel",  "endPanel/GoToCity",
                            "PullFruitsPanel", "ShowCity",    "MoneyUiText"};
    for (auto panel : panels)
        for (auto thing : {"Cups", "lemonCup", "blueberryCup", "orangeCup", "money1", "money2", "money3"})
            EXPECT_FALSE(overlap(rect(panel), rect(thing))) << panel << " covers " << thing;
    // Nor may the price panel hide what the customers show.
    for (int n = 1; n <= 3; ++n) {
        std::string base = "spawner" + std::to_string(n) + "/";
        EXPECT_FALSE(overlap(rect("fruitsPanel"), rect(base + "bubble"))) << base;
        eng::Engine::ScreenRect bar = rect(base + "timeSlider");
        // The bar is placed over its customer during play, so its rectangle in a freshly opened
        // scene has the right size but not the right place. The centre is replaced by the screen
        // point of sliderPos, where the bar will sit.
        eng::Vec3 at = engine().mainCamera()->WorldToScreenPoint(Obj(base + "sliderPos")->transform.position());
        bar.cx = at.x;
        bar.cy = at.y;
        EXPECT_FALSE(overlap(rect("fruitsPanel"), bar)) << base;
    }
    // The juice and price panels can be open together; neither may hide the other.
    for (auto a : panels)
        for (auto b : panels)
            if (std::string(a) < b && std::string(a) != "cityPanel" && std::string(b) != "cityPanel" &&
                std::string(b) != "endPanel/GoToCity") {
                // The comparison a < b takes a pair once and skips a panel against itself.
                // Capitals sort before small letters, so the end button is still compared with
                // "fruitsPanel", which sorts after it, but not with the names before it. cityPanel
                // is left out on both sides.
                EXPECT_FALSE(overlap(rect(a), rect(b))) << a << " overlaps " << b;
            }
}

TEST_F(Store1, EachSpotLogsItsFourColoursAtStart) {
    ASSERT_TRUE(s.Load(3));
    auto log = engine().TakeLog();
    std::vector<std::string> want;
    // Twelve entries, four for one spot before the next spot begins. The comparison is for the
    // whole log, so an extra line written while the scene starts would fail the test as well.
    for (int i = 0; i < 3; ++i)
        for (auto c : {"red", "yellow", "green", "white"}) want.push_back(c);
    EXPECT_EQ(log, want);
    auto* sp = Obj("spawner1")->GetComponent<SpawnIdle01>();
    EXPECT_EQ(sp->red.Hex(), "#FF090B");
    EXPECT_EQ(sp->yellow.Hex(), "#E7F511");
    EXPECT_EQ(sp->green.Hex(), "#1FE90C");
    EXPECT_EQ(sp->white.Hex(), "#FFFFFF");
}

TEST_F(Store1, StartShowsMoneyPricesAndStockWithTheCountersDefaults) {
    // Saved before Open, because labels, gauges and fill colours are set up when the scene starts.
    // What is not saved here shows the defaults: 10 money, 5 of a fruit, price 3.
    prefs().SetInt(state::StockKey(state::Fruit::Blueberry), 7);
    prefs().SetInt(state::PriceKey(state::Fruit::Orange, 1), 5);
    Open();
    EXPECT_EQ(TextOf("MoneyUiText"), "10");
    EXPECT_EQ(TextOf("lemonCount1"), "5");
    EXPECT_EQ(TextOf("blueberryCount1"), "7");
    EXPECT_EQ(TextOf("blueberryCount2"), "7");
    EXPECT_EQ(TextOf("lemonPriceText"), "3 $");
    EXPECT_EQ(TextOf("orangePriceText"), "5 $");
    // The gauge stands one above the price: 3 shows as 4 and 5 as 6.
    EXPECT_FLOAT_EQ(gm->lemonSlider->value(), 4);
    EXPECT_FLOAT_EQ(gm->orangeSlider->value(), 6);
    EXPECT_EQ(gm->lemonFill->color.Hex(), gm->green.Hex());
    EXPECT_EQ(gm->orangeFill->color.Hex(), gm->red.Hex());
    // The two stock labels of a fruit have different normal colours, black and white. Both turn
    // red when the fruit runs out.
    EXPECT_EQ(TextColour("lemonCount1").Hex(), gm->black.Hex());
    EXPECT_EQ(TextColour("lemonCount2").Hex(), gm->white.Hex());
    EXPECT_FALSE(Shown("lemonX"));
    EXPECT_FALSE(Shown("fruitsPanel"));
    EXPECT_FALSE(Shown("endPanel"));
    // Music starts from the store playlist, never with its first melody.
    s.Wait(0.7f);
    auto* am = Obj("AudioManager")->GetComponent<AudioManager>();
    // With the first melody excluded, a list of one would leave nothing to choose, so two are
    // required before the clip is compared.
    ASSERT_GE(am->Melodies.size(), 2u);
    EXPECT_NE(am->musicSource->clip, am->Melodies[0]);
    EXPECT_TRUE(Contains(am->Melodies, am->musicSource->clip));
}

// ---------------------------------------------------------------- cups and blender

TEST_F(Store1, CupOnBlenderOpensThePanelAndAJuiceTakesStockAtOnceAndIsReadyAfter2point2s) {
    Open();
    engine().TakeSounds();
    DropCupOnBlender();
    EXPECT_FALSE(Shown("cup"));
    EXPECT_TRUE(Shown("blenderPanel"));
    EXPECT_TRUE(blender->lemonButon->interactable);
    EXPECT_TRUE(blender->blueberryButton->interactable);
    EXPECT_TRUE(blender->orangeButton->interactable);
    EXPECT_TRUE(Contains(engine().TakeSounds(), "interact"));

    ASSERT_TRUE(s.Tap("MakeLemon"));
    // The default of -1 tells a missing key from a stored 0. The shown stock of 5 is just a
    // default until now; the first juice writes 5 - 1 = 4.
    EXPECT_EQ(prefs().GetInt(state::StockKey(state::Fruit::Lemon), -1), 4);
    EXPECT_EQ(TextOf("lemonCount1"), "4");
    EXPECT_EQ(TextOf("lemonCount2"), "4");
    EXPECT_FALSE(Shown("blenderPanel"));
    EXPECT_TRUE(Shown("lemonEmpty"));
    EXPECT_TRUE(Contains(engine().TakeSounds(), "pouring"));
    EXPECT_EQ(prefs().GetInt(state::StockKey(state::Fruit::Blueberry), -1), -1);  // other fruits untouched

    // The two waits bracket the 2.2 s: at 2.1 s the placeholder has gone but no cup is there, and
    // 0.1 s later the cup is. The gap between them still counts as an occupied slot.
    s.Wait(2.1f);
    EXPECT_FALSE(Shown("lemonCup"));
    EXPECT_FALSE(Shown("lemonEmpty"));  // the pour is over before the cup shows
    s.Wait(0.1f);
    EXPECT_TRUE(Shown("lemonCup"));
    EXPECT_TRUE(Contains(engine().TakeSounds(), "readyCup"));
}

TEST_F(Store1, TwoJuicesPourAtTheSameTimeEachInItsOwnSlot) {
    Open();
    // No wait between the two: the second cup is accepted while the first juice pours, since the
    // blender keeps a slot for each fruit and not one for the whole machine.
    MakeJuice("lemon");
    MakeJuice("orange");
    EXPECT_TRUE(Shown("lemonEmpty"));
    EXPECT_TRUE(Shown("orangeEmpty"));
    // While lemon pours, its button stays off.
    DropCupOnBlender();
    EXPECT_FALSE(blender->lemonButon->interactable);
    EXPECT_FALSE(blender->orangeButton->interactable);
    EXPECT_TRUE(blender->blueberryButton->interactable);
    s.Wait(2.3f);
    EXPECT_TRUE(Shown("lemonCup"));
    EXPECT_TRUE(Shown("orangeCup"));
    EXPECT_FALSE(Shown("lemonEmpty"));
    EXPECT_FALSE(Shown("orangeEmpty"));
}

TEST_F(Store1, LastFruitTurnsBothLabelsRedShowsTheMarkAndDisablesItsButton) {
    // With one lemon in stock the tap itself reaches zero, so labels, mark and isThereLemon must
    // change immediately, not when the cup is ready.
    prefs().SetInt(state::StockKey(state::Fruit::Lemon), 1);
    Open();
    EXPECT_TRUE(gm->isThereLemon);
    MakeJuice("lemon");
    EXPECT_EQ(prefs().GetInt(state::StockKey(state::Fruit::Lemon), -1), 0);
    EXPECT_EQ(TextOf("lemonCount1"), "0");
    EXPECT_EQ(TextColour("lemonCount1").Hex(), gm->red.Hex());
    EXPECT_EQ(TextColour("lemonCount2").Hex(), gm->red.Hex());
    EXPECT_TRUE(Shown("lemonX"));
    EXPECT_FALSE(gm->isThereLemon);
    EXPECT_FALSE(Shown("blueberryX"));
}

TEST_F(Store1, AFruitWithoutStockCannotBeChosen) {
    prefs().SetInt(state::StockKey(state::Fruit::Orange), 0);
    Open();
    EXPECT_TRUE(Shown("orangeX"));
    DropCupOnBlender();
    EXPECT_TRUE(Shown("blenderPanel"));
    EXPECT_FALSE(blender->orangeButton->interactable);
    EXPECT_TRUE(blender->lemonButon->interactable);
    // Tap still reports success, because the button was found and pressed. That it was refused
    // shows in the stock, unchanged at 0, and in the panel, which an accepted choice would have
    // closed.
    ASSERT_TRUE(s.Tap("MakeOrange"));  // a disabled button does nothing
    EXPECT_EQ(prefs().GetInt(state::StockKey(state::Fruit::Orange), -1), 0);
    EXPECT_TRUE(Shown("blenderPanel"));
}

TEST_F(Store1, AnEmptyCupReleasedAnywhereButTheBlenderGoesBackToTheStack) {
    Open();
    // Held, the cup is out at the stack and follows the finger, above the blender.
    eng::Vec3 at = s.Where(Obj("Cups"));
    s.Touch(Session::Phase::Down, at.x, at.y);
    EXPECT_TRUE(Shown("cup"));
    // At the press the cup appears exactly on the stack. The offset from the finger shows up once
    // the finger has moved.
    EXPECT_EQ(Obj("cup")->transform.position(), Obj("Cups")->transform.position());
    s.Touch(Session::Phase::Move, at.x + 150, at.y + 450);
    s.Frames(30);
    eng::Vec3 held = s.Where(Obj("cup"));
    // Screen y grows upward, so the finger is 150 px to the right of the stack and 450 px above
    // it. The drag offset is converted from world units to pixels before it is added.
    EXPECT_NEAR(held.x, at.x + 150 + gm->dragOffsetX * eng::kPixelsPerUnit, 2);
    EXPECT_NEAR(held.y, at.y + 450 + gm->dragOffsetY * eng::kPixelsPerUnit, 2);
    s.Touch(Session::Phase::Up, at.x + 150, at.y + 450);
    EXPECT_FALSE(Shown("cup"));
    EXPECT_FALSE(Shown("blenderPanel"));
    // No frames have run since the release: an empty cup is hidden at once and leaves nothing
    // held, whereas a ready juice keeps objectToMove until its flight back is over.
    EXPECT_EQ(gm->objectToMove, nullptr);
    // A drag across the blender is a drop on it, wherever the finger ends.
    ASSERT_TRUE(s.Drag("Cups", "spawner2"));
    EXPECT_FALSE(Shown("cup"));
    EXPECT_TRUE(Shown("blenderPanel"));
}

TEST_F(Store1, WithAllThreeJuicesWaitingACupOnTheBlenderOpensNothing) {
    Open();
    // The panel opens for all three in turn because one slot at least is still free each time.
    // Once the third is taken, a fourth cup has nothing to be filled with.
    for (auto f : {"lemon", "blueberry", "orange"}) MakeJuice(f);
    s.Wait(2.3f);
    eng::Vec3 from = s.Where(Obj("Cups")), to = s.Where(Obj("blender"));
    s.Touch(Session::Phase::Down, from.x, from.y);
    for (int i = 1; i <= 20; ++i)
        s.Touch(Session::Phase::Move, from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20);
    // The finger stays down over the blender for ten more frames. With a free slot the cup would
    // be taken on contact, before the release, so seeing it still shown proves the refusal.
    s.Frames(10);
    EXPECT_TRUE(Shown("cup"));  // stays under the finger
    EXPECT_FALSE(Shown("blenderPanel"));
    EXPECT_FALSE(blender->lemonButon->interactable);
    EXPECT_FALSE(blender->blueberryButton->interactable);
    EXPECT_FALSE(blender->orangeButton->interactable);
    s.Touch(Session::Phase::Up, to.x, to.y);
    EXPECT_FALSE(Shown("cup"));
    // One lemon was used for the first juice, 5 - 1 = 4, and the refused cup took none.
    EXPECT_EQ(prefs().GetInt(state::StockKey(state::Fruit::Lemon), -1), 4);
}

TEST_F(Store1, AReadyCupReleasedAwayFromACustomerFliesBackToItsPlace) {
    Open();
    MakeJuice("blueberry");
    s.Wait(2.3f);
    eng::Vec3 rest = Obj("blueberryCup")->transform.position();
    ASSERT_TRUE(s.Drag("blueberryCup", "blender"));
    s.Wait(0.5f);  // the flight back
    EXPECT_TRUE(Shown("blueberryCup"));
    EXPECT_EQ(Obj("blueberryCup")->transform.position(), rest);
    // Both are checked because the next press depends on them: a piece still held, or released
    // left true, would mean that the flight had not been closed properly.
    EXPECT_EQ(gm->objectToMove, nullptr);
    EXPECT_FALSE(gm->released);
}

// ---------------------------------------------------------------- prices

struct PriceCase {
    int start;
    bool increase;
    int price;          // stored afterwards
    bool sound;         // "button" played
    const char* gauge;  // colour of the gauge after the press
};

// One run for each pairing of a fruit with a price case, 3 * 7 = 21 in all. The fruit is given in
// lower case, and key and button names are derived from it.
class Store1Prices : public Store1, public ::testing::WithParamInterface<std::tuple<const char*, PriceCase>> {
protected:
    Store1Prices() : Store1(3) {}
};

TEST_P(Store1Prices, PriceButtonsStepByOneWithinOneToFiveAndColourTheGauges) {
    const std::string fruit = std::get<0>(GetParam());
    const PriceCase c = std::get<1>(GetParam());
    const std::string key = "p" + Capital(fruit) + "1";
    prefs().SetInt(key, c.start);
    Open();
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    ASSERT_TRUE(Obj("fruitsPanel")->activeSelf());
    // Clears the sounds made by opening the panel, so that a "button" found afterwards comes from
    // the price press.
    Sounds();
    ASSERT_TRUE(s.Tap((c.increase ? "Increase" : "Decrease") + Capital(fruit)));
    // At the ends of the range the press is refused: 5 stays 5 and 1 stays 1, and no sound is
    // played.
    EXPECT_EQ(prefs().GetInt(key, -1), c.price);
    EXPECT_EQ(Contains(Sounds(), "button"), c.sound);
    EXPECT_EQ(TextOf(fruit + "PriceText"), std::to_string(c.price) + " $");
    EXPECT_FLOAT_EQ(Get<eng::Slider>(fruit + "Slider")->value(), c.price + 1.f);
    // The colour follows the distance from the middle price: 3 is green, 2 and 4 are yellow, 1 and
    // 5 are red.
    eng::Color want = std::string(c.gauge) == "red"      ? gm->red
                      : std::string(c.gauge) == "yellow" ? gm->yellow
                                                         : gm->green;
    EXPECT_EQ(Get<eng::Image>(fruit + "Fill")->color.Hex(), want.Hex());
    // Only this fruit's price moves.
    for (std::string other : {"lemon", "blueberry", "orange"})
        if (other != fruit) {
            // The other two prices were not saved before, so a missing key shows that neither the
            // start of the scene nor this press wrote their defaults.
            EXPECT_FALSE(prefs().HasKey("p" + Capital(other) + "1"));
        }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFruit, Store1Prices,
    ::testing::Combine(::testing::Values("lemon", "blueberry", "orange"),
                       ::testing::Values(PriceCase{3, true, 4, true, "yellow"}, PriceCase{4, true, 5, true, "red"},
                                         PriceCase{5, true, 5, false, "red"}, PriceCase{3, false, 2, true, "yellow"},
                                         PriceCase{2, false, 1, true, "red"}, PriceCase{1, false, 1, false, "red"},
                                         PriceCase{2, true, 3, true, "green"})),
    [](const auto& info) {
        // Start price and direction together occur once in the table, which keeps names like
        // "LemonFrom3Up" unique.
        const PriceCase& c = std::get<1>(info.param);
        return Capital(std::get<0>(info.param)) + "From" + std::to_string(c.start) + (c.increase ? "Up" : "Down");
    });

TEST_F(Store1, PricePanelTogglesWithItsTab) {
    Open();
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    EXPECT_TRUE(Shown("fruitsPanel"));
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    EXPECT_FALSE(Shown("fruitsPanel"));
}

// ---------------------------------------------------------------- customers

TEST(Store1Orders, RollsPickJuicesByTheirWeights) {
    struct Case {
        int lemonW, blueberryW, orangeW;
        std::string want;  // one letter per roll 1..sum
    } cases[] = {
        {3, 3, 3, "LLLBBBOOO"},    // equal prices: a third each
        {5, 3, 3, "LLLLLBBBOOO"},  // lemon at price 1
        {1, 5, 1, "LBBBBBO"},      // blueberry at price 1, others at 5
        {1, 1, 5, "LBOOOOO"},
    };
    for (const Case& c : cases) {
        std::string got;
        // Walks through the possible rolls, from 1 up to and including the sum of the weights, so
        // the resulting string shows where one juice ends and the next begins.
        for (int r = 1; r <= c.lemonW + c.blueberryW + c.orangeW; ++r) {
            // Orange's weight is not passed, since it gets whatever lies beyond the other two.
            // With weights 3 and 3, rolls 1 to 3 are lemon, 4 to 6 blueberry and 7 upward orange.
            std::string order = SpawnIdle01::OrderForRoll(r, c.lemonW, c.blueberryW);
            // An unexpected answer becomes "?", which matches none of the wanted strings and shows
            // at which roll it occurred.
            got += order == "lemon" ? 'L' : order == "blueberry" ? 'B' : order == "orange" ? 'O' : '?';
        }
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(Store1, OrdersUseTheWeightsOfTheCurrentPricesAndOweTheOrderedPrice) {
    // A price of 1 gives lemon the weight 5, and the default price of 3 gives the others 3 each,
    // so rolls run from 1 to 5 + 3 + 3 = 11.
    prefs().SetInt(state::PriceKey(state::Fruit::Lemon, 1), 1);
    Open();
    // Customers are left to walk out, so every spot orders again and again.
    bool open[3] = {};
    int seen = 0;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        s.Frames(1);
        for (int i = 0; i < 3; ++i) {
            SpawnIdle01* sp = spot[i];
            bool now = !sp->neededTag.empty();
            if (now && !open[i]) {
                ++seen;
                SCOPED_TRACE("order " + std::to_string(seen) + " at spot " + std::to_string(i + 1));
                EXPECT_EQ(sp->chanceForLemon, 5);
                EXPECT_EQ(sp->chanceForBlueberry, 3);
                EXPECT_EQ(sp->chanceForOrange, 3);
                EXPECT_GE(sp->randomOrder, 1);
                EXPECT_LE(sp->randomOrder, 11);
                // Repeats the choice from the spot's own roll. A roll of 6 is past lemon's 5 but
                // within 5 + 3 = 8, so it has to be blueberry.
                EXPECT_EQ(sp->neededTag, SpawnIdle01::OrderForRoll(sp->randomOrder, 5, 3));
                std::string base = "spawner" + std::to_string(i + 1) + "/";
                EXPECT_TRUE(Shown(base + sp->neededTag));
                EXPECT_EQ(sp->currentfruit, Obj(base + sp->neededTag));
                EXPECT_EQ(sp->currentCup, Obj(sp->neededTag + "Cup"));
                EXPECT_FALSE(Shown(base + "thinking"));
                for (std::string other : {"lemon", "blueberry", "orange"})
                    if (other != sp->neededTag) {
                        EXPECT_FALSE(Shown(base + other));
                    }
                // The amount owed is already written at the moment of ordering: 1 for lemon, whose
                // price was saved as 1, and the default 3 for the others.
                EXPECT_EQ(TextOf(base + "floatingMoneyText"), sp->neededTag == "lemon" ? "1" : "3");
                EXPECT_FALSE(Shown(base + "floatingMoney"));  // the amount shows only with the cash
            }
            open[i] = now;
        }
    }
    // Without a lower limit the test would also pass if no one had ordered and none of the checks
    // in the loop had run.
    EXPECT_GE(seen, 6);
}

TEST_F(Store1, ACustomerWalksInThinksAndOrders) {
    Open();
    KeepOnlySpot(0);
    SpawnIdle01* sp = spot[0];
    ASSERT_TRUE(WaitUntil([&] { return sp->currentCharacter != nullptr; }, 20));
    EXPECT_TRUE(sp->currentCharacter == Obj("spawner1/character01") ||
                sp->currentCharacter == Obj("spawner1/character02"));
    EXPECT_TRUE(sp->currentCharacter->activeSelf());
    // randomChar counts the two figures from 1, matching character01 and character02.
    EXPECT_EQ(sp->currentCharacter == Obj("spawner1/character01") ? 1 : 2, sp->randomChar);
    EXPECT_FALSE(Shown("spawner1/bubble"));
    // The steps follow the arrival: at first just the figure, half a second later the bubble with
    // its thinking sign, and by 2.5 s the order together with the patience bar.
    s.Wait(0.5f);
    EXPECT_TRUE(Shown("spawner1/bubble"));
    EXPECT_TRUE(Shown("spawner1/thinking"));
    EXPECT_TRUE(sp->neededTag.empty());
    s.Wait(2.f);
    EXPECT_FALSE(sp->neededTag.empty());
    EXPECT_FALSE(Shown("spawner1/thinking"));
    EXPECT_TRUE(Shown("spawner1/timeSlider"));
    EXPECT_TRUE(sp->startTimer);
    // The bar sits at the screen point above the customer.
    eng::Vec3 bar = Obj("spawner1/timeSlider")->transform.position();
    // The bar lives in screen pixels and sliderPos in the world, so the camera has to convert the
    // point before the two can be compared.
    eng::Vec3 want = engine().mainCamera()->WorldToScreenPoint(Obj("spawner1/sliderPos")->transform.position());
    EXPECT_NEAR(bar.x, want.x, 0.01);
    EXPECT_NEAR(bar.y, want.y, 0.01);
}

struct DelayCase {
    int lemon, blueberry, orange;
    int minSeconds, maxSeconds;  // inclusive
};

TEST(Store1Spawn, FirstCustomerComesAfterWholeSecondsWithinThePriceBounds) {
    // The bounds follow the sum S of the three prices: twice S / 3 in whole numbers up to 2 * S -
    // 1. Prices 2, 2 and 1 give S = 5, so 2 * 1 = 2 to 9 seconds; 3, 3 and 3 give 6 to 17.
    const DelayCase cases[] = {
        {3, 3, 3, 6, 17}, {1, 1, 1, 2, 5}, {5, 5, 5, 10, 29}, {1, 2, 4, 4, 13}, {2, 2, 1, 2, 9},
    };
    for (const DelayCase& c : cases) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("prices " + std::to_string(c.lemon) + std::to_string(c.blueberry) + std::to_string(c.orange) +
                         " seed " + std::to_string(seed));
            // Each run gets a session of its own, because prices have to be saved before the scene
            // loads and the seed is fixed at construction. The tutorials are marked as past by
            // hand, which the fixture would otherwise do.
            Session s({.seed = seed});
            testsupport::PastTheTutorials(s.prefs());
            s.prefs().SetInt(state::PriceKey(state::Fruit::Lemon, 1), c.lemon);
            s.prefs().SetInt(state::PriceKey(state::Fruit::Blueberry, 1), c.blueberry);
            s.prefs().SetInt(state::PriceKey(state::Fruit::Orange, 1), c.orange);
            ASSERT_TRUE(s.Load(3));
            SpawnIdle01* spots[3];
            int arrival[3] = {-1, -1, -1};
            for (int i = 0; i < 3; ++i) {
                spots[i] = s.Find("spawner" + std::to_string(i + 1))->GetComponent<SpawnIdle01>();
                EXPECT_EQ(spots[i]->timeForNext, c.lemon + c.blueberry + c.orange);
            }
            // Runs one second beyond the upper bound, so that a late customer is recorded and
            // fails the limit, instead of looking like one that did not come.
            for (int frame = 1; frame <= 60 * (c.maxSeconds + 1); ++frame) {
                s.Frames(1);
                for (int i = 0; i < 3; ++i)
                    if (arrival[i] < 0 && spots[i]->currentCharacter) arrival[i] = frame;
            }
            for (int i = 0; i < 3; ++i) {
                ASSERT_GE(arrival[i], 0) << "spot " << i + 1 << " never got a customer";
                // Rounds to the nearest second and allows one frame of difference: an arrival at
                // frame 361 is 6 s with 1 frame over, while frame 390 would fail as half a second
                // off.
                int seconds = static_cast<int>(std::lround(arrival[i] / 60.0));
                EXPECT_LE(std::abs(arrival[i] - seconds * 60), 1) << "not a whole number of seconds";
                EXPECT_GE(seconds, c.minSeconds);
                EXPECT_LE(seconds, c.maxSeconds);
            }
        }
    }
}

struct PatienceCase {
    float maxValue;
    float elapsed;
    const char* colour;
};

TEST_F(Store1, PatienceBarTurnsYellowBelow15MinusAThirdOfMAndRedBelowAThird) {
    // Time left decides the colour. At M = 18 yellow starts below 15 - 6 = 9 s and red below 6, so
    // 8.9 s elapsed leaves 9.1 and is green, while 9.1 leaves 8.9 and is yellow. At M = 30 green
    // holds down to 15 - 10 = 5 s, and red follows directly.
    const PatienceCase cases[] = {
        // M = 18: green above 9 s left (not above 12, as two thirds would give), yellow above 6.
        {18, 0.5f, "green"},
        {18, 7.0f, "green"},
        {18, 8.9f, "green"},
        {18, 9.1f, "yellow"},
        {18, 11.9f, "yellow"},
        {18, 12.1f, "red"},
        {18, 17.9f, "red"},
        // M = 30: green above 5 s left and never yellow, since a third of M is 10.
        {30, 24.9f, "green"},
        {30, 25.1f, "red"},
    };
    for (const PatienceCase& c : cases) {
        SCOPED_TRACE("M " + std::to_string(c.maxValue) + " after " + std::to_string(c.elapsed) + " s");
        // Hides the fixture's session with a fresh one, so a case does not inherit the customer or
        // the bar of the one before it.
        Session s({.seed = 5});
        testsupport::PastTheTutorials(s.prefs());
        ASSERT_TRUE(s.Load(3));
        auto* sp = s.Find("spawner1")->GetComponent<SpawnIdle01>();
        for (int n = 2; n <= 3; ++n) s.Find("spawner" + std::to_string(n))->SetActive(false);
        // The range is set before the order, because the bar is filled to its maximum when the
        // timer starts. The maximum is thus the patience in seconds.
        sp->timeSlider->SetRange(0, c.maxValue);
        for (int i = 0; i < 60 * 30 && !sp->startTimer; ++i) s.Frames(1);
        ASSERT_TRUE(sp->startTimer);
        EXPECT_FLOAT_EQ(sp->timeSlider->value(), c.maxValue);
        EXPECT_EQ(sp->sliderFill->color.Hex(), sp->green.Hex());
        bool sawYellow = false;
        int frames = static_cast<int>(std::lround(c.elapsed * 60));
        for (int i = 0; i < frames; ++i) {
            s.Frames(1);
            // Watched at each frame, since a yellow phase between two checks would go unnoticed if
            // just the final colour were read.
            sawYellow |= sp->sliderFill->color.Hex() == sp->yellow.Hex();
        }
        EXPECT_NEAR(sp->timeSlider->value(), c.maxValue - c.elapsed, 0.02);
        eng::Color want = std::string(c.colour) == "green"    ? sp->green
                          : std::string(c.colour) == "yellow" ? sp->yellow
                                                              : sp->red;
        EXPECT_EQ(sp->sliderFill->color.Hex(), want.Hex());
        // Yellow needs 15 - M / 3 to lie above M / 3, which holds for M below 22.5. With a longer
        // patience there is no yellow stretch at all.
        if (c.maxValue > 22.5f) {
            EXPECT_FALSE(sawYellow);
        }
    }
}

// ---------------------------------------------------------------- a sale

TEST_F(Store1, AFullSaleWrongCupFliesBackRightCupLeavesCashAndTheTapBanksIt) {
    Open();
    int i = WaitForOrder(40);
    ASSERT_GE(i, 0);
    KeepOnlySpot(i);
    SpawnIdle01* sp = spot[i];
    const std::string id = std::to_string(i + 1);
    const std::string want = sp->neededTag;
    const std::string wrong = want == "lemon" ? "orange" : "lemon";
    // The text is kept from the moment of the order, so that it can be compared after the price
    // has been changed and the sale made.
    const std::string owed = TextOf("floatingMoney" + id);
    EXPECT_EQ(owed, "3");

    // A price change after the order does not change what this customer pays.
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    ASSERT_TRUE(s.Tap("Increase" + Capital(want)));
    EXPECT_EQ(prefs().GetInt("p" + Capital(want) + "1", 0), 4);

    // Both juices are made before either is carried, so the wrong one can be refused and the right
    // one delivered to the same customer.
    MakeJuice(want);
    MakeJuice(wrong);
    s.Wait(2.3f);
    ASSERT_TRUE(Shown(want + "Cup"));
    ASSERT_TRUE(Shown(wrong + "Cup"));

    eng::Vec3 wrongRest = Obj(wrong + "Cup")->transform.position();
    ASSERT_TRUE(s.Drag(wrong + "Cup", "spawner" + id));
    // The wrong cup must be home before the right one is picked up: a new press would end its
    // flight early, and the check of its own return would prove nothing.
    s.Wait(0.5f);  // the flight back
    EXPECT_EQ(sp->neededTag, want);
    EXPECT_TRUE(Shown(wrong + "Cup"));
    EXPECT_EQ(Obj(wrong + "Cup")->transform.position(), wrongRest);

    engine().TakeSounds();
    eng::Vec3 rightRest = Obj(want + "Cup")->transform.position();
    ASSERT_TRUE(s.Drag(want + "Cup", "spawner" + id));
    s.Frames(3);
    EXPECT_TRUE(Contains(engine().TakeSounds(), "deliveredCup"));
    EXPECT_FALSE(Shown(want + "Cup"));
    // The delivered cup is hidden and put back at its place in the same step. Were it left at the
    // customer, the next juice of this fruit would appear there.
    EXPECT_EQ(Obj(want + "Cup")->transform.position(), rightRest);  // waits at its place for the next juice
    EXPECT_TRUE(sp->neededTag.empty());
    EXPECT_EQ(sp->currentfruit, nullptr);
    EXPECT_EQ(sp->currentCharacter, nullptr);
    EXPECT_FALSE(Shown("spawner" + id + "/character01"));
    EXPECT_FALSE(Shown("spawner" + id + "/character02"));
    EXPECT_FALSE(Shown("spawner" + id + "/bubble"));
    EXPECT_FALSE(Shown("spawner" + id + "/timeSlider"));
    EXPECT_EQ(prefs().GetInt("sold" + Capital(want) + "1", 0), 1);
    EXPECT_TRUE(Shown("money" + id));
    EXPECT_TRUE(Shown("spawner" + id + "/moneyEffect"));
    EXPECT_TRUE(Shown("floatingMoney" + id));
    EXPECT_EQ(TextOf("floatingMoney" + id), owed);
    // The search for the next customer is scheduled at the sale, not when the cash is collected.
    // Cash still lying on the counter is what makes that search come up empty.
    EXPECT_TRUE(sp->IsInvoking("SpawnOrder"));
    // The label floats at the screen point of the cash plus the offset.
    eng::Vec3 label = Obj("floatingMoney" + id)->transform.position();
    eng::Vec3 at = engine().mainCamera()->WorldToScreenPoint(Obj("money" + id)->transform.position() + sp->offset);
    EXPECT_NEAR(label.x, at.x, 0.01);
    EXPECT_NEAR(label.y, at.y, 0.01);

    // Tap the cash: banked at once, money green, then white 1.5 s later.
    ASSERT_TRUE(s.Tap("money" + id));
    // The customer pays the 3 fixed when ordering, although the saved price is 4 by now, so 10
    // becomes 13.
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), 10 + 3);
    EXPECT_EQ(TextOf("MoneyUiText"), "13");
    EXPECT_EQ(TextColour("MoneyUiText").Hex(), gm->green.Hex());
    EXPECT_FALSE(Shown("floatingMoney" + id));
    EXPECT_FALSE(Shown("spawner" + id + "/moneyEffect"));
    EXPECT_TRUE(Contains(engine().TakeSounds(), "collectMoney"));

    eng::GameObject* kasa = Obj("kasa");
    eng::GameObject* cash = Obj("money" + id);
    float kasaMax = 1, cashMin = 1;
    for (int frame = 1; frame <= 60 * 5; ++frame) {
        s.Frames(1);
        kasaMax = std::max(kasaMax, kasa->transform.localScale().x);
        // Looks at the cash's size just while it is active, so its scale after being hidden does
        // not influence the smallest value seen.
        if (cash->activeSelf()) cashMin = std::min(cashMin, cash->transform.localScale().x);
        // Frames 84 and 96 are 1.4 s and 1.6 s at 60 frames a second, one on either side of the
        // 1.5 s at which the green should end.
        if (frame == 84) {
            EXPECT_EQ(TextColour("MoneyUiText").Hex(), gm->green.Hex());
        }
        if (frame == 96) {
            EXPECT_EQ(TextColour("MoneyUiText").Hex(), gm->white.Hex());
        }
    }
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_LT(cashMin, 0.8f);  // it shrank on the way
    // The register swells when the cash arrives. Its peak has to reach 1.2 and may pass it by no
    // more than 0.02, and by the end of the five seconds it has to be back at its normal size.
    EXPECT_GE(kasaMax, 1.2f - 1e-4f);
    EXPECT_LE(kasaMax, 1.22f + 1e-4f);
    EXPECT_NEAR(kasa->transform.localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(kasa->transform.localScale().y, 1.0f, 1e-4);
    EXPECT_FALSE(gm->scaleKasa);
    // The money was added at the tap. The arrival at the register is for show, so the amount must
    // still be 13 after it.
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), 13);  // the flight banks nothing more
}

TEST_F(Store1, CashIsBankedOnceEvenWhenTappedAgainOnItsWayToTheRegister) {
    const int i = OpenAndServeOne();
    ASSERT_GE(i, 0);
    const std::string id = std::to_string(i + 1);
    ASSERT_TRUE(s.Tap("money" + id));
    ASSERT_EQ(prefs().GetInt(state::key::Money, -1), 13);
    // Six frames are a tenth of a second, early enough that the cash is still active on its way
    // and can be found by a second tap.
    s.Frames(6);
    ASSERT_TRUE(Shown("money" + id));  // still flying
    engine().TakeSounds();
    ASSERT_TRUE(s.Tap("money" + id));
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), 13);
    EXPECT_FALSE(Contains(engine().TakeSounds(), "collectMoney"));
}

// What is paid and what is lost are the spot's numbers: a label only shows them, so whatever
// its text has become, the amount stays the one the customer owes or the store's penalty.
TEST_F(Store1, CashAndPenaltyAreTheSpotsAmountsWhateverTheirLabelsSay) {
    const state::StoreRow& row = *state::FindStoreRow(1);
    const int i = OpenAndServeOne();
    ASSERT_GE(i, 0);
    const std::string id = std::to_string(i + 1);
    auto* label = Obj("floatingMoney" + id)->GetComponent<eng::Text>();
    ASSERT_EQ(label->text, std::to_string(row.defaultPrice));
    // Read through ReadInt, because the money may not have been saved yet: a plain read with a
    // default of -1 would then give a wrong starting amount.
    const int before = state::ReadInt(prefs(), state::key::Money);
    // A larger number, a price followed by a sign, and no text at all. Reading the amount back
    // from the label would give a different result, or no number, in these cases.
    for (const char* text : {"999", "3$", ""}) {
        SCOPED_TRACE(text);
        label->text = text;
        s.Frames(1);
        EXPECT_EQ(spot[i]->CashAmount(), row.defaultPrice);
    }
    ASSERT_TRUE(s.Tap("money" + id));
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), before + row.defaultPrice);

    // The next customer goes unserved; the label flying to the display is changed on its way.
    prefs().SetInt(state::key::Money, 50);
    ASSERT_TRUE(WaitUntil([&] { return spot[i]->floatMoney; }, 60 * 2));
    label->text = "40";
    // The wait comes from the store's own table, with a tenth of a second added so that the
    // deduction has certainly fallen due.
    s.Wait(row.lossDelay + 0.1f);
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), 50 - row.penalty);
    EXPECT_EQ(TextOf("MoneyUiText"), std::to_string(50 - row.penalty));
}

TEST_F(Store1, CashLeftOnTheCounterKeepsTheNextCustomerAway) {
    const int i = OpenAndServeOne();
    ASSERT_GE(i, 0);
    SpawnIdle01* sp = spot[i];
    const std::string id = std::to_string(i + 1);
    // The expected result is a timeout. At these default prices a first customer arrives within 17
    // s, so 45 s without one shows that the cash is what keeps the spot empty.
    EXPECT_FALSE(WaitUntil([&] { return sp->currentCharacter != nullptr; }, 45));
    EXPECT_TRUE(sp->IsInvoking("SpawnOrder"));  // it keeps looking
    ASSERT_TRUE(s.Tap("money" + id));
    // The cash flies for about two seconds; the spot looks again every 3 s.
    EXPECT_TRUE(WaitUntil([&] { return sp->currentCharacter != nullptr; }, 2.5f + 3.1f));
}

// ---------------------------------------------------------------- a lost customer

struct LossCase {
    int money;  // -1: no saved money yet
    int after;
};

TEST_F(Store1, ALostCustomerCostsOneASecondLaterAndMoneyNeverGoesBelowZero) {
    // The spot reads money with its own default, 5.
    const LossCase cases[] = {{3, 2}, {0, 0}, {-1, 4}, {1, 0}};
    for (const LossCase& c : cases) {
        SCOPED_TRACE("money " + std::to_string(c.money));
        Session s({.seed = 2});
        testsupport::PastTheTutorials(s.prefs());
        if (c.money >= 0) s.prefs().SetInt(state::key::Money, c.money);
        ASSERT_TRUE(s.Load(3));
        auto* sp = s.Find("spawner1")->GetComponent<SpawnIdle01>();
        for (int n = 2; n <= 3; ++n) s.Find("spawner" + std::to_string(n))->SetActive(false);
        // No one serves the customer, so floatMoney turning true marks the moment patience has run
        // out and the label sets off.
        for (int i = 0; i < 60 * 60 && !sp->floatMoney; ++i) s.Frames(1);
        ASSERT_TRUE(sp->floatMoney);
        auto sounds = s.engine().TakeSounds();
        EXPECT_TRUE(Contains(sounds, "clientWent"));
        EXPECT_TRUE(sp->neededTag.empty());
        EXPECT_EQ(sp->currentCharacter, nullptr);
        EXPECT_FALSE(s.Find("spawner1/bubble")->activeSelf());
        EXPECT_FALSE(s.Find("spawner1/timeSlider")->activeSelf());
        eng::GameObject* label = s.Find("floatingMoney1");
        EXPECT_TRUE(label->activeSelf());
        EXPECT_EQ(label->GetComponent<eng::Text>()->text, "1");
        EXPECT_EQ(label->GetComponent<eng::Text>()->color.Hex(), sp->red.Hex());
        eng::Vec3 display = s.Find("MoneyUiText")->transform.position();
        float startDistance = eng::Distance(label->transform.position(), display);

        s.Wait(0.5f);  // 25 steps at 1300 px/s
        // Half a second holds 25 physics steps of 0.02 s, and 1300 px a second make 26 px a step.
        // The label should therefore be 25 * 26 = 650 px closer to the display.
        EXPECT_NEAR(startDistance - eng::Distance(label->transform.position(), display), 25 * 26.f, 1);
        // Nothing is deducted while the label is under way. The case without saved money is
        // skipped, as there is no stored value to compare with yet.
        if (c.money >= 0) {
            EXPECT_EQ(s.prefs().GetInt(state::key::Money, -1), c.money);
        }
        // At 0.9 s in total the label has arrived and the display is red and enlarged. The 0.15 s
        // after that pass the full second, when the money is deducted and the display turns white
        // again.
        s.Wait(0.4f);
        // Arrived: the display turns red and swells.
        EXPECT_FALSE(label->activeSelf());
        auto* money = s.Find("MoneyUiText")->GetComponent<eng::Text>();
        EXPECT_EQ(money->color.Hex(), sp->red.Hex());
        EXPECT_GT(money->transform().localScale().x, 1.0f);
        s.engine().TakeSounds();
        s.Wait(0.15f);
        EXPECT_EQ(s.prefs().GetInt(state::key::Money, -1), c.after);
        EXPECT_EQ(money->text, std::to_string(c.after));
        EXPECT_EQ(money->color.Hex(), sp->white.Hex());
        EXPECT_TRUE(Contains(s.engine().TakeSounds(), "loseMoney"));
        EXPECT_FALSE(sp->floatMoney);
        EXPECT_TRUE(sp->IsInvoking("SpawnOrder"));
    }
}

// ---------------------------------------------------------------- end of stock and leaving

TEST_F(Store1, WithNoStockAtAllTheStoreEndsTwoSecondsAfterOpening) {
    // Takes the fruits from the store's table row, so the stock is emptied for whatever the first
    // store sells.
    for (state::Fruit f : state::FindStoreRow(1)->fruits) prefs().SetInt(state::StockKey(f), 0);
    Open();
    // Checks at 1.9 s and again at 2.1 s, on either side of the two seconds. timeScale falling to
    // 0 is the sign that the store has ended.
    s.Wait(1.9f);
    EXPECT_FLOAT_EQ(engine().time.timeScale, 1);
    EXPECT_FALSE(Shown("endPanel"));
    engine().TakeSounds();
    s.Wait(0.2f);
    EXPECT_FLOAT_EQ(engine().time.timeScale, 0);
    EXPECT_TRUE(Shown("endPanel"));
    auto* am = Obj("AudioManager")->GetComponent<AudioManager>();
    EXPECT_EQ(am->musicSource->clip, "storeEnd");
    EXPECT_FLOAT_EQ(am->musicSource->volume(), 0.8f);
    EXPECT_TRUE(Contains(engine().TakeSounds(), "storeEnd"));
    // Everything stands still: no customer comes, no melody follows.
    double frozen = engine().time.time;
    // With timeScale at 0 the game's clock does not advance while frames go on. Forty seconds is
    // well beyond the 17 in which a first customer would arrive at these prices, so an empty
    // counter shows that the pause holds.
    s.Wait(40);
    EXPECT_EQ(engine().time.time, frozen);
    for (auto* sp : spot) EXPECT_EQ(sp->currentCharacter, nullptr);
    EXPECT_EQ(am->musicSource->clip, "storeEnd");
}

TEST_F(Store1, SellingTheLastJuiceEndsTheStoreThreeSecondsAfterItsCashIsTapped) {
    prefs().SetInt(state::StockKey(state::Fruit::Lemon), 1);
    prefs().SetInt(state::StockKey(state::Fruit::Blueberry), 0);
    prefs().SetInt(state::StockKey(state::Fruit::Orange), 0);
    // Price 1 gives lemon a weight of 5 against 3 and 3 for the others, so 5 of 11 orders want the
    // one juice there is.
    prefs().SetInt(state::PriceKey(state::Fruit::Lemon, 1), 1);  // lemon is ordered most
    Open();
    MakeJuice("lemon");
    // Three seconds pass both the two-second check after opening and the 2.2 s of the pour. Stock
    // is zero by then, yet a finished juice waiting to be sold has to keep the store open.
    s.Wait(3);
    EXPECT_FALSE(Shown("endPanel"));  // the juice is still on its way
    int i = WaitForOrder(120, "lemon");
    ASSERT_GE(i, 0);
    ASSERT_TRUE(s.Drag("lemonCup", "spawner" + std::to_string(i + 1)));
    int paid = -1;
    // The spot that has cash is looked up instead of taken from i, since the drag can cross
    // another spot on its way to the chosen one.
    for (int n = 0; n < 3; ++n)
        if (Shown("money" + std::to_string(n + 1))) paid = n;
    ASSERT_GE(paid, 0);
    // Five seconds is longer than the three the ending takes, so the countdown cannot have begun
    // at the sale. It starts when the cash is tapped, as the checks at 2.9 s and 3.1 s show.
    s.Wait(5);
    EXPECT_FALSE(Shown("endPanel"));  // cash on the counter
    ASSERT_TRUE(s.Tap("money" + std::to_string(paid + 1)));
    s.Wait(2.9f);
    EXPECT_FALSE(Shown("endPanel"));
    s.Wait(0.2f);
    EXPECT_TRUE(Shown("endPanel"));
    EXPECT_FLOAT_EQ(engine().time.timeScale, 0);
}

TEST_F(Store1, GoToCityRestoresTimeAndAsksForTheCity) {
    for (state::Fruit f : state::FindStoreRow(1)->fruits) prefs().SetInt(state::StockKey(f), 0);
    Open();
    s.Wait(2.1f);
    ASSERT_FLOAT_EQ(engine().time.timeScale, 0);
    engine().TakeLog();
    engine().TakeSounds();
    ASSERT_TRUE(s.Tap("endPanel/GoToCity"));
    // The ending has stopped time, and the button has to start it again before the city opens, or
    // the next scene would stand still.
    EXPECT_FLOAT_EQ(engine().time.timeScale, 1);
    EXPECT_TRUE(Contains(engine().TakeSounds(), "button"));
    EXPECT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City));
    // The scene index alone would not show that the scene was built. Finding its manager proves
    // that the city's objects exist as well.
    EXPECT_NE(engine().FindObjectOfType<CityManager>(), nullptr);
}

TEST_F(Store1, CityPanelOpensAndCloses) {
    Open();
    ASSERT_TRUE(s.Tap("ShowCity"));
    EXPECT_TRUE(Shown("cityPanel"));
    ASSERT_TRUE(s.Tap("HideCity"));
    EXPECT_FALSE(Shown("cityPanel"));
    ASSERT_TRUE(s.Tap("ShowCity"));
    engine().TakeLog();
    // The panel is written in front because the end panel has a button of the same name, and a
    // bare "GoToCity" is refused as ambiguous.
    ASSERT_TRUE(s.Tap("cityPanel/GoToCity"));
    EXPECT_EQ(engine().activeSceneIndex(), state::ToInt(state::SceneIndex::City));
    EXPECT_NE(engine().FindObjectOfType<CityManager>(), nullptr);
}

}  // namespace
