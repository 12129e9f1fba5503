// Every tutorial text as drawn in each language: its ink stays inside the panel's label
// and its letters stay readable, long lines included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "platform/png_image.h"
#include "state/keys.h"
#include "support/screen_box.h"
#include "tutorials/tutorial_manager_city.h"
#include "tutorials/tutorial_manager_farm.h"
#include "tutorials/tutorial_manager_store01.h"
#include "tutorials/tutorial_manager_store2.h"

namespace {

using testsupport::Ink;

class TutorialTexts : public testsupport::OffscreenScene<::testing::TestWithParam<const char*>> {
protected:
    // Where the frame changes when the label shows `text` instead of nothing.
    Ink InkOf(eng::Text* label, const std::string& text) {
        label->text.clear();
        const platform::RgbaImage without = Shot();
        label->text = text;
        const platform::RgbaImage with = Shot();
        return testsupport::Changed(with, without);
    }
    void ExpectFits(const std::string& panel, const std::string& label, const std::vector<std::string>& texts) {
        s.Find(panel)->SetActive(true);
        auto* text = s.Find(label)->GetComponent<eng::Text>();
        auto r = s.engine().ScreenRectOf(text->gameObject);
        for (const std::string& t : texts) {
            if (t.empty()) continue;
            SCOPED_TRACE(t);
            const Ink ink = InkOf(text, t);
            EXPECT_GT(ink.count, 300) << "drawn";
            EXPECT_GE(ink.minX, r.cx - r.w / 2 - 1);
            EXPECT_LE(ink.maxX, r.cx + r.w / 2 + 1);
            EXPECT_GE(ink.minY, r.cy - r.h / 2 - 1);
            EXPECT_LE(ink.maxY, r.cy + r.h / 2 + 1);
            // Readable: a line of text at least as tall as small print on the canvas.
            const int lines = 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
            EXPECT_GE((ink.maxY - ink.minY) / lines, 14) << "squeezed to fit";
        }
    }
};

TEST_P(TutorialTexts, FitTheirPanelInEveryLanguage) {
    ASSERT_TRUE(s.device().SetLocale(GetParam()));
    ASSERT_TRUE(s.Load(0));  // the menu saves the language
    auto& p = s.prefs();
    p.SetString(state::key::firstSet, "No");
    p.SetInt(state::StoreOwnedKey(2), 1);
    p.SetInt(state::StockKey(state::Fruit::Orange), 5);
    ASSERT_TRUE(s.Load(1));
    s.Wait(3.2f);
    ExpectFits("panel", "mainTxt", s.engine().FindObjectOfType<TutorialManagerCity>()->MainTexts);
    ASSERT_TRUE(s.Load(2));
    ExpectFits("tutorialPanel", "tutorialTxt", s.engine().FindObjectOfType<TutorialManagerFarm>()->MainTexts);
    ASSERT_TRUE(s.Load(3));
    ExpectFits("tutorialPanel", "tutorialtext", s.engine().FindObjectOfType<TutorialManagerStore01>()->MainTexts);
    ASSERT_TRUE(s.Load(4));
    ExpectFits("tutorialPanel", "tutorialText", s.engine().FindObjectOfType<TutorialManagerStore2>()->MainTexts);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialTexts, ::testing::Values("en", "ar", "fr", "ru"));

}  // namespace
