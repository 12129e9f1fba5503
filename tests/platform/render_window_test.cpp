// The window's pure parts: letterbox mapping, pointer routing, pause notifications and
// frame pacing. No real window is opened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "platform/frame_pacer.h"
#include "platform/input_router.h"
#include "platform/letterbox.h"
#include "platform/sdl_renderer.h"
#include "platform/window.h"
#include "render_support.h"

namespace {

using eng::TouchPhase;

TEST(Letterbox, ViewportKeepsSixteenByNine) {
    struct Case {
        float winW, winH;
        platform::Viewport v;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},
        {1280, 720, {0, 0, 1280, 720}},
        {1000, 1000, {0, 218.75f, 1000, 562.5f}},     // bars above and below
        {2000, 500, {555.5556f, 0, 888.8889f, 500}},  // bars left and right
        {0, 720, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const platform::Viewport v = platform::LetterboxViewport(c.winW, c.winH);
        EXPECT_NEAR(v.x, c.v.x, 1e-3) << c.winW << "x" << c.winH;
        EXPECT_NEAR(v.y, c.v.y, 1e-3) << c.winW << "x" << c.winH;
        EXPECT_NEAR(v.w, c.v.w, 1e-3) << c.winW << "x" << c.winH;
        EXPECT_NEAR(v.h, c.v.h, 1e-3) << c.winW << "x" << c.winH;
    }
}

TEST(Letterbox, WindowPointsMapToTheCanvasWithYUp) {
    struct Case {
        float winW, winH, x, y, canvasX, canvasY;
    };
    const Case cases[] = {
        {1000, 1000, 500, 500, 960, 540},      // centre
        {1000, 1000, 0, 218.75f, 0, 1080},     // top left of the picture
        {1000, 1000, 1000, 781.25f, 1920, 0},  // bottom right of the picture
        {1000, 1000, 250, 781.25f, 480, 0},
        {1000, 1000, 500, 100, 960, 1308},  // on the top bar: above the canvas
        {1000, 1000, 500, 900, 960, -228},  // on the bottom bar: below it
        {1280, 720, 0, 720, 0, 0},
        {1280, 720, 640, 0, 960, 1080},
        {2000, 500, 1000, 250, 960, 540},
        {2000, 500, 100, 250, -984, 540},  // on the left bar
    };
    for (const Case& c : cases) {
        const eng::Vec3 p = platform::WindowToCanvas(c.x, c.y, c.winW, c.winH);
        EXPECT_NEAR(p.x, c.canvasX, 0.05) << c.winW << "x" << c.winH << " @" << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.canvasY, 0.05) << c.winW << "x" << c.winH << " @" << c.x << "," << c.y;
        const eng::Vec3 back = platform::CanvasToWindow(p.x, p.y, c.winW, c.winH);
        EXPECT_NEAR(back.x, c.x, 0.05);
        EXPECT_NEAR(back.y, c.y, 0.05);
    }
}

// Drives the router and reads what the engine's input reports frame by frame.
class Router : public ::testing::Test {
protected:
    void SetUp() override { router.SetWindowSize(1000, 1000); }
    // The phase of the next frame, or nothing when no touch is reported.
    std::optional<TouchPhase> Next() {
        input.BeginFrame();
        if (input.touchCount() == 0) return std::nullopt;
        return input.GetTouch(0).phase;
    }
    eng::Vec3 Position() const { return input.GetTouch(0).position; }

    eng::Input input;
    platform::InputRouter router;
};

TEST_F(Router, MouseClickBecomesATouchInCanvasPixels) {
    router.MouseDown(input, 500, 500);
    router.MouseMove(input, 250, 781.25f);
    router.MouseUp(input, 250, 781.25f);
    EXPECT_EQ(Next(), TouchPhase::Began);
    EXPECT_NEAR(Position().x, 960, 0.01);
    EXPECT_NEAR(Position().y, 540, 0.01);
    EXPECT_EQ(Next(), TouchPhase::Moved);
    EXPECT_EQ(Next(), TouchPhase::Ended);
    EXPECT_NEAR(Position().x, 480, 0.01);
    EXPECT_NEAR(Position().y, 0, 0.01);
    EXPECT_EQ(Next(), std::nullopt);
}

