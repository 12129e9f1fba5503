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
