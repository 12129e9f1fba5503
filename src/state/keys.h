// Every saved key of the game with its type, range and default, and the fruit table the keys
// are built from.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace state {

enum class Fruit { Orange = 1, Blueberry, Lemon, Cranberry, Grape, Pomegranate, Acai, Watermelon };

inline constexpr int kFruitCount = 8;

// Everything that differs between the fruits, one row per fruit in fruit index order 1..8.
struct FruitRow {
    Fruit fruit;
    std::string_view name;       // as the keys spell it: "Orange" (the stem of every key of the fruit)
    std::string_view lowerName;  // as tags, scene objects and sprites spell it: "orange"
    std::string_view sprite;     // its picture
    int openingStore;            // the store whose purchase opens its farm row; 0: always open
    int starterStock;            // the stock a new game starts with, and what a missing stock key reads
    // Names scenes have always given its objects where they differ from the usual ones.
    std::string_view cityStockName = {};  // the city's count of its stock; empty: its stock key
    std::string_view panelAlias = {};     // a second name of its farm control panel
};

inline constexpr std::array<FruitRow, kFruitCount> kFruitTable = {{
    {Fruit::Orange, "Orange", "orange", "fruit_orange", 0, 5},
    {Fruit::Blueberry, "Blueberry", "blueberry", "fruit_blueberry", 0, 5, {}, "blueberrPanel"},
    {Fruit::Lemon, "Lemon", "lemon", "fruit_lemon", 0, 5},
    {Fruit::Cranberry, "Cranberry", "cranberry", "fruit_cranberry", 2, 0, "cCherry"},
    {Fruit::Grape, "Grape", "grape", "fruit_grape", 2, 0},
    {Fruit::Pomegranate, "Pomegranate", "pomegranate", "fruit_pomegranate", 3, 0},
    {Fruit::Acai, "Acai", "acai", "fruit_acai", 4, 0},
    {Fruit::Watermelon, "Watermelon", "watermelon", "fruit_watermelon", 4, 0},
}};

constexpr bool FruitRowsInOrder() {
    for (int i = 0; i < kFruitCount; ++i)
        if (static_cast<int>(kFruitTable[i].fruit) != i + 1) return false;
    return true;
}
static_assert(FruitRowsInOrder(), "row n is the fruit of index n");

// The fruits in index order, for walking over them.
inline constexpr std::array<Fruit, kFruitCount> kFruits = [] {
    std::array<Fruit, kFruitCount> out{};
    for (int i = 0; i < kFruitCount; ++i) out[i] = kFruitTable[i].fruit;
    return out;
}();

constexpr const FruitRow& FruitRowOf(Fruit fruit) { return kFruitTable[static_cast<int>(fruit) - 1]; }
constexpr std::string_view FruitName(Fruit fruit) { return FruitRowOf(fruit).name; }
constexpr int FruitIndex(Fruit fruit) { return static_cast<int>(fruit); }
std::optional<Fruit> FruitFromName(std::string_view name);
std::optional<Fruit> FruitFromIndex(int index);

// Keys built from a fruit (and a store number for the store keys).
std::string StockKey(Fruit fruit);             // "cOrange"
std::string HarvestKey(Fruit fruit);           // "PlantOrange"
std::string LvlKey(Fruit fruit);               // "Orangelvl"
std::string GiveKey(Fruit fruit);              // "Orangegive"
std::string TimeKey(Fruit fruit);              // "Orangetime"
std::string UpgradeKey(Fruit fruit);           // "Orangeupgrade"
std::string SeedKey(Fruit fruit);              // "Orangeseed"
std::string BoostKey(Fruit fruit);             // "Orangeboost"
std::string PriceKey(Fruit fruit, int store);  // "pOrange1"
std::string SoldKey(Fruit fruit, int store);   // "soldOrange1"
std::string StoreOwnedKey(int store);          // "Store2"

// The stock a new game starts with, which the city and the farm also read for a missing
// stock key.
constexpr int StarterStock(Fruit fruit) { return FruitRowOf(fruit).starterStock; }

// The money a new game starts with.
inline constexpr int kFirstRunMoney = 30;

// What play can make of the farm's keys: a plant from level 1 to 15 gives its level in
// fruits per harvest, grows 10 s per level and asks 10 $ per level for the next upgrade;
// the basket grows from 30 by 10 up to 100.
inline constexpr int kMaxPlantLevel = 15;
inline constexpr int kStartStorage = 30;
inline constexpr int kMaxStorage = 100;
inline constexpr int kStorageStep = 10;

