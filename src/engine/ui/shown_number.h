// A whole number that a label shows.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "../prefs.h"
#include "text.h"

namespace eng {

// The label's text is written only from the number, in one format, so nothing ever reads a
// number back out of a text: who needs the amount asks the number. Whoever changes the
// amount tells it, and the label shows it at once; a number kept as a saved value follows
// its key instead, so every writer of the key is heard. It follows a component's label
// field, so it shows in whatever label the scene wires there (nowhere while the field is null).
class ShownNumber {
public:
    explicit ShownNumber(Text* const& label, std::string suffix = {}) : label_(&label), suffix_(std::move(suffix)) {}
    ShownNumber(const ShownNumber&) = delete;
    ShownNumber& operator=(const ShownNumber&) = delete;

    void Set(int value);
    int value() const { return value_; }
    // Shows what `read` gives now and again after each change of `key` in `store`, until
    // it follows another key or is gone.
    void Follow(KeyValueStore& store, const std::string& key, std::function<int()> read);
    // The next change of the followed key shows only at Refresh: a payment whose effect
    // plays first, the display catching up when it ends.
    void ShowNextChangeLater() { later_ = true; }
    // Shows the followed key's value now.
    void Refresh();

private:
    Text* const* label_;
    std::string suffix_;
    int value_ = 0;
    KeyValueStore::Watch watch_;
    std::function<int()> read_;
    bool later_ = false;
};

// The text a number is shown as: "40", or "40$" with the suffix "$".
std::string NumberText(int value, std::string_view suffix = {});
// The text a count out of a whole is shown as: "3/10".
std::string FractionText(int value, int of);

}  // namespace eng
