// Every scene drawn in a window looks as its offscreen screenshot does: SDL's software
// renderer on SDL's dummy video driver (no display needed), and the accelerated renderer on
// a virtual X display when Xvfb is there to start.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/draw_list.h"
#include "engine/input.h"
#include "platform/png_image.h"
#include "platform/renderer_choice.h"
#include "platform/sdl_renderer.h"
#include "platform/window.h"
#include "state/scene_index.h"
#include "support/past_tutorials.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace {

using platform::RendererChoice;

// How far two pictures of one frame differ: anti-aliasing and label sizes round apart
// between the renderers, a missing or misplaced picture does not.
struct Difference {
    double meanChannel = 0;  // mean absolute difference per channel, 0-255
    double farShare = 0;     // share of pixels with a channel more than 64 apart
    // The most any 16x16 block's mean colour is apart in a channel: edges a pixel or two
    // apart leave it small, a picture missing or in the wrong place does not.
    double worstBlock = 0;
};

Difference Compare(const platform::RgbaImage& a, const platform::RgbaImage& b) {
    Difference d;
    long sum = 0, far = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            sum += dr + dg + db;
            far += std::max({dr, dg, db}) > 64;
        }
    constexpr int kBlock = 16;
    for (int by = 0; by + kBlock <= a.height; by += kBlock)
        for (int bx = 0; bx + kBlock <= a.width; bx += kBlock) {
            long da[3] = {0, 0, 0};
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const auto p = a.At(x, y), q = b.At(x, y);
                    da[0] += p.r - q.r;
                    da[1] += p.g - q.g;
                    da[2] += p.b - q.b;
                }
            for (long v : da)
                d.worstBlock = std::max(d.worstBlock, std::abs(static_cast<double>(v)) / (kBlock * kBlock));
        }
    const double pixels = static_cast<double>(a.width) * a.height;
    d.meanChannel = static_cast<double>(sum) / (3 * pixels);
    d.farShare = static_cast<double>(far) / pixels;
    return d;
}

struct SceneCase {
    const char* name;
    state::SceneIndex scene;
};

const SceneCase kScenes[] = {
    {"menu", state::SceneIndex::MainMenu}, {"city", state::SceneIndex::City},     {"farm", state::SceneIndex::Farm},
    {"store1", state::SceneIndex::Store1}, {"store2", state::SceneIndex::Store2}, {"store3", state::SceneIndex::Store3},
    {"store4", state::SceneIndex::Store4},
};