TEST_F(Router, MouseMotionWithoutAPressIsNotATouch) {
    router.MouseMove(input, 500, 500);
    router.MouseUp(input, 500, 500);
    EXPECT_EQ(Next(), std::nullopt);
    EXPECT_FALSE(router.pointerDown());
}

TEST_F(Router, OnlyTheFirstFingerCounts) {
    router.FingerDown(input, 7, 0.5f, 0.5f);
    router.FingerDown(input, 8, 0.1f, 0.3f);  // a second finger
    router.FingerMove(input, 8, 0.2f, 0.3f);
    router.FingerUp(input, 8, 0.2f, 0.3f);
    EXPECT_EQ(Next(), TouchPhase::Began);
    EXPECT_EQ(Next(), TouchPhase::Stationary);
    EXPECT_TRUE(router.pointerDown());
    router.FingerMove(input, 7, 0.25f, 0.78125f);
    router.FingerUp(input, 7, 0.25f, 0.78125f);
    EXPECT_EQ(Next(), TouchPhase::Moved);
    EXPECT_EQ(Next(), TouchPhase::Ended);
    EXPECT_NEAR(Position().x, 480, 0.01);
    EXPECT_NEAR(Position().y, 0, 0.01);
}

TEST_F(Router, MouseAndFingerDoNotInterleave) {
    router.FingerDown(input, 1, 0.5f, 0.5f);
    router.MouseDown(input, 10, 300);
    router.MouseUp(input, 10, 300);
    EXPECT_EQ(Next(), TouchPhase::Began);
    EXPECT_EQ(Next(), TouchPhase::Stationary);  // the mouse release did not end the touch
    router.FingerUp(input, 1, 0.5f, 0.5f);
    router.MouseDown(input, 500, 500);
    EXPECT_EQ(Next(), TouchPhase::Ended);
    EXPECT_EQ(Next(), TouchPhase::Began);
}

TEST_F(Router, LosingFocusEndsAHeldTouchWhereItWas) {
    router.MouseDown(input, 500, 500);
    router.MouseMove(input, 600, 500);
    router.Cancel(input);
    router.Cancel(input);  // nothing held any more
    EXPECT_EQ(Next(), TouchPhase::Began);
    EXPECT_EQ(Next(), TouchPhase::Moved);
    EXPECT_EQ(Next(), TouchPhase::Ended);
    EXPECT_NEAR(Position().x, 1152, 0.01);
    EXPECT_EQ(Next(), std::nullopt);
    EXPECT_FALSE(router.pointerDown());
}

TEST(PauseTracker, ReportsEachChangeOnce) {
    platform::PauseTracker t;
    EXPECT_EQ(t.SetFocused(true), std::nullopt);
    EXPECT_EQ(t.SetFocused(false), true);
    EXPECT_EQ(t.SetFocused(false), std::nullopt);
    EXPECT_EQ(t.SetBackground(true), std::nullopt);  // already paused
    EXPECT_EQ(t.SetFocused(true), std::nullopt);     // still in the background
    EXPECT_TRUE(t.paused());
    EXPECT_EQ(t.SetBackground(false), false);
    EXPECT_EQ(t.SetBackground(true), true);
    EXPECT_EQ(t.SetBackground(false), false);
    // Minimised or hidden: paused until shown again, whatever the focus does meanwhile.
    EXPECT_EQ(t.SetVisible(false), true);
    EXPECT_EQ(t.SetFocused(false), std::nullopt);
    EXPECT_EQ(t.SetFocused(true), std::nullopt);
    EXPECT_EQ(t.SetVisible(true), false);
    EXPECT_EQ(t.SetVisible(true), std::nullopt);
}

TEST(FramePacer, SleepsTheRestOfTheFrame) {
    platform::FramePacer p(0.016);
    EXPECT_DOUBLE_EQ(p.SleepFor(10.0), 0);         // the first frame sets the schedule
    EXPECT_NEAR(p.SleepFor(10.004), 0.012, 1e-9);  // a quick frame waits for its slot
    EXPECT_NEAR(p.SleepFor(10.032), 0.0, 1e-9);    // just on time
    EXPECT_NEAR(p.SleepFor(10.040), 0.008, 1e-9);
}

TEST(FramePacer, CoarseSleepsStillAverageTheRate) {
    platform::FramePacer p(1.0 / 60);
    double now = 0;
    p.SleepFor(now);
    for (int i = 0; i < 600; ++i) {
        now += 0.002;  // the frame's work
        const double sleep = p.SleepFor(now);
        now += std::floor(sleep * 1000) / 1000;  // whole milliseconds, like SDL_Delay
    }
    EXPECT_NEAR(now, 10.0, 0.02);
}

