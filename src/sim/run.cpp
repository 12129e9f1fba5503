#include "sim/run.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "city/first_run.h"
#include "farm/farm_manager.h"
#include "sim/scratch_dir.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// The save and its log, copied beside each other, so the player's files are only read.
bool CopySave(const std::string& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        why = "no save file at " + from;
        return false;
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        why = "cannot copy the save " + from + ": " + ec.message();
        return false;
    }
    if (fs::exists(from + "-wal", ec))
        fs::copy_file(from + "-wal", to.string() + "-wal", fs::copy_options::overwrite_existing, ec);
    return true;
}

// Every key the game knows, as a save holds it: what carries a game over to the next one.
using Snapshot = std::vector<std::pair<std::string, eng::KeyValueStore::Value>>;

Snapshot TakeSnapshot(const eng::KeyValueStore& p) {
    Snapshot out;
    for (const state::KeyInfo& k : state::AllKeys())
        if (auto v = p.Get(k.key)) out.push_back({k.key, *v});
    return out;
}

int SoldTotal(const eng::KeyValueStore& p) {
    long sum = 0;
    for (const state::StoreRow& row : state::ActiveStoreTable())
        for (int i = 0; i < 3; ++i) sum += std::max(0, p.GetInt(state::SoldKeyOf(row, i), 0));
    return static_cast<int>(std::min<long>(sum, 1 << 30));
}

bool IsStore(int scene) { return state::StoreRowOfScene(static_cast<state::SceneIndex>(scene)) != nullptr; }

}  // namespace

bool CheckSave(const std::string& path, std::string& why) {
    ScratchDir dir;
    if (dir.path().empty()) {
        why = "no room for a copy of the save in " + fs::temp_directory_path().string();
        return false;
    }
    const fs::path copy = dir.path() / "save.db";
    if (!CopySave(path, copy, why)) return false;
    pulpora::Session s({.savePath = copy.string(), .logSink = [](const std::string&) {}});
    if (!s.saveNotice().empty()) {
        why = "the save " + path + " cannot be used: " + s.saveNotice();
        return false;
    }
    return true;
}

