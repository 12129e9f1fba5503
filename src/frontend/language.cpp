#include "frontend/language.h"

#include "frontend/catalogue.h"
#include "state/keys.h"

namespace frontend {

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

std::string Pick(Language language, const Localised& text, std::string_view context) {
    if (language != Language::English && !text.en.empty())
        if (auto t = CatalogueOf(language).Find(text.en, context)) return std::string(*t);
    switch (language) {
        case Language::Arabic:
            return std::string(text.ar);
        case Language::French:
            return std::string(text.fr);
        case Language::Russian:
            return std::string(text.ru);
        case Language::English: break;
    }
    return std::string(text.en);
}

std::string Localise(const eng::Engine& engine, const Localised& text, Shaping shaping, std::string_view context) {
    const Language language = SavedLanguage(engine);
    std::string chosen = Pick(language, text, context);
    return language == Language::Arabic ? ShapeArabic(engine, chosen, shaping) : chosen;
}

}  // namespace frontend
