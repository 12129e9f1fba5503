// The display language every screen reads; frontend::Translate (catalogue.h) gives a text in it.
//
//   // a label in the saved language, from its catalogue (po/), Arabic shaped (vowel marks
//   // dropped, Arabic-Indic digits); the English text is the msgid:
//   label->text = frontend::Translate(engine(), "Tasks");
//   // other shaper options, or the catalogue's context, where a text needs them:
//   frontend::Translate(engine(), "Sell", {.keepVowels = true, .arabicDigits = false}, "task");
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

}  // namespace frontend
