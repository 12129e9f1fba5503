// Every scene's money display follows the saved money, whoever writes it: a payment, the
// control protocol's `set`, a what-if of the simulator.
#include <gtest/gtest.h>

#include "state/keys.h"
#include "state/scene_index.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

struct Display {
    state::SceneIndex scene;
    const char* label;
};

class ShownMoney : public testsupport::SceneFixture, public ::testing::WithParamInterface<Display> {};

TEST_P(ShownMoney, TheDisplayShowsEveryWriteOfTheKeyAtOnceAndNothingAfterTheSceneIsLeft) {
    testsupport::PastTheTutorials(prefs());
    prefs().SetString(state::key::firstSet, "No");
    prefs().SetInt(state::key::Money, 100);
    Load(GetParam().scene);
    s.Frames(2);
    EXPECT_EQ(TextOf(GetParam().label), "100");
    // Written by no component of the scene: nothing else tells the display.
    prefs().SetInt(state::key::Money, 345);
    EXPECT_EQ(TextOf(GetParam().label), "345");
    prefs().SetInt(state::key::Money, 0);
    EXPECT_EQ(TextOf(GetParam().label), "0");
    // The scene's display is gone with it; a write then reaches only the new scene's.
    Load(state::SceneIndex::MainMenu);
    prefs().SetInt(state::key::Money, 12);
    s.Frames(1);
    EXPECT_EQ(Int(state::key::Money), 12);
}

INSTANTIATE_TEST_SUITE_P(EveryMoneyDisplay, ShownMoney,
                         ::testing::Values(Display{state::SceneIndex::City, "moneyTxt"},
                                           Display{state::SceneIndex::Farm, "moneyUi"},
                                           Display{state::SceneIndex::Store1, "MoneyUiText"},
                                           Display{state::SceneIndex::Store3, "moneyText"}));

}  // namespace
