// Saved values far outside what play produces: the farm reads them without overflow or an
// out-of-range cast, and a growth time that is no number reads as the default.
#include <cmath>
#include <limits>
#include <ostream>

#include "farm_fixture.h"
#include "state/keys.h"
#include "state/money.h"

namespace farmtest {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(GrowthTimeText, SaturatesInsteadOfOverflowing) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Infinities and huge finite values stop at the int limits, and NaN reads as zero. The finite
    // cases end at the colon because only their leading part is fixed.
    for (Case c : {Case{3.4e38f, "2147483647:"}, Case{kInf, "2147483647:00"}, Case{-kInf, "-2147483648:00"},
                   Case{kNaN, "00:00"}, Case{-3.4e38f, "-2147483648:"}}) {
        const std::string text = FormatGrowthTime(c.seconds);
        // Compares only as many characters as the case gives, so anything after them is left open.
        EXPECT_EQ(text.substr(0, std::string(c.text).size()), c.text) << c.seconds;
    }
}

// One saved growth time and what the row makes of it. A finite value that is too large is cut to
// 150, while a negative or non-finite one falls back to 10.
struct TimeCase {
    const char* name;
    float saved;
    float readAs;
    bool ripensAtLevelOne;  // within the 10 nominal seconds of the default
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
struct SavedGrowthTime : FarmFixture, ::testing::WithParamInterface<TimeCase> {};

TEST_P(SavedGrowthTime, IsReadAsANumberTheRowCanGrowBy) {
    const TimeCase c = GetParam();
    s.prefs().SetInt(state::key::Money, 100);
    s.prefs().SetFloat(state::TimeKey(state::Fruit::Orange), c.saved);
    LoadFarm();
    PlantManager* row = Row("Orange");
    // Exact comparison is enough here, and it also rejects a NaN that slipped through, since NaN
    // equals nothing.
    EXPECT_EQ(row->time, c.readAs);
    Tap("Orange/seedButton");
    s.Wait(1);
    const std::string timer = TextOf("Orange/timeText");
    // Read while the plant grows: a bad time would show as a minus sign or an empty label.
    EXPECT_EQ(timer.find('-'), std::string::npos) << timer;
    EXPECT_NE(timer, "");
    s.Wait(1);
    // Two seconds of waiting in all cover the default's 10 nominal seconds but not the capped 150.
    EXPECT_EQ(Shown("Orange/correctSign"), c.ripensAtLevelOne) << TextOf("Orange/timeText");
    if (c.ripensAtLevelOne) {
        // An upgrade goes on from the default, and what it writes is a number again.
        Tap("Orange/correctSign");
        s.Wait(1);
        Tap("Orange/upgradeButton");
        s.Wait(1);
        // With NaN as the default, a key that was never written fails the next check. The expected
        // 20 is the default 10 plus the upgrade's 10; adding to the raw -5 would give 5, and an
        // infinity would stay infinite.
        const float written = s.prefs().GetFloat(state::TimeKey(state::Fruit::Orange), kNaN);
        EXPECT_FLOAT_EQ(written, 20.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SavedGrowthTime,
                         ::testing::Values(TimeCase{"Huge", 3.4e38f, 150.f, false},
                                           TimeCase{"Negative", -5.f, 10.f, true},
                                           TimeCase{"Infinite", kInf, 10.f, true},
                                           TimeCase{"MinusInfinite", -kInf, 10.f, true},
                                           TimeCase{"NotANumber", kNaN, 10.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedFloatSum, StaysFiniteAndSkipsWhatIsNoNumber) {
    eng::MemoryStore store;
    struct Case {
        float saved;
        float delta;
        float expected;
    };
    // 3.4e38 + 1e38 passes the largest float and stops there, and the negative sum stops at the
    // lowest. An infinite or NaN value is replaced by the default: 10 + 10 = 20. A plain 30
    // ignores the default and gives 40.
    for (Case c : {Case{3.4e38f, 1e38f, std::numeric_limits<float>::max()}, Case{kInf, 10, 20}, Case{kNaN, 10, 20},
                   Case{-3.4e38f, -1e38f, std::numeric_limits<float>::lowest()}, Case{30, 10, 40}}) {
        store.SetFloat(state::TimeKey(state::Fruit::Orange), c.saved);
        EXPECT_EQ(state::AddFloat(store, state::TimeKey(state::Fruit::Orange), 10, c.delta), c.expected) << c.saved;
        // The stored value must match the returned one, so a later read sees the same limited sum.
        EXPECT_EQ(store.GetFloat(state::TimeKey(state::Fruit::Orange), 0), c.expected) << c.saved;
    }
}

struct SpaceCase {
    const char* name;
    int storage;
    int lemons;
    bool accepted;
};
void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }
struct SavedBasket : FarmFixture, ::testing::WithParamInterface<SpaceCase> {};

// The basket's room depends on capacity and stock, and both are saved numbers that can sit at the
// ends of int. The harvest must still be decided by their true sizes.
TEST_P(SavedBasket, FreeSpaceNeverOverflows) {
    const SpaceCase c = GetParam();
    s.prefs().SetInt(state::key::Storage, c.storage);
    s.prefs().SetInt(state::StockKey(state::Fruit::Lemon), c.lemons);
    LoadFarm();
    Tap("Orange/seedButton");
    ASSERT_TRUE(WaitUntil([&] { return Shown("Orange/correctSign"); }, 3));
    Tap("Orange/correctSign");
    // The stock stands at 5 before the harvest and this row gives one fruit. A refusal leaves the
    // 5 and shows the X sign instead.
    EXPECT_EQ(Int(state::StockKey(state::Fruit::Orange)), c.accepted ? 6 : 5);
    EXPECT_EQ(Shown("Orange/Xsign"), !c.accepted);
    s.Wait(1);
    // The basket bar and its count take the extremes too.
    Tap("PullBasket");
    EXPECT_NE(TextOf("basketPanel/sliderText"), "");
}

// In 32 bits, -10 minus a full int stock would wrap to a large positive room and let the harvest
// in. Likewise 30 minus the lowest int would wrap to a negative room and refuse it. A full stock
// of lemons plus the 5 oranges is already past int on its own.
INSTANTIATE_TEST_SUITE_P(Table, SavedBasket,
                         ::testing::Values(SpaceCase{"NegativeCapacityFullStock", -10, kIntMax, false},
                                           SpaceCase{"LowestCapacity", kIntMin, 5, true},
                                           SpaceCase{"HighestCapacityFullStock", kIntMax, kIntMax, false},
                                           SpaceCase{"HighestCapacity", kIntMax, 5, true},
                                           SpaceCase{"NegativeStock", 30, kIntMin, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace farmtest
