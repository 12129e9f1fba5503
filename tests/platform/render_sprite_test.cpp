// Sprite files: how big an SVG says it is, and how finely it is rasterised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sprite_cache.h"
#include "render_support.h"

namespace {

using namespace render_test;

TEST(SvgSize, ReadsTheRootElement) {
    struct Case {
        const char* svg;
        std::optional<platform::SvgSize> size;
    };
    const Case cases[] = {
        {R"(<svg width="64" height="32">)", platform::SvgSize{64, 32}},
        {R"(<svg height='20px' width='10px' >)", platform::SvgSize{10, 20}},
        {R"(<svg width="1in" height="72pt">)", platform::SvgSize{96, 96}},
        {R"(<svg viewBox="0 0 200 100">)", platform::SvgSize{200, 100}},
        {R"(<svg viewBox="0,0,200,100" width="50">)", platform::SvgSize{50, 25}},
        {R"(<svg viewBox="0 0 200 100" height="50">)", platform::SvgSize{100, 50}},
        // Relative sizes say nothing; the view box decides.
        {R"(<svg width="100%" height="100%" viewBox="0 0 30 40">)", platform::SvgSize{30, 40}},
        {"<?xml version=\"1.0\"?>\n<!-- a <svgish> note -->\n<svg\n  width=\"8\"\n  height=\"4\">",
         platform::SvgSize{8, 4}},
        // stroke-width is not the width.
        {R"(<svg stroke-width="3" viewBox="0 0 10 20">)", platform::SvgSize{10, 20}},
        {R"(<svg width="100%" height="100%">)", std::nullopt},
        {R"(<svg viewBox="0 0 0 0">)", std::nullopt},
        {R"(<html width="5" height="5">)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = platform::ParseSvgSize(c.svg);
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.svg;
        if (!got) continue;
        EXPECT_FLOAT_EQ(got->w, c.size->w) << c.svg;
        EXPECT_FLOAT_EQ(got->h, c.size->h) << c.svg;
    }
}

class SpriteRaster : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetDisplay();
        std::string error;
        renderer_ = platform::SdlRenderer::CreateOffscreen(assets_.path(), error);
        ASSERT_NE(renderer_, nullptr) << error;
    }
    AssetDir assets_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

TEST_F(SpriteRaster, RasterisesAtTwiceItsSizeWithinTheLimit) {
    assets_.Write("huge", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3000" height="1500">)"
                          R"(<rect width="3000" height="1500" fill="#123456"/></svg>)");
    platform::SpriteCache& sprites = renderer_->sprites();
    const auto* red = sprites.Get("red");  // 64 x 32
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->width, 128);
    EXPECT_EQ(red->height, 64);
    const auto* huge = sprites.Get("huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->width, 2048);
    EXPECT_NEAR(huge->height, 1024, 1);
    // Asked again, the same texture: rasterised once.
    EXPECT_EQ(sprites.Get("red"), red);
}

// Only a picture with no see-through pixel may stand in for the background behind it.
TEST_F(SpriteRaster, AFullScreenPictureHidesTheBackgroundOnlyWhereItIsOpaque) {
    assets_.Write("faint", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                           R"(<rect width="64" height="32" fill="#ff0000" fill-opacity="0.5"/></svg>)");
    assets_.Write("holed", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                           R"(<rect width="32" height="32" fill="#ff0000"/></svg>)");
    struct Case {
        const char* sprite;
        bool opaque;
        int r, g, b;  // the middle of the left half, over a blue background
        int rightR, rightG, rightB;
    } cases[] = {
        {"red", true, 255, 0, 0, 255, 0, 0},
        {"faint", false, 128, 0, 127, 128, 0, 127},
        {"holed", false, 255, 0, 0, 0, 0, 255},
    };
    for (const Case& c : cases) {
        const auto* sprite = renderer_->sprites().Get(c.sprite);
        ASSERT_NE(sprite, nullptr) << c.sprite;
        EXPECT_EQ(sprite->opaque, c.opaque) << c.sprite;
        eng::DrawList list;
        list.background = eng::Color(0, 0, 1);
        list.commands.push_back(Sprite(c.sprite, 960, 540, 1920, 1080));
        renderer_->Render(list);
        std::string error;
        ASSERT_TRUE(renderer_->SavePng(assets_.File("shot.png"), error)) << error;
        Frame f;
        ASSERT_TRUE(platform::LoadPng(assets_.File("shot.png"), f.image, error)) << error;
        EXPECT_TRUE(Near(f.At(480, 540), c.r, c.g, c.b)) << c.sprite << ": " << Describe(f.At(480, 540));
        EXPECT_TRUE(Near(f.At(1440, 540), c.rightR, c.rightG, c.rightB))
            << c.sprite << ": " << Describe(f.At(1440, 540));
    }
}

// Offscreen, the full-canvas picture is not copied where opaque full-width pictures over
// it hide it, and shows everywhere else, under see-through bands and pictures alike.
TEST_F(SpriteRaster, AFullCanvasPictureIsLeftOutOnlyUnderOpaqueFullWidthPictures) {
    assets_.Write("faint", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                           R"(<rect width="64" height="32" fill="#ff0000" fill-opacity="0.5"/></svg>)");
    assets_.Write("holed", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                           R"(<rect width="32" height="32" fill="#ff0000"/></svg>)");
    assets_.Write("mist", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40">)"
                          R"(<rect width="64" height="40" fill="#ffffff" fill-opacity="0.5"/></svg>)");
    eng::DrawList list;
    list.background = eng::Color(0, 0, 0);
    list.commands.push_back(Sprite("halves", 960, 540, 1920, 1080));  // blue left, green right
    list.commands.push_back(Sprite("red", 960, 540, 1920, 200));      // hides rows 440 to 640
    list.commands.push_back(Sprite("faint", 960, 200, 1920, 100));    // see-through
    list.commands.push_back(Sprite("holed", 960, 1000, 1920, 60));    // right half empty
    list.commands.push_back(Sprite("mist", 480, 640, 64, 40));        // across the red's top edge
    renderer_->Render(list);
    std::string error;
    ASSERT_TRUE(renderer_->SavePng(assets_.File("shot.png"), error)) << error;
    Frame f;
    ASSERT_TRUE(platform::LoadPng(assets_.File("shot.png"), f.image, error)) << error;
    struct Point {
        int x, y, r, g, b;
    } points[] = {
        {480, 800, 0, 0, 255},     {1440, 800, 0, 255, 0},     // between the bands
        {480, 500, 255, 0, 0},     {1440, 500, 255, 0, 0},     // the opaque band
        {480, 200, 128, 0, 127},   {1440, 200, 128, 127, 0},   // through the faint band
        {480, 1000, 255, 0, 0},    {1440, 1000, 0, 255, 0},    // through the holed band
        {480, 650, 128, 128, 255}, {480, 630, 255, 128, 128},  // the mist over each
        {480, 100, 0, 0, 255},     {1440, 1070, 0, 255, 0},    // the canvas edges
    };
    for (const Point& p : points)
        EXPECT_TRUE(Near(f.At(p.x, p.y), p.r, p.g, p.b)) << p.x << "," << p.y << ": " << Describe(f.At(p.x, p.y));
}

// Drawn in a window, a sprite is rasterised at the size it is first drawn at; a size it
// has serves widths a little below it, and other widths take steps, never smaller than
// drawn, so a sprite that changes size is not rasterised for every width.
TEST_F(SpriteRaster, SizedSpritesFollowTheDrawnWidth) {
    for (float px : {1.f, 2.f, 31.f, 64.f, 100.f, 640.f, 1280.f, 1919.f}) {
        const int w = platform::SpriteCache::SizedWidth(px);
        EXPECT_GE(w, px) << px;
        EXPECT_LE(w, px * 1.19f + 1) << px;
        EXPECT_GE(platform::SpriteCache::SizedWidth(px * 1.3f), w) << px;
    }
    platform::SpriteCache& sprites = renderer_->sprites();
    const auto* first = sprites.GetSized("red", 99.6f);  // 64 x 32 drawing
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 100);
    EXPECT_EQ(first->height, 50);
    EXPECT_EQ(sprites.GetSized("red", 100.4f), first);  // a pixel's rounding: no new texture
    EXPECT_EQ(sprites.GetSized("red", 90), first);      // drawn a little smaller
    const auto* wider = sprites.GetSized("red", 104);
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(wider->width, platform::SpriteCache::SizedWidth(104));
    for (float px = 104; px <= wider->width; px += 0.5f) ASSERT_EQ(sprites.GetSized("red", px), wider) << px;
    const auto* small = sprites.GetSized("red", 40);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width, platform::SpriteCache::SizedWidth(40));
    EXPECT_EQ(sprites.GetSized("red", 99.6f), first);       // the first stays where it was
    EXPECT_EQ(sprites.GetSized("red", 5000)->width, 2048);  // never above the limit
    ASSERT_NE(sprites.GetSized("white", 5000), nullptr);
    EXPECT_EQ(sprites.GetSized("white", 5000)->width, 2048);  // nor the first size
    EXPECT_EQ(sprites.GetSized("nothing-here", 100), nullptr);
}

// A sprite growing in (a popup) is drawn from the nearest size it has while the size it
// grows to is made in the frames' spare time, that one first; a sprite with no size yet
// is left to GetSized, which makes it at once.
TEST_F(SpriteRaster, AGrowingSpriteShowsItsNearestSizeUntilItsOwnIsMade) {
    platform::SpriteCache& sprites = renderer_->sprites();
    EXPECT_EQ(sprites.GetSizedSoon("red", 100), nullptr);
    const auto* first = sprites.GetSized("red", 100);
    ASSERT_NE(first, nullptr);
    sprites.Prefetch("white", 300);  // off screen: made after the one on screen
    EXPECT_EQ(sprites.GetSizedSoon("red", 100), first);
    EXPECT_EQ(sprites.GetSizedSoon("red", 160), first);
    EXPECT_EQ(sprites.GetSizedSoon("red", 260), first);
    EXPECT_TRUE(sprites.pending());
    const int before = sprites.rasterised();
    while (sprites.rasterised() == before) sprites.Work(1);
    const auto* grown = sprites.GetSizedSoon("red", 260);
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, first);
    EXPECT_EQ(grown->width, platform::SpriteCache::SizedWidth(260));
    // Asked for again frames later, a size it passed on the way is never made.
    sprites.NewFrame();
    sprites.NewFrame();
    EXPECT_EQ(sprites.GetSizedSoon("red", 400), grown);
    while (sprites.pending()) sprites.Work(1);
    EXPECT_EQ(sprites.rasterised(), before + 3);  // 260, 400 and the prefetched one
    EXPECT_EQ(sprites.GetSizedSoon("red", 400)->width, platform::SpriteCache::SizedWidth(400));
    EXPECT_NE(sprites.GetSizedSoon("red", 160)->width, platform::SpriteCache::SizedWidth(160));
    EXPECT_EQ(sprites.GetSizedSoon("missing-here", 100), nullptr);
}

// Offscreen, a sprite is made at exactly the pixels it covers, in any shape, so a frame
// copies it without scaling; each size and side is made once.
TEST_F(SpriteRaster, ExactSpritesHaveTheAskedSizeAndSide) {
    platform::SpriteCache& sprites = renderer_->sprites();
    struct Case {
        int w, h;
    } cases[] = {{64, 32}, {37, 50}, {5, 4}, {2100, 90}};
    for (const Case& c : cases) {
        const auto* s = sprites.GetExact("red", c.w, c.h, false);
        ASSERT_NE(s, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(s->width, c.w);
        EXPECT_EQ(s->height, c.h);
        EXPECT_TRUE(s->opaque) << c.w << "x" << c.h << ": stretching keeps a solid drawing solid";
        EXPECT_EQ(sprites.GetExact("red", c.w, c.h, false), s);
        const auto* mirrored = sprites.GetExact("red", c.w, c.h, true);
        ASSERT_NE(mirrored, nullptr);
        EXPECT_NE(mirrored, s);
    }
    EXPECT_EQ(sprites.GetExact("nothing-here", 10, 10, false), nullptr);
}

TEST_F(SpriteRaster, RejectsNamesThatLeaveTheSpriteFolder) {
    std::vector<std::string> log;
    renderer_->SetLogSink([&](const std::string& line) { log.push_back(line); });
    assets_.Write("../outside", kRedSvg);
    EXPECT_EQ(renderer_->sprites().Get("../outside"), nullptr);
    EXPECT_EQ(renderer_->sprites().Get(""), nullptr);
    EXPECT_EQ(log.size(), 2u);
}

TEST(AssetDir, OverrideThenEnvironmentThenBuiltIn) {
    const char* saved = std::getenv("PULPORA_ASSETS");
    const std::string keep = saved ? saved : "";
    ::setenv("PULPORA_ASSETS", "/from/env", 1);
    EXPECT_EQ(platform::ResolveAssetDir("/given"), "/given");
    EXPECT_EQ(platform::ResolveAssetDir(), "/from/env");
    ::unsetenv("PULPORA_ASSETS");
    const std::string builtIn = platform::ResolveAssetDir();
    EXPECT_FALSE(builtIn.empty());
    EXPECT_NE(builtIn, "/from/env");
    if (saved) ::setenv("PULPORA_ASSETS", keep.c_str(), 1);
}

}  // namespace
