// The translations: one gettext catalogue per language (po/<code>.po, compiled by msgfmt
// at build time and built into the game), read with a small .mo reader.
//
//   frontend::Translate(engine, "Store unlocked!")       // in the saved language, Arabic shaped
//   frontend::TranslateLabels(engine)                     // every label of the scene just built
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "frontend/language.h"

namespace frontend {

class Catalogue {
public:
    // Reads a compiled catalogue; false (and an empty catalogue) when the bytes are not one.
    bool Load(std::string_view mo);
    // The translation of `msgid` (in `context`, when the catalogue has one for it); none
    // when the catalogue has no translation.
    std::optional<std::string_view> Find(std::string_view msgid, std::string_view context = {}) const;
    size_t size() const { return entries_.size(); }
    // True when `text` is a msgid of the catalogue (in any context) translated differently.
    bool Translates(std::string_view text) const;

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

// The built-in catalogue of a language; English has an empty one (its texts are the msgids).
const Catalogue& CatalogueOf(Language language);

// `english` in `language`, unshaped: the catalogue's translation, or a number in the text
// put into the catalogue's "%d" form ("Level 6" through "Level %d"); English when the
// catalogue has neither.
std::string TranslateIn(Language language, std::string_view english, std::string_view context = {});
// The same in the saved language, Arabic shaped line by line.
std::string Translate(const eng::Engine& engine, std::string_view english, Shaping shaping = {},
                      std::string_view context = {});
// Every label of the scene now loaded whose text the catalogue knows, in the saved language.
void TranslateLabels(eng::Engine& engine);

}  // namespace frontend
