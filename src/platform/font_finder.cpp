/*
 * Finds font files by asking fontconfig for a match and then checking the answer, since a match
 * alone proves neither the family nor the letters. FindFonts fills four slots through FirstOf,
 * which tries the preferred families with Lookup and then any covering face with AnyCovering; a
 * weight still empty borrows its partner. FindFontFile makes a single Lookup with no letter test.
 * An empty string means not found throughout.
 */
#include "platform/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <initializer_list>
#include <memory>
#include <span>

namespace platform {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// A private configuration, destroyed after the lookup, so nothing stays allocated.
ConfigPtr LoadConfig() { return ConfigPtr(FcInitLoadConfigAndFonts()); }

struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* f) const { FcFontSetDestroy(f); }
};
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

CharSetPtr CharSetOf(std::span<const char32_t> codePoints) {
    CharSetPtr set(FcCharSetCreate());
    if (set)
        for (char32_t c : codePoints) FcCharSetAddChar(set.get(), c);
    return set;
}

bool Covers(FcPattern* face, const FcCharSet* needed) {
    // No set means no requirement, which is how FindFontFile accepts a face by family alone.
    if (!needed) return true;
    FcCharSet* has = nullptr;
    // The returned set still belongs to the face, so it is not destroyed here. A face without a
    // charset counts as not covering.
    return FcPatternGetCharSet(face, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetIsSubset(needed, has);
}

std::string FileOf(FcPattern* face) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(file);
}

// Weight is only a preference: family and letters are checked after the match but the weight is
// not, so a family with no bold face can answer a bold request with its regular file.
std::string Lookup(FcConfig* config, const std::string& family, bool bold, const FcCharSet* needed = nullptr) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must come before the match: the first applies the configuration's rules
    // and aliases, the second fills in properties still unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch) return {};

    FcChar8* gotFamily = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &gotFamily) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    // With Noto Sans asked for and only DejaVu Sans installed, the match is DejaVu Sans; it is
    // refused here so that FirstOf moves on to its next family. Case is ignored.
    if (FcStrCmpIgnoreCase(gotFamily, reinterpret_cast<const FcChar8*>(family.c_str())) != 0) return {};
    if (!Covers(match.get(), needed)) return {};
    // Copied into a string because fontconfig's pointer lives only as long as the matched pattern.
    return reinterpret_cast<const char*>(file);
}

// Any installed face with every needed character, the wanted weight first.
std::string AnyCovering(FcConfig* config, const FcCharSet* needed, bool bold) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern || !needed) return {};
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, const_cast<FcCharSet*>(needed));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming drops faces that add no letters beyond those before
    // them, so if two earlier faces shared the needed letters between them, the one face holding
    // all of them could vanish from the list.
    FontSetPtr sorted(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) return {};
    for (int i = 0; i < sorted->nfont; ++i)
        if (Covers(sorted->fonts[i], needed)) return FileOf(sorted->fonts[i]);
    return {};
}

// The first preferred family that has every needed character, else any face that has them.
std::string FirstOf(FcConfig* config, std::initializer_list<const char*> families, bool bold,
                    std::span<const char32_t> needed) {
    CharSetPtr set = CharSetOf(needed);
    for (const char* f : families) {
        std::string file = Lookup(config, f, bold, set.get());
        if (!file.empty()) return file;
    }
    return AnyCovering(config, set.get(), bold);
}

}  // namespace

std::string FindFontFile(const std::string& family, bool bold) {
    ConfigPtr config = LoadConfig();
    if (!config) return {};
    return Lookup(config.get(), family, bold);
}

bool FindFonts(FontFiles& out, std::string& error) {
    ConfigPtr config = LoadConfig();
    if (!config) {
        error = "fontconfig could not load its configuration";
        return false;
    }
    FcConfig* c = config.get();
    out.regular = FirstOf(c, {"Noto Sans", "DejaVu Sans"}, false, kLatinAndCyrillic);
    out.bold = FirstOf(c, {"Noto Sans", "DejaVu Sans"}, true, kLatinAndCyrillic);
    out.arabic = FirstOf(c, {"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans"}, false, kArabicForms);
    out.arabicBold = FirstOf(c, {"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans"}, true, kArabicForms);
    // A missing weight borrows the other one rather than failing.
    if (out.bold.empty()) out.bold = out.regular;
    if (out.regular.empty()) out.regular = out.bold;
    if (out.arabicBold.empty()) out.arabicBold = out.arabic;
    if (out.arabic.empty()) out.arabic = out.arabicBold;
    // After the borrowing, an empty regular means both weights were missing, so one test covers
    // the pair.
    if (out.regular.empty()) {
        error = "no font with Latin and Cyrillic letters found: install fonts-noto-core or fonts-dejavu-core";
        return false;
    }
    if (out.arabic.empty()) {
        error = "no font with the Arabic presentation forms found: install fonts-noto-core";
        return false;
    }
    return true;
}

}  // namespace platform
