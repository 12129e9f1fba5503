// A plant row on the real farm: seeding, growth, harvest, mini-booster, upgrades, refusals
// and the per-step pulses.
#include <cmath>
#include <ostream>

#include "farm/floating_fruit.h"
#include "farm_fixture.h"
#include "state/keys.h"

namespace farmtest {
namespace {

using RowTest = FarmFixture;

// Seeds the orange row and runs until it is ripe; false if it never ripens.
bool SeedAndRipen(FarmFixture& f, const std::string& fruit = "Orange", float seconds = 30) {
    f.Tap(fruit + "/seedButton");
    // The default of 30 seconds is enough for the slowest row here: level 15 needs 150 nominal
    // seconds, or 25 real ones.
    return f.WaitUntil([&] { return f.Shown(fruit + "/correctSign"); }, seconds);
}

// Follows one whole cycle from the first-run save. Money goes from 30 to 28 for the seed, the
// orange stock from 5 to 6, and the basket from 15 fruits to 16 of 30.
TEST_F(RowTest, LevelOneHarvestCreditsStockAndCounterAndTakesTheSeedPrice) {
    LoadFarm();
    Tap("Orange/seedButton");
    EXPECT_TRUE(Shown("Orange/ProcessPanel"));
    s.Wait(2);
    EXPECT_EQ(TextOf("Orange/timeText"), "Completed");
    EXPECT_EQ(Row("Orange")->PictureIndex(), 7);
    Tap("Orange/correctSign");
    s.Wait(1);
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), 6);
    EXPECT_EQ(Int(state::HarvestKey(state::Fruit::Orange)), 1);
    EXPECT_EQ(Int(state::key::Money), 28);
    EXPECT_EQ(TextOf("moneyUi"), "28");
    EXPECT_EQ(TextOf("cOrange"), "6");
    EXPECT_EQ(TextOf("basketPanel/sliderText"), "16/30");
    // Back to idle.
    EXPECT_FALSE(Shown("Orange/correctSign"));
    EXPECT_FALSE(Shown("Orange/ProcessPanel"));
    EXPECT_TRUE(Interactable("Orange/seedButton"));
    // The mini-booster only makes sense on a growing plant, so an idle row keeps it locked while
    // seeding and upgrading are open again.
    EXPECT_FALSE(Interactable("Orange/boostButton"));
    EXPECT_TRUE(Interactable("Orange/upgradeButton"));
    EXPECT_EQ(Row("Orange")->PictureIndex(), 0);
    // Read once into a variable because Sounds() hands over what was played since the previous
    // call; asking again for each clip would find an empty list.
    auto sounds = Sounds();
    for (const char* clip : {"seed", "completed", "button", "pop"}) EXPECT_GE(Count(sounds, clip), 1) << clip;
}

// The harvest says what it brought: "+N" beside the fruit rises over the plant and goes.
TEST_F(RowTest, AHarvestShowsPlusItsYieldOverThePlant) {
    RowAtLevel("Orange", 3);
    LoadFarm();
    ASSERT_TRUE(SeedAndRipen(*this, "Orange"));
    EXPECT_FALSE(Shown("Orange/harvestGain"));
    Tap("Orange/correctSign");
    EXPECT_TRUE(Shown("Orange/harvestGain"));
    EXPECT_EQ(TextOf("Orange/harvestGain"), "+3");
    EXPECT_FALSE(Shown("Blueberry/harvestGain"));
    s.Wait(1.6f);
    EXPECT_FALSE(Shown("Orange/harvestGain"));
}

