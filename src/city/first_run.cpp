#include "city/first_run.h"

#include "state/keys.h"

namespace city {

bool FirstRunSetup(eng::KeyValueStore& prefs) {
    if (prefs.GetString(state::key::firstSet, "Yes") != "Yes") return false;
    prefs.SetInt(state::key::Money, 30);
    for (state::Fruit f : state::kFruits) {
        const bool starter = f == state::Fruit::Orange || f == state::Fruit::Blueberry || f == state::Fruit::Lemon;
        prefs.SetInt(state::StockKey(f), starter ? 5 : 0);
    }
    prefs.SetString(state::key::firstSet, "No");
    return true;
}

}  // namespace city