// Draws each scene's frame offscreen and in a 1920x1080 window on `renderer`, and compares.
void ExpectWindowMatchesScreenshots(RendererChoice renderer) {
    testsupport::TempDir dir;
    platform::Window window;
    std::string error;
    ASSERT_TRUE(window.Open({.width = 1920,
                             .height = 1080,
                             .vsync = false,
                             .pace = false,
                             .spriteCacheDir = dir.File("cache"),
                             .renderer = renderer},
                            error))
        << error;
    const bool software = window.rendererNote().rfind("software", 0) == 0;
    if (software && renderer == RendererChoice::Accelerated) GTEST_SKIP() << window.rendererNote();
    ASSERT_EQ(software, renderer == RendererChoice::Software) << window.rendererNote();
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        pulpora::Session s({.seed = 3});
        testsupport::PastTheTutorials(s.prefs());
        ASSERT_TRUE(s.Load(state::ToInt(c.scene), &error)) << error;
        s.Wait(4);  // past the city's loading screen
        const std::string offscreenFile = dir.File(std::string(c.name) + "_offscreen.png");
        ASSERT_TRUE(s.Screenshot(offscreenFile, &error)) << error;
        eng::DrawList list;
        s.engine().BuildDrawList(list);
        eng::Input input;
        // Stand-ins and slices first, the whole sprites a few frames later.
        for (int frame = 0; frame < 600; ++frame) {
            window.PumpEvents(input);
            window.renderer().Render(list);
            window.Present();
            if (frame > 0 && !window.renderer().sprites().pending()) break;
        }
        const std::string windowFile = dir.File(std::string(c.name) + "_window.png");
        ASSERT_TRUE(window.renderer().SavePng(windowFile, error)) << error;
        platform::RgbaImage offscreen, windowed;
        ASSERT_TRUE(platform::LoadPng(offscreenFile, offscreen, error)) << error;
        ASSERT_TRUE(platform::LoadPng(windowFile, windowed, error)) << error;
        ASSERT_EQ(windowed.width, offscreen.width);
        ASSERT_EQ(windowed.height, offscreen.height);
        const Difference d = Compare(windowed, offscreen);
        EXPECT_LT(d.meanChannel, 1.5) << window.rendererNote();
        EXPECT_LT(d.farShare, 0.01) << window.rendererNote();
        EXPECT_LT(d.worstBlock, 40) << window.rendererNote();
        if (const char* keep = std::getenv("PULPORA_KEEP_RENDER_MATCH")) {
            std::filesystem::copy_file(windowFile, std::string(keep) + "/" + c.name + "_window.png",
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::copy_file(offscreenFile, std::string(keep) + "/" + c.name + "_offscreen.png",
                                       std::filesystem::copy_options::overwrite_existing);
            std::printf("%s: mean %.3f, far %.5f, worst block %.1f\n", c.name, d.meanChannel, d.farShare, d.worstBlock);
        }
    }
}

// What the window shows, bars included.
std::vector<Uint32> WindowPixels(platform::Window& window) {
    SDL_Renderer* r = SDL_GetRenderer(window.sdlWindow());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4);
    for (Uint32& p : pixels) p &= 0xffffff;  // the unused byte is whatever blending left there
    return pixels;
}

// The frame of a scene with a picture moving over it (turned, scaled, half off the canvas
// at times) and a label that changes, comes and goes.
void AddMovingThings(eng::DrawList& list, int frame) {
    std::string sprite;
    for (const eng::DrawCommand& c : list.commands)
        if (c.kind == eng::DrawCommand::Kind::Sprite && c.w < 600) sprite = c.sprite;
    eng::DrawCommand mover;
    mover.kind = eng::DrawCommand::Kind::Sprite;
    mover.sprite = sprite;
    mover.cx = -100 + 57.3f * frame;
    mover.cy = 300 + 23.7f * frame;
    mover.w = 180 + 3.1f * frame;
    mover.h = 150;
    mover.rotation = frame % 3 == 0 ? 7.5f * frame : 0;
    mover.flipX = frame % 4 == 1;
    mover.color = eng::Color(1, 1, 1, frame % 5 == 2 ? 0.6f : 1);
    // Under the scene's own pictures at times, over them at others.
    list.commands.insert(list.commands.begin() +
                             static_cast<std::ptrdiff_t>(frame % 2 ? list.commands.size() / 2 : list.commands.size()),
                         mover);
    if (frame % 7 == 6) return;
    eng::DrawCommand label;
    label.kind = eng::DrawCommand::Kind::Text;
    label.text = "Coins " + std::to_string(frame * 37);
    label.cx = 1500;
    label.cy = 900 - 5.0f * frame;
    label.w = 400;
    label.h = 80;
    label.fontSize = 48 + frame % 3;
    label.outline = frame % 2 ? eng::Color(0, 0, 0, 1) : eng::colors::clear;
    list.commands.push_back(label);
}

// Two software windows on SDL's dummy driver: one redraws only what changed, the other
// draws every frame whole.
void OpenPartialAndWhole(platform::Window& partial, platform::Window& whole, int width, int height) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    for (platform::Window* w : {&partial, &whole})
        ASSERT_TRUE(w->Open({.width = width,
                             .height = height,
                             .vsync = false,
                             .pace = false,
                             .spriteCacheDir = std::string(),
                             .renderer = RendererChoice::Software},
                            error))
            << error;
    ASSERT_TRUE(partial.renderer().partialRedraw());
    whole.renderer().SetPartialRedraw(false);
}

