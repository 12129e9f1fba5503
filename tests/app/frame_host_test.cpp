// The one frame every host runs: its events reach the game before the step, the step
// takes the host's frame time, and only a host with a screen is given the picture.
#include "app/frame_host.h"

#include <gtest/gtest.h>

#include "app/game.h"
#include "scenes/scene_kit.h"

namespace {

struct FakeHost {
    bool open = true, screen = true;
    float seconds = 0.05f;
    int pumps = 0, shown = 0;
    int touchesAtShow = -1;  // the touches the game saw in the frame it showed
    const eng::Engine* engine = nullptr;
    bool Pump(eng::Input& input) {
        ++pumps;
        if (pumps == 1) input.PointerDown(100, 100);
        return open;
    }
    float FrameSeconds() { return seconds; }
    bool shows() const { return screen; }
    void Show(const eng::DrawList& list) {
        ++shown;
        touchesAtShow = engine->input.touchCount();
        EXPECT_FALSE(list.commands.empty());
    }
};

TEST(FrameHost, EventsThenStepThenPictureAndNothingOnceTheHostCloses) {
    pulpora::Game game;
    game.engine().RegisterScene(70, "picture", [](eng::Engine& e) {
        kit::MainCamera(e);
        auto* o = e.CreateObject("box", eng::Space::Screen);
        o->AddComponent<eng::Image>();
    });
    ASSERT_TRUE(game.Load(70));
    FakeHost host;
    host.engine = &game.engine();
    const struct Case {
        const char* what;
        bool open, screen;
        double time;  // game time after the frame
        int shown;
    } cases[] = {
        {"a window", true, true, 0.05, 1},
        {"no screen", true, false, 0.10, 1},
        {"closing", false, true, 0.10, 1},
    };
    for (const Case& c : cases) {
        host.open = c.open;
        host.screen = c.screen;
        EXPECT_EQ(game.Frame(host), c.open) << c.what;
        EXPECT_NEAR(game.engine().time.unscaledTime, c.time, 1e-6) << c.what;
        EXPECT_EQ(host.shown, c.shown) << c.what;
    }
    EXPECT_EQ(host.touchesAtShow, 1);  // the touch pumped in the first frame was seen in it
}

}  // namespace
