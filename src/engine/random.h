#pragma once
#include <cstdint>

namespace eng {

// The one seeded generator the game draws from. Integer draws are [min, max),
// real draws [min, max].
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);

private:
    std::uint64_t Next();
    std::uint64_t s_[4]{};
};

}  // namespace eng
