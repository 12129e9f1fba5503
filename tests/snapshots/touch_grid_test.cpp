// The snapshots' touch grid tells what the engine's own touch handling does: a touch that
// begins at a cell centre holds the very control the grid names there, and none where the
// grid names none ("." nothing, "#" a panel in the way, "(off)" a control that does not answer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "snapshots/scene_snapshot.h"
#include "state/keys.h"
#include "support/past_tutorials.h"
#include "support/scene_fixture.h"

namespace {

using Phase = pulpora::Session::Phase;

struct Screen {
    const char* name;
    // Reaches a state in which a touch that begins changes nothing but the control it holds.
    void (*reach)(testsupport::SceneFixture&);
};

class TouchGrid : public testsupport::SceneFixture, public ::testing::WithParamInterface<Screen> {};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

// The city at level 6, where store 2 can be bought and a harvest task claimed, with one
// control pressed and its panel settled.
void CityWith(testsupport::SceneFixture& f, const std::string& control) {
    testsupport::PastTheTutorials(f.prefs());
    f.prefs().SetString(state::key::firstSet, "No");
    f.prefs().SetInt(state::key::Level, 6);
    f.prefs().SetInt(state::key::Money, 1250);
    f.prefs().SetInt(state::HarvestKey(state::Fruit::Lemon), 12);
    f.Load(state::SceneIndex::City);
    f.s.Wait(4);
    f.Tap(control);
    f.s.Wait(1);
}

const Screen kScreens[] = {
    {"menu",
     [](testsupport::SceneFixture& f) {
         f.Load(state::SceneIndex::MainMenu);
         f.s.Wait(1);
     }},
    // The list holds claimable and locked claim buttons; the city ignores the map meanwhile.
    {"city_tasks", [](testsupport::SceneFixture& f) { CityWith(f, "PullTask"); }},
    // A store's panel, with its buy button on it, keeps touches off the map behind it.
    {"city_store_panel", [](testsupport::SceneFixture& f) { CityWith(f, "store02"); }},
};

std::vector<const eng::GameObject*> Held(const pulpora::Session& s) {
    std::vector<const eng::GameObject*> held;
    for (const eng::GameObject* o : s.engine().objects())
        if (auto* sel = o->GetComponent<eng::Selectable>(); sel && sel->pressedNow) held.push_back(o);
    return held;
}

TEST_P(TouchGrid, HoldsTheControlTheGridNames) {
    GetParam().reach(*this);
    ASSERT_FALSE(HasFatalFailure());
    int named = 0;
    for (int row = 0; row < snapshot::kGridRows; ++row)
        for (int col = 0; col < snapshot::kGridColumns; ++col) {
            const float x = (col + 0.5f) * eng::kCanvasWidth / snapshot::kGridColumns;
            const float y = (row + 0.5f) * eng::kCanvasHeight / snapshot::kGridRows;
            const std::string grid = snapshot::ScreenTouchAt(s, x, y);
            const bool answers = grid != "." && grid != "#" && !grid.ends_with("(off)");
            s.Touch(Phase::Down, x, y);
            const std::vector<const eng::GameObject*> held = Held(s);
            if (answers) {
                ++named;
                EXPECT_EQ(held, std::vector<const eng::GameObject*>{s.Find(grid)}) << "at " << x << " " << y;
            } else {
                EXPECT_TRUE(held.empty()) << "at " << x << " " << y << " the grid says " << grid;
            }
            // Ended away from everything: nothing is pressed.
            s.Touch(Phase::Move, -100, -100);
            s.Touch(Phase::Up, -100, -100);
        }
    EXPECT_GT(named, 0) << "no control on the grid at all";
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchGrid, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
