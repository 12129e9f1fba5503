// The menu's two labels as drawn in each language: their ink stays inside their own box,
// and the box leaves the glyph and the on/off picture beside it alone.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "support/screen_box.h"

namespace {

using testsupport::Box;
using testsupport::Ink;

class MenuLabels : public testsupport::OffscreenScene<::testing::TestWithParam<const char*>> {
protected:
    // Where the frame changes when the label's text is taken away.
    Ink InkOf(const std::string& label) {
        auto* text = Find(label)->GetComponent<eng::Text>();
        const platform::RgbaImage with = Shot();
        const std::string kept = text->text;
        text->text.clear();
        const platform::RgbaImage without = Shot();
        text->text = kept;
        return testsupport::Changed(with, without);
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