// Redrawing only what changed shows the same pixels as drawing every frame whole: two
// windows draw the same frames, one each way.
TEST(WindowPartialRedraw, SameAsWholeFramesWithThingsMoving) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 720}, Size{960, 600}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        testsupport::TempDir dir;
        platform::Window partial, whole;
        std::string error;
        OpenPartialAndWhole(partial, whole, size.w, size.h);
        if (HasFatalFailure()) return;
        for (const SceneCase c : {kScenes[1], kScenes[3]}) {
            SCOPED_TRACE(c.name);
            pulpora::Session s({.seed = 5});
            testsupport::PastTheTutorials(s.prefs());
            ASSERT_TRUE(s.Load(state::ToInt(c.scene), &error)) << error;
            s.Wait(4);
            eng::Input input;
            int partly = 0;
            for (int frame = 0; frame < 40; ++frame) {
                s.Wait(0.1f);
                eng::DrawList list;
                s.engine().BuildDrawList(list);
                AddMovingThings(list, frame);
                for (platform::Window* w : {&partial, &whole}) {
                    w->PumpEvents(input);
                    w->renderer().Render(list);
                }
                partly += partial.renderer().redrawnShare() < 0.5;
                const std::vector<Uint32> a = WindowPixels(partial), b = WindowPixels(whole);
                int x0 = size.w, y0 = size.h, x1 = -1, y1 = -1, n = 0;
                for (int i = 0; i < size.w * size.h; ++i)
                    if (a[i] != b[i]) {
                        ++n;
                        x0 = std::min(x0, i % size.w), x1 = std::max(x1, i % size.w);
                        y0 = std::min(y0, i / size.w), y1 = std::max(y1, i / size.w);
                    }
                ASSERT_EQ(n, 0) << "frame " << frame << ": pixels differ in x " << x0 << "-" << x1 << ", y " << y0
                                << "-" << y1;
                // Sprites are made in each window's spare time: the same pictures in both.
                for (platform::Window* w : {&partial, &whole}) w->Present();
                while (partial.renderer().sprites().pending() || whole.renderer().sprites().pending())
                    for (platform::Window* w : {&partial, &whole}) w->Present();
            }
            EXPECT_GT(partly, 10) << "few frames were redrawn in part";
        }
    }
    ::unsetenv("SDL_VIDEODRIVER");
}

// A panel stretched to another shape than its drawing's, with a line typed into it: once
// the panel keeps its shape it is copied as it is, so a new letter redraws the line, not
// the whole panel, and the window shows what a whole frame would.
TEST(WindowPartialRedraw, AStretchedPanelIsNotRedrawnForTheTextOnIt) {
    platform::Window partial, whole;
    OpenPartialAndWhole(partial, whole, 1280, 720);
    if (HasFatalFailure()) return;
    const std::string line = "Welcome to the juice business";
    double most = 0;
    for (size_t typed = 1; typed <= line.size(); ++typed) {
        eng::DrawList list;
        list.background = eng::Color(0.2f, 0.4f, 0.3f, 1);
        eng::DrawCommand panel;
        panel.kind = eng::DrawCommand::Kind::Sprite;
        panel.sprite = "ui_panel";  // drawn 400 x 300
        panel.cx = 960;
        panel.cy = 300;
        panel.w = 900;
        panel.h = 280;
        list.commands.push_back(panel);
        eng::DrawCommand label;
        label.kind = eng::DrawCommand::Kind::Text;
        label.text = line.substr(0, typed);
        label.fitText = line;
        label.cx = 960;
        label.cy = 300;
        label.w = 800;
        label.h = 70;
        label.fontSize = 44;
        list.commands.push_back(label);
        for (platform::Window* w : {&partial, &whole}) w->renderer().Render(list);
        // Its new raster is made a step a frame and then drawn once whole.
        if (typed > 6) most = std::max(most, partial.renderer().redrawnShare());
        ASSERT_TRUE(WindowPixels(partial) == WindowPixels(whole)) << typed << " letters";
        for (platform::Window* w : {&partial, &whole}) w->Present();  // their spare time
    }
    // The panel is an eighth of the canvas; the line about a thirtieth.
    EXPECT_LT(most, 0.06);
    ::unsetenv("SDL_VIDEODRIVER");
}

