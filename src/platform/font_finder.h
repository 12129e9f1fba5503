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

// Letters a face must have to serve, so no label shows a box: the game's Latin (French
// accents and the signs of prices included) and Cyrillic letters, and the joined Arabic
// letters the shaper hands out with their Arabic-Indic digits.
inline constexpr char32_t kLatinAndCyrillic[] = {U'A', U'z', U'0', U'9', U'$', U'%', U'!', U'é', U'è',
                                                 U'ç', U'à', U'É', U'Ж', U'й', U'ы', U'Ё', U'щ'};
inline constexpr char32_t kArabicForms[] = {0xFE8D, 0xFE8E, 0xFE91, 0xFEB3, 0xFEE3, 0xFEEE, 0xFEF0,
                                            0xFEF4, 0xFEFB, 0xFEFC, 0xFE83, 0x0660, 0x0669, 0x060C};

// Prefers Noto Sans and Noto Naskh Arabic, falls back to DejaVu Sans (which also has
// Arabic presentation forms), then to any installed face with the letters; a face is
// taken only when it has all of them. False with a reason when none has.
bool FindFonts(FontFiles& out, std::string& error);

// The file of the installed face whose family is exactly `family`; empty when there is
// none (fontconfig would otherwise hand back its nearest substitute).
std::string FindFontFile(const std::string& family, bool bold);

}  // namespace platform
