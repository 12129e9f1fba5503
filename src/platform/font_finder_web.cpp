// The browser build has no fontconfig: the faces are packed with the game under /fonts.
#include <sys/stat.h>

#include <string>

#include "platform/font_finder.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The packed file of a family, as scripts/web.sh names it: spaces removed, then
// "-Regular.ttf" or "-Bold.ttf".
std::string Packed(const std::string& family, bool bold) {
    std::string name;
    for (char c : family)
        if (c != ' ') name += c;
    std::string path = "/fonts/" + name + (bold ? "-Bold.ttf" : "-Regular.ttf");
    return Exists(path) ? path : std::string();
}

std::string FirstOf(std::initializer_list<const char*> families, bool bold) {
    for (const char* f : families)
        if (std::string file = Packed(f, bold); !file.empty()) return file;
    return {};
}

}  // namespace

std::string FindFontFile(const std::string& family, bool bold) { return Packed(family, bold); }

bool FindFonts(FontFiles& out, std::string& error) {
    out.regular = FirstOf({"Noto Sans", "DejaVu Sans"}, false);
    out.bold = FirstOf({"Noto Sans", "DejaVu Sans"}, true);
    out.arabic = FirstOf({"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans"}, false);
    out.arabicBold = FirstOf({"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans"}, true);
    if (out.bold.empty()) out.bold = out.regular;
    if (out.regular.empty()) out.regular = out.bold;
    if (out.arabicBold.empty()) out.arabicBold = out.arabic;
    if (out.arabic.empty()) out.arabic = out.arabicBold;
    if (out.regular.empty() || out.arabic.empty()) {
        error = "the packed fonts are missing from /fonts";
        return false;
    }
    return true;
}

}  // namespace platform
