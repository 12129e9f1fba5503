// The farm camera: moving between the four screens, the row panels each screen shows by
// store ownership, and the edge markers pointing at ripe plants off screen.
#include <ostream>
#include <set>

#include "farm_fixture.h"
#include "state/keys.h"

namespace farmtest {
namespace {

// These are the object names as the scene spells them, "blueberrPanel" included. They are lookup
// keys, so correcting the spelling here alone would make the lookup miss.
const char* const kPanels[] = {"orangePanel", "blueberrPanel",    "lemonPanel", "cranberryPanel",
                               "grapePanel",  "pomegranatePanel", "acaiPanel",  "watermelonPanel"};

struct CameraTest : FarmFixture {
    // The manager is looked up on each call and not stored, because loading a scene again replaces
    // its objects.
    ScrollCameraManager* Cam() { return s.engine().FindObjectOfType<ScrollCameraManager>(); }
    float CameraX() { return Obj("Camera")->transform.position().x; }
    // Taps an arrow and waits for the camera to arrive.
    void Move(const char* arrow) {
        // Both arrows must be locked as soon as the move begins, whichever one was tapped. The
        // wait of 2 seconds is ample, since one screen takes about 0.6.
        Tap(arrow);
        EXPECT_FALSE(Interactable("GoLeft"));
        EXPECT_FALSE(Interactable("GoRight"));
        EXPECT_TRUE(WaitUntil([&] { return !Cam()->move; }, 2)) << arrow;
    }
    // Screens count from 1 to 4. The camera goes through each screen in between, and nothing
    // happens when it is already there.
    void GoToScreen(int screen) {
        while (Cam()->CurrentScreen() < screen) Move("GoRight");
        while (Cam()->CurrentScreen() > screen) Move("GoLeft");
    }
    // A set makes the comparison independent of the order of the panels, and a mismatch prints the
    // names that differ.
    std::set<std::string> ShownPanels() {
        std::set<std::string> out;
        for (const char* p : kPanels)
            if (Shown(p)) out.insert(p);
        return out;
    }
};

// The screens lie 20.48 units apart, so the stops are 20.48, 40.96 and 61.44. The arrow that would
// lead past the first or last screen is disabled on arrival there.
TEST_F(CameraTest, MovesOneScreenAtATimeAndLandsExactly) {
    struct Stop {
        int screen;
        float x;
        bool left, right;
    };
    LoadFarm();
    EXPECT_FLOAT_EQ(CameraX(), 0);
    EXPECT_FALSE(Interactable("GoLeft"));
    EXPECT_TRUE(Interactable("GoRight"));
    const Stop there[] = {{2, 20.48f, true, true}, {3, 40.96f, true, true}, {4, 61.44f, true, false}};
    for (const Stop& st : there) {
        Move("GoRight");
        EXPECT_EQ(Cam()->CurrentScreen(), st.screen);
        // The camera must land on its target exactly, without overshoot, so this compares with
        // equality. The next check allows a small tolerance because it compares with a rounded
        // decimal.
        EXPECT_EQ(CameraX(), Cam()->targetPos.x);
        EXPECT_NEAR(CameraX(), st.x, 1e-4);
        EXPECT_EQ(Interactable("GoLeft"), st.left) << st.screen;
        EXPECT_EQ(Interactable("GoRight"), st.right) << st.screen;
    }
    const Stop back[] = {{3, 40.96f, true, true}, {2, 20.48f, true, true}, {1, 0, false, true}};
    for (const Stop& st : back) {
        Move("GoLeft");
        EXPECT_EQ(Cam()->CurrentScreen(), st.screen);
        EXPECT_NEAR(CameraX(), st.x, 1e-4);
        EXPECT_EQ(Interactable("GoLeft"), st.left) << st.screen;
        EXPECT_EQ(Interactable("GoRight"), st.right) << st.screen;
    }
    // A move changes x alone. The depth of -10 must survive the whole trip there and back.
    EXPECT_FLOAT_EQ(Obj("Camera")->transform.position().y, 0);
    EXPECT_FLOAT_EQ(Obj("Camera")->transform.position().z, -10);
}

TEST_F(CameraTest, AMoveTakesThirtyFiveUnitsPerSecond) {
    LoadFarm();
    Tap("GoRight");
    int frames = 0;
    // The limit of 200 frames ends the loop if the camera does not arrive.
    while (Cam()->move && frames < 200) {
        s.Frames(1);
        ++frames;
    }
    // At 60 frames a second, 20.48 / 35 is 0.585 seconds or about 35 frames. The tolerance of 0.05
    // seconds allows three frames either way.
    EXPECT_NEAR(frames / 60.f, 20.48f / 35.f, 0.05f);
}

// screen[i] holds the panels expected on screen i + 1, and an empty set means that the screen
// shows no row at all.
struct OwnershipCase {
    int store2, store3, store4;
    std::set<std::string> screen[4];
};

inline void PrintTo(const OwnershipCase& c, std::ostream* os) { *os << "stores " << c.store2 << c.store3 << c.store4; }

struct PanelsByOwnership : CameraTest, ::testing::WithParamInterface<OwnershipCase> {};

TEST_P(PanelsByOwnership, EachScreenShowsTheRowsItsStoresOpen) {
    // The case holds four sets, so it is taken by reference and not copied.
    const OwnershipCase& c = GetParam();
    if (c.store2) s.prefs().SetInt(state::StoreOwnedKey(2), 1);
    if (c.store3) s.prefs().SetInt(state::StoreOwnedKey(3), 1);
    if (c.store4) s.prefs().SetInt(state::StoreOwnedKey(4), 1);
    LoadFarm();
    EXPECT_EQ(ShownPanels(), c.screen[0]);
    for (int screen = 2; screen <= 4; ++screen) {
        GoToScreen(screen);
        EXPECT_EQ(ShownPanels(), c.screen[screen - 1]) << "screen " << screen;
    }
    // The way back enters each screen from the other side. Panels have to be hidden as well as
    // shown on a move, and a panel left over from the right would appear only here.
    for (int screen = 3; screen >= 1; --screen) {
        GoToScreen(screen);
        EXPECT_EQ(ShownPanels(), c.screen[screen - 1]) << "back at screen " << screen;
    }
}

// Screen 1 shows these two rows whichever stores are owned, so all cases share the set.
const std::set<std::string> kFirst{"orangePanel", "blueberrPanel"};
// Lemon needs no store although it shares screen 2 with cranberry. Store 2 opens rows on two
// screens, cranberry on 2 and grape on 3, while pomegranate beside the grape needs store 3.
INSTANTIATE_TEST_SUITE_P(
    Table, PanelsByOwnership,
    ::testing::Values(OwnershipCase{0, 0, 0, {kFirst, {"lemonPanel"}, {}, {}}},
                      OwnershipCase{1, 0, 0, {kFirst, {"lemonPanel", "cranberryPanel"}, {"grapePanel"}, {}}},
                      OwnershipCase{0, 1, 0, {kFirst, {"lemonPanel"}, {"pomegranatePanel"}, {}}},
                      OwnershipCase{0, 0, 1, {kFirst, {"lemonPanel"}, {}, {"acaiPanel", "watermelonPanel"}}},
                      OwnershipCase{1,
                                    1,
                                    1,
                                    {kFirst,
                                     {"lemonPanel", "cranberryPanel"},
                                     {"grapePanel", "pomegranatePanel"},
                                     {"acaiPanel", "watermelonPanel"}}}));

// A marker shows on the side where the ripe plant lies. Lemon grows on screen 2: from screen 1 the
// right marker shows, on screen 2 neither, and from 3 and 4 the left one. Kiwi is a name the
// camera does not know and must mark nothing.
TEST_F(CameraTest, MarkersPointAtRipePlantsOffScreen) {
    struct Case {
        const char* fruit;
        // left and right marker at screens 1 to 4
        bool left[4];
        bool right[4];
    };
    const Case cases[] = {
        {"Orange", {false, true, true, true}, {false, false, false, false}},
        {"Blueberry", {false, true, true, true}, {false, false, false, false}},
        {"Lemon", {false, false, true, true}, {true, false, false, false}},
        {"Cranberry", {false, false, true, true}, {true, false, false, false}},
        {"Grape", {false, false, false, true}, {true, true, false, false}},
        {"Pomegranate", {false, false, false, true}, {true, true, false, false}},
        {"Acai", {false, false, false, false}, {true, true, true, false}},
        {"Watermelon", {false, false, false, false}, {true, true, true, false}},
        {"Kiwi", {false, false, false, false}, {false, false, false, false}},
    };
    LoadFarm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fruit);
        // The previous case ended on screen 4, so the camera returns before the next fruit is
        // reported.
        GoToScreen(1);
        // The camera is told directly, with no plant grown, so this covers the markers apart from
        // the farm rows.
        Cam()->FruitCompleted(c.fruit);
        for (int screen = 1; screen <= 4; ++screen) {
            GoToScreen(screen);
            EXPECT_EQ(Shown("leftNotify"), c.left[screen - 1]) << "screen " << screen;
            EXPECT_EQ(Shown("rightNotify"), c.right[screen - 1]) << "screen " << screen;
        }
        // The camera stands on screen 4 now, where the first six fruits still show the left
        // marker. Harvesting must clear it at once, without another move.
        Cam()->FruitCatched(c.fruit);
        EXPECT_FALSE(Shown("leftNotify"));
        EXPECT_FALSE(Shown("rightNotify"));
    }
}