// The store whose purchase opens a fruit's farm row; 0 for the rows that are always open.
constexpr int OpeningStore(Fruit fruit) { return FruitRowOf(fruit).openingStore; }
// The fruit rows a store's purchase opens, in fruit order.
std::span<const Fruit> RowsOpenedBy(int store);

// Keys that are not built from a fruit or a store.
namespace key {
inline const std::string firstSet = "firstSet";
inline const std::string SoundsOn = "SoundsOn";
inline const std::string MusicOn = "MusicOn";
// How the game is shown and heard; never how it plays.
inline const std::string SoundsVolume = "SoundsVolume";
inline const std::string MusicVolume = "MusicVolume";
inline const std::string LargeText = "LargeText";
inline const std::string FruitMarks = "FruitMarks";
inline const std::string LessMotion = "LessMotion";
inline const std::string Language = "Language";
inline const std::string Money = "Money";
inline const std::string Storage = "Storage";
inline const std::string Level = "Level";
inline const std::string LevelProcess = "LevelProcess";
inline const std::string MaxProcess = "MaxProcess";
inline const std::string TutorialCity1 = "TutorialCity1";
inline const std::string Tutorialfarm = "Tutorialfarm";
inline const std::string TutorialStore1 = "TutorialStore1";
inline const std::string TutorialStore2 = "TutorialStore2";
}  // namespace key

// Whether store 1 to 4 sells the fruit (its row of the store table lists it).
bool StoreSells(int store, Fruit fruit);

// The city's twenty task entries in tier order. Each reads one sale or harvest counter
// and keeps its current target under a key of its own; only harvest targets have
// "Plant" in their name.
struct TaskInfo {
    Fruit fruit;
    int store;  // 1..4 for a sale task, 0 for a harvest task
};
inline constexpr int kTaskCount = 20;
// What a task's target starts at, also for a target key of a task entry's own.
inline constexpr int kTaskTargetStart = 5;
// What a claimed task adds to its target.
inline constexpr int kTaskTargetStep = 5;
std::span<const TaskInfo> Tasks();
std::string TaskCounterKey(const TaskInfo& task);  // "soldOrange1", "PlantOrange"
std::string TaskTargetKey(const TaskInfo& task);   // "targetSoldOrange1", "targetPlantOrange"

// In the order of KeyValue's alternatives.
enum class ValueType { Int, Float, String };

std::string_view TypeName(ValueType type);  // "int", "float", "string"
std::optional<ValueType> TypeFromName(std::string_view name);

// The values an int key may hold; a saved value outside reads clamped to it.
struct ValueRange {
    int min;
    int max;
};

using KeyValue = std::variant<int, float, std::string>;

struct KeyInfo {
    std::string key;
    ValueType type;
    std::string meaning;
    std::optional<ValueRange> range = std::nullopt;
    // What the game's readers take while the key is absent, except those in ReaderDefaults.
    KeyValue def = 0;
};

// All keys the game itself reads or writes, in a stable order.
std::span<const KeyInfo> AllKeys();
// Null for a key the game does not know; task entries may configure keys of their own.
const KeyInfo* FindKey(std::string_view key);
// Empty when `type` may be stored under `key`; otherwise why not, in one line.
std::string CheckKeyType(std::string_view key, ValueType type);
// The range of a known int key that has one.
std::optional<ValueRange> KeyRange(std::string_view key);

// The readers that have always taken a default of their own for a key: "Money" reads 30 for
// the farm's money label and basket upgrade and in the video reward, and 5 for store 1's lost
// customers; store 3's counter shows a missing lemon stock as 10. Everyone else is `Usual`.
enum class Reader { Usual, FarmManager, MoneyReward, StoreSpots, StoreCounter };
struct ReaderDefault {
    std::string key;
    Reader reader;
    int store;  // the store of a store's reader; 0: every store
    int value;
};
std::span<const ReaderDefault> ReaderDefaults();
// What `reader` (of store 1 to 4, for a store's reader) takes for `key` while it is absent: its
// own default if it has one, else the key table's. 0 for a key the table does not know.
int IntDefault(std::string_view key, Reader reader = Reader::Usual, int store = 0);
float FloatDefault(std::string_view key);
std::string StringDefault(std::string_view key);

}  // namespace state
