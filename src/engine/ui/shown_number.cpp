#include "shown_number.h"

namespace eng {

std::string NumberText(int value, std::string_view suffix) {
    std::string s = std::to_string(value);
    s += suffix;
    return s;
}

std::string FractionText(int value, int of) { return NumberText(value, "/" + NumberText(of)); }

void ShownNumber::Follow(KeyValueStore& store, const std::string& key, std::function<int()> read) {
    Set(read());
    watch_ = store.OnChange(key, [this, read = std::move(read)] { Set(read()); });
}

void ShownNumber::Set(int value) {
    value_ = value;
    if (*label_) (*label_)->text = NumberText(value, suffix_);
}

}  // namespace eng
