/*
 * Plays the farm's tutorial as a player would, by tapping named buttons and letting session time
 * pass, and checks the panel's text, the pointing finger, the locked buttons and the saved values
 * along the way. The fixture writes the saved values first, and OpenFarm then loads the scene, so
 * a test that needs other values has to set them before that call. The steps build on one another,
 * so the taps can't be reordered. The manager's index runs one ahead of the text on show: text 3
 * goes with index 4.
 */
#include "farm/plant_manager.h"
#include "state/keys.h"
#include "tutorial_fixture.h"
#include "tutorials/tutorial_manager_farm.h"

namespace tutorialtest {
namespace {

struct FarmTutorial : TutorialFixture {
    // Runs before each test. The 30 coins pay for the first seed; with 0 the press is refused, as
    // ARefusedPressStillMovesTheTutorialOn shows.
    void SetUp() override {
        // What the city's first start leaves behind.
        auto& p = s.prefs();
        p.SetString(state::key::firstSet, "No");
        p.SetInt(state::key::Money, 30);
        p.SetInt(state::StockKey(state::Fruit::Orange), 5);
        p.SetInt(state::StockKey(state::Fruit::Blueberry), 5);
        p.SetInt(state::StockKey(state::Fruit::Lemon), 5);
    }
    // Looked up again on each call, because a Load can leave a scene without a tutorial manager.
    // The result is then null, which AStartedTutorialNeverComesBack relies on.
    TutorialManagerFarm* T() { return s.engine().FindObjectOfType<TutorialManagerFarm>(); }
    PlantManager* OrangeRow() { return Get<PlantManager>("Orange"); }
    void OpenFarm() { Load(state::SceneIndex::Farm); }
    // Waits for the text before pressing. A failed ASSERT_TRUE leaves only this helper: the tap is
    // skipped, but the calling test runs on to its next line.
    void Continue() {
        ASSERT_TRUE(TypedOut("tutorialButton"));
        Tap("tutorialButton");
    }
    void ExpectTyped(const std::string& text, const std::string& caption) {
        ASSERT_TRUE(TypedOut("tutorialButton"));
        EXPECT_TRUE(Shown("tutorialPanel"));
        EXPECT_EQ(TextOf("tutorialTxt"), text);
        EXPECT_EQ(TextOf("buttonText"), caption);
    }
    // The x must match within half a unit, while y has room for the up and down movement: for a
    // marker at y 500, anything from 469 to 531 passes.
    void ExpectFinger1At(const std::string& marker) {
        EXPECT_TRUE(Shown("finger1"));
        EXPECT_NEAR(Where("finger1").x, Where(marker).x, 0.5f) << marker;
        EXPECT_NEAR(Where("finger1").y, Where(marker).y, 31.f) << marker;  // the bob
    }
    // The buttons the tutorial keeps locked for the whole visit.
    void ExpectStillLocked() {
        for (const char* b :
             {"rightButton", "basketButton", "x6boostButton", "secondSeedButton", "secondUpgradeButton"})
            EXPECT_FALSE(Interactable(b)) << b;
    }
};

// The whole tour in one run. Texts that need a press alternate with steps where one button of the
// orange row is open and the player has to use it. Waits often come in pairs around a delay, so a
// step that comes too early fails as well as one that comes too late.
TEST_F(FarmTutorial, ANewPlayerSeedsHarvestsUpgradesBoostsAndIsSentToTheCity) {
    OpenFarm();
    // The flag is already 1 on opening, before any step is done, so a tutorial that was merely
    // started counts as seen.
    EXPECT_EQ(Int(state::key::Tutorialfarm), 1);
    EXPECT_TRUE(Shown("tutorialPanel"));
    s.Wait(1.05f);
    for (const char* b : {"seedBut", "upgradeBut", "boostBut", "goToCityButton"}) EXPECT_FALSE(Interactable(b)) << b;
    ExpectStillLocked();
    ExpectTyped("Welcome to your adorable farm.\r\nYour business starts from here!", "Next");
    Tap("tutorialButton");
    ExpectTyped("Now, let's start planting!\r\nPlace the seed to start the process.", "Ok");

    // Step 2: only the seed button, with the finger on it.
    Tap("tutorialButton");
    EXPECT_FALSE(Shown("tutorialPanel"));
    ExpectFinger1At("seedPos");
    EXPECT_TRUE(Interactable("seedBut"));
    EXPECT_FALSE(Interactable("upgradeBut"));
    // Read before the seed is paid for and compared only after the harvest, so the harvest must
    // not bring the money back up to this amount.
    const int money = Int(state::key::Money);
    Tap("seedBut");
    EXPECT_FALSE(Shown("finger1"));
    EXPECT_FALSE(Interactable("boostBut"));
    // Ripe long before the finger comes back to the ripe mark after 10 s.
    ASSERT_TRUE(WaitUntil([&] { return Shown("collectButton"); }, 5));
    // The 8.5 s are added to the growing time, so the finger is back only if the growth took at
    // least 1.5 s: 1.5 + 8.5 = 10 s after the seed press.
    s.Wait(8.5f);
    ExpectFinger1At("completedPos");
    Tap("collectButton");
    // Text 3 is due 1 s after the harvest: the panel is still hidden at 0.9 s and the wait for the
    // text starts at 1.1 s.
    s.Wait(0.9f);
    EXPECT_FALSE(Shown("tutorialPanel"));
    s.Wait(0.2f);
    ExpectTyped("It gave us 1 fruit.\r\nLet's upgrade it, so it can give more fruits,\r\nwith less money paid!!", "Ok");
    // The 5 oranges from SetUp and the one just harvested.
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), 6);
    EXPECT_LT(Int(state::key::Money), money);
    EXPECT_FALSE(Interactable("seedBut")) << "the lock 1 s after the harvest outlasts the row's own reset";
    EXPECT_FALSE(Interactable("upgradeBut"));

