// Arabic text for a left-to-right renderer, through FriBidi: letters joined into their
// presentation forms (lam-alef ligatures included), each line in display order.
#pragma once
#include <string>

#include "engine/platform.h"

namespace platform {

class ArabicShaper : public eng::TextShaper {
public:
    // Vowel marks are dropped unless keepVowels; arabicDigits writes 0-9 as U+0660-U+0669.
    // Lines ("\r\n", "\n" or "\r") are shaped one by one and keep their breaks.
    std::string Shape(const std::string& utf8, bool keepVowels, bool arabicDigits) const override;
};

}  // namespace platform
