#include "platform/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <initializer_list>
#include <memory>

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

std::string Lookup(FcConfig* config, const std::string& family, bool bold) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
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
    if (FcStrCmpIgnoreCase(gotFamily, reinterpret_cast<const FcChar8*>(family.c_str())) != 0) return {};
    return reinterpret_cast<const char*>(file);
}

std::string FirstOf(FcConfig* config, std::initializer_list<const char*> families, bool bold) {
    for (const char* f : families) {
        std::string file = Lookup(config, f, bold);
        if (!file.empty()) return file;
    }
    return {};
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
    out.regular = FirstOf(c, {"Noto Sans", "DejaVu Sans"}, false);
    out.bold = FirstOf(c, {"Noto Sans", "DejaVu Sans"}, true);
    out.arabic = FirstOf(c, {"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans"}, false);
    out.arabicBold = FirstOf(c, {"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans"}, true);
    // A missing weight borrows the other one rather than failing.
    if (out.bold.empty()) out.bold = out.regular;
    if (out.regular.empty()) out.regular = out.bold;
    if (out.arabicBold.empty()) out.arabicBold = out.arabic;
    if (out.arabic.empty()) out.arabic = out.arabicBold;
    if (out.regular.empty()) {
        error = "no Latin font found: install fonts-noto-core or fonts-dejavu-core";
        return false;
    }
    if (out.arabic.empty()) {
        error = "no Arabic font found: install fonts-noto-core";
        return false;
    }
    return true;
}

}  // namespace platform
