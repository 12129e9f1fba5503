// The basket: stock labels, fill bar and its colours, the capacity upgrade, the locks,
// the flying fruits and the booster indicator.
#include <ostream>

#include "farm/floating_fruit.h"
#include "farm_fixture.h"
#include "scenes/scene_kit.h"
#include "state/keys.h"

namespace farmtest {
namespace {

using BasketTest = FarmFixture;

// The expected colour is a pointer to a FarmManager member, so the test reads it from the manager
// of the loaded scene and the table holds no colour values of its own.
struct ColourCase {
    int total;
    int capacity;
    eng::Color FarmManager::*colour;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case as "22/30". Without
// it the parameter would be printed as raw bytes.
inline void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.total << "/" << c.capacity; }
// FarmFixture already brings testing::Test, so only the parameter interface is added.
// TestWithParam would bring in testing::Test a second time.
struct BasketColour : FarmFixture, ::testing::WithParamInterface<ColourCase> {};

TEST_P(BasketColour, FollowsTheShareOfTheCapacity) {
    const ColourCase c = GetParam();
    // A missing key for these three fruits reads as 5, which would add 15 to the total. Writing
    // zeros leaves Grape as the one key that carries c.total. The keys are set before LoadFarm so
    // that the scene starts from them.
    s.prefs().SetInt(state::StockKey(state::Fruit::Orange), 0);
    s.prefs().SetInt(state::StockKey(state::Fruit::Blueberry), 0);
    s.prefs().SetInt(state::StockKey(state::Fruit::Lemon), 0);
    s.prefs().SetInt(state::StockKey(state::Fruit::Grape), c.total);
    s.prefs().SetInt(state::key::Storage, c.capacity);
    LoadFarm();
    auto* fm = s.engine().FindObjectOfType<FarmManager>();
    EXPECT_EQ(TextOf("basketPanel/sliderText"), std::to_string(c.total) + "/" + std::to_string(c.capacity));
    // The member pointer is applied to the live manager here, so a changed shade of green does not
    // break the test, while a wrong choice of colour does.
    EXPECT_TRUE(Get<eng::Image>("basketPanel/sliderFill")->color == fm->*c.colour);
    EXPECT_FLOAT_EQ(Get<eng::Slider>("basketPanel/slider")->maxValue, c.capacity);
    EXPECT_EQ(fm->fruitsInStorage, c.total);
}

// The rows sit on both sides of each change of colour. 22/30 (0.733) is green and 30/40 (0.75) is
// orange; 26/30 (0.867) is orange and 35/40 (0.875) is red. Two capacities are used so that a
// limit written as a fixed number of fruits would fail.
INSTANTIATE_TEST_SUITE_P(
    Table, BasketColour,
    ::testing::Values(ColourCase{0, 30, &FarmManager::green}, ColourCase{22, 30, &FarmManager::green},
                      ColourCase{23, 30, &FarmManager::orange}, ColourCase{26, 30, &FarmManager::orange},
                      ColourCase{27, 30, &FarmManager::red}, ColourCase{30, 30, &FarmManager::red},
                      ColourCase{29, 40, &FarmManager::green}, ColourCase{30, 40, &FarmManager::orange},
                      ColourCase{35, 40, &FarmManager::red}));

// A save without the first run.
using FreshFarm = testsupport::SceneFixture;

// Grape is the one stock key this test writes. The other labels must come from the defaults used
// when a key is missing, which is why the fixture without a finished first run is used.
TEST_F(FreshFarm, StockLabelsShowTheKeysWithTheirDefaults) {
    // The three first fruits read as 5, money as 30.
    s.prefs().SetInt(state::StockKey(state::Fruit::Grape), 3);
    Load(state::SceneIndex::Farm);
    const std::pair<const char*, const char*> expected[] = {
        {"cOrange", "5"}, {"cBlueberry", "5"},   {"cLemon", "5"}, {"cCranberry", "0"},
        {"cGrape", "3"},  {"cPomegranate", "0"}, {"cAcai", "0"},  {"cWatermelon", "0"}};
    for (auto [key, text] : expected) EXPECT_EQ(TextOf(key), text) << key;
    // The total counts the defaults too: 5 + 5 + 5 + 3 = 18, out of the starting capacity of 30.
    EXPECT_EQ(TextOf("basketPanel/sliderText"), "18/30");
    EXPECT_EQ(TextOf("moneyUi"), "30");
}

// Money equal to the price must be enough, so this covers the boundary of the price check: 40 - 40
// = 0. The test then follows the upgrade through its two stages, the saved keys at once and the
// labels after a delay.
TEST_F(BasketTest, UpgradeWithExactlyFortyLeavesZero) {
    s.prefs().SetInt(state::key::Money, 40);
    LoadFarm();
    Tap("PullBasket");
    ASSERT_TRUE(Shown("basketPanel"));
    Tap("UpgradeStorage");
    // Both keys are already final right after the tap, before any time has passed. A reader of the
    // prefs never has to wait for the animation.
    EXPECT_EQ(Int(state::key::Storage), 40);
    EXPECT_EQ(Int(state::key::Money), 0);
    auto* fm = s.engine().FindObjectOfType<FarmManager>();
    EXPECT_TRUE(Get<eng::Text>("moneyUi")->color == fm->red);
    EXPECT_TRUE(Get<eng::Text>("basketPanel/sliderText")->color == fm->black);
    // The button is locked while the upgrade is being applied, and line by line below it is seen
    // to open again once the labels have caught up.
    EXPECT_FALSE(Interactable("UpgradeStorage"));
    EXPECT_EQ(TextOf("moneyUi"), "40");  // shown after the delay
    EXPECT_GE(Count(Sounds(), "basketUpgrade"), 1);
    s.Wait(0.5f);
    EXPECT_EQ(TextOf("moneyUi"), "0");
    EXPECT_TRUE(Get<eng::Text>("moneyUi")->color == fm->white);
    EXPECT_TRUE(Get<eng::Text>("basketPanel/sliderText")->color == fm->white);
    // This test writes no stock, so the 15 fits the three first fruits at their default of 5 each.
    EXPECT_EQ(TextOf("basketPanel/sliderText"), "15/40");
    // The button stays usable with no money left. Being short is answered by the tap itself, with
    // a warning sound, and not by disabling the button.
    EXPECT_TRUE(Interactable("UpgradeStorage"));
    EXPECT_EQ(TextOf("upgradePrice"), "40$");
    // Now short of money: a warning and nothing else.
    Sounds();
    // Sounds() hands over what was played since its last call, so the call above empties it and
    // the count below covers this tap alone.
    Tap("UpgradeStorage");
    EXPECT_EQ(Count(Sounds(), "warning"), 1);
    EXPECT_EQ(Int(state::key::Storage), 40);
    EXPECT_EQ(Int(state::key::Money), 0);
}

// UpgradeStorage is called directly because the button is disabled during an upgrade and a tap
// could not reach the manager's own guard. One of the two calls counts: 200 - 40 = 160 and the
// capacity goes from 30 to 40, not 50.
TEST_F(BasketTest, ASecondUpgradeWhileOneIsAppliedIsIgnored) {
    s.prefs().SetInt(state::key::Money, 200);
    LoadFarm();
    auto* fm = s.engine().FindObjectOfType<FarmManager>();
    fm->UpgradeStorage();
    fm->UpgradeStorage();
    EXPECT_EQ(Int(state::key::Storage), 40);
    EXPECT_EQ(Int(state::key::Money), 160);
    // The wait outlasts the delay of the first upgrade, so the guard is open again and the third
    // call takes the capacity from 40 to 50.
    s.Wait(0.6f);
    fm->UpgradeStorage();
    EXPECT_EQ(Int(state::key::Storage), 50);
}

// A capacity of 90 is one step of 10 below the limit, so a single upgrade reaches 100 and shows
// the button in both states.
TEST_F(BasketTest, AtOneHundredTheUpgradeShowsMaxAlsoAfterReloading) {
    s.prefs().SetInt(state::key::Money, 100);
    s.prefs().SetInt(state::key::Storage, 90);
    LoadFarm();
    EXPECT_TRUE(Interactable("UpgradeStorage"));
    Tap("PullBasket");
    Tap("UpgradeStorage");
    s.Wait(0.6f);
    EXPECT_EQ(Int(state::key::Storage), 100);
    EXPECT_EQ(TextOf("upgradePrice"), "Max");
    EXPECT_FALSE(Interactable("UpgradeStorage"));
    // The second load builds the scene from the saved capacity, which shows that "Max" does not
    // depend on the upgrade having just happened.
    LoadFarm();
    EXPECT_EQ(TextOf("upgradePrice"), "Max");
    EXPECT_FALSE(Interactable("UpgradeStorage"));
    EXPECT_EQ(TextOf("basketPanel/sliderText"), "15/100");
}

// The stores are 0 or 1 so that they print as digits. shown[i] belongs to the object "lock"
// followed by i + 1.
struct LockCase {
    int store2, store3, store4;
    bool shown[5];
};
inline void PrintTo(const LockCase& c, std::ostream* os) { *os << "stores " << c.store2 << c.store3 << c.store4; }
struct Locks : FarmFixture, ::testing::WithParamInterface<LockCase> {};

// Locks 1 and 2 go with store 2, lock 3 with store 3, and locks 4 and 5 with store 4.
TEST_P(Locks, CoverTheRowsOfStoresNotOwned) {
    const LockCase c = GetParam();
    // A store that is not owned leaves its key missing instead of writing 0, so the default of the
    // key is tested as well.
    if (c.store2) s.prefs().SetInt(state::StoreOwnedKey(2), 1);
    if (c.store3) s.prefs().SetInt(state::StoreOwnedKey(3), 1);
    if (c.store4) s.prefs().SetInt(state::StoreOwnedKey(4), 1);
    LoadFarm();
    for (int i = 0; i < 5; ++i) {
        const std::string lock = "lock" + std::to_string(i + 1);
        EXPECT_EQ(Shown(lock), c.shown[i]) << lock;
        // This is checked for hidden locks too, so the order does not depend on whether the lock
        // is shown.
        EXPECT_EQ(Get<eng::Text>(lock + "Text")->sortingOrder, 10);
    }
}

// The rows with a single store show that the stores are independent: with store 3 alone, lock 3
// opens while locks 1 and 2 stay.
INSTANTIATE_TEST_SUITE_P(Table, Locks,
                         ::testing::Values(LockCase{0, 0, 0, {true, true, true, true, true}},
                                           LockCase{1, 0, 0, {false, false, true, true, true}},
                                           LockCase{0, 1, 0, {true, true, false, true, true}},
                                           LockCase{0, 0, 1, {true, true, true, false, false}},
                                           LockCase{1, 1, 0, {false, false, false, true, true}},
                                           LockCase{1, 1, 1, {false, false, false, false, false}}));

TEST_F(BasketTest, LockLabelsNameTheStoreToBuy) {
    LoadFarm();
    // The labels hold a carriage return before the line feed, and the comparison is exact, so both
    // characters are part of the expected text.
    EXPECT_EQ(TextOf("lock1Text"), "Buy store 2\r\nin the city");
    EXPECT_EQ(TextOf("lock2Text"), "Buy store 2\r\nin the city");
    EXPECT_EQ(TextOf("lock3Text"), "Buy store 3\r\nin the city");
    EXPECT_EQ(TextOf("lock5Text"), "Buy store 4\r\nin the city");
}

TEST_F(BasketTest, FlyingFruitsReachTheBasketAndMakeItPulse) {
    // Level 3 yields three fruits, which the count of pops at the end relies on.
    RowAtLevel("Orange", 3);
    LoadFarm();
    Tap("Orange/seedButton");
    ASSERT_TRUE(WaitUntil([&] { return Shown("Orange/correctSign"); }, 6));
    Tap("Orange/correctSign");
    eng::GameObject* basket = Obj("basket");
    float top = 0;
    bool arrived = false;
    auto* cam = s.engine().mainCamera();
    // The predicate returns false on purpose: WaitUntil then runs its full 2.5 seconds and serves
    // as a sampler, recording the largest scale of the basket and whether a fruit was seen at its
    // goal.
    WaitUntil(
        [&] {
            top = std::max(top, basket->transform.localScale().x);
            for (FloatingFruit* f : s.engine().FindObjectsOfType<FloatingFruit>()) {
                if (f->GoAhead) continue;
                // Arrived at the point under the basket icon.
                eng::Vec3 at = cam->WorldToScreenPoint(f->transform().position());
                // The fruit lives in the world and the basket on the screen, so the fruit's
                // position is converted first. Both axes must then agree to within one pixel.
                arrived = arrived || (std::abs(at.x - basket->transform.position().x) < 1 &&
                                      std::abs(at.y - basket->transform.position().y) < 1);
            }
            return false;
        },
        2.5f);
    EXPECT_TRUE(arrived);
    // The peak has to be collected during the flight, because by the end the basket is back near
    // scale 1, as the last check shows.
    EXPECT_GE(top, 1.2f);
    EXPECT_TRUE(s.engine().FindObjectsOfType<FloatingFruit>().empty());
    // Three fruits: a pop when each leaves the plant and when each reaches the basket top.
    EXPECT_EQ(Count(Sounds(), "pop"), 6);
    EXPECT_NEAR(basket->transform.localScale().x, 1.f, 0.1f);
}

TEST_F(BasketTest, PanelsToggleAndTheCityButtonLeaves) {
    bool cityBuilt = false;
    // A small city with nothing but a camera is registered at index 1, and the flag tells that its
    // builder ran. The flag is captured by reference, so it must outlive the load.
    s.engine().RegisterScene(1, "city", [&](eng::Engine& e) {
        cityBuilt = true;
        kit::MainCamera(e);
    });
    LoadFarm();
    EXPECT_FALSE(Shown("basketPanel"));
    Tap("PullBasket");
    EXPECT_TRUE(Shown("basketPanel"));
    Tap("PullBasket");
    EXPECT_FALSE(Shown("basketPanel"));
    auto* fm = s.engine().FindObjectOfType<FarmManager>();
    // The booster's button is not interactable in this state, so the panel is toggled through the
    // manager and not with a tap.
    fm->PullBoost();
    EXPECT_TRUE(Shown("boostPanel"));
    fm->PullBoost();
    EXPECT_FALSE(Shown("boostPanel"));
    Tap("GoToCity");
    EXPECT_TRUE(cityBuilt);
    EXPECT_EQ(s.engine().activeSceneIndex(), 1);
}

TEST_F(BasketTest, BoosterShowsXSixAndInfinityASecondAfterTheStart) {
    LoadFarm();
    EXPECT_FALSE(Interactable("PullBoost"));
    // The two waits enclose the one-second mark: nothing at 0.9 seconds, shown by 1.1.
    s.Wait(0.9f);
    EXPECT_FALSE(Shown("boostInfinity"));
    s.Wait(0.2f);
    EXPECT_TRUE(Shown("boostBadge"));
    EXPECT_TRUE(Shown("boostInfinity"));
    EXPECT_FALSE(Shown("boostCountdown"));
    EXPECT_FALSE(Interactable("PullBoost"));
    EXPECT_FLOAT_EQ(Clock()->bigBoost, 6);
}

}  // namespace
}  // namespace farmtest
