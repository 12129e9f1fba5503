// The balance simulator plays the real game: what the rules imply holds at every step of
// its runs, a what-if changes the game it plays and nothing else, and bad input is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "farm/farm_manager.h"
#include "sim/run.h"
#include "sim/what_if.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "stores/game_manager.h"
#include "support/temp_dir.h"

namespace {

// Sale and harvest counters: a claim takes its target off one of them.
long TaskCounters(const eng::KeyValueStore& p) {
    // A missing counter reads as 0, so a fresh save sums to 0. Adding up the whole task table lets
    // one number show a claim, whichever task it belonged to.
    long sum = 0;
    for (const state::TaskInfo& t : state::Tasks()) sum += p.GetInt(state::TaskCounterKey(t), 0);
    return sum;
}

// What Observe carries from step to step. minMoney starts far above what the runs are expected to
// hold, so the first reading replaces it, and level starts at 1, the same value Observe assumes
// for a missing key.
struct Watch {
    int steps = 0;
    long claimed = 0, gained = 0;
    int minMoney = 1 << 30;
    int level = 1;
    std::vector<std::string> faults;
};

// Checks one step against the one before. counters, process and need come in holding the previous
// step's readings and leave holding this step's, so they may be overwritten only after the
// differences are taken. Faults are collected as text instead of failing here, which lets the run
// go on to its end.
void Observe(Watch& w, pulpora::Session& s, double t, long& counters, int& process, int& need) {
    eng::KeyValueStore& p = s.prefs();
    const int scene = s.engine().activeSceneIndex();
    const int money = p.GetInt(state::key::Money, 0);
    w.minMoney = std::min(w.minMoney, money);
    const int stock = FarmManager::StockTotal(p), capacity = FarmManager::Capacity(p);
    if (stock > capacity)
        w.faults.push_back("stock " + std::to_string(stock) + " over the basket's " + std::to_string(capacity) +
                           " at " + std::to_string(t));
    const long nowCounters = TaskCounters(p);
    // A drop in the summed counters counts as a claim when it is seen in the city: from 25 to 5
    // adds 20. Rises are sales or harvests and add nothing.
    if (scene == state::ToInt(state::SceneIndex::City) && nowCounters < counters) w.claimed += counters - nowCounters;
    counters = nowCounters;
    const int nowProcess = p.GetInt(state::key::LevelProcess, 0), nowNeed = p.GetInt(state::key::MaxProcess, 30);
    const int level = p.GetInt(state::key::Level, 1);
    // A level-up takes the need off the experience and doubles it.
    const long gained = (nowProcess - process) + (level > w.level ? need : 0);
    if (gained != 0 && scene != state::ToInt(state::SceneIndex::City))
        w.faults.push_back("experience changed outside the city at " + std::to_string(t));
    w.gained += gained;
    // The rule is on the running totals, not on one step, so experience may arrive some steps
    // after its claim but not ahead of it.
    if (w.gained > w.claimed)
        w.faults.push_back("experience " + std::to_string(w.gained) + " beyond the " + std::to_string(w.claimed) +
                           " claimed at " + std::to_string(t));
    process = nowProcess;
    need = nowNeed;
    w.level = level;
    ++w.steps;
}

class SimRulesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SimRulesTest, MoneyStockAndExperienceFollowTheRules) {
    Watch w;
    long counters = 0;
    // These starting values equal the fallbacks Observe reads for missing keys, so the first step
    // of a new game counts as no gain.
    int process = 0, need = 30;
    sim::RunPlan plan{.policy = sim::FindPolicy(GetParam()), .seed = 3, .maxMinutes = 14};
    // The run needs a policy, so an unknown name has to end the test here.
    ASSERT_NE(plan.policy, nullptr);
    // The callback holds references to the locals above, which stay alive until RunOne has
    // returned.
    plan.observe = [&](pulpora::Session& s, double t) { Observe(w, s, t, counters, process, need); };
    const sim::RunResult r = sim::RunOne(plan);
    EXPECT_TRUE(r.ok) << r.stopped;
    EXPECT_GE(r.gameSeconds, 14 * 60);
    // One failure per collected fault, so a single run shows every rule it broke and when.
    for (const std::string& f : w.faults) ADD_FAILURE() << f;
    EXPECT_GE(w.minMoney, 0);
    // Not a run that did nothing: tasks were claimed and a level gained.
    EXPECT_GT(w.claimed, 0);
    EXPECT_GE(w.level, 2);
    ASSERT_FALSE(r.milestones.empty());
    EXPECT_EQ(r.milestones.front().first, "level 2");
    ASSERT_FALSE(r.timeline.empty());
    EXPECT_GT(r.timeline.back().sales, 0);
}

INSTANTIATE_TEST_SUITE_P(Policies, SimRulesTest, ::testing::Values("ideal", "casual"));

