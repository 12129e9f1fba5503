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

inline constexpr int kStoreCount = 4;

struct StoreInfo {
    std::array<Fruit, 3> fruits;  // in the order the store lists them
    int minPrice;
    int maxPrice;
    int defaultPrice;
};

// Store 1 to 4; null for any other number.
const StoreInfo* FindStore(int store);
bool StoreSells(int store, Fruit fruit);

enum class ValueType { Int, Float, String };

std::string_view TypeName(ValueType type);  // "int", "float", "string"
std::optional<ValueType> TypeFromName(std::string_view name);

struct KeyInfo {
    std::string key;
    ValueType type;
    std::string meaning;
};

// All keys the game itself reads or writes, in a stable order.
std::span<const KeyInfo> AllKeys();
// Null for a key the game does not know; task entries may configure keys of their own.
const KeyInfo* FindKey(std::string_view key);
// Empty when `type` may be stored under `key`; otherwise why not, in one line.
std::string CheckKeyType(std::string_view key, ValueType type);

}  // namespace state