struct GrowthCase {
    int level;
    float realSeconds;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then name the level instead of dumping bytes.
inline void PrintTo(const GrowthCase& c, std::ostream* os) { *os << "level " << c.level; }
struct GrowthTime : FarmFixture, ::testing::WithParamInterface<GrowthCase> {};

// Growth runs at six nominal seconds per real second, so level 3 needs 30 / 6 = 5 seconds.
// Counting single frames measures this to a sixtieth of a second.
TEST_P(GrowthTime, TenNominalSecondsPerLevelAtSixTimesSpeed) {
    const GrowthCase c = GetParam();
    RowAtLevel("Orange", c.level);
    LoadFarm();
    Tap("Orange/seedButton");
    int frames = 0;
    // The cap of 40 seconds lies above the longest case, 25 seconds, so a plant that never ripens
    // fails the check below instead of hanging the test.
    while (!Shown("Orange/correctSign") && frames < 60 * 40) {
        s.Frames(1);
        ++frames;
    }
    // Ripe one fixed step (0.02 s) after the bar is full.
    EXPECT_NEAR(frames / 60.f, c.realSeconds, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Levels, GrowthTime,
                         ::testing::Values(GrowthCase{1, 10.f / 6}, GrowthCase{3, 30.f / 6},
                                           GrowthCase{15, 150.f / 6}));

TEST_F(RowTest, TimerShowsFlooredMinutesAndSecondsWithTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 149.88 splits into 2 minutes and 29.88 seconds, and both parts are floored. Flooring goes
    // towards minus infinity, so -0.01 gives -1 for minutes and for seconds.
    for (Case c : {Case{0, "00:00"}, Case{8.99f, "00:08"}, Case{9.88f, "00:09"}, Case{59.99f, "00:59"},
                   Case{65.2f, "01:05"}, Case{149.88f, "02:29"}, Case{600, "10:00"}, Case{-0.01f, "-01:-01"}})
        EXPECT_EQ(FormatGrowthTime(c.seconds), c.text) << c.seconds;

    RowAtLevel("Orange", 15);
    LoadFarm();
    Tap("Orange/seedButton");
    EXPECT_EQ(TextOf("Orange/timeText"), "");  // until the first growth step
    s.Frames(2);
    // Only the first steps of 150 nominal seconds are gone, so the text is just under 02:30. The
    // last digit is left out because it depends on the exact step.
    EXPECT_EQ(TextOf("Orange/timeText").substr(0, 4), "02:2");
    s.Wait(10);  // 60 nominal seconds gone
    // Ten real seconds take off 60 nominal ones, leaving a little under 90, so the minutes must
    // read 01.
    EXPECT_EQ(TextOf("Orange/timeText").substr(0, 3), "01:");
}

TEST_F(RowTest, StagePictureFollowsTheSeventhsOfTheGrowth) {
    struct Case {
        float v;
        // The picture shown before the call. It decides the result only when v sits exactly on an
        // inner or final boundary: at v = 10 a row showing 0 stays at 0 and a row showing 4 stays
        // at 4, while 10.01 gives 1 whatever was shown.
        int current;
        int expected;
    };
    // T = 70: the boundaries are 10, 20, ..., 60 and 70.
    for (Case c : {Case{0, 3, 0}, Case{9.99f, 3, 0}, Case{10, 0, 0}, Case{10, 4, 4}, Case{10.01f, 0, 1}, Case{30, 2, 2},
                   Case{30.5f, 2, 3}, Case{59.9f, 4, 5}, Case{60, 5, 5}, Case{69.9f, 5, 6}, Case{70, 6, 6}})
        EXPECT_EQ(StagePicture(c.v, 70, c.current), c.expected) << c.v << " from " << c.current;

    // On the farm the pictures rise one by one and the ripe plant shows picture 7.
    RowAtLevel("Orange", 2);
    LoadFarm();
    Tap("Orange/seedButton");
    std::vector<int> seen;
    while (!Shown("Orange/correctSign") && seen.size() < 1000) {
        int p = Row("Orange")->PictureIndex();
        // Records changes only. Level 2 grows for about 3.3 seconds, so each of the seven stages
        // lasts many frames and sampling once per frame cannot miss one.
        if (seen.empty() || seen.back() != p) seen.push_back(p);
        s.Frames(1);
    }
    // The loop ends when the ripe mark appears, before that frame's picture is recorded, so it is
    // added here. Picture 7 showing up before the mark would be listed twice and fail the
    // comparison.
    seen.push_back(Row("Orange")->PictureIndex());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

struct LevelCase {
    int level;
    const char* upgradeText;
    bool upgradable;
};
inline void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }
struct LevelKeys : FarmFixture, ::testing::WithParamInterface<LevelCase> {};

// The save keys alone set the labels. Seed and mini-booster prices stay at 2 and 1 at each tested
// level, while the upgrade costs ten times the level. At level 15 the key holds 150, but the label
// must say Max and the button must be locked.
TEST_P(LevelKeys, DriveTheLabelsPricesAndUpgradeButton) {
    const LevelCase c = GetParam();
    RowAtLevel("Lemon", c.level);
    LoadFarm();
    PlantManager* row = Row("Lemon");
    EXPECT_EQ(TextOf("Lemon/levelText"), std::to_string(c.level));
    EXPECT_EQ(TextOf("Lemon/fruitCanGaveText"), std::to_string(c.level));
    EXPECT_EQ(row->fruitCanGive, c.level);
    EXPECT_FLOAT_EQ(row->time, 10.f * c.level);
    EXPECT_EQ(TextOf("Lemon/seedPriceTxt"), "2$");
    EXPECT_EQ(TextOf("Lemon/boostPriceTxt"), "1$");
    EXPECT_EQ(TextOf("Lemon/upgradePriceTxt"), c.upgradeText);
    EXPECT_EQ(TextOf("Lemon/floatingSeedMoney"), "2$");
    EXPECT_EQ(Interactable("Lemon/upgradeButton"), c.upgradable);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelKeys,
                         ::testing::Values(LevelCase{1, "10$", true}, LevelCase{2, "20$", true},
                                           LevelCase{14, "140$", true}, LevelCase{15, "Max", false}));

TEST_F(RowTest, FreshKeysReadAsLevelOne) {
    auto& p = s.prefs();
    p.SetInt(state::key::Money, 30);  // no row key written at all
    LoadFarm();
    PlantManager* row = Row("Watermelon");
    EXPECT_EQ(row->level, 1);
    EXPECT_EQ(row->fruitCanGive, 1);
    EXPECT_FLOAT_EQ(row->time, 10.f);
    EXPECT_EQ(row->seedPrice, 2);
    EXPECT_EQ(row->boostPrice, 1);
    EXPECT_EQ(row->upgradePrice, 10);
    // The level 1 values are defaults used while reading. Loading the farm must not write them
    // back to the save.
    EXPECT_FALSE(p.HasKey(state::LvlKey(state::Fruit::Watermelon)));
}

TEST_F(RowTest, UpgradeIsTwoPhaseAndMovesAllFourKeysTogether) {
    s.prefs().SetInt(state::key::Money, 100);
    LoadFarm();
    Tap("Orange/upgradeButton");
    EXPECT_FALSE(Interactable("Orange/seedButton"));
    EXPECT_FALSE(Interactable("Orange/upgradeButton"));
    EXPECT_TRUE(Shown("Orange/upgradeAnim"));
    EXPECT_EQ(Int(state::key::Money), 100);  // not yet
    s.Wait(0.45f);
    // Checked just before and just after the half-second mark, which pins the delay of the
    // deduction to a window of a tenth of a second.
    EXPECT_EQ(Int(state::key::Money), 100);
    s.Wait(0.1f);
    EXPECT_EQ(Int(state::key::Money), 90);
    EXPECT_EQ(TextOf("moneyUi"), "90");
    EXPECT_EQ(Int(state::LvlKey(state::Fruit::Orange)), 2);
    EXPECT_EQ(Int(state::GiveKey(state::Fruit::Orange)), 2);
    EXPECT_FLOAT_EQ(s.prefs().GetFloat(state::TimeKey(state::Fruit::Orange), 0), 20.f);
    EXPECT_EQ(Int(state::UpgradeKey(state::Fruit::Orange)), 20);
    EXPECT_EQ(TextOf("Orange/levelText"), "2");
    EXPECT_EQ(TextOf("Orange/upgradePriceTxt"), "20$");
    EXPECT_EQ(TextOf("Orange/floatingUpgradeMoney"), "20$");
    // The purchase is done but the animation is still running, so a second upgrade must not be
    // possible yet, although the money would allow it.
    EXPECT_FALSE(Interactable("Orange/upgradeButton"));
    s.Wait(1.8f);  // 2.3 s after the tap
    EXPECT_FALSE(Shown("Orange/upgradeAnim"));
    EXPECT_TRUE(Interactable("Orange/seedButton"));
    EXPECT_TRUE(Interactable("Orange/upgradeButton"));
    EXPECT_GE(Count(Sounds(), "upgrade"), 1);
}

// The upgrade is accepted with 10 dollars, but only 4 are left when the price of 10 is taken. The
// result is 0 and not -6, and the level still rises because the purchase was already accepted.
TEST_F(RowTest, DeductionsReadTheMoneyAfreshAndStopAtZero) {
    s.prefs().SetInt(state::key::Money, 10);
    LoadFarm();
    Tap("Orange/upgradeButton");
    s.prefs().SetInt(state::key::Money, 4);  // spent elsewhere before the delayed deduction
    s.Wait(0.6f);
    EXPECT_EQ(Int(state::key::Money), 0);
    EXPECT_EQ(TextOf("moneyUi"), "0");
    EXPECT_EQ(Int(state::LvlKey(state::Fruit::Orange)), 2);
}

TEST_F(RowTest, LevelFifteenStaysMaxAfterUpgradeHarvestAndReload) {
    s.prefs().SetInt(state::key::Money, 1000);
    s.prefs().SetInt(state::key::Storage, 100);
    RowAtLevel("Orange", 14);
    LoadFarm();
    Tap("Orange/upgradeButton");
    s.Wait(2.5f);
    EXPECT_EQ(Int(state::LvlKey(state::Fruit::Orange)), 15);
    EXPECT_EQ(TextOf("Orange/upgradePriceTxt"), "Max");
    EXPECT_FALSE(Interactable("Orange/upgradeButton"));
    ASSERT_TRUE(SeedAndRipen(*this));
    Tap("Orange/correctSign");
    // Fifteen fruits leave at 0.2 second intervals, which takes 3 seconds; the extra half second
    // lets the row return to idle.
    s.Wait(15 * 0.2f + 0.5f);
    EXPECT_EQ(Int(state::HarvestKey(state::Fruit::Orange)), 15);
    EXPECT_TRUE(Interactable("Orange/seedButton"));
    EXPECT_FALSE(Interactable("Orange/upgradeButton"));
    EXPECT_EQ(TextOf("Orange/upgradePriceTxt"), "Max");
    // Loading again drops the state of the old row, so Max now has to come from the saved keys
    // alone.
    LoadFarm();
    EXPECT_EQ(TextOf("Orange/upgradePriceTxt"), "Max");
    EXPECT_FALSE(Interactable("Orange/upgradeButton"));
}

TEST_F(RowTest, HarvestFliesOneFruitPerFifthOfASecond) {
    RowAtLevel("Orange", 4);
    LoadFarm();
    ASSERT_TRUE(SeedAndRipen(*this));
    Sounds();
    Tap("Orange/correctSign");
    // The stock is credited at once, the basket count catches up fruit by fruit.
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), 9);
    // The save already holds 9 oranges while the label still shows the 5 from before the harvest.
    // The slider is one ahead because the first fruit counts as soon as it is launched.
    EXPECT_EQ(TextOf("cOrange"), "5");
    EXPECT_EQ(TextOf("basketPanel/sliderText"), "16/30");
    EXPECT_EQ(s.engine().FindObjectsOfType<FloatingFruit>().size(), 1u);
    s.Wait(0.5f);
    // Fruits start at 0, 0.2 and 0.4 seconds, so three are counted: 15 + 3 = 18. The fourth starts
    // at 0.6 seconds and gives the 19 checked next.
    EXPECT_EQ(TextOf("basketPanel/sliderText"), "18/30");
    s.Wait(0.5f);
    EXPECT_EQ(TextOf("basketPanel/sliderText"), "19/30");
    EXPECT_EQ(TextOf("cOrange"), "9");
}

