// How the scene builders lay things out and who catches a touch: every child is placed
// from its parent, pictures let touches through unless they say otherwise, and a panel
// that covers the screen keeps the player's touches off the buttons behind it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using testsupport::SceneFixture;

// Index under which SetUp registers the builder below and by which it then loads that scene.
constexpr int kKitScene = 81;

// Gives each test one scaled parent on the screen and one in the world. The two pointers stay null
// until Load runs the registered builder, which fills them in.
struct KitLayout : SceneFixture {
    GameObject* screenParent = nullptr;
    GameObject* worldParent = nullptr;
    void SetUp() override {
        // The builder captures this, so it can hand the parents it makes back to the fixture.
        // Registration has to come before Load, which looks the scene up by its index.
        s.engine().RegisterScene(kKitScene, "kit", [this](eng::Engine& e) {
            kit::MainCamera(e);
            screenParent = kit::ScreenNode(e, "screenParent", {900, 500}, 400, 300);
            screenParent->transform.SetLocalScale({2, 2, 1});
            worldParent = kit::Node(e, "worldParent", {3, 1, 0});
            worldParent->transform.SetLocalScale({0.5f, 0.5f, 1});
        });
        Load(kKitScene);
    }
};

TEST_F(KitLayout, EveryHelperPlacesItsObjectFromItsParent) {
    eng::Engine& e = engine();
    GameObject* sp = screenParent;
    GameObject* wp = worldParent;
    struct Case {
        const char* what;
        std::function<GameObject*()> make;
        Vec3 at;  // where it lands
    };
    // Offsets are scaled with the parent: 2 on the screen, 0.5 in the world.
    const Case cases[] = {
        {"screen node",
         [&] {
             return kit::ScreenNode(e, "n", {10, -20}, 5, 5, sp);
         },
         {920, 460}},
        {"panel",
         [&] {
             return kit::Panel(e, "p", "", {10, -20}, 5, 5, sp)->gameObject;
         },
         {920, 460}},
        {"blocking panel",
         [&] {
             return kit::BlockingPanel(e, "b", "", {-30, 40}, 5, 5, sp)->gameObject;
         },
         {840, 580}},
        {"label",
         [&] {
             return kit::Label(e, "l", "x", {0, 25}, 50, 20, 10, eng::colors::white, sp)->gameObject;
         },
         {900, 550}},
        {"button",
         [&] {
             return kit::MakeButton(
                        e, "bt", "", {50, 0}, 20, 20, "Op", [] {}, sp)
                 ->gameObject;
         },
         {1000, 500}},
        {"slider",
         [&] {
             return kit::MakeSlider(e, "sl", {0, -50}, 80, 10, 0, 1, {}, {}, sp)->gameObject;
         },
         {900, 400}},
        {"world node",
         [&] {
             return kit::Node(e, "wn", {2, -2, 0}, wp);
         },
         {4, 0}},
        {"sprite",
         [&] {
             return kit::Sprite(e, "ws", "", {-2, 4, 0}, 1, 1, 0, wp)->gameObject;
         },
         {2, 3}},
        {"world label",
         [&] {
             return kit::WorldLabel(e, "wl", "x", {4, 0, 0}, 1, 1, 10, eng::colors::white, 0, wp)->gameObject;
         },
         {5, 1}},
    };
    for (const Case& c : cases) {
        GameObject* o = c.make();
        EXPECT_EQ(o->transform.position(), c.at) << c.what;
    }
    // Moving the parent carries its children along.
    auto* label = kit::Label(e, "follower", "x", {10, 10}, 50, 20, 10, eng::colors::white, sp);
    sp->transform.SetLocalPosition({100, 100});
    EXPECT_EQ(label->gameObject->transform.position(), Vec3(120, 120, 0));
}

TEST_F(KitLayout, APanelLetsTouchesThroughToTheButtonBehindAndABlockingPanelKeepsThem) {
    eng::Engine& e = engine();
    int presses = 0;
    kit::MakeButton(e, "target", "ui_button", {500, 300}, 200, 100, "Press", [&] { ++presses; });
    auto touch = [&] {
        s.Touch(pulpora::Session::Phase::Down, 500, 300);
        s.Touch(pulpora::Session::Phase::Up, 500, 300);
    };
    // At 300 by 300 around the same point, the picture is larger than the 200 by 100 button, so
    // the touch meets both.
    auto* picture = kit::Panel(e, "picture", "ui_panel", {500, 300}, 300, 300);
    touch();
    EXPECT_EQ(presses, 1) << "a plain picture over a button";
    // The picture goes away first, so that only the veil can be what holds the second touch.
    picture->gameObject->SetActive(false);
    auto* veil = kit::BlockingPanel(e, "veil", "", {960, 540}, 1920, 1080);
    touch();
    EXPECT_EQ(presses, 1) << "a blocking panel over a button";
    veil->gameObject->SetActive(false);
    // This last touch shows that the button still worked all along and that the veil alone kept
    // the count at 1.
    touch();
    EXPECT_EQ(presses, 2);
}

