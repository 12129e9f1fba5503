/*
 * Turns the saved language code into a Language, picks the matching text and, for Arabic, passes
 * it through the engine's shaper. Nothing is cached, so a newly saved code takes effect at the
 * next call.
 */
#include "frontend/language.h"

#include "state/keys.h"

namespace frontend {

// The match is exact and case-sensitive: "fr" gives French, but "FR" or "fr-CA" gives English.
Language LanguageOf(std::string_view code) {
    if (code == "ar") return Language::Arabic;
    if (code == "ru") return Language::Russian;
    if (code == "fr") return Language::French;
    return Language::English;
}

Language SavedLanguage(const eng::Engine& engine) {
    if (!engine.prefs) return Language::English;
    return LanguageOf(engine.prefs->GetString(state::key::Language, "en"));
}

std::string ShapeArabic(const eng::Engine& engine, const std::string& text, Shaping shaping) {
    if (!engine.shaper) return text;
    return engine.shaper->Shape(text, shaping.keepVowels, shaping.arabicDigits);
}

std::string_view Pick(Language language, const Localised& text) {
    switch (language) {
        case Language::Arabic: return text.ar;
        case Language::French: return text.fr;
        case Language::Russian: return text.ru;
        case Language::English: break;
    }
    return text.en;
}

std::string Localise(const eng::Engine& engine, const Localised& text, Shaping shaping) {
    const Language language = SavedLanguage(engine);
    // Pick returns a view into the caller's text; the copy gives the result its own storage.
    std::string chosen(Pick(language, text));
    return language == Language::Arabic ? ShapeArabic(engine, chosen, shaping) : chosen;
}

}  // namespace frontend
