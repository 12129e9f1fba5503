// The menu's two labels as drawn in each language: their ink stays inside their own box,
// and the box leaves the glyph and the on/off picture beside it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/session.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "platform/png_image.h"
#include "support/screen_box.h"
#include "support/temp_dir.h"

namespace {

using testsupport::Box;
using testsupport::Ink;

class MenuLabels : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    pulpora::Session s{{.offscreenRenderer = true}};
    testsupport::TempDir dir;

    Box BoxOf(const std::string& name) {
        auto r = s.engine().ScreenRectOf(s.Find(name));
        return {r.cx - r.w / 2, r.cy - r.h / 2, r.cx + r.w / 2, r.cy + r.h / 2};
    }
    platform::RgbaImage Shot(const std::string& name) {
        std::string why;
        EXPECT_TRUE(s.Screenshot(dir.File(name), &why)) << why;
        platform::RgbaImage img;
        EXPECT_TRUE(platform::LoadPng(dir.File(name), img, why)) << why;
        return img;
    }
    // Where the frame changes when the label's text is taken away.
    Ink InkOf(const std::string& label) {
        auto* text = s.Find(label)->GetComponent<eng::Text>();
        const platform::RgbaImage with = Shot(label + "-with.png");
        const std::string kept = text->text;
        text->text.clear();
        const platform::RgbaImage without = Shot(label + "-without.png");
        text->text = kept;
        Ink ink;
        for (int row = 0; row < with.height; ++row)
            for (int x = 0; x < with.width; ++x) {
                auto a = with.At(x, row), b = without.At(x, row);
                if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) < 40) continue;
                const int y = with.height - 1 - row;
                ++ink.count;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
        return ink;
    }
};

TEST_P(MenuLabels, StayInsideTheirBoxesClearOfTheirNeighbours) {
    ASSERT_TRUE(s.device().SetLocale(GetParam()));
    ASSERT_TRUE(s.Load(0));
    struct Row {
        const char* label;
        const char* icon;
        const char* picture;
    };
    for (const Row& row : {Row{"soundTxt", "icon_sound", "soundImage"}, Row{"musicTxt", "icon_music", "musicImage"}}) {
        SCOPED_TRACE(row.label);
        const Box box = BoxOf(row.label);
        EXPECT_FALSE(box.Overlaps(BoxOf(row.icon)));
        EXPECT_FALSE(box.Overlaps(BoxOf(row.picture)));
        const Ink ink = InkOf(row.label);
        EXPECT_GT(ink.count, 300) << "the label is drawn";
        EXPECT_GE(ink.minX, box.x0 - 1);
        EXPECT_LE(ink.maxX, box.x1 + 1);
        EXPECT_GE(ink.minY, box.y0 - 1);
        EXPECT_LE(ink.maxY, box.y1 + 1);
        // Readable, not squeezed to a sliver to make it fit.
        EXPECT_GT(ink.maxY - ink.minY, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLabels, ::testing::Values("en", "ar", "fr", "ru"));

}  // namespace