    // Step 4: the upgrade, then 3 s later the seed again.
    Tap("tutorialButton");
    ExpectFinger1At("upgradePos");
    EXPECT_TRUE(Interactable("upgradeBut"));
    EXPECT_FALSE(Interactable("seedBut"));
    Tap("upgradeBut");
    EXPECT_FALSE(Shown("finger1"));
    // Brackets the 3 s pause: no finger at 2.9 s, and the finger on the seed at 3.1 s.
    s.Wait(2.9f);
    EXPECT_FALSE(Shown("finger1"));
    s.Wait(0.2f);
    ExpectFinger1At("seedPos");
    EXPECT_FALSE(Interactable("upgradeBut"));
    EXPECT_TRUE(Interactable("seedBut"));
    EXPECT_EQ(Int(state::LvlKey(state::Fruit::Orange)), 2);

    // The second seed press types text 5 at once and holds the growth.
    Tap("seedBut");
    EXPECT_FALSE(OrangeRow()->isSeed);
    // Kept from just after the press and compared once the text is typed out, so the typing time
    // itself shows whether the slider moves.
    const float grown = Get<eng::Slider>("Orange/slider")->value();
    ExpectTyped(
        "When upgrading, timer will be longer,\r\nso let's speed up by using the mini-booster,\r\nit will reduce 10 "
        "seconds from the timer!",
        "Ok");
    EXPECT_FLOAT_EQ(Get<eng::Slider>("Orange/slider")->value(), grown) << "the growth stands still";

    // Step 6: the mini-booster lets the growth go on.
    Tap("tutorialButton");
    EXPECT_FALSE(Shown("tutorialPanel"));
    ExpectFinger1At("boostPos");
    EXPECT_TRUE(Interactable("boostBut"));
    Tap("boostBut");
    EXPECT_FALSE(Shown("finger1"));
    // The same flag was false while text 5 held the growth, so the booster press is what sets it
    // going.
    EXPECT_TRUE(OrangeRow()->isSeed);
    ASSERT_TRUE(WaitUntil([&] { return Shown("collectButton"); }, 10));
    Tap("collectButton");
    // This delay is longer than after the first harvest: text 7 is due between 2.4 s and 2.6 s,
    // not at 1 s.
    s.Wait(2.4f);
    EXPECT_FALSE(Shown("tutorialPanel"));
    s.Wait(0.2f);
    ExpectTyped(
        "Keep eyes on the basket,\r\nand choose what to plant wisely,\r\nyou can also upgrade it to store more "
        "fruits!",
        "Ok");
    EXPECT_TRUE(Shown("finger2"));
    EXPECT_NEAR(Where("finger2").x, Where("basketPos").x, 0.5f);
    EXPECT_FALSE(Interactable("seedBut"));
    EXPECT_FALSE(Interactable("upgradeBut"));

    Tap("tutorialButton");
    ExpectTyped(
        "Sometimes a video will be available,\r\nby watching it you will get the X6-Booster!\r\nIt will speed up "
        "all your plants by 6 times  for 2 minutes!",
        "Ok");
    EXPECT_NEAR(Where("finger2").x, Where("x6Pos").x, 0.5f);
    Tap("tutorialButton");
    ExpectTyped("Now, Let's go to our store (Quenzo Kiosk),\r\nand start making money!", "Let's Go!");
    EXPECT_FALSE(Shown("finger2"));

    Tap("tutorialButton");
    EXPECT_FALSE(Shown("tutorialPanel"));
    EXPECT_TRUE(Interactable("goToCityButton"));
    ExpectFinger1At("gotoCityPos");
    // Text 9 was the last row, so one ahead of it is 10, and no later step may raise the index.
    EXPECT_EQ(T()->index, 10);
    ExpectStillLocked();
    s.Wait(5);
    EXPECT_EQ(T()->index, 10) << "the last step stays";
    ExpectStillLocked();
}

