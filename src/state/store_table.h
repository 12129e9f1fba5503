// Everything that differs between the four juice stores, one row per store. Counters,
// blenders, customer spots, the city and the farm read their store's row; nothing about a
// store is written by hand elsewhere.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "state/keys.h"
#include "state/scene_index.h"

namespace state {

enum class GaugeColour { Unchanged, Red, Yellow, Green };

// How a store's counter makes juice, which decides its pieces, its blender and its customers.
enum class CounterKind {
    Press,  // one press with a button per juice; each juice pours into a cup of its own
    Mixer,  // a fruit, ice, sugar and water go into the blender in any order; three pouring places
};

// The names a store's components bear in its scene file, as they have always been called: the
// counter (on "gameManager"), the blender and each customer spot. A name belongs to its store
// alone.
struct StoreComponentNames {
    std::string_view counter;
    std::string_view blender;
    std::string_view spot;
};

struct StoreRow {
    int number;  // 1 to 4
    SceneIndex scene;
    std::array<Fruit, 3> fruits;  // fruit 1, 2, 3 as the store lists them
    CounterKind counter;
    StoreComponentNames componentNames;

    // Prices, per juice, in whole dollars.
    int defaultPrice;
    int minPrice, maxPrice;
    int increaseIgnoredAbove;  // an increase button does nothing while the price is above this
    int decreaseIgnoredBelow;  // a decrease button does nothing while the price is below this
    // The fruit part of the price buttons' operations ("Increase" + it, "Decrease" + it), as
    // the buttons have always been named.
    std::array<std::string_view, 3> buttonFruit;

    // The price gauges: value shown = price + gaugeValueOffset.
    int gaugeValueOffset;
    int gaugeMax;  // the gauge's maximum value
    // Fill colour by price; a price in none of these leaves the colour as it was.
    std::array<int, 2> redAt;
    std::array<int, 2> yellowAt;
    int greenFrom, greenTo;  // inclusive

    // Register pulse when cash lands: grows to `registerTop`, shrinks back to `registerBottom`.
    float registerTop, registerBottom;

    // Customers.
    int spots;
    float patience;           // seconds on a full patience bar
    int penalty;              // what a customer who leaves unserved costs
    float lossDelay;          // seconds from the customer leaving to the money being taken
    float penaltyLabelSpeed;  // screen pixels per second of the flying penalty label
    // Share of the loss delay by which the penalty label must have reached the money display,
    // flying faster than its speed if need be; 0: it keeps its speed, finishing after the loss.
    float penaltyLabelArrival;
    int spawnSubtract;    // the spawn wait is drawn from (price sum - this)
    int orderWeightBase;  // a fruit's order weight is this minus its price

