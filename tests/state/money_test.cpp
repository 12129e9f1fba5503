#include "state/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(MoneyTest, ArithmeticSaturates) {
    struct Case {
        int a, b, sum, floorDiff;
    };
    const Case cases[] = {
        {30, 40, 70, 0},           {10, 2, 12, 8},        {2, 2, 4, 0},
        {kMax, 1, kMax, kMax - 1}, {kMax, kMax, kMax, 0}, {kMin, -1, kMin, 0},
        {5, -10, -5, 15},          {0, kMin, kMin, kMax}, {-3, 0, -3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(state::AddSaturating(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(state::SubtractFloorZero(c.a, c.b), c.floorDiff) << c.a << " - " << c.b;
    }
}

TEST(MoneyTest, StoreHelpersReadWithDefaultAndWriteOnce) {
    eng::MemoryStore store;
    EXPECT_EQ(state::AddInt(store, "Money", 10, 40), 50);
    EXPECT_EQ(store.GetInt("Money", 0), 50);
    EXPECT_EQ(state::SubtractIntFloorZero(store, "Money", 10, 60), 0);
    EXPECT_EQ(store.GetInt("Money", 99), 0);
    EXPECT_EQ(store.writes, 2u);

    EXPECT_EQ(state::SubtractIntFloorZero(store, "cLemon", 5, 1), 4);
    store.SetInt("soldLemon1", kMax);
    EXPECT_EQ(state::AddInt(store, "soldLemon1", 0, 1), kMax);
    EXPECT_FLOAT_EQ(state::AddFloat(store, "Lemontime", 10.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("Lemontime", 0.0f), 20.0f);
    // A value stored with another type reads as the default before the change.
    store.SetString("Storage", "lots");
    EXPECT_EQ(state::AddInt(store, "Storage", 30, 10), 40);
}

}  // namespace
