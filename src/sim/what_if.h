// What-if variants: values of the store, plant and level tables and saved keys a run starts
// from, changed from the command line or a small file, always on a copy: the shipped tables
// stay as they are.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs.h"
#include "state/growth_table.h"
#include "state/store_table.h"

namespace sim {

struct Variant {
    std::string name = "shipped";
    state::StoreTable table = state::kStoreTable;
    // Saved keys written before play: a fresh game's starting values (plant levels and
    // growth times, the basket, the level's need, prices).
    std::vector<std::pair<std::string, eng::KeyValueStore::Value>> keys;
    bool changesTable = false;
    state::PlantTable plants = state::kPlantTable;
    state::LevelTable levels = state::kLevelTable;
    bool changesPlants = false, changesLevels = false;
};

// "cheap: store2.cost=500 store1.patience=12 plant.upgradeStep=20 plant.Lemon.timeStep=5
// level.3.maxProcess=200 level.growth=3 Storage=60"; the name is optional
// ("store2.cost=500" is named after itself). False with a reason for a bad field or value.
bool ParseVariant(const std::string& text, Variant& out, std::string& why);
// One variant per line; blank lines and lines starting with # are skipped.
bool ReadVariantFile(const std::string& path, std::vector<Variant>& out, std::string& why);
// The fields that can be changed, for the help text: "store<N>.<field>", "plant.<field>"
// (every fruit) or "plant.<Fruit>.<field>", "level.<N>.<field>" or "level.<field>" (every level).
std::vector<std::string> TableFieldNames();
std::vector<std::string> PlantFieldNames();
std::vector<std::string> LevelFieldNames();

}  // namespace sim