struct ShortCase {
    const char* button;
    const char* label;
    int money;
    bool buttonSound;
    // Points at the flag that stays true while the price blinks, so one test body can follow
    // either seedRed or upgradeRed.
    bool PlantManager::*running;
};
inline void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.button << " with " << c.money; }
struct ShortOfMoney : FarmFixture, ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortOfMoney, BlinksThePriceAndChangesNothingElse) {
    const ShortCase c = GetParam();
    s.prefs().SetInt(state::key::Money, c.money);
    LoadFarm();
    Sounds();
    Tap(std::string("Orange/") + c.button);
    PlantManager* row = Row("Orange");
    EXPECT_TRUE(row->*c.running);
    EXPECT_FALSE(row->isSeed);
    EXPECT_TRUE(Interactable("Orange/seedButton"));
    // The list was emptied just before the tap, so this counts that tap alone. A refused seeding
    // clicks, a refused upgrade is silent.
    EXPECT_EQ(Count(Sounds(), "button"), c.buttonSound ? 1 : 0);
    auto* label = Get<eng::Text>(std::string("Orange/") + c.label);
    // Grows in white, turns red at the top, shrinks back and ends white.
    bool sawRed = false;
    float top = 0;
    // WaitUntil serves as a sampler here: its condition runs on each poll, remembers whether red
    // was seen and the largest scale, and ends the wait when the blink flag drops.
    WaitUntil(
        [&] {
            sawRed = sawRed || label->color == row->red;
            top = std::max(top, label->gameObject->transform.localScale().x);
            return !(row->*c.running);
        },
        3);
    EXPECT_TRUE(sawRed);
    EXPECT_NEAR(top, 1.15f, 0.011f);
    EXPECT_FALSE(row->*c.running);
    EXPECT_TRUE(label->color == row->white);
    // The last shrinking step may end slightly below full size, so a small shortfall is accepted
    // but no size above 1.
    EXPECT_LE(label->gameObject->transform.localScale().x, 1.f);
    EXPECT_GT(label->gameObject->transform.localScale().x, 0.98f);
    // Seeding and upgrading take their money with a delay. Waiting here makes a deduction that
    // wrongly followed the refusal visible.
    s.Wait(0.5f);
    EXPECT_EQ(Int(state::key::Money), c.money);
    // -1 is what Int returns for a key that was never written, so the refused tap has not created
    // the level key either.
    EXPECT_EQ(Int(state::LvlKey(state::Fruit::Orange)), -1);
}

