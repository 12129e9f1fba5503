/*
 * Expands one 64-bit seed into four state words and shapes the resulting stream into integer and
 * real draws. Both Range overloads advance the same state, so the order of calls decides what each
 * one gets. An empty or inverted range returns its minimum without advancing it.
 */
#include "random.h"

namespace eng {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie in 1 to 63, because a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances the seed by reference, so each word comes from a different step.
    for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: small, fast and the same on every platform.
std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the distance from INT_MIN to INT_MAX does not fit an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<long long>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // The limit is a multiple of span, so each remainder is equally likely below it.
    do r = Next();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<long long>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits over [0, 1] inclusive of both ends.
    double u = static_cast<double>(Next() >> 40) / static_cast<double>((1ull << 24) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace eng
