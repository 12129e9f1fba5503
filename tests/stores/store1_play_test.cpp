// The first store as a player handles it: pieces carried under the finger, flicks, the
// flight back, the blender's slots over a whole pour, the loss label's flight, and what
// is drawn on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/ui/slider.h"
#include "state/keys.h"
#include "store1_fixture.h"

namespace {

using namespace store1test;

// ---------------------------------------------------------------- the blender's slots

TEST_F(Store1, AJuiceKeepsItsSlotUntilItsReadyCupIsOnTheCounter) {
    // Two lemons leave one in stock after the first juice. The button found disabled further down
    // is therefore off because its slot is taken, not because the fruit has run out.
    prefs().SetInt(state::StockKey(state::Fruit::Lemon), 2);
    Open();
    MakeJuice("lemon");
    // Hold the next empty cup until the pour's placeholder is gone but the cup is not there yet.
    eng::Vec3 stack = s.Where(Obj("Cups"));
    s.Touch(Session::Phase::Down, stack.x, stack.y);
    // The placeholder disappears shortly before the cup appears, about 2.2 s after the tap. The
    // test has to act inside that gap, so it polls for its start and then spends just two frames
    // carrying the empty cup to the blender.
    ASSERT_TRUE(WaitUntil([&] { return !Shown("lemonEmpty"); }, 3));
    ASSERT_FALSE(Shown("lemonCup"));
    eng::Vec3 jar = s.Where(Obj("blender"));
    s.Touch(Session::Phase::Move, jar.x, jar.y);
    s.Frames(2);
    ASSERT_FALSE(Shown("lemonCup"));  // still inside the gap
    EXPECT_TRUE(Shown("blenderPanel"));
    EXPECT_FALSE(blender->lemonButon->interactable);
    EXPECT_TRUE(blender->orangeButton->interactable);
    s.Touch(Session::Phase::Up, jar.x, jar.y);
    // The tap lands on a disabled button. Stock stays at 2 - 1 = 1, which shows that no second
    // lemon was taken for a slot that is about to be filled.
    ASSERT_TRUE(s.Tap("MakeLemon"));
    EXPECT_EQ(prefs().GetInt(state::StockKey(state::Fruit::Lemon), -1), 1);
    s.Wait(0.3f);
    EXPECT_TRUE(Shown("lemonCup"));
    // An accepted second tap would have left this delayed call pending after the first cup had
    // appeared.
    EXPECT_FALSE(blender->IsInvoking("SetLemonActive"));  // one cup, one juice
}

TEST_F(Store1, TheStoreDoesNotEndWhileItsLastJuiceIsStillBeingMade) {
    // Stock is taken at the tap, so this single lemon brings the whole store to zero while its
    // juice is still pouring. From then on the unfinished juice is what must hold the end back.
    prefs().SetInt(state::StockKey(state::Fruit::Lemon), 1);
    prefs().SetInt(state::StockKey(state::Fruit::Blueberry), 0);
    prefs().SetInt(state::StockKey(state::Fruit::Orange), 0);
    Open();
    MakeJuice("lemon");
    engine().TakeSounds();
    // An end-of-stock test may fall on any frame of the pour.
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Calling the check from inside the polled condition tries it throughout the pour,
            // including the gap between placeholder and cup. An ending would set timeScale to 0,
            // which the next line would catch on that very poll.
            gm->CheckIfOff();
            EXPECT_FLOAT_EQ(engine().time.timeScale, 1);
            return Shown("lemonCup");
        },
        3));
    EXPECT_FALSE(Shown("endPanel"));
    auto sounds = engine().TakeSounds();
    EXPECT_TRUE(Contains(sounds, "readyCup"));
    EXPECT_FALSE(Contains(sounds, "storeEnd"));
}

// ---------------------------------------------------------------- carrying pieces

