// Fruit names as the sprites and scene objects spell them.
#pragma once
#include <string>

#include "state/keys.h"

namespace scenes {

// "orange", "blueberry", ...: the fruit's name in lower case.
inline std::string LowerName(state::Fruit fruit) { return std::string(state::FruitRowOf(fruit).lowerName); }

// The fruit's picture: "fruit_orange".
inline std::string FruitSprite(state::Fruit fruit) { return std::string(state::FruitRowOf(fruit).sprite); }

}  // namespace scenes
