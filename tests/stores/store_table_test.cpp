/*
 * Checks the store table in state/store_table.h against expected values written out by hand for
 * the four stores. Most tests loop over a local Case table, fetch the row through Row() and pass
 * it to the table's functions for keys, price limits, gauge, spawn wait and order weight. Nothing
 * is shared between tests, and no game session is started. The last test drops the hand-written
 * values and feeds extreme prices, where only bounds and saturation are checked.
 */
#include "state/store_table.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using state::Fruit;
using state::GaugeColour;
using state::StoreRow;

// Turns the pointer from the lookup into a reference, so tests can read fields directly. It needs
// a store number that has a row, 1 to 4; 0 and 5 have none. A failed lookup prints the number
// asked for.
const StoreRow& Row(int store) {
    const StoreRow* row = state::FindStoreRow(store);
    EXPECT_NE(row, nullptr) << store;
    return *row;
}

TEST(StoreTableTest, RowsAreFoundByNumberAndBySceneOnly) {
    EXPECT_EQ(state::FindStoreRow(0), nullptr);
    EXPECT_EQ(state::FindStoreRow(5), nullptr);
    EXPECT_EQ(state::StoreRowOfScene(state::SceneIndex::City), nullptr);
    EXPECT_EQ(state::StoreRowOfScene(state::SceneIndex::Farm), nullptr);
    // The comparison is between pointers, so both lookups must lead to the same row object, not to
    // two rows with equal contents.
    for (int n = 1; n <= state::kStoreCount; ++n) {
        EXPECT_EQ(state::StoreRowOfScene(state::StoreScene(n)), state::FindStoreRow(n));
    }
}

TEST(StoreTableTest, EachStoreHasItsFruitsKeysAndCityTerms) {
    // The three arrays run in parallel: index i is the same fruit in prices, sold and stock. A
    // null owned means the store has no ownership key, as with store 1, which also costs 0 and
    // needs only level 1.
    struct Case {
        int store;
        int scene;
        const char* prices[3];
        const char* sold[3];
        const char* stock[3];
        const char* owned;
        int cost, level;
    };
    // Price and sold keys end in the store number, but stock keys do not, so stores selling the
    // same fruit share its stock. Stores 1 and 2 have pOrange1 and pOrange2 but both read cOrange.
    const Case cases[] = {
        {1,
         3,
         {"pLemon1", "pBlueberry1", "pOrange1"},
         {"soldLemon1", "soldBlueberry1", "soldOrange1"},
         {"cLemon", "cBlueberry", "cOrange"},
         nullptr,
         0,
         1},
        {2,
         4,
         {"pOrange2", "pGrape2", "pCranberry2"},
         {"soldOrange2", "soldGrape2", "soldCranberry2"},
         {"cOrange", "cGrape", "cCranberry"},
         "Store2",
         1000,
         6},
        {3,
         5,
         {"pBlueberry3", "pPomegranate3", "pLemon3"},
         {"soldBlueberry3", "soldPomegranate3", "soldLemon3"},
         {"cBlueberry", "cPomegranate", "cLemon"},
         "Store3",
         4500,
         8},
        {4,
         6,
         {"pAcai4", "pGrape4", "pWatermelon4"},
         {"soldAcai4", "soldGrape4", "soldWatermelon4"},
         {"cAcai", "cGrape", "cWatermelon"},
         "Store4",
         8000,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        const StoreRow& row = Row(c.store);
        EXPECT_EQ(state::ToInt(row.scene), c.scene);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(state::PriceKeyOf(row, i), c.prices[i]);
            EXPECT_EQ(state::SoldKeyOf(row, i), c.sold[i]);
            EXPECT_EQ(state::StockKeyOf(row, i), c.stock[i]);
            // Every key a store uses is a saved key of the game.
            EXPECT_NE(state::FindKey(state::PriceKeyOf(row, i)), nullptr);
            EXPECT_NE(state::FindKey(state::SoldKeyOf(row, i)), nullptr);
        }
        const auto owned = state::OwnershipKeyOf(row);
        if (c.owned) {
            // An ASSERT, because the next lines dereference owned and must not run when there is
            // no key.
            ASSERT_TRUE(owned);
            EXPECT_EQ(*owned, c.owned);
            EXPECT_NE(state::FindKey(*owned), nullptr);
        } else {
            EXPECT_FALSE(owned);
        }
        EXPECT_EQ(row.cost, c.cost);
        EXPECT_EQ(row.levelNeeded, c.level);
    }
}