TEST_F(Store1, PickingUpANewPieceEndsTheFlightBackOfTheLastOne) {
    Open();
    MakeJuice("blueberry");
    s.Wait(2.3f);
    const eng::Vec3 rest = Obj("blueberryCup")->transform.position();
    // Let go of the juice over the blender and at once take an empty cup.
    ASSERT_TRUE(s.Drag("blueberryCup", "blender"));
    eng::Vec3 stack = s.Where(Obj("Cups"));
    s.Touch(Session::Phase::Down, stack.x, stack.y);
    // Checked straight after the press, with no frames run in between: the juice has to be put
    // back at once, not at the end of its flight, because objectToMove can hold one piece and now
    // belongs to the empty cup.
    EXPECT_EQ(Obj("blueberryCup")->transform.position(), rest);
    EXPECT_EQ(gm->objectToMove, Obj("cup"));
    EXPECT_FALSE(gm->released);
    // The empty cup follows the finger, not the juice's place, and the blender takes it.
    eng::Vec3 jar = s.Where(Obj("blender"));
    s.Touch(Session::Phase::Move, jar.x, jar.y);
    // Ten frames give a leftover flight time to show itself: it would drag the empty cup towards
    // the juice's place, and the blender would not take it.
    s.Frames(10);
    EXPECT_TRUE(Shown("blenderPanel"));
    EXPECT_FALSE(Shown("cup"));
    s.Touch(Session::Phase::Up, jar.x, jar.y);
    EXPECT_EQ(gm->objectToMove, nullptr);
    // The cups after it are not pinned either.
    ASSERT_TRUE(s.Tap("MakeLemon"));
    // Blueberry is waiting and lemon is pouring, so orange is the one free slot left. That is
    // enough for the blender to accept another cup and open its panel.
    ASSERT_TRUE(s.Drag("Cups", "blender"));
    EXPECT_TRUE(Shown("blenderPanel"));
    EXPECT_EQ(Obj("blueberryCup")->transform.position(), rest);
}

// Lead-in frames shift the flick against the 50 Hz physics step.
class Store1Flick : public Store1, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // A fixed seed of its own keeps the runs of this suite repeatable.
    Store1Flick() : Store1(4) {}
};

TEST_P(Store1Flick, AQuickFlickOfAnEmptyCupOntoTheBlenderCounts) {
    const auto [moves, leadIn] = GetParam();
    Open();
    s.Frames(leadIn);
    eng::Vec3 from = s.Where(Obj("Cups")), to = s.Where(Obj("blender"));
    s.Touch(Session::Phase::Down, from.x, from.y);
    // Splits the way into equal parts: with moves = 1 the single Move lands on the blender, with 4
    // the finger stops at each quarter. No Frames call separates the touches, so a contact must be
    // found even though the cup hardly spends time over the blender.
    for (int i = 1; i <= moves; ++i)
        s.Touch(Session::Phase::Move, from.x + (to.x - from.x) * i / moves, from.y + (to.y - from.y) * i / moves);
    s.Touch(Session::Phase::Up, to.x, to.y);
    s.Frames(2);
    EXPECT_TRUE(Obj("blenderPanel")->activeSelf());
    EXPECT_FALSE(Obj("cup")->activeSelf());
}

// Range(0, 6) gives lead-ins of 0 to 5 frames. At 60 frames and 50 physics steps a second, six
// frames span five steps, so these six values cover one whole cycle of how the two clocks can lie
// against each other.
INSTANTIATE_TEST_SUITE_P(MovesAndLeadIn, Store1Flick,
                         ::testing::Combine(::testing::Values(1, 2, 4), ::testing::Range(0, 6)), [](const auto& info) {
                             // Gives names like "2MovesAfter3Frames". GoogleTest needs names that
                             // are unique within the suite and made of letters, digits and
                             // underscores.
                             return std::to_string(std::get<0>(info.param)) + "MovesAfter" +
                                    std::to_string(std::get<1>(info.param)) + "Frames";
                         });

