/*
 * Checks saturating money arithmetic, the helpers that read, change and write one stored value,
 * and the clamping of stored integers to the range of their key. The first three tests need no
 * ranges and use a bare in-memory store. The KeyRangesTest ones share a fixture whose store has
 * the key ranges applied and whose log lines are collected in a vector. Most checks are tables of
 * cases, and the defaults passed to the getters differ from the expected value wherever a missing
 * key must not pass for a stored one.
 */
#include "state/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "state/keys.h"
#include "state/store_table.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// For the pair 0 and kMin the true difference is 2^31, one more than an int holds, so it stops at
// kMax. A difference below zero becomes 0, while a sum may stay negative: 5 and -10 give the sum
// -5 and the difference 15.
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
    // Nothing is stored yet, so the default 10 is the starting value: 10 + 40 = 50. In the
    // subtraction below the default is ignored, because 50 is stored by then, and 50 - 60 stops at
    // 0.
    EXPECT_EQ(state::AddInt(store, state::key::Money, 10, 40), 50);
    EXPECT_EQ(store.GetInt(state::key::Money, 0), 50);
    EXPECT_EQ(state::SubtractIntFloorZero(store, state::key::Money, 10, 60), 0);
    // The default 99 tells a stored 0 from a missing key. The write count then shows that each of
    // the two helper calls wrote exactly once.
    EXPECT_EQ(store.GetInt(state::key::Money, 99), 0);
    EXPECT_EQ(store.writes, 2u);

    EXPECT_EQ(state::SubtractIntFloorZero(store, state::StockKey(state::Fruit::Lemon), 5, 1), 4);
    store.SetInt(state::SoldKey(state::Fruit::Lemon, 1), kMax);
    // The sold count already stands at kMax, so one more sale must leave it there instead of
    // wrapping to a negative number.
    EXPECT_EQ(state::AddInt(store, state::SoldKey(state::Fruit::Lemon, 1), 0, 1), kMax);
    EXPECT_FLOAT_EQ(state::AddFloat(store, state::TimeKey(state::Fruit::Lemon), 10.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(store.GetFloat(state::TimeKey(state::Fruit::Lemon), 0.0f), 20.0f);
    // A value stored with another type reads as the default before the change.
    store.SetString(state::key::Storage, "lots");
    EXPECT_EQ(state::AddInt(store, state::key::Storage, 30, 10), 40);
}

TEST(MoneyTest, FloatSumsStayFinite) {
    constexpr float kBig = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored, delta, written;
    };
    // A sum beyond the float range is held at the largest finite value: 3.4e38 + 1e38 is about
    // 4.4e38, which would be infinity. A delta that is not a number leaves the stored 20 as it
    // was.
    const Case cases[] = {
        {10.0f, 10.0f, 20.0f},         {kBig, 10.0f, kBig},    {kBig, kBig, kBig},
        {-kBig, -kBig, -kBig},         {3.4e38f, 1e38f, kBig}, {20.0f, kInf, kBig},
        {20.0f, std::nanf(""), 20.0f},
    };
    for (const auto& c : cases) {
        eng::MemoryStore store;
        store.SetFloat(state::TimeKey(state::Fruit::Lemon), c.stored);
        // Compared exactly, not with a tolerance, since the result must be the limit itself. The
        // default 10 plays no part because a value is stored.
        EXPECT_EQ(state::AddFloat(store, state::TimeKey(state::Fruit::Lemon), 10.0f, c.delta), c.written)
            << c.stored << " + " << c.delta;
        EXPECT_EQ(store.GetFloat(state::TimeKey(state::Fruit::Lemon), 0.0f), c.written);
    }
}

class KeyRangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ranges belong to the store, so each test here starts with them in place, before it
        // writes its first value.
        state::ApplyKeyRanges(store);
        store.log = [this](const std::string& line) { logged.push_back(line); };
    }
    eng::MemoryStore store;
    std::vector<std::string> logged;
};