// Pressing a price button over and over walks the price to the store's limits and no further,
// from the default, and the gauge shows each price in the store's colours.
TEST(StoreTableTest, PriceButtonsKeepTheRangeAndGaugesColourEachPrice) {
    // colours holds one letter for each price, so its length is highest - lowest + 1. Store 4 runs
    // from 2 to 8 and has seven letters.
    struct Case {
        int store;
        int lowest, highest, def;
        int gaugeForDefault;
        const char* colours;  // R, Y or G for each price from lowest to highest
    };
    const Case cases[] = {
        {1, 1, 5, 3, 4, "RYGYR"},
        {2, 1, 6, 4, 4, "RYGGYR"},
        {3, 1, 7, 5, 5, "RYGGGYR"},
        {4, 2, 8, 6, 6, "RYGGGYR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        const StoreRow& row = Row(c.store);
        EXPECT_EQ(row.defaultPrice, c.def);
        EXPECT_EQ(state::GaugeValueOf(row, row.defaultPrice), c.gaugeForDefault);
        EXPECT_LE(state::GaugeValueOf(row, c.highest), row.gaugeMax);
        int price = row.defaultPrice;
        // Twenty presses are far more than the six steps of the widest range, so a limit that
        // failed to hold would show as an overshoot. The second loop starts from the highest price
        // and so crosses the whole range.
        for (int press = 0; press < 20; ++press)
            if (state::MayIncrease(row, price)) ++price;
        EXPECT_EQ(price, c.highest);
        for (int press = 0; press < 20; ++press)
            if (state::MayDecrease(row, price)) --price;
        EXPECT_EQ(price, c.lowest);
        for (int p = c.lowest; p <= c.highest; ++p) {
            // Prices need not start at 1, hence the subtraction. For store 4, price 2 reads letter
            // 0, R, and the default price 6 reads letter 4, G.
            const char want = c.colours[p - c.lowest];
            const GaugeColour expected = want == 'R'   ? GaugeColour::Red
                                         : want == 'Y' ? GaugeColour::Yellow
                                                       : GaugeColour::Green;
            EXPECT_EQ(state::GaugeColourAt(row, p), expected) << "price " << p;
        }
        // One step outside the range on either side gives no colour of its own, only Unchanged.
        EXPECT_EQ(state::GaugeColourAt(row, c.lowest - 1), GaugeColour::Unchanged);
        EXPECT_EQ(state::GaugeColourAt(row, c.highest + 1), GaugeColour::Unchanged);
    }
}

// The default for a missing stock value depends on who reads it as well as on the key. For cLemon
// the counter of store 3 starts from 10, while the counter of store 1 and the read without a
// reader or store start from 5.
TEST(StoreTableTest, StockDefaultsDifferByReader) {
    struct Case {
        int store;
        int counter[3];
        int blender[3];
    };
    const Case cases[] = {
        {1, {5, 5, 5}, {5, 5, 5}},
        {2, {5, 0, 0}, {5, 0, 0}},
        {3, {5, 0, 10}, {5, 0, 5}},
        {4, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            const std::string key = state::StockKeyOf(Row(c.store), i);
            EXPECT_EQ(state::IntDefault(key, state::Reader::StoreCounter, c.store), c.counter[i])
                << key << " " << c.store;
            EXPECT_EQ(state::IntDefault(key), c.blender[i]) << key << " " << c.store;
        }
    }
}

// The fractions are kept as float because EXPECT_EQ compares exactly, and 0.8f does not equal the
// double 0.8.
TEST(StoreTableTest, CustomersWaitPatienceAndCostByStore) {
    struct Case {
        int store;
        int spots;
        float patience;
        int penalty;
        float lossDelay;
        float labelSpeed;
        float registerTop, registerBottom;
    };
    const Case cases[] = {
        {1, 3, 18, 1, 1.0f, 1300, 1.2f, 1.0f},
        {2, 4, 22, 2, 0.8f, 1300, 1.8f, 1.6f},
        {3, 4, 22, 3, 0.8f, 1300, 1.2f, 1.0f},
        {4, 5, 28, 4, 0.8f, 1100, 1.2f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        const StoreRow& row = Row(c.store);
        EXPECT_EQ(row.spots, c.spots);
        EXPECT_LE(row.spots, state::kMaxSpots);
        EXPECT_EQ(row.patience, c.patience);
        EXPECT_EQ(row.penalty, c.penalty);
        EXPECT_EQ(row.lossDelay, c.lossDelay);
        EXPECT_EQ(row.penaltyLabelSpeed, c.labelSpeed);
        EXPECT_EQ(row.registerTop, c.registerTop);
        EXPECT_EQ(row.registerBottom, c.registerBottom);
    }
}

// The upper bound is exclusive. Store 1 with three prices of 3 has the sum 9 and waits 6 to 17 s;
// at the sum 15 the bounds have risen by 4 and 12, to 10 and 30.
TEST(StoreTableTest, SpawnWaitGrowsWithThePriceSum) {
    struct Case {
        int store;
        int prices;  // each of the three
        int lo, hiExclusive;
    };
    const Case cases[] = {
        {1, 3, 6, 18}, {1, 1, 2, 6}, {1, 5, 10, 30},  // 6 to 17, 2 to 5, 10 to 29 s
        {2, 4, 6, 22}, {2, 1, 0, 4}, {2, 6, 10, 34},  // 6 to 21, 0 to 3, 10 to 33 s
        {3, 5, 8, 26}, {3, 1, 0, 2},                  // 8 to 25, 0 or 1 s
        {4, 6, 8, 28}, {4, 2, 0, 4}, {4, 8, 12, 40},  // 8 to 27, 0 to 3, 12 to 39 s
    };
    for (const Case& c : cases) {
        const auto w = state::SpawnWaitFor(Row(c.store), 3LL * c.prices);
        EXPECT_EQ(w.minInclusive, c.lo) << "store " << c.store << " at " << c.prices;
        EXPECT_EQ(w.maxExclusive, c.hiExclusive) << "store " << c.store << " at " << c.prices;
    }
}

TEST(StoreTableTest, OrderWeightsFavourCheapJuice) {
    // Store 2 with orange at 6 and the others at 4: 1 : 3 : 3.
    EXPECT_EQ(state::OrderWeight(Row(2), 6), 1);
    // The default price is two below the highest in these stores, and the weight rises from 1 to 3
    // over those two steps. With weights 1 : 3 : 3 the orange juice has one share in seven.
    EXPECT_EQ(state::OrderWeight(Row(2), 4), 3);
    // At each store's default price every weight is 3.
    for (int n = 1; n <= state::kStoreCount; ++n) EXPECT_EQ(state::OrderWeight(Row(n), Row(n).defaultPrice), 3);
    // At the highest price a juice can still be ordered.
    for (int n = 1; n <= state::kStoreCount; ++n) EXPECT_EQ(state::OrderWeight(Row(n), Row(n).maxPrice), 1);
}

// A damaged or edited save can hold any price; the maths stays in range and never wraps.
TEST(StoreTableTest, SavedPricesOutOfRangeNeitherOverflowNorGoNegative) {
    for (int n = 1; n <= state::kStoreCount; ++n) {
        const StoreRow& row = Row(n);
        for (int price : {INT_MIN, -7, 0, 100, INT_MAX}) {
            // The lower bound keeps a juice orderable at any saved price. The upper bound lets
            // three weights be added in an int without overflow.
            const int w = state::OrderWeight(row, price);
            EXPECT_GE(w, 1) << price;
            EXPECT_LE(w, INT_MAX / 3) << price;
        }
        // The sums are built in long long, since three times INT_MAX or INT_MIN does not fit an
        // int.
        const long long sums[] = {3LL * INT_MIN, -5, 0, 1, 3LL * INT_MAX};
        for (long long sum : sums) {
            const auto wait = state::SpawnWaitFor(row, sum);
            EXPECT_GE(wait.minInclusive, 0) << sum;
            EXPECT_GE(wait.maxExclusive, 0) << sum;
            // Equal bounds are accepted here, so a very low sum may shrink the range to nothing,
            // but the lower bound may not pass the upper one.
            EXPECT_LE(wait.minInclusive, std::max(wait.maxExclusive, 0)) << sum;
        }
        EXPECT_EQ(state::SpawnWaitFor(row, 3LL * INT_MAX).maxExclusive, INT_MAX);
        // Store 1's gauge shows price + 1: the largest price saturates instead of wrapping.
        EXPECT_EQ(state::GaugeValueOf(row, INT_MAX), INT_MAX);
        // At the low end the offset is simply added, with no clamping. For store 1, whose offset
        // is 1, the result is INT_MIN + 1.
        EXPECT_EQ(state::GaugeValueOf(row, INT_MIN), INT_MIN + row.gaugeValueOffset);
    }
}

}  // namespace
