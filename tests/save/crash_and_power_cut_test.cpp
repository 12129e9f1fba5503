// Every player action that changes several saved keys, played on a real save through a
// file system that kills the game at each of its I/O points in turn, or cuts the power (the
// files as they stood at their last sync). After any kill the action's keys are all as
// before it or all as after it; after a power cut nothing written before the last second,
// a pause or a quit is missing. Each test prints its row of the table with "| ".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/session.h"
#include "engine/ui/text.h"
#include "platform/sqlite_store.h"
#include "save/fault_vfs.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "support/past_tutorials.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using pulpora::Session;
using testsupport::TempDir;
using Values = std::vector<std::optional<KeyValueStore::Value>>;

struct Action {
    const char* name;
    state::SceneIndex scene;
    std::function<void(KeyValueStore&)> setup;
    // In the scene, up to the tap that starts the action.
    std::function<void(Session&)> prepare;
    // The tap and the frames until every key of the action is written.
    std::function<void(Session&)> act;
    std::vector<std::string> keys;
};

bool Tapped(Session& s, const std::string& path) {
    std::string why;
    const bool ok = s.Tap(path, &why);
    EXPECT_TRUE(ok) << path << ": " << why;
    return ok;
}

bool WaitFor(Session& s, const std::string& path, float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        eng::GameObject* o = s.Find(path);
        if (o && o->activeInHierarchy()) return true;
        s.Frames(1);
    }
    return false;
}

// Past the first run, with money for any farm purchase.
void FarmSave(KeyValueStore& p) {
    p.SetString(state::key::firstSet, "No");
    p.SetInt(state::key::Money, 100);
}

const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"plant upgrade",
         state::SceneIndex::Farm,
         FarmSave,
         [](Session&) {},
         [](Session& s) {
             Tapped(s, "Orange/upgradeButton");
             s.Wait(0.6f);
         },
         {state::key::Money, state::LvlKey(state::Fruit::Orange), state::GiveKey(state::Fruit::Orange),
          state::TimeKey(state::Fruit::Orange), state::UpgradeKey(state::Fruit::Orange)}},
        {"harvest",
         state::SceneIndex::Farm,
         FarmSave,
         [](Session& s) {
             Tapped(s, "Orange/seedButton");
             EXPECT_TRUE(WaitFor(s, "Orange/correctSign", 10));
         },
         [](Session& s) {
             Tapped(s, "Orange/correctSign");
             s.Frames(2);
         },
         {state::StockKey(state::Fruit::Orange), state::HarvestKey(state::Fruit::Orange)}},
        {"basket upgrade",
         state::SceneIndex::Farm,
         FarmSave,
         [](Session& s) {
             Tapped(s, "PullBasket");
             s.Wait(1);
         },
         [](Session& s) {
             Tapped(s, "UpgradeStorage");
             s.Frames(2);
         },
         {state::key::Storage, state::key::Money}},
        {"store purchase",
         state::SceneIndex::City,
         [](KeyValueStore& p) {
             p.SetString(state::key::firstSet, "No");
             p.SetInt(state::key::Level, 6);
             p.SetInt(state::key::Money, 1500);
         },
         [](Session& s) {
             s.Wait(3.1f);
             Tapped(s, "store02");
         },
         [](Session& s) {
             Tapped(s, "Buy2");
             s.Frames(2);
         },
         {state::StoreOwnedKey(2), state::key::Money}},
        {"task claim",
         state::SceneIndex::City,
         [](KeyValueStore& p) {
             p.SetString(state::key::firstSet, "No");
             p.SetInt(state::SoldKey(state::Fruit::Orange, 1), 7);
             p.SetInt("targetSoldOrange1", 5);
             p.SetInt(state::key::MaxProcess, 1000);
         },
         [](Session& s) {
             s.Wait(3.1f);
             Tapped(s, "PullTask");
             s.Wait(1);
         },
         [](Session& s) {
             Tapped(s, "targetSoldOrange1/_button");
             s.Frames(2);
         },
         {state::key::LevelProcess, state::SoldKey(state::Fruit::Orange, 1), "targetSoldOrange1"}},
        {"level up",
         state::SceneIndex::City,
         [](KeyValueStore& p) {
             p.SetString(state::key::firstSet, "No");
             p.SetInt(state::SoldKey(state::Fruit::Orange, 1), 5);
             p.SetInt("targetSoldOrange1", 5);
             p.SetInt(state::key::LevelProcess, 28);
             p.SetInt(state::key::MaxProcess, 30);
         },
         [](Session& s) {
             s.Wait(3.1f);
             Tapped(s, "PullTask");
             s.Wait(1);
             Tapped(s, "targetSoldOrange1/_button");
             s.Wait(0.5f);
         },
         [](Session& s) { s.Wait(1.5f); },
         {state::key::LevelProcess, state::key::MaxProcess, state::key::Level}},
        {"first run",
         state::SceneIndex::MainMenu,
         [](KeyValueStore&) {},
         [](Session&) {},
         [](Session& s) { s.Load(state::ToInt(state::SceneIndex::City)); },
         {state::key::Money, state::StockKey(state::Fruit::Orange), state::StockKey(state::Fruit::Blueberry),
          state::StockKey(state::Fruit::Lemon), state::StockKey(state::Fruit::Cranberry),
          state::StockKey(state::Fruit::Grape), state::StockKey(state::Fruit::Pomegranate),
          state::StockKey(state::Fruit::Acai), state::StockKey(state::Fruit::Watermelon), state::key::firstSet}},
    };
    return actions;
}

