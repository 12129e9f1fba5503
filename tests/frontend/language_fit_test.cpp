// Every scene and every panel of it, in each language: no text the catalogue translates is
// left in English, every text fits its box, none is drawn smaller than reads on a phone, and
// no text's letters lie over another text or an icon that is in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/session.h"
#include "engine/draw_list.h"
#include "engine/ui/text.h"
#include "frontend/catalogue.h"
#include "platform/device.h"
#include "platform/sdl_renderer.h"
#include "platform/text_cache.h"
#include "state/keys.h"
#include "support/past_tutorials.h"
#include "support/screen_box.h"
#include "tutorials/tutorial_manager_city.h"
#include "tutorials/tutorial_manager_farm.h"
#include "tutorials/tutorial_manager_store01.h"
#include "tutorials/tutorial_manager_store2.h"

namespace {

// About 12 points on a 6-inch phone held sideways: the smallest text that reads.
constexpr float kReadable = 30;

// In each language, with the normal text size and the larger one.
class LanguageFit : public testsupport::OffscreenScene<::testing::TestWithParam<std::tuple<const char*, bool>>> {
protected:
    const char* code() const { return std::get<0>(GetParam()); }
    frontend::Language language() const { return frontend::LanguageOf(code()); }
    std::map<std::string, std::string> faults;  // what is wrong with a text, and where it was first seen
    bool overlaps = true;                       // whether Check looks for texts over texts and icons

    // Renders the frame and notes each text left in English, overflowing or too small.
    void Check(const std::string& where) {
        ASSERT_TRUE(s.RenderFrame());
        const frontend::Catalogue& catalogue = frontend::CatalogueOf(language());
        for (const auto& t : s.renderer()->drawnTexts()) {
            const std::string shown = "\"" + t.text + "\"";
            if (language() != frontend::Language::English &&
                (catalogue.Translates(t.text) || frontend::TranslateIn(language(), t.text) != t.text))
                faults.emplace(shown + " is English", where);
            if (!t.fits) faults.emplace(shown + " overflows its box", where);
            if (t.size < kReadable)
                faults.emplace(shown + " is drawn at " + std::to_string(static_cast<int>(t.size)) + " px", where);
        }
        if (overlaps) CheckOverlaps(where);
    }
    // Where the letters of each text of the frame lie (the block laid out as the renderer lays
    // it out, a little inside its line height), and every small picture (an icon).
    struct Drawn {
        std::string text;
        testsupport::Box box;
    };
    // What a later picture covers whole is out of sight (a panel or a veil over it).
    void Layout(std::vector<Drawn>& texts, std::vector<testsupport::Box>& icons) {
        eng::DrawList list;
        s.engine().BuildDrawList(list);
        platform::TextCache& cache = s.renderer()->texts();
        auto boxOf = [](const eng::DrawCommand& c) {
            const float w = std::fabs(c.w) / 2, h = std::fabs(c.h) / 2;
            return testsupport::Box{c.cx - w, c.cy - h, c.cx + w, c.cy + h};
        };
        auto covered = [&](size_t at, const testsupport::Box& b) {
            for (size_t k = at + 1; k < list.commands.size(); ++k) {
                const eng::DrawCommand& o = list.commands[k];
                if (o.kind == eng::DrawCommand::Kind::Text || o.color.a < 0.9f || o.rotation != 0) continue;
                const testsupport::Box c = boxOf(o);
                if (c.x0 <= b.x0 && c.y0 <= b.y0 && c.x1 >= b.x1 && c.y1 >= b.y1) return true;
            }
            return false;
        };
        for (size_t at = 0; at < list.commands.size(); ++at) {
            const eng::DrawCommand& c = list.commands[at];
            const float w = std::fabs(c.w), h = std::fabs(c.h);
            if (c.kind == eng::DrawCommand::Kind::Sprite && c.color.a > 0 && std::max(w, h) <= 100 && c.rotation == 0 &&
                !covered(at, boxOf(c)))
                icons.push_back(boxOf(c));
            if (c.kind != eng::DrawCommand::Kind::Text || c.text.empty() || c.color.a <= 0) continue;
            const bool outline = c.outline.a > 0;
            const std::string& full = c.fitText.empty() ? c.text : c.fitText;
            const auto layout =
                cache.Fit(full, std::max(1, static_cast<int>(std::lround(c.fontSize))), w, h, c.bold, outline);
            const auto* e = cache.Get(layout.text, layout.sizePx, c.bold, outline, c.align);
            if (!e) continue;
            const float dw = std::min<float>(e->width, w > 0 ? w : e->width), dh = e->height;
            const float x0 = c.align == eng::TextAlign::Left    ? c.cx - w / 2
                             : c.align == eng::TextAlign::Right ? c.cx + w / 2 - dw
                                                                : c.cx - dw / 2;
            const float inset = layout.sizePx * 0.15f;
            const testsupport::Box ink{x0 + inset, c.cy - dh / 2 + inset, x0 + dw - inset, c.cy + dh / 2 - inset};
            if (!covered(at, ink)) texts.push_back({c.text, ink});
        }
    }
    // No text's letters lie over another text's or over an icon's (by more than a stroke); a
    // picture holding the letters whole is the text's own plate.
    static bool Over(const testsupport::Box& a, const testsupport::Box& b) {
        return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 2 && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 2;
    }
    static bool Holds(const testsupport::Box& plate, const testsupport::Box& b) {
        return plate.x0 <= b.x0 && plate.y0 <= b.y0 && plate.x1 >= b.x1 && plate.y1 >= b.y1;
    }
    void CheckOverlaps(const std::string& where) {
        std::vector<Drawn> texts;
        std::vector<testsupport::Box> icons;
        Layout(texts, icons);
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (Over(texts[i].box, texts[j].box))
                    faults.emplace("\"" + texts[i].text + "\" lies over \"" + texts[j].text + "\"", where);
            for (const testsupport::Box& icon : icons)
                if (Over(texts[i].box, icon) && !Holds(icon, texts[i].box))
                    faults.emplace("\"" + texts[i].text + "\" lies over an icon", where);
        }
    }
    // Each hidden part of the scene that holds a text, shown on its own over the scene.
    void CheckHiddenParts(const std::string& scene) {
        std::vector<eng::GameObject*> hidden;
        for (eng::GameObject* o : s.engine().objects()) {
            if (o->activeSelf() || (o->transform.parent() && !o->transform.parent()->activeInHierarchy())) continue;
            if (o->GetComponentInChildren<eng::Text>() || o->GetComponent<eng::Text>()) hidden.push_back(o);
        }
        for (eng::GameObject* o : hidden) {
            o->SetActive(true);
            s.Wait(0.5f);  // past a popup's pop
            // A price that flies off its button starts over the button's own price.
            overlaps = o->name.rfind("floating", 0) != 0;
            Check(scene + "/" + o->name);
            overlaps = true;
            o->SetActive(false);
        }
    }
    void Open(int scene) {
        ASSERT_TRUE(s.Load(scene));
        s.Wait(0.5f);
        Check("scene " + std::to_string(scene));
        s.Wait(3.2f);
        Check("scene " + std::to_string(scene));
        CheckHiddenParts("scene " + std::to_string(scene));
    }
    // Each text of a tutorial in its panel's label.
    void CheckTutorial(const std::string& panel, const std::string& label, const std::vector<std::string>& texts) {
        eng::GameObject* p = Find(panel);
        auto* text = Find(label)->GetComponent<eng::Text>();
        p->SetActive(true);
        for (const std::string& t : texts) {
            text->text = t;
            Check(panel);
        }
        p->SetActive(false);
    }
};

