/*
 * Turns the saved language code into a Language and hands Arabic text to the engine's shaper.
 */
#include "frontend/language.h"

#include "state/keys.h"

namespace frontend {

Language LanguageOf(std::string_view code) {
    // Codes must match exactly: a regional form such as "fr-CA" gives English.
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

}  // namespace frontend
