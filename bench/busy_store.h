// A store where customers come to every spot: past the tutorials (a tutorial holds the
// customers back), the cheapest juice (customers come every few seconds) and plenty of
// stock (the store stays open). SpotsWithACustomer tells a benchmark that they did come,
// BusyCheck also that the store stayed open.
#pragma once
#include <benchmark/benchmark.h>

#include "../tests/support/past_tutorials.h"
#include "app/session.h"
#include "engine/engine.h"
#include "state/keys.h"
#include "state/store_table.h"
#include "stores/customer_cycle.h"
#include "stores/store_counter.h"

namespace benchkit {

inline void MakeStoreBusy(eng::KeyValueStore& prefs, int store) {
    testsupport::PastTheTutorials(prefs);
    const state::StoreRow& row = *state::FindStoreRow(store);
    for (int i = 0; i < 3; ++i) {
        prefs.SetInt(state::PriceKeyOf(row, i), row.minPrice);
        prefs.SetInt(state::StockKeyOf(row, i), 1000000);
    }
    // Past the first run too: a game that starts on a new save hands out the starter stock
    // first, which would put this stock back to a few fruits or none.
    prefs.SetString(state::key::firstSet, "No");
}

// Customers standing at a spot of the scene now, and the number of spots.
struct Spots {
    int busy = 0, all = 0;
};
inline Spots SpotsWithACustomer(eng::Engine& engine) {
    Spots s;
    for (auto* spot : engine.FindObjectsOfType<CustomerCycle>()) {
        ++s.all;
        s.busy += spot->currentCharacter != nullptr && spot->currentCharacter->activeInHierarchy();
    }
    return s;
}

// Counts, frame after frame, how often every spot had a customer, and whether the store
// ran out of fruit.
struct BusyCheck {
    long samples = 0, allBusy = 0, busySpots = 0, spots = 0;
    bool ended = false;
    void Sample(eng::Engine& engine) {
        for (const StoreCounter* counter : engine.FindObjectsOfType<StoreCounter>())
            ended = ended || eng::IsShown(counter->endPanel);
        const Spots s = SpotsWithACustomer(engine);
        ++samples;
        busySpots += s.busy;
        spots += s.all;
        allBusy += s.all > 0 && s.busy == s.all;
    }
    double spotShare() const { return spots ? static_cast<double>(busySpots) / static_cast<double>(spots) : 0; }
    double allBusyShare() const { return samples ? static_cast<double>(allBusy) / static_cast<double>(samples) : 0; }
    // Customers at three spots in four, on average, at the least.
    bool busy() const { return spotShare() >= 0.75; }
    void Report(benchmark::State& state) const {
        state.counters["spots_with_a_customer"] = spotShare();
        state.counters["frames_all_spots_busy"] = allBusyShare();
        if (ended)
            state.SkipWithError("the store ran out of fruit: its stock was not what the benchmark gave it");
        else if (!busy())
            state.SkipWithError("the store was not busy: customers stood at too few spots");
    }
};

}  // namespace benchkit