TEST_P(LanguageFit, EveryScreenIsInTheLanguageAndEveryTextFitsAtAReadableSize) {
    s.prefs().SetString(state::key::Language, code());
    s.device().SetLocale(code());  // the menu takes the device's language again
    s.prefs().SetInt(state::key::LargeText, std::get<1>(GetParam()) ? 1 : 0);
    s.prefs().SetString(state::key::firstSet, "No");
    s.prefs().SetInt(state::key::Level, 9);
    for (int store = 2; store <= 4; ++store) s.prefs().SetInt(state::StoreOwnedKey(store), 1);
    s.prefs().SetInt(state::StockKey(state::Fruit::Orange), 5);
    // The tutorials' texts first, each in its panel.
    ASSERT_TRUE(s.Load(1));
    CheckTutorial("panel", "mainTxt", s.engine().FindObjectOfType<TutorialManagerCity>()->MainTexts);
    ASSERT_TRUE(s.Load(2));
    CheckTutorial("tutorialPanel", "tutorialTxt", s.engine().FindObjectOfType<TutorialManagerFarm>()->MainTexts);
    ASSERT_TRUE(s.Load(3));
    CheckTutorial("tutorialPanel", "tutorialtext", s.engine().FindObjectOfType<TutorialManagerStore01>()->MainTexts);
    ASSERT_TRUE(s.Load(4));
    CheckTutorial("tutorialPanel", "tutorialText", s.engine().FindObjectOfType<TutorialManagerStore2>()->MainTexts);
    // Then every scene in play, with each of its hidden panels.
    testsupport::PastTheTutorials(s.prefs());
    // Every store in play, with fruit of each kind (its out-of-fruit veil is a part checked on its own).
    for (state::Fruit fruit : state::kFruits) s.prefs().SetInt(state::StockKey(fruit), 5);
    for (int scene = 0; scene <= 6; ++scene) Open(scene);
    for (const auto& [fault, where] : faults) ADD_FAILURE() << fault << " (" << where << ")";
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFit,
                         ::testing::Combine(::testing::Values("en", "fr", "ru", "ar"), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_large" : "");
                         });

}  // namespace