TEST_F(Store1, AQuickFlickOfAJuiceOntoTheCustomerWhoWantsItServesThem) {
    Open();
    int i = WaitForOrder(40);
    ASSERT_GE(i, 0);
    KeepOnlySpot(i);
    const std::string want = spot[i]->neededTag;
    MakeJuice(want);
    s.Wait(2.3f);
    eng::Vec3 from = s.Where(Obj(want + "Cup"));
    eng::Vec3 to = s.Where(Obj("spawner" + std::to_string(i + 1)));
    s.Touch(Session::Phase::Down, from.x, from.y);
    // The one Move stops halfway, so the finger is first reported over the customer by the Up
    // itself. The release position has to be tested for a customer before the cup is sent back.
    s.Touch(Session::Phase::Move, (from.x + to.x) / 2, (from.y + to.y) / 2);
    s.Touch(Session::Phase::Up, to.x, to.y);
    s.Frames(2);
    EXPECT_TRUE(spot[i]->neededTag.empty());
    // The sale is counted under a key built from the fruit and the store number, "soldLemon1" for
    // lemon.
    EXPECT_EQ(prefs().GetInt("sold" + Capital(want) + "1", 0), 1);
    EXPECT_TRUE(Shown("money" + std::to_string(i + 1)));
}

TEST_F(Store1, ACarriedPieceStaysUnderTheFingerEveryFrame) {
    Open();
    MakeJuice("orange");
    s.Wait(2.3f);
    for (const char* piece : {"Cups", "orangeCup"}) {
        SCOPED_TRACE(piece);
        // Pressing the stack brings out a separate object, "cup", and that is the one that follows
        // the finger. A ready juice is pressed and carried as the same object.
        eng::GameObject* carried = std::string(piece) == "Cups" ? Obj("cup") : Obj("orangeCup");
        eng::Vec3 at = s.Where(Obj(piece));
        s.Touch(Session::Phase::Down, at.x, at.y);
        for (int k = 1; k <= 12; ++k) {
            float x = at.x + 40.f * k, y = at.y + 25.f * k;
            s.Touch(Session::Phase::Move, x, y);
            eng::Vec3 shown = s.Where(carried);
            // The piece is held at an offset from the finger. dragOffsetX and dragOffsetY are in
            // world units, hence the factor kPixelsPerUnit before they are added to screen pixels.
            EXPECT_NEAR(shown.x, x + gm->dragOffsetX * eng::kPixelsPerUnit, 0.5f);
            EXPECT_NEAR(shown.y, y + gm->dragOffsetY * eng::kPixelsPerUnit, 0.5f);
        }
        // The release point is the last Move of the loop: 12 * 40 = 480 and 12 * 25 = 300. The
        // wait after it lets the piece get home before the next one is pressed.
        s.Touch(Session::Phase::Up, at.x + 480, at.y + 300);
        s.Wait(0.6f);
    }
}

