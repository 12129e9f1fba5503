/*
 * Parses compiled gettext catalogues into maps and translates texts through them. CatalogueOf
 * parses the built-in catalogues once, TranslateIn looks a text up and falls back to a number
 * pattern and then to English, and Translate and TranslateLabels add the saved language and Arabic
 * shaping. Shaping comes last because lookups need the plain msgid and the shaper works on the
 * finished text.
 */
#include "frontend/catalogue.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "engine/ui/text.h"

namespace frontend {

// The bytes of the compiled catalogues (generated at build time from po/*.po).
std::string_view CompiledCatalogue(std::string_view code);

namespace {

constexpr uint32_t kMagic = 0x950412de;

std::optional<uint32_t> Word(std::string_view mo, size_t at, bool swap) {
    // Copied with memcpy since the offset may not be aligned for a uint32_t.
    if (at + 4 > mo.size()) return std::nullopt;
    uint32_t v;
    std::memcpy(&v, mo.data() + at, 4);
    if (swap) v = __builtin_bswap32(v);
    return v;
}

// A string of the table at `table`, entry `i`: its length and offset, checked against the file.
std::optional<std::string_view> Entry(std::string_view mo, uint32_t table, uint32_t i, bool swap) {
    // The 8ull makes the sum 64 bits wide, so a huge index cannot wrap round to a valid offset.
    auto length = Word(mo, table + 8ull * i, swap), offset = Word(mo, table + 8ull * i + 4, swap);
    // The offset is checked first so the subtraction cannot underflow, and no 32-bit sum can wrap.
    // In a 100-byte file, offset 90 with length 20 fails because only 10 bytes remain.
    if (!length || !offset || *offset > mo.size() || *length > mo.size() - *offset) return std::nullopt;
    return mo.substr(*offset, *length);
}

// Arabic is shaped line by line, so the lines keep their order.
std::string ShapedLines(const eng::Engine& engine, const std::string& text, Shaping shaping) {
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t end = text.find_first_of("\r\n", at);
        out += ShapeArabic(engine, text.substr(at, end == std::string::npos ? end : end - at), shaping);
        if (end == std::string::npos) break;
        size_t next = end + 1;
        // A "\r\n" pair counts as one break: in "a\r\nb" the break is at 1, both characters are
        // copied and the next line starts at 3.
        if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        out.append(text, end, next - end);
        at = next;
    }
    return out;
}

}  // namespace

bool Catalogue::Load(std::string_view mo) {
    entries_.clear();
    auto magic = Word(mo, 0, false);
    if (!magic) return false;
    // A magic number that matches only when byte-swapped means the file has the other byte order,
    // so every later word is swapped too.
    const bool swap = *magic != kMagic;
    if (swap && __builtin_bswap32(*magic) != kMagic) return false;
    auto count = Word(mo, 8, swap), originals = Word(mo, 12, swap), translations = Word(mo, 16, swap);
    if (!count || !originals || !translations) return false;
    for (uint32_t i = 0; i < *count; ++i) {
        auto id = Entry(mo, *originals, i, swap), text = Entry(mo, *translations, i, swap);
        if (!id || !text) {
            // Drops the entries read so far, so a damaged file never leaves a partial catalogue.
            entries_.clear();
            return false;
        }
        if (id->empty()) continue;  // the header
        // A plural entry holds its forms one after the other; the first serves here.
        entries_.emplace(std::string(id->substr(0, id->find('\0'))), std::string(text->substr(0, text->find('\0'))));
    }
    return true;
}

std::optional<std::string_view> Catalogue::Find(std::string_view msgid, std::string_view context) const {
    // A context entry is keyed as context, '\4', msgid. When there is none, the plain msgid is
    // tried. The returned view points into entries_ and lasts until the next Load.
    if (!context.empty()) {
        std::string key(context);
        key += '\4';
        key += msgid;
        if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    }
    if (auto it = entries_.find(msgid); it != entries_.end()) return it->second;
    return std::nullopt;
}

bool Catalogue::Translates(std::string_view text) const {
    for (const auto& [key, translation] : entries_) {
        const size_t cut = key.find('\4');
        const std::string_view id =
            cut == std::string::npos ? std::string_view(key) : std::string_view(key).substr(cut + 1);
        if (id == text && translation != text) return true;
    }
    return false;
}

const Catalogue& CatalogueOf(Language language) {
    static const auto load = [](std::string_view code) {
        Catalogue c;
        c.Load(CompiledCatalogue(code));
        return c;
    };
    // Built on the first call and kept for the whole run, so returned references stay valid. A
    // catalogue that fails to load is empty, which leaves its texts in English.
    static const Catalogue english, arabic = load("ar"), french = load("fr"), russian = load("ru");
    switch (language) {
        case Language::Arabic:
            return arabic;
        case Language::French:
            return french;
        case Language::Russian:
            return russian;
        case Language::English:
            break;
    }
    return english;
}

std::string TranslateIn(Language language, std::string_view english, std::string_view context) {
    const Catalogue& c = CatalogueOf(language);
    if (auto t = c.Find(english, context)) return std::string(*t);
    // One number in the text: its "%d" form.
    const size_t digit = english.find_first_of("0123456789");
    if (digit != std::string_view::npos) {
        size_t end = digit;
        while (end < english.size() && std::isdigit(static_cast<unsigned char>(english[end]))) ++end;
        std::string pattern(english.substr(0, digit));
        pattern += "%d";
        pattern += english.substr(end);
        // Only a single run of digits qualifies: "Level 6" becomes "Level %d", but "Page 3 of 10"
        // gives "Page %d of 10", which still holds digits and stays English.
        if (pattern.find_first_of("0123456789") == std::string::npos) {
            if (auto t = c.Find(pattern, context); t && t->find("%d") != std::string_view::npos) {
                std::string out(*t);
                // Puts back the original digits as text, so leading zeros survive.
                out.replace(out.find("%d"), 2, english.substr(digit, end - digit));
                return out;
            }
        }
    }
    return std::string(english);
}

std::string Translate(const eng::Engine& engine, std::string_view english, Shaping shaping, std::string_view context) {
    const Language language = SavedLanguage(engine);
    std::string out = TranslateIn(language, english, context);
    return language == Language::Arabic ? ShapedLines(engine, out, shaping) : out;
}

void TranslateLabels(eng::Engine& engine) {
    const Language language = SavedLanguage(engine);
    if (language == Language::English) return;
    for (eng::GameObject* o : engine.objects())
        for (auto& component : o->components())
            if (auto* t = dynamic_cast<eng::Text*>(component.get()); t && !t->text.empty()) {
                std::string translated = TranslateIn(language, t->text);
                // Text without a translation is left alone and is not passed to the shaper.
                if (translated == t->text) continue;
                t->text = language == Language::Arabic ? ShapedLines(engine, translated, {}) : translated;
            }
}

}  // namespace frontend
