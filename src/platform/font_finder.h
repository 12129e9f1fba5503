// Locates the font files the game draws text with, through fontconfig.
#pragma once
#include <string>

namespace platform {

struct FontFiles {
    std::string regular;  // Latin and Cyrillic
    std::string bold;
    std::string arabic;  // Arabic presentation forms
    std::string arabicBold;
};

// Prefers Noto Sans and Noto Naskh Arabic, falls back to DejaVu Sans (which also has
// Arabic presentation forms). False with a reason when no usable face is installed.
bool FindFonts(FontFiles& out, std::string& error);

// The file of the installed face whose family is exactly `family`; empty when there is
// none (fontconfig would otherwise hand back its nearest substitute).
std::string FindFontFile(const std::string& family, bool bold);

}  // namespace platform