RunResult RunOne(const RunPlan& plan, const std::function<void(double)>& progress) {
    RunResult result;
    result.plan = plan;
    const auto wallStart = std::chrono::steady_clock::now();
    // The what-if's tables are in place for this run only, whichever way it ends.
    struct Tables {
        explicit Tables(const RunPlan& plan) {
            state::UseStoreTable(plan.table);
            state::UsePlantTable(plan.plants);
            state::UseLevelTable(plan.levels);
        }
        ~Tables() {
            state::UseStoreTable(nullptr);
            state::UsePlantTable(nullptr);
            state::UseLevelTable(nullptr);
        }
    } tables(plan);

    // The game is played on a save in memory: a copy of the player's save read once (the
    // file is never opened itself), or a fresh one. A sitting ends with the app closed:
    // growth on the farm is lost and the next game starts in the city on the same keys.
    const bool sittings = plan.policy->sessionMax > 0;
    Snapshot carried;
    if (!plan.fromSave.empty()) {
        ScratchDir dir;
        const fs::path copy = dir.path() / "save.db";
        if (dir.path().empty() || !CopySave(plan.fromSave, copy, result.stopped)) {
            if (result.stopped.empty()) result.stopped = "no room for a copy of the save";
            result.ok = false;
            return result;
        }
        pulpora::Session reader({.savePath = copy.string(), .logSink = [](const std::string&) {}});
        carried = TakeSnapshot(reader.prefs());
    }
    auto open = [&]() {
        auto s = std::make_unique<pulpora::Session>(
            pulpora::SessionOptions{.seed = plan.seed + 7919ull * (result.sessions - 1),
                                    .logSink = [](const std::string&) {},
                                    .recordSounds = false});
        for (const auto& [key, value] : carried) s->prefs().Set(key, value);
        // The game starts as it always does, on its main menu for one frame.
        const int menu = s->game().StartScene(-1);
        s->game().PrepareStart(menu);
        s->Load(menu);
        return s;
    };
    std::unique_ptr<pulpora::Session> session = open();
    std::ofstream record;
    if (!plan.recordFile.empty()) record.open(plan.recordFile);
    auto writeLine = [&](const std::string& line) {
        if (record) record << line << '\n';
    };
    eng::KeyValueStore* prefs = &session->prefs();
    // A fresh game gets its first-run money and stock now, as the city would give them, so
    // that a what-if's starting values are not overwritten by them.
    if (plan.fromSave.empty()) city::FirstRunSetup(*prefs);
    // The save's keys are written again for the record, so that its replay starts from the
    // same game; then the what-if's.
    std::vector<std::pair<std::string, eng::KeyValueStore::Value>> presets = TakeSnapshot(*prefs);
    presets.insert(presets.end(), plan.keys.begin(), plan.keys.end());
    for (const auto& [key, value] : presets) {
        prefs->Set(key, value);
        if (const int* i = std::get_if<int>(&value)) writeLine("set " + key + " int " + std::to_string(*i));
        if (const float* f = std::get_if<float>(&value)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", *f);
            writeLine("set " + key + " float " + buf);
        }
        if (const std::string* t = std::get_if<std::string>(&value)) writeLine("set " + key + " string " + *t);
    }
    // Every tutorial is marked as started, as the game itself does when one starts: a player
    // who closes the game during a tutorial never sees it again. That is how the real game
    // lets one skip them, and the bots play the game past them (on the copy of a save too).
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{state::key::TutorialCity1, 2},
                                                                             {state::key::Tutorialfarm, 1},
                                                                             {state::key::TutorialStore1, 1},
                                                                             {state::key::TutorialStore2, 1}}) {
        if (prefs->GetInt(key, 0) >= value) continue;
        prefs->SetInt(key, value);
        writeLine("set " + key + " int " + std::to_string(value));
    }
    session->Load(state::ToInt(state::SceneIndex::City));
    writeLine("load 1");

    Hands hands(*session);
    hands.frames = 1;
    if (record) hands.record = writeLine;
    Bot bot(*plan.policy, plan.seed, hands);

    int lastMoney = prefs->GetInt(state::key::Money, 0);
    int lastSold = SoldTotal(*prefs);
    int lastLevel = prefs->GetInt(state::key::Level, 1);
    std::map<int, bool> owned;
    for (const state::StoreRow& row : state::ActiveStoreTable())
        if (row.bought) owned[row.number] = prefs->GetInt(state::StoreOwnedKey(row.number), 0) == 1;
    int sales = 0, losses = 0, purchases = 0, income = 0;
    double nextSample = 0, lastT = 0;
    int lastScene = -1;
    const double limit = plan.maxMinutes * 60;
    bool done = false;
    auto goalReached = [&]() {
        const auto it = owned.find(plan.untilStore);
        return it != owned.end() && it->second;
    };

    bot.afterStep = [&]() {
        const double t = bot.now();
        const int scene = session->engine().activeSceneIndex();
        result.secondsByScene[scene] += t - lastT;
        lastT = t;
        const int money = prefs->GetInt(state::key::Money, 0);
        const int delta = money - lastMoney;
        lastMoney = money;
        if (delta > 0) {
            income += delta;
            result.incomeByScene[scene] += delta;
        } else if (delta < 0) {
            // Money leaves a store only through a customer who walked out.
            if (IsStore(scene)) {
                const state::StoreRow* row = state::StoreRowOfScene(static_cast<state::SceneIndex>(scene));
                losses += row && row->penalty > 0 ? (-delta + row->penalty - 1) / row->penalty : 1;
            } else {
                purchases += -delta;
            }
        }
        // Sales only rise in a store and claims only lower the counters in the city, so the
        // counters are summed at scene changes and samples only: reading a dozen keys at every
        // step would cost more than the game's own frames.
        if (scene != lastScene || t >= nextSample) {
            const int sold = SoldTotal(*prefs);
            if (sold > lastSold) sales += sold - lastSold;
            lastSold = sold;
        }
        if (scene == state::ToInt(state::SceneIndex::City)) {
            const int level = prefs->GetInt(state::key::Level, 1);
            for (int l = lastLevel + 1; l <= level; ++l) {
                result.milestones.push_back({"level " + std::to_string(l), t});
                writeLine("#milestone Level " + std::to_string(l) + " " + std::to_string(hands.frames));
            }
            lastLevel = std::max(lastLevel, level);
            if (delta < 0)
                for (auto& [n, has] : owned)
                    if (!has && prefs->GetInt(state::StoreOwnedKey(n), 0) == 1) {
                        has = true;
                        result.milestones.push_back({"store " + std::to_string(n), t});
                        writeLine("#milestone " + state::StoreOwnedKey(n) + " 1 " + std::to_string(hands.frames));
                    }
        }
        lastScene = scene;
        if (t >= nextSample) {
            result.timeline.push_back({t, scene, money, lastLevel, prefs->GetInt(state::key::LevelProcess, 0),
                                       FarmManager::StockTotal(*prefs), sales, losses, purchases, income});
            nextSample = t + plan.sampleSeconds;
            writeLine("#check Money " + std::to_string(money));
            if (progress) progress(std::min(1.0, t / limit));
        }
        if (plan.observe) plan.observe(*session, t);
        if (goalReached() || t >= limit) done = true;
    };

    std::mt19937_64 sittingRng(plan.seed ^ 0x5eed);
    while (!done && bot.stuck().empty()) {
        double sitting = limit;
        if (sittings)
            sitting = 60 * std::uniform_real_distribution<double>(plan.policy->sessionMin,
                                                                  plan.policy->sessionMax)(sittingRng);
        const double end = bot.now() + sitting;
        while (!done && bot.stuck().empty() && bot.now() < end) bot.Play(std::min(30.0, end - bot.now()));
        if (done || !bot.stuck().empty() || !sittings) break;
        // The app is closed and opened again later: a new game on the same save.
        bot.Forget();
        carried = TakeSnapshot(*prefs);
        session.reset();
        ++result.sessions;
        session = open();
        prefs = &session->prefs();
        hands.Rebind(*session);
        session->Load(state::ToInt(state::SceneIndex::City));
        writeLine("load 1");
        hands.frames += 1;
    }
    result.gameSeconds = bot.now();
    result.videos = bot.videos;
    if (!bot.stuck().empty()) {
        result.ok = false;
        result.stopped = bot.stuck();
    } else if (goalReached()) {
        result.stopped = "store " + std::to_string(plan.untilStore) + " owned";
    } else {
        result.stopped = "time limit";
    }
    result.timeline.push_back({bot.now(), session->engine().activeSceneIndex(), prefs->GetInt(state::key::Money, 0),
                               prefs->GetInt(state::key::Level, 1), prefs->GetInt(state::key::LevelProcess, 0),
                               FarmManager::StockTotal(*prefs), sales, losses, purchases, income});
    session.reset();
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (progress) progress(1.0);
    return result;
}

}  // namespace sim