TEST(FramePacer, ALateFrameDoesNotCauseABurst) {
    platform::FramePacer p(0.016);
    p.SleepFor(0);
    EXPECT_DOUBLE_EQ(p.SleepFor(0.5), 0);         // a long stall
    EXPECT_NEAR(p.SleepFor(0.502), 0.014, 1e-9);  // back to full frames at once
}

TEST(FrameClock, ClampsTheFirstAndStalledFrames) {
    platform::FrameClock c(0.25, 1.0 / 60);
    EXPECT_FLOAT_EQ(c.Tick(100), 1.f / 60);
    EXPECT_NEAR(c.Tick(100.02), 0.02, 1e-6);
    EXPECT_FLOAT_EQ(c.Tick(103), 0.25f);
    EXPECT_FLOAT_EQ(c.Tick(102), 0.f);  // a clock step backwards
    c.Reset();                          // back from a pause: no catch-up for the time away
    EXPECT_FLOAT_EQ(c.Tick(130), 1.f / 60);
    EXPECT_NEAR(c.Tick(130.02), 0.02, 1e-6);
}

// SDL's dummy video driver: the whole windowed path (canvas texture, letterbox present,
// read-back, event pump) with no display and no window on any screen.
// Opening the window keeps X's compose table out of the start for the game alone: the
// setting is the player's again afterwards (unset, or theirs), so nothing started from
// the game inherits it.
TEST(WindowOnDummyDriver, LeavesTheComposeSettingAsItWas) {
    for (const char* own : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
        render_test::ForgetDisplay();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (own)
            ::setenv("XCOMPOSEFILE", own, 1);
        else
            ::unsetenv("XCOMPOSEFILE");
        platform::Window window;
        std::string error;
        const bool opened = window.Open({.vsync = false, .pace = false, .spriteCacheDir = ""}, error);
        ::unsetenv("SDL_VIDEODRIVER");
        if (!opened) GTEST_SKIP() << "no dummy video driver: " << error;
        const char* after = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(after == nullptr, own == nullptr);
        if (own && after) {
            EXPECT_STREQ(after, own);
        }
        ::unsetenv("XCOMPOSEFILE");
    }
}

TEST(WindowOnDummyDriver, DrawsTheCanvasAndSavesIt) {
    render_test::ForgetDisplay();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    render_test::AssetDir assets;
    platform::Window window;
    platform::Window::Options options;
    options.width = 1000;
    options.height = 1000;
    options.assetDir = assets.path();
    options.spriteCacheDir = assets.File("cache");  // never the player's own
    std::string error;
    const bool opened = window.Open(options, error);
    ::unsetenv("SDL_VIDEODRIVER");
    if (!opened) GTEST_SKIP() << "no dummy video driver: " << error;

    int pauses = 0;
    window.onPause = [&](bool) { ++pauses; };
    eng::DrawList list;
    list.background = eng::Color(0, 0, 1);
    list.commands.push_back(render_test::Rect(100, 100, 100, 100, eng::Color(1, 0, 0)));
    list.commands.push_back(render_test::Sprite("red", 1700, 900, 200, 100));
    eng::Input input;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(window.PumpEvents(input));
        EXPECT_GT(window.FrameSeconds(), 0.f);
        window.renderer().Render(list);
        window.Present();
    }
    EXPECT_EQ(pauses, 0);
    ASSERT_TRUE(window.renderer().SavePng(assets.File("window.png"), error)) << error;
    render_test::Frame f;
    ASSERT_TRUE(platform::LoadPng(assets.File("window.png"), f.image, error)) << error;
    EXPECT_EQ(f.image.width, 1920);
    EXPECT_EQ(f.image.height, 1080);
    EXPECT_TRUE(render_test::Near(f.At(100, 100), 255, 0, 0)) << render_test::Describe(f.At(100, 100));
    EXPECT_TRUE(render_test::Near(f.At(1700, 900), 255, 0, 0)) << render_test::Describe(f.At(1700, 900));
    EXPECT_TRUE(render_test::Near(f.At(960, 540), 0, 0, 255)) << render_test::Describe(f.At(960, 540));
}

}  // namespace