TEST_F(KeyRangesTest, ValuesOutsideTheirRangeReadClamped) {
    struct Case {
        std::string key;
        int stored, reads;
    };
    // The limits depend on the key: a price in store 1 stops at 5, in store 2 at 6 and in store 3
    // at 7, and in store 4 it starts at 2. The last key has no range, so its -1 comes back
    // unchanged.
    const Case cases[] = {
        {state::key::Money, -100, 0},
        {state::key::Money, kMin, 0},
        {state::key::Money, kMax, kMax},
        {state::StockKey(state::Fruit::Lemon), -5, 0},
        {state::StockKey(state::Fruit::Watermelon), 7, 7},
        {state::PriceKey(state::Fruit::Lemon, 1), 0, 1},
        {state::PriceKey(state::Fruit::Lemon, 1), 6, 5},
        {state::PriceKey(state::Fruit::Orange, 2), 7, 6},
        {state::PriceKey(state::Fruit::Pomegranate, 3), 8, 7},
        {state::PriceKey(state::Fruit::Acai, 4), 1, 2},
        {state::PriceKey(state::Fruit::Grape, 4), 3, 3},
        {state::key::LevelProcess, -4, 0},
        {state::LvlKey(state::Fruit::Orange), kMin, 1},
        {state::LvlKey(state::Fruit::Orange), 16, 15},
        {state::GiveKey(state::Fruit::Acai), kMax, 15},
        {state::UpgradeKey(state::Fruit::Lemon), -1, 10},
        {state::key::Storage, kMin, 30},
        {state::key::Storage, 110, 100},
        {state::key::Level, kMin, 1},
        {state::key::MaxProcess, 0, 30},
        {state::StoreOwnedKey(2), kMax, 1},
        {state::SoldKey(state::Fruit::Grape, 4), -3, 0},
        {"targetPlantOrange", kMin, 5},
        {"task-own-key", -1, -1},
    };
    for (const auto& c : cases) {
        store.SetInt(c.key, c.stored);
        EXPECT_EQ(store.GetInt(c.key, 3), c.reads) << c.key << " " << c.stored;
        // Get takes no default and does no type conversion, so this shows that the held value
        // itself is the clamped int.
        EXPECT_EQ(store.Get(c.key), eng::KeyValueStore::Value{c.reads}) << "held from then on: " << c.key;
    }
    // Every stock and price key of the table has its range.
    for (state::Fruit f : state::kFruits) {
        store.SetInt(state::StockKey(f), -1);
        EXPECT_EQ(store.GetInt(state::StockKey(f), 5), 0) << state::StockKey(f);
    }
    for (int n = 1; n <= state::kStoreCount; ++n) {
        // The row is used without a null check, so each number from 1 to kStoreCount must have
        // one.
        const state::StoreRow* info = state::FindStoreRow(n);
        for (state::Fruit f : info->fruits) {
            // 0 lies below and 100 above the price limits, so the two reads give exactly the row's
            // minimum and maximum. For a lemon in store 1 that is 1 and 5.
            store.SetInt(state::PriceKey(f, n), 0);
            EXPECT_EQ(store.GetInt(state::PriceKey(f, n), 3), info->minPrice) << state::PriceKey(f, n);
            store.SetInt(state::PriceKey(f, n), 100);
            EXPECT_EQ(store.GetInt(state::PriceKey(f, n), 3), info->maxPrice) << state::PriceKey(f, n);
        }
    }
}

TEST_F(KeyRangesTest, ASaleOnNegativeMoneyStartsFromZero) {
    store.SetInt(state::key::Money, -100);
    // The -100 is clamped to 0 before the 3 is added. Without the clamp the result would be -97,
    // and with the default it would be 13.
    EXPECT_EQ(state::AddInt(store, state::key::Money, 10, 3), 3);
}

TEST_F(KeyRangesTest, ValuesThatReadAsTheDefaultAreLoggedOncePerKey) {
    store.SetString(state::key::Money, "lots");
    store.SetFloat(state::TimeKey(state::Fruit::Orange), std::numeric_limits<float>::infinity());
    store.SetFloat(state::TimeKey(state::Fruit::Lemon), std::nanf(""));
    store.SetInt(state::key::Language, 3);
    // The one healthy key of the five: it reads as stored and must add no line to the log.
    store.SetInt(state::key::Storage, 40);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetInt(state::key::Money, 10), 10);
        EXPECT_EQ(store.GetFloat(state::TimeKey(state::Fruit::Orange), 10.0f), 10.0f);
        EXPECT_EQ(store.GetFloat(state::TimeKey(state::Fruit::Lemon), 10.0f), 10.0f);
        EXPECT_EQ(store.GetString(state::key::Language, "en"), "en");
        EXPECT_EQ(store.GetInt(state::key::Storage, 30), 40);
    }
    // Three rounds read four bad keys, twelve reads in all, yet four lines are expected. The check
    // is fatal because the lines below index the vector, in the order in which the loop reads the
    // keys.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_NE(logged[0].find("\"Money\" is a string, not an int"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("\"Orangetime\" is not a finite number"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find("\"Lemontime\" is not a finite number"), std::string::npos) << logged[2];
    EXPECT_NE(logged[3].find("\"Language\" is an int, not a string"), std::string::npos) << logged[3];
}

}  // namespace
