#include "shown_number.h"

namespace eng {

std::string NumberText(int value, std::string_view suffix) {
    std::string s = std::to_string(value);
    s += suffix;
    return s;
}

std::string FractionText(int value, int of) { return NumberText(value, "/" + NumberText(of)); }

void ShownNumber::Set(int value) {
    value_ = value;
    if (*label_) (*label_)->text = NumberText(value, suffix_);
}

}  // namespace eng
