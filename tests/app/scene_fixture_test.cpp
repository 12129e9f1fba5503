// The shared scene fixture: it fails a test on a delayed call of an unknown operation,
// and its stand-ins let a scene that leaves for one the build lacks be played to the end.
#include "support/scene_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "state/keys.h"
#include "state/store_table.h"

namespace {

struct Misspelt : eng::Component {
    void Start() override { Invoke("CheckIfOf", 0.1f); }  // the operation is CheckIfOff
};

using SceneFixtureTest = testsupport::SceneFixture;

TEST_F(SceneFixtureTest, ADelayedCallOfAnUnknownOperationFailsTheTest) {
    s.engine().RegisterScene(80, "misspelt", [](eng::Engine& e) {
        kit::MainCamera(e);
        e.CreateObject("checker", eng::Space::World)->AddComponent<Misspelt>();
    });
    Load(80);
    s.Wait(0.5f);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ExpectNoUnknownCalls();
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("'CheckIfOf' on 'checker'"), std::string::npos)
        << failures.GetTestPartResult(0).message();
}

TEST_F(SceneFixtureTest, AStoreThatRunsOutGoesToTheCity) {
    for (state::Fruit f : state::FindStoreRow(1)->fruits) s.prefs().SetInt(state::StockKey(f), 0);
    Load(state::SceneIndex::Store1);
    ASSERT_TRUE(WaitUntil([&] { return s.Find("endPanel/GoToCity") && Shown("endPanel/GoToCity"); }, 10));
    Tap("endPanel/GoToCity");
    ASSERT_TRUE(WaitUntil([&] { return s.engine().activeSceneIndex() == state::ToInt(state::SceneIndex::City); }, 5));
    EXPECT_TRUE(Shown("CityManager"));
}

// A stand-in fills a scene the build lacks and never replaces one it has.
TEST_F(SceneFixtureTest, AStandInTakesOnlyASceneTheBuildLacks) {
    const auto missing = static_cast<state::SceneIndex>(state::kSceneCount);  // past the last scene
    RegisterStandIn(missing, "standInScene");
    RegisterStandInCity();
    Load(missing);
    EXPECT_TRUE(Shown("standInScene"));
    Load(state::SceneIndex::City);
    EXPECT_TRUE(Shown("CityManager"));
    EXPECT_EQ(s.Find("standInCity"), nullptr);
}

}  // namespace