// Each case is one dollar short: 1 against the seed price of 2, and 9 against the first upgrade
// price of 10.
INSTANTIATE_TEST_SUITE_P(Buttons, ShortOfMoney,
                         ::testing::Values(ShortCase{"seedButton", "seedPriceTxt", 1, true, &PlantManager::seedRed},
                                           ShortCase{"upgradeButton", "upgradePriceTxt", 9, false,
                                                     &PlantManager::upgradeRed}));

TEST_F(RowTest, MoneyOfExactlyThePriceIsEnough) {
    s.prefs().SetInt(state::key::Money, 2);
    LoadFarm();
    Tap("Orange/seedButton");
    EXPECT_TRUE(Row("Orange")->isSeed);
    // The row counts as seeded at once, but the price is taken a moment later, so the money is
    // read only after this wait.
    s.Wait(0.3f);
    EXPECT_EQ(Int(state::key::Money), 0);
    // The mini-booster now lacks its dollar: it blinks without a sound and takes nothing.
    Sounds();
    Tap("Orange/boostButton");
    EXPECT_TRUE(Row("Orange")->boostRed);
    EXPECT_EQ(Count(Sounds(), "boost"), 0);
    EXPECT_EQ(Int(state::key::Money), 0);
}

// Level 15 has 150 nominal seconds and only about 6 are gone after one second, so the full 10 can
// be added without reaching the end of the bar.
TEST_F(RowTest, MiniBoosterTakesTenNominalSecondsAndADollar) {
    RowAtLevel("Orange", 15);
    LoadFarm();
    Tap("Orange/seedButton");
    s.Wait(1);
    PlantManager* row = Row("Orange");
    auto* slider = Get<eng::Slider>("Orange/slider");
    float before = slider->value();
    // Growth is held twice, in the row's slider and in the farm clock. The boost must advance both
    // by the same amount or they would drift apart.
    float clockBefore = Clock()->Of(state::Fruit::Orange).value;
    int moneyBefore = Int(state::key::Money);
    Tap("Orange/boostButton");
    EXPECT_FALSE(Interactable("Orange/boostButton"));
    EXPECT_TRUE(Shown("Orange/boostingAnim"));
    // Two frames of growth passed during the tap as well.
    EXPECT_NEAR(slider->value() - before, 10.f, 0.5f);
    // Two frames add about 2 / 60 * 6 = 0.2 nominal seconds to the boost, well within the
    // tolerance of 0.5.
    EXPECT_NEAR(Clock()->Of(state::Fruit::Orange).value - clockBefore, 10.f, 0.5f);
    // temptime is the time still to go, so it must always complement the slider to the full 150.
    EXPECT_NEAR(row->temptime, 150.f - slider->value(), 0.01f);
    s.Wait(0.25f);
    EXPECT_EQ(Int(state::key::Money), moneyBefore - 1);
    EXPECT_FALSE(Shown("Orange/boostingAnim"));
    EXPECT_TRUE(Interactable("Orange/boostButton"));
}

