/*
 * Changes saved numbers in one go: read with a default for an absent key, compute, write back and
 * return the value written. AddToKey and SubtractFromKey only look up the reader's default in the
 * key table and pass it to AddInt and SubtractIntFloorZero. Sums are worked out in a wider type
 * and then clamped, so they do not overflow.
 */
#include "state/money.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "state/keys.h"

namespace state {

int AddSaturating(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SubtractFloorZero(int a, int b) {
    const std::int64_t diff = std::int64_t{a} - b;
    // The upper bound matters when b is negative: subtracting -1 from the largest int stays at the
    // largest int.
    return static_cast<int>(std::clamp<std::int64_t>(diff, 0, std::numeric_limits<int>::max()));
}

int ReadInt(const eng::KeyValueStore& store, const std::string& key, Reader reader, int readerStore) {
    return store.GetInt(key, IntDefault(key, reader, readerStore));
}

int AddInt(eng::KeyValueStore& store, const std::string& key, int def, int delta) {
    const int v = AddSaturating(store.GetInt(key, def), delta);
    store.SetInt(key, v);
    return v;
}

int SubtractIntFloorZero(eng::KeyValueStore& store, const std::string& key, int def, int amount) {
    // An amount above what is held writes 0, so the caller must compare first if the whole amount
    // has to be paid.
    const int v = SubtractFloorZero(store.GetInt(key, def), amount);
    store.SetInt(key, v);
    return v;
}

int AddToKey(eng::KeyValueStore& store, const std::string& key, int delta, Reader reader, int readerStore) {
    return AddInt(store, key, IntDefault(key, reader, readerStore), delta);
}

int SubtractFromKey(eng::KeyValueStore& store, const std::string& key, int amount, Reader reader, int readerStore) {
    return SubtractIntFloorZero(store, key, IntDefault(key, reader, readerStore), amount);
}

float AddFloat(eng::KeyValueStore& store, const std::string& key, float def, float delta) {
    constexpr double kMax = std::numeric_limits<float>::max();
    const float before = GetFiniteFloat(store, key, def);
    const double sum = double{before} + delta;
    // NaN only comes from a NaN delta; the key keeps what it held.
    const float v = std::isnan(sum) ? before : static_cast<float>(std::clamp(sum, -kMax, kMax));
    store.SetFloat(key, v);
    return v;
}

void ApplyKeyRanges(eng::KeyValueStore& store) {
    // The store receives a rule, not a copy of the ranges, so each call asks KeyRange afresh.
    store.SetRanges([](const std::string& key) -> std::optional<eng::KeyValueStore::IntRange> {
        const std::optional<ValueRange> range = KeyRange(key);
        if (!range) return std::nullopt;
        return eng::KeyValueStore::IntRange{range->min, range->max};
    });
}

float GetFiniteFloat(const eng::KeyValueStore& store, const std::string& key, float def) {
    const float v = store.GetFloat(key, def);
    return std::isfinite(v) ? v : def;
}

int FloorToIntSaturating(double v) {
    // NaN must go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v)) return 0;
    const double f = std::floor(v);
    if (f <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (f >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

}  // namespace state
