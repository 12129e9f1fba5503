// How a plant row and the player's level grow: one row per fruit and one per level. The
// farm's plant rows and the city's level read their row; nothing of these rules is written
// by hand elsewhere. What a row starts from is in the save (its keys); these are the steps.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "state/keys.h"

namespace state {

struct PlantRow {
    Fruit fruit;
    // What a plant row reads for a key the save does not hold.
    int startLevel, startGive;
    float startTime;  // nominal growth seconds
    int startUpgrade, seedPrice, boostPrice;
    // What one upgrade adds to the row's level, fruits per harvest, growth time and next price.
    int levelStep, giveStep;
    float timeStep;
    int upgradeStep;
    float boostSeconds;  // growth seconds one mini-booster skips
};

inline constexpr PlantRow kPlantRowDefaults = {.fruit = Fruit::Orange,
                                               .startLevel = 1,
                                               .startGive = 1,
                                               .startTime = 10,
                                               .startUpgrade = 10,
                                               .seedPrice = 2,
                                               .boostPrice = 1,
                                               .levelStep = 1,
                                               .giveStep = 1,
                                               .timeStep = 10,
                                               .upgradeStep = 10,
                                               .boostSeconds = 10};

// Every fruit grows by the same rules; a row of its own lets one of them differ.
constexpr std::array<PlantRow, kFruitCount> MakePlantTable() {
    std::array<PlantRow, kFruitCount> rows{};
    for (int i = 0; i < kFruitCount; ++i) {
        rows[i] = kPlantRowDefaults;
        rows[i].fruit = kFruits[i];
    }
    return rows;
}
using PlantTable = std::array<PlantRow, kFruitCount>;
inline constexpr PlantTable kPlantTable = MakePlantTable();
static_assert(kPlantTable.size() == kFruitCount, "one row per fruit");

struct LevelRow {
    int level;
    // Experience this level needs once reached; 0: what the level before needed, times
    // `growth`. Level 1's is what a game starts with (a save without the key).
    int maxProcess;
    int growth;
};

// Levels past the last row grow as the last row does (its `growth`).
inline constexpr int kLevelRows = 12;
using LevelTable = std::array<LevelRow, kLevelRows>;
constexpr LevelTable MakeLevelTable() {
    LevelTable rows{};
    for (int i = 0; i < kLevelRows; ++i) rows[i] = {.level = i + 1, .maxProcess = 0, .growth = 2};
    rows[0].maxProcess = 30;
    return rows;
}
inline constexpr LevelTable kLevelTable = MakeLevelTable();
static_assert(kLevelTable[0].maxProcess > 0, "level 1 needs a number of its own");

// As with the store table: the balance simulator's what-ifs put a changed copy in place (the
// game itself never does); null puts the shipped table back. The copy must outlive its use.
void UsePlantTable(const PlantTable* rows);
const PlantTable& ActivePlantTable();
const PlantRow& PlantRowOf(Fruit fruit);
void UseLevelTable(const LevelTable* rows);
const LevelTable& ActiveLevelTable();
// The level's row; a level past the table's end gets the last row (below 1: the first).
const LevelRow& LevelRowOf(int level);
// What a level needs, reached from one that needed `need`; never overflows.
int NextNeed(int reachedLevel, int need);
// The range play can take a grown key to (a plant row's level, fruits, time and upgrade price,
// the level's need) under the tables in place; none for any other key.
std::optional<ValueRange> GrownRange(std::string_view key);

}  // namespace state
