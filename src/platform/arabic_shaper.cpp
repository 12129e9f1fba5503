/*
 * Converts UTF-8 to code points, applies the vowel and digit options, then shapes and reorders
 * each line through FriBidi before encoding it again. Text without a character from the Arabic
 * blocks skips all of this. Both options are applied first, so that joining and ordering see the
 * final characters.
 */
#include "platform/arabic_shaper.h"

#include <fribidi/fribidi.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

using Text32 = std::vector<FriBidiChar>;

Text32 Decode(const std::string& utf8) {
    // A code point takes at least one byte, so the byte count is always enough room: six bytes of
    // Arabic letters decode to three entries.
    Text32 out(utf8.size() + 1);
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                         static_cast<FriBidiStrIndex>(utf8.size()), out.data());
    out.resize(std::max<FriBidiStrIndex>(n, 0));
    return out;
}

std::string Encode(const Text32& text) {
    if (text.empty()) return {};
    // UTF-8 needs at most four bytes per code point, plus one for the terminator FriBidi writes.
    std::string out(text.size() * 4 + 1, '\0');
    const FriBidiStrIndex n = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                         static_cast<FriBidiStrIndex>(text.size()), out.data());
    out.resize(std::max<FriBidiStrIndex>(n, 0));
    return out;
}

// Presentation forms count as well as plain letters, and so do Arabic digits and punctuation. The
// last range stops before U+FEFF, the byte order mark.
bool IsArabicLetterBlock(FriBidiChar c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// Harakat, shadda, sukun, the dagger alef and the Quranic annotation marks.
bool IsVowelMark(FriBidiChar c) {
    // The gaps are deliberate limits: U+06DD, U+06DE, U+06E5, U+06E6 and U+06E9 are kept. Letters
    // with a built-in hamza, such as U+0623, lie outside the ranges and stay too.
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED) ||
           (c >= 0x08D3 && c <= 0x08FF);
}

bool IsLineBreak(FriBidiChar c) { return c == '\r' || c == '\n'; }

// One line: bidi levels, Arabic joining and shaping, then the visual order.
void ShapeLine(Text32& line) {
    if (line.empty()) return;
    const auto len = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());
    fribidi_get_bidi_types(line.data(), len, types.data());
    fribidi_get_bracket_types(line.data(), len, types.data(), brackets.data());
    // A neutral base lets the first strongly directional character decide the line's direction.
    // The call below writes the result back into base, which the reordering then uses.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) return;
    fribidi_get_joining_types(line.data(), len, joining.data());
    // Joining needs the levels computed above and turns the joining types into the forms that
    // fribidi_shape reads.
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), line.data());
    if (!fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), line.data(), nullptr)) return;
    // A ligature leaves a filler where its second letter was.
    std::erase(line, static_cast<FriBidiChar>(FRIBIDI_CHAR_FILL));
}

}  // namespace

std::string ArabicShaper::Shape(const std::string& utf8, bool keepVowels, bool arabicDigits) const {
    Text32 text = Decode(utf8);
    // The original string is returned, so the digits in "Level 5" stay as they are even with
    // arabicDigits set.
    if (std::none_of(text.begin(), text.end(), IsArabicLetterBlock)) return utf8;
    if (!keepVowels) std::erase_if(text, IsVowelMark);
    if (arabicDigits)
        for (FriBidiChar& c : text)
            if (c >= '0' && c <= '9') c = 0x0660 + (c - '0');

    Text32 out;
    out.reserve(text.size());
    // The end test sits inside the loop so that the last line is handled even when empty. For
    // "x\n" the second pass shapes an empty line and then stops.
    for (size_t i = 0;;) {
        size_t end = i;
        while (end < text.size() && !IsLineBreak(text[end])) ++end;
        Text32 line(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end));
        ShapeLine(line);
        out.insert(out.end(), line.begin(), line.end());
        if (end == text.size()) break;
        out.push_back(text[end]);
        // The pair is copied as one break; otherwise the "\n" would count as a further, empty
        // line.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') out.push_back(text[++end]);
        i = end + 1;
    }
    return Encode(out);
}

}  // namespace platform
