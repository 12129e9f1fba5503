#include "state/keys.h"

#include <limits>
#include <map>
#include <vector>

#include "state/growth_table.h"
#include "state/store_table.h"

namespace state {
namespace {

constexpr std::array<std::string_view, kFruitCount> kFruitNames = {"Orange", "Blueberry",   "Lemon", "Cranberry",
                                                                   "Grape",  "Pomegranate", "Acai",  "Watermelon"};

// The fruits and price ranges as the store table gives them.
constexpr std::array<StoreInfo, kStoreCount> kStores = [] {
    std::array<StoreInfo, kStoreCount> stores{};
    for (int i = 0; i < kStoreCount; ++i) {
        const StoreRow& row = kStoreTable[i];
        stores[i] = {row.fruits, row.minPrice, row.maxPrice, row.defaultPrice};
    }
    return stores;
}();

// Tiers of 6, 5, 4 and 5 entries: the first store and its rows, then what stores 2, 3
// and 4 open, so every tier can be played with the stores its levels can own.
constexpr TaskInfo kTasks[] = {
    {Fruit::Orange, 1}, {Fruit::Blueberry, 1}, {Fruit::Lemon, 1},
    {Fruit::Orange, 0}, {Fruit::Blueberry, 0}, {Fruit::Lemon, 0},
    {Fruit::Orange, 2}, {Fruit::Grape, 2}, {Fruit::Cranberry, 2},
    {Fruit::Cranberry, 0}, {Fruit::Grape, 0},
    {Fruit::Blueberry, 3}, {Fruit::Pomegranate, 3}, {Fruit::Lemon, 3},
    {Fruit::Pomegranate, 0},
    {Fruit::Acai, 4}, {Fruit::Grape, 4}, {Fruit::Watermelon, 4},
    {Fruit::Acai, 0}, {Fruit::Watermelon, 0},
};
static_assert(std::size(kTasks) == kTaskCount);

// Store 0 opens nothing: those rows are always open.
constexpr std::array<int, kFruitCount> kOpeningStore = {0, 0, 0, 2, 2, 3, 4, 4};

// The fruits ordered by the store that opens their row, fruit order within a store.
constexpr std::array<Fruit, kFruitCount> kByOpeningStore = [] {
    std::array<Fruit, kFruitCount> out{};
    size_t n = 0;
    for (int store = 0; store <= kStoreCount; ++store)
        for (size_t i = 0; i < kFruitCount; ++i)
            if (kOpeningStore[i] == store) out[n++] = kFruits[i];
    return out;
}();

std::string Join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr ValueRange kNotNegative{0, kMax};
constexpr ValueRange kFlag{0, 1};

std::vector<KeyInfo> BuildTable() {
    using T = ValueType;
    std::vector<KeyInfo> keys = {
        {"firstSet", T::String, "\"No\" once the first-run initialisation has run"},
        {"SoundsOn", T::Int, "1 sound effects on, 0 off", kFlag},
        {"MusicOn", T::Int, "1 music on, 0 off", kFlag},
        {"SoundsVolume", T::Int, "sound effects volume in percent, 100 when missing", ValueRange{0, 100}},
        {"MusicVolume", T::Int, "music volume in percent, 100 when missing", ValueRange{0, 100}},
        {"LargeText", T::Int, "1 every text drawn larger, 0 normal", kFlag},
        {"FruitMarks", T::Int, "1 each fruit's letter beside its colour, 0 colour only", kFlag},
        {"LessMotion", T::Int, "1 pulses, shakes and glides kept still, 0 moving", kFlag},
        {"Language", T::String, "the device's language code; ar, fr, ru or English"},
        {"Money", T::Int, "cash in whole dollars, never negative", kNotNegative},
    };
    for (Fruit f : kFruits) {
        const std::string name(FruitName(f));
        keys.push_back({StockKey(f), T::Int, name + " stock in whole fruits", kNotNegative});
    }
    for (Fruit f : kFruits) {
        const std::string name(FruitName(f));
        const ValueRange perLevel{1, kMaxPlantLevel};
        keys.push_back({LvlKey(f), T::Int, name + " plant level, 1 to 15", perLevel});
        keys.push_back({GiveKey(f), T::Int, name + " fruits per harvest", perLevel});
        keys.push_back(
            {TimeKey(f), T::Float, name + " nominal growth time in seconds", ValueRange{10, 10 * kMaxPlantLevel}});
        keys.push_back(
            {UpgradeKey(f), T::Int, name + " plant upgrade price in dollars", ValueRange{10, 10 * kMaxPlantLevel}});
        keys.push_back({SeedKey(f), T::Int, name + " seeding price in dollars", kNotNegative});
        keys.push_back({BoostKey(f), T::Int, name + " mini-booster price in dollars", kNotNegative});
    }
    keys.push_back({"Storage", T::Int, "basket capacity in fruits", ValueRange{kStartStorage, kMaxStorage}});
    for (int store = 1; store <= kStoreCount; ++store) {
        const StoreInfo* info = FindStore(store);
        for (Fruit f : info->fruits) {
            keys.push_back(
                {PriceKey(f, store), T::Int,
                 std::string(FruitName(f)) + " juice price in store " + std::to_string(store) + ", in dollars",
                 ValueRange{info->minPrice, info->maxPrice}});
        }
    }
    for (int store = 1; store <= kStoreCount; ++store) {
        for (Fruit f : FindStore(store)->fruits) {
            keys.push_back({SoldKey(f, store), T::Int,
                            std::string(FruitName(f)) + " juices sold in store " + std::to_string(store) +
                                ", less claimed task targets",
                            kNotNegative});
        }
    }
    for (Fruit f : kFruits) {
        keys.push_back({HarvestKey(f), T::Int, std::string(FruitName(f)) + " fruits harvested, less claimed targets",
                        kNotNegative});
    }
    for (int store = 2; store <= kStoreCount; ++store) {
        keys.push_back(
            {StoreOwnedKey(store), T::Int, "1 once store " + std::to_string(store) + " has been bought", kFlag});
    }
    keys.push_back({"Level", T::Int, "the player's level", ValueRange{1, kMax}});
    keys.push_back({"LevelProcess", T::Int, "experience gathered towards the next level", kNotNegative});
    keys.push_back({"MaxProcess", T::Int, "experience needed for the next level", ValueRange{30, kMax}});
    for (const TaskInfo& t : kTasks) {
        keys.push_back(
            {TaskTargetKey(t), T::Int, "target of the task that counts " + TaskCounterKey(t), ValueRange{5, kMax}});
    }
    // Tutorial steps are not numbers of the game: an unknown step leaves a tutorial idle.
    keys.push_back({"TutorialCity1", T::Int, "city tutorial step: 0, 1 or 2"});
    keys.push_back({"Tutorialfarm", T::Int, "1 once the farm tutorial has started"});
    keys.push_back({"TutorialStore1", T::Int, "1 once the store-1 tutorial has started"});
    keys.push_back({"TutorialStore2", T::Int, "1 once the store-2 tutorial has started"});
    return keys;
}

struct Table {
    std::vector<KeyInfo> keys = BuildTable();
    std::map<std::string, const KeyInfo*, std::less<>> byKey;
    Table() {
        for (const KeyInfo& info : keys) byKey.emplace(info.key, &info);
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

std::string_view FruitName(Fruit fruit) { return kFruitNames[FruitIndex(fruit) - 1]; }

std::optional<Fruit> FruitFromName(std::string_view name) {
    for (Fruit f : kFruits) {
        if (FruitName(f) == name) return f;
    }
    return std::nullopt;
}

std::optional<Fruit> FruitFromIndex(int index) {
    if (index < 1 || index > kFruitCount) return std::nullopt;
    return kFruits[index - 1];
}

std::string StockKey(Fruit fruit) { return Join("c", FruitName(fruit)); }
std::string HarvestKey(Fruit fruit) { return Join("Plant", FruitName(fruit)); }
std::string LvlKey(Fruit fruit) { return Join(FruitName(fruit), "lvl"); }
std::string GiveKey(Fruit fruit) { return Join(FruitName(fruit), "give"); }
std::string TimeKey(Fruit fruit) { return Join(FruitName(fruit), "time"); }
std::string UpgradeKey(Fruit fruit) { return Join(FruitName(fruit), "upgrade"); }
std::string SeedKey(Fruit fruit) { return Join(FruitName(fruit), "seed"); }
std::string BoostKey(Fruit fruit) { return Join(FruitName(fruit), "boost"); }

std::string PriceKey(Fruit fruit, int store) { return Join("p", FruitName(fruit)) + std::to_string(store); }

std::string SoldKey(Fruit fruit, int store) { return Join("sold", FruitName(fruit)) + std::to_string(store); }

std::string StoreOwnedKey(int store) { return "Store" + std::to_string(store); }

int StarterStock(Fruit fruit) {
    return fruit == Fruit::Orange || fruit == Fruit::Blueberry || fruit == Fruit::Lemon ? 5 : 0;
}

std::span<const TaskInfo> Tasks() { return kTasks; }

std::string TaskCounterKey(const TaskInfo& task) {
    return task.store == 0 ? HarvestKey(task.fruit) : SoldKey(task.fruit, task.store);
}

std::string TaskTargetKey(const TaskInfo& task) {
    std::string counter = TaskCounterKey(task);
    counter[0] = static_cast<char>(counter[0] == 's' ? 'S' : counter[0]);
    return "target" + counter;
}

int OpeningStore(Fruit fruit) { return kOpeningStore[FruitIndex(fruit) - 1]; }

std::span<const Fruit> RowsOpenedBy(int store) {
    if (store < 1 || store > kStoreCount) return {};
    size_t first = 0, count = 0;
    for (size_t i = 0; i < kFruitCount; ++i) {
        const int s = kOpeningStore[FruitIndex(kByOpeningStore[i]) - 1];
        if (s < store) first = i + 1;
        if (s == store) ++count;
    }
    return std::span<const Fruit>(kByOpeningStore).subspan(first, count);
}

const StoreInfo* FindStore(int store) {
    if (store < 1 || store > kStoreCount) return nullptr;
    return &kStores[store - 1];
}

bool StoreSells(int store, Fruit fruit) {
    const StoreInfo* info = FindStore(store);
    if (!info) return false;
    for (Fruit f : info->fruits) {
        if (f == fruit) return true;
    }
    return false;
}

std::string_view TypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
    }
    return "?";
}

std::optional<ValueType> TypeFromName(std::string_view name) {
    for (ValueType t : {ValueType::Int, ValueType::Float, ValueType::String}) {
        if (TypeName(t) == name) return t;
    }
    return std::nullopt;
}

std::span<const KeyInfo> AllKeys() { return TheTable().keys; }

const KeyInfo* FindKey(std::string_view key) {
    const auto& byKey = TheTable().byKey;
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

std::string CheckKeyType(std::string_view key, ValueType type) {
    const KeyInfo* info = FindKey(key);
    if (!info || info->type == type) return "";
    return "key " + info->key + " holds " + std::string(TypeName(info->type)) + ", not " + std::string(TypeName(type));
}

std::optional<ValueRange> KeyRange(std::string_view key) {
    // Kept with the rules that grow them, so that a what-if's steps are not clamped away.
    if (auto grown = GrownRange(key)) return grown;
    const KeyInfo* info = FindKey(key);
    return info ? info->range : std::nullopt;
}

}  // namespace state
