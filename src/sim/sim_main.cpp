// pulpora-sim: the real game, headless, played by bots as fast as the machine goes, for
// balance work. See docs/balance.md.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "sim/replay.h"
#include "sim/report.h"
#include "sim/run.h"
#include "sim/what_if.h"
#include "state/keys.h"
#include "state/store_table.h"

namespace {

// Not only for bad options: Fail also returns it when an output file cannot be written, a run
// could not go on or a replay differs.
constexpr int kUsageError = 2;

int Fail(const std::string& why) {
    std::cerr << "pulpora-sim: " << why << '\n';
    return kUsageError;
}

// One line on a terminal, redrawn in place; nothing when stderr is a file or a pipe.
class ProgressBar {
public:
    // The bar goes to stderr and the summary to stdout, so sending the summary into a file leaves
    // the bar visible.
    ProgressBar() : shown_(isatty(STDERR_FILENO) == 1) {}
    // The bar spans all runs together: run 1 (counted from 0) of 4 at fraction 0.5 gives (1 + 0.5)
    // / 4 = 0.375, drawn as 11 of 30 cells and 37%. `run` must stay below `runs` and `fraction`
    // within 0 to 1, because width - filled becomes a string length and may not drop below zero.
    void Show(int run, int runs, const std::string& what, double fraction) {
        if (!shown_) return;
        const double all = (run + fraction) / runs;
        const int width = 30, filled = static_cast<int>(all * width);
        // A redraw needs a new cell or a new run, so frequent callbacks cost little, and the
        // percentage can lag within a cell. The -1 starting values let the first call through.
        if (filled == last_ && run == lastRun_) return;
        last_ = filled;
        lastRun_ = run;
        std::fprintf(stderr, "\r[%s%s] %3d%%  run %d/%d %s\x1b[K", std::string(filled, '#').c_str(),
                     std::string(width - filled, '.').c_str(), static_cast<int>(all * 100), run + 1, runs,
                     what.c_str());
        std::fflush(stderr);
    }
    // Call it before other text goes to stderr, or that text continues on the bar's line. A second
    // call only clears an empty line.
    void Done() {
        if (shown_) std::fprintf(stderr, "\r\x1b[K");
    }

private:
    bool shown_;
    int last_ = -1, lastRun_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Plays the real game headless with bot players and writes what a designer needs: a timeline, "
        "charts and a summary of the time to each level and store."};
    std::vector<std::string> policies{"ideal"};
    int seeds = 5;
    std::uint64_t firstSeed = 1;
    std::string fromSave, outDir = "sim-out", record;
    int untilStore = state::kStoreCount;
    double maxMinutes = 600, sample = 10;
    std::vector<std::string> whatIfs;
    std::string whatIfFile;
    bool noShipped = false, noCharts = false;
    std::string checkGame, custom;
    double tolerance = 5;
    std::string fields;
    auto list = [](const std::vector<std::string>& names) {
        std::string out;
        for (const auto& f : names) out += (out.empty() ? "" : ", ") + f;
        return out;
    };
    // The names come from the same lists the what-if parser searches, so a field added there
    // appears in the help too.
    fields = "store<N>.<field> (N 1 to " + std::to_string(state::kStoreCount) + "): " + list(sim::TableFieldNames()) +
             "; plant.<field> (every fruit) or plant.<Fruit>.<field> (e.g. plant.Lemon.timeStep): " +
             list(sim::PlantFieldNames()) + "; level.<N>.<field> (N 1 to " + std::to_string(state::kLevelRows) +
             ") or level.<field> (every row): " + list(sim::LevelFieldNames()) +
             " (maxProcess 0: the level before's need times growth)";

