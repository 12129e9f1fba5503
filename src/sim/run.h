// One simulated play-through: a fresh game or a copy of a save, played by one policy and
// seed until a store is owned or a time limit, with its timeline and milestones.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sim/bot.h"
#include "state/growth_table.h"
#include "state/store_table.h"

namespace sim {

struct RunPlan {
    const Policy* policy = nullptr;
    std::uint64_t seed = 1;
    std::string variant = "shipped";            // the name of the what-if the table belongs to
    const state::StoreTable* table = nullptr;   // null: the shipped store table
    const state::PlantTable* plants = nullptr;  // null: the shipped plant table
    const state::LevelTable* levels = nullptr;  // null: the shipped level table
    // Saved keys written before play, as the player's save would hold them ("pOrange1" 5).
    std::vector<std::pair<std::string, eng::KeyValueStore::Value>> keys;
    std::string fromSave;  // empty: a fresh game; else a save file, copied and never written
    double maxMinutes = 600;
    // Stop once this store is owned.
    int untilStore = state::kStoreCount;
    double sampleSeconds = 10;  // timeline spacing
    std::string recordFile;     // the run as control-protocol lines, when set
    // Called after every action and wait of the bot, with the game and the seconds played.
    std::function<void(pulpora::Session&, double)> observe;
};

struct Sample {
    double t;  // game seconds played
    int scene, money, level, experience, stock, sales, losses, purchases, income;
};

struct RunResult {
    RunPlan plan;
    std::vector<Sample> timeline;
    // "level 2" .. and "store 2" .. with the game second it was reached.
    std::vector<std::pair<std::string, double>> milestones;
    std::map<int, long> incomeByScene;  // money banked per scene
    std::map<int, double> secondsByScene;
    double gameSeconds = 0, wallSeconds = 0;
    int sessions = 1;
    int videos = 0;       // rewarded videos the player had to watch, broke with nothing to sell
    std::string stopped;  // why the run ended
    bool ok = true;       // false: the bot could not play on (see stopped)
};

// Refuses a save that cannot be read as one, with the reason; the file is never changed.
bool CheckSave(const std::string& path, std::string& why);

RunResult RunOne(const RunPlan& plan, const std::function<void(double fraction)>& progress = {});

}  // namespace sim
