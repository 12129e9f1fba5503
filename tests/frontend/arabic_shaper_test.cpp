// Arabic shaping: joined presentation forms in display order, the vowel and digit options,
// lines, and text that has no Arabic in it.
#include "platform/arabic_shaper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShapeCase {
    const char* name;
    const char* text;
    bool keepVowels;
    bool arabicDigits;
    const char* shaped;  // display order, left to right
};

class Shaping : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shaping, GivesTheKnownPresentationForms) {
    const ShapeCase& c = GetParam();
    platform::ArabicShaper shaper;
    EXPECT_EQ(shaper.Shape(c.text, c.keepVowels, c.arabicDigits), c.shaped);
}

INSTANTIATE_TEST_SUITE_P(
    Words, Shaping,
    ::testing::Values(
        // Alef with hamza and alef join on one side only, so sad starts a new run.
        ShapeCase{"Sounds", "أصوات", false, true, "\uFE95\uFE8D\uFEEE\uFEBB\uFE83"},
        ShapeCase{"Music", "موسيقى", false, true, "\uFEF0\uFED8\uFEF4\uFEB3\uFEEE\uFEE3"},
        // Lam and alef become one ligature, isolated or final.
        ShapeCase{"LamAlefAlone", "لا", false, true, "\uFEFB"},
        ShapeCase{"LamAlefFinal", "سلام", false, true, "\uFEE1\uFEFC\uFEB3"},
        ShapeCase{"SingleLetter", "ب", false, false, "\uFE8F"},
        // Vowel marks go unless kept; kept, each follows its letter for a left-to-right renderer.
        ShapeCase{"VowelsDropped", "كِتَاب", false, true, "\uFE8F\uFE8E\uFE98\uFEDB"},
        ShapeCase{"VowelsKept", "كِتَاب", true, true, "\uFE8F\uFE8E\uFE98\u064E\uFEDB\u0650"},
        // A number keeps its own order inside the right-to-left line.
        ShapeCase{"ArabicIndicDigits", "بيع 15 كاسة", false, true,
                  "\uFE94\uFEB3\uFE8E\uFEDB \u0661\u0665 \uFECA\uFEF4\uFE91"},
        ShapeCase{"WesternDigits", "بيع 15 كاسة", false, false, "\uFE94\uFEB3\uFE8E\uFEDB 15 \uFECA\uFEF4\uFE91"},
        ShapeCase{"PriceSign", "احصل على $40", false, true,
                  "\u0664\u0660$ \uFEF0\uFEE0\uFECB \uFEDE\uFEBC\uFEA3\uFE8D"},
        // Each line is turned on its own; the break stays where it was.
        ShapeCase{"Lines", "عصير\r\nطازج", false, true, "\uFEAE\uFEF4\uFEBC\uFECB\r\n\uFE9D\uFEAF\uFE8E\uFEC3"},
        // Latin words inside Arabic keep their letter order.
        ShapeCase{"LatinInside", "متجر Quenzo Kiosk", false, true, "Quenzo Kiosk \uFEAE\uFEA0\uFE98\uFEE3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapingWithoutArabic, ComesBackUnchanged) {
    platform::ArabicShaper shaper;
    for (const char* text : {"", "Sell 5 cups", "Звуки 10", "les sons\r\n2", "\xFF\xFE broken"})
        EXPECT_EQ(shaper.Shape(text, false, true), text) << text;
}

}  // namespace
