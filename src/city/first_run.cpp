/*
 * Fills a new saved game's money and fruit stock, with the firstSet key as guard.
 */
#include "city/first_run.h"

#include "state/keys.h"

namespace city {

bool FirstRunSetup(eng::KeyValueStore& prefs) {
    if (prefs.GetString(state::key::firstSet, state::StringDefault(state::key::firstSet)) != "Yes") return false;
    eng::KeyValueStore::Transaction together(prefs);
    prefs.SetInt(state::key::Money, state::kFirstRunMoney);
    for (state::Fruit f : state::kFruits) prefs.SetInt(state::StockKey(f), state::StarterStock(f));
    // Part of the same transaction, so the mark is written together with the amounts.
    prefs.SetString(state::key::firstSet, "No");
    return true;
}

}  // namespace city