TEST_F(Store1, AReadyCupFliesBackOverAShortVisibleFlightAndServesNoOneOnTheWay) {
    // Orange is ordered most; only spot 1 stays open, between the cup's place and the register.
    prefs().SetInt(state::PriceKey(state::Fruit::Lemon, 1), 5);
    prefs().SetInt(state::PriceKey(state::Fruit::Blueberry, 1), 5);
    prefs().SetInt(state::PriceKey(state::Fruit::Orange, 1), 1);
    Open();
    KeepOnlySpot(0);
    // Prices 5, 5 and 1 give weights 1, 1 and 5, so orange is rolled 5 times in 7. Customers who
    // order something else are left to walk out, which is why the limit is as long as 200 s.
    ASSERT_EQ(WaitForOrder(200, "orange"), 0);
    MakeJuice("orange");
    s.Wait(2.3f);
    eng::GameObject* cupObj = Obj("orangeCup");
    const eng::Vec3 rest = cupObj->transform.position();
    // Carry it over the customers' heads to the register and let go there.
    eng::Vec3 from = s.Where(cupObj), till = s.Where(Obj("kasa"));
    s.Touch(Session::Phase::Down, from.x, from.y);
    // Up to y = 1000, across, then down to the register. Screen y grows upward, so this route
    // stays clear of spot 1, whereas a straight one could serve it before the release.
    for (eng::Vec3 p : {eng::Vec3{from.x, 1000, 0}, eng::Vec3{till.x, 1000, 0}, till}) {
        s.Touch(Session::Phase::Move, p.x, p.y);
        s.Frames(5);
    }
    ASSERT_EQ(spot[0]->neededTag, "orange");
    s.Touch(Session::Phase::Up, till.x, till.y);
    // The flight has to start far enough away, more than 5 units, for the frame counts below to
    // mean something.
    const float start = eng::Distance(cupObj->transform.position(), rest);
    ASSERT_GT(start, 5.f);

    int frames = 0, between = 0;
    float last = start;
    // The manager clears objectToMove when the flight ends. The limit of 60 frames, one second,
    // stops the loop if that does not happen.
    while (gm->objectToMove && frames < 60) {
        s.Frames(1);
        ++frames;
        float d = eng::Distance(cupObj->transform.position(), rest);
        // The cup may not move away from its place at any frame; the small allowance is for float
        // rounding.
        EXPECT_LE(d, last + 1e-4f) << "frame " << frames;
        // Counts frames in which the cup is truly under way, between 5 and 95 percent of the
        // distance. Starting 10 units off, that means between 0.5 and 9.5; a jump straight home
        // would count none.
        if (d > 0.05f * start && d < 0.95f * start) ++between;
        last = d;
    }
    EXPECT_EQ(gm->objectToMove, nullptr);
    EXPECT_FALSE(gm->released);
    EXPECT_EQ(cupObj->transform.position(), rest);
    EXPECT_GE(between, 4) << "a visible flight, not a jump";
    // 36 frames are 0.6 s, the time other tests here wait for a released piece to be home again.
    EXPECT_LE(frames, 36) << "a short one";
    // It passed spot 1 on the way back without serving it, and can be carried again.
    EXPECT_EQ(spot[0]->neededTag, "orange");
    EXPECT_TRUE(cupObj->activeSelf());
    // The same cup now serves the same order, so the order stayed open earlier because a cup
    // flying back does not serve, not because the cup or the customer was unsuitable.
    ASSERT_TRUE(s.Drag("orangeCup", "spawner1"));
    EXPECT_TRUE(spot[0]->neededTag.empty());
}

// Index of the last draw command of a sprite; -1 when it is not drawn.
int LastDrawn(const eng::DrawList& list, const std::string& sprite) {
    // Commands later in the list are drawn over earlier ones, so the scan runs to the end and
    // keeps the last match rather than stopping at the first.
    int found = -1;
    for (size_t i = 0; i < list.commands.size(); ++i)
        if (list.commands[i].sprite == sprite) found = static_cast<int>(i);
    return found;
}

TEST_F(Store1, ACarriedPieceIsDrawnAboveEverythingTheTopBarIncluded) {
    Open();
    MakeJuice("lemon");
    s.Wait(2.3f);
    struct Case {
        const char* touch;
        const char* sprite;
    };
    for (Case c : {Case{"Cups", "cup_empty"}, Case{"lemonCup", "cup_lemon"}}) {
        SCOPED_TRACE(c.touch);
        eng::Vec3 at = s.Where(Obj(c.touch));
        eng::Vec3 money = s.Where(Obj("MoneyUiText"));
        s.Touch(Session::Phase::Down, at.x, at.y);
        s.Touch(Session::Phase::Move, money.x, money.y);
        s.Frames(3);
        eng::DrawList list;
        engine().BuildDrawList(list);
        // Being the very last command means nothing is drawn over the carried piece, not even the
        // money text it is held against.
        EXPECT_EQ(LastDrawn(list, c.sprite), static_cast<int>(list.commands.size()) - 1);
        s.Touch(Session::Phase::Up, money.x, money.y);
        s.Wait(0.6f);
        // Back in its place it is part of the counter again, under the screen controls.
        engine().BuildDrawList(list);
        int drawn = LastDrawn(list, c.sprite);
        // A released empty cup is hidden, so its sprite may be absent and the index -1. The order
        // against the panels is compared just when there is something to compare.
        if (drawn >= 0) {
            EXPECT_LT(drawn, LastDrawn(list, "ui_panel"));
        }
    }
}