TEST(SimWhatIf, ChangesTheGamePlayedAndNotTheShippedTable) {
    sim::Variant v;
    std::string why;
    // The word before the colon becomes the variant's name; the settings after it are separated by
    // spaces and mix store fields with saved keys.
    ASSERT_TRUE(sim::ParseVariant("short: store1.patience=4 Storage=50 Money=500", v, why)) << why;
    EXPECT_EQ(v.name, "short");
    float seen = 0;
    int storage = 0, firstMoney = -1;
    sim::RunPlan plan{
        .policy = sim::FindPolicy("ideal"), .seed = 2, .table = &v.table, .keys = v.keys, .maxMinutes = 3};
    plan.observe = [&](pulpora::Session& s, double) {
        // The manager exists only while its scene is open, so the last patience seen is kept for
        // the check after the run.
        if (auto* gm = s.engine().FindObjectOfType<gameManager>()) seen = gm->row.patience;
        storage = std::max(storage, s.prefs().GetInt(state::key::Storage, 0));
        // -1 marks money as not read yet. Taking only the first reading matters because the bot's
        // play changes the amount later.
        if (firstMoney < 0) firstMoney = s.prefs().GetInt(state::key::Money, 0);
    };
    sim::RunOne(plan);
    EXPECT_EQ(seen, 4.f);
    EXPECT_GE(storage, 50);
    EXPECT_EQ(firstMoney, 500) << "the what-if's money, not the first run's 30";
    EXPECT_EQ(state::FindStoreRow(1)->patience, state::kStoreTable[0].patience);
    // Compares addresses, not contents: after the run the active table must be the shipped one
    // itself, or later tests would play the variant.
    EXPECT_EQ(&state::ActiveStoreTable(), &state::kStoreTable);
}

// The bot plays a store by its counter's kind, not by which store it is: the second store
// made a press store (with the first store's spots and fruits, which a press is built for) is
// played as the first store is, and sells.
TEST(SimBot, PlaysAStoreByItsCounterKind) {
    // A copy: the edits below go through a reference into it, so the shipped table keeps its
    // values.
    state::StoreTable table = state::kStoreTable;
    // The third store's file holds no first-visit tutorial, which is made for its own counter.
    state::StoreRow& second = table[2];
    second.counter = state::CounterKind::Press;
    second.spots = table[0].spots;
    second.fruits = table[0].fruits;
    second.buttonFruit = table[0].buttonFruit;
    second.defaultPrice = second.maxPrice;  // worth more than the first store: the bot goes there
    sim::RunPlan plan{.policy = sim::FindPolicy("ideal"), .seed = 4, .table = &table, .maxMinutes = 6};
    // The store is owned and its level reached from the first step, and 40 of each fruit is in
    // stock, so the bot can sell there without first earning its way in.
    plan.keys = {{state::StoreOwnedKey(second.number), 1}, {state::key::Level, second.levelNeeded}};
    for (const state::Fruit f : state::kFruits) plan.keys.push_back({state::StockKey(f), 40});
    bool pressing = false;
    long sold = 0;
    plan.observe = [&](pulpora::Session& s, double) {
        // Steps in other scenes are skipped, so a press found in the first store cannot count as
        // this one's.
        if (s.engine().activeSceneIndex() != state::ToInt(second.scene)) return;
        pressing = pressing || s.engine().FindObjectOfType<gameManager>() != nullptr;
        long now = 0;
        for (int i = 0; i < 3; ++i) now += s.prefs().GetInt(state::SoldKeyOf(second, i), 0);
        // The highest sum is kept, since a claim takes its target off a counter and the last
        // reading may be lower than what was sold.
        sold = std::max(sold, now);
    };
    const sim::RunResult r = sim::RunOne(plan);
    EXPECT_TRUE(r.ok) << r.stopped;
    EXPECT_TRUE(pressing) << "the third store was built with a press";
    EXPECT_GT(sold, 0);
    EXPECT_EQ(&state::ActiveStoreTable(), &state::kStoreTable);
}

TEST(SimWhatIf, ChangesThePlantAndLevelSteps) {
    sim::Variant v;
    std::string why;
    ASSERT_TRUE(
        sim::ParseVariant("plant.upgradeStep=25 plant.Lemon.timeStep=4 level.2.maxProcess=7 level.growth=3", v, why))
        << why;
    // A setting without a fruit name reaches the grape too, while a named one changes its own row
    // and leaves the orange at the default. Rows are found by the fruit's index less one.
    EXPECT_EQ(v.plants[state::FruitIndex(state::Fruit::Grape) - 1].upgradeStep, 25);
    EXPECT_EQ(v.plants[state::FruitIndex(state::Fruit::Lemon) - 1].timeStep, 4.f);
    EXPECT_EQ(v.plants[state::FruitIndex(state::Fruit::Orange) - 1].timeStep, state::kPlantRowDefaults.timeStep);
    // Levels are numbered from 1 and rows from 0, so level.2 lands in row 1, and level.growth
    // without a number reaches row 5 as well.
    EXPECT_EQ(v.levels[1].maxProcess, 7);
    EXPECT_EQ(v.levels[0].maxProcess, state::kLevelTable[0].maxProcess);
    EXPECT_EQ(v.levels[5].growth, 3);
    int need2 = 0, need3 = 0, upgradeAt2 = 0;
    sim::RunPlan plan{.policy = sim::FindPolicy("ideal"),
                      .seed = 1,
                      .plants = &v.plants,
                      .levels = &v.levels,
                      .keys = {{state::key::Money, 400}},
                      .maxMinutes = 12};
    plan.observe = [&](pulpora::Session& s, double) {
        const auto& p = s.prefs();
        const int level = p.GetInt(state::key::Level, 1);
        // Read while the level lasts, because the next level-up replaces the need. Level 2 has its
        // own need of 7, and growth 3 makes level 3's 7 * 3 = 21.
        if (level == 2) need2 = p.GetInt(state::key::MaxProcess, 0);
        if (level == 3) need3 = p.GetInt(state::key::MaxProcess, 0);
        // The price for the next upgrade is read while the orange stands at level 2: 10 + 25 = 35.
        if (p.GetInt(state::LvlKey(state::Fruit::Orange), 1) == 2)
            upgradeAt2 = p.GetInt(state::UpgradeKey(state::Fruit::Orange), 0);
    };
    sim::RunOne(plan);
    EXPECT_EQ(need2, 7) << "level 2's own need";
    EXPECT_EQ(need3, 21) << "then three times the level before";
    EXPECT_EQ(upgradeAt2, 35) << "10, then 25 more per upgrade";
    EXPECT_EQ(&state::ActivePlantTable(), &state::kPlantTable);
    EXPECT_EQ(&state::ActiveLevelTable(), &state::kLevelTable);
}

