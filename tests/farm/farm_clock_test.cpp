// The growth clock: one clock across scene loads, growth away from the farm, resuming on
// the farm, and the ripe-fruit notification in the other scenes.
#include "farm/notification_manager.h"
#include "farm_fixture.h"
#include "scenes/notification_panel.h"
#include "state/keys.h"
#include "support/temp_dir.h"

namespace farmtest {
namespace {

// Load takes a plain int, so the scene indices are converted once here.
constexpr int kMenu = state::ToInt(state::SceneIndex::MainMenu);
constexpr int kCity = state::ToInt(state::SceneIndex::City);
constexpr int kStore = state::ToInt(state::SceneIndex::Store1);

struct ClockTest : FarmFixture {
    void SetUp() override {
        // The base has to run first, as it prepares the session that the next line asks for its
        // scenes. A fatal failure in SetUp keeps the test body from running.
        FarmFixture::SetUp();
        ASSERT_TRUE(s.engine().HasScene(kStore));
    }
    NotificationManager* Notifier() { return s.engine().FindObjectOfType<NotificationManager>(); }
    // Both parts are needed: the panel is shared by all fruits, and the picture inside it tells
    // which one is meant.
    bool PanelShows(const std::string& picture) {
        return Shown("notificationPanel") && Shown("notificationPanel/" + picture);
    }
};

TEST_F(ClockTest, OneClockOutlivesSceneLoadsAndASpareRemovesItself) {
    LoadFarm();
    FarmTimeManager* first = Clock();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject->persistent());
    // Index 2 is the farm, which brings a clock of its own. Visiting it again, at the end twice in
    // a row, creates a spare each time, and the surviving object must still be the first one.
    for (int scene : {kStore, 2, kCity, 2, 2}) {
        ASSERT_TRUE(s.Load(scene));
        EXPECT_EQ(s.engine().FindObjectsOfType<FarmTimeManager>().size(), 1u) << scene;
        EXPECT_EQ(Clock(), first) << scene;
    }
    EXPECT_FLOAT_EQ(first->bigBoost, 6);
}

// Growth runs at the booster's speed of 6 a second, so 5 seconds on the farm and 5 in the store
// make 60 of the 150 that a level 15 orange needs.
TEST_F(ClockTest, GrowthGoesOnInAStoreAndTheFarmPicksItUp) {
    RowAtLevel("Orange", 15);
    LoadFarm();
    Tap("Orange/seedButton");
    s.Wait(5);
    ASSERT_TRUE(s.Load(kStore));
    s.Wait(5);
    FarmTimeManager* clock = Clock();
    EXPECT_NEAR(clock->Of(state::Fruit::Orange).value, 60.f, 0.5f);
    EXPECT_TRUE(clock->Of(state::Fruit::Orange).inProcess);
    EXPECT_TRUE(clock->Of(state::Fruit::Orange).advancing);
    EXPECT_FLOAT_EQ(clock->Of(state::Fruit::Orange).max, 150.f);
    LoadFarm();
    PlantManager* row = Row("Orange");
    auto* slider = Get<eng::Slider>("Orange/slider");
    EXPECT_TRUE(row->isSeed);
    EXPECT_FLOAT_EQ(slider->maxValue, 150.f);
    // The row takes its progress from the clock and not from a saved value, so the two must agree
    // after the load, give or take a few frames.
    EXPECT_NEAR(slider->value(), clock->Of(state::Fruit::Orange).value, 0.2f);
    // temptime counts down while the slider counts up: about 150 - 60 = 90 is left.
    EXPECT_NEAR(row->temptime, 150.f - slider->value(), 0.2f);
    EXPECT_TRUE(Shown("Orange/ProcessPanel"));
    EXPECT_FALSE(Interactable("Orange/seedButton"));
    EXPECT_FALSE(Interactable("Orange/upgradeButton"));
    EXPECT_TRUE(Interactable("Orange/boostButton"));
    EXPECT_FALSE(Shown("Orange/floatingSeedMoney"));  // nothing was bought this time
    // The other rows stay idle.
    EXPECT_FALSE(Row("Blueberry")->isSeed);
    EXPECT_FALSE(Shown("Blueberry/ProcessPanel"));
}

TEST_F(ClockTest, ALevelFifteenOrangeNotifiesInTheStoreAfterTwentyFiveSeconds) {
    RowAtLevel("Orange", 15);
    LoadFarm();
    Tap("Orange/seedButton");
    // The time is taken before the store loads, so the measured span includes the change of scene.
    // 150 at 6 a second gives the 25 seconds expected below.
    const double seeded = s.engine().time.time;
    ASSERT_TRUE(s.Load(kStore));
    ASSERT_NE(Notifier(), nullptr);
    Sounds();
    ASSERT_TRUE(WaitUntil([&] { return Shown("notificationPanel"); }, 30));
    EXPECT_NEAR(s.engine().time.time - seeded, 25.0, 0.1);
    EXPECT_TRUE(PanelShows("orange"));
    EXPECT_FALSE(Shown("notificationPanel/lemon"));
    EXPECT_EQ(Count(Sounds(), "notification"), 1);
    // A ripe fruit stops advancing but stays in process until it is harvested. That second flag is
    // how the farm knows to show the row as ripe later.
    EXPECT_FALSE(Clock()->Of(state::Fruit::Orange).advancing);
    EXPECT_TRUE(Clock()->Of(state::Fruit::Orange).inProcess);
    // The panel closes three seconds after it opened, and its picture is cleared with it so that
    // the next notification starts empty.
    s.Wait(3.1f);
    EXPECT_FALSE(Shown("notificationPanel"));
    EXPECT_FALSE(Shown("notificationPanel/orange"));
    // Back on the farm the row turns ripe at its first step, with its sound.
    LoadFarm();
    s.Frames(2);
    EXPECT_TRUE(Shown("Orange/correctSign"));
    EXPECT_EQ(TextOf("Orange/timeText"), "Completed");
    EXPECT_GE(Count(Sounds(), "completed"), 1);
    EXPECT_EQ(Count(Sounds(), "notification"), 0);
    Tap("Orange/correctSign");
    // Harvesting at level 15 adds 15 to the default stock of 5.
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), 20);
    EXPECT_FALSE(Clock()->Of(state::Fruit::Orange).inProcess);
}

