// One top bar in every scene: the corner button, the money and the level with its experience
// bar stand in the same place at the same size, and the level reads the same everywhere.
#include <gtest/gtest.h>

#include <string>

#include "state/keys.h"
#include "state/store_table.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

using testsupport::SceneFixture;

struct Bar {
    eng::Engine::ScreenRect corner, money, star, bar;
    std::string level, value;
};

// The values under test are saved before Load, so the scene is built from them. A second Read
// loads another scene over the first, and what survives is the copied rectangles and strings in
// Bar, not pointers to scene objects.
struct TopBar : SceneFixture, ::testing::WithParamInterface<state::SceneIndex> {
    eng::Engine::ScreenRect Box(const std::string& path) {
        eng::GameObject* o = Obj(path);
        // A path that finds no object yields a default rectangle, since ScreenRectOf is called
        // here with a found object alone.
        return o ? engine().ScreenRectOf(o) : eng::Engine::ScreenRect{};
    }
    Bar Read(state::SceneIndex scene, const std::string& corner) {
        testsupport::PastTheTutorials(prefs());
        prefs().SetInt(state::key::Level, 7);
        prefs().SetInt(state::key::LevelProcess, 40);
        prefs().SetInt(state::key::MaxProcess, 120);
        // The loop starts at 2, so the first store gets no owned flag here.
        for (int store = 2; store <= state::kStoreCount; ++store) prefs().SetInt(state::StoreOwnedKey(store), 1);
        Load(scene);
        s.Wait(3.5f);
        return {Box(corner),        Box("moneyPanel"), Box("levelStar"), Box("levelBar"), TextOf("levelStar/levelText"),
                TextOf("valueText")};
    }
};

// The comparison is exact, with no tolerance, so a shift of a fraction of a pixel fails too.
void ExpectSame(const eng::Engine::ScreenRect& a, const eng::Engine::ScreenRect& b, const char* what) {
    EXPECT_EQ(a.cx, b.cx) << what;
    EXPECT_EQ(a.cy, b.cy) << what;
    EXPECT_EQ(a.w, b.w) << what;
    EXPECT_EQ(a.h, b.h) << what;
}

TEST_P(TopBar, StandsWhereTheCitysDoesAndShowsTheLevel) {
    const state::SceneIndex scene = GetParam();
    // The city is read anew in each instance and serves as the reference for the scene under test.
    const Bar city = Read(state::SceneIndex::City, "mainMenuButton");
    // The corner button goes by a different name in the farm and in the stores, so its path is
    // chosen by scene.
    const Bar here = Read(scene, scene == state::SceneIndex::Farm ? "GoToCity" : "cityButton");
    ExpectSame(here.corner, city.corner, "corner button");
    ExpectSame(here.money, city.money, "money");
    ExpectSame(here.star, city.star, "level star");
    ExpectSame(here.bar, city.bar, "experience bar");
    EXPECT_EQ(here.level, "7");
    EXPECT_EQ(here.value, "40/120");
    EXPECT_EQ(city.value, "40/120");
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TopBar,
                         ::testing::Values(state::SceneIndex::Farm, state::SceneIndex::Store1,
                                           state::SceneIndex::Store2, state::SceneIndex::Store3,
                                           state::SceneIndex::Store4),
                         [](const auto& info) { return "Scene" + std::to_string(state::ToInt(info.param)); });

}  // namespace