    app.add_option("-p,--policy", policies, "player policies to run: ideal, casual")->delimiter(',');
    app.add_option("--custom", custom,
                   "add a policy of your own, e.g. \"react=1-3 miss=0.2 sitting=3-8\" (seconds to react, share of "
                   "orders missed, game minutes per sitting; sitting=0 plays in one sitting)");
    app.add_option("-n,--seeds", seeds, "seeds per policy and variant")->check(CLI::Range(1, 10000));
    app.add_option("--first-seed", firstSeed, "the first seed; the others follow it");
    app.add_option("--from-save", fromSave, "start from a copy of this save (the file itself is only read)");
    // A run stops at a store the city sells; the stores before the first of them are owned from the start.
    const int firstBought = [] {
        for (const state::StoreRow& row : state::kStoreTable)
            if (row.bought) return row.number;
        return state::kStoreCount;
    }();
    app.add_option("--until-store", untilStore,
                   "stop once this store is owned (" + std::to_string(firstBought) + " to " +
                       std::to_string(state::kStoreCount) + ")")
        ->check(CLI::Range(firstBought, state::kStoreCount));
    app.add_option("--max-minutes", maxMinutes, "stop after this many game minutes")->check(CLI::Range(0.1, 1e5));
    app.add_option("--sample", sample, "seconds of game time between timeline rows")->check(CLI::Range(0.1, 3600.0));
    app.add_option("-w,--what-if", whatIfs,
                   "a what-if run beside the shipped one, e.g. \"cheap: store2.cost=500 store1.patience=12 "
                   "plant.upgradeStep=20 level.3.maxProcess=200 Storage=60\"; fields: " +
                       fields + "; or any saved key");
    app.add_option("--what-if-file", whatIfFile, "what-ifs, one a line, in the same form")->check(CLI::ExistingFile);
    app.add_flag("--no-shipped", noShipped, "run only the what-ifs");
    app.add_option("-o,--out", outDir, "folder for timeline.csv, milestones.csv, summary.md and the charts");
    app.add_flag("--no-charts", noCharts, "write the CSV files and the summary only");
    app.add_option("--record", record,
                   "write the first run's taps, drags and frames as control-protocol lines, to replay with "
                   "pulpora --headless --control");
    app.add_option("--check-against", checkGame,
                   "replay the first run through this game's control protocol (pulpora --headless --control) "
                   "and compare its money and milestones with the simulator's")
        ->check(CLI::ExistingFile);
    app.add_option("--tolerance", tolerance, "game seconds a milestone may differ by in --check-against")
        ->check(CLI::Range(0.0, 3600.0));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Both help requests derive from ParseError in CLI11, so their handlers have to come
        // first; the last one would turn a plain --help into exit status 2.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kUsageError;
    }

    std::vector<const sim::Policy*> chosen;
    // `chosen`, and through it the plans kept in the results, point at this object, so it has to
    // live as long as they are read.
    sim::Policy customPolicy;
    if (!custom.empty()) {
        std::string why;
        if (!sim::ParsePolicy(custom, customPolicy, why)) return Fail("impossible policy: " + why);
        // The default "ideal" gives way to a custom policy unless --policy was typed; the vector
        // alone cannot tell a default from a typed value, hence the count. With both given, the
        // custom policy plays first and so supplies the recorded run.
        if (app.count("--policy") == 0) policies.clear();
        chosen.push_back(&customPolicy);
    }
    for (const std::string& name : policies) {
        const sim::Policy* p = sim::FindPolicy(name);
        if (!p) {
            std::string known;
            for (const auto& n : sim::PolicyNames()) known += " " + n;
            return Fail("no policy '" + name + "'; the policies are:" + known);
        }
        chosen.push_back(p);
    }
    std::vector<sim::Variant> variants;
    // A default Variant is the shipped game: its name is "shipped" and none of its change flags is
    // set. Being first in the list, it is also the one the first run plays.
    if (!noShipped) variants.emplace_back();
    for (const std::string& w : whatIfs) {
        sim::Variant v;
        std::string why;
        if (!sim::ParseVariant(w, v, why)) return Fail(why);
        variants.push_back(std::move(v));
    }
    if (!whatIfFile.empty()) {
        std::string why;
        if (!sim::ReadVariantFile(whatIfFile, variants, why)) return Fail(why);
    }
    if (variants.empty()) return Fail("--no-shipped leaves nothing to run: add a --what-if");
    // ParseVariant applies items one by one, so a row may be inconsistent halfway: raising
    // minPrice and then defaultPrice can pass through a default below the minimum. Judging the
    // finished tables keeps the order of those items from mattering.
    for (const sim::Variant& v : variants) {
        for (const state::StoreRow& row : v.table) {
            if (row.minPrice < 1 || row.minPrice > row.maxPrice || row.defaultPrice < row.minPrice ||
                row.defaultPrice > row.maxPrice)
                return Fail("what-if '" + v.name + "': store " + std::to_string(row.number) +
                            " needs 1 <= minPrice <= defaultPrice <= maxPrice");
            if (row.patience <= 0 || row.cost < 0 || row.levelNeeded < 1 || row.penalty < 0)
                return Fail("what-if '" + v.name + "': store " + std::to_string(row.number) +
                            " needs patience > 0, cost >= 0, levelNeeded >= 1 and penalty >= 0");
        }
        for (const state::PlantRow& row : v.plants)
            if (row.startTime <= 0 || row.startLevel < 1 || row.startGive < 0 || row.levelStep < 0 ||
                row.giveStep < 0 || row.timeStep < 0 || row.boostSeconds < 0 || row.seedPrice < 0 ||
                row.boostPrice < 0 || row.startUpgrade < 0 || row.upgradeStep < 0)
                return Fail("what-if '" + v.name + "': the " + std::string(state::FruitName(row.fruit)) +
                            " row needs startTime > 0, startLevel >= 1 and no value below 0");
        // A 0 is allowed from level 2 on, where NextNeed multiplies the need of the level before;
        // level 1 has nothing before it to multiply.
        for (const state::LevelRow& row : v.levels)
            if (row.maxProcess < 0 || row.growth < 1 || (row.level == 1 && row.maxProcess < 1))
                return Fail("what-if '" + v.name + "': level " + std::to_string(row.level) +
                            " needs maxProcess >= 0 (level 1: >= 1) and growth >= 1");
    }
    if (!fromSave.empty()) {
        std::string why;
        if (!sim::CheckSave(fromSave, why)) return Fail(why);
    }
    std::error_code ec;
    // The refusals above leave no folder behind; the two --check-against refusals below come after
    // it is made. A folder that already exists is no error, so repeated runs can share one.
    std::filesystem::create_directories(outDir, ec);
    if (ec || !std::filesystem::is_directory(outDir)) return Fail("cannot make the folder " + outDir);
    if (!checkGame.empty() && record.empty()) record = outDir + "/first_run.protocol";
    // The loops below start with the front of both lists, so these are what the first run plays.
    // Later what-ifs may change tables, and one that sets only saved keys raises none of these
    // flags and is let through.
    if (!checkGame.empty() &&
        (variants.front().changesTable || variants.front().changesPlants || variants.front().changesLevels))
        return Fail("--check-against replays the first run through the shipped game; the first what-if (" +
                    variants.front().name + ") changes its tables");
    if (!checkGame.empty() && chosen.front()->sessionMax > 0)
        return Fail("--check-against replays one sitting; the first policy (" + chosen.front()->name +
                    ") closes the game between sittings");

    std::vector<sim::RunResult> results;
    ProgressBar bar;
    const int total = static_cast<int>(variants.size() * chosen.size()) * seeds;
    int index = 0;
    bool failed = false;
    for (const sim::Variant& v : variants)
        for (const sim::Policy* p : chosen)
            for (int i = 0; i < seeds; ++i, ++index) {
                // Seeds start over at firstSeed for each variant and policy: with --first-seed 1
                // and 5 seeds, each pairing plays seeds 1 to 5, so variants are compared on equal
                // seeds. Changed tables are passed as pointers into `variants`, which therefore
                // must not grow or move while the runs use them.
                sim::RunPlan plan{.policy = p,
                                  .seed = firstSeed + static_cast<std::uint64_t>(i),
                                  .variant = v.name,
                                  .table = v.changesTable ? &v.table : nullptr,
                                  .plants = v.changesPlants ? &v.plants : nullptr,
                                  .levels = v.changesLevels ? &v.levels : nullptr,
                                  .keys = v.keys,
                                  .fromSave = fromSave,
                                  .maxMinutes = maxMinutes,
                                  .untilStore = untilStore,
                                  .sampleSeconds = sample,
                                  .recordFile = index == 0 ? record : ""};
                const std::string what =
                    p->name + " seed " + std::to_string(plan.seed) + (v.name == "shipped" ? "" : " (" + v.name + ")");
                results.push_back(sim::RunOne(plan, [&](double f) { bar.Show(index, total, what, f); }));
                // A failed run does not stop the others: its result stays in the list handed to
                // the reports, and the failure decides the exit status only at the very end.
                if (!results.back().ok) {
                    bar.Done();
                    std::cerr << "pulpora-sim: " << what << ": " << results.back().stopped << '\n';
                    failed = true;
                }
            }
    bar.Done();

    std::string why;
    // The || stops at the first failure, so a timeline that cannot be written leaves
    // milestones.csv unwritten and `why` holding the timeline's reason.
    if (!sim::WriteTimeline(results, outDir + "/timeline.csv", why) ||
        !sim::WriteMilestones(results, outDir + "/milestones.csv", why))
        return Fail(why);
    const std::string summary = sim::Summary(results);
    {
        // The enclosing block closes this stream before the replay part appends to the same file.
        std::ofstream s(outDir + "/summary.md");
        s << summary;
        if (!s) return Fail("cannot write " + outDir + "/summary.md");
    }
    std::cout << summary;
    // Failed charts are only a warning and leave the exit status alone; the CSV files and the
    // summary are already written.
    if (!noCharts && !sim::DrawCharts(results, outDir, why)) std::cerr << "pulpora-sim: " << why << '\n';
    if (!checkGame.empty()) {
        // Results are in order of play, so the front one is run 0, the run that was recorded.
        const sim::RunResult& first = results.front();
        bar.Done();
        std::cerr << "pulpora-sim: replaying " << record << " through " << checkGame << " ...\n";
        const sim::ReplayResult rep = sim::Replay(checkGame, record, first.plan.seed);
        if (!rep.error.empty()) return Fail("replay: " + rep.error);
        std::ostringstream table;
        table
            << "\n## The first run replayed through the control protocol\n\n"
            << first.plan.policy->name << ", seed " << first.plan.seed << ": " << rep.checks << " money checks, "
            << rep.mismatches << " differ" << (rep.mismatches ? " (" + rep.firstMismatch + ")" : "")
            << ".\n\n| milestone | simulator (game min) | protocol (game min) | difference (s) |\n|---|---|---|---|\n";
        // The tolerance covers milestone times only; a single money mismatch fails the check
        // whatever its value.
        bool within = rep.mismatches == 0;
        for (const auto& m : rep.milestones) {
            const std::string name =
                m.key == state::key::Level ? "level " + std::to_string(m.value) : "store " + m.key.substr(5);
            table << "| " << name << " | " << m.simFrame / 3600.0 << " | ";
            // A negative frame marks a milestone the replay did not reach. There is no difference
            // to work out, and no tolerance excuses it.
            if (m.protocolFrame < 0) {
                table << "not reached | - |\n";
                within = false;
                continue;
            }
            // Frames count 60 to the game second and 3600 to the minute: simFrame 7200 shows as 2
            // minutes, and protocolFrame 7350 comes 150 frames or 2.5 seconds later, within the
            // default tolerance of 5. The table keeps the sign, positive when the protocol is
            // later; the check uses only the size.
            const double diff = (m.protocolFrame - m.simFrame) / 60.0;
            table << m.protocolFrame / 3600.0 << " | " << diff << " |\n";
            within = within && std::abs(diff) <= tolerance;
        }
        std::cout << table.str();
        std::ofstream(outDir + "/summary.md", std::ios::app) << table.str();
        if (!within) return Fail("the replay through the protocol differs from the simulator");
    }
    // A policy that cannot play the game through is an impossible one for this game.
    if (failed) return Fail("some runs could not go on; see above");
    return 0;
}
