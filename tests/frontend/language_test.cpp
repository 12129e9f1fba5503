// The language contract every screen reads: the saved code to a language, and texts picked
// and shaped for it.
#include "frontend/language.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "frontend/catalogue.h"
#include "platform/arabic_shaper.h"
#include "state/keys.h"

namespace {

using frontend::Language;

TEST(LanguageOf, RecognisesThreeCodesAndEndsInEnglish) {
    // Codes match exactly, case included, so "AR" and "fr ca" end in English and not in Arabic or
    // French, as does "de", a real code without texts of its own.
    const std::pair<const char*, Language> cases[] = {
        {"ar", Language::Arabic},  {"fr", Language::French},     {"ru", Language::Russian},
        {"en", Language::English}, {"de", Language::English},    {"", Language::English},
        {"AR", Language::English}, {"fr ca", Language::English}, {"Error", Language::English},
    };
    for (const auto& [code, language] : cases) EXPECT_EQ(frontend::LanguageOf(code), language) << code;
}

struct Localising : ::testing::Test {
    eng::MemoryStore prefs;
    platform::ArabicShaper shaper;
    eng::Engine engine;
    void SetUp() override {
        engine.prefs = &prefs;
        engine.shaper = &shaper;
    }
};

// The catalogue of the saved language gives the text, a number kept in its place, and
// Arabic comes shaped with the options asked for.
TEST_F(Localising, GivesTheSavedLanguagesTextWithArabicShaped) {
    const std::pair<const char*, std::string> cases[] = {
        {"en", "Level 5"},
        {"fr", "Niveau 5"},
        {"ru", "Уровень 5"},
        {"it", "Level 5"},
        {"ar", shaper.Shape("المستوى 5", false, true)},
    };
    for (const auto& [code, text] : cases) {
        prefs.SetString(state::key::Language, code);
        EXPECT_EQ(frontend::Translate(engine, "Level 5"), text) << code;
    }
    EXPECT_NE(shaper.Shape("المستوى 5", false, true), "المستوى 5");
    EXPECT_EQ(frontend::Translate(engine, "Level 5", {.keepVowels = false, .arabicDigits = false}),
              shaper.Shape("المستوى 5", false, false));
    // A context picks the catalogue's entry for that place.
    EXPECT_EQ(frontend::Translate(engine, "Sell", {}, "task"), shaper.Shape("كاسة", false, true));
    prefs.SetString(state::key::Language, "fr");
    EXPECT_EQ(frontend::Translate(engine, "Sell", {}, "task"), "Vendez");
}

TEST_F(Localising, NothingSavedIsEnglishAndNoShaperShowsTheTextAsItIs) {
    EXPECT_EQ(frontend::SavedLanguage(engine), Language::English);
    EXPECT_EQ(frontend::Translate(engine, "Level 5"), "Level 5");
    prefs.SetString(state::key::Language, "ar");
    engine.shaper = nullptr;
    EXPECT_EQ(frontend::Translate(engine, "Level 5"), "المستوى 5");
}

}  // namespace
