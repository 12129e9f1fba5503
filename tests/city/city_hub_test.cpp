// The city hub on the real scene: first run, markers, buying stores, taps on the map,
// leaving through the loading screen.
#include <functional>

#include "audio/audio_manager_city.h"
#include "city/first_run.h"
#include "city_fixture.h"
#include "state/keys.h"
#include "state/store_table.h"

namespace citytest {
namespace {

// Exercises the city map through CityFixture: a test writes the saved values it needs, opens the
// city, taps objects by name and reads back what is shown, played and saved. Values have to be
// written before Open, because the scene takes its markers and texts from the save when it starts.
// Tests that preset money also write firstSet as "No" or run the set-up first, since the first-run
// set-up would otherwise put the starting 30 in its place. Waits are chosen just before and just
// after a delay, so both sides of the change are seen.
TEST_F(CityFixture, AFreshSaveStartsWith30MoneyFiveOfTheFirstThreeFruitsAndLevelOne) {
    Open();
    EXPECT_EQ(Int(state::key::Money), 30);
    EXPECT_EQ(prefs().GetString(state::key::firstSet, ""), "No");
    EXPECT_EQ(TextOf("moneyTxt"), "30");
    const char* const texts[] = {"cOrange", "cBlueberry",   "cLemon", "cCherry",
                                 "cGrape",  "cPomegranate", "cAcai",  "cWatermelon"};
    // Runs parallel to the names above: the same index gives the text object and its expected
    // number.
    const char* const want[] = {"5", "5", "5", "0", "0", "0", "0", "0"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(TextOf(texts[i]), want[i]) << texts[i];
    // Cranberry is not among the texts checked above, so its stock is read from the save.
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Cranberry)), 0);
    EXPECT_EQ(TextOf("levelText"), "1");
    EXPECT_EQ(TextOf("valueText"), "0/30");
    // Level 1 lies below the level each of these three stores needs, so all of them show red.
    for (int n = 2; n <= 4; ++n) {
        EXPECT_TRUE(Shown("store" + std::to_string(n) + "red"));
        EXPECT_FALSE(Shown("store" + std::to_string(n) + "green"));
    }
}

TEST_F(CityFixture, TheFirstRunSetUpWritesOnceAndNeverAgain) {
    auto& p = prefs();
    // True means the starting values were written. The 7 and 1 set next differ from the starting
    // 30 and 5, so any later rewrite would show.
    EXPECT_TRUE(city::FirstRunSetup(p));
    p.SetInt(state::key::Money, 7);
    p.SetInt(state::StockKey(state::Fruit::Orange), 1);
    EXPECT_FALSE(city::FirstRunSetup(p));
    // The city runs its own set-up on opening, which must leave the changed values alone as well.
    Open(false);
    EXPECT_EQ(Int(state::key::Money), 7);
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), 1);
    EXPECT_EQ(TextOf("cOrange"), "1");
}

TEST_F(CityFixture, TheLoadingScreenCoversTheArrivalForThreeSecondsThenTheMusicStarts) {
    Open(false);
    auto* music = Get<eng::AudioSource>("MusicSource");
    EXPECT_TRUE(Shown("loadingPanel"));
    // Together with the 0.2 below this looks at 2.9 and 3.1 seconds, so a frame more or less
    // around the three-second mark does not decide the result.
    s.Wait(2.9f);
    EXPECT_TRUE(Shown("loadingPanel"));
    EXPECT_FALSE(music->isPlaying());
    s.Wait(0.2f);
    EXPECT_FALSE(Shown("loadingPanel"));
    EXPECT_TRUE(music->isPlaying());
}

// A player level and whether stores 2, 3 and 4 show green at it. Red is not listed because the
// test expects its opposite.
struct MarkerCase {
    int level;
    bool green2, green3, green4;
};

struct Markers : CityFixture, ::testing::WithParamInterface<MarkerCase> {};