// The city answers with its own "notify" clip where a store plays "notification", and it shows a
// warning as well. Both names are counted so that the two cannot be mixed up.
TEST_F(ClockTest, InTheCityTheNotifySoundPlaysAndTheWarningShows) {
    LoadFarm();
    Tap("Blueberry/seedButton");
    ASSERT_TRUE(s.Load(kCity));
    Sounds();
    ASSERT_TRUE(WaitUntil([&] { return Shown("notificationPanel"); }, 3));
    EXPECT_TRUE(PanelShows("blueberry"));
    EXPECT_TRUE(Shown("cityWarning"));
    auto sounds = Sounds();
    EXPECT_EQ(Count(sounds, "notify"), 1);
    EXPECT_EQ(Count(sounds, "notification"), 0);
}

TEST_F(ClockTest, AGrowthEndingInTheMainMenuNeverNotifies) {
    LoadFarm();
    Tap("Orange/seedButton");
    ASSERT_TRUE(s.Load(kMenu));
    s.Wait(3);
    // Growth must already be over before the menu is left, otherwise it would end in the store and
    // rightly notify there.
    EXPECT_FALSE(Clock()->Of(state::Fruit::Orange).advancing);
    ASSERT_TRUE(s.Load(kStore));
    Sounds();
    // The store must not catch up on a growth that ended earlier. The fruit itself is not lost:
    // the farm still shows it ripe.
    s.Wait(4);
    EXPECT_FALSE(Shown("notificationPanel"));
    EXPECT_EQ(Count(Sounds(), "notification"), 0);
    LoadFarm();
    s.Frames(2);
    EXPECT_TRUE(Shown("Orange/correctSign"));
}

TEST_F(ClockTest, TwoFruitsEndingInOneStepNotifyInFruitOrder) {
    ASSERT_TRUE(s.Load(kStore));
    LoadFarm();  // the clock comes with the farm
    ASSERT_TRUE(s.Load(kStore));
    // Grape is signed before Blueberry on purpose. Both end in the same step and the later
    // notification replaces the earlier one, so a panel left showing grape proves that fruit order
    // decides, not the order of signing.
    Clock()->SignTheSeedingTime("Grape", 0, 5);
    Clock()->SignTheSeedingTime("Blueberry", 0, 5);
    Clock()->SignTheSeedingTime("Kiwi", 0, 5);  // not a fruit of ours: ignored
    Sounds();
    ASSERT_TRUE(WaitUntil([&] { return Shown("notificationPanel"); }, 2));
    EXPECT_TRUE(PanelShows("grape"));
    EXPECT_FALSE(Shown("notificationPanel/blueberry"));
    // The blueberry notification was replaced on the panel, but its sound still counts.
    EXPECT_EQ(Count(Sounds(), "notification"), 2);
}

