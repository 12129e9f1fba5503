/*
 * Implements the value helpers for vectors, colours, number parsing, scale pulses and saturating
 * sums. The functions keep no state between calls, and the parsers return nullopt for text they
 * can't read in full, so a caller can tell a bad value from a real zero or black.
 */
#include "math.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>

namespace eng {

float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Magnitude();
    // The zero test matters when maxDelta is negative: without it, equal points would divide by
    // zero.
    if (dist <= maxDelta || dist == 0) return target;
    return current + d * (maxDelta / dist);
}

bool Color::operator==(const Color& o) const {
    // Channels compare as rounded 8-bit steps, so 0.5 and 0.501 both give 128 and count as equal.
    auto q = [](float v) { return static_cast<int>(v * 255.f + 0.5f); };
    return q(r) == q(o.r) && q(g) == q(o.g) && q(b) == q(o.b) && q(a) == q(o.a);
}

std::string Color::Hex() const {
    auto q = [](float v) { return static_cast<int>(Clamp01(v) * 255.f + 0.5f); };
    // Exactly fits the hash, six digits and the terminator; clamping keeps each channel to two
    // digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", q(r), q(g), q(b));
    return buf;
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
    struct Named {
        const char* name;
        Color c;
    };
    // Names here must be lower case, because only the input is lowered before comparing.
    static const Named named[] = {
        {"red", {1, 0, 0}},           {"green", {0, 1, 0}},   {"blue", {0, 0, 1}},
        {"white", {1, 1, 1}},         {"black", {0, 0, 0}},   {"yellow", {1, 235 / 255.f, 4 / 255.f}},
        {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}},
    };
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        for (const auto& n : named) {
            std::string_view nv(n.name);
            if (nv.size() != text.size()) continue;
            bool same = true;
            for (size_t i = 0; i < nv.size(); ++i)
                if (std::tolower(static_cast<unsigned char>(text[i])) != nv[i]) same = false;
            if (same) return n.c;
        }
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    auto nib = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    // Every digit is checked first, since byteAt would mix nib's -1 into a channel.
    for (char ch : hex)
        if (nib(ch) < 0) return std::nullopt;
    auto byteAt = [&](size_t i) { return nib(hex[i]) * 16 + nib(hex[i + 1]); };
    switch (hex.size()) {
        case 3:
        case 4: {
            int v[4] = {255, 255, 255, 255};
            // Times 17 repeats the digit: A is 10, giving 170, which is AA. With three digits,
            // alpha keeps its 255.
            for (size_t i = 0; i < hex.size(); ++i) v[i] = nib(hex[i]) * 17;
            return Color::Rgb(v[0], v[1], v[2], v[3]);
        }
        case 6:
            return Color::Rgb(byteAt(0), byteAt(2), byteAt(4));
        case 8:
            return Color::Rgb(byteAt(0), byteAt(2), byteAt(4), byteAt(6));
        default:
            return std::nullopt;
    }
}

std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Overflow sets ec, and a leftover tail as in "12a" leaves ptr short of the end; both are
    // rejected.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

Pulse PulseStep(Vec3& scale, bool growing, float top, float up, float down, float bottom) {
    if (growing) {
        // The limit is tested before the step, so the scale can pass it: with top 1.2 and up 0.1,
        // 1.15 grows to 1.25, and the next call reports AtTop without changing it. Only x is
        // tested; y just takes the same steps.
        if (scale.x >= top) return Pulse::AtTop;
        scale.x += up;
        scale.y += up;
        return Pulse::Grew;
    }
    if (scale.x <= bottom) return Pulse::AtBottom;
    scale.x -= down;
    scale.y -= down;
    return Pulse::Shrank;
}

int SaturatingAdd(int a, int b) {
    // Widened before adding, because overflow in int is undefined.
    long long r = static_cast<long long>(a) + b;
    if (r > INT_MAX) return INT_MAX;
    if (r < INT_MIN) return INT_MIN;
    return static_cast<int>(r);
}

}  // namespace eng
