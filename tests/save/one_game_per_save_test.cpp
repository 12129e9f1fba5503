// One game per save: games started at the same instant on one save never both write it
// and never set each other's new file aside; a second game says so and only reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/control_process.h"
#include "platform/sqlite_store.h"
#include "state/keys.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;

// What one racing game saw, as its exit status.
enum Outcome { kWrote = 10, kReadOnlyWithNotice = 11, kUnexpected = 12 };

// Each game opens the save as soon as the start pipe closes, writes its id while it holds
// the save for a moment, and quits.
int RaceOnce(const std::string& save, int games, std::vector<int>& outcomes) {
    int start[2];
    if (pipe(start) != 0) return -1;
    std::vector<pid_t> pids;
    for (int id = 1; id <= games; ++id) {
        const pid_t pid = fork();
        if (pid < 0) return -1;
        if (pid == 0) {
            close(start[1]);
            char c;
            while (read(start[0], &c, 1) > 0) {
            }
            std::string notice;
            auto store = SqliteStore::Open(save, notice);
            int outcome = kUnexpected;
            if (store && store->persistent() && notice.empty()) {
                const int seen = store->GetInt(state::key::Money, 0);
                if (store->Set(state::key::Money, eng::KeyValueStore::Value{seen + id})) outcome = kWrote;
                usleep(2000);
            } else if (store && !store->persistent() && notice.find("Another Pulpora game") == 0) {
                outcome = kReadOnlyWithNotice;
            }
            store.reset();
            _exit(outcome);
        }
        pids.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    outcomes.clear();
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        outcomes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return 0;
}

TEST(OneGamePerSave, GamesStartedAtOnceOnANewSaveNeverSetEachOthersFileAside) {
    TempDir tmp;
    constexpr int kRaces = 200;
    int readOnly = 0;
    for (int race = 0; race < kRaces; ++race) {
        const std::string save = tmp.File("race" + std::to_string(race) + "/save.db");
        std::vector<int> outcomes;
        ASSERT_EQ(RaceOnce(save, 2, outcomes), 0);
        int wrote = 0;
        for (int o : outcomes) {
            ASSERT_TRUE(o == kWrote || o == kReadOnlyWithNotice) << "race " << race << ": outcome " << o;
            wrote += o == kWrote;
            readOnly += o == kReadOnlyWithNotice;
        }
        ASSERT_GE(wrote, 1) << "race " << race;
        for (const auto& entry : fs::directory_iterator(fs::path(save).parent_path())) {
            ASSERT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
                << "race " << race << ": " << entry.path();
        }
        // Both wrote only when one had quit before the other opened: then both ids add up.
        std::string notice;
        auto store = SqliteStore::Open(save, notice);
        EXPECT_EQ(notice, "");
        const int money = store->GetInt(state::key::Money, 0);
        if (wrote == 2) {
            EXPECT_EQ(money, 3) << "race " << race;
        } else {
            EXPECT_TRUE(money == 1 || money == 2) << "race " << race << ": " << money;
        }
    }
    EXPECT_GT(readOnly, 0) << "no two games ever overlapped, so nothing was tested";
}

TEST(OneGamePerSave, ASecondGameSaysSoInOneLineAndOnlyTheFirstWrites) {
    TempDir tmp;
    const std::string save = tmp.File("save.db");
    ControlProcess first({"--headless", "--control", "--save", save});
    EXPECT_EQ(first.Send("set Money int 120"), "ok");
    ControlProcess second({"--headless", "--control", "--save", save});
    EXPECT_EQ(second.Send("get Money"), "ok int 120");
    EXPECT_EQ(second.Send("set Money int 5"), "ok");  // this run only
    EXPECT_EQ(first.Send("set Level int 3"), "ok");
    EXPECT_EQ(second.Finish(), 0);
    int lines = 0;
    for (char c : second.stderrText()) lines += c == '\n';
    EXPECT_EQ(lines, 1) << second.stderrText();
    EXPECT_NE(second.stderrText().find("Another Pulpora game is using the save file " + save), std::string::npos)
        << second.stderrText();
    EXPECT_EQ(first.Finish(), 0);
    ControlProcess third({"--headless", "--control", "--save", save});
    EXPECT_EQ(third.Send("get Money"), "ok int 120");
    EXPECT_EQ(third.Send("get Level"), "ok int 3");
    EXPECT_EQ(third.Finish(), 0);
}

// The lock is on the file, not on its name: every other way to reach the same save meets
// it, and the second game never writes.
TEST(OneGamePerSave, ASecondGameThroughAnotherNameIsToldAndNeverWrites) {
    struct Case {
        const char* name;
        void (*reach)(const std::string& save, const std::string& other);
    };
    const Case cases[] = {
        {"symlink", [](const std::string& save, const std::string& other) { fs::create_symlink(save, other); }},
        {"hard link", [](const std::string& save, const std::string& other) { fs::create_hard_link(save, other); }},
        {"symlink, the files beside the save deleted",
         [](const std::string& save, const std::string& other) {
             for (const char* extra : {".lock", "-shm"}) fs::remove(save + extra);
             fs::create_symlink(save, other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const std::string save = tmp.File("save.db");
        const std::string other = tmp.File("other.db");
        ControlProcess first({"--headless", "--control", "--save", save});
        EXPECT_EQ(first.Send("set Money int 120"), "ok");
        c.reach(save, other);
        ControlProcess second({"--headless", "--control", "--save", other});
        EXPECT_EQ(second.Send("set Money int 5"), "ok");  // this run only
        EXPECT_EQ(second.Finish(), 0);
        EXPECT_NE(second.stderrText().find("Another Pulpora game is using the save file"), std::string::npos)
            << second.stderrText();
        EXPECT_EQ(first.Send("set Level int 3"), "ok");
        EXPECT_EQ(first.Finish(), 0);
        ControlProcess third({"--headless", "--control", "--save", save});
        EXPECT_EQ(third.Send("get Money"), "ok int 120");
        EXPECT_EQ(third.Send("get Level"), "ok int 3");
        EXPECT_EQ(third.Finish(), 0);
        // A row of the fault table; the first game's earnings are what may be lost.
        std::printf("| a second game through a %s | told, never writes | %d lost |\n", c.name,
                    ::testing::Test::HasFailure() ? 1 : 0);
    }
}

// A folder or a device named as the save is refused before anything is opened.
TEST(OneGamePerSave, SaveThatIsNotAFileIsRefusedAndLeftAlone) {
    TempDir tmp;
    const std::string folder = tmp.File("pulpora");
    fs::create_directory(folder);
    for (const std::string& target : {folder, std::string("/"), std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        ControlProcess game({"--headless", "--control", "--save", target});
        EXPECT_EQ(game.Finish(), 2);
        EXPECT_NE(game.stderrText().find("--save " + target), std::string::npos) << game.stderrText();
        EXPECT_FALSE(fs::exists(target + ".lock"));
        EXPECT_FALSE(fs::exists(target + ".damaged-1"));
        std::printf("| --save %s | exit 2, touched in no way | %d lost |\n",
                    target == folder ? "<a folder>" : target.c_str(), ::testing::Test::HasFailure() ? 1 : 0);
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
