// The offscreen renderer: what a draw list looks like in the saved PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_support.h"

namespace {

using namespace render_test;
using eng::Color;
using eng::DrawCommand;
using eng::DrawList;

const Color kOrange = Color::Rgb(255, 128, 0);
const Color kTeal = Color::Rgb(0, 128, 128);

class OffscreenRender : public OffscreenSuite {
protected:
    Frame Draw(const std::vector<DrawCommand>& commands, Color background = eng::colors::black) {
        DrawList list;
        list.background = background;
        list.commands = commands;
        return RenderAndRead(*renderer_, list, assets_->File("frame.png"));
    }
};

TEST_F(OffscreenRender, SavesAFullCanvasWithBackgroundAndRectsInListOrder) {
    const Frame f = Draw({Rect(500, 500, 400, 200, kOrange), Rect(600, 500, 200, 200, kTeal)}, Color::Rgb(20, 40, 60));
    EXPECT_EQ(f.image.width, 1920);
    EXPECT_EQ(f.image.height, 1080);
    EXPECT_TRUE(Near(f.At(1500, 900), 20, 40, 60)) << Describe(f.At(1500, 900));
    EXPECT_TRUE(Near(f.At(350, 500), 255, 128, 0)) << Describe(f.At(350, 500));
    // The later rect covers the earlier one where they overlap.
    EXPECT_TRUE(Near(f.At(650, 500), 0, 128, 128)) << Describe(f.At(650, 500));
}

TEST_F(OffscreenRender, OriginIsBottomLeftWithYUp) {
    const Frame f = Draw({Rect(100, 100, 100, 100, kOrange)});
    // Image rows count from the top, so cy=100 lands near the last rows.
    EXPECT_TRUE(Near(f.image.At(100, 1079 - 100), 255, 128, 0));
    EXPECT_TRUE(Near(f.image.At(100, 100), 0, 0, 0));
    EXPECT_TRUE(Near(f.image.At(1819, 1079 - 100), 0, 0, 0));
}

TEST_F(OffscreenRender, TranslucentRectBlendsOverWhatIsBelow) {
    const Frame f = Draw({Rect(960, 540, 400, 400, Color(1, 1, 1, 0.5f))}, eng::colors::black);
    EXPECT_TRUE(Near(f.At(960, 540), 128, 128, 128, 3)) << Describe(f.At(960, 540));
}

// Where the halves sprite (blue left, green right) or a rect shows up for a box of
// 400x200 at the centre: samples at x = 860 (left part) and 1060 (right part), or for a
// turned box at y = 440 (lower part) and 640 (upper part).
struct PlacementCase {
    const char* name;
    bool sprite;
    float fill;
    bool flipX;
    float rotation;
    bool vertical;      // samples run along y
    const char* first;  // expected at the first sample: "blue", "green", "rect", "bg"
    const char* second;
};

class Placement : public OffscreenRender, public ::testing::WithParamInterface<PlacementCase> {};

bool Looks(platform::RgbaImage::Pixel p, const std::string& what) {
    if (what == "blue") return Near(p, 0, 0, 255, 24);
    if (what == "green") return Near(p, 0, 255, 0, 24);
    if (what == "rect") return Near(p, 255, 128, 0, 8);
    return Near(p, 0, 0, 0, 8);
}

TEST_P(Placement, ShowsTheExpectedPart) {
    const PlacementCase& c = GetParam();
    DrawCommand d = c.sprite ? Sprite("halves", 960, 540, 400, 200) : Rect(960, 540, 400, 200, kOrange);
    d.fill = c.fill;
    d.flipX = c.flipX;
    d.rotation = c.rotation;
    const Frame f = Draw({d});
    const auto a = c.vertical ? f.At(960, 440) : f.At(860, 540);
    const auto b = c.vertical ? f.At(960, 640) : f.At(1060, 540);
    EXPECT_TRUE(Looks(a, c.first)) << "first sample " << Describe(a);
    EXPECT_TRUE(Looks(b, c.second)) << "second sample " << Describe(b);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(PlacementCase{"SpriteWhole", true, 1, false, 0, false, "blue", "green"},
                      PlacementCase{"SpriteHalfFill", true, 0.5f, false, 0, false, "blue", "bg"},
                      PlacementCase{"SpriteFlipped", true, 1, true, 0, false, "green", "blue"},
                      PlacementCase{"SpriteFlippedHalfFill", true, 0.5f, true, 0, false, "green", "bg"},
                      PlacementCase{"SpriteEmptyFill", true, 0, false, 0, false, "bg", "bg"},
                      // Counter-clockwise: the left edge turns to the bottom.
                      PlacementCase{"SpriteTurned90", true, 1, false, 90, true, "blue", "green"},
                      PlacementCase{"SpriteTurnedMinus90", true, 1, false, -90, true, "green", "blue"},
                      PlacementCase{"RectHalfFill", false, 0.5f, false, 0, false, "rect", "bg"},
                      PlacementCase{"RectTurned90", false, 1, false, 90, true, "rect", "rect"},
                      // The visible part turns about the centre of the whole box.
                      PlacementCase{"RectHalfFillTurned90", false, 0.5f, false, 90, true, "rect", "bg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenRender, RectTurnedQuarterLeavesItsOldExtent) {
    DrawCommand d = Rect(960, 540, 400, 40, kOrange);
    d.rotation = 90;
    const Frame f = Draw({d});
    EXPECT_TRUE(Near(f.At(960, 540 + 150), 255, 128, 0)) << Describe(f.At(960, 690));
    EXPECT_TRUE(Near(f.At(960 + 150, 540), 0, 0, 0)) << Describe(f.At(1110, 540));
}

TEST_F(OffscreenRender, SpriteColourMultipliesTheTexture) {
    DrawCommand tinted = Sprite("white", 500, 500, 200, 200);
    tinted.color = Color(0, 0.5f, 1);
    DrawCommand faded = Sprite("red", 1400, 500, 200, 200);
    faded.color = Color(1, 1, 1, 0.5f);
    const Frame f = Draw({tinted, faded});
    EXPECT_TRUE(Near(f.At(500, 500), 0, 128, 255, 3)) << Describe(f.At(500, 500));
    EXPECT_TRUE(Near(f.At(1400, 500), 128, 0, 0, 3)) << Describe(f.At(1400, 500));
}

// Offscreen a sprite is copied pixel for pixel: its box lands on whole pixels with crisp
// edges, as big as drawn, mirrored or not.
TEST_F(OffscreenRender, SpritesLandOnWholePixelsAtTheirDrawnSize) {
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "mirrored" : "as drawn");
        DrawCommand d = Sprite("red", 500.3f, 300.2f, 101, 33);
        d.flipX = flip;
        const Frame f = Draw({d});
        // Left edge 449.8 and top edge 763.3 (rows from the top) go down to whole pixels.
        for (int row = 762; row <= 797; ++row)
            for (int x = 447; x <= 551; ++x) {
                const bool inside = row >= 763 && row < 763 + 33 && x >= 449 && x < 449 + 101;
                const auto p = f.image.At(x, row);
                ASSERT_TRUE(inside ? Near(p, 255, 0, 0, 0) : Near(p, 0, 0, 0, 0))
                    << x << "," << row << " " << Describe(p);
            }
    }
}

// A see-through sprite keeps its own colour at half strength whether it is drawn as it
// is, tinted, turned or both: tints and turns are made up once, and must not darken it.
TEST_F(OffscreenRender, SeeThroughSpritesBlendTheSameTintedOrTurned) {
    assets_->Write("faint", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                            R"(<rect width="40" height="40" fill="#ff0000" fill-opacity="0.5"/></svg>)");
    struct Case {
        float rotation;
        Color color;
        bool flip;
        int r, g, b;  // at the centre, over blue
    } cases[] = {
        {0, eng::colors::white, false, 128, 0, 127},   {90, eng::colors::white, false, 128, 0, 127},
        {30, eng::colors::white, true, 128, 0, 127},   {0, Color(1, 1, 1, 0.5f), false, 64, 0, 191},
        {45, Color(1, 1, 1, 0.5f), false, 64, 0, 191}, {0, Color(1, 0, 0, 1), false, 128, 0, 127},
        {-60, Color(0.5f, 1, 1, 1), true, 64, 0, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotation) + " degrees, alpha " + std::to_string(c.color.a));
        DrawCommand d = Sprite("faint", 960, 540, 300, 300);
        d.rotation = c.rotation;
        d.color = c.color;
        d.flipX = c.flip;
        const Frame f = Draw({d}, Color(0, 0, 1));
        EXPECT_TRUE(Near(f.At(960, 540), c.r, c.g, c.b, 3)) << Describe(f.At(960, 540));
        // Outside the turned square the background is untouched.
        EXPECT_TRUE(Near(f.At(960 + 250, 540), 0, 0, 255, 0)) << Describe(f.At(1210, 540));
    }
}

// An opaque picture over the whole canvas hides what comes before it, never what comes
// after it, and a see-through one hides nothing.
TEST_F(OffscreenRender, OnlyAnOpaqueFullCanvasPictureHidesWhatIsBelow) {
    assets_->Write("faintcover", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="36">)"
                                 R"(<rect width="64" height="36" fill="#00ff00" fill-opacity="0.5"/></svg>)");
    struct Case {
        const char* name;
        std::vector<DrawCommand> commands;
        int r, g, b;              // where the small rect was, (400, 400)
        int overR, overG, overB;  // where a later rect lies, (1400, 400)
    } cases[] = {
        {"opaque sprite",
         {Rect(400, 400, 100, 100, kOrange), Sprite("red", 960, 540, 1920, 1080), Rect(1400, 400, 100, 100, kTeal)},
         255,
         0,
         0,
         0,
         128,
         128},
        {"opaque rect",
         {Rect(400, 400, 100, 100, kOrange), Rect(960, 540, 1920, 1080, kTeal), Rect(1400, 400, 100, 100, kOrange)},
         0,
         128,
         128,
         255,
         128,
         0},
        {"see-through sprite",
         {Rect(400, 400, 100, 100, kOrange), Sprite("faintcover", 960, 540, 1920, 1080),
          Rect(1400, 400, 100, 100, kTeal)},
         128,
         192,
         0,
         0,
         128,
         128},
        {"smaller than the canvas",
         {Rect(400, 400, 100, 100, kOrange), Sprite("red", 960, 540, 1900, 1080), Rect(1400, 400, 100, 100, kTeal)},
         255,
         0,
         0,
         0,
         128,
         128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frame f = Draw(c.commands, Color(0, 0, 1));
        EXPECT_TRUE(Near(f.At(400, 400), c.r, c.g, c.b, 3)) << Describe(f.At(400, 400));
        EXPECT_TRUE(Near(f.At(1400, 400), c.overR, c.overG, c.overB, 3)) << Describe(f.At(1400, 400));
    }
}

// A frame with more sizes and tints than the caches keep draws every one of them, and
// later frames that bring the caches back within bounds still draw right.
TEST_F(OffscreenRender, ManySizesAndTintsInOneFrameAllDraw) {
    std::vector<DrawCommand> many;
    for (int i = 0; i < 480; ++i) {
        DrawCommand d = Sprite("white", 20.f + (i % 40) * 47, 20.f + (i / 40) * 88, 10.f + i % 37, 10.f + i / 40);
        d.color = Color::Rgb(i % 256, 255 - i % 256, 128);
        many.push_back(d);
    }
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<DrawCommand> list = frame == 1 ? std::vector<DrawCommand>{Rect(10, 10, 4, 4, kTeal)} : many;
        const Frame f = Draw(list);
        if (frame == 1) continue;
        for (int i : {0, 239, 479}) {
            const DrawCommand& d = many[static_cast<size_t>(i)];
            EXPECT_TRUE(Near(f.At(d.cx, d.cy), i % 256, 255 - i % 256, 128, 2))
                << "sprite " << i << " in frame " << frame << ": " << Describe(f.At(d.cx, d.cy));
        }
    }
}

// Far larger than the canvas, a sprite or label is scaled instead of made at its size.
TEST_F(OffscreenRender, HugeSpritesAndLabelsStillDraw) {
    DrawCommand wide = Sprite("red", 960, 300, 6000, 200);
    wide.flipX = true;
    DrawCommand big = Label("Ok", 960, 800, 1800, 500, 400);
    const Frame f = Draw({wide, big});
    EXPECT_TRUE(Near(f.At(960, 300), 255, 0, 0)) << Describe(f.At(960, 300));
    EXPECT_TRUE(Near(f.At(100, 300), 255, 0, 0)) << Describe(f.At(100, 300));
    int lit = 0;
    for (int x = 600; x < 1320; x += 4) lit += f.At(static_cast<float>(x), 800).r > 128;
    EXPECT_GT(lit, 20) << "the label is drawn";
}

TEST_F(OffscreenRender, MissingSpriteDrawsAMagentaFrameAndLogsOnce) {
    std::vector<std::string> log;
    renderer_->SetLogSink([&](const std::string& line) { log.push_back(line); });
    const std::vector<DrawCommand> list = {Sprite("no-such-sprite", 960, 540, 300, 200)};
    Draw(list);
    const Frame f = Draw(list);
    renderer_->SetLogSink(nullptr);

    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no-such-sprite"), std::string::npos) << log[0];
    // Left edge of the box is magenta, the inside is untouched.
    EXPECT_TRUE(Near(f.At(811, 540), 255, 0, 255)) << Describe(f.At(811, 540));
    EXPECT_TRUE(Near(f.At(960, 540), 0, 0, 0)) << Describe(f.At(960, 540));
}

TEST_F(OffscreenRender, BrokenSvgCountsAsMissing) {
    assets_->Write("broken", "<svg this is not a drawing");
    std::vector<std::string> log;
    renderer_->SetLogSink([&](const std::string& line) { log.push_back(line); });
    const Frame f = Draw({Sprite("broken", 960, 540, 300, 200)});
    renderer_->SetLogSink(nullptr);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(Near(f.At(811, 540), 255, 0, 255)) << Describe(f.At(811, 540));
}

TEST_F(OffscreenRender, SavePngReportsAPathItCannotWrite) {
    Draw({});
    std::string error;
    EXPECT_FALSE(renderer_->SavePng(assets_->File("no/such/dir/shot.png"), error));
    EXPECT_FALSE(error.empty());
}

TEST(OffscreenRenderFresh, SavePngBeforeAnyFrameIsAnError) {
    ForgetDisplay();
    AssetDir assets;
    std::string error;
    auto r = platform::SdlRenderer::CreateOffscreen(assets.path(), error);
    ASSERT_NE(r, nullptr) << error;
    EXPECT_FALSE(r->SavePng(assets.File("shot.png"), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