TEST_F(RowTest, MiniBoosterWithLessThanTenSecondsLeftRipensAtTheNextStep) {
    LoadFarm();
    Tap("Orange/seedButton");
    // Six frames are a tenth of a second, or about 0.6 nominal seconds, so roughly 9.4 remain and
    // a boost of 10 goes past the end.
    s.Frames(6);
    Tap("Orange/boostButton");
    auto* slider = Get<eng::Slider>("Orange/slider");
    // The surplus is cut off at the end of the bar. Ripening itself belongs to the next fixed
    // step, which is why the mark is not there yet.
    EXPECT_FLOAT_EQ(slider->value(), slider->maxValue);
    EXPECT_FALSE(Shown("Orange/correctSign"));
    s.Frames(2);  // at least one fixed step
    EXPECT_TRUE(Shown("Orange/correctSign"));
    EXPECT_EQ(TextOf("Orange/timeText"), "Completed");
    // A ripe plant that waits for its harvest has stopped advancing but is still in process; the
    // second flag tells it apart from an idle row.
    EXPECT_FALSE(Clock()->Of(state::Fruit::Orange).advancing);
    EXPECT_TRUE(Clock()->Of(state::Fruit::Orange).inProcess);
    s.Wait(0.3f);
    // The ripe mark keeps the mini-booster locked after its reset.
    EXPECT_FALSE(Interactable("Orange/boostButton"));
}