// A picture that comes and goes low in the draw list (a customer arriving behind the
// counter) redraws where it is, not everything drawn after it.
TEST(WindowPartialRedraw, APictureThatComesAndGoesRedrawsOnlyItsPlace) {
    platform::Window partial, whole;
    OpenPartialAndWhole(partial, whole, 1280, 720);
    if (HasFatalFailure()) return;
    double most = 0;
    for (int frame = 0; frame < 8; ++frame) {
        eng::DrawList list;
        list.background = eng::Color(0.3f, 0.3f, 0.5f, 1);
        if (frame % 2) {
            eng::DrawCommand comer;
            comer.kind = eng::DrawCommand::Kind::Rect;
            comer.color = eng::Color(1, 0.5f, 0, 1);
            comer.cx = 300 + 40 * frame;
            comer.cy = 300;
            comer.w = comer.h = 120;
            list.commands.push_back(comer);
        }
        // Steps all over the canvas after it.
        for (int i = 0; i < 24; ++i) {
            eng::DrawCommand c;
            c.kind = eng::DrawCommand::Kind::Rect;
            c.color = eng::Color(0.1f * (i % 10), 0.8f, 0.2f, 0.7f);
            c.cx = 100 + 75.f * i;
            c.cy = 100 + 40.f * i;
            c.w = 90;
            c.h = 60;
            list.commands.push_back(c);
        }
        // And one at the top that changes every frame (a clock).
        eng::DrawCommand clock;
        clock.kind = eng::DrawCommand::Kind::Rect;
        clock.color = eng::Color(0.1f * frame, 0, 0, 1);
        clock.cx = 1800;
        clock.cy = 1000;
        clock.w = clock.h = 60;
        list.commands.push_back(clock);
        for (platform::Window* w : {&partial, &whole}) w->renderer().Render(list);
        if (frame > 0) most = std::max(most, partial.renderer().redrawnShare());
        ASSERT_TRUE(WindowPixels(partial) == WindowPixels(whole)) << "frame " << frame;
    }
    EXPECT_LT(most, 0.05);
    ::unsetenv("SDL_VIDEODRIVER");
}

// A frame that opens a scene under its loading screen makes only what shows; what the
// screen hides is made in the frames' spare time while it shows.
TEST(WindowPartialRedraw, ALoadingScreenHidesWhatIsMadeLater) {
    platform::Window partial, whole;
    OpenPartialAndWhole(partial, whole, 1280, 720);
    if (HasFatalFailure()) return;
    eng::DrawList list;
    for (int i = 0; i < 3; ++i) {
        eng::DrawCommand c;
        c.kind = eng::DrawCommand::Kind::Sprite;
        c.sprite = "loading_" + std::to_string(i);
        c.cx = 300 + 500.f * i;
        c.cy = 500;
        c.w = c.h = 300;
        list.commands.push_back(c);
    }
    eng::DrawCommand screen;
    screen.kind = eng::DrawCommand::Kind::Rect;
    screen.color = eng::Color(1, 0.6f, 0.2f, 1);
    screen.cx = 960;
    screen.cy = 540;
    screen.w = 1920;
    screen.h = 1080;
    list.commands.push_back(screen);
    const platform::SpriteCache& made = partial.renderer().sprites();
    const auto frame = [&] {
        for (platform::Window* w : {&partial, &whole}) w->renderer().Render(list);
        EXPECT_TRUE(WindowPixels(partial) == WindowPixels(whole));
    };
    frame();
    EXPECT_EQ(made.rasterised(), 0);
    EXPECT_TRUE(made.pending());
    for (int i = 0; i < 60 && made.pending(); ++i) {
        for (platform::Window* w : {&partial, &whole}) w->Present();
        frame();
    }
    EXPECT_EQ(made.rasterised(), 3);
    // Once the screen goes, the scene shows as a whole frame draws it.
    list.commands.pop_back();
    frame();
    EXPECT_EQ(made.rasterised(), 3);
    ::unsetenv("SDL_VIDEODRIVER");
}