Values Read(KeyValueStore& p, const std::vector<std::string>& keys) {
    Values v;
    for (const std::string& k : keys) v.push_back(p.Get(k));
    return v;
}

Values ReadSave(const std::string& save, const std::vector<std::string>& keys) {
    std::string notice;
    auto store = platform::SqliteStore::Open(save, notice);
    EXPECT_EQ(notice, "") << save;
    return store ? Read(*store, keys) : Values{};
}

std::string Show(const Values& values) {
    std::string out;
    for (const auto& v : values) {
        if (!v) {
            out += " none";
        } else if (const int* i = std::get_if<int>(&*v)) {
            out += " " + std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&*v)) {
            out += " " + std::to_string(*f);
        } else {
            out += " " + std::get<std::string>(*v);
        }
    }
    return out;
}

void Row(const std::string& what, const std::string& cases, int lost) {
    std::printf("| %s | %s | %d lost |\n", what.c_str(), cases.c_str(), lost);
}

class CrashTest : public ::testing::Test {
protected:
    struct Run {
        Values before, after;  // the keys before the action, and as the killed game left the file
        Values cut;            // as a power cut at the moment given leaves them
        long points = 0;
        bool killed = false;
    };
    enum class Cut { None, RightAfter, AfterASecond, AfterPause };

    // One game on a fresh save: the action is played with a kill at I/O point `killAt`
    // (0: none), and its keys are read back from a copy of the files as the game left them.
    Run Play(const Action& a, long killAt, Cut cut = Cut::None) {
        TempDir tmp;
        const std::string save = tmp.File("save.db");
        const std::string dead = tmp.File("dead.db");
        fs::create_directory(tmp.path / "cut");
        const std::string cutSave = tmp.File("cut/save.db");
        Run run;
        {
            Session s({.savePath = save, .seed = 3});
            testsupport::PastTheTutorials(s.prefs());
            a.setup(s.prefs());
            s.game().PrepareStart(state::ToInt(a.scene));
            EXPECT_TRUE(s.Load(state::ToInt(a.scene)));
            a.prepare(s);
            EXPECT_TRUE(s.prefs().Persist(10));
            run.before = Read(s.prefs(), a.keys);
            vfs_.KillAt(killAt);
            a.act(s);
            if (cut == Cut::AfterASecond) std::this_thread::sleep_for(std::chrono::seconds(1));
            if (cut == Cut::AfterPause) s.game().SetPaused(true);
            if (cut != Cut::None) faultvfs::WriteFiles(vfs_.Durable(), tmp.path.string(), (tmp.path / "cut").string());
            if (killAt > 0) s.prefs().Persist(1);  // the sync's I/O points are part of the action
            run.points = vfs_.points();
            run.killed = vfs_.killed();
            faultvfs::CopySave(save, dead);
        }  // a killed game's last writes change nothing
        vfs_.KillAt(0);
        run.after = ReadSave(dead, a.keys);
        if (cut != Cut::None) run.cut = ReadSave(cutSave, a.keys);
        return run;
    }

    faultvfs::FaultVfs vfs_;
};

TEST_F(CrashTest, AKillAtAnyIOPointLeavesEachActionWholeOrNotBegun) {
    for (const Action& a : Actions()) {
        SCOPED_TRACE(a.name);
        const Run whole = Play(a, 0);
        ASSERT_NE(Show(whole.after), Show(whole.before)) << "the action changed nothing";
        ASSERT_GT(whole.points, 0);
        int lost = 0;
        long point = 1;
        for (; point < 1000; ++point) {
            const Run r = Play(a, point);
            if (!r.killed) break;  // the action's I/O ended before this point
            const bool ok = Show(r.after) == Show(r.before) || Show(r.after) == Show(whole.after);
            if (!ok) {
                ++lost;
                ADD_FAILURE() << "killed at I/O point " << point << ":" << Show(r.after) << " (before" << Show(r.before)
                              << ", after" << Show(whole.after) << ")";
            }
        }
        Row(std::string("kill at each I/O point of a ") + a.name, std::to_string(point - 1) + " points", lost);
    }
}

TEST_F(CrashTest, APowerCutLosesNothingOlderThanASecondNorAnythingBeforeAPause) {
    struct When {
        Cut cut;
        const char* name;
    };
    for (const When w :
         {When{Cut::AfterASecond, "a second after"}, When{Cut::AfterPause, "right after a pause after"}}) {
        int lost = 0;
        for (const Action& a : Actions()) {
            SCOPED_TRACE(std::string(a.name) + ", power cut " + w.name);
            const Run r = Play(a, 0, w.cut);
            EXPECT_EQ(Show(r.cut), Show(r.after));
            lost += Show(r.cut) != Show(r.after);
        }
        Row(std::string("power cut ") + w.name + " each action", std::to_string(Actions().size()) + " actions", lost);
    }
}

