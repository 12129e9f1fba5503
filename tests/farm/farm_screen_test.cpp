// What the farm screens show a player: the basket panel leaves every control free, the edge
// markers name the ripe fruit, and nothing flashes while the farm starts.
#include <cctype>
#include <map>
#include <set>

#include "farm_fixture.h"
#include "state/keys.h"
#include "state/store_table.h"

namespace farmtest {
namespace {

// Adds camera travel, direct ripening and rectangle checks to the farm fixture, so the tests below
// can compare what is on screen without each repeating the arrow taps and parent walks.
struct ScreenTest : FarmFixture {
    // Starts at 2, so no key is written for store 1. Both tests that use it call it before
    // LoadFarm, so the scene starts with these purchases already saved.
    void OwnAllStores() {
        for (int n = 2; n <= state::kStoreCount; ++n) s.prefs().SetInt(state::StoreOwnedKey(n), 1);
    }
    ScrollCameraManager* Cam() { return s.engine().FindObjectOfType<ScrollCameraManager>(); }
    // Taps one arrow at a time and waits for the camera to stop before reading the screen number
    // again. A move that takes more than 2 seconds fails the assertion and returns, which also
    // ends the loop.
    void GoToScreen(int screen) {
        while (Cam()->CurrentScreen() != screen) {
            Tap(Cam()->CurrentScreen() < screen ? "GoRight" : "GoLeft");
            ASSERT_TRUE(WaitUntil([&] { return !Cam()->move; }, 2));
        }
    }
    // Calls Seeding on the row itself instead of tapping its button, so the row need not be on the
    // current screen. The 3 seconds cover a level 1 row, which ripens after 10/6, about 1.7
    // seconds.
    void Ripen(const std::string& fruit) {
        Row(fruit)->Seeding();
        ASSERT_TRUE(WaitUntil([&] { return Shown(fruit + "/correctSign"); }, 3)) << fruit;
    }
    eng::Engine::ScreenRect Rect(const std::string& path) { return s.engine().ScreenRectOf(Obj(path)); }
    // An object counts as inside itself, because the walk up the parents starts at o and not at
    // its parent.
    static bool Inside(const eng::GameObject* o, const eng::GameObject* ancestor) {
        for (; o; o = o->transform.parent())
            if (o == ancestor) return true;
        return false;
    }
    // Compares doubled centre distances with summed sizes to avoid halving. Widths 10 and 20 with
    // centres 15 apart give 30 < 30, which is false, so rectangles that only touch do not overlap.
    static bool Overlap(const eng::Engine::ScreenRect& a, const eng::Engine::ScreenRect& b) {
        return std::abs(a.cx - b.cx) * 2 < a.w + b.w && std::abs(a.cy - b.cy) * 2 < a.h + b.h;
    }
    // The fallback text cannot equal a name built by Sprite, so a missing image fails the
    // comparison instead of crashing the test.
    std::string MarkerFruit(const std::string& path) {
        auto* img = Get<eng::Image>(path);
        return img ? img->sprite : "<none>";
    }
    // "Lemon" becomes "fruit_lemon". The cast to unsigned char is needed because std::tolower is
    // undefined for negative values other than EOF.
    static std::string Sprite(const std::string& fruit) {
        std::string lower = fruit;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return "fruit_" + lower;
    }
};

TEST_F(ScreenTest, TheOpenBasketPanelLeavesEveryControlFree) {
    OwnAllStores();
    s.prefs().SetInt(state::key::Money, 100);
    s.prefs().SetInt(state::key::Storage, 100);
    LoadFarm();
    for (const std::string& f : FruitNames()) Row(f)->Seeding();
    // Level 1 growth takes about 1.7 seconds, so the rows are ripe before the first screen is
    // visited.
    s.Wait(2);
    eng::GameObject* panel = Obj("basketPanel");
    for (int screen = 1; screen <= 4; ++screen) {
        SCOPED_TRACE("screen " + std::to_string(screen));
        GoToScreen(screen);
        Tap("PullBasket");
        ASSERT_TRUE(Shown("basketPanel"));
        // No button outside the panel, and no ripe mark, lies under it.
        for (eng::Button* b : s.engine().FindObjectsOfType<eng::Button>()) {
            eng::GameObject* o = b->gameObject;
            // Hidden buttons cannot be covered, and the panel's own buttons lie over it by design,
            // so both are skipped.
            if (!o->activeInHierarchy() || Inside(o, panel)) continue;
            EXPECT_FALSE(Overlap(s.engine().ScreenRectOf(o), s.engine().ScreenRectOf(panel))) << o->name;
        }
        // The two ripe plants of this screen are harvested through the open panel.
        for (int row : {2 * screen - 2, 2 * screen - 1}) {
            // Rows count from 0 in fruit order, two to a screen: screen 1 has rows 0 and 1, screen
            // 4 has rows 6 and 7.
            const std::string fruit = FruitNames()[row];
            const int before = Int("c" + fruit, 0);
            Tap(fruit + "/correctSign");
            EXPECT_EQ(Int("c" + fruit, 0), before + 1) << fruit;
            EXPECT_FALSE(Shown(fruit + "/correctSign")) << fruit;
        }
        s.Wait(0.5f);
    }
}

TEST_F(ScreenTest, EdgeMarkersShowTheNearestRipeFruitBesideTheArrows) {
    OwnAllStores();
    s.prefs().SetInt(state::key::Money, 100);
    LoadFarm();
    EXPECT_FALSE(Overlap(Rect("leftNotify"), Rect("GoLeft")));
    EXPECT_FALSE(Overlap(Rect("rightNotify"), Rect("GoRight")));
    struct Case {
        int screen;
        std::vector<std::string> ripe;
        const char* left;   // fruit on the left marker, or none
        const char* right;  // on the right marker
    };
    // In the second case both fruits lie right of screen 1 and the marker names Grape, not
    // Watermelon. In the last one Grape is ripe too, yet neither marker names it.
    const Case cases[] = {
        {1, {"Watermelon"}, nullptr, "Watermelon"},
        {1, {"Grape", "Watermelon"}, nullptr, "Grape"},
        {2, {"Blueberry", "Pomegranate"}, "Blueberry", "Pomegranate"},
        {4, {"Orange", "Cranberry"}, "Cranberry", nullptr},
        {3, {"Lemon", "Acai", "Grape"}, "Lemon", "Acai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.screen) + " with " + c.ripe.front());
        GoToScreen(c.screen);
        // Reports ripeness straight to the camera manager, so no plant has to grow. The matching
        // FruitCatched calls at the end of the loop clear the marks, or they would leak into the
        // next case.
        for (const std::string& f : c.ripe) Cam()->FruitCompleted(f);
        EXPECT_EQ(Shown("leftNotify"), c.left != nullptr);
        EXPECT_EQ(Shown("rightNotify"), c.right != nullptr);
        if (c.left) {
            EXPECT_TRUE(Shown("leftNotifyFruit"));
            EXPECT_EQ(MarkerFruit("leftNotifyFruit"), Sprite(c.left));
        }
        if (c.right) {
            EXPECT_TRUE(Shown("rightNotifyFruit"));
            EXPECT_EQ(MarkerFruit("rightNotifyFruit"), Sprite(c.right));
        }
        for (const std::string& f : c.ripe) Cam()->FruitCatched(f);
    }
    // A real ripe plant: the right marker on screen 1 turns to the lemon.
    Ripen("Lemon");
    // The camera still stands on screen 3, where the table puts the lemon on the left marker.
    // Moving to screen 1 has to bring it over to the right one.
    GoToScreen(1);
    EXPECT_EQ(MarkerFruit("rightNotifyFruit"), "fruit_lemon");
}

TEST_F(ScreenTest, NothingShownAtTheStartDisappearsOnItsOwn) {
    LoadFarm();
    std::map<std::string, int> shownAt;  // object -> first frame seen
    for (int frame = 0; frame < 120; ++frame) {
        std::set<std::string> now;
        for (const std::string& name : s.VisibleNames()) now.insert(name);
        for (const auto& [name, first] : shownAt)
            EXPECT_TRUE(now.count(name)) << name << " shown from frame " << first << ", gone at frame " << frame;
        // emplace leaves an existing entry alone, so the map keeps the first frame of each name
        // for the failure message.
        for (const std::string& name : now) shownAt.emplace(name, frame);
        s.Frames(1);
    }
    EXPECT_TRUE(Shown("boostBadge"));
    EXPECT_TRUE(Shown("boostInfinity"));
    // The map holds the names seen in any of the 120 frames, so this also catches a countdown that
    // flashed briefly.
    EXPECT_FALSE(shownAt.count("boostCountdown"));
}

TEST_F(ScreenTest, EachLockStandsOverARowItsStoreOpensAndNamesThatStore) {
    LoadFarm();
    int locksSeen = 0;
    for (int n = 1; n <= state::kFruitCount; ++n) {
        std::string why;
        // Locks are numbered from 1 and the search stops at the first missing number. A gap would
        // leave locksSeen too low for the final comparison.
        eng::GameObject* lock = s.Find("lock" + std::to_string(n), &why);
        if (!lock) break;
        ++locksSeen;
        // The row under the lock: the plant with the same x.
        const PlantManager* under = nullptr;
        for (PlantManager* row : s.engine().FindObjectsOfType<PlantManager>())
            if (std::abs(row->transform().position().x - lock->transform.position().x) < 0.01f) under = row;
        ASSERT_NE(under, nullptr) << lock->name;
        // An opening store of 0 means the row is open from the start, so a lock over such a row is
        // an error.
        const int store = state::OpeningStore(*state::FruitFromName(under->whatIsThis));
        EXPECT_GT(store, 0) << under->whatIsThis << " is always open but locked";
        EXPECT_EQ(TextOf(lock->name + "Text"), "Buy store " + std::to_string(store) + "\r\nin the city");
    }
    // Adds up the rows the stores open. Equality with the locks found shows that no purchasable
    // row was left without a lock.
    int opened = 0;
    for (int store = 1; store <= state::kStoreCount; ++store) opened += state::RowsOpenedBy(store).size();
    EXPECT_EQ(locksSeen, opened);
}

}  // namespace
}  // namespace farmtest
