// Small value types shared by the engine and the game: vectors, colours, easing helpers.
#pragma once
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Approximate comparison: equal when closer than 1e-5, the usual engine rule.
    bool operator==(Vec3 o) const { return (*this - o).Magnitude() <= 1e-5f; }
    bool operator!=(Vec3 o) const { return !(*this == o); }
};

inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
}
float Distance(Vec3 a, Vec3 b);
// Moves current straight toward target by at most maxDelta; lands exactly on target.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    static constexpr Color Rgb(int rr, int gg, int bb, int aa = 255) {
        return {rr / 255.f, gg / 255.f, bb / 255.f, aa / 255.f};
    }
    bool operator==(const Color& o) const;
    std::string Hex() const;  // "#RRGGBB"
};

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
}  // namespace colors

// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" and a few colour names, as HTML does.
std::optional<Color> ParseHtmlColor(std::string_view text);

// Parses a whole decimal integer (optional sign, surrounding blanks allowed).
std::optional<int> ParseInt(std::string_view text);

// One fixed step of a two-half scale pulse on x and y. Growing: add `up` while x is below
// `top`, else report the top. Shrinking: take `down` while x is above `bottom`, else
// report the bottom. The caller flips its half and does what the pulse does at each end.
enum class Pulse { Grew, AtTop, Shrank, AtBottom };
Pulse PulseStep(Vec3& scale, bool growing, float top, float up, float down, float bottom = 1.f);

// Integer arithmetic on saved values saturates instead of wrapping.
int SaturatingAdd(int a, int b);

}  // namespace eng
