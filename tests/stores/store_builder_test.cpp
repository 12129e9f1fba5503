// The stores are built from their rows of the store table as each scene loads: the row's
// counter kind picks the pieces, and a changed row (as the balance simulator's what-ifs make)
// changes the store built after it.
#include <gtest/gtest.h>

#include <string>

#include "scenes/scene_file.h"
#include "scenes/scenes.h"
#include "state/store_table.h"
#include "stores/blender01.h"
#include "stores/customer_cycle.h"
#include "stores/customer_spot.h"
#include "stores/game_manager.h"
#include "stores/ingredient_blender.h"
#include "stores/juice_counter.h"
#include "stores/spawn_idle01.h"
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

// A scene file names a store's counter, blender and spots by the names of its row; each is
// built with that store's row, and only in that store's scene.
scenes::BuiltObjects BuildProbe(eng::Engine& engine, const std::string& type) {
    const std::string text =
        "{\"objects\": [\n{\"kind\": \"node\", \"name\": \"probe\", \"components\": "
        "[{\"type\": \"" +
        type + "\"}]}\n]}";
    return scenes::SceneFile::Parse(text, "probe.json").Build(engine);
}

// The component a name stands for in its own store: the row's part, of the class the row's kind
// of counter plays it with.
template <class Press, class Mixer>
bool BuiltAs(const eng::GameObject* probe, const state::StoreRow& row) {
    const auto* press = probe->GetComponent<Press>();
    const auto* mixer = probe->GetComponent<Mixer>();
    const bool isPress = row.counter == state::CounterKind::Press;
    if (isPress ? !press || mixer : !mixer || press) return false;
    return isPress ? &press->row == state::FindStoreRow(row.number) : &mixer->row == state::FindStoreRow(row.number);
}

TEST_F(StoreBuilder, AFileNamesAStoresComponentsByItsRow) {
    for (const state::StoreRow& row : state::kStoreTable) {
        Load(row.scene);
        const state::StoreComponentNames& names = row.componentNames;
        const std::string counter(names.counter), blender(names.blender), spot(names.spot);
        EXPECT_TRUE((BuiltAs<gameManager, JuiceCounter>(BuildProbe(engine(), counter)["probe"], row))) << counter;
        EXPECT_TRUE((BuiltAs<blender01, IngredientBlender>(BuildProbe(engine(), blender)["probe"], row))) << blender;
        EXPECT_TRUE((BuiltAs<SpawnIdle01, CustomerSpot>(BuildProbe(engine(), spot)["probe"], row))) << spot;
    }
    // The design's names, as the first and third stores bear them.
    Load(state::SceneIndex::Store3);
    auto* counter = BuildProbe(engine(), "GameManager03").Get<JuiceCounter>("probe");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->row.number, 3);
    Load(state::SceneIndex::Store1);
    EXPECT_NE(BuildProbe(engine(), "SpawnIdle01").Get<SpawnIdle01>("probe"), nullptr);
}

struct MisnamedComponent {
    const char* type;
    state::SceneIndex scene;
    const char* reason;
};

TEST_F(StoreBuilder, AMisnamedOrMisplacedStoreComponentFailsAtLoad) {
    const MisnamedComponent cases[] = {
        {"GameManager3", state::SceneIndex::Store3, "\"GameManager3\" is not a component type"},
        {"gamemanager03", state::SceneIndex::Store3, "is not a component type"},
        {"GameManager03", state::SceneIndex::Store2, "\"GameManager03\" belongs to store 3, not to store 2"},
        {"SpawnIdle01", state::SceneIndex::Store4, "belongs to store 1, not to store 4"},
        {"Blender02", state::SceneIndex::City, "belongs to store 2, and this scene is no store"},
    };
    for (const MisnamedComponent& c : cases) {
        Load(c.scene);
        try {
            BuildProbe(engine(), c.type);
            ADD_FAILURE() << c.type << " was built";
        } catch (const scenes::SceneFileError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("probe.json:2: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

}  // namespace
