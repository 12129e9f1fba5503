// Arithmetic on saved integers: read with the caller's default, change, write at once.
// Results saturate instead of overflowing.
#pragma once
#include <string>

#include "engine/prefs.h"
#include "state/keys.h"

namespace state {

int AddSaturating(int a, int b);
// a - b, but never below 0 (money and stock are never negative).
int SubtractFloorZero(int a, int b);

// The saved int as `reader` (of `readerStore`, for a store's reader) reads it: while the key is
// absent, the reader's default from the key table.
int ReadInt(const eng::KeyValueStore& store, const std::string& key, Reader reader = Reader::Usual,
            int readerStore = 0);

// Each returns the value written.
int AddInt(eng::KeyValueStore& store, const std::string& key, int def, int delta);
int SubtractIntFloorZero(eng::KeyValueStore& store, const std::string& key, int def, int amount);
// The same, read with the default `reader` (of `readerStore`) takes from the key table.
int AddToKey(eng::KeyValueStore& store, const std::string& key, int delta, Reader reader = Reader::Usual,
             int readerStore = 0);
int SubtractFromKey(eng::KeyValueStore& store, const std::string& key, int amount, Reader reader = Reader::Usual,
                    int readerStore = 0);
// A sum that would leave the float range stops at its largest finite value.
float AddFloat(eng::KeyValueStore& store, const std::string& key, float def, float delta);

// Makes `store` read every known int key within the range the key table gives it.
void ApplyKeyRanges(eng::KeyValueStore& store);
// A saved float that is NaN or infinite reads as the default.
float GetFiniteFloat(const eng::KeyValueStore& store, const std::string& key, float def);
// floor(v) as an int, saturated at the int range; NaN gives 0.
int FloorToIntSaturating(double v);

}  // namespace state
