// Every saved key of the game, the fruit kinds the keys are built from, and the stores'
// fruits and price ranges.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace state {

enum class Fruit { Orange = 1, Blueberry, Lemon, Cranberry, Grape, Pomegranate, Acai, Watermelon };

inline constexpr int kFruitCount = 8;
// In fruit index order 1..8; spelled as they appear in keys.
inline constexpr std::array<Fruit, kFruitCount> kFruits = {Fruit::Orange,    Fruit::Blueberry, Fruit::Lemon,
                                                           Fruit::Cranberry, Fruit::Grape,     Fruit::Pomegranate,
                                                           Fruit::Acai,      Fruit::Watermelon};

std::string_view FruitName(Fruit fruit);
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
// stock key: 5 orange, blueberry and lemon, none of the others.
int StarterStock(Fruit fruit);

inline constexpr int kStoreCount = 4;

// What play can make of the farm's keys: a plant from level 1 to 15 gives its level in
// fruits per harvest, grows 10 s per level and asks 10 $ per level for the next upgrade;
// the basket grows from 30 by 10 up to 100.
inline constexpr int kMaxPlantLevel = 15;
inline constexpr int kStartStorage = 30;
inline constexpr int kMaxStorage = 100;
inline constexpr int kStorageStep = 10;

// The store whose purchase opens a fruit's farm row; 0 for the rows that are always open.
int OpeningStore(Fruit fruit);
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

struct StoreInfo {
    std::array<Fruit, 3> fruits;  // in the order the store lists them
    int minPrice;
    int maxPrice;
    int defaultPrice;
};

// Store 1 to 4; null for any other number.
const StoreInfo* FindStore(int store);
bool StoreSells(int store, Fruit fruit);

// The city's twenty task entries in tier order. Each reads one sale or harvest counter
// and keeps its current target under a key of its own; only harvest targets have
// "Plant" in their name.
struct TaskInfo {
    Fruit fruit;
    int store;  // 1..4 for a sale task, 0 for a harvest task
};
inline constexpr int kTaskCount = 20;
std::span<const TaskInfo> Tasks();
std::string TaskCounterKey(const TaskInfo& task);  // "soldOrange1", "PlantOrange"
std::string TaskTargetKey(const TaskInfo& task);   // "targetSoldOrange1", "targetPlantOrange"

enum class ValueType { Int, Float, String };

std::string_view TypeName(ValueType type);  // "int", "float", "string"
std::optional<ValueType> TypeFromName(std::string_view name);

// The values an int key may hold; a saved value outside reads clamped to it.
struct ValueRange {
    int min;
    int max;
};

struct KeyInfo {
    std::string key;
    ValueType type;
    std::string meaning;
    std::optional<ValueRange> range = std::nullopt;
};

// All keys the game itself reads or writes, in a stable order.
std::span<const KeyInfo> AllKeys();
// Null for a key the game does not know; task entries may configure keys of their own.
const KeyInfo* FindKey(std::string_view key);
// Empty when `type` may be stored under `key`; otherwise why not, in one line.
std::string CheckKeyType(std::string_view key, ValueType type);
// The range of a known int key that has one.
std::optional<ValueRange> KeyRange(std::string_view key);

}  // namespace state