    // The city: what the store costs, the level that allows buying it.
    int cost;
    int levelNeeded;
    bool bought;  // false: always owned, no ownership key
};

// A store is its row here: the count of stores, their scenes and their saved keys follow from
// the rows.
inline constexpr auto kStoreTable = std::to_array<StoreRow>({
    {.number = 1,
     .scene = SceneIndex::Store1,
     .fruits = {Fruit::Lemon, Fruit::Blueberry, Fruit::Orange},
     .counter = CounterKind::Press,
     .componentNames = {.counter = "gameManager", .blender = "blender01", .spot = "SpawnIdle01"},
     .defaultPrice = 3,
     .minPrice = 1,
     .maxPrice = 5,
     .increaseIgnoredAbove = 4,
     .decreaseIgnoredBelow = 2,
     .buttonFruit = {"Lemon", "Blueberry", "Orange"},
     .gaugeValueOffset = 1,
     .gaugeMax = 6,
     .redAt = {1, 5},
     .yellowAt = {2, 4},
     .greenFrom = 3,
     .greenTo = 3,
     .registerTop = 1.2f,
     .registerBottom = 1.0f,
     .spots = 3,
     .patience = 18,
     .penalty = 1,
     .lossDelay = 1.0f,
     .penaltyLabelSpeed = 1300,
     .penaltyLabelArrival = 0.75f,
     .spawnSubtract = 0,
     .orderWeightBase = 6,
     .cost = 0,
     .levelNeeded = 1,
     .bought = false},
    {.number = 2,
     .scene = SceneIndex::Store2,
     .fruits = {Fruit::Orange, Fruit::Grape, Fruit::Cranberry},
     .counter = CounterKind::Mixer,
     .componentNames = {.counter = "GameManager2", .blender = "Blender02", .spot = "SpawnIdle02"},
     .defaultPrice = 4,
     .minPrice = 1,
     .maxPrice = 6,
     .increaseIgnoredAbove = 5,
     .decreaseIgnoredBelow = 2,
     .buttonFruit = {"Orange", "Grape", "Cranbery"},
     .gaugeValueOffset = 0,
     .gaugeMax = 6,
     .redAt = {1, 6},
     .yellowAt = {2, 5},
     .greenFrom = 3,
     .greenTo = 4,
     .registerTop = 1.8f,
     .registerBottom = 1.6f,
     .spots = 4,
     .patience = 22,
     .penalty = 2,
     .lossDelay = 0.8f,
     .penaltyLabelSpeed = 1300,
     .penaltyLabelArrival = 0,
     .spawnSubtract = 1,
     .orderWeightBase = 7,
     .cost = 1000,
     .levelNeeded = 6,
     .bought = true},
    {.number = 3,
     .scene = SceneIndex::Store3,
     .fruits = {Fruit::Blueberry, Fruit::Pomegranate, Fruit::Lemon},
     .counter = CounterKind::Mixer,
     .componentNames = {.counter = "GameManager03", .blender = "Blender03", .spot = "SpawnIdle03"},
     .defaultPrice = 5,
     .minPrice = 1,
     .maxPrice = 7,
     .increaseIgnoredAbove = 6,
     .decreaseIgnoredBelow = 2,
     .buttonFruit = {"Blueberry", "Pomegranate", "Lemon"},
     .gaugeValueOffset = 0,
     .gaugeMax = 7,
     .redAt = {1, 7},
     .yellowAt = {2, 6},
     .greenFrom = 3,
     .greenTo = 5,
     .registerTop = 1.2f,
     .registerBottom = 1.0f,
     .spots = 4,
     .patience = 22,
     .penalty = 3,
     .lossDelay = 0.8f,
     .penaltyLabelSpeed = 1300,
     .penaltyLabelArrival = 0,
     .spawnSubtract = 2,
     .orderWeightBase = 8,
     .cost = 4500,
     .levelNeeded = 8,
     .bought = true},
    {.number = 4,
     .scene = SceneIndex::Store4,
     .fruits = {Fruit::Acai, Fruit::Grape, Fruit::Watermelon},
     .counter = CounterKind::Mixer,
     .componentNames = {.counter = "GameManager04", .blender = "Blender04", .spot = "SpawnIdle04"},
     .defaultPrice = 6,
     .minPrice = 2,
     .maxPrice = 8,
     .increaseIgnoredAbove = 7,
     .decreaseIgnoredBelow = 3,
     .buttonFruit = {"Acai", "Grape", "Watermelon"},
     .gaugeValueOffset = 0,
     .gaugeMax = 8,
     .redAt = {2, 8},
     .yellowAt = {3, 7},
     .greenFrom = 4,
     .greenTo = 6,
     .registerTop = 1.2f,
     .registerBottom = 1.0f,
     .spots = 5,
     .patience = 28,
     .penalty = 4,
     .lossDelay = 0.8f,
     .penaltyLabelSpeed = 1100,
     .penaltyLabelArrival = 0,
     .spawnSubtract = 4,
     .orderWeightBase = 9,
     .cost = 8000,
     .levelNeeded = 9,
     .bought = true},
});

inline constexpr int kStoreCount = static_cast<int>(kStoreTable.size());
// The stores are the last scenes, store n in scene StoreScene(n).
inline constexpr int kSceneCount = ToInt(StoreScene(kStoreCount)) + 1;

constexpr bool RowsInStoreOrder() {
    for (int i = 0; i < kStoreCount; ++i) {
        if (kStoreTable[i].number != i + 1 || kStoreTable[i].scene != StoreScene(i + 1)) return false;
    }
    return true;
}
static_assert(RowsInStoreOrder(), "row n is store n, in its own scene");

// A component's name tells its store: no name is given twice.
constexpr bool ComponentNamesDiffer() {
    for (int i = 0; i < kStoreCount; ++i) {
        const StoreComponentNames& a = kStoreTable[i].componentNames;
        if (a.counter == a.blender || a.counter == a.spot || a.blender == a.spot) return false;
        for (int j = i + 1; j < kStoreCount; ++j) {
            const StoreComponentNames& b = kStoreTable[j].componentNames;
            for (std::string_view x : {a.counter, a.blender, a.spot})
                for (std::string_view y : {b.counter, b.blender, b.spot})
                    if (x == y) return false;
        }
    }
    return true;
}
static_assert(ComponentNamesDiffer(), "each store's components have names of their own");

// The most customer spots any store has.
inline constexpr int kMaxSpots = [] {
    int most = 0;
    for (const StoreRow& row : kStoreTable) most = row.spots > most ? row.spots : most;
    return most;
}();

using StoreTable = std::array<StoreRow, kStoreCount>;
// The rows FindStoreRow and StoreRowOfScene hand out: the shipped table, unless a what-if
// run of the balance simulator puts a changed copy in place (the game itself never does).
// Scenes read their row when built, so a change counts from the next scene load. Null puts
// the shipped table back; the copy must outlive its use.
void UseStoreTable(const StoreTable* rows);
const StoreTable& ActiveStoreTable();

// Store 1 to 4; null for any other number.
const StoreRow* FindStoreRow(int store);
// The row of the store played in a scene; null for a scene that is not a store.
const StoreRow* StoreRowOfScene(SceneIndex scene);

// Keys of a store's fruit i (0, 1, 2).
std::string PriceKeyOf(const StoreRow& row, int i);
std::string SoldKeyOf(const StoreRow& row, int i);
std::string StockKeyOf(const StoreRow& row, int i);
// The key that says the store was bought; none for the store that is always owned.
std::optional<std::string> OwnershipKeyOf(const StoreRow& row);

GaugeColour GaugeColourAt(const StoreRow& row, int price);
// The gauge value that shows a price.
int GaugeValueOf(const StoreRow& row, int price);
// Whether a price button may move the price from `price` one step up (or down).
bool MayIncrease(const StoreRow& row, int price);
bool MayDecrease(const StoreRow& row, int price);

// Whole seconds of the wait before a spot's next customer is drawn from [first, second),
// for the sum of the store's three prices as saved. Never negative, never overflows.
struct SpawnWindow {
    int minInclusive;
    int maxExclusive;
};
SpawnWindow SpawnWaitFor(const StoreRow& row, long long priceSum);
// A fruit's order weight for a saved price: never below 0, never overflows.
int OrderWeight(const StoreRow& row, int price);

}  // namespace state
