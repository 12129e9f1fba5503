// The starting money and stock of a new saved game.
#pragma once
#include "engine/prefs.h"

namespace city {

// Writes 30 money and 5 orange, blueberry and lemon (0 of the other fruits) once per
// saved game, then marks it done. True when it wrote them now.
bool FirstRunSetup(eng::KeyValueStore& prefs);

}  // namespace city