// A small control is reached a thumb's width around its picture, and a small world piece is
// tapped the same way while its contacts with other pieces keep its drawn shape.
TEST_F(KitLayout, SmallControlsTakeTapsAThumbWideAndKeepTheirShapeForContacts) {
    eng::Engine& e = engine();
    int presses = 0;
    kit::MakeButton(e, "plus", "icon_plus", {500, 300}, 40, 40, "Plus", [&] { ++presses; });
    auto tapAt = [&](float x, float y) {
        s.Touch(pulpora::Session::Phase::Down, x, y);
        s.Touch(pulpora::Session::Phase::Up, x, y);
    };
    tapAt(500 + kit::kMinTouch / 2 - 2, 300);
    EXPECT_EQ(presses, 1) << "inside the thumb's square";
    tapAt(500 + kit::kMinTouch / 2 + 2, 300);
    EXPECT_EQ(presses, 1) << "outside it";

    auto* piece = kit::Sprite(e, "piece", "", {0, 0, 0}, 0.3f, 0.3f)->gameObject;
    auto* c = kit::Tappable(kit::BoxCollider(piece, 0.3f, 0.3f));
    const float reach = kit::kMinTouch / eng::kPixelsPerUnit / 2;
    EXPECT_EQ(e.OverlapPoint({reach - 0.02f, 0, 0}), c);
    EXPECT_EQ(e.OverlapPoint({reach + 0.02f, 0, 0}), nullptr);
    auto* other = kit::Sprite(e, "other", "", {0.5f, 0, 0}, 0.3f, 0.3f)->gameObject;
    auto* oc = kit::BoxCollider(other, 0.3f, 0.3f);
    EXPECT_FALSE(c->Overlaps(*oc)) << "contacts use the shape, not the touch square";
}

// A cover shown over a button of a real scene: the touch on the button's centre stays with
// the cover, and reaches the button once the cover is gone.
struct Cover {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // characters GoogleTest accepts there.
    const char* name;
    state::SceneIndex scene;
    const char* cover;
    const char* button;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Cover.
void PrintTo(const Cover& c, std::ostream* os) { *os << c.cover << " over " << c.button; }

struct CoversKeepTouches : SceneFixture, ::testing::WithParamInterface<Cover> {};

// Shows an object and every object above it.
void ShowWithAncestors(GameObject* o) {
    // Climbs until a root's null parent ends the loop; a null object does nothing.
    for (; o; o = o->transform.parent()) o->SetActive(true);
}

TEST_P(CoversKeepTouches, FromTheButtonsBehind) {
    const Cover& c = GetParam();
    // The saved values have to be in place before Load, so that the scene starts with the
    // tutorials done.
    testsupport::PastTheTutorials(prefs());
    RegisterStandInCity();
    Load(c.scene);
    s.Wait(3.5f);  // past the city's loading screen
    GameObject* button = Obj(c.button);
    GameObject* cover = Obj(c.cover);
    // Fatal, because both pointers are used right below.
    ASSERT_TRUE(button && cover);
    ShowWithAncestors(button);
    ShowWithAncestors(cover);
    int presses = 0;
    // Counts presses beside whatever the button already does, so the final touch also runs the
    // button's own action.
    Get<eng::Button>(c.button)->AddListener([&] { ++presses; });
    // Taken once, after the button is shown, so that both touches hit the same point.
    const Vec3 at = s.Where(button);
    auto touch = [&] {
        s.Touch(pulpora::Session::Phase::Down, at.x, at.y);
        s.Touch(pulpora::Session::Phase::Up, at.x, at.y);
    };
    touch();
    // Checked after the touch: had the cover been hidden by then, a count of 0 would not show that
    // the cover held the touch.
    ASSERT_TRUE(Shown(c.cover));
    EXPECT_EQ(presses, 0) << c.cover << " let the touch through to " << c.button;
    cover->SetActive(false);
    touch();
    EXPECT_EQ(presses, 1) << c.button << " once " << c.cover << " is gone";
}

using state::SceneIndex;
// Several scenes use the same panel names, such as endPanel in Store1 and Store3, so the test
// names come from the name field and not from the cover.
INSTANTIATE_TEST_SUITE_P(
    Scenes, CoversKeepTouches,
    ::testing::Values(Cover{"CityLoading", SceneIndex::City, "loadingPanel", "taskButton"},
                      Cover{"CityTutorialVeil", SceneIndex::City, "offClickingpanel", "shopButton"},
                      Cover{"CityReward", SceneIndex::City, "rewardingPanel", "watchButton"},
                      Cover{"FarmTutorial", SceneIndex::Farm, "tutorialPanel", "Orange/seedButton"},
                      Cover{"Store1End", SceneIndex::Store1, "endPanel", "cityButton"},
                      Cover{"Store1Tutorial", SceneIndex::Store1, "tutorialPanel", "lemonPlus"},
                      Cover{"Store3End", SceneIndex::Store3, "endPanel", "pricesTab"}),
    [](const ::testing::TestParamInfo<Cover>& info) { return std::string(info.param.name); });

}  // namespace
