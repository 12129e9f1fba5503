// Store 1 played on a real save through faults of that save: another program locking it
// mid-game, a disk that fills and the file deleted under the game. After each fault ends,
// a restart must show every sale made during it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/notice_toast.h"
#include "app/save_watch.h"
#include "app/session.h"
#include "engine/ui/text.h"
#include "platform/sqlite_store.h"
#include "state/keys.h"
#include "state/scene_index.h"
#include "state/store_table.h"
#include "stores/spawn_idle01.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;

namespace fs = std::filesystem;
using pulpora::Session;

constexpr int kStore = 1;

std::string Capital(std::string s) {
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// One run of the game on a save file, in store 1.
class Game {
public:
    explicit Game(const std::string& save) : session_({.savePath = save, .seed = 7}) {}

    Session& session() { return session_; }
    eng::KeyValueStore& prefs() { return session_.prefs(); }
    platform::SqliteStore& store() { return dynamic_cast<platform::SqliteStore&>(session_.prefs()); }

    // Enough fruit for a long day, written before the store opens.
    void Stock() {
        for (state::Fruit f : state::FindStoreRow(kStore)->fruits) prefs().SetInt(state::StockKey(f), 200);
        prefs().SetInt(state::key::TutorialStore1, 1);
    }
    void Open() {
        spots_.clear();
        ASSERT_TRUE(session_.Load(state::ToInt(state::SceneIndex::Store1)));
        for (int i = 1; i <= 3; ++i) {
            spots_.push_back(session_.Find("spawner" + std::to_string(i))->GetComponent<SpawnIdle01>());
            ASSERT_NE(spots_.back(), nullptr);
        }
    }

    // Serves the next customer and taps the cash, as a player does.
    void SellOne() {
        int spot = -1;
        for (int frame = 0; frame < 60 * 60 && spot < 0; ++frame) {
            for (int i = 0; i < 3 && spot < 0; ++i)
                if (!spots_[i]->neededTag.empty()) spot = i;
            if (spot < 0) session_.Frames(1);
            Notices();
        }
        ASSERT_GE(spot, 0) << "no customer came";
        const std::string want = spots_[spot]->neededTag;
        const std::string id = std::to_string(spot + 1);
        ASSERT_TRUE(session_.Drag("Cups", "blender"));
        ASSERT_TRUE(session_.Tap("Make" + Capital(want)));
        Notices();
        session_.Wait(2.3f);
        Notices();
        ASSERT_TRUE(session_.Drag(want + "Cup", "spawner" + id));
        ASSERT_TRUE(spots_[spot]->neededTag.empty()) << "the customer did not take the juice";
        ASSERT_TRUE(session_.Tap("money" + id));
        Notices();
        ++sales;
    }
    void Sell(int n) {
        for (int i = 0; i < n && !::testing::Test::HasFatalFailure(); ++i) SellOne();
    }

    std::string MoneyShown() { return session_.Find("MoneyUiText")->GetComponent<eng::Text>()->text; }
    int Sold() {
        int sold = 0;
        for (state::Fruit f : state::FindStoreRow(kStore)->fruits) sold += prefs().GetInt(state::SoldKey(f, kStore), 0);
        return sold;
    }
    // Every notice shown on screen so far; a notice stays up for seconds, so looking
    // after each step of a sale sees them all.
    std::vector<std::string> Notices() {
        for (eng::GameObject* o : session_.engine().objects()) {
            if (o->name != "noticeText") continue;
            const std::string& text = o->GetComponent<eng::Text>()->text;
            if (std::find(seen_.begin(), seen_.end(), text) == seen_.end()) seen_.push_back(text);
        }
        return seen_;
    }
    // A notice on screen right now.
    bool OnScreen(const std::string& part) {
        for (eng::GameObject* o : session_.engine().objects()) {
            if (o->name == "noticeText" && o->activeInHierarchy() &&
                o->GetComponent<eng::Text>()->text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    bool Shown(const std::string& part) {
        const auto all = Notices();
        return std::any_of(all.begin(), all.end(), [&](const std::string& n) { return n.find(part) != n.npos; });
    }

    int sales = 0;

private:
    Session session_;
    std::vector<SpawnIdle01*> spots_;
    std::vector<std::string> seen_;
};

class SaveFaultTest : public ::testing::Test {
protected:
    // Ends the fault's run as the player would leave it, and starts the game again.
    void ExpectRestartShowsEverything(std::unique_ptr<Game>& game, const std::string& save, int salesBefore) {
        const std::string money = game->MoneyShown();
        const int sold = game->Sold();
        EXPECT_EQ(sold, salesBefore + game->sales);
        game.reset();
        Game again(save);
        again.Open();
        EXPECT_EQ(again.MoneyShown(), money);
        EXPECT_EQ(again.Sold(), sold);
        EXPECT_FALSE(fs::exists(save + ".damaged-1"));
    }
    void WaitForRetry(Game& game) {
        game.session().Wait(pulpora::SaveWatch::kRetrySeconds + 0.5f);
        game.Notices();
    }

    TempDir tmp;
};

TEST_F(SaveFaultTest, LockTakenByAnotherProgramMidGame) {
    const std::string save = tmp.File("save.db");
    auto game = std::make_unique<Game>(save);
    game->Stock();
    game->Open();
    game->Sell(2);
    ASSERT_EQ(game->store().pending(), 0u);
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const int before = game->sales;
        game->Sell(3);
        EXPECT_GT(game->store().pending(), 0u);
        EXPECT_EQ(game->Sold(), before + 3);  // the game goes on showing what it sold
        EXPECT_TRUE(game->Shown("Progress is not being saved")) << ::testing::PrintToString(game->Notices());
        // Told for as long as it lasts, across a scene change too.
        game->session().Wait(3 * pulpora::kNoticeSeconds);
        EXPECT_TRUE(game->OnScreen("Progress is not being saved"));
        ASSERT_TRUE(game->session().Load(state::ToInt(state::SceneIndex::City)));
        game->session().Wait(1);
        EXPECT_TRUE(game->OnScreen("Progress is not being saved"));
        sqlite3_close(other);
    }
    WaitForRetry(*game);
    EXPECT_EQ(game->store().pending(), 0u);
    EXPECT_TRUE(game->Shown("Saving works again")) << ::testing::PrintToString(game->Notices());
    game->session().Wait(pulpora::kNoticeSeconds + 1);
    EXPECT_FALSE(game->OnScreen("saved"));
    game->Open();
    game->Sell(1);
    ExpectRestartShowsEverything(game, save, 0);
    std::printf("| save locked by another program mid-game, then freed | notice stays, retried | %d lost |\n",
                HasFailure() ? 1 : 0);
}

TEST_F(SaveFaultTest, SaveDeletedUnderTheGame) {
    const std::string save = tmp.File("save.db");
    auto game = std::make_unique<Game>(save);
    game->Stock();
    game->Open();
    game->Sell(2);
    const int lemons = game->prefs().GetInt(state::StockKey(state::Fruit::Lemon), 5);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
    game->Sell(3);
    EXPECT_TRUE(game->Shown("was deleted while the game ran")) << ::testing::PrintToString(game->Notices());
    EXPECT_EQ(game->store().pending(), 0u);
    ASSERT_TRUE(fs::exists(save));
    const int lemonsNow = game->prefs().GetInt(state::StockKey(state::Fruit::Lemon), 5);
    EXPECT_LE(lemonsNow, lemons);
    ExpectRestartShowsEverything(game, save, 0);
    // What was written before the file went is back too, not just what changed after.
    Game again(save);
    EXPECT_EQ(again.prefs().GetInt(state::StockKey(state::Fruit::Lemon), 5), lemonsNow);
    EXPECT_EQ(again.prefs().GetInt(state::key::TutorialStore1, 0), 1);
    std::printf("| save deleted under the game | told, made again whole | %d lost |\n", HasFailure() ? 1 : 0);
}

// A small disk of the test's own, in a mount namespace of this process.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& where) : where_(where) {
        if (unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace here: ") + std::strerror(errno);
            return;
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("pulpora-test", where.c_str(), "tmpfs", 0, "size=16m") != 0) {
            why_ = std::string("no tmpfs may be mounted here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    const std::string& why() const { return why_; }
    bool mounted() const { return mounted_; }

    // Writes a file until the disk is full.
    void Fill() {
        std::ofstream out(where_ / "filler", std::ios::binary);
        const std::string block(64 * 1024, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
    }
    void Free() { fs::remove(where_ / "filler"); }

private:
    fs::path where_;
    bool mounted_ = false;
    std::string why_;
};

TEST_F(SaveFaultTest, DiskThatFills) {
    const fs::path mnt = tmp.path / "disk";
    fs::create_directory(mnt);
    SmallDisk disk(mnt);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string save = (mnt / "save.db").string();

    auto game = std::make_unique<Game>(save);
    game->Stock();
    game->Open();
    game->Sell(2);
    disk.Fill();
    // The log reuses the room it already has, so sales alone may still fit: a value larger
    // than any room left makes the fault certain.
    game->prefs().SetString("filler", std::string(1 << 20, 'x'));
    game->Sell(3);
    EXPECT_GT(game->store().pending(), 0u);
    EXPECT_TRUE(game->Shown("Progress is not being saved")) << ::testing::PrintToString(game->Notices());
    disk.Free();
    WaitForRetry(*game);
    EXPECT_EQ(game->store().pending(), 0u);
    EXPECT_TRUE(game->Shown("Saving works again")) << ::testing::PrintToString(game->Notices());
    ExpectRestartShowsEverything(game, save, 0);

    // Full at start: the save is left alone and loaded, the notice says why, play goes on,
    // and once there is room everything played meanwhile is written.
    const int sold = Game(save).Sold();
    disk.Fill();
    game = std::make_unique<Game>(save);
    EXPECT_FALSE(game->store().persistent());
    const std::string notice = game->session().saveNotice();
    EXPECT_TRUE(notice.find("full") != std::string::npos || notice.find("space") != std::string::npos) << notice;
    EXPECT_EQ(notice.find("read-only"), std::string::npos) << notice;
    EXPECT_EQ(game->Sold(), sold) << notice;
    game->Open();
    game->Sell(2);
    EXPECT_TRUE(game->store().Failing());
    disk.Free();
    WaitForRetry(*game);
    EXPECT_TRUE(game->store().persistent());
    EXPECT_FALSE(game->store().Failing());
    EXPECT_TRUE(game->Shown("Saving works again")) << ::testing::PrintToString(game->Notices());
    EXPECT_FALSE(fs::exists(save + ".damaged-1"));
    ExpectRestartShowsEverything(game, save, sold);
    std::printf("| disk full mid-game, and at start, then freed | told with its cause, retried | %d lost |\n",
                HasFailure() ? 1 : 0);
}

}  // namespace
