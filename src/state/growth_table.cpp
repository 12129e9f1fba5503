#include "state/growth_table.h"

#include <algorithm>
#include <climits>

namespace state {
namespace {
const PlantTable* activePlants = &kPlantTable;
const LevelTable* activeLevels = &kLevelTable;
}  // namespace

void UsePlantTable(const PlantTable* rows) { activePlants = rows ? rows : &kPlantTable; }
const PlantTable& ActivePlantTable() { return *activePlants; }
const PlantRow& PlantRowOf(Fruit fruit) { return (*activePlants)[FruitIndex(fruit) - 1]; }

void UseLevelTable(const LevelTable* rows) { activeLevels = rows ? rows : &kLevelTable; }
const LevelTable& ActiveLevelTable() { return *activeLevels; }
const LevelRow& LevelRowOf(int level) { return (*activeLevels)[std::clamp(level, 1, kLevelRows) - 1]; }

int NextNeed(int reachedLevel, int need) {
    const LevelRow& row = LevelRowOf(reachedLevel);
    // A level past the table grows as its last row; a need of its own belongs to one level
    // only. Level 1's is the need a game starts with, never one reached (a damaged save's
    // level 0 still doubles).
    if (row.maxProcess > 0 && row.level == reachedLevel && reachedLevel > 1) return row.maxProcess;
    return static_cast<int>(std::clamp(static_cast<long long>(need) * row.growth, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

std::optional<ValueRange> GrownRange(std::string_view key) {
    const LevelTable& levels = *activeLevels;
    if (key == key::MaxProcess) {
        int least = levels[0].maxProcess;
        for (const LevelRow& row : levels)
            if (row.maxProcess > 0) least = std::min(least, row.maxProcess);
        return ValueRange{least, INT_MAX};
    }
    // "<Fruit>lvl", "<Fruit>give", "<Fruit>time", "<Fruit>upgrade": from the start, at most
    // one step per upgrade up to the top level.
    for (std::string_view suffix : {"lvl", "give", "time", "upgrade"}) {
        if (key.size() <= suffix.size() || !key.ends_with(suffix)) continue;
        const auto fruit = FruitFromName(key.substr(0, key.size() - suffix.size()));
        if (!fruit) return std::nullopt;
        const PlantRow& row = PlantRowOf(*fruit);
        const auto span = [](double start, double step) {
            const double top = start + step * (kMaxPlantLevel - 1);
            return ValueRange{static_cast<int>(start), static_cast<int>(std::min<double>(top, INT_MAX))};
        };
        if (suffix == "lvl") return span(row.startLevel, row.levelStep);
        if (suffix == "give") return span(row.startGive, row.giveStep);
        if (suffix == "time") return span(row.startTime, row.timeStep);
        return span(row.startUpgrade, row.upgradeStep);
    }
    return std::nullopt;
}

}  // namespace state