// ---------------------------------------------------------------- the price tab

TEST_F(Store1, ThePriceTabsArrowPointsTheWayThePanelWillMove) {
    Open();
    eng::GameObject* arrow = Obj("pricesTabArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->transform.rotation, 0);  // down: the panel will drop
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    ASSERT_TRUE(Shown("fruitsPanel"));
    // fmod accepts a turn counted beyond a full circle, such as 540, which leaves 180. After
    // closing, the rotation has to be exactly 0 again.
    EXPECT_FLOAT_EQ(std::fmod(arrow->transform.rotation, 360.f), 180);  // up: it will go back up
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    EXPECT_FLOAT_EQ(arrow->transform.rotation, 0);
}

// ---------------------------------------------------------------- one look across scenes

using Store1Look = testsupport::SceneFixture;

// Uses the plain scene fixture because it loads two scenes one after the other, and Store1's Open
// would bind it to the store's own objects.
TEST_F(Store1Look, MoneyDisplayAndCityButtonMatchTheFarms) {
    // Holds copies of rectangles, names and colours rather than pointers, so the farm's values can
    // still be compared once the store has been loaded in its place.
    struct Seen {
        eng::Engine::ScreenRect money, panel, city;
        std::string panelSprite, citySprite;
        std::string moneyColour, panelColour, cityColour, outline;
        float fontSize;
    };
    auto look = [&](state::SceneIndex scene, const std::string& money, const std::string& city) {
        Seen out{};
        Load(scene);
        eng::GameObject* m = Obj(money);
        eng::GameObject* c = Obj(city);
        if (!m || !c || !m->transform.parent()) {
            // The lambda returns a value, and GoogleTest's ASSERT macros work just in functions
            // returning void. So it records a failure and hands back an empty Seen instead of
            // reading through a null pointer.
            ADD_FAILURE() << "scene " << state::ToInt(scene) << " lacks its top bar";
            return out;
        }
        eng::GameObject* panel = m->transform.parent();
        auto* text = m->GetComponent<eng::Text>();
        auto* back = panel->GetComponent<eng::Image>();
        auto* button = c->GetComponent<eng::Image>();
        // The values are assigned by position and must keep the order in which Seen declares its
        // members.
        out = {s.engine().ScreenRectOf(m),
               s.engine().ScreenRectOf(panel),
               s.engine().ScreenRectOf(c),
               back->sprite,
               button->sprite,
               text->color.Hex(),
               back->color.Hex(),
               button->color.Hex(),
               text->outline.Hex(),
               text->fontSize};
        return out;
    };
    Seen farm = look(state::SceneIndex::Farm, "moneyUi", "GoToCity");
    Seen store = look(state::SceneIndex::Store1, "MoneyUiText", "ShowCity");
    for (auto [a, b] : {std::pair{farm.money, store.money}, {farm.panel, store.panel}, {farm.city, store.city}}) {
        EXPECT_FLOAT_EQ(a.cx, b.cx);
        EXPECT_FLOAT_EQ(a.cy, b.cy);
        EXPECT_FLOAT_EQ(a.w, b.w);
        EXPECT_FLOAT_EQ(a.h, b.h);
    }
    EXPECT_EQ(farm.panelSprite, store.panelSprite);
    EXPECT_EQ(farm.citySprite, store.citySprite);
    EXPECT_EQ(farm.moneyColour, store.moneyColour);
    EXPECT_EQ(farm.panelColour, store.panelColour);
    EXPECT_EQ(farm.cityColour, store.cityColour);
    EXPECT_EQ(farm.outline, store.outline);
    EXPECT_FLOAT_EQ(farm.fontSize, store.fontSize);
    EXPECT_LT(store.city.cx, 960.f);  // the top-left corner
    EXPECT_GT(store.city.cy, 540.f);
}

// ---------------------------------------------------------------- a lost customer's label

struct LossSpot {
    int spot;         // 0..2
    bool soldBefore;  // the spot's cash has been collected once, so it lies in the register
};

// The case with an earlier sale matters because the collected cash object then no longer lies on
// the counter: a label placed by the cash's present position would start at the register.
class Store1Loss : public Store1, public ::testing::WithParamInterface<LossSpot> {};

TEST_P(Store1Loss, TheLossLabelReachesTheMoneyDisplayWhichPulsesRed) {
    const LossSpot c = GetParam();
    // Saved explicitly, because the display and the spot fall back to different amounts when no
    // money is stored.
    prefs().SetInt(state::key::Money, 10);
    Open();
    KeepOnlySpot(c.spot);
    SpawnIdle01* sp = spot[c.spot];
    const std::string id = std::to_string(c.spot + 1);
    if (c.soldBefore) {
        ASSERT_TRUE(WaitUntil([&] { return !sp->neededTag.empty(); }, 40));
        Serve(c.spot);
        ASSERT_TRUE(s.Tap("money" + id));
        ASSERT_TRUE(WaitUntil([&] { return !Shown("money" + id); }, 5));
    }
    // The bar starts at its maximum and runs down in seconds, so a range of 0 to 2 gives two
    // seconds of patience. It is set while no order is open, so the next one starts from it.
    sp->timeSlider->SetRange(0, 2);  // short patience: this is about the label
    ASSERT_TRUE(WaitUntil([&] { return sp->floatMoney; }, 60));
    const int before = prefs().GetInt(state::key::Money, -1);
    eng::Vec3 start = Obj("floatingMoney" + id)->transform.position();
    // The expected start comes from moneyPlace, the cash's resting place, plus the offset, turned
    // into screen pixels. It holds whether or not the cash has been moved by a sale.
    eng::Vec3 cashRest = engine().mainCamera()->WorldToScreenPoint(sp->moneyPlace + sp->offset);
    EXPECT_NEAR(start.x, cashRest.x, 0.5f);
    EXPECT_NEAR(start.y, cashRest.y, 0.5f);

    auto* money = Obj("MoneyUiText")->GetComponent<eng::Text>();
    bool pulsedRed = false;
    // Steps frame by frame until the saved money changes, which ends the pulse. The limit of 70
    // frames is a little over the one second the loss takes.
    for (int frame = 0; frame < 70 && prefs().GetInt(state::key::Money, -1) == before; ++frame) {
        s.Frames(1);
        // The pulse is short, so it is sampled at each step and remembered. Red and enlarged must
        // be seen in the same frame.
        pulsedRed |= money->color.Hex() == sp->red.Hex() && money->transform().localScale().x > 1.f;
    }
    EXPECT_TRUE(pulsedRed);
    EXPECT_EQ(prefs().GetInt(state::key::Money, -1), before - 1);
    EXPECT_FALSE(Shown("floatingMoney" + id));
}

INSTANTIATE_TEST_SUITE_P(EverySpot, Store1Loss,
                         ::testing::Values(LossSpot{0, false}, LossSpot{1, false}, LossSpot{2, false},
                                           LossSpot{0, true}, LossSpot{2, true}),
                         [](const ::testing::TestParamInfo<LossSpot>& info) {
                             // Yields "Spot1" and "Spot1AfterASale", keeping the two cases of one
                             // spot apart.
                             return "Spot" + std::to_string(info.param.spot + 1) +
                                    (info.param.soldBefore ? "AfterASale" : "");
                         });

// ---------------------------------------------------------------- saved values out of range

TEST(Store1SavedPrices, RollsAgainstHugeWeightsPickTheRightJuice) {
    // Weights near the top of an int: the running sums must not wrap.
    EXPECT_EQ(SpawnIdle01::OrderForRoll(INT_MAX, INT_MAX - 1, INT_MAX), "blueberry");
    // INT_MAX / 2 is 1073741823, and with 1073741824 added the sum is exactly INT_MAX. The roll
    // equals the sum, and the upper bound belongs to blueberry.
    EXPECT_EQ(SpawnIdle01::OrderForRoll(INT_MAX, INT_MAX / 2, INT_MAX / 2 + 1), "blueberry");
    // The weights now add up to 2147483646, one short of the roll, so orange gets it.
    EXPECT_EQ(SpawnIdle01::OrderForRoll(INT_MAX, INT_MAX / 2, INT_MAX / 2), "orange");
    EXPECT_EQ(SpawnIdle01::OrderForRoll(1, INT_MAX, INT_MAX), "lemon");
}

struct SavedPrices {
    int lemon, blueberry, orange;
};

class Store1SavedPricesPlay : public Store1, public ::testing::WithParamInterface<SavedPrices> {
protected:
    Store1SavedPricesPlay() : Store1(9) {}
};

TEST_P(Store1SavedPricesPlay, ExtremeSavedPricesNeverOverflowWhileTheStorePlays) {
    const SavedPrices c = GetParam();
    prefs().SetRanges(nullptr);  // the arithmetic itself; the save reads prices within their limits
    prefs().SetInt(state::PriceKey(state::Fruit::Lemon, 1), c.lemon);
    prefs().SetInt(state::PriceKey(state::Fruit::Blueberry, 1), c.blueberry);
    prefs().SetInt(state::PriceKey(state::Fruit::Orange, 1), c.orange);
    Open();
    // Starting from 0LL makes the whole addition long long. Three times INT_MAX is 6442450941,
    // which is clamped to INT_MAX below, while INT_MAX + INT_MIN + 3 is 2 and passes unchanged.
    const long long sum = 0LL + c.lemon + c.blueberry + c.orange;
    EXPECT_EQ(spot[0]->timeForNext, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    s.Wait(4);
    // Every spot takes an order at these prices, whether or not a customer came by now.
    for (SpawnIdle01* sp : spot) {
        sp->SetFruit();
        // At ordinary prices the weight is 6 minus the price. At INT_MAX that would be far below
        // zero and at INT_MIN beyond an int, so the weight has to be kept at 1 or more for a roll
        // to exist.
        EXPECT_GE(sp->chanceForLemon, 1);
        EXPECT_GE(sp->randomOrder, 1);
        EXPECT_LE(0LL + sp->randomOrder, 0LL + sp->chanceForLemon + sp->chanceForBlueberry + sp->chanceForOrange);
        EXPECT_FALSE(sp->neededTag.empty());
    }
    // The price buttons neither overflow nor leave the prices further out of range.
    ASSERT_TRUE(s.Tap("PullFruitsPanel"));
    for (const char* op : {"IncreaseLemon", "DecreaseLemon", "IncreaseOrange", "DecreaseOrange"})
        ASSERT_TRUE(s.Tap(op));
    const long long lemon = prefs().GetInt(state::PriceKey(state::Fruit::Lemon, 1), 0);
    // Lemon was stepped up once and down once, so it may end at most one away from where it began.
    // A price pulled from INT_MAX back to 5 would fail here; the long long operands keep the
    // subtraction itself in range.
    EXPECT_LE(std::llabs(lemon - c.lemon), 1);
    s.Wait(1);
}

INSTANTIATE_TEST_SUITE_P(Table, Store1SavedPricesPlay,
                         ::testing::Values(SavedPrices{INT_MAX, INT_MAX, INT_MAX},
                                           SavedPrices{INT_MIN, INT_MIN, INT_MIN}, SavedPrices{INT_MAX, INT_MIN, 3},
                                           SavedPrices{INT_MIN, 1, INT_MAX},
                                           SavedPrices{INT_MAX - 1, INT_MAX - 1, -2}));

}  // namespace
