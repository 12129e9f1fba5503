// The tutorials' pointing hand: wholly on the screen with its tip on the point, whatever it
// points at (the top bar included), and clear of the marker whose pulse a step is about.
#include <cmath>
#include <utility>

#include "support/past_tutorials.h"
#include "tutorial_fixture.h"
#include "tutorials/tutorial_manager_city.h"

namespace tutorialtest {
namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Fingers : TutorialFixture {
    Box BoxOf(const eng::GameObject* o) {
        auto r = s.engine().ScreenRectOf(o);
        if (std::fabs(std::fabs(o->transform.rotation) - 90) < 1) std::swap(r.w, r.h);
        return {r.cx - r.w / 2, r.cy - r.h / 2, r.cx + r.w / 2, r.cy + r.h / 2};
    }
    // The hand's picture, wherever its tip is.
    Box HandOf(eng::GameObject* finger) { return BoxOf(finger->transform.children()[0]); }
    // Points `finger` at each marker and checks the whole hand is on the screen and its tip
    // (the middle of the picture's edge towards the point) touches the marker.
    void ExpectOnScreenAt(const std::string& fingerName, std::initializer_list<const char*> markers) {
        eng::GameObject* finger = Obj(fingerName);
        ASSERT_NE(finger, nullptr);
        finger->SetActive(true);
        for (const char* name : markers) {
            SCOPED_TRACE(name);
            eng::GameObject* marker = Obj(name);
            ASSERT_NE(marker, nullptr);
            const eng::Vec3 tip = tutorials::ScreenPoint(s.engine(), marker);
            tutorials::PlaceAt(finger, tip);
            const Box hand = HandOf(finger);
            EXPECT_GE(hand.x0, 0);
            EXPECT_LE(hand.x1, 1920);
            EXPECT_GE(hand.y0, 0);
            EXPECT_LE(hand.y1, 1080);
            const float toEdge = std::min({std::fabs(tip.x - hand.x0), std::fabs(tip.x - hand.x1),
                                           std::fabs(tip.y - hand.y0), std::fabs(tip.y - hand.y1)});
            EXPECT_LT(toEdge, 2.0f) << "the tip touches the point";
        }
    }
};

TEST_F(Fingers, EveryTutorialPointIsReachedByAHandWhollyOnTheScreen) {
    prefs().SetString(state::key::firstSet, "No");
    Load(state::SceneIndex::Farm);
    ExpectOnScreenAt("finger1",
                     {"seedPos", "boostPos", "upgradePos", "completedPos", "basketPos", "x6Pos", "gotoCityPos"});
    ExpectOnScreenAt("finger2", {"basketPos", "x6Pos", "gotoCityPos"});
    Load(state::SceneIndex::Store1);
    ExpectOnScreenAt("finger", {"pullDownPos", "chooseOrangePos", "chooseblueberryPos", "chooselemonPos", "clientPos",
                                "blenderPos", "readyOrangePos", "moneyPos"});
    prefs().SetInt(state::StoreOwnedKey(2), 1);
    prefs().SetInt(state::StockKey(state::Fruit::Orange), 5);
    Load(state::SceneIndex::Store2);
    ExpectOnScreenAt("finger", {"blenderPos", "fruitsPos", "icePos", "sugarPos", "waterPos", "cupsPos", "boardPos"});
    Load(state::SceneIndex::City);
    ExpectOnScreenAt("finger", {"farmPos", "store01Pos", "taskPos", "goToStoreButtonPos"});
}

// A hand pointing at a button leaves the button's middle (its label or icon) in sight, also
// in the top bar, where it comes from below.
TEST_F(Fingers, TheHandOnAButtonLeavesItsMiddleInSight) {
    struct Case {
        state::SceneIndex scene;
        const char* finger;
        const char* marker;
        const char* button;
    };
    const Case cases[] = {
        {state::SceneIndex::Farm, "finger1", "seedPos", "seedBut"},
        {state::SceneIndex::Farm, "finger1", "gotoCityPos", "goToCityButton"},
        {state::SceneIndex::Farm, "finger2", "basketPos", "basketButton"},
        {state::SceneIndex::Farm, "finger2", "x6Pos", "x6boostButton"},
        {state::SceneIndex::Store1, "finger", "pullDownPos", "pricesTab"},
        {state::SceneIndex::Store1, "finger", "chooseOrangePos", "orangeButton"},
    };
    prefs().SetString(state::key::firstSet, "No");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        if (s.engine().activeSceneIndex() != state::ToInt(c.scene)) Load(c.scene);
        eng::GameObject* finger = Obj(c.finger);
        finger->SetActive(true);
        tutorials::PlaceAt(finger, tutorials::ScreenPoint(s.engine(), Obj(c.marker)));
        const Box hand = HandOf(finger), button = BoxOf(Obj(c.button));
        const float mx = (button.x0 + button.x1) / 2, my = (button.y0 + button.y1) / 2;
        EXPECT_FALSE(mx > hand.x0 && mx < hand.x1 && my > hand.y0 && my < hand.y1);
        EXPECT_TRUE(hand.Overlaps(button)) << "the tip touches the button";
    }
}

// The introduction's texts about the farm and the store pulse their green markers: the hand
// that points there leaves the marker in sight, also at its largest.
TEST_F(Fingers, TheHandBesideAPulsingMarkerLeavesItInSight) {
    Load(state::SceneIndex::City);
    auto* t = s.engine().FindObjectOfType<TutorialManagerCity>();
    ASSERT_NE(t, nullptr);
    int checked = 0;
    for (int text = 0; text < 5 && checked < 2; ++text) {
        ASSERT_TRUE(TypedOut("button"));
        for (const char* marker : {"farmGreen", "storeGreen"}) {
            const bool pulsing = std::string(marker) == "farmGreen" ? t->scaleFarm : t->scaleStore;
            if (!pulsing || !Shown("finger")) continue;
            SCOPED_TRACE(marker);
            eng::GameObject* m = Obj(marker);
            const eng::Vec3 kept = m->transform.localScale();
            m->transform.SetLocalScale({0.8f, 0.8f, 1});
            EXPECT_FALSE(HandOf(Obj("finger")).Overlaps(BoxOf(m)));
            m->transform.SetLocalScale(kept);
            ++checked;
        }
        Tap("button");
    }
    EXPECT_EQ(checked, 2) << "both markers pulsed with the hand beside them";
}

}  // namespace
}  // namespace tutorialtest