namespace {

// A text typing out is drawn at the size of the whole text from its first letter, so it never
// jumps smaller when it is done.
class TypingSize : public testsupport::OffscreenScene<::testing::TestWithParam<const char*>> {};

TEST_P(TypingSize, ATextBeingTypedKeepsTheSizeOfTheWholeText) {
    s.prefs().SetString(state::key::Language, GetParam());
    s.prefs().SetString(state::key::firstSet, "No");
    s.prefs().SetInt(state::StoreOwnedKey(2), 1);
    s.prefs().SetInt(state::StockKey(state::Fruit::Orange), 5);
    ASSERT_TRUE(s.Load(4));
    // A text long enough that the whole of it needs a smaller size than its first words: the
    // second one, typed after the first is read.
    auto* tutorial = s.engine().FindObjectOfType<TutorialManagerStore2>();
    ASSERT_NE(tutorial, nullptr);
    std::string& second = tutorial->MainTexts[1];
    second = second + "\r\n" + second + "\r\n" + second;
    eng::GameObject* button = Find("tutorialButton");
    for (int frame = 0; frame < 60 * 12 && !button->activeInHierarchy(); ++frame) s.Frames(1);
    ASSERT_TRUE(s.Tap("tutorialButton"));
    auto* text = Find("tutorialText")->GetComponent<eng::Text>();
    std::vector<float> sizes;
    for (int frame = 0; frame < 60 * 20 && !button->activeInHierarchy(); ++frame) {
        s.Frames(1);
        if (text->text.empty() || frame % 4 != 0) continue;
        ASSERT_TRUE(s.RenderFrame());
        for (const auto& t : s.renderer()->drawnTexts())
            if (t.text == text->text) sizes.push_back(t.size);
    }
    ASSERT_TRUE(s.RenderFrame());
    for (const auto& t : s.renderer()->drawnTexts())
        if (t.text == text->text) sizes.push_back(t.size);
    ASSERT_GT(sizes.size(), 20u);
    for (size_t i = 0; i < sizes.size(); ++i) ASSERT_EQ(sizes[i], sizes.back()) << "frame " << i << " of typing";
    EXPECT_LT(sizes.back(), 42) << "the whole text is smaller than the label's size";
}

INSTANTIATE_TEST_SUITE_P(Languages, TypingSize, ::testing::Values("en", "fr", "ru", "ar"));

}  // namespace

namespace {

// Large text grows where its box has room around it: the store's price tab and prices are drawn
// larger, in every language, not shrunk back to the normal size by a box that stays as it was.
class LargeTextRoom : public testsupport::OffscreenScene<::testing::TestWithParam<const char*>> {
protected:
    // The size each of `labels` is drawn at, in the first store with its prices shown.
    std::vector<float> DrawnSizes(bool large, const std::vector<std::string>& labels) {
        s.prefs().SetInt(state::key::LargeText, large ? 1 : 0);
        EXPECT_TRUE(s.Load(3));
        s.Wait(1);
        EXPECT_TRUE(s.Tap("pricesTab"));
        s.Wait(1);
        EXPECT_TRUE(s.RenderFrame());
        std::vector<float> out;
        for (const std::string& label : labels) {
            const std::string& shown = Find(label)->GetComponent<eng::Text>()->text;
            float size = 0;
            for (const auto& t : s.renderer()->drawnTexts())
                if (t.text == shown) size = t.size;
            EXPECT_GT(size, 0) << label << " \"" << shown << "\" is drawn";
            out.push_back(size);
        }
        return out;
    }
};

TEST_P(LargeTextRoom, TheStoresPriceTabAndPricesAreDrawnLarger) {
    s.prefs().SetString(state::key::Language, GetParam());
    testsupport::PastTheTutorials(s.prefs());
    const std::vector<std::string> labels = {"pricesTabLabel", "lemonPriceText"};
    const std::vector<float> normal = DrawnSizes(false, labels), large = DrawnSizes(true, labels);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_GT(large[i], normal[i] * 1.15f) << labels[i];
}

INSTANTIATE_TEST_SUITE_P(Languages, LargeTextRoom, ::testing::Values("en", "fr", "ru", "ar"));

}  // namespace
