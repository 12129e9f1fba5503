/*
 * Set is the one path by which a number reaches the label: Follow's first read, its watch callback
 * and Refresh all end there.
 */
#include "shown_number.h"

#include <utility>

namespace eng {

std::string NumberText(int value, std::string_view suffix) {
    std::string s = std::to_string(value);
    s += suffix;
    return s;
}

std::string FractionText(int value, int of) { return NumberText(value, "/" + NumberText(of)); }

void ShownNumber::Follow(KeyValueStore& store, const std::string& key, std::function<int()> read) {
    read_ = std::move(read);
    later_ = false;
    Set(read_());
    watch_ = store.OnChange(key, [this] {
        // Tests and clears the flag in one go, so a single change is skipped and the one after it
        // shows.
        if (std::exchange(later_, false)) return;
        Set(read_());
    });
}

void ShownNumber::Refresh() {
    later_ = false;
    if (read_) Set(read_());
}

void ShownNumber::Set(int value) {
    value_ = value;
    if (*label_) (*label_)->text = NumberText(value, suffix_);
}

}  // namespace eng