// Harvests inside the 10 s before the finger is due. Text 3 comes without a finger, and the finger
// still appears on the ripe mark afterwards, though the fruit is gone. The next press has to move
// it on to the upgrade.
TEST_F(FarmTutorial, AHarvestBeforeTheFingerReturnsStillMovesOnAndTheFingerWaitsOnTheRipeMark) {
    OpenFarm();
    Continue();
    Continue();  // on to the seed step
    Tap("seedBut");
    ASSERT_TRUE(WaitUntil([&] { return Shown("collectButton"); }, 5));
    Tap("collectButton");
    ASSERT_TRUE(TypedOut("tutorialButton"));
    EXPECT_EQ(T()->index, 4);
    EXPECT_FALSE(Shown("finger1"));
    s.Wait(10);
    ExpectFinger1At("completedPos");
    Tap("tutorialButton");
    ExpectFinger1At("upgradePos");
}

// A player quicker than the 10 s after the first seed: the hand that would have come back to the
// ripe mark does not come once the tutorial is past the upgrade, so one hand shows at a time.
TEST_F(FarmTutorial, AQuickPlayerSeesOneHandAtATime) {
    OpenFarm();
    Continue();
    Continue();
    Tap("seedBut");
    ASSERT_TRUE(WaitUntil([&] { return Shown("collectButton"); }, 5));
    Tap("collectButton");
    Continue();
    Tap("upgradeBut");
    // The seed button opens again 3 s after the upgrade, so a shorter wait would tap it while it
    // is locked.
    s.Wait(3.1f);
    Tap("seedBut");
    Continue();
    Tap("boostBut");
    ASSERT_TRUE(WaitUntil([&] { return Shown("collectButton"); }, 10));
    Tap("collectButton");
    // Goes through the three closing texts, with index 8, 9 and 10. By then the late finger from
    // the first seed must have been dropped.
    for (int text = 7; text <= 9; ++text) {
        SCOPED_TRACE("text " + std::to_string(text));
        ASSERT_TRUE(TypedOut("tutorialButton"));
        EXPECT_EQ(T()->index, text + 1);
        EXPECT_FALSE(Shown("finger1") && Shown("finger2"));
        EXPECT_FALSE(Shown("finger1")) << "a hand on the harvested ripe mark";
        Tap("tutorialButton");
    }
}

// The seed press counts as the step even when it buys nothing: the finger goes away at once and
// comes back on the ripe mark after 10 s, while the row doesn't grow and the money stays at 0.
TEST_F(FarmTutorial, ARefusedPressStillMovesTheTutorialOn) {
    s.prefs().SetInt(state::key::Money, 0);
    OpenFarm();
    Continue();
    Continue();  // on to the seed step
    Tap("seedBut");
    EXPECT_FALSE(Shown("finger1"));
    EXPECT_FALSE(OrangeRow()->isSeed) << "no money, no growth";
    s.Wait(10.1f);
    ExpectFinger1At("completedPos");
    EXPECT_EQ(Int(state::key::Money), 0);
}

// Leaves after 3 s without pressing anything. The second load must then give a farm with no
// manager, no panel and open buttons.
TEST_F(FarmTutorial, AStartedTutorialNeverComesBack) {
    OpenFarm();
    s.Wait(3);
    Load(state::SceneIndex::Farm);
    s.Wait(3);
    EXPECT_FALSE(Shown("tutorialPanel"));
    EXPECT_EQ(T(), nullptr);
    EXPECT_TRUE(Interactable("Orange/seedButton"));
    EXPECT_TRUE(Interactable("GoToCity"));
}

TEST_F(FarmTutorial, TextsFollowTheSavedLanguage) {
    struct Case {
        const char* code;
        int row;
        const char* text;
        const char* caption0;
    };
    // The row is the index into MainTexts, and the caption is the one for text 0. The es case
    // expects the English text and caption.
    const Case cases[] = {
        {"fr", 1, "Maintenant, commençons à planter!\r\nPlacez la graine pour démarrer le processus.", "suivant"},
        {"ru", 5, "чтобы уменьшить время роста, используйте мини-бустер, это уменьшит время на 10 секунд!", "далее"},
        {"ar", 1, "الآن ، لنبدأ في الزراعة!\r\nضع البذور لبدء العملية.", "التالي"},
        {"es", 8,
         "Sometimes a video will be available,\r\nby watching it you will get the X6-Booster!\r\nIt will speed up all "
         "your plants by 6 times  for 2 minutes!",
         "Next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each opening sets the flag to 1, so without this reset the second language would find no
        // manager and T() would be null.
        s.prefs().SetInt(state::key::Tutorialfarm, 0);
        SetLanguage(c.code);
        OpenFarm();
        // Guards the reads below, which go up to row 9. A failure here ends the test, and the
        // remaining languages aren't tried.
        ASSERT_EQ(T()->MainTexts.size(), 10u);
        EXPECT_EQ(T()->MainTexts[c.row], AsShownIn(c.code, c.text));
        // These rows belong to the seed, upgrade and boost steps, where the player acts on the row
        // and no text is shown.
        for (int empty : {2, 4, 6}) EXPECT_EQ(T()->MainTexts[empty], "");
        // The store's name stays in Latin letters in every language tried.
        EXPECT_NE(T()->MainTexts[9].find("Quenzo Kiosk"), std::string::npos);
        EXPECT_EQ(T()->ButtonsTexts[0], AsShownIn(c.code, c.caption0));
    }
}

}  // namespace
}  // namespace tutorialtest