// Closes are timed per notification and are not cancelled by a newer one. With notifications at 0
// and 1 seconds, the closes fall at 3 and 4 seconds, and each one closes whatever is showing then.
TEST_F(ClockTest, ANewNotificationReplacesTheOldOneAndBothClosesFire) {
    LoadFarm();
    ASSERT_TRUE(s.Load(kStore));
    NotificationManager* nm = Notifier();
    ASSERT_NE(nm, nullptr);
    s.Frames(1);
    Sounds();
    nm->Notify(1);
    EXPECT_TRUE(PanelShows("orange"));
    s.Wait(1);
    nm->Notify(3);
    EXPECT_TRUE(PanelShows("lemon"));
    EXPECT_FALSE(Shown("notificationPanel/orange"));
    EXPECT_EQ(Count(Sounds(), "notification"), 2);
    // The first close, three seconds after the first notification, closes the second.
    s.Wait(1.9f);
    EXPECT_TRUE(PanelShows("lemon"));
    s.Wait(0.2f);
    EXPECT_FALSE(Shown("notificationPanel"));
    EXPECT_FALSE(Shown("notificationPanel/lemon"));
    // The second close still runs at its own time.
    s.Wait(0.4f);
    // This comes at about 3.5 seconds, so its own close would be due at 6.5. The close left from
    // the second notification, at 4 seconds, takes it away first.
    nm->Notify(8);
    EXPECT_TRUE(PanelShows("watermelon"));
    s.Wait(0.6f);
    EXPECT_FALSE(Shown("notificationPanel"));
    // An index outside the fruits only plays the sound.
    Sounds();
    nm->Notify(9);
    EXPECT_FALSE(Shown("notificationPanel"));
    EXPECT_EQ(Count(Sounds(), "notification"), 1);
}

TEST_F(ClockTest, MiniBoosterMovesTheClockToo) {
    RowAtLevel("Orange", 15);
    LoadFarm();
    Tap("Orange/seedButton");
    s.Wait(1);
    Tap("Orange/boostButton");
    s.Frames(1);
    // One frame at speed 6 is 6 / 60 = 0.1, so the tolerance lets the clock and the row differ by
    // a single step but not by the size of a boost.
    EXPECT_NEAR(Clock()->Of(state::Fruit::Orange).value, Get<eng::Slider>("Orange/slider")->value(), 0.13f);
}

TEST_F(ClockTest, RelaunchingLeavesEveryRowIdleButKeepsTheMoneyPaid) {
    testsupport::TempDir dir;
    const std::string path = dir.File("farm_relaunch.db");
    {
        // The inner block ends the first session before the second opens the same save, as closing
        // and starting the game again would.
        pulpora::Session first({.savePath = path});
        first.prefs().SetInt(state::key::Money, 30);
        first.prefs().SetInt(state::key::Tutorialfarm, 1);  // past the farm tutorial's locks
        ASSERT_TRUE(first.Load(2));
        ASSERT_TRUE(first.Tap("Orange/seedButton"));
        first.Wait(0.5f);
    }
    pulpora::Session second({.savePath = path});
    // Seeding an orange cost 2 of the 30, and that payment was saved although the growth was not.
    EXPECT_EQ(second.prefs().GetInt(state::key::Money, 0), 28);
    ASSERT_TRUE(second.Load(2));
    // Three seconds would be enough for a first-level orange to ripen, so a growth that had
    // survived would show up as a seed or a ripe sign.
    second.Wait(3);
    for (const std::string& fruit : FruitNames()) {
        // The fixture's helpers look into its own session, so the rows are looked up through the
        // second session here.
        auto* row = second.Find(fruit)->GetComponent<PlantManager>();
        EXPECT_FALSE(row->isSeed) << fruit;
        EXPECT_FALSE(second.Find(fruit + "/correctSign")->activeSelf()) << fruit;
    }
}

}  // namespace
}  // namespace farmtest