TEST(SimWhatIf, RefusesWhatItCannotApply) {
    // Among these are unknown stores, fruits, fields and keys, numbers that do not parse, a
    // fraction where a whole number is needed, level numbers outside the table, and a variant with
    // no settings.
    const char* bad[] = {"store9.cost=1",
                         "store2.colour=3",
                         "store2.cost=abc",
                         "store2.cost=1.5",
                         "nosuchkey=3",
                         "Level=1e12",
                         "cheap:",
                         "store2.cost",
                         "shipped: Level=2",
                         "plant.Kiwi.timeStep=1",
                         "plant.colour=2",
                         "plant.levelStep=0.5",
                         "level.13.growth=2",
                         "level.0.maxProcess=5",
                         "level.2.colour=1",
                         "level.x.growth=2"};
    for (const char* text : bad) {
        sim::Variant v;
        // Fresh for each text, so a reason left by an earlier refusal cannot pass for this one's.
        std::string why;
        EXPECT_FALSE(sim::ParseVariant(text, v, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(SimPolicy, RefusesPoliciesNoGameCanBePlayedWith) {
    sim::Policy p;
    std::string why;
    // A range fills both ends, as 1-3 gives reactMin 1 and reactMax 3. A miss chance is a single
    // number, and the list below has a range for it refused.
    ASSERT_TRUE(sim::ParsePolicy("react=1-3 miss=0.2 sitting=3-8", p, why)) << why;
    EXPECT_EQ(p.reactMin, 1);
    EXPECT_EQ(p.reactMax, 3);
    EXPECT_FLOAT_EQ(p.missChance, 0.2f);
    EXPECT_EQ(p.sessionMax, 8);
    for (const char* text :
         {"react=40", "miss=1", "miss=0.1-0.3", "react=3-1", "react=-1", "speed=2", "react=", "sitting=0.05"}) {
        EXPECT_FALSE(sim::ParsePolicy(text, p, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

int RunSim(const std::string& args) {
    const int status = std::system((std::string(PULPORA_SIM_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
    // system() returns a wait status, not the exit code. A run ended by a signal gives -1, which
    // matches neither the 0 nor the 2 expected below. The arguments pass through a shell, so a
    // space inside a path would split it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimCommandLine, RefusesBadInputWithStatusTwoAndLeavesTheSaveAlone) {
    testsupport::TempDir dir;
    const std::string out = (dir.path / "out").string();
    const std::filesystem::path save = dir.path / "damaged.db";
    {
        // The file opens with SQLite's format text but goes on with filler, so it resembles a
        // database and cannot be read as one. The inner scope closes the stream, which puts the
        // bytes on disk before they are read back.
        std::ofstream f(save, std::ios::binary);
        f << "SQLite format 3" << std::string(4000, '\x7f');
    }
    std::ifstream before(save, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(before)), {});
    EXPECT_EQ(RunSim("--seeds 0 -o " + out), 2);
    EXPECT_EQ(RunSim("--policy reckless -o " + out), 2);
    EXPECT_EQ(RunSim("--custom react=40 -o " + out), 2);
    EXPECT_EQ(RunSim("--what-if store2.cost=x -o " + out), 2);
    EXPECT_EQ(RunSim("--from-save " + save.string() + " -o " + out), 2);
    std::ifstream after(save, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytes);
    // The one entry is the damaged save itself, so the refused runs made no output folder either.
    // This must be counted before the good run below, which creates one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "nothing set aside beside it";
    // A valid command line has to succeed, which shows that the 2s above come from the bad input
    // and not from a program that refuses everything.
    EXPECT_EQ(RunSim("-n 1 --max-minutes 1 --no-charts -o " + out), 0);
    EXPECT_TRUE(std::filesystem::exists(out + "/timeline.csv"));
}

}  // namespace
