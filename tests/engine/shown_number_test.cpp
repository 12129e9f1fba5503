#include "engine/ui/shown_number.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ShownNumberTest, ANumberIsShownInOneFormat) {
    struct Case {
        int value;
        const char* suffix;
        const char* text;
    };
    const Case cases[] = {
        {0, "", "0"}, {40, "$", "40$"}, {3, " $", "3 $"}, {-7, "", "-7"}, {INT_MAX, "", "2147483647"}};
    for (const Case& c : cases) EXPECT_EQ(eng::NumberText(c.value, c.suffix), c.text) << c.value;
}

TEST(ShownNumberTest, ACountOutOfAWholeIsShownInTheSameFormat) {
    struct Case {
        int value;
        int of;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, "0/10"}, {25, 25, "25/25"}, {-3, 7, "-3/7"}, {INT_MAX, INT_MAX, "2147483647/2147483647"}};
    for (const Case& c : cases) EXPECT_EQ(eng::FractionText(c.value, c.of), c.text) << c.value << " of " << c.of;
}

// A component's label field, wired by its scene at any time.
struct Holder {
    eng::Text* label = nullptr;
    eng::ShownNumber shown{label, "$"};
};

TEST(ShownNumberTest, ItShowsInWhateverLabelItsFieldHoldsAndKeepsTheNumberItself) {
    Holder h;
    h.shown.Set(12);  // no label yet: nothing to write, the number is kept
    EXPECT_EQ(h.shown.value(), 12);

    eng::Text first, second;
    first.text = "placeholder";
    h.label = &first;
    h.shown.Set(12);
    EXPECT_EQ(first.text, "12$");

    h.label = &second;
    h.shown.Set(5);
    EXPECT_EQ(second.text, "5$");
    EXPECT_EQ(first.text, "12$") << "a label it no longer shows in keeps its text";

    // Someone writing into the label changes nothing of the number.
    second.text = "999";
    EXPECT_EQ(h.shown.value(), 5);
}

}  // namespace