TEST_F(RowTest, FullBasketRefusesTheHarvestForTwoSeconds) {
    LoadFarm();
    ASSERT_TRUE(SeedAndRipen(*this));
    // 5 oranges, 5 blueberries and 20 lemons fill the 30 places. The key is written after loading,
    // so the harvest has to read the stock at the moment of the tap.
    s.prefs().SetInt(state::StockKey(state::Fruit::Lemon), 20);  // 30 of 30
    Sounds();
    Tap("Orange/correctSign");
    auto* basketText = Get<eng::Text>("basketText");
    EXPECT_EQ(Count(Sounds(), "warning"), 1);
    EXPECT_TRUE(Shown("Orange/Xsign"));
    EXPECT_TRUE(Shown("Orange/correctSign"));
    EXPECT_TRUE(basketText->color == Row("Orange")->black);
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), 5);
    // The refusal must leave the crop as it was: still in process, still marked ripe, with nothing
    // added to the stock.
    EXPECT_TRUE(Clock()->Of(state::Fruit::Orange).inProcess);
    // Taps during the warning are ignored.
    s.Wait(1);
    Tap("Orange/correctSign");
    EXPECT_EQ(Count(Sounds(), "warning"), 0);
    float top = 0;
    WaitUntil(
        [&] {
            // Sampled only while the sign is visible, because its scale is back at 1 once it is
            // hidden.
            if (Shown("Orange/Xsign")) top = std::max(top, Obj("Orange/Xsign")->transform.localScale().x);
            return !Shown("Orange/Xsign");
        },
        2);
    EXPECT_NEAR(top, 1.2f, 0.011f);
    EXPECT_FALSE(Shown("Orange/Xsign"));
    EXPECT_FLOAT_EQ(Obj("Orange/Xsign")->transform.localScale().x, 1.f);
    EXPECT_TRUE(basketText->color == Row("Orange")->white);
    EXPECT_TRUE(Shown("Orange/correctSign"));
    // The basket is still full, so this tap must be refused again. One new warning shows that the
    // row listens once more.
    Tap("Orange/correctSign");
    EXPECT_EQ(Count(Sounds(), "warning"), 1);
}

