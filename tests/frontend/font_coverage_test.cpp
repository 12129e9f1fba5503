// The faces the game draws with have every letter of its texts in the four languages, the
// shaped Arabic included, so no label shows a box.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/arabic_shaper.h"
#include "platform/font_finder.h"

namespace {

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

// The characters a font file provides, as fontconfig indexed them. A private
// configuration, so nothing of fontconfig stays allocated after the test.
struct Charset {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcFontSet* set = nullptr;
    FcCharSet* chars = nullptr;
    explicit Charset(const std::string& file) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, nullptr);
        set = FcFontList(config, pattern, objects);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (set && set->nfont > 0) FcPatternGetCharSet(set->fonts[0], FC_CHARSET, 0, &chars);
    }
    ~Charset() {
        if (set) FcFontSetDestroy(set);
        if (config) FcConfigDestroy(config);
    }
    std::u32string Missing(const std::u32string& text) const {
        std::u32string missing;
        for (char32_t c : text)
            if (c > U' ' && (!chars || !FcCharSetHasChar(chars, c))) missing += c;
        return missing;
    }
};

TEST(FontCoverage, EveryLetterOfTheGamesTextsIsInItsFace) {
    platform::FontFiles files;
    std::string error;
    ASSERT_TRUE(platform::FindFonts(files, error)) << error;
    platform::ArabicShaper shaper;

    const std::vector<std::string> latinAndCyrillic = {
        "Sounds Music les sons La musique Sell 5 cups 40$",
        "Premièrement, nous avons notre ferme, où nous pouvons planter différentes sortes de fruits. D'accord",
        "Звуки Музыка Продай чашек Посади плодов Это меню задач, поможет нам получить больше опыта. ОК",
    };
    const std::vector<std::string> arabic = {"أصوات", "موسيقى", "بيع 5 كاسة", "احصل على $40",
                                             "هدفنا هو بيع الكثير من العصائر الطازجة واللذيذة ،\r\nوجني ثروة ضخمة!"};
    for (const std::string* file : {&files.regular, &files.bold}) {
        Charset face(*file);
        for (const auto& text : latinAndCyrillic)
            EXPECT_TRUE(face.Missing(Decode(text)).empty()) << *file << ": " << text;
    }
    for (const std::string* file : {&files.arabic, &files.arabicBold}) {
        Charset face(*file);
        for (const auto& text : arabic) {
            std::u32string shaped = Decode(shaper.Shape(text, false, true));
            // Latin signs inside an Arabic label come from the Latin face.
            std::erase_if(shaped, [](char32_t c) { return c < 0x80; });
            EXPECT_TRUE(face.Missing(shaped).empty()) << *file << ": " << text;
        }
    }
}

}  // namespace