TEST(WindowMatchesScreenshots, SoftwareRendererOnTheDummyDriver) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ExpectWindowMatchesScreenshots(RendererChoice::Software);
    ::unsetenv("SDL_VIDEODRIVER");
}

TEST(WindowMatchesScreenshots, AcceleratedRendererOnAVirtualDisplay) {
    testsupport::VirtualDisplay x(1920, 1080);
    if (x.name().empty()) GTEST_SKIP() << "no Xvfb to start";
    ::setenv("DISPLAY", x.name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    // In a process of its own that ends without the leak check: the X11 driver's D-Bus
    // connection and Mesa's unloaded driver keep a few allocations of their own to the end.
    EXPECT_EXIT(
        {
            ExpectWindowMatchesScreenshots(RendererChoice::Accelerated);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
}

// The choice's pure parts: the words it takes and the rasterisers it knows.
TEST(RendererChoice, ReadsItsWordsAndKnowsTheSoftwareRasterisers) {
    EXPECT_EQ(platform::ParseRendererChoice("software"), RendererChoice::Software);
    EXPECT_EQ(platform::ParseRendererChoice("Accelerated"), RendererChoice::Accelerated);
    EXPECT_EQ(platform::ParseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(platform::ParseRendererChoice("gpu"), std::nullopt);
    EXPECT_EQ(platform::ParseRendererChoice(""), std::nullopt);
    EXPECT_TRUE(platform::IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(platform::IsSoftwareRasteriser("softpipe"));
    EXPECT_TRUE(platform::IsSoftwareRasteriser("Software Rasterizer"));
    EXPECT_FALSE(platform::IsSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(platform::IsSoftwareRasteriser("NVIDIA GeForce GTX 1060/PCIe/SSE2"));
    EXPECT_FALSE(platform::IsSoftwareRasteriser(""));

    ::setenv("PULPORA_RENDERER", "bogus", 1);
    std::string warning;
    EXPECT_EQ(platform::RendererChoiceFromEnvironment(warning), RendererChoice::Auto);
    EXPECT_NE(warning.find("bogus"), std::string::npos);
    ::setenv("PULPORA_RENDERER", "SOFTWARE", 1);
    EXPECT_EQ(platform::RendererChoiceFromEnvironment(warning), RendererChoice::Software);
    EXPECT_TRUE(warning.empty());
    ::unsetenv("PULPORA_RENDERER");
    EXPECT_EQ(platform::RendererChoiceFromEnvironment(warning), RendererChoice::Auto);
}

TEST(RendererChoice, AGraphicsDeviceIsARenderNodeACardOrAnNvidiaDevice) {
    struct Case {
        std::vector<std::string> files;
        bool none;
    };
    const Case cases[] = {
        {{}, true}, {{"dri/by-path"}, true}, {{"dri/renderD128"}, false}, {{"dri/card0"}, false}, {{"nvidia0"}, false},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dev;
        for (const std::string& f : c.files) {
            std::filesystem::create_directories((dev.path / f).parent_path());
            std::ofstream(dev.path / f) << "";
        }
        EXPECT_EQ(platform::NoGraphicsDevice(dev.path.string()), c.none) << (c.files.empty() ? "" : c.files[0]);
    }
}

}  // namespace