struct FreeCase {
    int stockLemon;  // with 5 oranges and 5 blueberries in a basket of 30
    bool accepted;
};
inline void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.stockLemon << " lemons"; }
struct FreePlaces : FarmFixture, ::testing::WithParamInterface<FreeCase> {};

// A level-3 row gives 3 fruits.
TEST_P(FreePlaces, ExactlyEnoughAcceptTheHarvest) {
    const FreeCase c = GetParam();
    RowAtLevel("Orange", 3);
    LoadFarm();
    ASSERT_TRUE(SeedAndRipen(*this));
    // With 17 lemons the basket holds 27, and 27 + 3 = 30 just fits. With 18 it holds 28 and the
    // harvest would need 31 places, so it is refused as a whole and no part of it is credited.
    s.prefs().SetInt(state::StockKey(state::Fruit::Lemon), c.stockLemon);
    Tap("Orange/correctSign");
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), c.accepted ? 8 : 5);
    EXPECT_EQ(Shown("Orange/correctSign"), !c.accepted);
    EXPECT_EQ(Shown("Orange/Xsign"), !c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Table, FreePlaces, ::testing::Values(FreeCase{17, true}, FreeCase{18, false}));

TEST_F(RowTest, RipeMarkPulsesBetweenOneAndOneFifteenUntilTheHarvest) {
    LoadFarm();
    ASSERT_TRUE(SeedAndRipen(*this));
    eng::GameObject* mark = Obj("Orange/correctSign");
    // Starting values outside the pulse range, so the first sample replaces both.
    float lo = 10, hi = 0;
    // 120 frames are two seconds, time enough for the pulse to reach both ends of its range.
    for (int i = 0; i < 120; ++i) {
        s.Frames(1);
        lo = std::min(lo, mark->transform.localScale().x);
        hi = std::max(hi, mark->transform.localScale().x);
    }
    EXPECT_NEAR(hi, 1.15f, 0.011f);
    EXPECT_NEAR(lo, 1.0f, 0.011f);
    Tap("Orange/correctSign");
    // The harvest must end the pulse as well as hide the mark.
    EXPECT_FALSE(Row("Orange")->scaleAnim);
}

TEST_F(RowTest, LevelFlashGrowsTurnsGreenAndEndsWhite) {
    s.prefs().SetInt(state::key::Money, 50);
    LoadFarm();
    auto* level = Get<eng::Text>("Orange/levelText");
    auto* give = Get<eng::Text>("Orange/fruitCanGaveText");
    // Taken before the tap, as the resting place the label has to return to after the flash.
    float x0 = level->gameObject->transform.localPosition().x;
    PlantManager* row = Row("Orange");
    Tap("Orange/upgradeButton");
    bool green = false;
    float top = 0;
    WaitUntil(
        [&] {
            // Both labels must be green in the same frame; turning green one after the other does
            // not count.
            green = green || (level->color == row->green && give->color == row->green);
            top = std::max(top, level->gameObject->transform.localScale().x);
            return !row->scaleLvlAndFcg;
        },
        3);
    EXPECT_TRUE(green);
    EXPECT_NEAR(top, 1.2f, 0.01f);
    EXPECT_TRUE(level->color == row->white);
    EXPECT_TRUE(give->color == row->white);
    EXPECT_LE(level->gameObject->transform.localScale().x, 1.f);
    // A shift left over from the flash would add up with each upgrade, so the label must end
    // within 0.02 of where it began.
    EXPECT_NEAR(level->gameObject->transform.localPosition().x, x0, 0.02f);
}

}  // namespace
}  // namespace farmtest