bool NoticeOnScreen(Session& s, const std::string& part) {
    for (eng::GameObject* o : s.engine().objects()) {
        if (o->name != "noticeText" || !o->activeInHierarchy()) continue;
        if (o->GetComponent<eng::Text>()->text.find(part) != std::string::npos) return true;
    }
    return false;
}

// The disk answers a sync with EIO: the player is told at once, and once syncs work
// again everything in memory is written and synced again, so a power cut then loses nothing.
TEST_F(CrashTest, AFailedSyncIsToldAtOnceAndEverythingIsWrittenAgain) {
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "at start" : "mid-game");
        vfs_.ForgetDurable();
        TempDir tmp;
        fs::create_directory(tmp.path / "cut");
        const std::string save = tmp.File("save.db");
        if (atStart) vfs_.FailSyncs(true);
        Session s({.savePath = save, .seed = 3});
        testsupport::PastTheTutorials(s.prefs());
        s.prefs().SetInt(state::key::Money, 10);
        ASSERT_TRUE(s.Load(state::ToInt(state::SceneIndex::Farm)));
        if (!atStart) {
            ASSERT_TRUE(s.prefs().Persist(10));
            vfs_.FailSyncs(true);
        }
        s.prefs().SetInt(state::key::Money, 20);
        EXPECT_FALSE(s.prefs().Persist(1));
        s.Frames(1);
        EXPECT_TRUE(s.prefs().Failing());
        // At start the file cannot even be made ready; either way the game keeps trying.
        EXPECT_TRUE(NoticeOnScreen(s, "keeps trying"));
        s.Wait(20);
        EXPECT_TRUE(NoticeOnScreen(s, "keeps trying"));
        vfs_.FailSyncs(false);
        for (int i = 0; i < 300 && s.prefs().Failing(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            s.Frames(1);
        }
        EXPECT_FALSE(s.prefs().Failing());
        EXPECT_TRUE(NoticeOnScreen(s, "Saving works again"));
        EXPECT_TRUE(s.prefs().Persist(10));
        faultvfs::WriteFiles(vfs_.Durable(), tmp.path.string(), (tmp.path / "cut").string());
        const Values cut = ReadSave(tmp.File("cut/save.db"), {state::key::Money, state::key::Tutorialfarm});
        EXPECT_EQ(Show(cut), " 20 1");
        Row(std::string("EIO on every sync ") + (atStart ? "from the start" : "mid-game") + ", then cleared",
            "told at once, written again", Show(cut) != " 20 1");
    }
}

// Faults done to the files under a running game, found by the game itself.
class MendedFault : public CrashTest {
protected:
    void SetUp() override {
        fs::create_directory(tmp.path / "cut");
        session = std::make_unique<Session>(pulpora::SessionOptions{.savePath = save, .seed = 3});
        testsupport::PastTheTutorials(session->prefs());
        session->prefs().SetInt(state::key::Money, 10);
        ASSERT_TRUE(session->Load(state::ToInt(state::SceneIndex::Farm)));
        ASSERT_TRUE(session->prefs().Persist(10));
    }
    // The game is killed now: its files are read back as they are.
    Values AfterAKill() {
        vfs_.KillAt(1);
        faultvfs::CopySave(save, tmp.File("dead.db"));
        session.reset();
        vfs_.KillAt(0);
        return ReadSave(tmp.File("dead.db"), {state::key::Money, state::key::Tutorialfarm});
    }

    TempDir tmp;
    const std::string save = tmp.File("save.db");
    std::unique_ptr<Session> session;
};

TEST_F(MendedFault, ALogDeletedUnderTheGameIsToldAndAKillThenLosesNothing) {
    fs::remove(save + "-wal");
    session->prefs().SetInt(state::key::Money, 20);
    session->Frames(1);
    EXPECT_TRUE(NoticeOnScreen(*session, "was deleted while the game ran"));
    const Values dead = AfterAKill();
    EXPECT_EQ(Show(dead), " 20 1");
    Row("the log deleted under the game, then a kill", "told at once, written again", Show(dead) != " 20 1");
}

TEST_F(MendedFault, ASaveDamagedInPlaceIsToldKeptAsideAndWrittenWholeAgain) {
    session->prefs().SetInt(state::key::Money, 20);
    ASSERT_TRUE(session->prefs().Persist(10));
    {
        std::fstream f(save, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        const std::string junk(4096, '\xab');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    session->prefs().Settle();  // the next sync looks at the file
    for (int i = 0; i < 300 && !NoticeOnScreen(*session, "was damaged"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        session->Frames(1);
    }
    EXPECT_TRUE(NoticeOnScreen(*session, "was damaged while the game ran"));
    EXPECT_TRUE(fs::exists(save + ".damaged-1"));
    const Values dead = AfterAKill();
    EXPECT_EQ(Show(dead), " 20 1");
    Row("the save damaged in place during play, then a kill", "told at once, kept aside, written again",
        Show(dead) != " 20 1");
}

}  // namespace
