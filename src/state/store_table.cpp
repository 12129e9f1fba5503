/*
 * Finds a store's row and works out from it the store's keys, gauge, price steps, customer waits
 * and order weights. Lookups by number or scene read the table that UseStoreTable last chose; the
 * calculations depend only on the row they are given.
 */
#include "state/store_table.h"

#include <algorithm>
#include <limits>

namespace state {
namespace {

constexpr long long kIntMax = std::numeric_limits<int>::max();

int ClampToInt(long long v, long long lo, long long hi) { return static_cast<int>(std::clamp(v, lo, hi)); }

// Not owned and never null, so the lookups use it unchecked.
const StoreTable* activeTable = &kStoreTable;

}  // namespace

void UseStoreTable(const StoreTable* rows) { activeTable = rows ? rows : &kStoreTable; }
const StoreTable& ActiveStoreTable() { return *activeTable; }

const StoreRow* FindStoreRow(int store) {
    if (store < 1 || store > kStoreCount) return nullptr;
    // A replacement table must keep store n at index n - 1; the compile-time check covers only
    // kStoreTable.
    return &(*activeTable)[store - 1];
}

const StoreRow* StoreRowOfScene(SceneIndex scene) {
    for (const StoreRow& row : *activeTable) {
        if (row.scene == scene) return &row;
    }
    return nullptr;
}

std::string PriceKeyOf(const StoreRow& row, int i) { return PriceKey(row.fruits.at(i), row.number); }
std::string SoldKeyOf(const StoreRow& row, int i) { return SoldKey(row.fruits.at(i), row.number); }
std::string StockKeyOf(const StoreRow& row, int i) { return StockKey(row.fruits.at(i)); }

std::optional<std::string> OwnershipKeyOf(const StoreRow& row) {
    if (!row.bought) return std::nullopt;
    return StoreOwnedKey(row.number);
}

GaugeColour GaugeColourAt(const StoreRow& row, int price) {
    if (std::find(row.redAt.begin(), row.redAt.end(), price) != row.redAt.end()) return GaugeColour::Red;
    if (std::find(row.yellowAt.begin(), row.yellowAt.end(), price) != row.yellowAt.end()) return GaugeColour::Yellow;
    if (price >= row.greenFrom && price <= row.greenTo) return GaugeColour::Green;
    return GaugeColour::Unchanged;
}

int GaugeValueOf(const StoreRow& row, int price) {
    return ClampToInt(static_cast<long long>(price) + row.gaugeValueOffset, std::numeric_limits<int>::min(), kIntMax);
}

// In store 1 the limit is 4, so a price of 4 may rise to the maximum 5, and 5 may not rise.
bool MayIncrease(const StoreRow& row, int price) { return !(price > row.increaseIgnoredAbove); }
bool MayDecrease(const StoreRow& row, int price) { return !(price < row.decreaseIgnoredBelow); }

SpawnWindow SpawnWaitFor(const StoreRow& row, long long priceSum) {
    // Store 1 at its default prices has the sum 9 and gets 6 to 18. Dividing first rounds down
    // early, so a t of 8 gives a lower end of 4, not 5. A t of 0 or less gives 0 for both ends.
    const long long t = priceSum - row.spawnSubtract;
    // A damaged save can hold any price; the wait stays a whole, non-negative int.
    return {ClampToInt(2 * (t / 3), 0, kIntMax), ClampToInt(2 * t, 0, kIntMax)};
}

int OrderWeight(const StoreRow& row, int price) {
    // In range every weight is at least 1; out of range it stays at least 1 too, and three of
    // them still add up inside an int.
    return ClampToInt(static_cast<long long>(row.orderWeightBase) - price, 1, kIntMax / 3);
}

}  // namespace state
