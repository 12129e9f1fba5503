// The language contract every screen reads: the saved code to a language, and texts picked
// and shaped for it.
#include "frontend/language.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "platform/arabic_shaper.h"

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
    // The engine gets plain pointers to the store and the shaper. Declared before it, they are
    // destroyed after it.
    eng::MemoryStore prefs;
    platform::ArabicShaper shaper;
    eng::Engine engine;
    const frontend::Localised sell{"Sell 5", "بيع 5", "Vendez 5", "Продай 5"};
    void SetUp() override {
        engine.prefs = &prefs;
        engine.shaper = &shaper;
    }
};

TEST_F(Localising, GivesTheSavedLanguagesTextWithArabicShaped) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Sell 5"}, {"fr", "Vendez 5"}, {"ru", "Продай 5"}, {"it", "Sell 5"}, {"ar", "\u0665 \uFECA\uFEF4\uFE91"},
    };
    for (const auto& [code, text] : cases) {
        prefs.SetString("Language", code);
        EXPECT_EQ(frontend::Localise(engine, sell), text) << code;
    }
    // The loop's last case leaves "ar" saved and this call relies on it, so the Arabic row has to
    // stay last. With arabicDigits off the 5 keeps its Western form.
    EXPECT_EQ(frontend::Localise(engine, sell, {.keepVowels = false, .arabicDigits = false}), "5 \uFECA\uFEF4\uFE91");
}

TEST_F(Localising, NothingSavedIsEnglishAndNoShaperShowsTheTextAsItIs) {
    EXPECT_EQ(frontend::SavedLanguage(engine), Language::English);
    EXPECT_EQ(frontend::Localise(engine, sell), "Sell 5");
    prefs.SetString("Language", "ar");
    // A null shaper is allowed: the Arabic text then comes back in its typed order.
    engine.shaper = nullptr;
    EXPECT_EQ(frontend::Localise(engine, sell), "بيع 5");
}

}  // namespace
