/*
 * Builds the list of saved keys with their types, defaults and ranges, and answers lookups on it.
 * Key names are put together from a fruit name and a store number by small functions that
 * BuildTable and the task functions share. TheTable makes the list and its hash index on the first
 * lookup and keeps both unchanged from then on. FindKey reads that index, and the type check, the
 * ranges and the defaults go through FindKey. IntDefault first looks in a short list of readers
 * whose default differs.
 */
#include "state/keys.h"

#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include "state/growth_table.h"
#include "state/store_table.h"

namespace state {
namespace {

// Tiers of 6, 5, 4 and 5 entries: the first store and its rows, then what stores 2, 3
// and 4 open, so every tier can be played with the stores its levels can own.
constexpr TaskInfo kTasks[] = {
    {Fruit::Orange, 1}, {Fruit::Blueberry, 1}, {Fruit::Lemon, 1},       {Fruit::Orange, 0},    {Fruit::Blueberry, 0},
    {Fruit::Lemon, 0},  {Fruit::Orange, 2},    {Fruit::Grape, 2},       {Fruit::Cranberry, 2}, {Fruit::Cranberry, 0},
    {Fruit::Grape, 0},  {Fruit::Blueberry, 3}, {Fruit::Pomegranate, 3}, {Fruit::Lemon, 3},     {Fruit::Pomegranate, 0},
    {Fruit::Acai, 4},   {Fruit::Grape, 4},     {Fruit::Watermelon, 4},  {Fruit::Acai, 0},      {Fruit::Watermelon, 0},
};
static_assert(std::size(kTasks) == kTaskCount);

// The fruits ordered by the store that opens their row, fruit order within a store.
constexpr std::array<Fruit, kFruitCount> kByOpeningStore = [] {
    std::array<Fruit, kFruitCount> out{};
    size_t n = 0;
    // Slots are filled store by store, starting at 0 for the rows that are always open. A fruit
    // whose opening store lay above kStoreCount would never be placed, and a slot at the end would
    // keep the value 0, which is no fruit.
    for (int store = 0; store <= kStoreCount; ++store)
        for (size_t i = 0; i < kFruitCount; ++i)
            if (OpeningStore(kFruits[i]) == store) out[n++] = kFruits[i];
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
    std::vector<KeyInfo> keys;
    const auto add = [&keys](std::string key, KeyValue def, std::string meaning,
                             std::optional<ValueRange> range = std::nullopt) {
        // The variant's index doubles as the type, which holds only while ValueType lists its
        // values in the order of KeyValue's alternatives.
        const auto type = static_cast<T>(def.index());
        keys.push_back({std::move(key), type, std::move(meaning), range, std::move(def)});
    };
    const auto perStore = [](Fruit f, int store, const char* what) {
        return std::string(FruitName(f)) + what + std::to_string(store);
    };
    add(key::firstSet, std::string("Yes"), "\"No\" once the first-run initialisation has run");
    add(key::SoundsOn, 1, "1 sound effects on, 0 off", kFlag);
    add(key::MusicOn, 1, "1 music on, 0 off", kFlag);
    add(key::SoundsVolume, 100, "sound effects volume in percent", ValueRange{0, 100});
    add(key::MusicVolume, 100, "music volume in percent", ValueRange{0, 100});
    add(key::LargeText, 0, "1 every text drawn larger, 0 normal", kFlag);
    add(key::FruitMarks, 0, "1 each fruit's letter beside its colour, 0 colour only", kFlag);
    add(key::LessMotion, 0, "1 pulses, shakes and glides kept still, 0 moving", kFlag);
    add(key::Language, std::string("en"), "the device's language code; ar, fr, ru or English");
    add(key::Money, 10, "cash in whole dollars, never negative", kNotNegative);
    for (Fruit f : kFruits)
        add(StockKey(f), StarterStock(f), std::string(FruitName(f)) + " stock in whole fruits", kNotNegative);
    for (Fruit f : kFruits) {
        const std::string name(FruitName(f));
        // Fruit indices start at 1, so Orange reads row 0; the plant rows must stand in fruit
        // index order.
        const PlantRow& plant = kPlantTable[FruitIndex(f) - 1];
        const ValueRange perLevel{1, kMaxPlantLevel};
        add(LvlKey(f), plant.startLevel, name + " plant level, 1 to 15", perLevel);
        add(GiveKey(f), plant.startGive, name + " fruits per harvest", perLevel);
        add(TimeKey(f), plant.startTime, name + " nominal growth time in seconds", ValueRange{10, 10 * kMaxPlantLevel});
        add(UpgradeKey(f), plant.startUpgrade, name + " plant upgrade price in dollars",
            ValueRange{10, 10 * kMaxPlantLevel});
        add(SeedKey(f), plant.seedPrice, name + " seeding price in dollars", kNotNegative);
        add(BoostKey(f), plant.boostPrice, name + " mini-booster price in dollars", kNotNegative);
    }
    add(key::Storage, kStartStorage, "basket capacity in fruits", ValueRange{kStartStorage, kMaxStorage});
    // The keys come from the shipped table, not from the one UseStoreTable puts in place, so a
    // swapped table changes neither the key list nor these defaults. A fruit sold in two stores
    // gets a key for each, such as pOrange1 and pOrange2.
    for (const StoreRow& row : kStoreTable)
        for (Fruit f : row.fruits)
            add(PriceKey(f, row.number), row.defaultPrice,
                perStore(f, row.number, " juice price in store ") + ", in dollars",
                ValueRange{row.minPrice, row.maxPrice});
    for (const StoreRow& row : kStoreTable)
        for (Fruit f : row.fruits)
            add(SoldKey(f, row.number), 0,
                perStore(f, row.number, " juices sold in store ") + ", less claimed task targets", kNotNegative);
    for (Fruit f : kFruits)
        add(HarvestKey(f), 0, std::string(FruitName(f)) + " fruits harvested, less claimed targets", kNotNegative);
    for (const StoreRow& row : kStoreTable)
        if (row.bought)
            add(StoreOwnedKey(row.number), 0, "1 once store " + std::to_string(row.number) + " has been bought", kFlag);
    add(key::Level, 1, "the player's level", ValueRange{1, kMax});
    add(key::LevelProcess, 0, "experience gathered towards the next level", kNotNegative);
    add(key::MaxProcess, kLevelTable[0].maxProcess, "experience needed for the next level",
        ValueRange{kLevelTable[0].maxProcess, kMax});
    // The entry for Orange in store 1 gives targetSoldOrange1, which starts at 5 and has 5 as its
    // lowest value too.
    for (const TaskInfo& t : kTasks)
        add(TaskTargetKey(t), kTaskTargetStart, "target of the task that counts " + TaskCounterKey(t),
            ValueRange{kTaskTargetStart, kMax});
    // Tutorial steps are not numbers of the game: an unknown step leaves a tutorial idle.
    add(key::TutorialCity1, 0, "city tutorial step: 0, 1 or 2");
    add(key::Tutorialfarm, 0, "1 once the farm tutorial has started");
    add(key::TutorialStore1, 0, "1 once the store-1 tutorial has started");
    add(key::TutorialStore2, 0, "1 once the store-2 tutorial has started");
    return keys;
}

// Asked on every read of a saved int (its range, its default): hashed, and by a view.
struct KeyHash {
    using is_transparent = void;
    // is_transparent here and std::equal_to<> in the map let find take a string_view without
    // building a std::string. A stored string and a view of the same text must hash alike, so both
    // go through the string_view hash.
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The index points into the vector, so keys must not grow or be reordered after the constructor,
// and a copied Table would point into the original.
struct Table {
    std::vector<KeyInfo> keys = BuildTable();
    std::unordered_map<std::string, const KeyInfo*, KeyHash, std::equal_to<>> byKey;
    Table() {
        for (const KeyInfo& info : keys) byKey.emplace(info.key, &info);
    }
};

// Built on the first call; other threads arriving meanwhile wait for it. BuildTable must not reach
// back here through FindKey or AllKeys, since re-entering the initialisation of a local static is
// undefined.
const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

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

// Saved values are found by these exact spellings, so changing a prefix or suffix leaves values
// already saved under the old name unread.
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

std::span<const TaskInfo> Tasks() { return kTasks; }

std::string TaskCounterKey(const TaskInfo& task) {
    return task.store == 0 ? HarvestKey(task.fruit) : SoldKey(task.fruit, task.store);
}

std::string TaskTargetKey(const TaskInfo& task) {
    std::string counter = TaskCounterKey(task);
    // Only a sale counter begins with a lower-case s, so soldOrange1 becomes targetSoldOrange1
    // while PlantOrange is appended as it is.
    counter[0] = static_cast<char>(counter[0] == 's' ? 'S' : counter[0]);
    return "target" + counter;
}

std::span<const Fruit> RowsOpenedBy(int store) {
    if (store < 1 || store > kStoreCount) return {};
    size_t first = 0, count = 0;
    // kByOpeningStore is sorted by store, so one store's fruits lie side by side: first ends just
    // past the last fruit of a lower store, and count is the length of the run. For store 2 the
    // three always-open fruits give first 3, and Cranberry and Grape give count 2. Store 1 opens
    // no row and gets an empty span.
    for (size_t i = 0; i < kFruitCount; ++i) {
        const int s = OpeningStore(kByOpeningStore[i]);
        if (s < store) first = i + 1;
        if (s == store) ++count;
    }
    return std::span<const Fruit>(kByOpeningStore).subspan(first, count);
}

bool StoreSells(int store, Fruit fruit) {
    // Looks in the active store table, so the answer follows UseStoreTable; an unknown store
    // number sells nothing.
    const StoreRow* row = FindStoreRow(store);
    if (!row) return false;
    for (Fruit f : row->fruits) {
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

// The pointer stays valid for as long as the static table lives, because the table is never
// changed once built.
const KeyInfo* FindKey(std::string_view key) {
    const auto& byKey = TheTable().byKey;
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

std::string CheckKeyType(std::string_view key, ValueType type) {
    const KeyInfo* info = FindKey(key);
    // An unknown key passes with any type; only a known key of another type is refused. Money
    // checked as String gives "key Money holds int, not string".
    if (!info || info->type == type) return "";
    return "key " + info->key + " holds " + std::string(TypeName(info->type)) + ", not " + std::string(TypeName(type));
}

std::optional<ValueRange> KeyRange(std::string_view key) {
    // Kept with the rules that grow them, so that a what-if's steps are not clamped away.
    if (auto grown = GrownRange(key)) return grown;
    // The string keys and the tutorial steps have no range in the table, so they give nothing
    // here, as unknown keys do.
    const KeyInfo* info = FindKey(key);
    return info ? info->range : std::nullopt;
}

}  // namespace state

namespace state {

std::span<const ReaderDefault> ReaderDefaults() {
    static const std::vector<ReaderDefault> kOwn = {
        {key::Money, Reader::FarmManager, 0, 30},
        {key::Money, Reader::MoneyReward, 0, 30},
        {key::Money, Reader::StoreSpots, 1, 5},
        {StockKey(Fruit::Lemon), Reader::StoreCounter, 3, 10},
    };
    return kOwn;
}

int IntDefault(std::string_view key, Reader reader, int store) {
    if (reader != Reader::Usual) {
        // Store 0 in an entry matches any store. With Money absent, StoreSpots of store 1 gets 5,
        // while for store 2 it finds no entry and falls through to the table's 10.
        for (const ReaderDefault& d : ReaderDefaults())
            if (d.reader == reader && d.key == key && (d.store == 0 || d.store == store)) return d.value;
    }
    const KeyInfo* info = FindKey(key);
    // get_if gives null for a default of another type, so a string key such as Language yields 0
    // instead of an exception.
    const int* v = info ? std::get_if<int>(&info->def) : nullptr;
    return v ? *v : 0;
}

float FloatDefault(std::string_view key) {
    const KeyInfo* info = FindKey(key);
    // No conversion takes place: an int key such as Money gives 0, not 10.
    const float* v = info ? std::get_if<float>(&info->def) : nullptr;
    return v ? *v : 0.f;
}

std::string StringDefault(std::string_view key) {
    const KeyInfo* info = FindKey(key);
    const std::string* v = info ? std::get_if<std::string>(&info->def) : nullptr;
    return v ? *v : std::string();
}

}  // namespace state