// This runs the same rule through a real plant: seeding, ripening off screen and harvesting.
// Watermelon sits on screen 4 and needs store 4 to be open.
TEST_F(CameraTest, RipeWatermelonMarksTheRightEdgeUntilHarvested) {
    s.prefs().SetInt(state::StoreOwnedKey(4), 1);
    LoadFarm();
    GoToScreen(4);
    Tap("Watermelon/seedButton");
    GoToScreen(1);
    // The camera's own record is polled, because the plant ripens while another screen is in view.
    ASSERT_TRUE(WaitUntil([&] { return Cam()->Ripe(state::Fruit::Watermelon); }, 3));
    EXPECT_TRUE(Shown("rightNotify"));
    EXPECT_FALSE(Shown("leftNotify"));
    GoToScreen(4);
    EXPECT_FALSE(Shown("rightNotify"));
    EXPECT_FALSE(Shown("leftNotify"));
    Tap("Watermelon/correctSign");
    // Without the harvest the right marker would show on each of these screens, so they are
    // visited again after it.
    for (int screen = 3; screen >= 1; --screen) {
        GoToScreen(screen);
        EXPECT_FALSE(Shown("rightNotify")) << screen;
        EXPECT_FALSE(Shown("leftNotify")) << screen;
    }
}

TEST_F(CameraTest, AMoveClosesTheBasketPanel) {
    LoadFarm();
    Tap("PullBasket");
    EXPECT_TRUE(Shown("basketPanel"));
    Move("GoRight");
    EXPECT_FALSE(Shown("basketPanel"));
}

}  // namespace
}  // namespace farmtest
