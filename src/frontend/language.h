// The display language every screen reads, and the one way to get a text in it.
//
//   // a label in the saved language, Arabic shaped (vowel marks dropped, Arabic-Indic digits):
//   label->text = frontend::Localise(engine(), {"Sell", "بيع", "Vendez", "Продай"});
//   // other shaper options where a text needs them:
//   frontend::Localise(engine(), texts, {.keepVowels = true, .arabicDigits = false});
//   // a branch of your own (fonts, layout):
//   if (frontend::SavedLanguage(engine()) == frontend::Language::Arabic) ...
#pragma once
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace frontend {

enum class Language { English, Arabic, French, Russian };

// "ar", "fr" and "ru" select their language; any other code, "en" included, is English.
Language LanguageOf(std::string_view code);
// The language saved under "Language"; English when nothing is saved.
Language SavedLanguage(const eng::Engine& engine);

// How Arabic is shaped. The defaults are the ones the menu and the tutorials use.
struct Shaping {
    bool keepVowels = false;
    bool arabicDigits = true;
};

// Arabic letters joined and in display order through the engine's shaper; any other
// text, or any text when the engine has no shaper, comes back as it is.
std::string ShapeArabic(const eng::Engine& engine, const std::string& text, Shaping shaping = {});

// One text in the four languages.
struct Localised {
    std::string_view en, ar, fr, ru;
};

// The text of the language, unshaped: the language's catalogue (po/) translates `en`, in
// `context` when one is given; without a translation there, the words given here.
std::string Pick(Language language, const Localised& text, std::string_view context = {});
// The text of the saved language, Arabic shaped.
std::string Localise(const eng::Engine& engine, const Localised& text, Shaping shaping = {},
                     std::string_view context = {});

}  // namespace frontend
