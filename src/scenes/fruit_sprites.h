// Fruit names as the sprites and scene objects spell them.
#pragma once
#include <cctype>
#include <string>

#include "state/keys.h"

namespace scenes {

// "orange", "blueberry", ...: the fruit's name in lower case.
inline std::string LowerName(state::Fruit fruit) {
    std::string s(state::FruitName(fruit));
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The fruit's picture: "fruit_orange".
inline std::string FruitSprite(state::Fruit fruit) { return "fruit_" + LowerName(fruit); }

}  // namespace scenes
