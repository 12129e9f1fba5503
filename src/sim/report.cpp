/*
 * Turns finished runs into CSV files, a Markdown summary and gnuplot charts. The CSV writers go
 * through the runs one by one, while the summary and the charts first gather them into groups of
 * equal variant and policy. The order of those groups fixes the table columns, the data blocks and
 * the line colours, and the order of the milestone names fixes the rows and the positions on the
 * milestone chart. Groups only point at the runs, so the caller's vector must outlive them. The
 * charts need their data files and script written and closed before gnuplot starts.
 */
#include "sim/report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"

extern char** environ;

namespace sim {

namespace {

std::string Fixed(double v, int digits = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string SceneName(int scene) {
    switch (scene) {
        case state::ToInt(state::SceneIndex::MainMenu):
            return "menu";
        case state::ToInt(state::SceneIndex::City):
            return "city";
        case state::ToInt(state::SceneIndex::Farm):
            return "farm";
        default:
            break;
    }
    if (const state::StoreRow* row = state::StoreRowOfScene(static_cast<state::SceneIndex>(scene)))
        return "store" + std::to_string(row->number);
    return "other";
}

// Runs of one variant and policy, in the order they first appear.
struct Group {
    std::string variant, policy;
    std::vector<const RunResult*> runs;
    // The shipped variant goes unnamed, so only what-if runs carry a variant after the policy.
    std::string Label() const { return variant == "shipped" ? policy : policy + ", " + variant; }
};

std::vector<Group> Groups(const std::vector<RunResult>& runs) {
    std::vector<Group> out;
    for (const RunResult& r : runs) {
        auto it = std::find_if(out.begin(), out.end(), [&](const Group& g) {
            return g.variant == r.plan.variant && g.policy == r.plan.policy->name;
        });
        // The new group goes at the end to keep the order of first appearance, which the charts
        // rely on. It gets its first run on the next line, so no group is ever empty.
        if (it == out.end()) it = out.insert(out.end(), {r.plan.variant, r.plan.policy->name, {}});
        it->runs.push_back(&r);
    }
    return out;
}

// Minutes to a milestone in each run that reached it.
std::vector<double> Times(const Group& g, const std::string& milestone) {
    std::vector<double> out;
    for (const RunResult* r : g.runs)
        for (const auto& [name, t] : r->milestones)
            if (name == milestone) out.push_back(t / 60);
    // Median needs sorted input, and callers take front() as the minimum and back() as the
    // maximum.
    std::sort(out.begin(), out.end());
    return out;
}

// Expects a sorted vector. An odd count gives the middle value, an even one the mean of the two
// middle values: 3, 5, 9, 11 gives (5 + 9) / 2 = 7. An empty vector gives NAN, so callers test for
// that first.
double Median(const std::vector<double>& v) {
    if (v.empty()) return NAN;
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Gnuplot reads its script from a file we wrote; started without a shell.
bool RunGnuplot(const std::string& script, std::string& why) {
    pid_t pid = 0;
    std::string prog = "gnuplot", arg = script;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    // The p variant looks gnuplot up in PATH. No shell splits the arguments, so a script path with
    // spaces arrives whole.
    if (posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv, environ) != 0) {
        why = "gnuplot is not installed (Debian package gnuplot-nox); the CSV files and the summary are written";
        return false;
    }
    int status = 0;
    // The exit code means something only after a normal exit, so WIFEXITED is tested before it;
    // death by a signal counts as failure too.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "gnuplot failed on " + script;
        return false;
    }
    return true;
}

// Makes a double-quoted gnuplot string, in which a backslash starts an escape; both the quote and
// the backslash therefore get one in front.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<std::string> MilestoneNames() {
    // In the order a player meets them: each store right after the level that allows it.
    std::vector<std::string> out;
    const state::StoreTable& stores = state::ActiveStoreTable();
    // Levels run from 2 to the one the last store row needs, and at least level 2 is listed. If
    // store 2 needs level 2 and the last one, store 3, needs level 3, the names are level 2, store
    // 2, level 3, store 3. They must match the texts RunOne records, since Times compares them as
    // strings.
    const int top = std::max(stores[state::kStoreCount - 1].levelNeeded, 2);
    for (int l = 2; l <= top; ++l) {
        out.push_back("level " + std::to_string(l));
        for (const state::StoreRow& row : stores)
            if (row.bought && row.levelNeeded == l) out.push_back("store " + std::to_string(row.number));
    }
    return out;
}

bool WriteTimeline(const std::vector<RunResult>& runs, const std::string& file, std::string& why) {
    std::ofstream out(file);
    // Column order must follow the row written below. Sales, losses, purchases and income are
    // running totals since the start of the run, not amounts per sample.
    out << "variant,policy,seed,game_s,scene,money,level,experience,stock,sales,losses,purchases,income\n";
    for (const RunResult& r : runs)
        for (const Sample& s : r.timeline)
            out << r.plan.variant << ',' << r.plan.policy->name << ',' << r.plan.seed << ',' << Fixed(s.t, 2) << ','
                << SceneName(s.scene) << ',' << s.money << ',' << s.level << ',' << s.experience << ',' << s.stock
                << ',' << s.sales << ',' << s.losses << ',' << s.purchases << ',' << s.income << '\n';
    // Closing first flushes the buffer, so a full disk shows up in the test below. A file that
    // could not be opened is caught there as well.
    out.close();
    if (!out) why = "cannot write " + file;
    return static_cast<bool>(out);
}

bool WriteMilestones(const std::vector<RunResult>& runs, const std::string& file, std::string& why) {
    std::ofstream out(file);
    // One row per milestone reached; a run that missed one simply has no row for it. Times here
    // are in minutes, unlike the seconds of the timeline.
    out << "variant,policy,seed,milestone,game_min\n";
    for (const RunResult& r : runs)
        for (const auto& [name, t] : r.milestones)
            out << r.plan.variant << ',' << r.plan.policy->name << ',' << r.plan.seed << ',' << name << ','
                << Fixed(t / 60, 2) << '\n';
    out.close();
    if (!out) why = "cannot write " + file;
    return static_cast<bool>(out);
}

std::string Summary(const std::vector<RunResult>& runs) {
    std::ostringstream out;
    const auto groups = Groups(runs);
    out << "# Balance summary\n\n";
    out << "Game minutes played until each milestone: min / median / max over the seeds that reached it "
           "(reached/run).\n\n";
    out << "| milestone |";
    for (const Group& g : groups) out << ' ' << g.Label() << " |";
    out << "\n|---|";
    for (size_t i = 0; i < groups.size(); ++i) out << "---|";
    out << '\n';
    for (const std::string& m : MilestoneNames()) {
        out << "| " << m << " |";
        for (const Group& g : groups) {
            const auto t = Times(g, m);
            if (t.empty()) {
                out << " not reached (0/" << g.runs.size() << ") |";
                continue;
            }
            out << ' ' << Fixed(t.front()) << " / " << Fixed(Median(t)) << " / " << Fixed(t.back());
            // The count appears only when some seeds missed the milestone, because the three times
            // then cover just the runs that reached it.
            if (t.size() < g.runs.size()) out << " (" << t.size() << '/' << g.runs.size() << ')';
            out << " |";
        }
        out << '\n';
    }
    out << "\n| run | seeds | game h | wall s | speed (x real time) | sittings | videos when broke | stopped |\n"
           "|---|---|---|---|---|---|---|---|\n";
    for (const Group& g : groups) {
        double game = 0, wall = 0;
        int sittings = 0, videos = 0;
        std::map<std::string, int> why;
        for (const RunResult* r : g.runs) {
            game += r->gameSeconds;
            wall += r->wallSeconds;
            sittings += r->sessions;
            videos += r->videos;
            ++why[r->stopped];
        }
        std::string stopped;
        // The map sorts the reasons by text, giving for example "1x store 5 owned; 2x time limit".
        for (const auto& [w, n] : why) stopped += (stopped.empty() ? "" : "; ") + std::to_string(n) + "x " + w;
        // Wall time is the sum of each run's own time, so runs that overlapped count in full.
        // 36000 game seconds in 20 wall seconds show as 1800; a wall time of zero shows 0 instead
        // of dividing by it.
        out << "| " << g.Label() << " | " << g.runs.size() << " | " << Fixed(game / 3600, 2) << " | " << Fixed(wall, 2)
            << " | " << Fixed(wall > 0 ? game / wall : 0, 0) << " | " << sittings << " | " << videos << " | " << stopped
            << " |\n";
    }
    return out.str();
}

bool DrawCharts(const std::vector<RunResult>& runs, const std::string& dir, std::string& why) {
    const auto groups = Groups(runs);
    const auto milestones = MilestoneNames();
    // Data: one block per group (the first seed's timeline), milestones and income tables.
    {
        // The streams live in this inner block so that they are flushed and closed before gnuplot
        // reads the files.
        std::ofstream d(dir + "/chart_timeline.dat");
        for (const Group& g : groups) {
            d << "# " << g.Label() << '\n';
            for (const Sample& s : g.runs.front()->timeline)
                d << Fixed(s.t / 60, 3) << ' ' << s.money << ' ' << s.level << '\n';
            // Two blank lines end a data set for gnuplot, and the plot commands pick a group's set
            // by its index, counted from 0.
            d << "\n\n";
        }
        std::ofstream m(dir + "/chart_milestones.dat");
        for (const Group& g : groups) {
            m << "# " << g.Label() << '\n';
            for (size_t i = 0; i < milestones.size(); ++i) {
                const auto t = Times(g, milestones[i]);
                if (t.empty()) continue;
                // Columns are position, median, minimum and maximum, the order yerrorlines
                // expects. The position stays the index in the full list, so a skipped milestone
                // leaves a gap and the others keep their labels.
                m << i << ' ' << Fixed(Median(t), 2) << ' ' << Fixed(t.front(), 2) << ' ' << Fixed(t.back(), 2) << '\n';
            }
            m << "\n\n";
        }
        std::ofstream inc(dir + "/chart_income.dat");
        inc << "scene";
        // Quoting keeps a label with spaces in one column, so group i is always column i + 2,
        // after the scene name.
        for (const Group& g : groups) inc << ' ' << Quote(g.Label());
        inc << '\n';
        for (int scene = state::ToInt(state::SceneIndex::City); scene < state::kSceneCount; ++scene) {
            inc << SceneName(scene);
            for (const Group& g : groups) {
                double money = 0, seconds = 0;
                for (const RunResult* r : g.runs) {
                    if (auto it = r->incomeByScene.find(scene); it != r->incomeByScene.end()) money += it->second;
                    if (auto it = r->secondsByScene.find(scene); it != r->secondsByScene.end()) seconds += it->second;
                }
                // Money and time are pooled over the runs before dividing, so longer stays weigh
                // more: 300 in 2 minutes and 100 in 6 minutes give 400 / 8 = 50, not the mean of
                // the two rates. A scene nobody visited gives 0.
                inc << ' ' << Fixed(seconds > 0 ? money / (seconds / 60) : 0, 2);
            }
            inc << '\n';
        }
    }
    std::ostringstream gp;
    gp << "set terminal svg size 960,540 dynamic font 'DejaVu Sans,12' background '#ffffff'\n"
          "set grid\nset key outside right top\n";
    // Money and level over time.
    gp << "set output " << Quote(dir + "/money_level.svg") << "\n"
       << "set title 'Money and level over game time (first seed of each run)'\n"
          "set xlabel 'game minutes played'\nset ylabel 'money ($)'\nset y2label 'level'\n"
          "set y2tics 1\nset ytics nomirror\nset yrange [0:*]\nset y2range [0:*]\nplot ";
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i) gp << ", ";
        // Each group draws two curves in one colour: money on the left axis, and level as dashed
        // steps on the right one.
        gp << Quote(dir + "/chart_timeline.dat") << " index " << i << " using 1:2 with lines lw 2 lc " << i + 1
           << " title " << Quote(groups[i].Label() + ": money") << ", " << Quote(dir + "/chart_timeline.dat")
           << " index " << i << " using 1:3 axes x1y2 with steps lw 2 dt 2 lc " << i + 1 << " title "
           << Quote(groups[i].Label() + ": level");
    }
    // Settings last from one plot to the next in a script, so the right-hand axis has to be
    // removed here.
    gp << "\nunset y2tics\nunset y2label\nset ytics mirror\n";
    // Time to each milestone.
    gp << "set output " << Quote(dir + "/milestones.svg") << "\n"
       << "set title 'Game minutes to each milestone (median, bars from min to max over the seeds)'\n"
          "set xlabel ''\nset ylabel 'game minutes played (log scale)'\nset logscale y\nset yrange [1:*]\n"
          "set xrange [-0.5:"
       << milestones.size() - 0.5 << "]\nset xtics (";
    for (size_t i = 0; i < milestones.size(); ++i) gp << (i ? ", " : "") << Quote(milestones[i]) << ' ' << i;
    gp << ") rotate by -30\nplot ";
    for (size_t i = 0; i < groups.size(); ++i) {
        // Spreads the groups evenly around each tick so that their error bars do not cover each
        // other: three groups sit at -0.12, 0 and 0.12, two at -0.06 and 0.06.
        const double shift = (static_cast<double>(i) - (groups.size() - 1) / 2.0) * 0.12;
        if (i) gp << ", ";
        gp << Quote(dir + "/chart_milestones.dat") << " index " << i << " using ($1+" << Fixed(shift, 2)
           << "):2:3:4 with yerrorlines lw 2 pt 7 lc " << i + 1 << " title " << Quote(groups[i].Label());
    }
    gp << "\nset xtics norotate\nunset xrange\nunset logscale y\nset yrange [0:*]\n";
    // Income per minute by scene.
    gp << "set output " << Quote(dir + "/income_by_scene.svg") << "\n"
       << "set title 'Money banked per game minute spent in each scene'\nset ylabel '$ per minute'\n"
          "set style data histograms\nset style histogram clustered gap 1\nset style fill solid 0.8 border -1\n"
          "set boxwidth 0.9\nset xtics auto\nplot ";
    for (size_t i = 0; i < groups.size(); ++i)
        gp << (i ? ", " : "") << Quote(dir + "/chart_income.dat") << " using " << i + 2
           << ":xtic(1) title columnheader(" << i + 2 << ") lc " << i + 1;
    gp << "\n";
    const std::string script = dir + "/charts.gp";
    {
        // This block closes the script before gnuplot is started on it.
        std::ofstream s(script);
        s << gp.str();
        if (!s) {
            why = "cannot write " + script;
            return false;
        }
    }
    return RunGnuplot(script, why);
}

}  // namespace sim
