// Text: faces for Latin, Cyrillic and Arabic, layout inside the box, best fit, outline,
// and the cache that keeps labels from being rasterised every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/font_finder.h"
#include "platform/text_cache.h"
#include "render_support.h"

namespace {

using namespace render_test;
using eng::Color;
using eng::DrawCommand;
using eng::DrawList;
using eng::TextAlign;

// Lit pixels (any channel above a threshold) of a frame, in canvas coordinates.
struct Ink {
    int count = 0;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    double sumX = 0;
    double centreX() const { return count ? sumX / count : 0; }
};

Ink InkOf(const Frame& f, int threshold = 100) {
    Ink ink;
    for (int row = 0; row < f.image.height; ++row)
        for (int x = 0; x < f.image.width; ++x) {
            const auto p = f.image.At(x, row);
            if (std::max({p.r, p.g, p.b}) <= threshold) continue;
            const int y = f.image.height - 1 - row;
            ++ink.count;
            ink.sumX += x;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

class TextRender : public OffscreenSuite {
protected:
    Frame Draw(const std::vector<DrawCommand>& commands) {
        DrawList list;
        list.commands = commands;
        return RenderAndRead(*renderer_, list, assets_->File("text.png"));
    }
};

struct ScriptCase {
    const char* name;
    const char* text;
};

class TextScripts : public TextRender, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(TextScripts, InksOnlyInsideItsBox) {
    const Frame f = Draw({Label(GetParam().text, 960, 540, 800, 120, 64)});
    const Ink ink = InkOf(f);
    EXPECT_GT(ink.count, 500) << "almost nothing drawn";
    EXPECT_GE(ink.minX, 560 - 2);
    EXPECT_LE(ink.maxX, 1360 + 2);
    // Vertically centred: the ink sits around the box centre.
    EXPECT_LT(std::abs((ink.minY + ink.maxY) / 2 - 540), 30);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextScripts,
                         ::testing::Values(ScriptCase{"Latin", "Fresh Lemonade 42"},
                                           ScriptCase{"Cyrillic", "Свежий лимонад"},
                                           // Presentation forms, already shaped.
                                           ScriptCase{"Arabic", "ﻋﺼﻴﺮ ﻃﺎﺯﺝ"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRender, ArabicGlyphsAreRealNotMissingBoxes) {
    // A font without the glyphs draws the same hollow box for every letter; the real
    // letters differ, so two different words give different ink.
    const Ink a = InkOf(Draw({Label("ﻋﺼﻴﺮ", 960, 540, 800, 120, 64)}));
    const Ink b = InkOf(Draw({Label("ﻟﻴﻤﻮﻥ", 960, 540, 800, 120, 64)}));
    EXPECT_GT(a.count, 200);
    EXPECT_NE(a.count, b.count);
}

TEST_F(TextRender, LatinInsideArabicTextUsesALatinFace) {
    // The Arabic face has no Latin letters; borrowed from the Latin face they differ.
    const Ink a = InkOf(Draw({Label("ﻋﺼﻴﺮ A$", 960, 540, 800, 120, 64)}));
    const Ink b = InkOf(Draw({Label("ﻋﺼﻴﺮ W%", 960, 540, 800, 120, 64)}));
    EXPECT_GT(a.count, 200);
    EXPECT_NE(a.count, b.count);
}

TEST_F(TextRender, ColourTintsTheWhiteText) {
    DrawCommand d = Label("GREEN", 960, 540, 800, 200, 120);
    d.color = Color(0, 1, 0);
    const Frame f = Draw({d});
    const Ink ink = InkOf(f);
    ASSERT_GT(ink.count, 0);
    int green = 0, other = 0;
    for (int y = ink.minY; y <= ink.maxY; ++y)
        for (int x = ink.minX; x <= ink.maxX; ++x) {
            const auto p = f.At(x, y);
            if (p.g > 200) ++green;
            if (p.r > 60 || p.b > 60) ++other;
        }
    EXPECT_GT(green, 1000);
    EXPECT_EQ(other, 0);
}

TEST_F(TextRender, AlignmentPlacesTheTextInsideTheBox) {
    const float left = 960 - 700, right = 960 + 700;
    double centres[3];
    const TextAlign aligns[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (int i = 0; i < 3; ++i) {
        DrawCommand d = Label("Juice", 960, 540, 1400, 120, 64);
        d.align = aligns[i];
        const Ink ink = InkOf(Draw({d}));
        ASSERT_GT(ink.count, 0);
        centres[i] = ink.centreX();
        if (aligns[i] == TextAlign::Left) {
            EXPECT_LT(ink.minX - left, 20);
        }
        if (aligns[i] == TextAlign::Right) {
            EXPECT_LT(right - ink.maxX, 20);
        }
    }
    EXPECT_LT(centres[0], 960 - 400);
    EXPECT_NEAR(centres[1], 960, 40);
    EXPECT_GT(centres[2], 960 + 400);
}

TEST_F(TextRender, LineBreaksGiveStackedLinesCentredInTheBox) {
    const Frame f = Draw({Label("TOP\r\nLOW", 960, 540, 800, 400, 60)});
    const Ink ink = InkOf(f);
    ASSERT_GT(ink.count, 0);
    EXPECT_LT(std::abs((ink.minY + ink.maxY) / 2 - 540), 20);
    // A blank band between the two lines, at the middle of the box.
    int litInMiddle = 0;
    for (int x = 560; x < 1360; ++x)
        if (std::max({f.At(x, 540).r, f.At(x, 540).g}) > 100) ++litInMiddle;
    EXPECT_EQ(litInMiddle, 0);
    EXPECT_GT(ink.maxY - ink.minY, 90) << "lines drawn on top of each other";
}

TEST_F(TextRender, LongTextShrinksToTheBoxWidth) {
    const char* text = "A label far too long for its little box";
    const Ink wide = InkOf(Draw({Label(text, 960, 540, 1800, 120, 60)}));
    const Ink narrow = InkOf(Draw({Label(text, 960, 540, 300, 120, 60)}));
    ASSERT_GT(narrow.count, 0);
    EXPECT_GT(wide.maxX - wide.minX, 600) << "the text should not fit 300 px at this size";
    EXPECT_GE(narrow.minX, 810 - 2);
    EXPECT_LE(narrow.maxX, 1110 + 2);
}

TEST_F(TextRender, ManyLinesShrinkToTheBoxHeight) {
    const char* text = "one\r\ntwo\r\nthree";
    const Ink tall = InkOf(Draw({Label(text, 960, 540, 800, 600, 60)}));
    const Ink flat = InkOf(Draw({Label(text, 960, 540, 800, 90, 60)}));
    ASSERT_GT(flat.count, 0);
    EXPECT_LT(flat.maxY - flat.minY, (tall.maxY - tall.minY) * 0.7);
}

TEST_F(TextRender, OutlineRingsTheLettersInItsColour) {
    DrawCommand plain = Label("O", 700, 540, 300, 300, 200);
    DrawCommand ringed = Label("O", 1300, 540, 300, 300, 200);
    ringed.outline = Color(1, 0, 0);
    const Frame f = Draw({plain, ringed});
    auto reds = [&](int x0, int x1) {
        int n = 0;
        for (int y = 300; y < 780; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto p = f.At(x, y);
                if (p.r > 200 && p.g < 60) ++n;
            }
        return n;
    };
    EXPECT_EQ(reds(550, 850), 0);
    EXPECT_GT(reds(1150, 1450), 300);
}

TEST_F(TextRender, EmptyAndInvisibleTextDrawNothing) {
    DrawCommand clear = Label("hidden", 960, 540, 800, 120, 64);
    clear.color = Color(1, 1, 1, 0);
    const Ink ink = InkOf(Draw({Label("", 960, 540, 800, 120, 64), clear}));
    EXPECT_EQ(ink.count, 0);
}

TEST_F(TextRender, CacheKeepsAFrameWorthAndEvictsTheOldest) {
    platform::TextCache& cache = renderer_->texts();
    const size_t capacity = cache.capacity();
    // One frame with more labels than fit: none of them may be thrown away mid-frame.
    DrawList busy;
    for (size_t i = 0; i < capacity + 20; ++i)
        busy.commands.push_back(Label("n" + std::to_string(i), 960, 540, 400, 60, 20));
    renderer_->Render(busy);
    EXPECT_GE(cache.size(), capacity + 20);

    // Later frames bring the cache back within its capacity.
    DrawList quiet;
    quiet.commands.push_back(Label("quiet", 960, 540, 400, 60, 20));
    renderer_->Render(quiet);
    EXPECT_LE(cache.size(), capacity);

    // Drawing the same label again does not add an entry.
    const size_t before = cache.size();
    renderer_->Render(quiet);
    renderer_->Render(quiet);
    EXPECT_EQ(cache.size(), before);
}

// Text typed out letter by letter makes a new large texture each frame; the cache keeps
// to its byte budget instead of holding them all until it has hundreds.
TEST_F(TextRender, TypedTextStaysWithinTheByteBudget) {
    platform::TextCache& cache = renderer_->texts();
    const std::string text = "Drag the cup onto the blender, then onto the customer who ordered it";
    size_t largest = 0;
    for (size_t letters = 1; letters <= text.size(); ++letters) {
        DrawList frame;
        frame.commands.push_back(Label(text.substr(0, letters), 960, 540, 1800, 200, 120));
        renderer_->Render(frame);
        largest = std::max(largest, cache.bytes());
    }
    EXPECT_GT(largest, cache.byteBudget() / 2) << "the texts are large enough to test the budget";
    // One frame's own texture may come on top of the budget, never more.
    EXPECT_LE(largest, cache.byteBudget() + 1800u * 200 * 4 * 2);
}

TEST(FontFinder, FindsLatinAndArabicFaces) {
    platform::FontFiles fonts;
    std::string error;
    ASSERT_TRUE(platform::FindFonts(fonts, error)) << error;
    for (const std::string* file : {&fonts.regular, &fonts.bold, &fonts.arabic, &fonts.arabicBold})
        EXPECT_TRUE(std::filesystem::exists(*file)) << *file;
    EXPECT_NE(fonts.regular, fonts.arabic);
    EXPECT_TRUE(platform::FindFontFile("No Such Family Anywhere", false).empty());
}

TEST(TextMaths, ArabicDetection) {
    struct Case {
        const char* text;
        bool arabic;
    };
    const Case cases[] = {
        {"", false},         {"Lemonade", false}, {"Лимонад", false}, {"عصير", true},  // U+0639.. base block
        {"ﻋﺼﻴﺮ", true},                                                                // U+FExx presentation forms B
        {"ﷲ", true},                                                                   // U+FDF2 presentation forms A
        {"price ١٢", true},                                                            // Arabic-Indic digits
        {"\xD8", false},      // a lone lead byte is not a letter
        {"\xEF\xBB", false},  // cut-off sequence
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ContainsArabic(c.text), c.arabic) << c.text;
}

TEST(TextMaths, LineSplitting) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo\rthree", {"one", "two", "three"}},
        {"one\r\n", {"one", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SplitLines(c.text), c.lines) << c.text;
        EXPECT_EQ(platform::CountLines(c.text), static_cast<int>(c.lines.size())) << c.text;
    }
}

TEST(TextMaths, SizeBucketsAreCloseAndReused) {
    for (float px = 1; px < 256; px += 0.25f) {
        const int b = platform::SizeBucket(px);
        EXPECT_LE(std::abs(b - px), std::max(1.f, px * 0.05f)) << px;
        EXPECT_LE(platform::SizeBucket(px), platform::SizeBucket(px + 0.25f)) << px;
    }
    EXPECT_EQ(platform::SizeBucket(39.2f), platform::SizeBucket(40.8f));
    EXPECT_EQ(platform::SizeBucket(0), 1);
    EXPECT_EQ(platform::SizeBucket(1000), 256);  // larger text is scaled up when drawn
}

TEST(TextMaths, BestFit) {
    struct Case {
        float fontSize, naturalWidth;
        int lines;
        float boxW, boxH, expected;
    };
    const Case cases[] = {
        {40, 200, 1, 400, 100, 40},  // fits: unchanged
        {40, 800, 1, 400, 100, 20},  // twice too wide: half the size
        {40, 200, 3, 400, 60, 20},   // three lines in 60 px
        {40, 800, 3, 400, 90, 20},   // width is the tighter limit
        {40, 8000, 1, 400, 100, 6},  // never below the minimum
        {4, 8000, 1, 400, 100, 4},   // a tiny wanted size is not raised
        {40, 200, 1, 0, 0, 40},      // a box without size does not shrink
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(platform::FitFontSize(c.fontSize, c.naturalWidth, c.lines, c.boxW, c.boxH), c.expected)
            << c.fontSize << " " << c.naturalWidth << " " << c.lines << " " << c.boxW;
}

}  // namespace

namespace {

// A text asked for larger (the larger text setting) never ends smaller than the same text
// asked for at a size that fits; the size it gets is the largest that fits.
TEST_F(TextRender, ALargerWantedSizeNeverFitsSmaller) {
    Draw({Label("x", 960, 540, 100, 100, 30)});  // makes the renderer's fonts
    platform::TextCache& cache = renderer_->texts();
    struct Case {
        const char* text;
        float w, h;
    } cases[] = {{"3", 60, 30}, {"Colour-blind marks", 300, 60}, {"Метки для дальтоников", 420, 100}};
    for (const Case& c : cases) {
        int fitted = 0;
        for (int wanted = 20; wanted <= 80; ++wanted) {
            const auto layout = cache.Fit(c.text, wanted, c.w, c.h, true, false);
            if (!layout.fits) continue;
            EXPECT_GE(layout.sizePx, fitted) << c.text << " asked at " << wanted;
            fitted = std::max(fitted, layout.sizePx);
            if (layout.sizePx < wanted) {
                EXPECT_FALSE(cache.Fit(c.text, layout.sizePx + 1, c.w, c.h, true, false).sizePx == layout.sizePx + 1)
                    << c.text << ": " << layout.sizePx + 1 << " fits too";
            }
        }
    }
}

}  // namespace
