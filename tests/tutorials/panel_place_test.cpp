// A tutorial's panel leaves in sight what its step talks about: the price cards, the first
// customer and their order, the recipe board.
#include "state/keys.h"
#include "stores/spawn_idle01.h"
#include "tutorial_fixture.h"
#include "tutorials/tutorial_manager_store01.h"
#include "tutorials/tutorial_manager_store2.h"

namespace tutorialtest {
namespace {

struct PanelPlace : TutorialFixture {
    struct Box {
        float x0, y0, x1, y1;
    };
    Box BoxOf(const eng::GameObject* o) {
        auto r = s.engine().ScreenRectOf(o);
        return {r.cx - r.w / 2, r.cy - r.h / 2, r.cx + r.w / 2, r.cy + r.h / 2};
    }
    // The panel hides none of what is drawn under `subject`.
    void ExpectClear(const std::string& subject) {
        SCOPED_TRACE(subject);
        const Box panel = BoxOf(Obj("tutorialPanel"));
        std::vector<eng::GameObject*> todo = {Obj(subject)};
        int drawn = 0;
        while (!todo.empty()) {
            eng::GameObject* o = todo.back();
            todo.pop_back();
            if (!o->activeInHierarchy()) continue;
            for (auto* c : o->transform.children()) todo.push_back(c);
            if (!o->GetComponent<eng::Graphic>()) continue;
            ++drawn;
            const Box b = BoxOf(o);
            EXPECT_FALSE(b.x0 < panel.x1 && panel.x0 < b.x1 && b.y0 < panel.y1 && panel.y0 < b.y1) << o->name;
        }
        EXPECT_GT(drawn, 0);
    }
    void Continue() {
        ASSERT_TRUE(TypedOut("tutorialButton", 60));
        Tap("tutorialButton");
    }
};

TEST_F(PanelPlace, TheFirstStoresPanelLeavesThePriceCardsAndTheFirstCustomerInSight) {
    prefs().SetString(state::key::firstSet, "No");
    for (state::Fruit f : {state::Fruit::Orange, state::Fruit::Blueberry, state::Fruit::Lemon})
        prefs().SetInt(state::StockKey(f), 5);
    Load(state::SceneIndex::Store1);
    auto* t = s.engine().FindObjectOfType<TutorialManagerStore01>();
    for (int i = 0; i < 2; ++i) Continue();
    ASSERT_TRUE(TypedOut("tutorialButton"));
    ExpectClear("pricesPanel");  // texts 2 and 3
    Continue();
    ASSERT_TRUE(TypedOut("tutorialButton"));
    ExpectClear("pricesPanel");
    Continue();
    Continue();
    ASSERT_TRUE(WaitUntil([&] { return t->index == 7 && Shown("tutorialButton"); }, 60));
    ExpectClear("spawner2");  // text 6: the customer and their order
}

TEST_F(PanelPlace, TheSecondStoresPanelLeavesTheRecipeBoardInSight) {
    prefs().SetString(state::key::firstSet, "No");
    prefs().SetInt(state::StoreOwnedKey(2), 1);
    prefs().SetInt(state::StockKey(state::Fruit::Orange), 5);
    Load(state::SceneIndex::Store2);
    Continue();
    ASSERT_TRUE(TypedOut("tutorialButton"));
    ExpectClear("blenderBoard");
}

// The farm's panel leaves the orange row's buttons and labels in sight while it talks about
// the row, and the basket's and the booster's hand while it talks about them.
TEST_F(PanelPlace, TheFarmsPanelLeavesTheRowAndTheHandInSight) {
    prefs().SetString(state::key::firstSet, "No");
    prefs().SetInt(state::key::Money, 30);
    Load(state::SceneIndex::Farm);
    auto row = [&] {
        for (const char* b : {"seedBut", "upgradeBut", "boostBut"}) ExpectClear(b);
    };
    ASSERT_TRUE(TypedOut("tutorialButton"));
    row();  // text 0
    Continue();
    ASSERT_TRUE(TypedOut("tutorialButton"));
    row();  // text 1
    Tap("tutorialButton");
    Tap("seedBut");
    ASSERT_TRUE(WaitUntil([&] { return Shown("collectButton"); }, 12));
    Tap("collectButton");
    ASSERT_TRUE(TypedOut("tutorialButton"));
    row();  // text 3
    Tap("tutorialButton");
    Tap("upgradeBut");
    s.Wait(3.1f);
    Tap("seedBut");
    ASSERT_TRUE(TypedOut("tutorialButton"));
    row();  // text 5
    Tap("tutorialButton");
    Tap("boostBut");
    ASSERT_TRUE(WaitUntil([&] { return Shown("collectButton"); }, 12));
    Tap("collectButton");
    for (int text = 7; text <= 8; ++text) {
        ASSERT_TRUE(TypedOut("tutorialButton"));
        ExpectClear("finger2");
        Tap("tutorialButton");
    }
}

}  // namespace
}  // namespace tutorialtest
