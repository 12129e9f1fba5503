// Each fruit's own letter, drawn beside its colour on what shows a fruit in a store (an
// order bubble, a ready cup, a juice button, a basket), so no two fruits differ by colour
// alone. The same letter picks the fruit by key.
#pragma once
#include <vector>

#include "engine/engine.h"
#include "state/keys.h"

namespace marks {

// 'o' orange, 'b' blueberry, 'l' lemon, 'c' cranberry, 'g' grape, 'p' pomegranate, 'a' acai,
// 'w' watermelon: no two alike.
char Letter(state::Fruit fruit);
// The fruit a picture shows ("fruit_orange", "cup_grape", "pour_lemon"...), if any.
std::optional<state::Fruit> FruitOf(const std::string& sprite);

// Gives each picture of a fruit under `roots` (the whole scene when empty) its mark, and shows
// or hides every mark with the setting. Called when a store starts and when the setting changes.
void Apply(eng::Engine& e);

}  // namespace marks