TEST_P(Markers, MarkersFollowTheLevelEachStoreNeeds) {
    const MarkerCase c = GetParam();
    prefs().SetInt(state::key::Level, c.level);
    Open(false);
    const bool green[] = {c.green2, c.green3, c.green4};
    for (int n = 2; n <= 4; ++n) {
        const std::string id = std::to_string(n);
        // The array starts at store 2, so store n is found at index n - 2.
        EXPECT_EQ(Obj("store" + id + "green")->activeSelf(), green[n - 2]) << n;
        EXPECT_EQ(Obj("store" + id + "red")->activeSelf(), !green[n - 2]) << n;
        // The buy and enter buttons sit in a building panel that is still closed, so their own
        // active flag is read and not whether they can be seen.
        EXPECT_EQ(Obj("buy" + id)->activeSelf(), green[n - 2]) << n;
        EXPECT_FALSE(Obj("enter" + id)->activeSelf()) << n;
    }
}

// The levels stand on both sides of each change: 5 and 6 for store 2, 7 and 8 for store 3, 8 and 9
// for store 4. Level 30 shows that the markers stay green.
INSTANTIATE_TEST_SUITE_P(Levels, Markers,
                         ::testing::Values(MarkerCase{5, false, false, false}, MarkerCase{6, true, false, false},
                                           MarkerCase{7, true, false, false}, MarkerCase{8, true, true, false},
                                           MarkerCase{9, true, true, true}, MarkerCase{30, true, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(CityFixture, BuyingStore2WithExactlyItsPriceLeavesZeroAndShowsEnterAfterTwoSeconds) {
    const state::StoreRow& store2 = *state::FindStoreRow(2);
    prefs().SetInt(state::key::Level, store2.levelNeeded);
    prefs().SetString(state::key::firstSet, "No");
    // Having exactly the price is the edge case: it must be enough, and nothing may be left.
    prefs().SetInt(state::key::Money, store2.cost);
    Open();
    Tap("store02");
    ASSERT_TRUE(Shown("store02Panel"));
    EXPECT_EQ(Get<eng::Image>("store2Image")->sprite, "store2_sale");
    // Empties the list of sounds, so the count after the tap covers the purchase alone.
    Sounds();
    Tap("Buy2");
    // Money and ownership are saved by the tap itself. Only the buttons and the picture wait for
    // the celebration, so leaving early would not lose the store.
    EXPECT_EQ(Int(state::key::Money), 0);
    EXPECT_EQ(Int(state::StoreOwnedKey(2)), 1);
    EXPECT_EQ(TextOf("moneyTxt"), "0");
    EXPECT_TRUE(Shown("UnlockingAnim"));
    EXPECT_EQ(Count(Sounds(), "buy"), 1);
    // 1.9 seconds is still before the swap of buttons and 2.1 is after it. One more second makes
    // 3.1, when the animation has gone too.
    s.Wait(1.9f);
    EXPECT_TRUE(Shown("buy2"));
    EXPECT_FALSE(Shown("enter2"));
    s.Wait(0.2f);
    EXPECT_FALSE(Shown("buy2"));
    EXPECT_TRUE(Shown("enter2"));
    EXPECT_EQ(Get<eng::Image>("store2Image")->sprite, "building_store2");
    EXPECT_TRUE(Shown("UnlockingAnim"));
    s.Wait(1.0f);
    EXPECT_FALSE(Shown("UnlockingAnim"));
    // Owned on the next visit too.
    Open();
    EXPECT_TRUE(Obj("enter2")->activeSelf());
    EXPECT_FALSE(Obj("buy2")->activeSelf());
}

// A second tap on the buy button while the celebration shows must not pay again.
TEST_F(CityFixture, AStoreIsPaidForOnceWhateverIsTappedUnderItsCelebration) {
    for (int store = 2; store <= 4; ++store) {
        SCOPED_TRACE(store);
        const auto& row = *state::FindStoreRow(store);
        prefs().SetInt(state::key::Level, row.levelNeeded);
        prefs().SetString(state::key::firstSet, "No");
        // Enough for two purchases with 5 over. A second payment would therefore succeed and leave
        // 5, while a single one leaves the price plus 5.
        prefs().SetInt(state::key::Money, row.cost * 2 + 5);
        Open();
        Tap("store0" + std::to_string(store));
        const std::string buy = "buy" + std::to_string(store);
        ASSERT_TRUE(Shown(buy));
        Tap(buy);
        EXPECT_EQ(Int(state::key::Money), row.cost + 5);
        // Half a second later the buy button has not yet given way to the enter button, which is
        // when a second tap could count.
        s.Wait(0.5f);
        std::string why;
        s.Tap(buy, &why);  // refused or swallowed: either way nothing is paid
        s.Wait(2);
        // Read after the swap of buttons, so a payment that came late would be noticed as well.
        EXPECT_EQ(Int(state::key::Money), row.cost + 5);
        EXPECT_EQ(TextOf("moneyTxt"), std::to_string(row.cost + 5));
        EXPECT_TRUE(Shown("enter" + std::to_string(store)));
    }
}

TEST_F(CityFixture, OneShortOfThePriceBuzzesSwellsTheMoneyRedAndWritesNothing) {
    const state::StoreRow& store2 = *state::FindStoreRow(2);
    prefs().SetInt(state::key::Level, store2.levelNeeded);
    prefs().SetString(state::key::firstSet, "No");
    prefs().SetInt(state::key::Money, store2.cost - 1);
    Open();
    Tap("store02");
    // Comparing the store's write counter catches a write to any key, also to those not read
    // below.
    const auto writes = dynamic_cast<eng::MemoryStore&>(prefs()).writes;
    Sounds();
    Tap("Buy2");
    EXPECT_EQ(dynamic_cast<eng::MemoryStore&>(prefs()).writes, writes);
    EXPECT_EQ(Int(state::key::Money), store2.cost - 1);
    EXPECT_EQ(Int(state::StoreOwnedKey(2)), -1);
    EXPECT_EQ(Count(Sounds(), "buzz"), 1);
    auto* money = Get<eng::Text>("moneyTxt");
    CityManager* cm = City();
    float peak = 1;
    bool redAtPeak = false;
    // The condition doubles as a probe: each time it is called it records the largest scale so far
    // and the colour, because the swelling is over by the time the wait returns. It ends when
    // scaleMoney is cleared, or fails after three seconds.
    ASSERT_TRUE(WaitUntil(
        [&] {
            peak = std::max(peak, money->transform().localScale().x);
            // The colour counts only once scaleMoneyUp is false, that is, when the text has
            // stopped growing and is on its way back.
            if (!cm->scaleMoneyUp && money->color == cm->red) redAtPeak = true;
            return !cm->scaleMoney;
        },
        3));
    // The scale moves in steps from frame to frame, so the peak and the final size are compared
    // with a small tolerance.
    EXPECT_NEAR(peak, 1.3f, 0.025f);
    EXPECT_TRUE(redAtPeak);
    EXPECT_EQ(money->color, cm->white);
    EXPECT_NEAR(money->transform().localScale().x, 1.0f, 0.025f);
    EXPECT_TRUE(Shown("buy2"));
    EXPECT_FALSE(Shown("UnlockingAnim"));
}

// One scene goes through every obstacle in turn, so each one has to be cleared again before the
// next; a panel left open would make the later refusals prove nothing.
TEST_F(CityFixture, ATapOpensTheBuildingsPanelOnlyWhenNothingElseIsInTheWay) {
    Open();
    Sounds();
    Tap("farm");
    EXPECT_TRUE(Shown("farmPanel"));
    EXPECT_EQ(Count(Sounds(), "button"), 1);
    // With one panel open, another building is not taken.
    Tap("store01");
    EXPECT_FALSE(Shown("store01Panel"));
    Tap("farmPanel/close");
    EXPECT_FALSE(Shown("farmPanel"));

    // Shop open.
    Tap("ShowHideStorePanel");
    Tap("store01");
    EXPECT_FALSE(Shown("store01Panel"));
    Tap("ShowHideStorePanel");
    ASSERT_FALSE(Shown("storePanel"));

    // Tutorial panel showing.
    Obj("tutorialPanel")->SetActive(true);
    Tap("store01");
    EXPECT_FALSE(Shown("store01Panel"));
    Obj("tutorialPanel")->SetActive(false);

    // Task list down; while it still slides down, the map still counts.
    Tap("PullTask");
    Tap("store03");
    EXPECT_TRUE(Shown("store03Panel"));
    Tap("store03Panel/close");
    // The tap only starts the slide. Taps on the map are refused from the moment pulledUp turns
    // false, when the list has arrived.
    ASSERT_TRUE(WaitUntil([&] { return !Panel()->pulledUp; }, 2));
    Tap("store01");
    EXPECT_FALSE(Shown("store01Panel"));
    Tap("PullTask");
    ASSERT_TRUE(WaitUntil([&] { return Panel()->pulledUp; }, 2));

    // A finger that stays down is taken once; a tap on the bare map does nothing.
    eng::Vec3 at = s.Where(Obj("store04"));
    // The touch is sent phase by phase, because a plain tap would lift the finger at once. The
    // panel opens on the Down phase already.
    s.Touch(pulpora::Session::Phase::Down, at.x, at.y);
    EXPECT_TRUE(Shown("store04Panel"));
    // Closed directly while the finger is still down: if the same touch were taken again, the
    // panel would reopen within the next three frames.
    Obj("store04Panel")->SetActive(false);
    s.Touch(pulpora::Session::Phase::Move, at.x, at.y);
    s.Frames(3);
    EXPECT_FALSE(Shown("store04Panel"));
    s.Touch(pulpora::Session::Phase::Up, at.x, at.y);
    s.Touch(pulpora::Session::Phase::Down, 960, 140);
    s.Touch(pulpora::Session::Phase::Up, 960, 140);
    for (const char* p : {"farmPanel", "store01Panel", "store02Panel", "store03Panel", "store04Panel"})
        EXPECT_FALSE(Shown(p)) << p;
}

TEST_F(CityFixture, LeavingShowsTheLoadingScreenFadesTheMusicAndLoadsThreeSecondsLater) {
    struct Way {
        const char* panel;  // building to tap first, or "" for a top bar button
        const char* button;
        int scene;
    };
    const Way ways[] = {{"farm", "GoFarm", 2}, {"store01", "GoStore1", 3}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.button);
        // Each way starts from a newly opened city, since the one before it ended in another
        // scene.
        Open();
        ASSERT_EQ(s.engine().activeSceneIndex(), 1);
        auto* music = Get<eng::AudioSource>("MusicSource");
        ASSERT_NEAR(music->volume(), 1.0f, 1e-4);
        Tap(w.panel);
        Tap(w.button);
        EXPECT_TRUE(Shown("loadingPanel"));
        EXPECT_EQ(Get<LoadingManager>("loadingPanel")->frame(), 0);
        s.Wait(1.0f);
        // The music falls from 1 to half its volume in one second, so it is silent after about
        // two, well before the scene changes.
        EXPECT_NEAR(music->volume(), 0.5f, 0.03f);
        // 1.0 + 1.85 = 2.85 seconds is still in the city; the 0.2 that follows passes the
        // three-second mark.
        s.Wait(1.85f);
        EXPECT_EQ(s.engine().activeSceneIndex(), 1);
        EXPECT_NEAR(music->volume(), 0.0f, 1e-4);
        s.Wait(0.2f);
        EXPECT_EQ(s.engine().activeSceneIndex(), w.scene);
    }
}

TEST_F(CityFixture, LeavingForASceneThisBuildLacksLogsOnceAndStays) {
    struct Way {
        int scene;
        const char* building;  // "" for the top bar
        const char* button;
        const char* named;
    };
    const Way ways[] = {{4, "store02", "GoStore2", "store 2"},
                        {5, "store03", "GoStore3", "store 3"},
                        {6, "store04", "GoStore4", "store 4"},
                        {0, "", "GoToMainMenu", "the main menu"}};
    // The last store needs the highest level, so this level is enough for all of them. With
    // ownership set as well, each panel offers its enter button.
    prefs().SetInt(state::key::Level, state::FindStoreRow(state::kStoreCount)->levelNeeded);
    for (int n = 2; n <= state::kStoreCount; ++n) prefs().SetInt(state::StoreOwnedKey(n), 1);
    // Every scene is built today; take each one out to see the way there fail softly.
    for (const Way& w : ways) s.engine().UnregisterScene(w.scene);
    for (const Way& w : ways) {
        SCOPED_TRACE(w.button);
        Open();
        // Throws away the lines written while the city opened, so exactly one line can be expected
        // from the tap.
        Log();
        // Tests the first character: an empty name means the button is in the top bar and no
        // building panel has to be opened first.
        if (*w.building) Tap(w.building);
        Tap(w.button);
        auto log = Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(w.named), std::string::npos) << log[0];
        EXPECT_FALSE(Shown("loadingPanel"));
        EXPECT_FALSE(City()->volumeDown);
        // Longer than the three seconds an ordinary departure takes, so a load that was merely
        // delayed would still be caught.
        s.Wait(4);
        EXPECT_EQ(s.engine().activeSceneIndex(), 1);
    }
}

// One popup at a time: the shop replaces an open building panel, and the reward popup over
// the shop keeps the shop's close button from being pressed beside its own.
TEST_F(CityFixture, PopupsNeverPileUpSideBySide) {
    Open();
    Tap("store02");
    ASSERT_TRUE(Shown("store02Panel"));
    Tap("shopButton");
    EXPECT_TRUE(Shown("storePanel"));
    EXPECT_FALSE(Shown("store02Panel"));
    Obj("rewardingPanel")->SetActive(true);
    Tap("storePanel/close");
    EXPECT_TRUE(Shown("storePanel")) << "the popup covers the shop's controls";
}

// Any two popups opened one after the other (a building's panel, the shop, the reward popup,
// the task list): at most one close button takes a touch, so no two stand side by side.
// The panels whose close button a touch at its centre reaches.
std::vector<std::string> ReachableCloseButtons(const pulpora::Session& s) {
    std::vector<std::string> reachable;
    for (eng::GameObject* o : s.engine().objects()) {
        // The panels all call their button "close", so hidden ones are left out here and the
        // parent's name tells the others apart.
        if (o->name != "close" || !o->activeInHierarchy()) continue;
        const auto r = s.engine().ScreenRectOf(o);
        const eng::Selectable* at = s.engine().SelectableAt({r.cx, r.cy, 0});
        // SelectableAt gives the control that a touch at this point would reach. For a button
        // covered by a popup that is another control or null, so the button is not counted.
        if (at && at == o->GetComponent<eng::Selectable>())
            reachable.push_back(o->transform.parent() ? o->transform.parent()->name : o->name);
    }
    return reachable;
}

TEST_F(CityFixture, NoTwoOpenPopupsOfferTheirCloseButtonsSideBySide) {
    auto closeButtons = [&] { return citytest::ReachableCloseButtons(s); };
    prefs().SetInt(state::key::Level, state::FindStoreRow(state::kStoreCount)->levelNeeded);
    // These use the session's own Tap and ignore its result, because an open popup may rightly
    // refuse the second tap.
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"farm", [&] { s.Tap("farm"); }},
        {"store01", [&] { s.Tap("store01"); }},
        {"store02", [&] { s.Tap("store02"); }},
        {"store04", [&] { s.Tap("store04"); }},
        {"shop", [&] { s.Tap("shopButton"); }},
        {"tasks", [&] { s.Tap("PullTask"); }},
        {"reward", [&] { Obj("rewardingPanel")->SetActive(true); }},
    };
    // Goes through every ordered pair of the seven openers, 7 x 6 = 42, since opening A and then B
    // can end differently from B and then A.
    for (const auto& [first, openFirst] : openers)
        for (const auto& [second, openSecond] : openers) {
            // One side is made a std::string so that the texts are compared and not the two
            // pointers.
            if (std::string(first) == second) continue;
            SCOPED_TRACE(std::string(first) + " then " + second);
            Open();
            openFirst();
            // Gives the opening movement time to finish, so the buttons are measured where they
            // come to rest.
            s.Wait(0.6f);
            // A building's panel and the shop have a close button of their own.
            if (std::string(first) != "tasks" && std::string(first) != "reward") {
                EXPECT_EQ(closeButtons().size(), 1u) << first << " alone";
            }
            openSecond();
            s.Wait(0.6f);
            const std::vector<std::string> reachable = closeButtons();
            // None at all is allowed, because not every popup has a close button that can be
            // reached.
            EXPECT_LE(reachable.size(), 1u) << ::testing::PrintToString(reachable);
        }
}

TEST_F(CityFixture, TheShopButtonTogglesTheShopPanel) {
    Open();
    Tap("ShowHideStorePanel");
    EXPECT_TRUE(Shown("storePanel"));
    Tap("ShowHideStorePanel");
    EXPECT_FALSE(Shown("storePanel"));
    Tap("ShowHideStorePanel");
    Tap("storePanel/close");
    EXPECT_FALSE(Shown("storePanel"));
}

TEST_F(CityFixture, TheStockTextsStayAsTheyWereWhileTheCityShows) {
    Open();
    prefs().SetInt(state::StockKey(state::Fruit::Orange), 12);
    s.Wait(2);
    // The text is filled when the city opens, so the 12 saved afterwards does not appear during
    // this visit.
    EXPECT_EQ(TextOf("cOrange"), "5");
}

}  // namespace
}  // namespace citytest
