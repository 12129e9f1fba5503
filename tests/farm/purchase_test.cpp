// Farm purchases are checked at the tap and charged a moment later: each charge is its own,
// money already promised is not spent twice, and leaving the farm pays what is owed.
#include <ostream>

#include "farm_fixture.h"
#include "state/keys.h"
#include "support/temp_dir.h"

namespace farmtest {
namespace {

using PurchaseTest = FarmFixture;

// The price a floating label shows the player: the one text under it that is drawn.
std::string ShownPrice(eng::GameObject* label) {
    // Depth-first walk with an explicit stack. An inactive object drops its whole subtree, and a
    // text counts only with some alpha and some letters. Any count but one gives a marker such as
    // "<2 texts drawn>", which matches no price and puts the count in the failure message.
    std::string shown;
    int drawn = 0;
    std::vector<eng::GameObject*> todo{label};
    while (!todo.empty()) {
        eng::GameObject* o = todo.back();
        todo.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (auto* t = o->GetComponent<eng::Text>(); t && t->color.a > 0 && !t->text.empty()) {
            shown = t->text;
            ++drawn;
        }
        for (eng::GameObject* c : o->transform.children()) todo.push_back(c);
    }
    return drawn == 1 ? shown : "<" + std::to_string(drawn) + " texts drawn>";
}

// Both taps land before either price is taken. The seed costs 2 and the boost its saved 5, so 23
// is left only if the second tap neither replaces nor repeats the first charge.
TEST_F(PurchaseTest, EachPurchaseIsChargedItsOwnPrice) {
    s.prefs().SetInt(state::key::Money, 30);
    s.prefs().SetInt(state::BoostKey(state::Fruit::Orange), 5);
    RowAtLevel("Orange", 15);
    LoadFarm();
    Tap("Orange/seedButton");
    Tap("Orange/boostButton");  // before the seed is charged
    s.Wait(0.5f);
    EXPECT_EQ(Int(state::key::Money), 30 - 2 - 5);
    EXPECT_EQ(TextOf("moneyUi"), "23");
}

struct PromiseCase {
    const char* name;
    int money;
    const char* first;
    const char* second;
    bool secondGoesThrough;
    int moneyAfter;
};
// googletest prints a parameter through this, so a failure names its case instead of dumping
// bytes.
void PrintTo(const PromiseCase& c, std::ostream* os) { *os << c.name; }
struct PromisedMoney : FarmFixture, ::testing::WithParamInterface<PromiseCase> {};

TEST_P(PromisedMoney, CountsAgainstTheNextCheck) {
    const PromiseCase c = GetParam();
    s.prefs().SetInt(state::key::Money, c.money);
    LoadFarm();
    const std::string second = c.second;
    // Pulled before the first purchase, so that nothing comes between the two purchase taps.
    if (second == "UpgradeStorage") Tap("PullBasket");
    Tap(c.first);
    Tap(c.second);  // within the first purchase's delay
    s.Wait(1);
    EXPECT_EQ(Int(state::key::Money), c.moneyAfter);
    const bool upgradedOrange = std::string(c.first) == "Orange/upgradeButton";
    EXPECT_EQ(Int(state::LvlKey(state::Fruit::Orange), 1), upgradedOrange ? 2 : 1);
    if (second == "Blueberry/seedButton") {
        // The row may still be growing or already ripe after the wait, so either state counts as
        // planted. A refused seed must leave neither, and no running clock.
        EXPECT_EQ(Row("Blueberry")->isSeed || Shown("Blueberry/correctSign"), c.secondGoesThrough);
        EXPECT_EQ(Clock()->InProcess("Blueberry"), c.secondGoesThrough);
    } else {
        // The default of 30 stands for a capacity never written; a paid upgrade makes it 40.
        EXPECT_EQ(Int(state::key::Storage, 30), c.secondGoesThrough ? 40 : 30);
    }
}

// Each pair sits on both sides of the limit. An upgrade at 10 leaves nothing of 10 dollars for the
// seed at 2, but 12 covers both exactly. A seed leaves 38 of 40, too little for the basket at 40,
// while 42 ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PromisedMoney,
    ::testing::Values(
        PromiseCase{"UpgradeThenSeedWithTen", 10, "Orange/upgradeButton", "Blueberry/seedButton", false, 0},
        PromiseCase{"UpgradeThenSeedWithTwelve", 12, "Orange/upgradeButton", "Blueberry/seedButton", true, 0},
        PromiseCase{"SeedThenBasketWithForty", 40, "Orange/seedButton", "UpgradeStorage", false, 38},
        PromiseCase{"SeedThenBasketWithFortyTwo", 42, "Orange/seedButton", "UpgradeStorage", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    const char* button;
    int moneyAfter;
    int orangeLevel;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
struct LeavingTheFarm : FarmFixture, ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheFarm, PaysWhatWasBoughtOnce) {
    const LeaveCase c = GetParam();
    s.prefs().SetInt(state::key::Money, 60);
    RowAtLevel("Orange", 5);  // a growth of 50 nominal seconds, an upgrade at 50 dollars
    LoadFarm();
    // The booster is tried on a growing plant, so a seed is bought first. Its charge must have
    // landed (58) before the money is put back to 60; otherwise those 2 dollars would mix with the
    // booster's 1.
    if (std::string(c.button) == "boostButton") {
        Tap("Orange/seedButton");
        s.Wait(0.3f);
        ASSERT_EQ(Int(state::key::Money), 58);
        s.prefs().SetInt(state::key::Money, 60);
    }
    Tap(std::string("Orange/") + c.button);
    // Loaded with no wait after the tap, so the charge is still pending when the farm is left.
    ASSERT_TRUE(s.Load(3));
    EXPECT_EQ(Int(state::key::Money), c.moneyAfter);
    EXPECT_EQ(Int(state::LvlKey(state::Fruit::Orange)), c.orangeLevel);
    // An upgrade is more than its price: leaving must also write the yield, growth time and next
    // price of level 6, or the player would have paid 50 for a half-upgraded row.
    if (c.orangeLevel == 6) {
        EXPECT_EQ(Int(state::GiveKey(state::Fruit::Orange)), 6);
        EXPECT_FLOAT_EQ(s.prefs().GetFloat(state::TimeKey(state::Fruit::Orange), 0), 60.f);
        EXPECT_EQ(Int(state::UpgradeKey(state::Fruit::Orange)), 60);
    }
    // Nothing is charged a second time later on.
    s.Wait(3);
    EXPECT_EQ(Int(state::key::Money), c.moneyAfter);
    EXPECT_EQ(Int(state::LvlKey(state::Fruit::Orange)), c.orangeLevel);
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingTheFarm,
                         ::testing::Values(LeaveCase{"Seed", "seedButton", 58, 5},
                                           LeaveCase{"MiniBooster", "boostButton", 59, 5},
                                           LeaveCase{"Upgrade", "upgradeButton", 10, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PurchaseOnQuit, AnUpgradeTappedJustBeforeQuittingIsPaidAndKept) {
    testsupport::TempDir dir;
    const std::string path = dir.File("farm_quit_upgrade.db");
    {
        pulpora::Session first({.savePath = path});
        first.prefs().SetInt(state::key::Money, 30);
        first.prefs().SetInt(state::key::Tutorialfarm, 1);  // past the farm tutorial's locks
        ASSERT_TRUE(first.Load(2));
        ASSERT_TRUE(first.Tap("Orange/upgradeButton"));
    }  // the game ends before the charge is due
    pulpora::Session second({.savePath = path});
    // Read before any scene is loaded, so the values come from what the first session left in the
    // file. The default of -1 keeps a missing key from passing as a real value.
    EXPECT_EQ(second.prefs().GetInt(state::key::Money, -1), 20);
    EXPECT_EQ(second.prefs().GetInt(state::LvlKey(state::Fruit::Orange), -1), 2);
}

TEST_F(PurchaseTest, TheFloatingUpgradePriceIsThePricePaidForItsWholeFlight) {
    s.prefs().SetInt(state::key::Money, 100);
    LoadFarm();
    eng::GameObject* label = Obj("Orange/floatingUpgradeMoney");
    Tap("Orange/upgradeButton");
    int frames = 0;
    while (label->activeInHierarchy() && frames < 180) {
        // The upgrade raises the next price to 20$ while the label is still flying, so a label
        // that followed the row's current price would fail partway.
        ASSERT_EQ(ShownPrice(label), "10$") << "frame " << frames;
        s.Frames(1);
        ++frames;
    }
    // This also catches a label that never appeared, for which the loop above would have checked
    // nothing.
    EXPECT_GT(frames, 40);  // the flight outlasts the charge at 0.5 s
    EXPECT_EQ(Int(state::key::Money), 90);
    // The next upgrade flies its own price.
    s.Wait(2);
    Tap("Orange/upgradeButton");
    s.Frames(1);
    EXPECT_EQ(ShownPrice(label), "20$");
}

}  // namespace
}  // namespace farmtest
