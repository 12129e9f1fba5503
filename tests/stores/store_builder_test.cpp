// The stores are built from their rows of the store table as each scene loads: the row's
// counter kind picks the pieces, and a changed row (as the balance simulator's what-ifs make)
// changes the store built after it.
#include <gtest/gtest.h>

#include <string>

#include "scenes/scene_file.h"
#include "scenes/scenes.h"
#include "state/store_table.h"
#include "stores/customer_cycle.h"
#include "stores/game_manager.h"
#include "stores/juice_counter.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

using state::Fruit;

std::string Lower(Fruit f) { return std::string(state::FruitRowOf(f).lowerName); }

// The shipped table is back at the end of the test, whatever it did.
struct TableInUse {
    explicit TableInUse(const state::StoreTable* rows) { state::UseStoreTable(rows); }
    ~TableInUse() { state::UseStoreTable(nullptr); }
    TableInUse(const TableInUse&) = delete;
    TableInUse& operator=(const TableInUse&) = delete;
};

struct StoreBuilder : testsupport::SceneFixture {
    StoreBuilder() { testsupport::PastTheTutorials(prefs()); }
    int Spots() { return static_cast<int>(engine().FindObjectsOfType<CustomerCycle>().size()); }
    // The stock of each fruit on the counter's front: a crate by the press, a basket by the mixer.
    void ExpectStockOf(const state::StoreRow& row) {
        const char* holder = row.counter == state::CounterKind::Press ? "Crate" : "Basket";
        for (Fruit f : row.fruits) EXPECT_NE(Obj(Lower(f) + holder), nullptr) << row.number;
    }
};

TEST_F(StoreBuilder, EachStoreTakesThePiecesOfItsCounterKind) {
    for (const state::StoreRow& row : state::kStoreTable) {
        Load(row.scene);
        const bool press = row.counter == state::CounterKind::Press;
        EXPECT_EQ(engine().FindObjectOfType<gameManager>() != nullptr, press) << row.number;
        EXPECT_EQ(engine().FindObjectOfType<JuiceCounter>() != nullptr, !press) << row.number;
        auto* counter = engine().FindObjectOfType<StoreCounter>();
        ASSERT_NE(counter, nullptr) << row.number;
        EXPECT_EQ(counter->row.number, row.number);
        EXPECT_EQ(Spots(), row.spots) << row.number;
        ExpectStockOf(row);
    }
}

TEST_F(StoreBuilder, AChangedRowChangesTheNextBuildOfItsStore) {
    state::StoreTable changed = state::kStoreTable;
    state::StoreRow& row = changed[2];
    row.spots = 5;
    row.fruits = {Fruit::Watermelon, Fruit::Orange, Fruit::Acai};
    row.buttonFruit = {"Watermelon", "Orange", "Acai"};
    {
        TableInUse use(&changed);
        Load(row.scene);
        EXPECT_EQ(Spots(), 5);
        ExpectStockOf(row);
        EXPECT_NE(Obj("blender/watermelonAnim"), nullptr);
        auto* counter = engine().FindObjectOfType<JuiceCounter>();
        ASSERT_NE(counter, nullptr);
        EXPECT_TRUE(counter->HasOperation("IncreaseWatermelon"));
        EXPECT_EQ(&counter->row, &state::ActiveStoreTable()[2]);
    }
    // The shipped row again from the next load on.
    Load(row.scene);
    EXPECT_EQ(Spots(), state::kStoreTable[2].spots);
    ExpectStockOf(state::kStoreTable[2]);
}

TEST_F(StoreBuilder, AStoreTheTableDoesNotHoldIsAClearFault) {
    for (int store : {0, state::kStoreCount + 1}) {
        try {
            scenes::BuildStore(engine(), store);
            ADD_FAILURE() << "store " << store << " was built";
        } catch (const scenes::SceneFileError& e) {
            EXPECT_NE(std::string(e.what()).find("no store " + std::to_string(store)), std::string::npos) << e.what();
        }
    }
}

}  // namespace
